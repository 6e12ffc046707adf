#pragma once

#include "engine/input/actions/FlxActionInputAnalog.h"

namespace flixel::input::actions {

// A trigger, pointer axis, stick or the d-pad of a gamepad, as two values.
class FlxActionInputAnalogGamepad : public FlxActionInputAnalog {
public:
    FlxActionInputAnalogGamepad(int32_t inputID_, int32_t trigger_, int32_t axis_ = EITHER,
                                int32_t gamepadID = FlxInputDeviceID::FIRST_ACTIVE)
        : FlxActionInputAnalog(FlxInputDevice::GAMEPAD, inputID_, trigger_, axis_, gamepadID) {}

    void update() override;
};

}  // namespace flixel::input::actions
