// The transition demo end to end: a click on its button leaves through a fade, the second
// screen's button leaves through tiles, and the bar follows its moving value.
#include "demo/TransitionDemoState.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/addons/transition/Transition.h"
#include "engine/addons/transition/TransitionFade.h"
#include "engine/addons/transition/TransitionTiles.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/app/NativeEvents.h"

using namespace flixel;
using namespace flixel::addons::transition;

namespace {

class TransitionDemo : public ::testing::Test {
protected:
    void SetUp() override {
        FlxG::inputs->list.clear();
        headless = std::make_unique<platform::HeadlessStage>(1280, 720);
        game = std::make_shared<FlxGame>(
            1280, 720, [] { return std::make_shared<TransitionDemoState>(); }, 1.0, 60, 60, true);
        platform::Lib::current()->addChild(game);
    }
    void TearDown() override {
        // The game leaves the shared root and the root leaves the stage while the stage still
        // exists; only then is the stage destroyed. The transition defaults are static and are
        // reset last.
        platform::Lib::current()->removeChild(game);
        headless->stage().removeChild(platform::Lib::current());
        headless = nullptr;
        FlxG::inputs->list.clear();
        FlxTransitionableState::resetDefaults();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) headless->frame(17);
    }
    // Gives null when the current state is another kind of screen, which is why the test asserts
    // on it before reading from it.
    std::shared_ptr<TransitionDemoState> demo() const {
        return std::dynamic_pointer_cast<TransitionDemoState>(FlxG::get_state());
    }
    // True while the current state has a Transition open as its substate and that transition runs
    // the asked effect. Without an open transition the cast gives null and the answer is false.
    template <class Effect>
    bool leavingThrough() const {
        auto t = std::dynamic_pointer_cast<Transition>(FlxG::get_state()->subState);
        return t && std::dynamic_pointer_cast<Effect>(t->get_effect());
    }
    // Motion, press and release each get a frame of their own, so the button sees the pointer
    // arrive before the press and sees the press before the release.
    void click() {
        platform::NativeEvents::pushMouseMotion(640, 390);
        frames(1);
        platform::NativeEvents::pushMouseButton(true, 1, 640, 390);
        frames(1);
        platform::NativeEvents::pushMouseButton(false, 1, 640, 390);
        frames(1);
    }
    std::unique_ptr<platform::HeadlessStage> headless;
    std::shared_ptr<FlxGame> game;
};

}  // namespace

TEST_F(TransitionDemo, ButtonsSwitchScreensThroughAFadeAndTiles) {
    // 150 frames of 17 ms are 2550 ms, well past the 1.595 s the transition needs.
    frames(150);  // the tile in-transition (delays up to 1.22 s, then 0.375 s of frames) is over
    ASSERT_TRUE(demo());
    EXPECT_EQ(demo()->get_screen(), 0);
    EXPECT_EQ(demo()->subState, nullptr);
    // The set keeps distinct values, so more than ten of them in 60 frames show that the bar keeps
    // moving.
    std::set<double> values;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        values.insert(demo()->get_bar()->get_value());
    }
    EXPECT_GT(values.size(), 10u);

    click();
    // Asked straight after the click, because the old screen stays current only until its
    // out-transition ends.
    EXPECT_TRUE(leavingThrough<TransitionFade>());
    frames(60);
    ASSERT_EQ(demo()->get_screen(), 1);
    // A further 1020 ms lets the second screen settle before its button is clicked.
    frames(60);
    click();
    EXPECT_TRUE(leavingThrough<TransitionTiles>());
    frames(150);
    ASSERT_TRUE(demo());
    EXPECT_EQ(demo()->get_screen(), 0);
}
