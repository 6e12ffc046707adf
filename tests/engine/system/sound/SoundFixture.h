#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/system/sound/FlxSoundGroup.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/OggEncoder.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundAssets.h"

// Sounds on a loopback mixer that only the test advances, so every position is a known number of
// rendered frames. Assets are generated tones registered under keys.
class SoundFixture : public ::testing::Test {
protected:
    static constexpr int kRate = 44100;

    void SetUp() override {
        platform::AudioMixer::useManualLoopback(kRate);
        platform::SoundAssets::setProvider({
            [this](const std::string& id, platform::SoundAssets::Type type) {
                return (type == platform::SoundAssets::Type::SOUND ? sounds : musics).count(id) > 0;
            },
            [this](const std::string& id, bool) -> std::shared_ptr<platform::Sound> {
                if (sounds.count(id)) return sounds[id];
                if (musics.count(id)) return musics[id];
                return nullptr;
            },
            [this](platform::SoundAssets::Type) {
                std::vector<std::string> ids;
                for (auto& [k, v] : sounds) ids.push_back(k);
                return ids;
            },
        });
        flixel::FlxG::sound = std::make_shared<flixel::system::frontEnds::SoundFrontEnd>();
    }

    void TearDown() override {
        if (flixel::FlxG::sound) flixel::FlxG::sound->destroy(true);
        flixel::FlxG::sound = nullptr;
        flixel::tweens::FlxTween::globalManager = nullptr;
        platform::SoundAssets::setProvider({});
        platform::AudioMixer::shutdown();
    }

    // A tone of the given length, decoded whole or streamed.
    static std::shared_ptr<platform::Sound> tone(double ms, double amplitude = 0.5,
                                                 platform::Sound::Mode mode = platform::Sound::Mode::Decode) {
        const int64_t frames = std::llround(ms * kRate / 1000.0);
        auto pcm = platform::OggEncoder::tone(frames, 2, kRate, 441.0, amplitude, amplitude);
        return platform::Sound::fromBytes(platform::OggEncoder::encode(pcm, 2, kRate), mode, "tone");
    }

    // Renders that many milliseconds of mixed output and delivers the mixer's events; returns
    // the peak of the left side.
    static float render(double ms) {
        const int frames = static_cast<int>(std::llround(ms * kRate / 1000.0));
        auto out = platform::AudioMixer::render(frames);
        platform::AudioMixer::update();
        float peak = 0;
        for (size_t i = 0; i < out.size(); i += 2) peak = std::max(peak, std::fabs(out[i]));
        return peak;
    }

    // One engine step: the front end's update, then the tweens.
    static void step(double seconds = 1.0 / 60) {
        flixel::FlxG::sound->update(seconds);
        flixel::tweens::FlxTween::get_globalManager()->update(seconds);
    }

    static std::shared_ptr<flixel::system::FlxSound> loaded(std::shared_ptr<platform::Sound> data,
                                                            bool looped = false, bool autoDestroy = false) {
        auto s = std::make_shared<flixel::system::FlxSound>();
        s->loadEmbedded(data, looped, autoDestroy);
        return s;
    }

    std::map<std::string, std::shared_ptr<platform::Sound>> sounds;
    std::map<std::string, std::shared_ptr<platform::Sound>> musics;
};
