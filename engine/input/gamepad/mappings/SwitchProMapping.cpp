/*
 * Describes the Switch Pro controller as constant data: rows from logical to raw ids, one extra
 * row for a platform control, and both sticks. table() returns the bundle, and initValues() sets
 * the same two sticks as fields, so a change to a stick belongs in both places.
 */
#include "engine/input/gamepad/mappings/SwitchProMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/SwitchProID.h"
#include "platform/input/GameControllerDevice.h"

namespace flixel::input::gamepad::mappings {

namespace {
using ID = FlxGamepadInputID;
using id::SwitchProID;

// Labels name the raw button, so logical A reads raw B and shows "b". Rows without a label are the
// stick clicks and the d-pad.
constexpr MappingRow kRows[] = {
    {ID::A, SwitchProID::B, "b"},
    {ID::B, SwitchProID::A, "a"},
    {ID::X, SwitchProID::Y, "y"},
    {ID::Y, SwitchProID::X, "x"},
    {ID::LEFT_SHOULDER, SwitchProID::L, "l"},
    {ID::RIGHT_SHOULDER, SwitchProID::R, "r"},
    {ID::BACK, SwitchProID::MINUS, "minus"},
    {ID::START, SwitchProID::PLUS, "plus"},
    {ID::LEFT_STICK_CLICK, SwitchProID::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, SwitchProID::RIGHT_STICK_CLICK},
    {ID::GUIDE, SwitchProID::HOME, "home"},
    {ID::DPAD_UP, SwitchProID::DPAD_UP},
    {ID::DPAD_DOWN, SwitchProID::DPAD_DOWN},
    {ID::DPAD_LEFT, SwitchProID::DPAD_LEFT},
    {ID::DPAD_RIGHT, SwitchProID::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, SwitchProID::ZL, "zl"},
    {ID::RIGHT_TRIGGER, SwitchProID::ZR, "zr"},
    {ID::EXTRA_0, SwitchProID::CAPTURE, "capture"},
};

// Ties the platform's MISC1 button to raw CAPTURE, which the last row of kRows in turn pairs with
// EXTRA_0.
constexpr ControlRow kControls[] = {
    {platform::GameControllerDevice::controlIndex(platform::GameControllerButton::MISC1),
     SwitchProID::CAPTURE},
};

const MappingTable kTable{kRows, kControls, &SwitchProID::LEFT_ANALOG_STICK,
                          &SwitchProID::RIGHT_ANALOG_STICK};
}  // namespace

void SwitchProMapping::initValues() {
    leftStick = SwitchProID::LEFT_ANALOG_STICK;
    rightStick = SwitchProID::RIGHT_ANALOG_STICK;
    supportsMotion = true;
    supportsPointer = false;
}

const MappingTable* SwitchProMapping::table() const {
    return &kTable;
}

}  // namespace flixel::input::gamepad::mappings
