/*
 * Describes MFi pads to FlxGamepadMapping through one table and two static stick records. The
 * records are used twice, by address in the table for getRawID and as members for getID, so a
 * change of stick has to be made in both places.
 */
#include "engine/input/gamepad/mappings/MFiMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/MFiID.h"

namespace flixel::input::gamepad::mappings {

namespace {
using ID = FlxGamepadInputID;
using id::MFiID;

// No row has a label, so base labels apply: LEFT_SHOULDER shows "lb", and LEFT_TRIGGER shows "lt"
// because a TO_RAW row still gives it a raw id.
constexpr MappingRow kRows[] = {
    {ID::A, MFiID::A},
    {ID::B, MFiID::B},
    {ID::X, MFiID::X},
    {ID::Y, MFiID::Y},
    {ID::LEFT_SHOULDER, MFiID::LB},
    {ID::RIGHT_SHOULDER, MFiID::RB},
    {ID::BACK, MFiID::BACK},
    {ID::START, MFiID::START},
    {ID::LEFT_STICK_CLICK, MFiID::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, MFiID::RIGHT_STICK_CLICK},
    {ID::GUIDE, MFiID::GUIDE},
    {ID::DPAD_UP, MFiID::DPAD_UP},
    {ID::DPAD_DOWN, MFiID::DPAD_DOWN},
    {ID::DPAD_LEFT, MFiID::DPAD_LEFT},
    {ID::DPAD_RIGHT, MFiID::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, MFiID::LEFT_TRIGGER, nullptr, MappingRow::TO_RAW},
    {ID::RIGHT_TRIGGER, MFiID::RIGHT_TRIGGER, nullptr, MappingRow::TO_RAW},
};

const MappingTable kTable{kRows, {}, &MFiID::LEFT_ANALOG_STICK, &MFiID::RIGHT_ANALOG_STICK};
}  // namespace

void MFiMapping::initValues() {
    leftStick = MFiID::LEFT_ANALOG_STICK;
    rightStick = MFiID::RIGHT_ANALOG_STICK;
    supportsMotion = false;
    supportsPointer = false;
}

const MappingTable* MFiMapping::table() const {
    return &kTable;
}

}  // namespace flixel::input::gamepad::mappings
