/*
 * Follows single tweens through their life: options, delays, runs, loops, restarts and chains.
 * Each case makes a tween, advances the manager by fixed steps and compares the scale, the
 * callback counts and the internal clock with values worked out by hand. That clock covers the
 * delay and the run together, so progress is the clock minus the delay in use, divided by the
 * duration. The chain cases also watch tweens leave and join the manager's list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/NumTween.h"

using flixel::tweens::FlxEase;
using flixel::tweens::FlxTween;
using flixel::tweens::TweenOptions;

namespace {

// Counts the callbacks of a tween.
struct Calls {
    int starts = 0;
    int updates = 0;
    int completes = 0;
    // The callbacks capture this, so the counter object must stay in place for as long as the
    // tween can be stepped. The count of starts rises once per run, not once per tween.
    TweenOptions options(platform::Dynamic type = nullptr, double startDelay = 0, double loopDelay = 0) {
        TweenOptions o;
        o.type = type;
        o.startDelay = startDelay;
        o.loopDelay = loopDelay;
        o.onStart = [this](FlxTween&) { ++starts; };
        o.onUpdate = [this](FlxTween&) { ++updates; };
        o.onComplete = [this](FlxTween&) { ++completes; };
        return o;
    }
};

}  // namespace

TEST_F(TweenTest, TypeIsResolvedFromTheOptions) {
    struct Row {
        platform::Dynamic given;
        int32_t type;
        bool backward;
    };
    // Numbers are cut toward zero, so 2.9 reads as 2, and true reads as 1. Text falls back to
    // one-shot just as null does. The backward flag is kept apart from the kind: 6 | 16 loses its
    // invalid kind but still plays backward, while 16 alone becomes PERSIST and a plain 0 becomes
    // ONESHOT.
    const std::vector<Row> rows = {
        {nullptr, FlxTween::ONESHOT, false},
        {0, FlxTween::ONESHOT, false},
        {16, FlxTween::PERSIST | FlxTween::BACKWARD, true},
        {FlxTween::PINGPONG | FlxTween::BACKWARD, 20, true},
        {2.9, FlxTween::LOOPING, false},
        {true, FlxTween::PERSIST, false},
        {"looping", FlxTween::ONESHOT, false},
        // Kinds outside the four are played once rather than finishing again every step.
        {3, FlxTween::ONESHOT, false},
        {6 | 16, FlxTween::ONESHOT | FlxTween::BACKWARD, true},
    };
    for (const Row& r : rows) {
        TweenOptions o;
        o.type = r.given;
        // Built directly instead of through the manager, so only the work of the constructor is
        // seen.
        FlxTween t(o, manager);
        EXPECT_EQ(t.type, r.type) << r.given.toString();
        EXPECT_EQ(t.backward, r.backward) << r.given.toString();
    }
}

TEST_F(TweenTest, MissingTypeIsWrittenIntoTheOptions) {
    TweenOptions o;
    // The options are changed in place, so a caller who reuses them afterwards finds an explicit
    // type.
    FlxTween::resolveTweenOptions(o);
    EXPECT_EQ(o.type, platform::Dynamic(FlxTween::ONESHOT));
}

TEST_F(TweenTest, DelaysAreAbsoluteAndANewTweenIsInactive) {
    TweenOptions o;
    o.startDelay = -2;
    o.loopDelay = -0.5;
    FlxTween t(o, manager);
    EXPECT_EQ(t.startDelay, 2);
    EXPECT_EQ(t.loopDelay, 0.5);
    // The first run waits for the start delay; later runs switch to the loop delay.
    EXPECT_EQ(t._delayToUse, 2);
    EXPECT_FALSE(t.active);
    // The link to the manager is weak, so a tween does not keep its manager alive.
    EXPECT_EQ(t.manager.lock(), manager);
}

TEST_F(TweenTest, FirstStepWithNoElapsedTimeUpdatesWithoutStarting) {
    Calls c;
    auto t = numTween(1, c.options());
    step(0);
    EXPECT_EQ(t->scale, 0);
    // A start needs the clock to be strictly past the delay, and 0 is not past 0.
    EXPECT_EQ(c.starts, 0);
    EXPECT_EQ(c.updates, 1);
}

TEST_F(TweenTest, OneStepPastTheEndStartsAndFinishesWithoutUpdate) {
    Calls c;
    auto t = numTween(1, c.options(FlxTween::PERSIST));
    step(5);
    EXPECT_EQ(c.starts, 1);
    EXPECT_EQ(c.updates, 0);
    EXPECT_EQ(c.completes, 1);
    // The scale stops at 1 although the step covered five times the duration.
    EXPECT_EQ(t->scale, 1);
    EXPECT_TRUE(t->finished);
}

TEST_F(TweenTest, TimingWithAStartDelay) {
    // startDelay 1, duration 2, steps of 0.5 s.
    Calls c;
    auto t = numTween(2, c.options(FlxTween::PERSIST, 1));
    struct Row {
        double scale;
        int starts;
        int updates;
        bool finished;
    };
    // At 1.5 s the scale is (1.5 - 1) / 2 = 0.25. The last row adds no update because the
    // finishing step reports completion instead.
    const std::vector<Row> rows = {
        {0, 0, 0, false},     // 0.5: still waiting
        {0, 0, 1, false},     // 1.0: the clock equals the delay: update, no start
        {0.25, 1, 2, false},  // 1.5
        {0.5, 1, 3, false},   // 2.0
        {0.75, 1, 4, false},  // 2.5
        {1, 1, 4, true},      // 3.0: end of the run
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        step(0.5);
        EXPECT_DOUBLE_EQ(t->scale, rows[i].scale) << i;
        EXPECT_EQ(c.starts, rows[i].starts) << i;
        EXPECT_EQ(c.updates, rows[i].updates) << i;
        EXPECT_EQ(t->finished, rows[i].finished) << i;
    }
    EXPECT_EQ(c.completes, 1);
    EXPECT_FALSE(t->active);
}

TEST_F(TweenTest, LoopingRunsWaitTheLoopDelay) {
    Calls c;
    auto t = numTween(1, c.options(FlxTween::LOOPING, 1, 0.5));
    // The first run ends at delay 1 plus duration 1. Quarter seconds add up exactly in binary, so
    // the end is hit without rounding.
    step(0.25, 8);  // 2 s: first run ends at exactly 2 s
    EXPECT_EQ(c.starts, 1);
    EXPECT_EQ(c.completes, 1);
    EXPECT_EQ(t->executions, 1);
    step(0.25, 2);  // loop delay
    // Half a second into the wait the clock equals the loop delay, which is not yet past it.
    EXPECT_EQ(c.starts, 1);
    step(0.25);  // 0.75 s after the end: second run under way
    EXPECT_EQ(c.starts, 2);
    EXPECT_DOUBLE_EQ(t->scale, 0.25);
    // The second run ends at 2 + 0.5 + 1 = 3.5 s, exactly three steps after 2.75 s.
    step(0.25, 3);
    EXPECT_EQ(c.completes, 2);
    EXPECT_EQ(t->executions, 2);
    EXPECT_TRUE(t->active);
}

TEST_F(TweenTest, PingPongBackwardAlternatesWithTheEaseMirrored) {
    TweenOptions o;
    o.type = FlxTween::PINGPONG | FlxTween::BACKWARD;
    o.ease = FlxEase::quadIn;
    auto t = numTween(1, o);
    step(0.5);
    // The ease is applied first and its result mirrored. Easing the mirrored time instead would
    // give 0.5 * 0.5 = 0.25 here.
    EXPECT_DOUBLE_EQ(t->scale, 1 - 0.25);  // first leg 1 -> 0: 1 - t^2
    step(0.5);
    EXPECT_EQ(t->scale, 0);
    step(0.5);
    EXPECT_DOUBLE_EQ(t->scale, 0.25);  // second leg 0 -> 1
    EXPECT_FALSE(t->backward);
    step(0.5);
    EXPECT_EQ(t->scale, 1);
    step(0.5);
    EXPECT_DOUBLE_EQ(t->scale, 0.75);  // third leg 1 -> 0 again
    // Five half-second steps cover two full legs and half of the third, and only full legs count.
    EXPECT_EQ(t->executions, 2);
}

TEST_F(TweenTest, PercentAndLoopDelayCarryThePosition) {
    auto t = numTween(2, [] {
        TweenOptions o;
        o.type = FlxTween::LOOPING;
        return o;
    }());
    step(2);  // first run over
    step(1);  // halfway through the second
    EXPECT_DOUBLE_EQ(t->get_percent(), 0.5);
    const double clock = t->_secondsSinceStart;
    t->set_loopDelay(1);
    EXPECT_DOUBLE_EQ(t->get_percent(), 0.5);
    // The clock includes the delay, so a delay that grows from 0 to 1 must push the clock on by 1
    // to keep the position at one half.
    EXPECT_DOUBLE_EQ(t->_secondsSinceStart, clock + 1);
    t->set_percent(0.25);
    // The new loop delay of 1 plus a quarter of the duration of 2.
    EXPECT_DOUBLE_EQ(t->_secondsSinceStart, 1 + 0.5);
}

TEST_F(TweenTest, PersistStaysAndReplaysAfterTheLoopDelay) {
    Calls c;
    auto t = numTween(1, c.options(FlxTween::PERSIST, 0, 0.5));
    step(1);
    EXPECT_EQ(c.completes, 1);
    ASSERT_EQ(manager->_tweens.size(), 1u);
    EXPECT_TRUE(t->finished);
    EXPECT_FALSE(t->active);
    // A replay counts as a later run, so it waits for the loop delay of 0.5 and not for the start
    // delay of 0.
    t->start();
    step(0.5);
    EXPECT_EQ(c.starts, 1);  // still in the loop delay
    step(0.25);
    EXPECT_EQ(c.starts, 2);
}

TEST_F(TweenTest, RestartWhileInactiveWaitsForActivation) {
    auto t = numTween(1);
    step(0.5);
    t->set_active(false);
    t->restart();
    // The restart is only noted here. The old scale stays visible until activation resets the
    // clock.
    EXPECT_TRUE(t->_waitingForRestart);
    step(0.5);
    EXPECT_DOUBLE_EQ(t->scale, 0.5);
    t->set_active(true);
    EXPECT_EQ(t->_secondsSinceStart, 0);
    step(0.25);
    EXPECT_DOUBLE_EQ(t->scale, 0.25);
}

TEST_F(TweenTest, ChainedTweensRunOneAfterAnother) {
    auto a = numTween(1);
    auto other = std::make_shared<flixel::tweens::FlxTweenManager>();
    auto b = other->num(0, 1, 1);  // chained from another manager: started on a's
    auto c = numTween(1);
    // Calling then takes the follower out of its manager and returns the first tween, so both
    // followers are queued on a. When a ends it starts b and hands it the rest of the queue.
    a->then(b).then(c);
    EXPECT_FALSE(b->active);
    EXPECT_FALSE(c->active);
    EXPECT_TRUE(other->_tweens.empty());
    ASSERT_EQ(manager->_tweens.size(), 1u);

    step(1);  // a completes, b starts holding [c]
    EXPECT_TRUE(b->active);
    ASSERT_NE(b->_chainedTweens, nullptr);
    EXPECT_EQ(b->_chainedTweens->size(), 1u);
    EXPECT_EQ(manager->_tweens.back(), b);
    EXPECT_EQ(b->scale, 0);  // first updated in the next step
    step(1);
    // b now belongs to a's manager, so its end removes it from there and c starts there too.
    EXPECT_TRUE(c->active);
    EXPECT_EQ(b->manager.lock(), nullptr);  // destroyed after its run
    EXPECT_EQ(manager->_tweens, (std::vector<flixel::tweens::FlxTweenPtr>{c}));
    step(1);
    EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(TweenTest, CancelStartsTheChainAndCancelChainStopsIt) {
    auto a = numTween(1);
    auto b = numTween(1);
    a->then(b);
    // Cancelling only ends this one tween; its followers still get their turn.
    a->cancel();
    EXPECT_TRUE(b->active);
    EXPECT_EQ(manager->_tweens, (std::vector<flixel::tweens::FlxTweenPtr>{b}));

    // A persistent tween keeps its link to the successor it started.
    TweenOptions persist;
    persist.type = FlxTween::PERSIST;
    auto c = numTween(1, persist);
    auto d = numTween(1);
    auto e = numTween(1);
    c->then(d).then(e);
    step(1);  // c ends, d runs
    ASSERT_TRUE(d->active);
    // Here c has already finished, yet its kept link leads to the running d, and d in turn leads
    // to the waiting e.
    c->cancelChain();
    EXPECT_FALSE(d->active);
    EXPECT_FALSE(e->active);
    for (const auto& t : manager->_tweens) EXPECT_TRUE(t == b || t == c);
}

TEST_F(TweenTest, WaitPausesTheChain) {
    auto a = numTween(1);
    auto b = numTween(1);
    a->wait(2).then(b);
    step(1);  // a ends, the pause starts
    // The pause starts its clock in the step after a ends, so 1.5 s is still short of 2.
    step(1.5);
    EXPECT_FALSE(b->active);
    step(0.5);  // the pause ends after 2 s
    EXPECT_TRUE(b->active);
}

TEST_F(TweenTest, ZeroDurationCompletesAtOnce) {
    // A tween of no duration still completes: its value lands, onComplete runs and the chain starts.
    Calls c;
    double last = -1;
    auto t = manager->num(3, 7, 0, c.options(), [&](double v) { last = v; });
    auto next = numTween(1);
    t->then(next);
    EXPECT_TRUE(t->active);
    step(0.016);
    // The setter gets the end value 7, even though elapsed time divided by a duration of 0 has no
    // finite result.
    EXPECT_EQ(last, 7);
    EXPECT_EQ(c.completes, 1);
    EXPECT_TRUE(next->active);
}

TEST_F(TweenTest, CallbackThatDestroysItsTweenIsSafe) {
    int completes = 0;
    TweenOptions o;
    // The tween leaves the list in the middle of the update pass that is visiting it, and the pass
    // must cope with that.
    o.onUpdate = [](FlxTween& t) { t.cancel(); };
    o.onComplete = [&](FlxTween&) { ++completes; };
    // This handle keeps the object alive after it has left the list, which the second destroy
    // below relies on.
    auto t = numTween(1, o);
    step(0.5);
    EXPECT_TRUE(manager->_tweens.empty());
    EXPECT_EQ(completes, 0);
    t->destroy();  // twice is fine
}
