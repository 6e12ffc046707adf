/*
 * Drives timers through a manager with chosen time steps and counts their callbacks. A step first
 * advances the timers and only then runs the callbacks that fell due, so a callback may cancel,
 * start or destroy timers without disturbing that step. The manager also listens for the signal
 * sent before a state switch and empties its list then. The last test uses the global manager,
 * which the plugin list updates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"

using flixel::util::FlxTimer;
using flixel::util::FlxTimerManager;

namespace {

// Each test gets its own manager, so its timers move only when steps is called.
struct TimerFixture : ::testing::Test {
    std::shared_ptr<FlxTimerManager> manager = std::make_shared<FlxTimerManager>();
    std::shared_ptr<FlxTimer> make() { return std::make_shared<FlxTimer>(manager); }
    void steps(int n, double elapsed) {
        for (int i = 0; i < n; ++i) manager->update(elapsed);
    }
};

}  // namespace

TEST_F(TimerFixture, DefaultStartRunsOneSecondOnce) {
    auto t = make();
    int calls = 0;
    t->start(1, [&](FlxTimer&) { ++calls; });
    steps(2, 0.4);
    EXPECT_EQ(calls, 0);
    steps(1, 0.4);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(t->finished);
    EXPECT_FALSE(t->active);
    EXPECT_EQ(t->get_elapsedLoops(), 1);
    // The surplus is kept: three steps of 0.4 make 1.2, which is 0.2 past the end, and 1 - 0.2
    // leaves 0.8 even though the timer has finished.
    EXPECT_NEAR(t->get_timeLeft(), 0.8, 1e-9);
    EXPECT_TRUE(manager->timers().empty());
}

TEST_F(TimerFixture, LoopCounting) {
    struct Case {
        double time;
        int loops;
        int steps;
        double elapsed;
        int calls;
        int elapsedLoops;
        bool finished;
    } cases[] = {
        {0.1, 3, 1, 0.35, 1, 3, true},  // several loops in one step: one callback
        {0.5, 0, 4, 0.4, 3, 3, false},  // without end
        {-2, -3, 3, 2, 3, 3, true},     // negative arguments count as positive
        {0, 0, 3, 0.1, 3, 3, false},    // a zero period without end counts one loop per step
    };
    // In the first row 0.35 covers three loops of 0.1, yet the callback runs once because there
    // was one step. In the second, four steps of 0.4 make 1.6, which passes 0.5, 1.0 and 1.5 in
    // three separate steps.
    for (const auto& c : cases) {
        auto t = make();
        int calls = 0;
        t->start(
            c.time, [&](FlxTimer&) { ++calls; }, c.loops);
        steps(c.steps, c.elapsed);
        EXPECT_EQ(calls, c.calls) << c.time;
        EXPECT_EQ(t->get_elapsedLoops(), c.elapsedLoops) << c.time;
        EXPECT_EQ(t->finished, c.finished) << c.time;
        EXPECT_EQ(t->inManager(), !c.finished) << c.time;
        // The manager is shared by the rows, so an endless timer would run on into the next one
        // and call back into a counter that no longer exists.
        t->cancel();
    }
}

TEST_F(TimerFixture, ResetKeepsCallbackAndLoops) {
    auto t = make();
    int calls = 0;
    t->start(
        2, [&](FlxTimer&) { ++calls; }, 4);
    steps(1, 1);
    // Without an argument the period stays at 2 and the elapsed time returns to 0. A new period
    // replaces the old one but leaves the four loops in place.
    t->reset();
    EXPECT_EQ(t->time, 2);
    EXPECT_EQ(t->get_elapsedTime(), 0);
    t->reset(3);
    EXPECT_EQ(t->time, 3);
    EXPECT_EQ(t->loops, 4);
    steps(1, 3);
    EXPECT_EQ(calls, 1);
    // One loop of four has run, so the timer is still listed.
    EXPECT_EQ(manager->timers().size(), 1u);
    EXPECT_EQ(make()->get_progress(), 0);
}

TEST_F(TimerFixture, CallbacksRunAfterEveryTimerAdvanced) {
    auto a = make(), b = make(), late = make();
    int bCalls = 0, lateCalls = 0;
    // This timer was started first, so its callback runs before the one of b and cancels b while
    // that callback is still waiting.
    a->start(1, [&](FlxTimer&) {
        b->cancel();  // b passed its loop in this step too: its callback still runs
        late->start(0.5, [&](FlxTimer&) { ++lateCalls; });
    });
    b->start(
        1, [&](FlxTimer&) { ++bCalls; }, 0);
    steps(1, 1);
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(lateCalls, 0);  // started during the step: not advanced until the next
    EXPECT_EQ(late->get_elapsedTime(), 0);
    steps(1, 0.5);
    EXPECT_EQ(lateCalls, 1);
    EXPECT_EQ(bCalls, 1);
}

TEST_F(TimerFixture, RemoveMovesLastIntoPlace) {
    auto a = make(), b = make(), c = make();
    a->start();
    b->start();
    c->start();
    manager->remove(b);
    ASSERT_EQ(manager->timers().size(), 2u);
    EXPECT_EQ(manager->timers()[0], a);
    EXPECT_EQ(manager->timers()[1], c);
}

TEST_F(TimerFixture, CompleteAllRunsRemainingLoops) {
    auto finite = make(), endless = make(), restarting = make();
    int calls = 0, restarts = 0;
    // completeAll calls back once for each loop left, here three times, unlike a single long step.
    finite->start(
        5, [&](FlxTimer&) { ++calls; }, 3);
    // A timer without end has no last loop to reach, so completeAll must leave it active and must
    // not spin on it.
    endless->start(5, nullptr, 0);
    restarting->start(5, [&](FlxTimer& t) {
        // The cap of 100 keeps the test finite even if completeAll were to follow a timer that
        // restarts itself.
        if (t.finished && ++restarts < 100) t.reset();
    });
    manager->completeAll();
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(finite->finished);
    EXPECT_FALSE(finite->inManager());
    EXPECT_TRUE(endless->active);
    EXPECT_EQ(restarts, 1);  // bounded by the loops it had left
}

TEST_F(TimerFixture, ScreenSwitchClearsAndTimersCanStartAgain) {
    auto running = make(), done = make();
    running->start(1, nullptr, 0);
    done->start(1);
    done->cancel();
    // Clearing must leave both the running and the cancelled timer able to register again, which
    // the two starts below rely on.
    flixel::FlxG::signals->preStateSwitch.dispatch();
    EXPECT_TRUE(manager->timers().empty());
    int calls = 0;
    running->start(1, [&](FlxTimer&) { ++calls; });
    done->start(1, [&](FlxTimer&) { ++calls; });
    EXPECT_EQ(manager->timers().size(), 2u);
    steps(1, 1);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimerFixture, DestroyedManagerStopsListening) {
    auto t = make();
    t->start(1, nullptr, 0);
    manager->destroy();
    EXPECT_TRUE(manager->timers().empty());
    // Rebuilds the identity of the manager's own listener from its object and method, so the check
    // needs no stored id.
    EXPECT_FALSE(flixel::FlxG::signals->preStateSwitch.has(
        flixel::util::FlxListenerId::bound(manager.get(), &FlxTimerManager::clear)));
    // A manager dropped without destroy leaves a harmless listener behind.
    auto other = std::make_shared<FlxTimerManager>();
    other.reset();
    // Passes only if the leftover listener does not touch the manager that was just freed.
    flixel::FlxG::signals->preStateSwitch.dispatch();
}

TEST_F(TimerFixture, DestroyDropsOnlyTheCallback) {
    auto t = make();
    int calls = 0;
    t->start(
        1,
        [&](FlxTimer& self) {
            ++calls;
            // Dropping the callback does not cancel the timer: it counts on to three loops and
            // stays in the manager, but calls back no more. The counter is raised first, so
            // nothing captured is used after the callback is let go.
            self.destroy();  // from inside its own callback
        },
        0);
    steps(3, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->get_elapsedLoops(), 3);
    EXPECT_TRUE(t->inManager());
}

TEST(FlxTimerGlobal, PluginListRunsTheGlobalManager) {
    flixel::system::frontEnds::PluginFrontEnd plugins;
    ASSERT_TRUE(FlxTimer::globalManager);
    EXPECT_EQ(plugins.get<FlxTimerManager>(), FlxTimer::globalManager);
    // Built without a manager, so the timer falls back to the global one that plugins.update
    // drives.
    auto t = std::make_shared<FlxTimer>();
    int calls = 0;
    t->start(0.5, [&](FlxTimer&) { ++calls; });
    plugins.update(0.5);
    EXPECT_EQ(calls, 1);
    // The global manager outlives the plugin list, so it is destroyed here to leave no timers or
    // listener for later tests.
    FlxTimer::globalManager->destroy();
}
