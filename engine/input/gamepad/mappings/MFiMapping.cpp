#include "engine/input/gamepad/mappings/MFiMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/MFiID.h"

namespace flixel::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::MFiID;

void MFiMapping::initValues() {
    leftStick = MFiID::LEFT_ANALOG_STICK;
    rightStick = MFiID::RIGHT_ANALOG_STICK;
    supportsMotion = false;
    supportsPointer = false;
}

int32_t MFiMapping::getID(int32_t rawID) const {
    switch (rawID) {
        case MFiID::A:
            return ID::A;
        case MFiID::B:
            return ID::B;
        case MFiID::X:
            return ID::X;
        case MFiID::Y:
            return ID::Y;
        case MFiID::LB:
            return ID::LEFT_SHOULDER;
        case MFiID::RB:
            return ID::RIGHT_SHOULDER;
        case MFiID::BACK:
            return ID::BACK;
        case MFiID::START:
            return ID::START;
        case MFiID::LEFT_STICK_CLICK:
            return ID::LEFT_STICK_CLICK;
        case MFiID::RIGHT_STICK_CLICK:
            return ID::RIGHT_STICK_CLICK;
        case MFiID::GUIDE:
            return ID::GUIDE;
        case MFiID::DPAD_UP:
            return ID::DPAD_UP;
        case MFiID::DPAD_DOWN:
            return ID::DPAD_DOWN;
        case MFiID::DPAD_LEFT:
            return ID::DPAD_LEFT;
        case MFiID::DPAD_RIGHT:
            return ID::DPAD_RIGHT;
        default:
            return getStickDirectionID(rawID, true);
    }
}

int32_t MFiMapping::getRawID(int32_t id) const {
    switch (id) {
        case ID::A:
            return MFiID::A;
        case ID::B:
            return MFiID::B;
        case ID::X:
            return MFiID::X;
        case ID::Y:
            return MFiID::Y;
        case ID::LEFT_SHOULDER:
            return MFiID::LB;
        case ID::RIGHT_SHOULDER:
            return MFiID::RB;
        case ID::BACK:
            return MFiID::BACK;
        case ID::START:
            return MFiID::START;
        case ID::LEFT_STICK_CLICK:
            return MFiID::LEFT_STICK_CLICK;
        case ID::RIGHT_STICK_CLICK:
            return MFiID::RIGHT_STICK_CLICK;
        case ID::GUIDE:
            return MFiID::GUIDE;
        case ID::DPAD_UP:
            return MFiID::DPAD_UP;
        case ID::DPAD_DOWN:
            return MFiID::DPAD_DOWN;
        case ID::DPAD_LEFT:
            return MFiID::DPAD_LEFT;
        case ID::DPAD_RIGHT:
            return MFiID::DPAD_RIGHT;
        case ID::LEFT_TRIGGER:
            return MFiID::LEFT_TRIGGER;
        case ID::RIGHT_TRIGGER:
            return MFiID::RIGHT_TRIGGER;
        default:
            return getStickDirectionRawID(id, MFiID::LEFT_ANALOG_STICK, MFiID::RIGHT_ANALOG_STICK);
    }
}

}  // namespace flixel::input::gamepad::mappings
