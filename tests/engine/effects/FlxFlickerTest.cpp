/*
 * Runs FlxFlicker on a bare object and checks the toggles, the callbacks, the registry and the
 * timers. A looping timer in the global manager drives a flicker; the fixture puts its own manager
 * there, so time passes only when step() is called. The loop count is the duration divided by the
 * interval, cut to a whole number, and 0 loops means running until stopped.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/effects/FlxFlicker.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"

using flixel::FlxG;
using flixel::FlxObject;
using flixel::effects::FlxFlicker;

namespace {

// A timer manager of its own as the global one, advanced by step(); the registry and pool are
// emptied afterwards.
class FlickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = std::make_shared<flixel::util::FlxTimerManager>();
        flixel::util::FlxTimer::globalManager = manager;
        object = std::make_shared<FlxObject>();
    }
    void TearDown() override {
        // The flickers go first, while their manager still exists; then the manager and the global
        // pointer to it, so the next test starts with nothing running.
        FlxFlicker::resetAll();
        manager->destroy();
        flixel::util::FlxTimer::globalManager = nullptr;
        FlxG::elapsed = savedElapsed;
    }
    void step(double dt, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            // Set to match the time the timers advance by, since a flicker without a positive
            // interval takes its interval from here.
            FlxG::elapsed = dt;
            manager->update(dt);
        }
    }
    std::shared_ptr<flixel::util::FlxTimerManager> manager;
    std::shared_ptr<FlxObject> object;
    double savedElapsed = FlxG::elapsed;
};

}  // namespace

TEST_F(FlickerTest, LoopCountEndVisibilityAndCallbacks) {
    // 1 / 0.04 gives 25 toggles, an odd number that would leave the object hidden; 1 / 0.06 gives
    // 16, which would leave it visible. Each endVisibility is the opposite, so the final state
    // must be set at the end and not left by the last toggle.
    struct Case {
        double duration, interval;
        bool endVisibility;
        int toggles;
    } cases[] = {
        {1, 0.04, true, 25}, {1, 0.06, false, 16},  // trunc(16.67)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        int toggles = 0, completions = 0;
        bool registeredInCallback = false;
        FlxFlicker::flicker(
            object, c.duration, c.interval, c.endVisibility, true,
            [&](FlxFlicker&) {
                ++completions;
                registeredInCallback = FlxFlicker::isFlickering(object.get());
            },
            [&](FlxFlicker&) { ++toggles; });
        EXPECT_TRUE(object->visible);  // the first toggle waits one interval
        EXPECT_TRUE(FlxFlicker::isFlickering(object.get()));
        step(0.01, 3);
        EXPECT_TRUE(object->visible);
        step(0.01, 200);
        EXPECT_EQ(toggles, c.toggles);
        EXPECT_EQ(completions, 1);
        // The completion callback runs while the flicker is still registered; the entry is
        // released afterwards.
        EXPECT_TRUE(registeredInCallback);
        EXPECT_EQ(object->visible, c.endVisibility);
        EXPECT_FALSE(FlxFlicker::isFlickering(object.get()));
        EXPECT_TRUE(manager->timers().empty());
        object->set_visible(true);
    }
}

TEST_F(FlickerTest, ADurationShorterThanTheIntervalFlickersUntilStopped) {
    // Both durations give 0 when divided by 0.04 and cut, and a timer with 0 loops is endless.
    for (double duration : {0.0, 0.01}) {
        SCOPED_TRACE(duration);
        int toggles = 0, completions = 0;
        FlxFlicker* f = FlxFlicker::flicker(
            object, duration, 0.04, false, true, [&](FlxFlicker&) { ++completions; },
            [&](FlxFlicker&) { ++toggles; });
        EXPECT_EQ(f->timer->loops, 0);
        step(0.045, 100);  // every step passes at least one interval: one toggle each
        EXPECT_EQ(toggles, 100);
        EXPECT_TRUE(object->visible);  // an even number of toggles
        EXPECT_TRUE(FlxFlicker::isFlickering(object.get()));
        FlxFlicker::stopFlickering(object.get());
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(object->visible);
        EXPECT_FALSE(FlxFlicker::isFlickering(object.get()));
        EXPECT_TRUE(manager->timers().empty());
    }
}

TEST_F(FlickerTest, TogglesFollowStepsShorterThanTheInterval) {
    int toggles = 0;
    FlxFlicker::flicker(object, 1, 0.04, true, true, nullptr, [&](FlxFlicker&) { ++toggles; });
    step(0.1);  // two and a half intervals pass in one step: one toggle, two loops counted
    EXPECT_EQ(toggles, 1);
    EXPECT_FALSE(object->visible);
    // With at most one toggle per step, 21 steps cannot reach the 25 loops of 1 / 0.04 by toggles
    // alone. The flicker ends here because the loops passed within a step are counted too.
    step(0.1, 20);
    EXPECT_FALSE(FlxFlicker::isFlickering(object.get()));
    EXPECT_TRUE(object->visible);
}

TEST_F(FlickerTest, RestartAndStop) {
    int completions = 0;
    FlxFlicker* first =
        FlxFlicker::flicker(object, 1, 0.04, false, true, [&](FlxFlicker&) { ++completions; });
    step(0.04);
    EXPECT_FALSE(object->visible);
    // Without force restart the running flicker comes back unchanged.
    EXPECT_EQ(FlxFlicker::flicker(object, 5, 0.5, true, false), first);
    EXPECT_EQ(first->duration, 1);
    // With it, the object is made visible and a new flicker runs with the new arguments.
    FlxFlicker* second = FlxFlicker::flicker(object, 2, 0.1);
    EXPECT_TRUE(object->visible);
    EXPECT_EQ(second->duration, 2);
    EXPECT_EQ(second->interval, 0.1);
    EXPECT_EQ(manager->timers().size(), 1u);
    // Stopping ignores endVisibility and runs no completion callback.
    FlxFlicker::flicker(object, 1, 0.04, false, true, [&](FlxFlicker&) { ++completions; });
    step(0.04);
    FlxFlicker::stopFlickering(object.get());
    EXPECT_TRUE(object->visible);
    EXPECT_FALSE(FlxFlicker::isFlickering(object.get()));
    // Two seconds go by, twice the duration, so a timer that survived the stop would complete
    // here. The count also covers the first flicker, which was replaced.
    step(0.04, 50);
    EXPECT_EQ(completions, 0);
    FlxFlicker::stopFlickering(object.get());  // nothing running: nothing happens
}

TEST_F(FlickerTest, NonPositiveIntervalTakesTheStepLength) {
    FlxG::elapsed = 0.25;
    FlxFlicker* f = FlxFlicker::flicker(object, 1, 0);
    // The interval 0 is replaced by the current elapsed of 0.25, and 1 / 0.25 gives 4 loops.
    EXPECT_EQ(f->interval, 0.25);
    EXPECT_EQ(f->timer->loops, 4);
}

TEST_F(FlickerTest, CompletionMayStartTheObjectFlickeringAgain) {
    int secondCompletions = 0;
    // A single loop, 0.04 / 0.04. Its callback starts a second flicker while the first is still
    // registered, so the clean-up after the callback must not release the new entry.
    FlxFlicker::flicker(object, 0.04, 0.04, true, true, [&](FlxFlicker&) {
        FlxFlicker::flicker(object, 0.08, 0.04, true, true, [&](FlxFlicker&) { ++secondCompletions; });
    });
    step(0.04);
    EXPECT_TRUE(FlxFlicker::isFlickering(object.get()));
    step(0.04, 3);
    EXPECT_EQ(secondCompletions, 1);
    EXPECT_FALSE(FlxFlicker::isFlickering(object.get()));
}

TEST_F(FlickerTest, ScreenSwitchReleasesFlickersWhoseTimersWereDropped) {
    auto other = std::make_shared<FlxObject>();
    FlxFlicker::flicker(object, 1, 0.04);
    FlxFlicker::flicker(other, 0, 0.04);
    step(0.04);
    FlxG::signals->preStateSwitch.dispatch();
    EXPECT_TRUE(manager->timers().empty());
    EXPECT_FALSE(FlxFlicker::isFlickering(object.get()));
    EXPECT_FALSE(FlxFlicker::isFlickering(other.get()));
    EXPECT_EQ(FlxFlicker::registeredCount(), 0u);
    // The objects are no longer held, and a new flicker starts normally.
    std::weak_ptr<FlxObject> weak = other;
    // Drops the test's own reference; the object dies here if neither the registry nor a timer
    // still holds it.
    other.reset();
    EXPECT_TRUE(weak.expired());
    FlxFlicker::flicker(object, 0.08, 0.04);
    step(0.04, 2);
    EXPECT_TRUE(object->visible);
    EXPECT_FALSE(FlxFlicker::isFlickering(object.get()));
}
