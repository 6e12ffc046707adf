/*
 * Runs a whole game frame by frame and checks how its loop turns elapsed milliseconds into state
 * updates, draws and signals. GameFixture supplies the game, its stage and a first state that
 * counts its calls; start() has to come before frame(). An opening frame(0) uses up the step that
 * the first frame gives without any time passing, so later counts begin at 1. A frame of 17 ms
 * then gives one step, because a step at 60 updates per second takes 16.67 ms. Switches and resets
 * are only noted when requested, and the next step carries them out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/math/FlxRect.h"
#include "engine/reflect/Registry.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/frontEnds/VCRFrontEnd.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "platform/Trace.h"
#include "platform/events/Event.h"

using flixel::FlxG;

// Handlers of different signals write to one log, which makes their order relative to each other
// visible. They have to be added before start(), because the whole expected sequence is raised
// inside that call.
TEST(FlxGame, StartCreatesTheFirstStateOnceAndSignalsInOrder) {
    GameFixture f;
    std::vector<std::string> log;
    auto& s = *FlxG::signals;
    s.preGameReset.add([&] { log.push_back("preGameReset"); });
    s.postGameReset.add([&] { log.push_back("postGameReset"); });
    s.preStateSwitch.add([&] { log.push_back("preStateSwitch"); });
    s.preGameStart.add([&] { log.push_back("preGameStart"); });
    s.preStateCreate.add([&](const std::shared_ptr<flixel::FlxState>&) { log.push_back("preStateCreate"); });
    s.postGameStart.add([&] { log.push_back("postGameStart"); });
    s.postStateSwitch.add([&] { log.push_back("postStateSwitch"); });
    s.gameResized.add([&](int32_t w, int32_t h) {
        log.push_back("gameResized " + std::to_string(w) + "x" + std::to_string(h));
    });
    f.start();
    EXPECT_EQ(f.first->created, 1);
    EXPECT_EQ(FlxG::get_state(), f.first);
    EXPECT_EQ(log, (std::vector<std::string>{"preGameReset", "postGameReset", "preStateSwitch",
                                             "preGameStart", "preStateCreate", "postGameStart",
                                             "postStateSwitch", "gameResized 1280x720"}));
    EXPECT_NE(FlxG::camera, nullptr);
    // The world bounds exceed the 1280 x 720 game by 20 in each direction: 1280 + 20 = 1300 and
    // 720 + 20 = 740.
    EXPECT_EQ(FlxG::worldBounds->width, 1300);
    EXPECT_EQ(FlxG::worldBounds->height, 740);
}

// One run of the loop at fixed rates. The two vectors run in parallel, so they need the same
// length: entry i of the second belongs to frame i of the first.
struct StepCase {
    int32_t updateRate, drawRate;
    std::vector<int32_t> frames;  // frame lengths in ms
    // Running totals since the start, not steps per frame: {1, 4} means one step in the first
    // frame and three in the second.
    std::vector<int> stepsAfterEach;
};

class FixedStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStep, StepsPerFrameFollowTheAccumulatorAndItsCap) {
    const StepCase& c = GetParam();
    GameFixture f;
    f.start(c.updateRate, c.drawRate);
    for (size_t i = 0; i < c.frames.size(); ++i) {
        f.frame(c.frames[i]);
        EXPECT_EQ(f.first->updates, c.stepsAfterEach[i]) << "after frame " << i;
    }
    // With a fixed step, elapsed is the step length in seconds, however long the frames were: at
    // 120 updates it stays 1/120 even after a frame of 500 ms.
    EXPECT_DOUBLE_EQ(FlxG::elapsed, 1.0 / c.updateRate);
}

INSTANTIATE_TEST_SUITE_P(Loop, FixedStep,
                         ::testing::Values(
                             // The first frame always steps, even after 0 ms.
                             StepCase{60, 60, {0}, {1}},
                             // A long stall at 60/60 gives one step, not six: the game slows down instead.
                             StepCase{60, 60, {0, 100, 100}, {1, 2, 3}},
                             // At 120/120 the cap (15.67 ms) is below two steps.
                             StepCase{120, 120, {0, 500}, {1, 2}},
                             // Update 120, draw 60: the cap 32.33 ms allows three steps.
                             StepCase{120, 60, {0, 100}, {1, 4}},
                             // Small frames accumulate until a step is due.
                             StepCase{60, 60, {0, 10, 10}, {1, 1, 2}}));

// With a variable step the frame's real length is used, limited to 0.1 s. The limit comes before
// the time scale: 250 ms becomes 0.1 and then 0.1 * 0.5 = 0.05. Scaling first would give 0.125,
// cut to 0.1.
TEST(FlxGame, VariableStepCapsElapsedAndScalesIt) {
    GameFixture f;
    f.start();
    f.frame(0);
    FlxG::fixedTimestep = false;
    f.frame(250);
    EXPECT_DOUBLE_EQ(FlxG::elapsed, 0.1);
    EXPECT_DOUBLE_EQ(f.first->lastElapsed, 0.1);
    FlxG::timeScale = 0.5;
    f.frame(250);
    EXPECT_DOUBLE_EQ(FlxG::elapsed, 0.05);
    // Below the limit only the scale counts: 0.04 * 0.5 = 0.02.
    f.frame(40);
    EXPECT_DOUBLE_EQ(FlxG::elapsed, 0.02);
    FlxG::fixedTimestep = true;
    f.frame(40);
    // The time scale applies to the fixed step as well, so a step of 1/60 s is handed on as half
    // of that.
    EXPECT_DOUBLE_EQ(FlxG::elapsed, 0.5 / 60);
}

// A request replaces the one before it, so state a is dropped without ever being created. Only a
// and b write to the log, which therefore shows nothing of the first state.
TEST(FlxGame, OnlyTheLastSwitchOfAStepHappensAtTheNextStep) {
    GameFixture f;
    std::vector<std::string> log;
    f.start();
    f.frame(0);
    auto a = std::make_shared<RecordingState>("a", &log);
    auto b = std::make_shared<RecordingState>("b", &log);
    FlxG::switchState(a);
    FlxG::switchState(b);
    EXPECT_EQ(FlxG::get_state(), f.first);  // deferred
    f.frame(17);
    EXPECT_EQ(FlxG::get_state(), b);
    EXPECT_EQ(a->created, 0);
    EXPECT_EQ(b->created, 1);
    EXPECT_EQ(b->updates, 1);  // created and updated in the same step
    EXPECT_EQ(f.first->destroyed, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"create b", "update b"}));
}

// A state whose switchTo() returns false vetoes a switch away from itself.
class RefusingState : public RecordingState {
public:
    bool switchTo(const std::shared_ptr<flixel::FlxState>&) override { return false; }
};

TEST(FlxGame, AStateMayRefuseASwitch) {
    GameFixture f;
    f.start(60, 60, std::make_shared<RefusingState>());
    f.frame(0);
    FlxG::switchState(std::make_shared<RecordingState>("next"));
    f.frame(17);
    EXPECT_EQ(FlxG::get_state(), f.first);
}

// The pending switch is handled by the game and not by the state's own update, so a deactivated
// state cannot trap the game in itself.
TEST(FlxGame, AnInactiveStateCanStillSwitchAway) {
    GameFixture f;
    f.start();
    f.frame(0);
    f.first->set_active(false);
    auto next = std::make_shared<RecordingState>("next");
    FlxG::switchState(next);
    f.frame(17);
    EXPECT_EQ(FlxG::get_state(), next);
    EXPECT_EQ(next->created, 1);
    EXPECT_EQ(next->updates, 1);
}

// The signals around the update and the draw are held back together with the calls themselves. The
// counts of 1 checked at the end come from the opening frame.
TEST(FlxGame, InactiveStateIsNotUpdatedAndInvisibleStateNotDrawn) {
    GameFixture f;
    f.start();
    f.frame(0);
    int preUpdates = 0, preDraws = 0;
    FlxG::signals->preUpdate.add([&] { preUpdates++; });
    FlxG::signals->preDraw.add([&] { preDraws++; });
    f.first->set_active(false);
    f.first->set_visible(false);
    f.frame(17);
    EXPECT_EQ(preUpdates, 0);
    EXPECT_EQ(preDraws, 0);
    EXPECT_EQ(f.first->updates, 1);
    EXPECT_EQ(f.first->draws, 1);
}

// The reset brings up a new first state, here the one named "again", and puts the time scale back
// to 1. Handlers added before the request are still called during the reset, so listeners outlive
// it.
TEST(FlxGame, AResetRequestedInAStepHappensAtTheStartOfTheNext) {
    GameFixture f;
    f.start();
    f.frame(0);
    std::vector<std::string> log;
    FlxG::signals->preGameReset.add([&] { log.push_back("preGameReset"); });
    FlxG::signals->postGameReset.add([&] { log.push_back("postGameReset"); });
    FlxG::signals->preGameStart.add([&] { log.push_back("preGameStart"); });
    FlxG::signals->postGameStart.add([&] { log.push_back("postGameStart"); });
    FlxG::signals->preStateCreate.add([&](const std::shared_ptr<flixel::FlxState>& s) {
        log.push_back("preStateCreate " + std::dynamic_pointer_cast<RecordingState>(s)->name);
    });
    FlxG::timeScale = 3;
    FlxG::resetGame();
    EXPECT_TRUE(log.empty());
    f.frame(17);
    EXPECT_EQ(log, (std::vector<std::string>{"preGameReset", "postGameReset", "preGameStart",
                                             "preStateCreate again", "postGameStart"}));
    EXPECT_EQ(f.current()->name, "again");
    EXPECT_EQ(f.current()->created, 1);
    EXPECT_EQ(FlxG::timeScale, 1);
}

// Losing the focus raises focusLost with or without autoPause. The setting decides only whether
// the stage drops to 10 frames per second and the updates stop.
TEST(FlxGame, FocusLossPausesOnlyWithAutoPause) {
    GameFixture f;
    f.start();
    f.frame(0);
    int lost = 0;
    FlxG::signals->focusLost.add([&] { lost++; });
    platform::Event deactivate(platform::Event::DEACTIVATE);
    f.stage->dispatchEvent(deactivate);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(f.stage->get_frameRate(), 10);
    f.frame(17);
    f.frame(17);
    EXPECT_EQ(f.first->updates, 1);
    // Both paused frames of 17 ms are counted, giving 34, although neither of them updated the
    // state.
    EXPECT_EQ(f.game->ticks, 34);  // time keeps being measured
    platform::Event activate(platform::Event::ACTIVATE);
    f.stage->dispatchEvent(activate);
    EXPECT_EQ(f.stage->get_frameRate(), 60);
    f.frame(17);
    EXPECT_EQ(f.first->updates, 2);  // no catch-up after the pause

    // No second activation is needed after this: with autoPause off, the next frame updates the
    // state even though the stage has been deactivated.
    FlxG::autoPause = false;
    f.stage->dispatchEvent(deactivate);
    EXPECT_EQ(lost, 2);
    EXPECT_EQ(f.stage->get_frameRate(), 60);
    f.frame(17);
    EXPECT_EQ(f.first->updates, 3);
}

// While the recorder is paused, a frame advances the game's ticks but neither updates nor draws.
TEST(FlxGame, PausedRecorderRunsOnlyRequestedFramesAndPendingSwitches) {
    GameFixture f;
    f.start();
    f.frame(0);
    FlxG::vcr->paused = true;
    f.frame(17);
    EXPECT_EQ(f.first->updates, 1);
    EXPECT_EQ(f.first->draws, 1);
    EXPECT_EQ(f.game->ticks, 17);
    // The request is good for one frame. The game clears the flag when it uses it, so the frame
    // after that stands still again.
    FlxG::vcr->stepRequested = true;
    f.frame(17);
    EXPECT_EQ(f.first->updates, 2);
    EXPECT_FALSE(FlxG::vcr->stepRequested);
    f.frame(17);
    EXPECT_EQ(f.first->updates, 2);
    auto next = std::make_shared<RecordingState>("next");
    FlxG::switchState(next);
    // A waiting switch lets a frame through the pause. The new state has one update after two
    // frames, so the pause holds again once the switch is done.
    f.frame(17);
    EXPECT_EQ(FlxG::get_state(), next);
    f.frame(17);
    EXPECT_EQ(next->updates, 1);
}

// Zero would make the step length 1000 / rate infinite. Both setters refuse it, log one line and
// return the rate that stays in force.
TEST(FlxGame, FrameRatesOfZeroAreRefusedAndNegativeOnesKeepTheirMagnitude) {
    GameFixture f;
    f.start(60, 60);
    std::vector<std::string> lines;
    platform::setTraceSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(FlxG::set_updateFramerate(0), 60);
    EXPECT_EQ(FlxG::set_drawFramerate(0), 60);
    // The sink captures the local vector by reference, so it has to be removed before the vector
    // goes out of scope.
    platform::setTraceSink(nullptr);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(FlxG::updateFramerate, 60);
    EXPECT_EQ(FlxG::drawFramerate, 60);

    // The two setters treat a negative rate differently: the draw rate is stored as 60, while the
    // update rate keeps its sign and only the step length is computed from the magnitude.
    EXPECT_EQ(FlxG::set_drawFramerate(-60), -60);
    EXPECT_EQ(FlxG::drawFramerate, 60);
    EXPECT_EQ(f.stage->get_frameRate(), 60);
    EXPECT_EQ(FlxG::set_updateFramerate(-60), -60);
    EXPECT_EQ(FlxG::updateFramerate, -60);
    EXPECT_NEAR(f.game->_stepMS, 1000.0 / 60, 1e-9);
}

// The cap depends on both rates, so either setter has to compute it again. It is never left below
// one step, since otherwise no step would ever come due.
TEST(FlxGame, FrameRateSettersMeetInTheCatchUpCap) {
    GameFixture f;
    f.start(120, 60);
    FlxG::set_drawFramerate(120);
    EXPECT_NEAR(f.game->_maxAccumulation, 2000.0 / 120 - 1, 1e-9);
    EXPECT_EQ(f.stage->get_frameRate(), 120);
    // 2000 / 500 - 1 is 3 ms, less than the step of 8.33 ms, so the step length is taken instead.
    FlxG::set_drawFramerate(500);
    EXPECT_NEAR(f.game->_maxAccumulation, 1000.0 / 120, 1e-9);  // raised to one step
    // The longer step of 33.33 ms raises the cap with it, as the 3 ms from the draw rate are still
    // too little.
    FlxG::set_updateFramerate(30);
    EXPECT_NEAR(f.game->_stepMS, 1000.0 / 30, 1e-9);
    EXPECT_NEAR(f.game->_maxAccumulation, 1000.0 / 30, 1e-9);
}

TEST(FlxGame, ResizeReachesStateCamerasAndSignal) {
    class ResizeState : public RecordingState {
    public:
        // Packs both sizes into one number, so that 640 x 360 is stored as 6400360 and a swapped
        // width and height would show.
        void onResize(int32_t w, int32_t h) override { sizes.push_back(w * 10000 + h); }
        std::vector<int> sizes;
    };
    GameFixture f;
    auto state = std::make_shared<ResizeState>();
    f.start(60, 60, state);
    std::vector<int> signalled;
    FlxG::signals->gameResized.add([&](int32_t w, int32_t h) { signalled.push_back(w * 10000 + h); });
    f.stage->resize(640, 360);
    EXPECT_EQ(signalled, std::vector<int>{640 * 10000 + 360});
    // Only the last entry is compared, since the state may already have been told a size during
    // start(). The signal handler was added later and has to see exactly one.
    EXPECT_EQ(state->sizes.back(), 640 * 10000 + 360);
    EXPECT_EQ(FlxG::width, 1280);  // the game keeps its size; the scale mode fits it
}

TEST(FlxGame, ResetStateMakesTheScreenAgainAndANullSwitchIsRefused) {
    GameFixture f;
    f.start();
    f.frame(0);
    int made = 0;
    // A state with a factory can be made again: resetState() calls it for a fresh object instead
    // of reusing the old one.
    f.first->factory = [&made]() -> std::shared_ptr<flixel::FlxState> {
        made++;
        return std::make_shared<RecordingState>("remade");
    };
    FlxG::resetState();
    f.frame(17);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(f.current()->name, "remade");
    EXPECT_EQ(f.current()->created, 1);

    std::vector<std::string> lines;
    platform::setTraceSink([&](const std::string& l) { lines.push_back(l); });
    FlxG::switchState(nullptr);
    FlxG::resetState();  // the remade screen has no factory of its own
    platform::setTraceSink(nullptr);
    f.frame(17);
    EXPECT_EQ(f.current()->name, "remade");
    // One line for the null switch and one for the reset without a factory; neither leaves a
    // switch pending.
    EXPECT_EQ(lines.size(), 2u);
}

TEST(FlxGame, PluginsAreUpdatedBeforeTheStateAndDrawnBeforeIt) {
    struct Probe : flixel::FlxBasic {
        std::vector<std::string>* log;
        explicit Probe(std::vector<std::string>* l) : log(l) {}
        void update(double) override { log->push_back("plugin update"); }
        void draw() override { log->push_back("plugin draw"); }
    };
    GameFixture f;
    std::vector<std::string> log;
    f.start(60, 60, std::make_shared<RecordingState>("s", &log));
    f.frame(0);
    // Drops what the state logged during its creation and the opening frame, leaving just the
    // calls of the one frame under test.
    log.clear();
    FlxG::plugins->add(std::make_shared<Probe>(&log));
    f.frame(17);
    EXPECT_EQ(log, (std::vector<std::string>{"plugin update", "update s", "plugin draw"}));
}

// A tween whose field is no number raises out of the tween manager at its first update; the
// game logs it once, drops the tween and goes on.
TEST(FlxGame, AFailingTweenCostsOneStepOfPluginsAndTheGameGoesOn) {
    GameFixture f;
    f.start();
    f.frame(0);
    std::vector<std::string> lines;
    platform::setTraceSink([&](const std::string& line) { lines.push_back(line); });
    // The field holds text, so a tween towards the number 1 has no start value to compute with.
    platform::Dynamic target = flixel::reflect::record({{"v", "text"}});
    flixel::tweens::FlxTween::tween(flixel::reflect::ObjectRef(target), flixel::reflect::record({{"v", 1}}),
                                    1);
    const int updates = f.first->updates;
    f.frame(17);
    f.frame(17);
    platform::setTraceSink(nullptr);
    EXPECT_EQ(f.first->updates, updates + 2) << "the state is updated in both steps";
    int told = 0;
    // Other lines may be logged too, so only those with this message are counted. Two of them
    // would mean that the failed tween was still there in the second step.
    for (const std::string& line : lines)
        told += line.find("The property \"v\" is not numeric.") != std::string::npos;
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(flixel::tweens::FlxTween::globalManager->_tweens.empty());
    EXPECT_EQ(target["v"].asString(), "text");
}

// Here the frames arrive as enter-frame broadcasts after the clock is moved by hand, instead of
// through the fixture's frame(). Removing the game from the stage has to end its listening, so the
// second broadcast leaves the count at 1.
TEST(FlxGame, FramesComeFromTheStageUntilTheGameLeavesIt) {
    GameFixture f;
    f.start();
    platform::Lib::advanceClock(20);
    platform::EventDispatcher::broadcastEnterFrame();
    EXPECT_EQ(f.first->updates, 1);
    platform::Lib::current()->removeChild(f.game);
    platform::Lib::advanceClock(20);
    platform::EventDispatcher::broadcastEnterFrame();
    EXPECT_EQ(f.first->updates, 1);
    f.game.reset();  // destroying it afterwards touches no stage listener
    platform::Lib::advanceClock(20);
    platform::EventDispatcher::broadcastEnterFrame();
}
