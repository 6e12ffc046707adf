/*
 * Supplies the constant data that describes a right Joy-Con held alone. The rows pair logical ids
 * with raw ids and labels, one table bundles them with the stick, and table() hands that out while
 * initValues() fills the matching stick and capability fields.
 */
#include "engine/input/gamepad/mappings/SwitchJoyconRightMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/SwitchJoyconRightID.h"

namespace flixel::input::gamepad::mappings {

namespace {
using ID = FlxGamepadInputID;
using id::SwitchJoyconRightID;

// The label follows the raw button, not the logical one: logical B reads raw X and is labelled
// "x".
constexpr MappingRow kRows[] = {
    {ID::A, SwitchJoyconRightID::A, "a"},
    {ID::B, SwitchJoyconRightID::X, "x"},
    {ID::X, SwitchJoyconRightID::B, "b"},
    {ID::Y, SwitchJoyconRightID::Y, "y"},
    {ID::LEFT_SHOULDER, SwitchJoyconRightID::SL, "sl"},
    {ID::RIGHT_SHOULDER, SwitchJoyconRightID::SR, "sr"},
    {ID::START, SwitchJoyconRightID::PLUS, "plus"},
    {ID::LEFT_STICK_CLICK, SwitchJoyconRightID::LEFT_STICK_CLICK},
    {ID::GUIDE, SwitchJoyconRightID::HOME, "home"},
    {ID::RIGHT_TRIGGER, SwitchJoyconRightID::ZR, "zr"},
    {ID::EXTRA_0, SwitchJoyconRightID::R, "r"},
};

// The stick here and the one in initValues() must agree; the null stands for the absent right
// stick.
const MappingTable kTable{kRows, {}, &SwitchJoyconRightID::LEFT_ANALOG_STICK, nullptr};
}  // namespace

void SwitchJoyconRightMapping::initValues() {
    leftStick = SwitchJoyconRightID::LEFT_ANALOG_STICK;
    rightStick = nullptr;
    supportsMotion = true;
    supportsPointer = false;
}

const MappingTable* SwitchJoyconRightMapping::table() const {
    return &kTable;
}

}  // namespace flixel::input::gamepad::mappings
