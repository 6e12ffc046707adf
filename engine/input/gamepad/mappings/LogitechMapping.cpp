#include "engine/input/gamepad/mappings/LogitechMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/LogitechID.h"

namespace flixel::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::LogitechID;

void LogitechMapping::initValues() {
    leftStick = LogitechID::LEFT_ANALOG_STICK;
    rightStick = LogitechID::RIGHT_ANALOG_STICK;
    supportsMotion = false;
    supportsPointer = false;
}

int32_t LogitechMapping::getID(int32_t rawID) const {
    switch (rawID) {
        case LogitechID::TWO:
            return ID::A;
        case LogitechID::THREE:
            return ID::B;
        case LogitechID::ONE:
            return ID::X;
        case LogitechID::FOUR:
            return ID::Y;
        case LogitechID::FIVE:
            return ID::LEFT_SHOULDER;
        case LogitechID::SIX:
            return ID::RIGHT_SHOULDER;
        case LogitechID::NINE:
            return ID::BACK;
        case LogitechID::TEN:
            return ID::START;
        case LogitechID::LEFT_STICK_CLICK:
            return ID::LEFT_STICK_CLICK;
        case LogitechID::RIGHT_STICK_CLICK:
            return ID::RIGHT_STICK_CLICK;
        case LogitechID::LOGITECH:
            return ID::GUIDE;
        case LogitechID::DPAD_UP:
            return ID::DPAD_UP;
        case LogitechID::DPAD_DOWN:
            return ID::DPAD_DOWN;
        case LogitechID::DPAD_LEFT:
            return ID::DPAD_LEFT;
        case LogitechID::DPAD_RIGHT:
            return ID::DPAD_RIGHT;
        case LogitechID::SEVEN:
            return ID::LEFT_TRIGGER;
        case LogitechID::EIGHT:
            return ID::RIGHT_TRIGGER;
        default:
            return getStickDirectionID(rawID, true);
    }
}

int32_t LogitechMapping::getRawID(int32_t id) const {
    switch (id) {
        case ID::A:
            return LogitechID::TWO;
        case ID::B:
            return LogitechID::THREE;
        case ID::X:
            return LogitechID::ONE;
        case ID::Y:
            return LogitechID::FOUR;
        case ID::LEFT_SHOULDER:
            return LogitechID::FIVE;
        case ID::RIGHT_SHOULDER:
            return LogitechID::SIX;
        case ID::BACK:
            return LogitechID::NINE;
        case ID::START:
            return LogitechID::TEN;
        case ID::LEFT_STICK_CLICK:
            return LogitechID::LEFT_STICK_CLICK;
        case ID::RIGHT_STICK_CLICK:
            return LogitechID::RIGHT_STICK_CLICK;
        case ID::GUIDE:
            return LogitechID::LOGITECH;
        case ID::DPAD_UP:
            return LogitechID::DPAD_UP;
        case ID::DPAD_DOWN:
            return LogitechID::DPAD_DOWN;
        case ID::DPAD_LEFT:
            return LogitechID::DPAD_LEFT;
        case ID::DPAD_RIGHT:
            return LogitechID::DPAD_RIGHT;
        case ID::LEFT_TRIGGER:
            return LogitechID::SEVEN;
        case ID::RIGHT_TRIGGER:
            return LogitechID::EIGHT;
        default:
            return getStickDirectionRawID(id, LogitechID::LEFT_ANALOG_STICK, LogitechID::RIGHT_ANALOG_STICK);
    }
}

std::optional<std::string> LogitechMapping::getInputLabel(int32_t id) const {
    switch (id) {
        case ID::A:
            return "2";
        case ID::B:
            return "3";
        case ID::X:
            return "1";
        case ID::Y:
            return "4";
        case ID::LEFT_SHOULDER:
            return "5";
        case ID::RIGHT_SHOULDER:
            return "6";
        case ID::BACK:
            return "9";
        case ID::START:
            return "10";
        case ID::GUIDE:
            return "logitech";
        case ID::LEFT_TRIGGER:
            return "7";
        case ID::RIGHT_TRIGGER:
            return "8";
        default:
            return FlxGamepadMapping::getInputLabel(id);
    }
}

}  // namespace flixel::input::gamepad::mappings
