#include "engine/input/gamepad/mappings/MayflashWiiRemoteMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/MayflashWiiRemoteID.h"
#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"

namespace flixel::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::MayflashWiiRemoteID;

void MayflashWiiRemoteMapping::initValues() {
    supportsPointer = true;
}

FlxGamepadAttachment MayflashWiiRemoteMapping::set_attachment(FlxGamepadAttachment value) {
    leftStick = value == FlxGamepadAttachment::NONE ? MayflashWiiRemoteID::REMOTE_DPAD
                                                    : MayflashWiiRemoteID::LEFT_ANALOG_STICK;
    rightStick = value == FlxGamepadAttachment::WII_CLASSIC_CONTROLLER
                     ? MayflashWiiRemoteID::RIGHT_ANALOG_STICK
                     : nullptr;
    return FlxGamepadMapping::set_attachment(value);
}

std::optional<std::string> MayflashWiiRemoteMapping::getInputLabel(int32_t id) const {
    if (auto label = WiiRemoteMapping::getWiiInputLabel(id, attachment)) return label;
    return FlxGamepadMapping::getInputLabel(id);
}

int32_t MayflashWiiRemoteMapping::getIDNunchuk(int32_t rawID) const {
    switch (rawID) {
        case MayflashWiiRemoteID::NUNCHUK_A:
            return ID::A;
        case MayflashWiiRemoteID::NUNCHUK_B:
            return ID::B;
        case MayflashWiiRemoteID::NUNCHUK_ONE:
            return ID::X;
        case MayflashWiiRemoteID::NUNCHUK_TWO:
            return ID::Y;
        case MayflashWiiRemoteID::NUNCHUK_C:
            return ID::LEFT_SHOULDER;
        case MayflashWiiRemoteID::NUNCHUK_MINUS:
            return ID::BACK;
        case MayflashWiiRemoteID::NUNCHUK_PLUS:
            return ID::START;
        case MayflashWiiRemoteID::NUNCHUK_HOME:
            return ID::GUIDE;
        case MayflashWiiRemoteID::NUNCHUK_DPAD_UP:
            return ID::DPAD_UP;
        case MayflashWiiRemoteID::NUNCHUK_DPAD_DOWN:
            return ID::DPAD_DOWN;
        case MayflashWiiRemoteID::NUNCHUK_DPAD_LEFT:
            return ID::DPAD_LEFT;
        case MayflashWiiRemoteID::NUNCHUK_DPAD_RIGHT:
            return ID::DPAD_RIGHT;
        case MayflashWiiRemoteID::NUNCHUK_Z:
            return ID::LEFT_TRIGGER;
        default:
            return getStickDirectionID(rawID, false);
    }
}

int32_t MayflashWiiRemoteMapping::getIDClassicController(int32_t rawID) const {
    switch (rawID) {
        case MayflashWiiRemoteID::CLASSIC_B:
            return ID::A;
        case MayflashWiiRemoteID::CLASSIC_A:
            return ID::B;
        case MayflashWiiRemoteID::CLASSIC_Y:
            return ID::X;
        case MayflashWiiRemoteID::CLASSIC_X:
            return ID::Y;
        case MayflashWiiRemoteID::CLASSIC_ZL:
            return ID::LEFT_SHOULDER;
        case MayflashWiiRemoteID::CLASSIC_ZR:
            return ID::RIGHT_SHOULDER;
        case MayflashWiiRemoteID::CLASSIC_SELECT:
            return ID::BACK;
        case MayflashWiiRemoteID::CLASSIC_START:
            return ID::START;
        case MayflashWiiRemoteID::CLASSIC_HOME:
            return ID::GUIDE;
        case MayflashWiiRemoteID::CLASSIC_DPAD_UP:
            return ID::DPAD_UP;
        case MayflashWiiRemoteID::CLASSIC_DPAD_DOWN:
            return ID::DPAD_DOWN;
        case MayflashWiiRemoteID::CLASSIC_DPAD_LEFT:
            return ID::DPAD_LEFT;
        case MayflashWiiRemoteID::CLASSIC_DPAD_RIGHT:
            return ID::DPAD_RIGHT;
        case MayflashWiiRemoteID::CLASSIC_L:
            return ID::LEFT_TRIGGER;
        case MayflashWiiRemoteID::CLASSIC_R:
            return ID::RIGHT_TRIGGER;
        default:
            return getStickDirectionID(rawID, true);
    }
}

int32_t MayflashWiiRemoteMapping::getIDDefault(int32_t rawID) const {
    switch (rawID) {
        case MayflashWiiRemoteID::REMOTE_A:
            return ID::A;
        case MayflashWiiRemoteID::REMOTE_B:
            return ID::B;
        case MayflashWiiRemoteID::REMOTE_ONE:
            return ID::X;
        case MayflashWiiRemoteID::REMOTE_TWO:
            return ID::Y;
        case MayflashWiiRemoteID::REMOTE_MINUS:
            return ID::BACK;
        case MayflashWiiRemoteID::REMOTE_PLUS:
            return ID::START;
        case MayflashWiiRemoteID::REMOTE_HOME:
            return ID::GUIDE;
        case MayflashWiiRemoteID::REMOTE_DPAD_UP:
            return ID::DPAD_UP;
        case MayflashWiiRemoteID::REMOTE_DPAD_DOWN:
            return ID::DPAD_DOWN;
        case MayflashWiiRemoteID::REMOTE_DPAD_LEFT:
            return ID::DPAD_LEFT;
        case MayflashWiiRemoteID::REMOTE_DPAD_RIGHT:
            return ID::DPAD_RIGHT;
        default:
            return ID::NONE;
    }
}

