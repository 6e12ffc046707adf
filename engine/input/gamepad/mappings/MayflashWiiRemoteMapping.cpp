/*
 * Maps a Wii remote whose buttons and sticks change with what is plugged into it. The attachment
 * selects both halves: tableFor picks the rows, and set_attachment picks the stick records that
 * stick directions are compared with. On creation with an attachment, set_attachment runs before
 * initValues. A later change has to go through set_attachment again, as writing the field alone
 * would leave the old sticks in place.
 */
#include "engine/input/gamepad/mappings/MayflashWiiRemoteMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/MayflashWiiRemoteID.h"

namespace flixel::input::gamepad::mappings {

namespace {
using ID = FlxGamepadInputID;
using id::MayflashWiiRemoteID;

// Tilt and pointer axes read one way only: they never report as pressed inputs.
constexpr MappingRow kRemoteRows[] = {
    {ID::A, MayflashWiiRemoteID::REMOTE_A},
    {ID::B, MayflashWiiRemoteID::REMOTE_B},
    {ID::X, MayflashWiiRemoteID::REMOTE_ONE},
    {ID::Y, MayflashWiiRemoteID::REMOTE_TWO},
    {ID::BACK, MayflashWiiRemoteID::REMOTE_MINUS},
    {ID::START, MayflashWiiRemoteID::REMOTE_PLUS},
    {ID::GUIDE, MayflashWiiRemoteID::REMOTE_HOME},
    {ID::DPAD_UP, MayflashWiiRemoteID::REMOTE_DPAD_UP},
    {ID::DPAD_DOWN, MayflashWiiRemoteID::REMOTE_DPAD_DOWN},
    {ID::DPAD_LEFT, MayflashWiiRemoteID::REMOTE_DPAD_LEFT},
    {ID::DPAD_RIGHT, MayflashWiiRemoteID::REMOTE_DPAD_RIGHT},
};

// C and Z stand in as LEFT_SHOULDER and LEFT_TRIGGER. Their right-hand counterparts have no row,
// so this table gives them no raw id.
constexpr MappingRow kNunchukRows[] = {
    {ID::A, MayflashWiiRemoteID::NUNCHUK_A},
    {ID::B, MayflashWiiRemoteID::NUNCHUK_B},
    {ID::X, MayflashWiiRemoteID::NUNCHUK_ONE},
    {ID::Y, MayflashWiiRemoteID::NUNCHUK_TWO},
    {ID::LEFT_SHOULDER, MayflashWiiRemoteID::NUNCHUK_C},
    {ID::BACK, MayflashWiiRemoteID::NUNCHUK_MINUS},
    {ID::START, MayflashWiiRemoteID::NUNCHUK_PLUS},
    {ID::GUIDE, MayflashWiiRemoteID::NUNCHUK_HOME},
    {ID::DPAD_UP, MayflashWiiRemoteID::NUNCHUK_DPAD_UP},
    {ID::DPAD_DOWN, MayflashWiiRemoteID::NUNCHUK_DPAD_DOWN},
    {ID::DPAD_LEFT, MayflashWiiRemoteID::NUNCHUK_DPAD_LEFT},
    {ID::DPAD_RIGHT, MayflashWiiRemoteID::NUNCHUK_DPAD_RIGHT},
    {ID::LEFT_TRIGGER, MayflashWiiRemoteID::NUNCHUK_Z},
    {ID::POINTER_X, MayflashWiiRemoteID::NUNCHUK_POINTER_X, nullptr, MappingRow::TO_RAW},
    {ID::POINTER_Y, MayflashWiiRemoteID::NUNCHUK_POINTER_Y, nullptr, MappingRow::TO_RAW},
};

// The face buttons cross over by name: CLASSIC_B is logical A, CLASSIC_A is B, CLASSIC_Y is X and
// CLASSIC_X is Y. ZL and ZR act as shoulders, L and R as triggers.
constexpr MappingRow kClassicRows[] = {
    {ID::A, MayflashWiiRemoteID::CLASSIC_B},
    {ID::B, MayflashWiiRemoteID::CLASSIC_A},
    {ID::X, MayflashWiiRemoteID::CLASSIC_Y},
    {ID::Y, MayflashWiiRemoteID::CLASSIC_X},
    {ID::LEFT_SHOULDER, MayflashWiiRemoteID::CLASSIC_ZL},
    {ID::RIGHT_SHOULDER, MayflashWiiRemoteID::CLASSIC_ZR},
    {ID::BACK, MayflashWiiRemoteID::CLASSIC_SELECT},
    {ID::START, MayflashWiiRemoteID::CLASSIC_START},
    {ID::GUIDE, MayflashWiiRemoteID::CLASSIC_HOME},
    {ID::DPAD_UP, MayflashWiiRemoteID::CLASSIC_DPAD_UP},
    {ID::DPAD_DOWN, MayflashWiiRemoteID::CLASSIC_DPAD_DOWN},
    {ID::DPAD_LEFT, MayflashWiiRemoteID::CLASSIC_DPAD_LEFT},
    {ID::DPAD_RIGHT, MayflashWiiRemoteID::CLASSIC_DPAD_RIGHT},
    {ID::LEFT_TRIGGER, MayflashWiiRemoteID::CLASSIC_L},
    {ID::RIGHT_TRIGGER, MayflashWiiRemoteID::CLASSIC_R},
    {ID::EXTRA_0, MayflashWiiRemoteID::CLASSIC_ONE},
    {ID::EXTRA_1, MayflashWiiRemoteID::CLASSIC_TWO},
};

// The remote alone reads its d-pad through a stick record of its own and maps no stick direction.
const MappingTable kRemote{kRemoteRows};
// With no right stick record, the right stick directions have raw id -1 in this table.
const MappingTable kNunchuk{kNunchukRows, {}, &MayflashWiiRemoteID::LEFT_ANALOG_STICK};
const MappingTable kClassic{
    kClassicRows, {}, &MayflashWiiRemoteID::LEFT_ANALOG_STICK, &MayflashWiiRemoteID::RIGHT_ANALOG_STICK};
}  // namespace

// The sticks are left alone because construct calls this after set_attachment, and an assignment
// here would undo its choice.
void MayflashWiiRemoteMapping::initValues() {
    supportsPointer = true;
}

FlxGamepadAttachment MayflashWiiRemoteMapping::set_attachment(FlxGamepadAttachment value) {
    leftStick = value == FlxGamepadAttachment::NONE ? MayflashWiiRemoteID::REMOTE_DPAD
                                                    : MayflashWiiRemoteID::LEFT_ANALOG_STICK;
    // Clearing the right stick matters when a classic controller is unplugged: a leftover record
    // could still match raw ids as right stick directions.
    rightStick = value == FlxGamepadAttachment::WII_CLASSIC_CONTROLLER
                     ? MayflashWiiRemoteID::RIGHT_ANALOG_STICK
                     : nullptr;
    return FlxGamepadMapping::set_attachment(value);
}

const MappingTable& MayflashWiiRemoteMapping::tableFor(FlxGamepadAttachment value) const {
    switch (value) {
        case FlxGamepadAttachment::WII_NUNCHUCK:
            return kNunchuk;
        case FlxGamepadAttachment::WII_CLASSIC_CONTROLLER:
            return kClassic;
        case FlxGamepadAttachment::NONE:
            break;
    }
    // Reached for NONE and for a value outside the enum, so the returned reference is valid in
    // every case.
    return kRemote;
}

}  // namespace flixel::input::gamepad::mappings
