#pragma once

#include <cstdint>

#include "engine/input/gamepad/FlxGamepadInputID.h"

namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::input::gamepad::lists {

// Pointer values, 0 unless the model reports a pointer.
class FlxGamepadPointerValueList {
public:
    explicit FlxGamepadPointerValueList(FlxGamepad* gamepad_) : gamepad(gamepad_) {}

    FlxGamepad* gamepad;

    bool get_isSupported() const;
    // Any id may be read once the model is supported.
    double getAxis(int32_t id) const;
    double get_X() const { return getAxis(FlxGamepadInputID::POINTER_X); }
    double get_Y() const { return getAxis(FlxGamepadInputID::POINTER_Y); }
};

}  // namespace flixel::input::gamepad::lists
