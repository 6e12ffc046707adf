#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/DiscordClient.h"
#include "app/Polymod.h"
#include "content/ManifestResources.h"
#include "content/Paths.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/effects/FlxFlicker.h"
#include "engine/graphics/DecodedPictures.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/util/FlxSave.h"
#include "input/PlayerSettings.h"
#include "menus/MainMenuState.h"
#include "menus/OutdatedSubState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "options/OptionsMenu.h"
#include "platform/Trace.h"
#include "platform/app/Lib.h"
#include "platform/app/MainThread.h"
#include "platform/assets/Assets.h"
#include "platform/events/MouseEvent.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/OggEncoder.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundAssets.h"
#include "scoring/Highscore.h"
#include "song/Conductor.h"
#include "song/ScreenMakers.h"
#include "support/Patience.h"
#include "tests/engine/input/actions/ActionFixture.h"
#include "tests/source/GameStatics.h"

// The title screen binds the game's save slot and makes a replay folder in the working
// directory; every menu test runs in a folder of its own and empties that store before and after.
//
// A running game on the shipped content with scripted keys and controllers, a save slot of the
// test's own that never reaches the disk, sounds on a manual loopback device (every sound asked
// for is recorded by id) and captured log lines. Menu statics are reset before and after.
class MenuFixture : public ActionFixture {
protected:
    static constexpr uint32_t UP = 38, DOWN = 40, LEFT = 37, RIGHT = 39, ENTER = 13, ESCAPE = 27;

