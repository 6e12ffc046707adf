#pragma once

#include "engine/input/FlxInput.h"

namespace flixel::input::gamepad {

// The four-state input of one raw id, with the last value read from the device control of that
// index (0 or 1 for a button, -1 to 1 for a stick axis, 0 to 1 for a trigger).
class FlxGamepadButton : public FlxInput {
public:
    explicit FlxGamepadButton(int32_t id) : FlxInput(id) {}

    double value = 0;
};

}  // namespace flixel::input::gamepad
