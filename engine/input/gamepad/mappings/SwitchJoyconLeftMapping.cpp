/*
 * Describes a left Joy-Con used as a pad of its own: the four direction buttons serve as A, B, X
 * and Y, so DPAD_UP and its siblings have no row and no raw id.
 */
#include "engine/input/gamepad/mappings/SwitchJoyconLeftMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/SwitchJoyconLeftID.h"
#include "platform/input/GameControllerDevice.h"

namespace flixel::input::gamepad::mappings {

namespace {
using ID = FlxGamepadInputID;
using id::SwitchJoyconLeftID;

constexpr MappingRow kRows[] = {
    {ID::A, SwitchJoyconLeftID::DOWN, "down"},
    {ID::B, SwitchJoyconLeftID::RIGHT, "right"},
    {ID::X, SwitchJoyconLeftID::LEFT, "left"},
    {ID::Y, SwitchJoyconLeftID::UP, "up"},
    {ID::LEFT_SHOULDER, SwitchJoyconLeftID::SL, "sl"},
    {ID::RIGHT_SHOULDER, SwitchJoyconLeftID::SR, "sr"},
    {ID::START, SwitchJoyconLeftID::MINUS, "minus"},
    {ID::LEFT_STICK_CLICK, SwitchJoyconLeftID::LEFT_STICK_CLICK},
    {ID::LEFT_TRIGGER, SwitchJoyconLeftID::ZL, "zl"},
    {ID::EXTRA_0, SwitchJoyconLeftID::L, "l"},
};

// Routes the MISC1 control to CAPTURE, which no button row names, so it gets a raw id but no
// logical button.
constexpr ControlRow kControls[] = {
    {platform::GameControllerDevice::controlIndex(platform::GameControllerButton::MISC1),
     SwitchJoyconLeftID::CAPTURE},
};

const MappingTable kTable{kRows, kControls, &SwitchJoyconLeftID::LEFT_ANALOG_STICK, nullptr};
}  // namespace

void SwitchJoyconLeftMapping::initValues() {
    leftStick = SwitchJoyconLeftID::LEFT_ANALOG_STICK;
    // Null here and in the table: getAnalogStick gives null for RIGHT_ANALOG_STICK, and right
    // stick directions have raw id -1.
    rightStick = nullptr;
    supportsMotion = true;
    supportsPointer = false;
}

const MappingTable* SwitchJoyconLeftMapping::table() const {
    return &kTable;
}

}  // namespace flixel::input::gamepad::mappings
