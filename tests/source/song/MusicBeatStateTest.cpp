/*
 * Drives a state and a substate from the song clock and checks which steps and beats they report,
 * then covers the state's rainbow colour, link opening and frame cap. A test sets
 * Conductor::songPosition and calls update(), or the step and beat calculations directly, and the
 * subclasses record each hook. The clock, the save record, the URL opener and
 * MusicBeatState::currentColor outlive a screen, so the fixture restores them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Main.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/app/Lib.h"
#include "platform/display/Sprite.h"
#include "song/Conductor.h"
#include "song/MusicBeatState.h"
#include "song/MusicBeatSubstate.h"
#include "tests/source/app/DocumentRootFixture.h"

using platform::Dynamic;

namespace {

// Both lists store curStep, even the one for beats, so a beat entry of 4 means step 4 and not the
// fourth beat.
struct Hooks {
    std::vector<int32_t> steps;
    std::vector<int32_t> beats;
};

struct BeatScreen : MusicBeatState {
    Hooks hooks;
    void stepHit() override {
        hooks.steps.push_back(curStep);
        // The override must pass the call on, or the base class's own step handling would be lost.
        MusicBeatState::stepHit();
    }
    void beatHit() override { hooks.beats.push_back(curStep); }
};

struct BeatSub : MusicBeatSubstate {
    Hooks hooks;
    void beatHit() override { hooks.beats.push_back(curStep); }
};

class MusicBeatTest : public ::testing::Test {
protected:
    void SetUp() override {
        Conductor::reset();
        flixel::addons::transition::FlxTransitionableState::resetDefaults();
        savedData_ = flixel::FlxG::save->data;
        flixel::FlxG::save->data = Dynamic::record();
        savedColor_ = MusicBeatState::currentColor;
        MusicBeatState::currentColor = 0;
    }
    void TearDown() override {
        // The opener set by a test refers to that test's local variables, so it must not stay
        // installed after the test.
        platform::Lib::setUrlOpener(nullptr);
        flixel::FlxG::save->data = savedData_;
        MusicBeatState::currentColor = savedColor_;
        Conductor::reset();
    }
    Dynamic savedData_;
    int32_t savedColor_ = 0;
};

TEST_F(MusicBeatTest, StepAndBeatFollowTheClock) {
    struct Case {
        double position;
        int32_t step;
        int32_t beat;
    };
    BeatScreen screen;
    // Steps are 150 ms at the default 100 bpm, and both divisions round down, also below zero.
    // -601 / 150 is just under -4, giving step -5, and -5 / 4 gives beat -2. Rounding toward zero
    // would turn -1 ms into step 0.
    for (const Case& c :
         {Case{1234, 8, 2}, Case{0, 0, 0}, Case{-1, -1, -1}, Case{-200, -2, -1}, Case{-601, -5, -2}}) {
        Conductor::songPosition = c.position;
        screen.updateCurStep();
        screen.updateBeat();
        EXPECT_EQ(screen.curStep, c.step) << c.position;
        EXPECT_EQ(screen.curBeat, c.beat) << c.position;
    }
    screen.destroy();
}

TEST_F(MusicBeatTest, ChangeExactlyAtThePositionIsTakenByTheStateOnly) {
    Conductor::bpmChangeMap = {{32, 3200, 75}};
    // The map alone does not set the step length; this makes it 200 ms, the length that belongs to
    // the change.
    Conductor::changeBPM(75);
    BeatScreen screen;
    BeatSub sub;
    Conductor::songPosition = 3200;
    screen.updateCurStep();
    sub.updateCurStep();
    EXPECT_EQ(screen.curStep, 32);
    // The substate does not yet count the change at its exact time, so it divides the whole
    // position by the current step: 3200 / 200 = 16. At 3400 both use the change: 32 + 200 / 200 =
    // 33.
    EXPECT_EQ(sub.curStep, 16);
    Conductor::songPosition = 3400;
    screen.updateCurStep();
    sub.updateCurStep();
    EXPECT_EQ(screen.curStep, 33);
    EXPECT_EQ(sub.curStep, 33);
    screen.destroy();
    sub.destroy();
}

TEST_F(MusicBeatTest, HooksFireOnChangedPositiveSteps) {
    // Steps of 150 ms: countdown, step 0, steps 1..4, a jump from 5 to 9, then a jump back to 3.
    const std::vector<double> positions = {-450, -150, 0, 150, 300, 450, 600, 750, 1350, 1350, 450};
    BeatScreen screen;
    BeatSub sub;
    for (double p : positions) {
        Conductor::songPosition = p;
        screen.update(1.0 / 60);
        sub.update(1.0 / 60);
    }
    EXPECT_EQ(screen.hooks.steps, (std::vector<int32_t>{1, 2, 3, 4, 5, 9, 3}));
    // Step 0 is not positive, and step 8 is jumped over between 5 and 9, so step 4 is the only
    // beat reported. The repeated 1350 fires nothing because the step is unchanged.
    EXPECT_EQ(screen.hooks.beats, (std::vector<int32_t>{4}));
    EXPECT_EQ(sub.hooks.beats, (std::vector<int32_t>{4}));
    screen.destroy();
    sub.destroy();
}

TEST_F(MusicBeatTest, RainbowCounterMovesOnEverySeventhUpdate) {
    flixel::FlxG::save->data.set("fpsRain", true);
    BeatScreen screen;
    std::vector<int> changes;
    int32_t last = MusicBeatState::currentColor;
    for (int i = 1; i <= 49; ++i) {
        screen.update(1.0 / 60);
        if (MusicBeatState::currentColor != last) changes.push_back(i);
        last = MusicBeatState::currentColor;
    }
    EXPECT_EQ(changes, (std::vector<int>{7, 14, 21, 28, 35, 42, 49}));
    // 49 updates at one move per seven give 7, and the next move goes back to 1, not 0.
    EXPECT_EQ(MusicBeatState::currentColor, 7);
    for (int i = 0; i < 7; ++i) screen.update(1.0 / 60);
    EXPECT_EQ(MusicBeatState::currentColor, 1) << "after the last colour the table starts again";

    flixel::FlxG::save->data.set("fpsRain", false);
    screen.update(1.0 / 60);
    EXPECT_EQ(MusicBeatState::currentColor, 1);
    screen.destroy();
}

TEST_F(MusicBeatTest, FancyOpenUrlPrefixesAddressesWithoutScheme) {
    std::vector<std::string> opened;
    platform::Lib::setUrlOpener([&](const std::string& url, const std::string& window) {
        opened.push_back(url + " " + window);
        return true;
    });
    BeatScreen screen;
    screen.fancyOpenURL("example.com/news");
    screen.fancyOpenURL("https://example.com");
    // The scheme test is case-sensitive, so capitals get a second prefix, and so does a file
    // address.
    screen.fancyOpenURL("HTTPS://example.com");
    screen.fancyOpenURL("file:///etc/passwd");
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "http://example.com/news _blank", "https://example.com _blank",
                          "http://HTTPS://example.com _blank", "http://file:///etc/passwd _blank"}));
    screen.destroy();
}

TEST_F(MusicBeatTest, SavedCapIsAppliedByCreateAndKeptUpTo290) {
    DocumentRootFixture root;
    auto& main = root.main;
    flixel::FlxG::save->data.set("fpsCap", 300);
    flixel::FlxG::save->data.set("fpsRain", true);
    BeatScreen screen;
    screen.create();
    EXPECT_EQ(main->getFPSCap(), 300);
    // Differs from the saved 300 on purpose, so that a re-applied cap would show.
    main->setFPSCap(144);
    screen.update(1.0 / 60);
    EXPECT_EQ(main->getFPSCap(), 144) << "a cap above 290 is never re-applied";
    flixel::FlxG::save->data.set("fpsCap", 240);
    // With the update above this makes seven, enough for one colour move, and the saved 240
    // replaces the 144 set by hand.
    for (int i = 0; i < 6; ++i) screen.update(1.0 / 60);
    EXPECT_EQ(main->getFPSCap(), 240);
    EXPECT_EQ(main->fpsColor, 0xFF9400D3u) << "the seventh update gives the first rainbow colour";
    screen.destroy();
}

}  // namespace
