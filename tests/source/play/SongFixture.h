#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/MarroEngineData.h"
#include "content/ManifestResources.h"
#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/core/GameFixture.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxSave.h"
#include "input/KeyBinds.h"
#include "input/PlayerSettings.h"
#include "menus/StoryMenuState.h"
#include "platform/Dynamic.h"
#include "platform/Trace.h"
#include "platform/app/MainThread.h"
#include "platform/assets/Assets.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/SoundAssets.h"
#include "play/PlayState.h"
#include "scoring/Highscore.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "support/Patience.h"
#include "tests/source/AssetLibraries.h"
#include "tests/source/GameStatics.h"

// A character that records what the notes ask of it.
class RecordingCharacter : public SongCharacter {
public:
    std::vector<std::string> played;
    std::string current;
    std::vector<std::string> offsets;
    void playAnim(const std::string& name, bool force = false, bool = false, int32_t = 0) override {
        played.push_back(name + (force ? "!" : ""));
        current = name;
    }
    const std::string& currentAnimation() const override { return current; }
    bool hasAnimOffset(const std::string& name) const override {
        return std::find(offsets.begin(), offsets.end(), name) != offsets.end();
    }
};

// A running game on the shipped content (the default, shared, songs and week6 libraries, on a
// loopback mixer that only the test advances), a save slot of its own filled with the default
// settings, fresh song statics and captured log lines. Everything is put back afterwards.
class SongFixture : public ::testing::Test {
protected:
    static constexpr int kRate = 44100;

    void SetUp() override {
        platform::setTraceSink([this](const std::string& line) { log.push_back(line); });
        platform::AudioMixer::useManualLoopback(kRate);
        if (flixel::FlxG::inputs) flixel::FlxG::inputs->list.clear();
        game.start();
        savedSlot_ = flixel::FlxG::save;
        flixel::FlxG::save = std::make_shared<flixel::util::FlxSave>();
        flixel::FlxG::save->data = platform::Dynamic::record();
        resetGameStatics();
        PlayerSettings::init();
        MarroEngineData::initSave();
        Conductor::recalculateTimings();

        platform::Assets::reset();
        const std::filesystem::path manifests =
            std::filesystem::path(std::getenv("QVG_ASSETS")) / ".." / "manifest";
        loadLibraries({"default", "shared", "songs", "week6"});
        ManifestResources::installProviders();
        // As the song screen is reached: at the week's level, which falls back to shared.
        Paths::setCurrentLevel("week0");
    }

    void TearDown() override {
        flixel::FlxG::switchState(std::make_shared<RecordingState>("after"));
        frame();
        Replay::waitForWrites();  // a song that ended writes its replay on a worker
        ManifestResources::uninstallProviders();
        platform::Assets::reset();
        platform::MainThread::clear();
        platform::SoundAssets::clearCache();
        flixel::FlxG::bitmap->reset();
        resetGameStatics();
        flixel::FlxG::save = savedSlot_;
        if (flixel::FlxG::inputs) flixel::FlxG::inputs->list.clear();
        platform::AudioMixer::shutdown();
        platform::setTraceSink(nullptr);
    }

    // Loads the pack's asset libraries of these names from their manifests.
    static void loadLibraries(std::initializer_list<const char*> names) {
        testsupport::loadAssetLibraries(names);
    }

    static void setSaved(const std::string& key, platform::Dynamic value) {
        flixel::FlxG::save->data.set(key, std::move(value));
    }

    // A chart record: sections of {mustHitSection, [[time, lane, hold], ...]}.
    struct SectionPlan {
        bool mustHit;
        std::vector<std::array<double, 3>> notes;
        bool altAnim = false;
    };
    static platform::Dynamic chart(const std::string& title, double bpm,
                                   const std::vector<SectionPlan>& sections, double speed = 1,
                                   bool needsVoices = false) {
        auto notes = platform::Dynamic::array();
        for (const auto& s : sections) {
            auto entries = platform::Dynamic::array();
            for (const auto& n : s.notes) {
                auto e = platform::Dynamic::array();
                for (double v : n) e.push(v);
                entries.push(e);
            }
            auto section = platform::Dynamic::record();
            section.set("sectionNotes", entries);
            section.set("mustHitSection", s.mustHit);
            section.set("altAnim", s.altAnim);
            section.set("lengthInSteps", 16);
            notes.push(section);
        }
        auto song = platform::Dynamic::record();
        song.set("song", title);
        song.set("bpm", bpm);
        song.set("speed", speed);
        song.set("needsVoices", needsVoices);
        song.set("notes", notes);
        return song;
    }

