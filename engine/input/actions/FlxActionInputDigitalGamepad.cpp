/*
 * Condenses a gamepad button, or the ANY and NONE ids, into one on/off state held in input. update
 * asks the pad or the manager and presses or releases input; check only compares the trigger with
 * the state this left, so update has to run first in each round. The just states a trigger sees
 * come from input's own transitions, not from the pad's.
 */
#include "engine/input/actions/FlxActionInputDigitalGamepad.h"

#include "engine/core/FlxG.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::actions {

using gamepad::FlxGamepadInputID;

void FlxActionInputDigitalGamepad::update() {
    const auto& manager = FlxG::gamepads;
    // With ALL no pad is picked: the manager answers for its pads, and a missing manager counts as
    // not held.
    if (deviceID == FlxInputDeviceID::ALL) {
        const bool held = manager && (manager->anyHasState(inputID, FlxInputState::PRESSED) ||
                                      manager->anyHasState(inputID, FlxInputState::JUST_PRESSED));
        if (held)
            input->press();
        else
            input->release();
        return;
    }
    std::shared_ptr<gamepad::FlxGamepad> pad;
    if (manager) {
        if (deviceID == FlxInputDeviceID::FIRST_ACTIVE)
            pad = manager->getFirstActiveGamepad();
        else if (deviceID >= 0)
            pad = manager->getByID(deviceID);
    }
    if (!pad) {
        // A pad that went away holds nothing: a button held at the moment of disconnection is
        // released rather than staying pressed until a pad with the id returns.
        if (deviceID == FlxInputDeviceID::FIRST_ACTIVE || deviceID >= 0) input->release();
        return;
    }
    // For this pair the pad's released list decides instead of the pressed test further down. A
    // true get_ANY releases input, which is the state a RELEASED trigger looks for.
    if (inputID == FlxGamepadInputID::ANY && trigger == FlxInputState::RELEASED) {
        if (pad->released->get_ANY())
            input->release();
        else
            input->press();
        return;
    }
    // ANY and NONE have no raw id and are answered by anyButton. Other ids are translated by the
    // pad's mapping, with -1 standing in if it has none.
    auto test = [&](int32_t state) {
        if (inputID == FlxGamepadInputID::ANY) return pad->anyButton(state);
        if (inputID == FlxGamepadInputID::NONE) return !pad->anyButton(state);
        return pad->checkStatusRaw(pad->mapping ? pad->mapping->getRawID(inputID) : -1, state);
    };
    if (test(FlxInputState::PRESSED) || test(FlxInputState::JUST_PRESSED))
        input->press();
    else
        input->release();
}

bool FlxActionInputDigitalGamepad::check(FlxAction*) {
    return compareState(trigger, input->current);
}

std::string FlxActionInputDigitalGamepad::toString() const {
    return "FlxActionInputDigitalGamepad{inputID:" + std::to_string(inputID) +
           ",trigger:" + std::to_string(trigger) + ",deviceID:" + std::to_string(deviceID) +
           ",device:" + actions::toString(device) + ",type:" + actions::toString(type) + "}";
}

}  // namespace flixel::input::actions
