#include "engine/input/gamepad/mappings/XInputMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/XInputID.h"

namespace flixel::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::XInputID;

void XInputMapping::initValues() {
    leftStick = XInputID::LEFT_ANALOG_STICK;
    rightStick = XInputID::RIGHT_ANALOG_STICK;
    supportsMotion = false;
    supportsPointer = false;
}

int32_t XInputMapping::getID(int32_t rawID) const {
    switch (rawID) {
        case XInputID::A:
            return ID::A;
        case XInputID::B:
            return ID::B;
        case XInputID::X:
            return ID::X;
        case XInputID::Y:
            return ID::Y;
        case XInputID::LB:
            return ID::LEFT_SHOULDER;
        case XInputID::RB:
            return ID::RIGHT_SHOULDER;
        case XInputID::BACK:
            return ID::BACK;
        case XInputID::START:
            return ID::START;
        case XInputID::LEFT_STICK_CLICK:
            return ID::LEFT_STICK_CLICK;
        case XInputID::RIGHT_STICK_CLICK:
            return ID::RIGHT_STICK_CLICK;
        case XInputID::DPAD_UP:
            return ID::DPAD_UP;
        case XInputID::DPAD_DOWN:
            return ID::DPAD_DOWN;
        case XInputID::DPAD_LEFT:
            return ID::DPAD_LEFT;
        case XInputID::DPAD_RIGHT:
            return ID::DPAD_RIGHT;
        case XInputID::LEFT_TRIGGER:
            return ID::LEFT_TRIGGER;
        case XInputID::RIGHT_TRIGGER:
            return ID::RIGHT_TRIGGER;
        default:
            return getStickDirectionID(rawID, true);
    }
}

int32_t XInputMapping::getRawID(int32_t id) const {
    switch (id) {
        case ID::A:
            return XInputID::A;
        case ID::B:
            return XInputID::B;
        case ID::X:
            return XInputID::X;
        case ID::Y:
            return XInputID::Y;
        case ID::LEFT_SHOULDER:
            return XInputID::LB;
        case ID::RIGHT_SHOULDER:
            return XInputID::RB;
        case ID::BACK:
            return XInputID::BACK;
        case ID::START:
            return XInputID::START;
        case ID::LEFT_STICK_CLICK:
            return XInputID::LEFT_STICK_CLICK;
        case ID::RIGHT_STICK_CLICK:
            return XInputID::RIGHT_STICK_CLICK;
        case ID::DPAD_UP:
            return XInputID::DPAD_UP;
        case ID::DPAD_DOWN:
            return XInputID::DPAD_DOWN;
        case ID::DPAD_LEFT:
            return XInputID::DPAD_LEFT;
        case ID::DPAD_RIGHT:
            return XInputID::DPAD_RIGHT;
        case ID::LEFT_TRIGGER:
            return XInputID::LEFT_TRIGGER;
        case ID::RIGHT_TRIGGER:
            return XInputID::RIGHT_TRIGGER;
        default:
            return getStickDirectionRawID(id, XInputID::LEFT_ANALOG_STICK, XInputID::RIGHT_ANALOG_STICK);
    }
}

}  // namespace flixel::input::gamepad::mappings
