/*
 * Reads one gamepad control per update and feeds it as an x, y pair to updateValues, which sets
 * the movement states that the inherited check tests. The pad is looked up afresh each time, by id
 * or as the first active one. A control with a single value goes in as x, with y at 0.
 */
#include "engine/input/actions/FlxActionInputAnalogGamepad.h"

#include "engine/core/FlxG.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::actions {

using gamepad::FlxGamepadInputID;

void FlxActionInputAnalogGamepad::update() {
    // ALL names no single pad to read, so values and states stay as they are.
    if (deviceID == FlxInputDeviceID::ALL) return;
    std::shared_ptr<gamepad::FlxGamepad> pad;
    if (const auto& manager = FlxG::gamepads) {
        if (deviceID == FlxInputDeviceID::FIRST_ACTIVE)
            pad = manager->getFirstActiveGamepad();
        else if (deviceID >= 0)
            pad = manager->getByID(deviceID);
    }
    if (!pad) {
        // Zeros bring both axes to rest, so a stick held when its pad went away does not keep its
        // last value.
        updateValues(0, 0);
        return;
    }
    switch (inputID) {
        case FlxGamepadInputID::LEFT_TRIGGER:
        case FlxGamepadInputID::RIGHT_TRIGGER:
        case FlxGamepadInputID::POINTER_X:
        case FlxGamepadInputID::POINTER_Y:
            updateValues(pad->getAxis(inputID), 0);
            break;
        case FlxGamepadInputID::LEFT_ANALOG_STICK:
        case FlxGamepadInputID::RIGHT_ANALOG_STICK: {
            auto stick = pad->mapping ? pad->mapping->getAnalogStick(inputID) : nullptr;
            updateValues(pad->getAnalogXAxisValue(stick), pad->getYAxisRaw(stick));
            break;
        }
        case FlxGamepadInputID::DPAD: {
            const auto& held = *pad->pressed;
            // Left wins over right and up over down if both are held. Up is negative: left and
            // down together give (-1, 1).
            const double dx = held.get_DPAD_LEFT() ? -1 : held.get_DPAD_RIGHT() ? 1 : 0;
            const double dy = held.get_DPAD_UP() ? -1 : held.get_DPAD_DOWN() ? 1 : 0;
            updateValues(dx, dy);
            break;
        }
        default:
            break;
    }
}

}  // namespace flixel::input::actions