    // Switches to a song screen for PlayState::SONG and runs frames until its scene is built (at
    // the switch's frame, unless pictures were still being decoded on workers then).
    // Characters a test put in place before the screen exists stand in for the scene's own.
    std::shared_ptr<PlayState> play() {
        auto state = switchToSong();
        untilBuilt(state);
        return state;
    }
    // The same with one frame only: the scene may still wait for its pictures.
    std::shared_ptr<PlayState> switchToSong() {
        const auto dad = SongSession::current().dad, gf = SongSession::current().gf,
                   bf = SongSession::current().boyfriend;
        auto state = std::make_shared<PlayState>();
        flixel::FlxG::switchState(state);
        frame();
        if (dad) SongSession::current().dad = dad;
        if (gf) SongSession::current().gf = gf;
        if (bf) SongSession::current().boyfriend = bf;
        EXPECT_EQ(flixel::FlxG::get_state(), state);
        return state;
    }
    // Runs frames (`step`, a display frame by default) while the song screen waits for the
    // pictures being decoded on workers, bounded by the wall clock: on a busy machine that wait
    // takes any number of frames, and a count of frames after it starts from the built scene.
    void untilBuilt(const std::shared_ptr<PlayState>& song, const std::function<void()>& step = {}) {
        EXPECT_TRUE(
            testsupport::waitUntil([&] { return song->generatedMusic || flixel::FlxG::get_state() != song; },
                                   [&] { step ? step() : frame(); }))
            << "the song's pictures were decoded";
    }
    // Runs frames until the song ended, bounded by the wall clock (a song's frames pass in game
    // time; a count of them would also count those of a wait for its pictures).
    bool untilEnded(const std::shared_ptr<PlayState>& song, const std::function<void()>& step = {}) {
        return testsupport::waitUntil([&] { return song->get_songEnded(); }, [&] { step ? step() : frame(); },
                                      std::chrono::milliseconds(0));
    }

    // One display frame of 1/60 s, with that much music mixed first.
    void frame() {
        platform::AudioMixer::render(735);
        platform::AudioMixer::update();
        game.frame(17);
    }
    // One frame of `ms` (as a slow machine gives them), with that much music mixed first: whole
    // songs run in fewer frames.
    void frameOf(int32_t ms) {
        platform::AudioMixer::render(ms * kRate / 1000);
        platform::AudioMixer::update();
        game.frame(ms);
    }

    // The song screen for a chart, with its notes made live and the clock at `position`.
    std::shared_ptr<PlayState> live(double position) {
        auto s = play();
        Conductor::songPosition = position;
        spawnAhead(s);
        return s;
    }
    // Makes live every waiting note less than 3500 ms ahead of the clock. A spawn that makes no
    // note live fails the test rather than waiting for it forever.
    static void spawnAhead(const std::shared_ptr<PlayState>& s) {
        while (!s->noteField().unspawnNotes.empty() &&
               s->noteField().unspawnNotes.front()->strumTime - Conductor::songPosition < 3500) {
            const size_t waiting = s->noteField().unspawnNotes.size();
            s->noteField().spawnNotes();
            if (s->noteField().unspawnNotes.size() == waiting) {
                ADD_FAILURE() << "the note at " << s->noteField().unspawnNotes.front()->strumTime
                              << " ms did not spawn with the clock at " << Conductor::songPosition << " ms";
                return;
            }
        }
    }
    // The note's own per-frame test at the clock's time.
    static void tick(const std::shared_ptr<PlayState>& s) {
        for (const auto& n : s->noteField().notes->members)
            if (n) n->update(0);
    }

    static void key(uint32_t keyCode, bool down, bool repeat = false, int32_t location = 0,
                    uint32_t charCode = 0) {
        platform::KeyboardEvent e(
            down ? platform::KeyboardEvent::KEY_DOWN : platform::KeyboardEvent::KEY_UP, true, false,
            charCode ? charCode : (keyCode >= 65 && keyCode <= 90 ? keyCode + 32 : 0), keyCode);
        e.repeat = repeat;
        e.keyLocation = location;
        flixel::FlxG::get_stage()->dispatchEvent(e);
    }

    bool logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    GameFixture game;
    std::vector<std::string> log;

private:
    std::shared_ptr<flixel::util::FlxSave> savedSlot_;
};
