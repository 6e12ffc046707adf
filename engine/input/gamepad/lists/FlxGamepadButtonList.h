/*
 * Exposes a gamepad's digital state as named getters and adds no state of its own: a getter hands
 * its logical id to the inherited check, and the constructors come from the base as well. Because
 * the ids are logical, the same getter serves different models, and a FlxGamepadMapping holds the
 * link from such an id to a model's raw input. An input that a model lacks still has its getter
 * here, so code can ask for it without knowing the model.
 */
#pragma once

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/lists/FlxBaseGamepadList.h"

namespace flixel::input::gamepad::lists {

// One property per logical input: whether the gamepad's button for it has the list's state.
class FlxGamepadButtonList : public FlxBaseGamepadList {
public:
    using FlxBaseGamepadList::FlxBaseGamepadList;

    // The name is the logical button, not the print on the pad: the PS4 table serves A from its X
    // button, and the OUYA table serves B from the button labelled "a".
    bool get_A() const { return check(FlxGamepadInputID::A); }
    bool get_B() const { return check(FlxGamepadInputID::B); }
    bool get_X() const { return check(FlxGamepadInputID::X); }
    bool get_Y() const { return check(FlxGamepadInputID::Y); }
    bool get_LEFT_SHOULDER() const { return check(FlxGamepadInputID::LEFT_SHOULDER); }
    bool get_RIGHT_SHOULDER() const { return check(FlxGamepadInputID::RIGHT_SHOULDER); }
    bool get_BACK() const { return check(FlxGamepadInputID::BACK); }
    bool get_START() const { return check(FlxGamepadInputID::START); }
    bool get_LEFT_STICK_CLICK() const { return check(FlxGamepadInputID::LEFT_STICK_CLICK); }
    bool get_RIGHT_STICK_CLICK() const { return check(FlxGamepadInputID::RIGHT_STICK_CLICK); }
    bool get_GUIDE() const { return check(FlxGamepadInputID::GUIDE); }
    bool get_DPAD_UP() const { return check(FlxGamepadInputID::DPAD_UP); }
    bool get_DPAD_DOWN() const { return check(FlxGamepadInputID::DPAD_DOWN); }
    bool get_DPAD_LEFT() const { return check(FlxGamepadInputID::DPAD_LEFT); }
    bool get_DPAD_RIGHT() const { return check(FlxGamepadInputID::DPAD_RIGHT); }
    bool get_LEFT_TRIGGER_BUTTON() const { return check(FlxGamepadInputID::LEFT_TRIGGER_BUTTON); }
    bool get_RIGHT_TRIGGER_BUTTON() const { return check(FlxGamepadInputID::RIGHT_TRIGGER_BUTTON); }
    // A separate id from LEFT_TRIGGER_BUTTON above; their base labels are "lt" and "l2-click".
    bool get_LEFT_TRIGGER() const { return check(FlxGamepadInputID::LEFT_TRIGGER); }
    bool get_RIGHT_TRIGGER() const { return check(FlxGamepadInputID::RIGHT_TRIGGER); }
    bool get_LEFT_ANALOG_STICK() const { return check(FlxGamepadInputID::LEFT_ANALOG_STICK); }
    bool get_RIGHT_ANALOG_STICK() const { return check(FlxGamepadInputID::RIGHT_ANALOG_STICK); }
    bool get_DPAD() const { return check(FlxGamepadInputID::DPAD); }
    bool get_TILT_PITCH() const { return check(FlxGamepadInputID::TILT_PITCH); }
    bool get_TILT_ROLL() const { return check(FlxGamepadInputID::TILT_ROLL); }
    bool get_POINTER_X() const { return check(FlxGamepadInputID::POINTER_X); }
    bool get_POINTER_Y() const { return check(FlxGamepadInputID::POINTER_Y); }
    // The extra ids depend on the model: EXTRA_0 is the L button on a left Joy-Con and the one
    // button on a Wii classic controller.
    bool get_EXTRA_0() const { return check(FlxGamepadInputID::EXTRA_0); }
    bool get_EXTRA_1() const { return check(FlxGamepadInputID::EXTRA_1); }
    bool get_EXTRA_2() const { return check(FlxGamepadInputID::EXTRA_2); }
    bool get_EXTRA_3() const { return check(FlxGamepadInputID::EXTRA_3); }
    // Mappings answer the eight stick directions from their stick records when no table row names
    // them, so a model without a right stick has raw id -1 for the RIGHT_STICK ones.
    bool get_LEFT_STICK_DIGITAL_UP() const { return check(FlxGamepadInputID::LEFT_STICK_DIGITAL_UP); }
    bool get_LEFT_STICK_DIGITAL_RIGHT() const { return check(FlxGamepadInputID::LEFT_STICK_DIGITAL_RIGHT); }
    bool get_LEFT_STICK_DIGITAL_DOWN() const { return check(FlxGamepadInputID::LEFT_STICK_DIGITAL_DOWN); }
    bool get_LEFT_STICK_DIGITAL_LEFT() const { return check(FlxGamepadInputID::LEFT_STICK_DIGITAL_LEFT); }
    bool get_RIGHT_STICK_DIGITAL_UP() const { return check(FlxGamepadInputID::RIGHT_STICK_DIGITAL_UP); }
    bool get_RIGHT_STICK_DIGITAL_RIGHT() const { return check(FlxGamepadInputID::RIGHT_STICK_DIGITAL_RIGHT); }
    bool get_RIGHT_STICK_DIGITAL_DOWN() const { return check(FlxGamepadInputID::RIGHT_STICK_DIGITAL_DOWN); }
    bool get_RIGHT_STICK_DIGITAL_LEFT() const { return check(FlxGamepadInputID::RIGHT_STICK_DIGITAL_LEFT); }
};

}  // namespace flixel::input::gamepad::lists
