#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "platform/input/GameController.h"

// A gamepad manager over injected controllers: connect() plugs a device in through the platform
// service, step() is one game step of the manager.
class GamepadFixture : public ::testing::Test {
protected:
    using Axis = platform::GameControllerAxis;
    using Button = platform::GameControllerButton;
    using Device = std::shared_ptr<platform::GameControllerDevice>;

    void SetUp() override {
        platform::GameController::disconnectAll();
        manager = std::make_shared<flixel::input::gamepad::FlxGamepadManager>();
        flixel::FlxG::gamepads = manager;
    }
    void TearDown() override {
        // The manager stops listening first: test listeners may hold locals of the test body.
        if (manager) manager->destroy();
        platform::GameController::disconnectAll();
        flixel::FlxG::gamepads = nullptr;
        manager = nullptr;
    }

    Device connect(const std::string& name = "Xbox 360 Controller") {
        return platform::GameController::connect(name);
    }
    void step() { manager->update(); }
    std::shared_ptr<flixel::input::gamepad::FlxGamepad> pad(int32_t id = 0) {
        return id < static_cast<int32_t>(manager->_gamepads.size())
                   ? manager->_gamepads[static_cast<size_t>(id)]
                   : nullptr;
    }

    std::shared_ptr<flixel::input::gamepad::FlxGamepadManager> manager;
};
