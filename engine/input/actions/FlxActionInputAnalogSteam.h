#pragma once

#include "engine/input/actions/FlxActionInputAnalog.h"

namespace flixel::input::actions {

// A Steam analog action; nothing feeds it, so its values stay at rest.
class FlxActionInputAnalogSteam : public FlxActionInputAnalog {
public:
    FlxActionInputAnalogSteam(int32_t actionHandle, int32_t trigger_, int32_t axis_ = EITHER,
                              int32_t deviceID_ = FlxInputDeviceID::ALL)
        : FlxActionInputAnalog(FlxInputDevice::STEAM_CONTROLLER, actionHandle, trigger_, axis_, deviceID_) {}
};

}  // namespace flixel::input::actions
