/*
 * Checks how a transitionable screen picks its in and out transition records, how a switch waits
 * for the out-transition, and how the static skip flags are used up. The tests start a game
 * through the fixture, move it on in frames of 20 ms and then read the current screen and its
 * substate, which is where a running transition lives. Defaults and skip flags are static and so
 * shared between screens, which is why one test can set them before it builds the screens they act
 * on.
 */
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/addons/transition/TransitionData.h"
#include "engine/addons/transition/TransitionEffect.h"
#include "tests/engine/addons/transition/TransitionFixture.h"

using namespace flixel;
using namespace flixel::addons::transition;

namespace {
// Every call makes a new record, so comparing pointers tells which record a screen holds. The
// default of 0.1 s lasts five frames of 20 ms.
TransitionDataPtr fade(double duration = 0.1) {
    return std::make_shared<TransitionData>(std::string("fade"), util::FlxColor(0xFF000000u), duration);
}
}  // namespace

TEST_F(TransitionTest, DataDefaultsAndPresence) {
    // The default region takes the size of the running game, so the game has to start before the
    // record is built.
    start(std::make_shared<FlxState>(), 640, 360);
    TransitionData d;
    EXPECT_EQ(d.type, "fade");
    EXPECT_EQ(d.color.bits(), 0xFFFFFFFFu);
    EXPECT_EQ(d.duration, 1.0);
    EXPECT_EQ(d.direction->get_x(), 0);
    EXPECT_EQ(d.direction->get_y(), 0);
    EXPECT_FALSE(d.tileData);
    EXPECT_FALSE(d.tweenOptions->onComplete);
    EXPECT_EQ(d.region->width, 640);
    EXPECT_EQ(d.region->height, 360);

    // The word "none" means no transition, whereas a record without any type still counts as one.
    auto none = std::make_shared<TransitionData>(std::string("none"));
    auto nullType = std::make_shared<TransitionData>(std::nullopt);
    EXPECT_FALSE(TransState("a").get_hasTransIn());
    EXPECT_FALSE(TransState("a", none, none).get_hasTransOut());
    EXPECT_TRUE(TransState("a", nullType, nullType).get_hasTransIn());
    EXPECT_TRUE(TransState("a", fade(), fade()).get_hasTransOut());
}

TEST_F(TransitionTest, DefaultsAreReadAtConstructionAndRecordsAreShared) {
    auto in = fade(), out = fade();
    FlxTransitionableState::defaultTransIn = in;
    FlxTransitionableState::defaultTransOut = out;
    auto a = std::make_shared<TransState>("a");
    auto b = std::make_shared<TransState>("b");
    EXPECT_EQ(a->transIn, in);
    EXPECT_EQ(b->transOut, out);
    auto own = fade();
    auto c = std::make_shared<TransState>("c", own, own);
    EXPECT_EQ(c->transIn, own);
    FlxTransitionableState::defaultTransIn = fade();
    EXPECT_EQ(a->transIn, in);
    // Destroying a screen lets go of the records without spoiling them for others.
    a->destroy();
    EXPECT_FALSE(a->transIn);
    EXPECT_FALSE(a->transOut);
    // b holds the very record that a has let go of, so a destroy that cleared the record's fields
    // would show here.
    EXPECT_EQ(b->transIn->type, "fade");
    EXPECT_TRUE(b->transIn->region);
}

TEST_F(TransitionTest, SwitchIsRefusedUntilTheOutTransitionCoversThenAccepted) {
    auto a = std::make_shared<TransState>("a", nullptr, fade(0.1));
    start(a);
    auto b = std::make_shared<TransState>("b");
    auto c = std::make_shared<TransState>("c");
    FlxG::switchState(b);
    EXPECT_TRUE(a->get_exiting());
    FlxG::switchState(c);  // dropped while leaving
    frame();
    auto trans = openTransition();
    ASSERT_TRUE(trans);
    EXPECT_EQ(current(), a);
    // Ten frames are 200 ms, enough for the 0.1 s fade, its finish and the switch that follows.
    frame(10);
    EXPECT_EQ(current(), b);  // the first request wins
    EXPECT_EQ(b->subState, nullptr);
    // Without an out-transition the switch is recorded at once.
    auto d = std::make_shared<TransState>("d");
    EXPECT_TRUE(b->switchTo(d));
    EXPECT_EQ(b->subState, nullptr);
}

