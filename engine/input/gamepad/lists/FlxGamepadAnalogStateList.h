#pragma once

#include <cstdint>

#include "engine/input/gamepad/FlxGamepadInputID.h"

namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::input::gamepad::lists {

// Whether a stick's axes entered the list's state (just moved out of the dead zone, or just came
// back to rest).
class FlxGamepadAnalogStateList {
public:
    FlxGamepadAnalogStateList(int32_t status_, FlxGamepad* gamepad_) : gamepad(gamepad_), status(status_) {}

    FlxGamepad* gamepad;
    int32_t status;

    bool checkRaw(int32_t rawID, int32_t state) const;
    bool checkX(int32_t id) const;
    bool checkY(int32_t id) const;
    bool checkXY(int32_t id) const;

    bool get_LEFT_STICK() const { return checkXY(FlxGamepadInputID::LEFT_ANALOG_STICK); }
    bool get_LEFT_STICK_X() const { return checkX(FlxGamepadInputID::LEFT_ANALOG_STICK); }
    bool get_LEFT_STICK_Y() const { return checkY(FlxGamepadInputID::LEFT_ANALOG_STICK); }
    bool get_RIGHT_STICK() const { return checkXY(FlxGamepadInputID::RIGHT_ANALOG_STICK); }
    bool get_RIGHT_STICK_X() const { return checkX(FlxGamepadInputID::RIGHT_ANALOG_STICK); }
    bool get_RIGHT_STICK_Y() const { return checkY(FlxGamepadInputID::RIGHT_ANALOG_STICK); }
};

}  // namespace flixel::input::gamepad::lists
