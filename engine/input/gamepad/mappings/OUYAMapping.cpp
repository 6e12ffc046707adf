/*
 * Gives FlxGamepadMapping the OUYA rows and stick records. initValues fills the members that getID
 * reads from the same static records whose addresses the table gives to getRawID.
 */
#include "engine/input/gamepad/mappings/OUYAMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/OUYAID.h"

namespace flixel::input::gamepad::mappings {

namespace {
using ID = FlxGamepadInputID;
using id::OUYAID;

// Logical and printed names differ: A is the O button, and B is the A button, labelled "a". BACK
// and START have no row, so getRawID returns -1 and getInputLabel returns nothing for them.
constexpr MappingRow kRows[] = {
    {ID::A, OUYAID::O, "o"},
    {ID::B, OUYAID::A, "a"},
    {ID::X, OUYAID::U, "u"},
    {ID::Y, OUYAID::Y, "y"},
    {ID::LEFT_SHOULDER, OUYAID::LB},
    {ID::RIGHT_SHOULDER, OUYAID::RB},
    {ID::LEFT_STICK_CLICK, OUYAID::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, OUYAID::RIGHT_STICK_CLICK},
    {ID::GUIDE, OUYAID::HOME, "home"},
    {ID::DPAD_UP, OUYAID::DPAD_UP},
    {ID::DPAD_DOWN, OUYAID::DPAD_DOWN},
    {ID::DPAD_LEFT, OUYAID::DPAD_LEFT},
    {ID::DPAD_RIGHT, OUYAID::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, OUYAID::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER, OUYAID::RIGHT_TRIGGER},
};

const MappingTable kTable{kRows, {}, &OUYAID::LEFT_ANALOG_STICK, &OUYAID::RIGHT_ANALOG_STICK};
}  // namespace

void OUYAMapping::initValues() {
    leftStick = OUYAID::LEFT_ANALOG_STICK;
    rightStick = OUYAID::RIGHT_ANALOG_STICK;
    supportsMotion = false;
    supportsPointer = false;
}

const MappingTable* OUYAMapping::table() const {
    return &kTable;
}

}  // namespace flixel::input::gamepad::mappings
