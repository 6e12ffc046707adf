#include "engine/input/gamepad/mappings/PS4Mapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/PS4ID.h"

namespace flixel::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::PS4ID;

void PS4Mapping::initValues() {
    leftStick = PS4ID::LEFT_ANALOG_STICK;
    rightStick = PS4ID::RIGHT_ANALOG_STICK;
    supportsMotion = true;
    supportsPointer = true;
}

int32_t PS4Mapping::getID(int32_t rawID) const {
    switch (rawID) {
        case PS4ID::X:
            return ID::A;
        case PS4ID::CIRCLE:
            return ID::B;
        case PS4ID::SQUARE:
            return ID::X;
        case PS4ID::TRIANGLE:
            return ID::Y;
        case PS4ID::L1:
            return ID::LEFT_SHOULDER;
        case PS4ID::R1:
            return ID::RIGHT_SHOULDER;
        case PS4ID::SHARE:
            return ID::BACK;
        case PS4ID::OPTIONS:
            return ID::START;
        case PS4ID::LEFT_STICK_CLICK:
            return ID::LEFT_STICK_CLICK;
        case PS4ID::RIGHT_STICK_CLICK:
            return ID::RIGHT_STICK_CLICK;
        case PS4ID::PS:
            return ID::GUIDE;
        case PS4ID::DPAD_UP:
            return ID::DPAD_UP;
        case PS4ID::DPAD_DOWN:
            return ID::DPAD_DOWN;
        case PS4ID::DPAD_LEFT:
            return ID::DPAD_LEFT;
        case PS4ID::DPAD_RIGHT:
            return ID::DPAD_RIGHT;
        default:
            return getStickDirectionID(rawID, true);
    }
}

int32_t PS4Mapping::getRawID(int32_t id) const {
    switch (id) {
        case ID::A:
            return PS4ID::X;
        case ID::B:
            return PS4ID::CIRCLE;
        case ID::X:
            return PS4ID::SQUARE;
        case ID::Y:
            return PS4ID::TRIANGLE;
        case ID::LEFT_SHOULDER:
            return PS4ID::L1;
        case ID::RIGHT_SHOULDER:
            return PS4ID::R1;
        case ID::BACK:
            return PS4ID::SHARE;
        case ID::START:
            return PS4ID::OPTIONS;
        case ID::LEFT_STICK_CLICK:
            return PS4ID::LEFT_STICK_CLICK;
        case ID::RIGHT_STICK_CLICK:
            return PS4ID::RIGHT_STICK_CLICK;
        case ID::GUIDE:
            return PS4ID::PS;
        case ID::DPAD_UP:
            return PS4ID::DPAD_UP;
        case ID::DPAD_DOWN:
            return PS4ID::DPAD_DOWN;
        case ID::DPAD_LEFT:
            return PS4ID::DPAD_LEFT;
        case ID::DPAD_RIGHT:
            return PS4ID::DPAD_RIGHT;
        case ID::LEFT_TRIGGER:
            return PS4ID::L2;
        case ID::RIGHT_TRIGGER:
            return PS4ID::R2;
        default:
            return getStickDirectionRawID(id, PS4ID::LEFT_ANALOG_STICK, PS4ID::RIGHT_ANALOG_STICK);
    }
}

std::optional<std::string> PS4Mapping::getInputLabel(int32_t id) const {
    switch (id) {
        case ID::A:
            return "x";
        case ID::B:
            return "circle";
        case ID::X:
            return "square";
        case ID::Y:
            return "triangle";
        case ID::LEFT_SHOULDER:
            return "l1";
        case ID::RIGHT_SHOULDER:
            return "r1";
        case ID::BACK:
            return "share";
        case ID::START:
            return "options";
        case ID::GUIDE:
            return "ps";
        case ID::LEFT_TRIGGER:
            return "l2";
        case ID::RIGHT_TRIGGER:
            return "r2";
        default:
            return FlxGamepadMapping::getInputLabel(id);
    }
}

}  // namespace flixel::input::gamepad::mappings