    void SetUp() override {
        home = std::filesystem::temp_directory_path() /
               ("qvg-menu-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(home);
        eraseGameSlot();
        if (flixel::FlxG::inputs) flixel::FlxG::inputs->list.clear();
        platform::AudioMixer::useManualLoopback(44100);
        ActionFixture::SetUp();
        loadLibraries();
        platform::SoundAssets::setProvider({
            [](const std::string&, platform::SoundAssets::Type) { return true; },
            [this](const std::string& id, bool) -> std::shared_ptr<platform::Sound> {
                requested.push_back(id);
                if (std::find(silent.begin(), silent.end(), id) != silent.end()) return nullptr;
                if (music && id.find("/music/") != std::string::npos) return music;
                return tone();
            },
            [](platform::SoundAssets::Type) { return std::vector<std::string>{}; },
        });
        savedSongMaker = ScreenMakers::song;
        savedSlot = flixel::FlxG::save;
        flixel::FlxG::save = std::make_shared<flixel::util::FlxSave>();
        flixel::FlxG::save->data = platform::Dynamic::record();
        resetStatics();
        PlayerSettings::init();
        platform::setTraceSink(
            [this](const std::string& line) { log.push_back(line.substr(line.find(": ") + 2)); });
    }
    void TearDown() override {
        platform::setTraceSink(nullptr);
        resetStatics();
        ScreenMakers::song = savedSongMaker;
        flixel::FlxG::save = savedSlot;
        if (flixel::FlxG::sound) flixel::FlxG::sound->destroy(true);
        ManifestResources::uninstallProviders();
        platform::Assets::reset();
        platform::MainThread::clear();
        platform::SoundAssets::clearCache();
        ActionFixture::TearDown();
        if (flixel::FlxG::inputs) flixel::FlxG::inputs->list.clear();
        platform::AudioMixer::shutdown();
        eraseGameSlot();
        platform::Lib::setUrlOpener(nullptr);
        std::filesystem::current_path(oldCwd);
        std::filesystem::remove_all(home);
    }
    // The store of a name stays open for the run: empty it, so no test sees another's settings.
    static void eraseGameSlot() {
        flixel::util::FlxSave slot;
        if (slot.bind("groovix", std::string("quietfox42"))) slot.erase();
    }
    // The shipped libraries the menus use, loaded as the game loads them at start-up; images and
    // texts come from them, sounds from the recording provider.
    static void loadLibraries() {
        const char* assets = std::getenv("QVG_ASSETS");
        auto config = platform::Dynamic::record();
        config.set("rootPath",
                   std::filesystem::path(assets ? assets : "assets").parent_path().string() + "/");
        ManifestResources::init(config);
        ManifestResources::installProviders();
        for (const char* name : {"default", "shared", "songs"}) {
            auto f = platform::Assets::loadLibrary(name);
            testsupport::waitUntil([&] { return f.isComplete() || f.isError(); },
                                   [] { platform::MainThread::runPending(); });
            ASSERT_TRUE(f.isComplete()) << name;
        }
    }
    static void resetStatics() { resetGameStatics(); }

    static std::shared_ptr<platform::Sound> tone() {
        static const auto bytes =
            platform::OggEncoder::encode(platform::OggEncoder::tone(4410, 2, 44100, 441, 0.2, 0.2), 2, 44100);
        return platform::Sound::fromBytes(bytes, platform::Sound::Mode::Decode, "tone");
    }

    void set(const std::string& key, platform::Dynamic value) {
        flixel::FlxG::save->data.set(key, std::move(value));
    }

    // Switches to the screen and runs the frame that creates it.
    template <class S>
    std::shared_ptr<S> show(std::shared_ptr<S> screen) {
        flixel::FlxG::switchState(screen);
        game.frame(17);
        return screen;
    }
    void frames(int n, int ms = 17) {
        for (int i = 0; i < n; ++i) game.frame(ms);
    }
    void seconds(double s) { frames(static_cast<int>(s * 1000 / 17) + 1); }
    // The chosen song's pictures, decoded on worker threads, are done: the menus switch into the
    // song only then (at their next frame).
    static void picturesDecoded() { flixel::graphics::DecodedPictures::waitForBackground(); }
    // Frames of 17 ms with that much sound mixed before each, so music positions move.
    void play(double s) {
        for (int i = 0; i < static_cast<int>(s * 1000 / 17) + 1; ++i) {
            platform::AudioMixer::render(static_cast<int>(44100 * 17 / 1000));
            platform::AudioMixer::update();
            game.frame(17);
        }
    }
    // A tone of that many seconds, to stand for the music.
    static std::shared_ptr<platform::Sound> longTone(double s) {
        const auto frames = static_cast<int64_t>(s * 22050);
        return platform::Sound::fromBytes(
            platform::OggEncoder::encode(platform::OggEncoder::tone(frames, 1, 22050, 220, 0.1, 0.1), 1,
                                         22050),
            platform::Sound::Mode::Decode, "music");
    }
    // A key goes down for one frame and up in the next.
    void press(uint32_t code) {
        key(code, true);
        game.frame(17);
        key(code, false);
        game.frame(17);
    }
    // The left button goes down at (x, y) for one frame and up in the next.
    void click(double x, double y) {
        flixel::FlxG::get_stage()->setMousePosition(x, y);
        platform::MouseEvent down(platform::MouseEvent::MOUSE_DOWN, true, false);
        flixel::FlxG::get_stage()->dispatchEvent(down);
        game.frame(17);
        platform::MouseEvent up(platform::MouseEvent::MOUSE_UP, true, false);
        flixel::FlxG::get_stage()->dispatchEvent(up);
        game.frame(17);
    }
    int timesRequested(const std::string& id) const {
        return static_cast<int>(std::count(requested.begin(), requested.end(), id));
    }
    bool logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path home, oldCwd;
    std::shared_ptr<flixel::util::FlxSave> savedSlot;
    // The song screen's maker, which tests replace with stand-ins.
    ScreenMakers::Make savedSongMaker;
    std::vector<std::string> requested;
    std::vector<std::string> silent;         // sound ids that have no asset
    std::shared_ptr<platform::Sound> music;  // what music ids give, when set
    std::vector<std::string> log;
};
