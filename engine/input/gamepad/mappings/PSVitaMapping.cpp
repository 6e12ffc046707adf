#include "engine/input/gamepad/mappings/PSVitaMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/PSVitaID.h"

namespace flixel::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::PSVitaID;

void PSVitaMapping::initValues() {
    leftStick = PSVitaID::LEFT_ANALOG_STICK;
    rightStick = PSVitaID::RIGHT_ANALOG_STICK;
    supportsMotion = false;
    supportsPointer = false;
}

int32_t PSVitaMapping::getID(int32_t rawID) const {
    switch (rawID) {
        case PSVitaID::X:
            return ID::A;
        case PSVitaID::CIRCLE:
            return ID::B;
        case PSVitaID::SQUARE:
            return ID::X;
        case PSVitaID::TRIANGLE:
            return ID::Y;
        case PSVitaID::L:
            return ID::LEFT_SHOULDER;
        case PSVitaID::R:
            return ID::RIGHT_SHOULDER;
        case PSVitaID::SELECT:
            return ID::BACK;
        case PSVitaID::START:
            return ID::START;
        case PSVitaID::DPAD_UP:
            return ID::DPAD_UP;
        case PSVitaID::DPAD_DOWN:
            return ID::DPAD_DOWN;
        case PSVitaID::DPAD_LEFT:
            return ID::DPAD_LEFT;
        case PSVitaID::DPAD_RIGHT:
            return ID::DPAD_RIGHT;
        default:
            return getStickDirectionID(rawID, true);
    }
}

int32_t PSVitaMapping::getRawID(int32_t id) const {
    switch (id) {
        case ID::A:
            return PSVitaID::X;
        case ID::B:
            return PSVitaID::CIRCLE;
        case ID::X:
            return PSVitaID::SQUARE;
        case ID::Y:
            return PSVitaID::TRIANGLE;
        case ID::LEFT_SHOULDER:
            return PSVitaID::L;
        case ID::RIGHT_SHOULDER:
            return PSVitaID::R;
        case ID::BACK:
            return PSVitaID::SELECT;
        case ID::START:
            return PSVitaID::START;
        case ID::DPAD_UP:
            return PSVitaID::DPAD_UP;
        case ID::DPAD_DOWN:
            return PSVitaID::DPAD_DOWN;
        case ID::DPAD_LEFT:
            return PSVitaID::DPAD_LEFT;
        case ID::DPAD_RIGHT:
            return PSVitaID::DPAD_RIGHT;
        default:
            return getStickDirectionRawID(id, PSVitaID::LEFT_ANALOG_STICK, PSVitaID::RIGHT_ANALOG_STICK);
    }
}

bool PSVitaMapping::isAxisFlipped(int32_t axisID) const {
    return axisID == PSVitaID::LEFT_ANALOG_STICK->y || axisID == PSVitaID::RIGHT_ANALOG_STICK->y;
}

std::optional<std::string> PSVitaMapping::getInputLabel(int32_t id) const {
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
            return "select";
        case ID::LEFT_TRIGGER:
            return "l2";
        case ID::RIGHT_TRIGGER:
            return "r2";
        default:
            return FlxGamepadMapping::getInputLabel(id);
    }
}

}  // namespace flixel::input::gamepad::mappings
