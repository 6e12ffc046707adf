#pragma once

#include <memory>

#include "engine/input/FlxInput.h"
#include "engine/input/actions/FlxActionInputDigital.h"

namespace flixel::input::actions {

// A Steam digital action on one controller; with no Steam interface it is always off.
class FlxActionInputDigitalSteam : public FlxActionInputDigital {
public:
    FlxActionInputDigitalSteam(int32_t actionHandle, int32_t trigger_,
                               int32_t deviceHandle = FlxInputDeviceID::FIRST_ACTIVE)
        : FlxActionInputDigital(FlxInputDevice::STEAM_CONTROLLER, actionHandle, trigger_, deviceHandle),
          steamInput(std::make_unique<FlxInput>(actionHandle)) {}

    std::unique_ptr<FlxInput> steamInput;

    void update() override;
    bool check(FlxAction* action) override;
    bool getSteamControllerData(int32_t controllerHandle) const;
};

}  // namespace flixel::input::actions
