#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FlxG.h"
#include "engine/input/actions/FlxActionDigital.h"
#include "engine/input/actions/FlxActionManager.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "tests/engine/input/actions/ActionFixture.h"

using namespace flixel::input::actions;
using flixel::FlxG;
using GID = flixel::input::gamepad::FlxGamepadInputID;

namespace {

// The whole frame loop: frames advance the clock, each step updates the registered input
// managers (keyboard, mouse, gamepads, then the action manager) before the screen.
class GameLoopInputTest : public ActionFixture {
protected:
    void frame() { game.frame(17); }
};

}  // namespace

TEST_F(GameLoopInputTest, ControllerPluggedInWhileRunningDrivesAnActionSet) {
    auto actions = std::make_shared<FlxActionManager>();
    FlxG::inputs->add(actions);
    auto accept = std::make_shared<FlxActionDigital>("accept");
    accept->addKey(13, S::JUST_PRESSED).addGamepad(GID::A, S::JUST_PRESSED);
    int fired = 0;
    accept->callback = [&](FlxActionDigital*) { ++fired; };
    ASSERT_TRUE(actions->addAction(accept));
    frame();
    frame();
    EXPECT_EQ(fired, 0);

    auto device = platform::GameController::connect("Wireless Controller");
    ASSERT_NE(FlxG::gamepads->lastActive, nullptr);
    auto pad = FlxG::gamepads->lastActive;
    EXPECT_EQ(pad->get_model(), flixel::input::gamepad::FlxGamepadModel::PS4);
    device->setButton(Button::A, true);
    frame();
    EXPECT_TRUE(pad->justPressed->get_A());
    EXPECT_EQ(fired, 1);  // the set's per-step update ran the action once in that step
    EXPECT_TRUE(accept->check());
    EXPECT_EQ(fired, 2);  // a check in the same tick answers from the cache, still calling back
    frame();
    EXPECT_TRUE(pad->pressed->get_A());
    EXPECT_FALSE(accept->check());

    key(13, true);
    frame();
    EXPECT_TRUE(accept->triggered);

    platform::GameController::disconnect(device);
    frame();
    EXPECT_EQ(FlxG::gamepads->get_numActiveGamepads(), 0);
    actions->destroy();
}
