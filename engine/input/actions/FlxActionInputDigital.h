#pragma once

#include "engine/input/actions/FlxActionInput.h"

namespace flixel::input::actions {

// Base of the inputs that are either on or off.
class FlxActionInputDigital : public FlxActionInput {
public:
    FlxActionInputDigital(FlxInputDevice device, int32_t inputID, int32_t trigger,
                          int32_t deviceID = FlxInputDeviceID::FIRST_ACTIVE)
        : FlxActionInput(FlxInputType::DIGITAL, device, inputID, trigger, deviceID) {}
};

}  // namespace flixel::input::actions
