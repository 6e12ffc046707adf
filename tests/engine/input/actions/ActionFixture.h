#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/input/GameController.h"
#include "tests/engine/core/GameFixture.h"

// A game on a window-less stage whose managers (keyboard, mouse, gamepads) read scripted keys and
// injected controllers. tick() is one game step at a new tick: the managers settle, then the
// actions may be asked.
class ActionFixture : public ::testing::Test {
protected:
    using Axis = platform::GameControllerAxis;
    using Button = platform::GameControllerButton;
    using S = flixel::input::FlxInputState;

    void SetUp() override {
        platform::GameController::disconnectAll();
        game.start();
        ASSERT_TRUE(flixel::FlxG::keys);
        ASSERT_TRUE(flixel::FlxG::gamepads);
    }
    void TearDown() override { platform::GameController::disconnectAll(); }

    void tick() {
        flixel::FlxG::game->ticks += 16;
        flixel::FlxG::keys->update();
        flixel::FlxG::gamepads->update();
    }
    void key(uint32_t keyCode, bool down) {
        platform::KeyboardEvent e(down ? platform::KeyboardEvent::KEY_DOWN : platform::KeyboardEvent::KEY_UP,
                                  true, false, keyCode >= 65 && keyCode <= 90 ? keyCode + 32 : 0, keyCode);
        flixel::FlxG::get_stage()->dispatchEvent(e);
    }
    std::shared_ptr<platform::GameControllerDevice> connect(const std::string& name = "Xbox 360 Controller") {
        return platform::GameController::connect(name);
    }

    GameFixture game;
};
