/*
 * Holds the PS4 translation as data, searched by FlxGamepadMapping: button rows, one extended
 * control and the two stick records. initValues sets up the sticks for getID and turns on motion
 * support, without which FlxGamepadMotionValueList answers 0.
 */
#include "engine/input/gamepad/mappings/PS4Mapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/PS4ID.h"
#include "platform/input/GameControllerDevice.h"

namespace flixel::input::gamepad::mappings {

namespace {
using ID = FlxGamepadInputID;
using id::PS4ID;

constexpr MappingRow kRows[] = {
    {ID::A, PS4ID::X, "x"},
    {ID::B, PS4ID::CIRCLE, "circle"},
    {ID::X, PS4ID::SQUARE, "square"},
    {ID::Y, PS4ID::TRIANGLE, "triangle"},
    {ID::LEFT_SHOULDER, PS4ID::L1, "l1"},
    {ID::RIGHT_SHOULDER, PS4ID::R1, "r1"},
    {ID::BACK, PS4ID::SHARE, "share"},
    {ID::START, PS4ID::OPTIONS, "options"},
    {ID::LEFT_STICK_CLICK, PS4ID::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, PS4ID::RIGHT_STICK_CLICK},
    {ID::GUIDE, PS4ID::PS, "ps"},
    {ID::DPAD_UP, PS4ID::DPAD_UP},
    {ID::DPAD_DOWN, PS4ID::DPAD_DOWN},
    {ID::DPAD_LEFT, PS4ID::DPAD_LEFT},
    {ID::DPAD_RIGHT, PS4ID::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, PS4ID::L2, "l2", MappingRow::TO_RAW},
    {ID::RIGHT_TRIGGER, PS4ID::R2, "r2", MappingRow::TO_RAW},
};

// Through this row getControlRawID turns the TOUCHPAD control into TOUCHPAD_CLICK, and
// getRawControl goes back. Touchpad clicks depend on it, since an extended control without a row
// gives -1 and is not read.
constexpr ControlRow kControls[] = {
    {platform::GameControllerDevice::controlIndex(platform::GameControllerButton::TOUCHPAD),
     PS4ID::TOUCHPAD_CLICK},
};

const MappingTable kTable{kRows, kControls, &PS4ID::LEFT_ANALOG_STICK, &PS4ID::RIGHT_ANALOG_STICK};
}  // namespace

void PS4Mapping::initValues() {
    leftStick = PS4ID::LEFT_ANALOG_STICK;
    rightStick = PS4ID::RIGHT_ANALOG_STICK;
    supportsMotion = true;
    supportsPointer = true;
}

const MappingTable* PS4Mapping::table() const {
    return &kTable;
}

}  // namespace flixel::input::gamepad::mappings
