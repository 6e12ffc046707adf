/*
 * Supplies the PS Vita rows and sticks to FlxGamepadMapping and marks the vertical axis of both
 * sticks as flipped.
 */
#include "engine/input/gamepad/mappings/PSVitaMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/PSVitaID.h"

namespace flixel::input::gamepad::mappings {

namespace {
using ID = FlxGamepadInputID;
using id::PSVitaID;

// The LABEL_ONLY rows let getInputLabel answer "l2" for LEFT_TRIGGER while getRawID gives -1.
// START has a row without a label and shows the base "start".
constexpr MappingRow kRows[] = {
    {ID::A, PSVitaID::X, "x"},
    {ID::B, PSVitaID::CIRCLE, "circle"},
    {ID::X, PSVitaID::SQUARE, "square"},
    {ID::Y, PSVitaID::TRIANGLE, "triangle"},
    {ID::LEFT_SHOULDER, PSVitaID::L, "l1"},
    {ID::RIGHT_SHOULDER, PSVitaID::R, "r1"},
    {ID::BACK, PSVitaID::SELECT, "select"},
    {ID::START, PSVitaID::START},
    {ID::DPAD_UP, PSVitaID::DPAD_UP},
    {ID::DPAD_DOWN, PSVitaID::DPAD_DOWN},
    {ID::DPAD_LEFT, PSVitaID::DPAD_LEFT},
    {ID::DPAD_RIGHT, PSVitaID::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, -1, "l2", MappingRow::LABEL_ONLY},
    {ID::RIGHT_TRIGGER, -1, "r2", MappingRow::LABEL_ONLY},
};

const MappingTable kTable{kRows, {}, &PSVitaID::LEFT_ANALOG_STICK, &PSVitaID::RIGHT_ANALOG_STICK};
}  // namespace

void PSVitaMapping::initValues() {
    leftStick = PSVitaID::LEFT_ANALOG_STICK;
    rightStick = PSVitaID::RIGHT_ANALOG_STICK;
    supportsMotion = false;
    supportsPointer = false;
}

// Compares with the static records, not the members, so the answer does not depend on initValues;
// both records must be non-null, as y is read through them.
bool PSVitaMapping::isAxisFlipped(int32_t axisID) const {
    return axisID == PSVitaID::LEFT_ANALOG_STICK->y || axisID == PSVitaID::RIGHT_ANALOG_STICK->y;
}

const MappingTable* PSVitaMapping::table() const {
    return &kTable;
}

}  // namespace flixel::input::gamepad::mappings
