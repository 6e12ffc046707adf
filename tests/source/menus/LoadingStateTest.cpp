#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/Paths.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/core/GameFixture.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "menus/LoadingState.h"
#include "platform/app/MainThread.h"
#include "platform/assets/ContentFixture.h"
#include "play/PlayState.h"
#include "song/Conductor.h"
#include "support/Patience.h"

using flixel::FlxG;
using platform::Dynamic;

namespace {

// Content with the songs library, "shared" and "week0", a chart without voices, and the two
// atlases the screen shows; a game on a window-less stage.
class LoadingStateTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        flixel::addons::transition::FlxTransitionableState::resetDefaults();
        PlayState::resetStatics();
        Conductor::reset();
        savedLevel_ = Paths::currentLevel;
        putSound("songs/tune/Inst.ogg");
        putSound("songs/tune/Voices.ogg");
        putImage("shared/images/a.png");
        putImage("week0/images/b.png");
        putImage("week3/images/c.png");
        putAtlas("logoBumpin", "logo bumpin", 2);
        putAtlas("gfDanceTitle", "gfDance", 31);
        for (const char* lib : {"songs", "shared", "week0", "week3"}) writeManifest(lib);
        Dynamic song = Dynamic::record();
        song.set("song", "Tune");
        song.set("needsVoices", false);
        SongSession::current().SONG = song;
        target = std::make_shared<RecordingState>("target");
        game.start();
        game.frame(17);
    }
    void TearDown() override {
        PlayState::resetStatics();
        Paths::currentLevel = savedLevel_;
        Conductor::reset();
        ContentFixture::TearDown();
    }

    void putAtlas(const std::string& key, const std::string& prefix, int frames) {
        putImage("images/" + key + ".png", 8 * frames, 8);
        std::string xml = "<TextureAtlas imagePath=\"" + key + ".png\">";
        for (int i = 0; i < frames; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "%04d", i);
            xml += "<SubTexture name=\"" + prefix + name + "\" x=\"" + std::to_string(8 * i) +
                   "\" y=\"0\" width=\"8\" height=\"8\"/>";
        }
        put("images/" + key + ".xml", xml + "</TextureAtlas>");
    }

    // Runs frames of 17 ms (with main-thread work between them, and a real millisecond for the
    // loader threads) until the target is shown or the game time runs out; returns the game
    // milliseconds that took.
    int runUntilSwitched(int limitMs) {
        int ms = 0;
        while (ms < limitMs && FlxG::get_state() != target) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            platform::MainThread::runPending();
            game.frame(17);
            ms += 17;
        }
        return ms;
    }

    // Runs main-thread work, without moving game time, until a line holding `part` is logged: a
    // load on the loader threads has ended, however long that took.
    void awaitLogged(const std::string& part) {
        EXPECT_TRUE(
            testsupport::waitUntil([&] { return logged(part); }, [] { platform::MainThread::runPending(); }))
            << part;
    }

    std::shared_ptr<LoadingState> show() {
        auto screen = std::make_shared<LoadingState>(target, SongSession::current(), false);
        FlxG::switchState(screen);
        game.frame(17);
        return screen;
    }

    GameFixture game;
    std::shared_ptr<RecordingState> target;
    std::optional<std::string> savedLevel_;
};

TEST_F(LoadingStateTest, NextStateIsTheTargetAtTheWeekLevel) {
    SongSession::current().storyWeek = 0;
    EXPECT_EQ(LoadingState::getNextState(target, SongSession::current()), target);
    EXPECT_EQ(Paths::currentLevel, "week0");

    load("songs");
    platform::Assets::installSoundProvider();
    FlxG::sound->playMusic(std::string("songs:assets/songs/tune/Inst.ogg"));
    ASSERT_TRUE(FlxG::sound->music && FlxG::sound->music->get_playing());
    LoadingState::getNextState(target, SongSession::current(), false);
    EXPECT_TRUE(FlxG::sound->music->get_playing());
    LoadingState::loadAndSwitchState(target, SongSession::current(), true);
    EXPECT_FALSE(FlxG::sound->music->get_playing()) << "stopped before the switch request";
    EXPECT_LE(runUntilSwitched(200), 200);
}

