#include "engine/input/gamepad/mappings/SwitchJoyconLeftMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/SwitchJoyconLeftID.h"

namespace flixel::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::SwitchJoyconLeftID;

void SwitchJoyconLeftMapping::initValues() {
    leftStick = SwitchJoyconLeftID::LEFT_ANALOG_STICK;
    rightStick = nullptr;
    supportsMotion = true;
    supportsPointer = false;
}

int32_t SwitchJoyconLeftMapping::getID(int32_t rawID) const {
    switch (rawID) {
        case SwitchJoyconLeftID::DOWN:
            return ID::A;
        case SwitchJoyconLeftID::RIGHT:
            return ID::B;
        case SwitchJoyconLeftID::LEFT:
            return ID::X;
        case SwitchJoyconLeftID::UP:
            return ID::Y;
        case SwitchJoyconLeftID::SL:
            return ID::LEFT_SHOULDER;
        case SwitchJoyconLeftID::SR:
            return ID::RIGHT_SHOULDER;
        case SwitchJoyconLeftID::MINUS:
            return ID::START;
        case SwitchJoyconLeftID::LEFT_STICK_CLICK:
            return ID::LEFT_STICK_CLICK;
        case SwitchJoyconLeftID::ZL:
            return ID::LEFT_TRIGGER;
        case SwitchJoyconLeftID::L:
            return ID::EXTRA_0;
        default:
            return getStickDirectionID(rawID, false);
    }
}

int32_t SwitchJoyconLeftMapping::getRawID(int32_t id) const {
    switch (id) {
        case ID::A:
            return SwitchJoyconLeftID::DOWN;
        case ID::B:
            return SwitchJoyconLeftID::RIGHT;
        case ID::X:
            return SwitchJoyconLeftID::LEFT;
        case ID::Y:
            return SwitchJoyconLeftID::UP;
        case ID::LEFT_SHOULDER:
            return SwitchJoyconLeftID::SL;
        case ID::RIGHT_SHOULDER:
            return SwitchJoyconLeftID::SR;
        case ID::START:
            return SwitchJoyconLeftID::MINUS;
        case ID::LEFT_STICK_CLICK:
            return SwitchJoyconLeftID::LEFT_STICK_CLICK;
        case ID::LEFT_TRIGGER:
            return SwitchJoyconLeftID::ZL;
        case ID::EXTRA_0:
            return SwitchJoyconLeftID::L;
        default:
            return getStickDirectionRawID(id, SwitchJoyconLeftID::LEFT_ANALOG_STICK, nullptr);
    }
}

std::optional<std::string> SwitchJoyconLeftMapping::getInputLabel(int32_t id) const {
    switch (id) {
        case ID::A:
            return "down";
        case ID::B:
            return "right";
        case ID::X:
            return "left";
        case ID::Y:
            return "up";
        case ID::LEFT_SHOULDER:
            return "sl";
        case ID::RIGHT_SHOULDER:
            return "sr";
        case ID::START:
            return "minus";
        case ID::LEFT_TRIGGER:
            return "zl";
        case ID::EXTRA_0:
            return "l";
        default:
            return FlxGamepadMapping::getInputLabel(id);
    }
}

}  // namespace flixel::input::gamepad::mappings
