#include "engine/input/gamepad/mappings/SwitchJoyconRightMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/SwitchJoyconRightID.h"

namespace flixel::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::SwitchJoyconRightID;

void SwitchJoyconRightMapping::initValues() {
    leftStick = SwitchJoyconRightID::LEFT_ANALOG_STICK;
    rightStick = nullptr;
    supportsMotion = true;
    supportsPointer = false;
}

int32_t SwitchJoyconRightMapping::getID(int32_t rawID) const {
    switch (rawID) {
        case SwitchJoyconRightID::A:
            return ID::A;
        case SwitchJoyconRightID::X:
            return ID::B;
        case SwitchJoyconRightID::B:
            return ID::X;
        case SwitchJoyconRightID::Y:
            return ID::Y;
        case SwitchJoyconRightID::SL:
            return ID::LEFT_SHOULDER;
        case SwitchJoyconRightID::SR:
            return ID::RIGHT_SHOULDER;
        case SwitchJoyconRightID::PLUS:
            return ID::START;
        case SwitchJoyconRightID::LEFT_STICK_CLICK:
            return ID::LEFT_STICK_CLICK;
        case SwitchJoyconRightID::HOME:
            return ID::GUIDE;
        case SwitchJoyconRightID::ZR:
            return ID::RIGHT_TRIGGER;
        case SwitchJoyconRightID::R:
            return ID::EXTRA_0;
        default:
            return getStickDirectionID(rawID, false);
    }
}

int32_t SwitchJoyconRightMapping::getRawID(int32_t id) const {
    switch (id) {
        case ID::A:
            return SwitchJoyconRightID::A;
        case ID::B:
            return SwitchJoyconRightID::X;
        case ID::X:
            return SwitchJoyconRightID::B;
        case ID::Y:
            return SwitchJoyconRightID::Y;
        case ID::LEFT_SHOULDER:
            return SwitchJoyconRightID::SL;
        case ID::RIGHT_SHOULDER:
            return SwitchJoyconRightID::SR;
        case ID::START:
            return SwitchJoyconRightID::PLUS;
        case ID::LEFT_STICK_CLICK:
            return SwitchJoyconRightID::LEFT_STICK_CLICK;
        case ID::GUIDE:
            return SwitchJoyconRightID::HOME;
        case ID::RIGHT_TRIGGER:
            return SwitchJoyconRightID::ZR;
        case ID::EXTRA_0:
            return SwitchJoyconRightID::R;
        default:
            return getStickDirectionRawID(id, SwitchJoyconRightID::LEFT_ANALOG_STICK, nullptr);
    }
}

std::optional<std::string> SwitchJoyconRightMapping::getInputLabel(int32_t id) const {
    switch (id) {
        case ID::A:
            return "a";
        case ID::B:
            return "x";
        case ID::X:
            return "b";
        case ID::Y:
            return "y";
        case ID::LEFT_SHOULDER:
            return "sl";
        case ID::RIGHT_SHOULDER:
            return "sr";
        case ID::START:
            return "plus";
        case ID::GUIDE:
            return "home";
        case ID::RIGHT_TRIGGER:
            return "zr";
        case ID::EXTRA_0:
            return "r";
        default:
            return FlxGamepadMapping::getInputLabel(id);
    }
}

}  // namespace flixel::input::gamepad::mappings