TEST_F(TransitionTest, FinishComesOnceOneStepAfterTheEffectCompletes) {
    int finishes = 0;
    auto a = std::make_shared<TransState>("a", fade(0.09));
    start(a);  // the create step also runs the tween's first 20 ms
    auto trans = openTransition();
    ASSERT_TRUE(trans);
    auto effect = trans->get_effect();
    // The screen's own callback is kept and called by the wrapper; without it the finish would be
    // counted but the substate would stay open.
    auto finish = trans->get_finishCallback();
    trans->set_finishCallback([&, finish] {
        ++finishes;
        finish();
    });
    // 0.09 s of tween: completes in the fifth step (20 ms each); the finish follows in the sixth.
    frame(4);
    // Five steps have run, 100 ms against a tween of 90 ms, yet the substate is still open and
    // nothing has been called.
    EXPECT_EQ(a->subState, trans);
    EXPECT_EQ(finishes, 0);
    frame();
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(effect->finished);
    EXPECT_FALSE(effect->finishCallback);
    frame(5);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(a->subState, nullptr);  // closed by finishTransIn
}

TEST_F(TransitionTest, SkipFlagsAreConsumedWhereTheyApply) {
    FlxTransitionableState::skipNextTransOut = true;
    auto a = std::make_shared<TransState>("a", nullptr, fade());
    start(a);
    auto b = std::make_shared<TransState>("b", fade(), nullptr);
    // The flag is used up inside the call, before a frame runs, and the out-transition counts as
    // finished, so one frame is enough to change screens.
    FlxG::switchState(b);
    EXPECT_FALSE(FlxTransitionableState::skipNextTransOut);
    EXPECT_TRUE(a->transOutFinished);
    frame();
    EXPECT_EQ(current(), b);
    EXPECT_TRUE(openTransition());  // the next screen's in-transition still plays

    FlxTransitionableState::skipNextTransIn = true;
    auto plain = std::make_shared<TransState>("plain");
    FlxG::switchState(plain);
    frame(2);
    EXPECT_EQ(current(), plain);
    EXPECT_TRUE(FlxTransitionableState::skipNextTransIn);  // no in-transition: the flag stays
    auto c = std::make_shared<TransState>("c", fade());
    FlxG::switchState(c);
    frame(2);
    EXPECT_EQ(current(), c);
    EXPECT_FALSE(FlxTransitionableState::skipNextTransIn);
    EXPECT_EQ(c->subState, nullptr);
}

TEST_F(TransitionTest, RecordOfAnotherTypeFinishesAtOnceWithALogLine) {
    captureTrace();
    auto odd = std::make_shared<TransitionData>(std::string("wipe"));
    auto a = std::make_shared<TransState>("a", odd, odd);
    start(a);
    EXPECT_EQ(a->subState, nullptr);
    auto b = std::make_shared<TransState>("b");
    FlxG::switchState(b);
    frame();
    EXPECT_EQ(current(), b);
    // One line comes from the in-transition of a and one from its out-transition; b has no records
    // and adds none.
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_NE(traces[0].find("\"wipe\""), std::string::npos);
    // A transition built on such a record directly has no effect and stores no callback.
    Transition t(odd);
    EXPECT_FALSE(t.get_effect());
    EXPECT_FALSE(t.set_finishCallback([] {}));
    EXPECT_FALSE(t.get_finishCallback());
    t.destroy();
}
