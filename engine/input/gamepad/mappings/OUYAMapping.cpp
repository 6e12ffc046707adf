#include "engine/input/gamepad/mappings/OUYAMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/OUYAID.h"

namespace flixel::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::OUYAID;

void OUYAMapping::initValues() {
    leftStick = OUYAID::LEFT_ANALOG_STICK;
    rightStick = OUYAID::RIGHT_ANALOG_STICK;
    supportsMotion = false;
    supportsPointer = false;
}

int32_t OUYAMapping::getID(int32_t rawID) const {
    switch (rawID) {
        case OUYAID::O:
            return ID::A;
        case OUYAID::A:
            return ID::B;
        case OUYAID::U:
            return ID::X;
        case OUYAID::Y:
            return ID::Y;
        case OUYAID::LB:
            return ID::LEFT_SHOULDER;
        case OUYAID::RB:
            return ID::RIGHT_SHOULDER;
        case OUYAID::LEFT_STICK_CLICK:
            return ID::LEFT_STICK_CLICK;
        case OUYAID::RIGHT_STICK_CLICK:
            return ID::RIGHT_STICK_CLICK;
        case OUYAID::HOME:
            return ID::GUIDE;
        case OUYAID::DPAD_UP:
            return ID::DPAD_UP;
        case OUYAID::DPAD_DOWN:
            return ID::DPAD_DOWN;
        case OUYAID::DPAD_LEFT:
            return ID::DPAD_LEFT;
        case OUYAID::DPAD_RIGHT:
            return ID::DPAD_RIGHT;
        case OUYAID::LEFT_TRIGGER:
            return ID::LEFT_TRIGGER;
        case OUYAID::RIGHT_TRIGGER:
            return ID::RIGHT_TRIGGER;
        default:
            return getStickDirectionID(rawID, true);
    }
}

int32_t OUYAMapping::getRawID(int32_t id) const {
    switch (id) {
        case ID::A:
            return OUYAID::O;
        case ID::B:
            return OUYAID::A;
        case ID::X:
            return OUYAID::U;
        case ID::Y:
            return OUYAID::Y;
        case ID::LEFT_SHOULDER:
            return OUYAID::LB;
        case ID::RIGHT_SHOULDER:
            return OUYAID::RB;
        case ID::LEFT_STICK_CLICK:
            return OUYAID::LEFT_STICK_CLICK;
        case ID::RIGHT_STICK_CLICK:
            return OUYAID::RIGHT_STICK_CLICK;
        case ID::GUIDE:
            return OUYAID::HOME;
        case ID::DPAD_UP:
            return OUYAID::DPAD_UP;
        case ID::DPAD_DOWN:
            return OUYAID::DPAD_DOWN;
        case ID::DPAD_LEFT:
            return OUYAID::DPAD_LEFT;
        case ID::DPAD_RIGHT:
            return OUYAID::DPAD_RIGHT;
        case ID::LEFT_TRIGGER:
            return OUYAID::LEFT_TRIGGER;
        case ID::RIGHT_TRIGGER:
            return OUYAID::RIGHT_TRIGGER;
        default:
            return getStickDirectionRawID(id, OUYAID::LEFT_ANALOG_STICK, OUYAID::RIGHT_ANALOG_STICK);
    }
}

std::optional<std::string> OUYAMapping::getInputLabel(int32_t id) const {
    switch (id) {
        case ID::A:
            return "o";
        case ID::B:
            return "a";
        case ID::X:
            return "u";
        case ID::Y:
            return "y";
        case ID::GUIDE:
            return "home";
        default:
            return FlxGamepadMapping::getInputLabel(id);
    }
}

}  // namespace flixel::input::gamepad::mappings
