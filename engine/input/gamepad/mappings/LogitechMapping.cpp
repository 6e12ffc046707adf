/*
 * Supplies the Logitech button table and stick records; the lookups themselves are in
 * FlxGamepadMapping. The table points at the same static sticks that initValues copies into the
 * members, which keeps getID and getRawID in agreement on stick directions.
 */
#include "engine/input/gamepad/mappings/LogitechMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/LogitechID.h"

namespace flixel::input::gamepad::mappings {

namespace {
using ID = FlxGamepadInputID;
using id::LogitechID;

// Logical A is raw TWO and shows "2", while rows without a label use the base one, such as
// "ls-click". The trigger rows translate both ways, unlike those of PS4 pads.
constexpr MappingRow kRows[] = {
    {ID::A, LogitechID::TWO, "2"},
    {ID::B, LogitechID::THREE, "3"},
    {ID::X, LogitechID::ONE, "1"},
    {ID::Y, LogitechID::FOUR, "4"},
    {ID::LEFT_SHOULDER, LogitechID::FIVE, "5"},
    {ID::RIGHT_SHOULDER, LogitechID::SIX, "6"},
    {ID::BACK, LogitechID::NINE, "9"},
    {ID::START, LogitechID::TEN, "10"},
    {ID::LEFT_STICK_CLICK, LogitechID::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, LogitechID::RIGHT_STICK_CLICK},
    {ID::GUIDE, LogitechID::LOGITECH, "logitech"},
    {ID::DPAD_UP, LogitechID::DPAD_UP},
    {ID::DPAD_DOWN, LogitechID::DPAD_DOWN},
    {ID::DPAD_LEFT, LogitechID::DPAD_LEFT},
    {ID::DPAD_RIGHT, LogitechID::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, LogitechID::SEVEN, "7"},
    {ID::RIGHT_TRIGGER, LogitechID::EIGHT, "8"},
};

const MappingTable kTable{kRows, {}, &LogitechID::LEFT_ANALOG_STICK, &LogitechID::RIGHT_ANALOG_STICK};
}  // namespace

void LogitechMapping::initValues() {
    leftStick = LogitechID::LEFT_ANALOG_STICK;
    rightStick = LogitechID::RIGHT_ANALOG_STICK;
    supportsMotion = false;
    supportsPointer = false;
}

const MappingTable* LogitechMapping::table() const {
    return &kTable;
}

}  // namespace flixel::input::gamepad::mappings