TEST_F(LoadingStateTest, WaitsForTheLibrariesAndTheMinimumTime) {
    load("songs");
    load("shared");
    SongSession::current().storyWeek = 3;  // week3 is known by path but not loaded: the screen loads it
    auto screen = show();
    EXPECT_EQ(screen->gfDance->animation->getByName("danceLeft")->get_numFrames(), 16);
    EXPECT_EQ(screen->gfDance->animation->getByName("danceRight")->get_numFrames(), 15);
    // Let the loader thread finish without moving game time; the screen still waits for its timer.
    ASSERT_TRUE(testsupport::waitUntil([] { return platform::Assets::getLibrary("week3") != nullptr; },
                                       [] { platform::MainThread::runPending(); }));
    const int ms = runUntilSwitched(3000);
    EXPECT_GE(ms, 1400);
    EXPECT_LE(ms, 1700);
    EXPECT_TRUE(platform::Assets::getLibrary("week3"));
    EXPECT_TRUE(logged("false")) << "week3 was not there yet";
}

TEST_F(LoadingStateTest, FailuresAreLoggedAndTheScreenMovesOn) {
    load("songs");
    load("shared");
    SongSession::current().storyWeek = 7;  // no library of that name at all
    show();
    awaitLogged("Missing library: week7");
    EXPECT_LE(runUntilSwitched(500), 500);

    // A library whose load fails: the screen moves on once the failure is in, without waiting out
    // its minimum time.
    writeManifestText("week4", "{ not a manifest");
    target = std::make_shared<RecordingState>("after week4");
    SongSession::current().storyWeek = 4;
    show();
    awaitLogged("Library week4 did not load");
    EXPECT_LE(runUntilSwitched(1000), 1000);

    // The songs library cannot be made ready: logged, and on to the target.
    platform::Assets::reset();
    target = std::make_shared<RecordingState>("again");
    SongSession::current().storyWeek = 0;
    log.clear();
    show();
    awaitLogged("library \"songs\"");
    EXPECT_LE(runUntilSwitched(1000), 1000);
}

TEST_F(LoadingStateTest, BeatsBumpTheLogoAndAlternateTheDancer) {
    auto screen = show();
    std::vector<std::string> dances;
    for (int i = 0; i < 3; ++i) {
        screen->beatHit();
        dances.push_back(screen->gfDance->animation->get_name());
    }
    EXPECT_EQ(dances, (std::vector<std::string>{"danceRight", "danceLeft", "danceRight"}));
    EXPECT_EQ(screen->logo->animation->get_name(), "bump");
}

// The atlases the game ships hold every frame the screen's animations name.
TEST(LoadingStateContent, ShippedAtlasesHoldTheAnimatedFrames) {
    GameFixture game;
    game.start();
    game.frame(17);
    platform::setTraceSink([](const std::string&) {});
    auto atlas = [](const std::string& key) {
        return flixel::graphics::frames::FlxAtlasFrames::fromSparrow("assets/images/" + key + ".png",
                                                                     "assets/images/" + key + ".xml");
    };
    auto logo = std::make_shared<flixel::FlxSprite>();
    logo->set_frames(atlas("logoBumpin"));
    logo->animation->addByPrefix("bump", "logo bumpin", 24);
    ASSERT_TRUE(logo->animation->getByName("bump"));
    EXPECT_GT(logo->animation->getByName("bump")->get_numFrames(), 1);

    auto dancer = std::make_shared<flixel::FlxSprite>();
    dancer->set_frames(atlas("gfDanceTitle"));
    std::vector<int32_t> all;
    for (int32_t i = 0; i <= 30; ++i) all.push_back(i);
    dancer->animation->addByIndices("all", "gfDance", all, "", 24, false);
    platform::setTraceSink({});
    ASSERT_TRUE(dancer->animation->getByName("all"));
    EXPECT_EQ(dancer->animation->getByName("all")->get_numFrames(), 31);
}

}  // namespace