int32_t MayflashWiiRemoteMapping::getRawNunchuk(int32_t id) const {
    switch (id) {
        case ID::A:
            return MayflashWiiRemoteID::NUNCHUK_A;
        case ID::B:
            return MayflashWiiRemoteID::NUNCHUK_B;
        case ID::X:
            return MayflashWiiRemoteID::NUNCHUK_ONE;
        case ID::Y:
            return MayflashWiiRemoteID::NUNCHUK_TWO;
        case ID::LEFT_SHOULDER:
            return MayflashWiiRemoteID::NUNCHUK_C;
        case ID::BACK:
            return MayflashWiiRemoteID::NUNCHUK_MINUS;
        case ID::START:
            return MayflashWiiRemoteID::NUNCHUK_PLUS;
        case ID::GUIDE:
            return MayflashWiiRemoteID::NUNCHUK_HOME;
        case ID::DPAD_UP:
            return MayflashWiiRemoteID::NUNCHUK_DPAD_UP;
        case ID::DPAD_DOWN:
            return MayflashWiiRemoteID::NUNCHUK_DPAD_DOWN;
        case ID::DPAD_LEFT:
            return MayflashWiiRemoteID::NUNCHUK_DPAD_LEFT;
        case ID::DPAD_RIGHT:
            return MayflashWiiRemoteID::NUNCHUK_DPAD_RIGHT;
        case ID::LEFT_TRIGGER:
            return MayflashWiiRemoteID::NUNCHUK_Z;
        case ID::POINTER_X:
            return MayflashWiiRemoteID::NUNCHUK_POINTER_X;
        case ID::POINTER_Y:
            return MayflashWiiRemoteID::NUNCHUK_POINTER_Y;
        default:
            return id < ID::RIGHT_STICK_DIGITAL_UP
                       ? getStickDirectionRawID(id, MayflashWiiRemoteID::LEFT_ANALOG_STICK, nullptr)
                       : -1;
    }
}

int32_t MayflashWiiRemoteMapping::getRawClassicController(int32_t id) const {
    switch (id) {
        case ID::A:
            return MayflashWiiRemoteID::CLASSIC_B;
        case ID::B:
            return MayflashWiiRemoteID::CLASSIC_A;
        case ID::X:
            return MayflashWiiRemoteID::CLASSIC_Y;
        case ID::Y:
            return MayflashWiiRemoteID::CLASSIC_X;
        case ID::LEFT_SHOULDER:
            return MayflashWiiRemoteID::CLASSIC_ZL;
        case ID::RIGHT_SHOULDER:
            return MayflashWiiRemoteID::CLASSIC_ZR;
        case ID::BACK:
            return MayflashWiiRemoteID::CLASSIC_SELECT;
        case ID::START:
            return MayflashWiiRemoteID::CLASSIC_START;
        case ID::GUIDE:
            return MayflashWiiRemoteID::CLASSIC_HOME;
        case ID::DPAD_UP:
            return MayflashWiiRemoteID::CLASSIC_DPAD_UP;
        case ID::DPAD_DOWN:
            return MayflashWiiRemoteID::CLASSIC_DPAD_DOWN;
        case ID::DPAD_LEFT:
            return MayflashWiiRemoteID::CLASSIC_DPAD_LEFT;
        case ID::DPAD_RIGHT:
            return MayflashWiiRemoteID::CLASSIC_DPAD_RIGHT;
        case ID::LEFT_TRIGGER:
            return MayflashWiiRemoteID::CLASSIC_L;
        case ID::RIGHT_TRIGGER:
            return MayflashWiiRemoteID::CLASSIC_R;
        case ID::EXTRA_0:
            return MayflashWiiRemoteID::CLASSIC_ONE;
        case ID::EXTRA_1:
            return MayflashWiiRemoteID::CLASSIC_TWO;
        default:
            return getStickDirectionRawID(id, MayflashWiiRemoteID::LEFT_ANALOG_STICK,
                                          MayflashWiiRemoteID::RIGHT_ANALOG_STICK);
    }
}

int32_t MayflashWiiRemoteMapping::getRawDefault(int32_t id) const {
    switch (id) {
        case ID::A:
            return MayflashWiiRemoteID::REMOTE_A;
        case ID::B:
            return MayflashWiiRemoteID::REMOTE_B;
        case ID::X:
            return MayflashWiiRemoteID::REMOTE_ONE;
        case ID::Y:
            return MayflashWiiRemoteID::REMOTE_TWO;
        case ID::BACK:
            return MayflashWiiRemoteID::REMOTE_MINUS;
        case ID::START:
            return MayflashWiiRemoteID::REMOTE_PLUS;
        case ID::GUIDE:
            return MayflashWiiRemoteID::REMOTE_HOME;
        case ID::DPAD_UP:
            return MayflashWiiRemoteID::REMOTE_DPAD_UP;
        case ID::DPAD_DOWN:
            return MayflashWiiRemoteID::REMOTE_DPAD_DOWN;
        case ID::DPAD_LEFT:
            return MayflashWiiRemoteID::REMOTE_DPAD_LEFT;
        case ID::DPAD_RIGHT:
            return MayflashWiiRemoteID::REMOTE_DPAD_RIGHT;
        default:
            return -1;
    }
}

}  // namespace flixel::input::gamepad::mappings
