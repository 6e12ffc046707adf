/*
 * Polls a Steam digital action into steamInput on update; check then compares the trigger with
 * that state, so press and release transitions come from successive updates.
 */
#include "engine/input/actions/FlxActionInputDigitalSteam.h"

#include "engine/input/actions/FlxSteamController.h"

namespace flixel::input::actions {

void FlxActionInputDigitalSteam::update() {
    if (getSteamControllerData(deviceID))
        steamInput->press();
    else
        steamInput->release();
}

bool FlxActionInputDigitalSteam::check(FlxAction*) {
    return compareState(trigger, steamInput->current);
}

bool FlxActionInputDigitalSteam::getSteamControllerData(int32_t controllerHandle) const {
    // Resolved on each call, so the input follows a change of the first active controller.
    if (controllerHandle == FlxInputDeviceID::FIRST_ACTIVE)
        controllerHandle = FlxSteamController::getFirstActiveHandle();
    const auto data = FlxSteamController::getDigitalActionData(controllerHandle, inputID);
    // An inactive action counts as off, whatever bState holds.
    return data.bActive && data.bState;
}

}  // namespace flixel::input::actions
