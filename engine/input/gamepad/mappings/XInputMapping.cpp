/*
 * Describes an XInput pad as constant data: rows from logical to raw ids plus both sticks, with no
 * motion or pointer support. table() exposes the rows, and initValues() copies the same stick
 * choice into the mapping's fields.
 */
#include "engine/input/gamepad/mappings/XInputMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/XInputID.h"

namespace flixel::input::gamepad::mappings {

namespace {
using ID = FlxGamepadInputID;
using id::XInputID;

// Lettered buttons keep their own letters here, with no crossing. No row carries a label, and
// neither GUIDE nor an extra input has a row.
constexpr MappingRow kRows[] = {
    {ID::A, XInputID::A},
    {ID::B, XInputID::B},
    {ID::X, XInputID::X},
    {ID::Y, XInputID::Y},
    {ID::LEFT_SHOULDER, XInputID::LB},
    {ID::RIGHT_SHOULDER, XInputID::RB},
    {ID::BACK, XInputID::BACK},
    {ID::START, XInputID::START},
    {ID::LEFT_STICK_CLICK, XInputID::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, XInputID::RIGHT_STICK_CLICK},
    {ID::DPAD_UP, XInputID::DPAD_UP},
    {ID::DPAD_DOWN, XInputID::DPAD_DOWN},
    {ID::DPAD_LEFT, XInputID::DPAD_LEFT},
    {ID::DPAD_RIGHT, XInputID::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, XInputID::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER, XInputID::RIGHT_TRIGGER},
};

// The empty braces mean there are no extra platform control rows.
const MappingTable kTable{kRows, {}, &XInputID::LEFT_ANALOG_STICK, &XInputID::RIGHT_ANALOG_STICK};
}  // namespace

void XInputMapping::initValues() {
    leftStick = XInputID::LEFT_ANALOG_STICK;
    rightStick = XInputID::RIGHT_ANALOG_STICK;
    supportsMotion = false;
    supportsPointer = false;
}

const MappingTable* XInputMapping::table() const {
    return &kTable;
}

}  // namespace flixel::input::gamepad::mappings
