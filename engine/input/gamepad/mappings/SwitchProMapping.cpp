#include "engine/input/gamepad/mappings/SwitchProMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/SwitchProID.h"

namespace flixel::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::SwitchProID;

void SwitchProMapping::initValues() {
    leftStick = SwitchProID::LEFT_ANALOG_STICK;
    rightStick = SwitchProID::RIGHT_ANALOG_STICK;
    supportsMotion = true;
    supportsPointer = false;
}

int32_t SwitchProMapping::getID(int32_t rawID) const {
    switch (rawID) {
        case SwitchProID::B:
            return ID::A;
        case SwitchProID::A:
            return ID::B;
        case SwitchProID::Y:
            return ID::X;
        case SwitchProID::X:
            return ID::Y;
        case SwitchProID::L:
            return ID::LEFT_SHOULDER;
        case SwitchProID::R:
            return ID::RIGHT_SHOULDER;
        case SwitchProID::MINUS:
            return ID::BACK;
        case SwitchProID::PLUS:
            return ID::START;
        case SwitchProID::LEFT_STICK_CLICK:
            return ID::LEFT_STICK_CLICK;
        case SwitchProID::RIGHT_STICK_CLICK:
            return ID::RIGHT_STICK_CLICK;
        case SwitchProID::HOME:
            return ID::GUIDE;
        case SwitchProID::DPAD_UP:
            return ID::DPAD_UP;
        case SwitchProID::DPAD_DOWN:
            return ID::DPAD_DOWN;
        case SwitchProID::DPAD_LEFT:
            return ID::DPAD_LEFT;
        case SwitchProID::DPAD_RIGHT:
            return ID::DPAD_RIGHT;
        case SwitchProID::ZL:
            return ID::LEFT_TRIGGER;
        case SwitchProID::ZR:
            return ID::RIGHT_TRIGGER;
        case SwitchProID::CAPTURE:
            return ID::EXTRA_0;
        default:
            return getStickDirectionID(rawID, true);
    }
}

int32_t SwitchProMapping::getRawID(int32_t id) const {
    switch (id) {
        case ID::A:
            return SwitchProID::B;
        case ID::B:
            return SwitchProID::A;
        case ID::X:
            return SwitchProID::Y;
        case ID::Y:
            return SwitchProID::X;
        case ID::LEFT_SHOULDER:
            return SwitchProID::L;
        case ID::RIGHT_SHOULDER:
            return SwitchProID::R;
        case ID::BACK:
            return SwitchProID::MINUS;
        case ID::START:
            return SwitchProID::PLUS;
        case ID::LEFT_STICK_CLICK:
            return SwitchProID::LEFT_STICK_CLICK;
        case ID::RIGHT_STICK_CLICK:
            return SwitchProID::RIGHT_STICK_CLICK;
        case ID::GUIDE:
            return SwitchProID::HOME;
        case ID::DPAD_UP:
            return SwitchProID::DPAD_UP;
        case ID::DPAD_DOWN:
            return SwitchProID::DPAD_DOWN;
        case ID::DPAD_LEFT:
            return SwitchProID::DPAD_LEFT;
        case ID::DPAD_RIGHT:
            return SwitchProID::DPAD_RIGHT;
        case ID::LEFT_TRIGGER:
            return SwitchProID::ZL;
        case ID::RIGHT_TRIGGER:
            return SwitchProID::ZR;
        case ID::EXTRA_0:
            return SwitchProID::CAPTURE;
        default:
            return getStickDirectionRawID(id, SwitchProID::LEFT_ANALOG_STICK,
                                          SwitchProID::RIGHT_ANALOG_STICK);
    }
}

std::optional<std::string> SwitchProMapping::getInputLabel(int32_t id) const {
    switch (id) {
        case ID::A:
            return "b";
        case ID::B:
            return "a";
        case ID::X:
            return "y";
        case ID::Y:
            return "x";
        case ID::LEFT_SHOULDER:
            return "l";
        case ID::RIGHT_SHOULDER:
            return "r";
        case ID::BACK:
            return "minus";
        case ID::START:
            return "plus";
        case ID::GUIDE:
            return "home";
        case ID::LEFT_TRIGGER:
            return "zl";
        case ID::RIGHT_TRIGGER:
            return "zr";
        case ID::EXTRA_0:
            return "capture";
        default:
            return FlxGamepadMapping::getInputLabel(id);
    }
}

}  // namespace flixel::input::gamepad::mappings
