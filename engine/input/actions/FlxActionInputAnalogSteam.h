#pragma once

#include "engine/input/actions/FlxActionInputAnalog.h"

namespace flixel::input::actions {

// A Steam analog action; nothing feeds it, so its values stay at rest.
class FlxActionInputAnalogSteam : public FlxActionInputAnalog {
public:
    FlxActionInputAnalogSteam(int32_t actionHandle, int32_t trigger, int32_t axis = EITHER,
                              int32_t deviceID = FlxInputDeviceID::ALL)
        : FlxActionInputAnalog(FlxInputDevice::STEAM_CONTROLLER, actionHandle, trigger, axis, deviceID) {}
};

}  // namespace flixel::input::actions
