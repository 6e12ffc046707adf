#pragma once

#include "engine/input/actions/FlxActionInput.h"

namespace flixel::input::actions {

// Base of the inputs that are either on or off.
class FlxActionInputDigital : public FlxActionInput {
public:
    FlxActionInputDigital(FlxInputDevice device_, int32_t inputID_, int32_t trigger_,
                          int32_t deviceID_ = FlxInputDeviceID::FIRST_ACTIVE)
        : FlxActionInput(FlxInputType::DIGITAL, device_, inputID_, trigger_, deviceID_) {}
};

}  // namespace flixel::input::actions
