/*
 * Drives a tween manager through hand-picked time steps and checks which tweens its list holds and
 * which callbacks ran. Tweens come from the fixture's helper or the manager's own factories, are
 * advanced by step, and are then judged by their scale, by their place in the list or by a log
 * that the callbacks write. The cases rest on two rules: a step updates the tweens first and
 * finishes the ended ones afterwards, and removal changes the order of the list. The last case
 * uses a plugin list and the static global manager instead of the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/math/FlxPoint.h"
#include "engine/reflect/Registry.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/tweens/misc/NumTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "platform/Trace.h"

using flixel::FlxObject;
using flixel::reflect::record;
using flixel::tweens::FlxTween;
using flixel::tweens::FlxTweenPtr;
using flixel::tweens::TweenOptions;
using Log = std::vector<std::string>;

namespace {

// The log is captured by reference and must outlive every step that can still reach the tween; the
// name is copied because the argument is gone when a callback runs.
TweenOptions logging(Log& log, const std::string& name, platform::Dynamic type = nullptr) {
    TweenOptions o;
    o.type = type;
    o.onUpdate = [&log, name](FlxTween&) { log.push_back(name + ".update"); };
    o.onComplete = [&log, name](FlxTween&) { log.push_back(name + ".complete"); };
    return o;
}

}  // namespace

TEST_F(TweenTest, EveryTweenIsUpdatedBeforeTheFirstFinish) {
    Log log;
    numTween(1, logging(log, "a"));
    numTween(1, logging(log, "b"));
    auto c = manager->num(0, 1, 1, logging(log, "c"));
    step(0.5);
    log.clear();
    // Two tweens end in the same step: both are updated, then finished in list order.
    step(0.5);
    // No update entries appear: a tween that reaches its end in a step reports completion instead
    // of an update.
    EXPECT_EQ(log, (Log{"a.complete", "b.complete", "c.complete"}));
}

TEST_F(TweenTest, RemovalMovesTheLastEntryIntoTheGap) {
    TweenOptions persist;
    persist.type = FlxTween::PERSIST;
    auto a = numTween(1);
    auto b = numTween(2, persist);
    auto c = numTween(2, persist);
    step(1);  // a is a one-shot and ends
    // From [a, b, c] the removal of a puts c into slot 0, giving [c, b]. List order is therefore
    // not creation order once something has been removed.
    EXPECT_EQ(manager->_tweens, (std::vector<FlxTweenPtr>{c, b}));
    manager->remove(nullptr);
    EXPECT_EQ(manager->add<FlxTween>(nullptr), nullptr);
}

// The update pass also reaches entries appended while it runs, so a tween made in onUpdate
// advances in that very step. One made in onComplete is born after the pass and has to wait for
// the next step.
TEST_F(TweenTest, TweensMadeByCallbacksJoinAtTheRightStep) {
    std::shared_ptr<flixel::tweens::misc::NumTween> fromUpdate;
    std::shared_ptr<flixel::tweens::misc::NumTween> fromComplete;
    TweenOptions o;
    o.onUpdate = [&](FlxTween&) {
        if (!fromUpdate) fromUpdate = numTween(1);
    };
    o.onComplete = [&](FlxTween&) { fromComplete = numTween(1); };
    numTween(0.5, o);
    step(0.25);
    ASSERT_NE(fromUpdate, nullptr);
    EXPECT_DOUBLE_EQ(fromUpdate->scale, 0.25);  // updated in the same pass
    step(0.25);
    ASSERT_NE(fromComplete, nullptr);
    EXPECT_EQ(fromComplete->scale, 0);  // first updated in the next step
    step(0.25);
    EXPECT_DOUBLE_EQ(fromComplete->scale, 0.25);
}

TEST_F(TweenTest, ATweenCancelledByAnEarlierFinishIsNotFinished) {
    Log log;
    auto second = manager->num(0, 1, 1, logging(log, "second"));
    TweenOptions o = logging(log, "first");
    // The callback needs second to exist, so second is created first and then moved behind this
    // tween by taking it out and adding it again.
    o.onComplete = [&](FlxTween&) {
        log.push_back("first.complete");
        second->cancel();
    };
    // Order in the list: first is updated and finished before second.
    manager->remove(second, false);
    manager->num(0, 1, 1, o);
    manager->add(second);
    // Taking a tween out makes it inactive, and adding it back does not wake it.
    second->set_active(true);
    step(1);
    EXPECT_EQ(log, (Log{"first.complete"}));
    // By this point second had already been updated to its end, so the finishing pass has to
    // notice the cancellation made by the tween before it.
    EXPECT_EQ(second->executions, 0);
    EXPECT_TRUE(manager->_tweens.empty());
}

// The error leaves the update with the rest of the step's tweens not visited; the failing tween
// is dropped, so the next step runs the others.
TEST_F(TweenTest, AFailingTweenLeavesTheUpdateAndIsDropped) {
    platform::Dynamic target = record({{"v", 1}});
    auto bad = manager->tween(flixel::reflect::ObjectRef(target), record({{"v", 5}}), 1);
    target.set("v", "not a number");  // breaks the capture at the first update
    auto good = numTween(1);
    EXPECT_EQ(errorOf([&] { step(0.5); }), "The property \"v\" is not numeric.");
    EXPECT_EQ(manager->_tweens, (std::vector<FlxTweenPtr>{good}));
    EXPECT_EQ(good->scale, 0) << "not visited in that step";
    step(0.5);
    EXPECT_DOUBLE_EQ(good->scale, 0.5);

    // A callback's error travels out too.
    TweenOptions o;
    o.onComplete = [](FlxTween&) { throw platform::Error("callback failed"); };
    auto failing = numTween(0.25, o);
    EXPECT_EQ(errorOf([&] { step(0.25); }), "callback failed");
    EXPECT_EQ(manager->_tweens, (std::vector<FlxTweenPtr>{good}));
    // Here the error comes from the finishing pass, after the updates, so good still gained its
    // 0.25. The earlier failure came during the update pass and cost good its step.
    EXPECT_DOUBLE_EQ(good->scale, 0.75);
}

TEST_F(TweenTest, AScreenSwitchDropsEveryTweenWithoutCallbacks) {
    Log log;
    auto t = numTween(1, logging(log, "a"));
    step(0.5);
    log.clear();
    // The manager listens to this signal and empties itself; the later step shows that nothing
    // completes afterwards.
    flixel::FlxG::signals->preStateSwitch.dispatch();
    EXPECT_TRUE(manager->_tweens.empty());
    EXPECT_FALSE(t->active);
    step(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, RemovedWithoutDestroyingAndAddedAgainResumes) {
    int completes = 0;
    TweenOptions o;
    o.onComplete = [&](FlxTween&) { ++completes; };
    auto t = numTween(1, o);
    step(0.5);
    // With false the tween leaves the list but keeps its clock and callbacks, so it can carry on
    // from 0.5 later.
    manager->remove(t, false);
    manager->add(t);
    step(1);
    EXPECT_DOUBLE_EQ(t->scale, 0.5);  // inactive since the removal
    t->set_active(true);
    step(0.25);
    EXPECT_DOUBLE_EQ(t->scale, 0.75);
    step(0.25);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, CompleteAllSkipsLoopsAndInactiveTweens) {
    TweenOptions looping;
    looping.type = FlxTween::LOOPING;
    auto loop = numTween(1, looping);
    auto once = numTween(1);
    auto paused = numTween(1);
    paused->set_active(false);
    // Loops are passed over, and an inactive tween counts as paused. The one-shot is finished
    // right here, without a step.
    manager->completeAll();
    EXPECT_EQ(loop->scale, 0);
    EXPECT_FALSE(loop->finished);
    EXPECT_TRUE(once->finished);
    EXPECT_EQ(once->scale, 1);
    EXPECT_FALSE(paused->finished);
}

TEST_F(TweenTest, FindingTweensOfAnObjectByFieldPath) {
    auto obj = std::make_shared<FlxObject>();
    auto other = std::make_shared<FlxObject>();
    auto byX = manager->tween(obj, record({{"x", 10}}), 1);
    auto byScroll = manager->tween(obj, record({{"scrollFactor.x", 2}}), 1);
    auto onOther = manager->tween(other, record({{"x", 10}}), 1);
    auto number = numTween(1);

    std::vector<FlxTweenPtr> found;
    auto collect = [&](const FlxTweenPtr& t) { found.push_back(t); };

    // An empty field list matches whatever tweens this very object. A dotted path is followed to
    // the object that owns its last field, so "scrollFactor.x" finds tweens made on the scroll
    // point.
    manager->forEachTweensOf(obj, {}, collect);
    EXPECT_EQ(found, (std::vector<FlxTweenPtr>{byX}));  // the scroll point is not the object itself
    found.clear();
    manager->forEachTweensOf(obj, {"scrollFactor.x"}, collect);
    EXPECT_EQ(found, (std::vector<FlxTweenPtr>{byScroll}));
    found.clear();
    manager->forEachTweensOf(obj->scrollFactor, {}, collect);
    EXPECT_EQ(found, (std::vector<FlxTweenPtr>{byScroll}));
    found.clear();
    manager->forEachTweensOf(obj, {"scrollFactor.y", "y"}, collect);
    EXPECT_TRUE(found.empty());
    // Paths through a missing or non-object field lead nowhere.
    manager->forEachTweensOf(obj, {"nothing.x", "x.y"}, collect);
    EXPECT_TRUE(found.empty());
    // Each tween is passed once even when several paths match it; visited from the end.
    manager->forEachTweensOf(obj, {"x", "scrollFactor.x", "x"}, collect);
    // The list is [byX, byScroll, onOther, number], hence byScroll comes first. Going backwards
    // suits the removal rule: the entry moved into a gap has already been visited.
    EXPECT_EQ(found, (std::vector<FlxTweenPtr>{byScroll, byX}));

    manager->cancelTweensOf(obj, {"scrollFactor.x"});
    EXPECT_FALSE(byScroll->active);
    EXPECT_TRUE(byX->active);
    manager->cancelTweensOf(obj);
    // Cancelling byScroll moves number into its slot, giving [byX, number, onOther]; cancelling
    // byX then moves onOther to the front.
    EXPECT_EQ(manager->_tweens, (std::vector<FlxTweenPtr>{onOther, number}));
}

TEST_F(TweenTest, FindingTweensOfNullRaises) {
    try {
        FlxTween::cancelTweensOf(nullptr);
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "Cannot cancel tween variables of an object that is null.");
    }
    EXPECT_THROW(FlxTween::completeTweensOf(nullptr, {"x"}), platform::Error);
}

TEST_F(TweenTest, CompleteTweensOfSetsEndValuesNowAndCompletesNextStep) {
    auto obj = std::make_shared<FlxObject>();
    int completes = 0;
    TweenOptions o;
    o.onComplete = [&](FlxTween&) { ++completes; };
    o.startDelay = 5;  // even inside the delay
    manager->tween(obj, record({{"x", 100}, {"y", 50}}), 1, o);
    TweenOptions looping;
    looping.type = FlxTween::PINGPONG;
    auto loop = manager->tween(obj, record({{"angle", 90}}), 1, looping);
    // The static form must reach tweens made through the fixture's manager, so that manager has to
    // be the global one too.
    FlxTween::completeTweensOf(obj);
    EXPECT_EQ(obj->x, 100);
    EXPECT_EQ(obj->y, 50);
    // A ping-pong tween has no final end value, so it is left running and its field untouched.
    EXPECT_EQ(obj->angle, 0);
    EXPECT_EQ(completes, 0);
    // A step of no length is enough to deliver the pending completion.
    step(0);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(loop->active);
}

TEST_F(TweenTest, CancellingStartsTheChainOnceAndSkipsTheNewTween) {
    auto obj = std::make_shared<FlxObject>();
    auto a = manager->tween(obj, record({{"x", 10}}), 1);
    auto b = manager->tween(obj, record({{"y", 10}}), 1);
    // Chaining takes b out of the list, leaving [a]. Cancelling a puts b back in, where the query
    // that is still running must not cancel it as well.
    a->then(b);
    FlxTween::cancelTweensOf(obj);
    EXPECT_TRUE(b->active);  // started by the chain, after the query's snapshot of paths
    EXPECT_EQ(manager->_tweens, (std::vector<FlxTweenPtr>{b}));
}

TEST(FlxTweenManagerPlugin, ThePluginListMakesTheGlobalManager) {
    flixel::system::frontEnds::PluginFrontEnd plugins;
    auto global = FlxTween::globalManager;
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(plugins.get<flixel::tweens::FlxTweenManager>(), global);
    EXPECT_FALSE(global->visible);
    // Driven as a plugin.
    auto t = FlxTween::num(0, 1, 1);
    plugins.update(0.5);
    EXPECT_DOUBLE_EQ(t->scale, 0.5);
    global->clear();
    // The pointer is static, so leaving it set would hand this manager to later tests.
    FlxTween::globalManager = nullptr;
}
