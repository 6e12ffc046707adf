/*
 * Checks tweens that write to fields found by name, on objects and on plain records. Creating such
 * a tween resolves the dotted part of each path to the object that holds the last field; the start
 * values are read later, at the first working update past the delay. From then on each update
 * writes start plus range times scale through the field's setter. The tests follow that split:
 * which errors come up at creation and which during an update, what is read again and what is not,
 * and what a reused tween must not carry over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TestSprite.h"
#include "TweenFixture.h"
#include "engine/core/FlxObject.h"
#include "engine/math/FlxPoint.h"
#include "engine/reflect/Registry.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/misc/VarTween.h"

using flixel::FlxObject;
using flixel::reflect::ObjectRef;
using flixel::reflect::record;
using flixel::tweens::FlxEase;
using flixel::tweens::FlxTween;
using flixel::tweens::TweenOptions;
using platform::Dynamic;

TEST_F(TweenTest, FieldRunsFromItsValueToTheTarget) {
    auto obj = std::make_shared<FlxObject>(20, 0);
    FlxTween::tween(obj, record({{"x", 100}}), 1);
    step(0.125, 2);
    // A quarter of the way from 20 to 100 is 20 + 80 * 0.25 = 40. The steps are binary fractions,
    // so they add up to exactly 1 s.
    EXPECT_DOUBLE_EQ(obj->x, 40);
    step(0.25, 3);
    EXPECT_EQ(obj->x, 100);
    EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(TweenTest, DottedPathsReachNestedObjects) {
    auto obj = std::make_shared<FlxObject>();
    obj->scrollFactor->set(1, 1);
    auto t = manager->tween(obj, record({{"scrollFactor.x", 2}}), 1);
    ASSERT_EQ(t->_propertyInfos.size(), 1u);
    EXPECT_EQ(t->_propertyInfos[0].object, ObjectRef(obj->scrollFactor));
    EXPECT_EQ(t->_propertyInfos[0].field, "x");
    const std::string x = "x", y = "y";
    // The tween holds only the nested point, not its owner, so it has to be looked up or cancelled
    // through the point.
    EXPECT_FALSE(t->isTweenOf(obj));
    EXPECT_TRUE(t->isTweenOf(obj->scrollFactor));
    EXPECT_TRUE(t->isTweenOf(obj->scrollFactor, &x));
    EXPECT_FALSE(t->isTweenOf(obj->scrollFactor, &y));
    // The nested object is resolved once: a replacement point is not written.
    auto old = obj->scrollFactor;
    obj->scrollFactor = flixel::math::FlxPoint::get(1, 1);
    step(1);
    EXPECT_EQ(old->get_x(), 2);
    EXPECT_EQ(obj->scrollFactor->get_x(), 1);
    obj->scrollFactor->put();
}

TEST_F(TweenTest, WritesGoThroughTheSetterWithOvershoot) {
    TestSprite::declare();
    auto s = std::make_shared<TestSprite>();
    // Assigned directly, not through the setter, so alphaWrites is still 0 when the tween starts.
    s->alpha = 0;
    TweenOptions o;
    o.ease = FlxEase::backOut;
    manager->tween(s, record({{"alpha", 1}}), 1, o);
    step(0.75);
    EXPECT_GT(s->lastRawAlpha, 1);  // the setter saw the overshoot...
    EXPECT_EQ(s->alpha, 1);         // ...and clamped it
    EXPECT_EQ(s->alphaWrites, 1);
}

TEST_F(TweenTest, StartValuesAreCapturedAfterTheDelay) {
    auto obj = std::make_shared<FlxObject>();
    TweenOptions o;
    o.startDelay = 0.5;
    auto t = manager->tween(obj, record({{"x", 10}}), 1, o);
    obj->set_x(5);  // changed before the delay ends: the tween starts from here
    const double dt = 0.2;
    step(dt, 3);  // 0.2, 0.4, 0.6: nothing written
    EXPECT_EQ(obj->x, 5);
    // NaN marks a start value that has not been captured yet.
    EXPECT_TRUE(std::isnan(t->_propertyInfos[0].startValue));
    step(dt);  // 0.8: captured and written
    EXPECT_EQ(t->_propertyInfos[0].startValue, 5);
    // The delay is taken off the clock: 0.8 - 0.5 = 0.3 of the run, over a range of 10 - 5 = 5.
    EXPECT_NEAR(obj->x, 5 + 5 * 0.3, 1e-9);
}

TEST_F(TweenTest, AnUpdateCrossingDelayAndRunLandsOnTheEnd) {
    auto obj = std::make_shared<FlxObject>();
    TweenOptions o;
    o.startDelay = 0.5;
    manager->tween(obj, record({{"x", 10}}), 0.1, o);
    // A single update passes both the delay and the whole run, so it has to capture the start and
    // write the end value together.
    step(1);
    EXPECT_EQ(obj->x, 10);
    EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(TweenTest, PingPongReturnsExactlyWithoutRecapture) {
    auto obj = std::make_shared<FlxObject>();
    TweenOptions o;
    o.type = FlxTween::PINGPONG;
    auto t = manager->tween(obj, record({{"x", 10}}), 1, o);
    step(0.5);
    EXPECT_DOUBLE_EQ(obj->x, 5);
    step(0.5);
    EXPECT_EQ(obj->x, 10);
    step(0.5);
    EXPECT_DOUBLE_EQ(obj->x, 5);
    step(0.5);
    EXPECT_EQ(obj->x, 0);
    // The way back uses the same start and range. Capturing again at the turn, where x is 10,
    // would give a range of 0 and leave the object there.
    EXPECT_EQ(t->_propertyInfos[0].startValue, 0);
    EXPECT_EQ(t->_propertyInfos[0].range, 10);
}

TEST_F(TweenTest, IntegerFieldsAndRecordsAndEmptyTargets) {
    auto obj = std::make_shared<FlxObject>();
    manager->tween(obj, record({{"touching", 10}}), 1);
    Dynamic rec = record({{"v", 0}, {"inner", record({{"w", 4}})}});
    manager->tween(ObjectRef(rec), record({{"v", 1}, {"inner.w", 0}}), 1);
    int updates = 0;
    TweenOptions o;
    o.onUpdate = [&](FlxTween&) { ++updates; };
    // With nothing to write the tween still runs its time and calls onUpdate, so it can serve as a
    // timer.
    auto empty = manager->tween(obj, record({}), 1, o);
    step(0.55);
    EXPECT_EQ(obj->touching, 5);  // 5.5 truncated
    EXPECT_DOUBLE_EQ(rec["v"].asFloat(), 0.55);
    // The range is negative here, 0 - 4, giving 4 - 2.2 = 1.8.
    EXPECT_DOUBLE_EQ(rec["inner"]["w"].asFloat(), 4 - 4 * 0.55);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(empty->_propertyInfos.empty());
}

// What the paths name is checked when the tween is made; the fields themselves at the first
// update past the start delay, inside the manager's update, which the error leaves.
TEST_F(TweenTest, PropertyTweenErrorsAreRaisedWhereTheirPartsAreRead) {
    auto obj = std::make_shared<FlxObject>();
    Dynamic rec = record({{"a", record({{"b", 3}})},
                          {"nan", std::numeric_limits<double>::quiet_NaN()},
                          {"text", "x"},
                          {"v", 0}});
    const ObjectRef recRef(rec);
    struct Row {
        ObjectRef object;
        Dynamic properties;
        std::string message;
    };
    // These fail at creation because a dotted path has to be walked then. In "a.b.c" the value of
    // b is the number 3, which cannot hold c, so b is the part named in the message.
    const std::vector<Row> made = {
        {obj, Dynamic(5), "Unsupported properties container - use an object containing key/value pairs."},
        {obj, record({{"nothing.x", 1}}),
         "The object does not have the property \"nothing\" in \"nothing.x\""},
        {recRef, record({{"a.b.c", 1}}), "The object does not have the property \"b\" in \"a.b.c\""},
        {nullptr, record({{"a.b", 1}}), "The object does not have the property \"a\" in \"a.b\""},
    };
    for (const Row& r : made) {
        EXPECT_EQ(errorOf([&] { FlxTween::tween(r.object, r.properties, 1); }), r.message);
    }
    EXPECT_TRUE(manager->_tweens.empty());  // no failed tween was added

    // These have no dots, so nothing is looked up at creation, not even for a null object. The
    // message appears only when the start value is read.
    const std::vector<Row> updated = {
        {nullptr, record({{"x", 1}}), "The object does not have the property \"x\""},
        {obj, record({{"hidden", 1}}), "The object does not have the property \"hidden\""},
        {recRef, record({{"missing", 1}}), "The object does not have the property \"missing\""},
        {recRef, record({{"v", 1}, {"text", 1}}), "The property \"text\" is not numeric."},
        {recRef, record({{"nan", 1}}), "The property \"nan\" is not numeric."},
        {obj, record({{"scrollFactor", 1}}), "The property \"scrollFactor\" is not numeric."},
        {obj, record({{"moves", 1}}), "The property \"moves\" is not numeric."},
    };
    TweenOptions delayed;
    delayed.startDelay = 0.5;
    for (const Row& r : updated) {
        SCOPED_TRACE(r.message);
        // Creation must succeed, and the delay keeps the first read well apart from it.
        EXPECT_EQ(errorOf([&] { FlxTween::tween(r.object, r.properties, 1, delayed); }), "");
        ASSERT_EQ(manager->_tweens.size(), 1u);
        // The updates that end at 0.2, 0.4 and 0.6 s read nothing; the one that ends at 0.8 s
        // captures, and raises.
        EXPECT_EQ(errorOf([&] { step(0.2, 3); }), "");
        EXPECT_EQ(errorOf([&] { step(0.2); }), r.message);
        EXPECT_TRUE(manager->_tweens.empty()) << "the failing tween is dropped";
        // The manager stays usable after an error has left its update: the next one runs without
        // the dropped tween.
        EXPECT_EQ(errorOf([&] { step(0.2); }), "");
    }
    // In the row with v and text, v alone would be valid, but the failure of text stops the update
    // before v is written.
    EXPECT_EQ(rec["v"].asFloat(), 0) << "no field written in the failing update";
}

TEST_F(TweenTest, ZeroDurationPropertyTweenLandsOnItsTargets) {
    auto obj = std::make_shared<FlxObject>(3, 4);
    int completes = 0;
    TweenOptions o;
    o.onComplete = [&](FlxTween&) { ++completes; };
    FlxTween::tween(obj, record({{"x", 10}, {"y", -1}}), 0, o);
    // With no duration the first update of any length ends the tween, writing the exact targets
    // and completing once.
    step(0.016);
    EXPECT_EQ(obj->x, 10);
    EXPECT_EQ(obj->y, -1);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(TweenTest, APropertyTweenMadeAfterOneEndedUnheldStartsAsANewOne) {
    // The first runs with every option set and ends with nothing but its manager holding it.
    auto a = std::make_shared<FlxObject>(0, 0);
    int calls = 0;
    TweenOptions o;
    o.type = FlxTween::ONESHOT;
    o.ease = FlxEase::quadIn;
    o.startDelay = 0.5;
    o.loopDelay = 0.25;
    o.onStart = o.onUpdate = o.onComplete = [&calls](FlxTween&) { ++calls; };
    // Only the address is kept. Holding the shared pointer would prevent the reuse that this test
    // is about.
    const FlxTween* ended = FlxTween::tween(a, record({{"x", 100}, {"y", 50}}), 1, o).get();
    // The 2 s cover the 0.5 s delay and the 1 s run, so the tween has ended and left the manager.
    step(0.5, 4);
    ASSERT_TRUE(manager->_tweens.empty());
    const int callsSoFar = calls;

    auto b = std::make_shared<FlxObject>(10, 0);
    auto t = FlxTween::tween(b, record({{"x", 20}}), 1);
    ASSERT_EQ(t.get(), ended) << "made from the ended tween";
    // A newly built tween supplies the expected defaults, so the checks below need no copy of
    // those values.
    const flixel::tweens::misc::VarTween fresh;
    EXPECT_TRUE(t->active);
    EXPECT_EQ(t->manager.lock(), manager);
    EXPECT_EQ(t->duration, 1);
    EXPECT_EQ(t->type, fresh.type);
    EXPECT_EQ(t->backward, fresh.backward);
    EXPECT_EQ(t->finished, fresh.finished);
    EXPECT_EQ(t->scale, fresh.scale);
    EXPECT_EQ(t->executions, fresh.executions);
    EXPECT_EQ(t->startDelay, fresh.startDelay);
    EXPECT_EQ(t->loopDelay, fresh.loopDelay);
    EXPECT_EQ(t->_delayToUse, fresh._delayToUse);
    EXPECT_EQ(t->_secondsSinceStart, fresh._secondsSinceStart);
    EXPECT_FALSE(t->ease || t->onStart || t->onUpdate || t->onComplete);
    EXPECT_EQ(t->_chainedTweens, nullptr);
    EXPECT_EQ(t->_nextTweenInChain, nullptr);
    ASSERT_EQ(t->_propertyInfos.size(), 1u);
    EXPECT_TRUE(t->isTweenOf(ObjectRef(b)));
    EXPECT_FALSE(t->isTweenOf(ObjectRef(a)));
    step(0.5);
    // Half way from 10 to 20 is 15; a quadIn left over from the first tween would give 10 + 10 *
    // 0.25 = 12.5.
    EXPECT_DOUBLE_EQ(b->x, 15) << "linear, from the start";
    EXPECT_EQ(a->x, 100);
    EXPECT_EQ(a->y, 50);
    // An unchanged count shows that the callbacks of the ended tween were not kept.
    EXPECT_EQ(calls, callsSoFar);

    // One still held when it ends stays that tween, ended and destroyed.
    auto held = FlxTween::tween(b, record({{"y", 5}}), 0.5);
    // Ends both held and t, which is at 0.5 s of its 1 s. Both still have a holder here, so the
    // next tween may be neither of them.
    step(0.5);
    auto next = FlxTween::tween(b, record({{"y", 0}}), 1);
    EXPECT_NE(next, held);
    EXPECT_NE(next, t);
    EXPECT_TRUE(held->finished);
    // The manager itself is still alive in the fixture, so an expired link means the tween let go
    // of it on ending.
    EXPECT_TRUE(held->manager.expired());
    EXPECT_TRUE(held->_propertyInfos.empty());
}
