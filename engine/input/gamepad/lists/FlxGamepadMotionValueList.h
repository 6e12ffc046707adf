#pragma once

#include <cstdint>

#include "engine/input/gamepad/FlxGamepadInputID.h"

namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::input::gamepad::lists {

// Tilt values, 0 unless the model reports motion.
class FlxGamepadMotionValueList {
public:
    explicit FlxGamepadMotionValueList(FlxGamepad* gamepad_) : gamepad(gamepad_) {}

    FlxGamepad* gamepad;

    bool get_isSupported() const;
    // Any id may be read once the model is supported.
    double getAxis(int32_t id) const;
    double get_TILT_PITCH() const { return getAxis(FlxGamepadInputID::TILT_PITCH); }
    double get_TILT_ROLL() const { return getAxis(FlxGamepadInputID::TILT_ROLL); }
};

}  // namespace flixel::input::gamepad::lists
