#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/WiiRemoteID.h"

namespace flixel::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::WiiRemoteID;

void WiiRemoteMapping::initValues() {
    supportsMotion = true;
    supportsPointer = false;
}

FlxGamepadAttachment WiiRemoteMapping::set_attachment(FlxGamepadAttachment value) {
    leftStick =
        value == FlxGamepadAttachment::NONE ? WiiRemoteID::REMOTE_DPAD : WiiRemoteID::LEFT_ANALOG_STICK;
    rightStick =
        value == FlxGamepadAttachment::WII_CLASSIC_CONTROLLER ? WiiRemoteID::RIGHT_ANALOG_STICK : nullptr;
    return FlxGamepadMapping::set_attachment(value);
}

std::optional<std::string> WiiRemoteMapping::getInputLabel(int32_t id) const {
    if (auto label = WiiRemoteMapping::getWiiInputLabel(id, attachment)) return label;
    return FlxGamepadMapping::getInputLabel(id);
}

int32_t WiiRemoteMapping::getIDNunchuk(int32_t rawID) const {
    switch (rawID) {
        case WiiRemoteID::NUNCHUK_A:
            return ID::A;
        case WiiRemoteID::NUNCHUK_B:
            return ID::B;
        case WiiRemoteID::NUNCHUK_ONE:
            return ID::X;
        case WiiRemoteID::NUNCHUK_TWO:
            return ID::Y;
        case WiiRemoteID::NUNCHUK_C:
            return ID::LEFT_SHOULDER;
        case WiiRemoteID::NUNCHUK_MINUS:
            return ID::BACK;
        case WiiRemoteID::NUNCHUK_PLUS:
            return ID::START;
        case WiiRemoteID::NUNCHUK_HOME:
            return ID::GUIDE;
        case WiiRemoteID::NUNCHUK_DPAD_UP:
            return ID::DPAD_UP;
        case WiiRemoteID::NUNCHUK_DPAD_DOWN:
            return ID::DPAD_DOWN;
        case WiiRemoteID::NUNCHUK_DPAD_LEFT:
            return ID::DPAD_LEFT;
        case WiiRemoteID::NUNCHUK_DPAD_RIGHT:
            return ID::DPAD_RIGHT;
        case WiiRemoteID::NUNCHUK_Z:
            return ID::LEFT_TRIGGER;
        default:
            return getStickDirectionID(rawID, false);
    }
}

int32_t WiiRemoteMapping::getIDClassicController(int32_t rawID) const {
    switch (rawID) {
        case WiiRemoteID::CLASSIC_B:
            return ID::A;
        case WiiRemoteID::CLASSIC_A:
            return ID::B;
        case WiiRemoteID::CLASSIC_Y:
            return ID::X;
        case WiiRemoteID::CLASSIC_X:
            return ID::Y;
        case WiiRemoteID::CLASSIC_ZL:
            return ID::LEFT_SHOULDER;
        case WiiRemoteID::CLASSIC_ZR:
            return ID::RIGHT_SHOULDER;
        case WiiRemoteID::CLASSIC_SELECT:
            return ID::BACK;
        case WiiRemoteID::CLASSIC_START:
            return ID::START;
        case WiiRemoteID::CLASSIC_HOME:
            return ID::GUIDE;
        case WiiRemoteID::CLASSIC_DPAD_UP:
            return ID::DPAD_UP;
        case WiiRemoteID::CLASSIC_DPAD_DOWN:
            return ID::DPAD_DOWN;
        case WiiRemoteID::CLASSIC_DPAD_LEFT:
            return ID::DPAD_LEFT;
        case WiiRemoteID::CLASSIC_DPAD_RIGHT:
            return ID::DPAD_RIGHT;
        case WiiRemoteID::CLASSIC_L:
            return ID::LEFT_TRIGGER;
        case WiiRemoteID::CLASSIC_R:
            return ID::RIGHT_TRIGGER;
        case WiiRemoteID::CLASSIC_ONE:
            return ID::EXTRA_0;
        case WiiRemoteID::CLASSIC_TWO:
            return ID::EXTRA_1;
        default:
            return getStickDirectionID(rawID, true);
    }
}

int32_t WiiRemoteMapping::getIDDefault(int32_t rawID) const {
    switch (rawID) {
        case WiiRemoteID::REMOTE_A:
            return ID::A;
        case WiiRemoteID::REMOTE_B:
            return ID::B;
        case WiiRemoteID::REMOTE_ONE:
            return ID::X;
        case WiiRemoteID::REMOTE_TWO:
            return ID::Y;
        case WiiRemoteID::REMOTE_MINUS:
            return ID::BACK;
        case WiiRemoteID::REMOTE_PLUS:
            return ID::START;
        case WiiRemoteID::REMOTE_HOME:
            return ID::GUIDE;
        case WiiRemoteID::REMOTE_DPAD_UP:
            return ID::DPAD_UP;
        case WiiRemoteID::REMOTE_DPAD_DOWN:
            return ID::DPAD_DOWN;
        case WiiRemoteID::REMOTE_DPAD_LEFT:
            return ID::DPAD_LEFT;
        case WiiRemoteID::REMOTE_DPAD_RIGHT:
            return ID::DPAD_RIGHT;
        default:
            return ID::NONE;
    }
}

int32_t WiiRemoteMapping::getRawNunchuk(int32_t id) const {
    switch (id) {
        case ID::A:
            return WiiRemoteID::NUNCHUK_A;
        case ID::B:
            return WiiRemoteID::NUNCHUK_B;
        case ID::X:
            return WiiRemoteID::NUNCHUK_ONE;
        case ID::Y:
            return WiiRemoteID::NUNCHUK_TWO;
        case ID::LEFT_SHOULDER:
            return WiiRemoteID::NUNCHUK_C;
        case ID::BACK:
            return WiiRemoteID::NUNCHUK_MINUS;
        case ID::START:
            return WiiRemoteID::NUNCHUK_PLUS;
        case ID::GUIDE:
            return WiiRemoteID::NUNCHUK_HOME;
        case ID::DPAD_UP:
            return WiiRemoteID::NUNCHUK_DPAD_UP;
        case ID::DPAD_DOWN:
            return WiiRemoteID::NUNCHUK_DPAD_DOWN;
        case ID::DPAD_LEFT:
            return WiiRemoteID::NUNCHUK_DPAD_LEFT;
        case ID::DPAD_RIGHT:
            return WiiRemoteID::NUNCHUK_DPAD_RIGHT;
        case ID::LEFT_TRIGGER:
            return WiiRemoteID::NUNCHUK_Z;
        case ID::TILT_PITCH:
            return WiiRemoteID::NUNCHUK_TILT_PITCH;
        case ID::TILT_ROLL:
            return WiiRemoteID::NUNCHUK_TILT_ROLL;
        default:
            return id < ID::RIGHT_STICK_DIGITAL_UP
                       ? getStickDirectionRawID(id, WiiRemoteID::LEFT_ANALOG_STICK, nullptr)
                       : -1;
    }
}

int32_t WiiRemoteMapping::getRawClassicController(int32_t id) const {
    switch (id) {
        case ID::A:
            return WiiRemoteID::CLASSIC_B;
        case ID::B:
            return WiiRemoteID::CLASSIC_A;
        case ID::X:
            return WiiRemoteID::CLASSIC_Y;
        case ID::Y:
            return WiiRemoteID::CLASSIC_X;
        case ID::LEFT_SHOULDER:
            return WiiRemoteID::CLASSIC_ZL;
        case ID::RIGHT_SHOULDER:
            return WiiRemoteID::CLASSIC_ZR;
        case ID::BACK:
            return WiiRemoteID::CLASSIC_SELECT;
        case ID::START:
            return WiiRemoteID::CLASSIC_START;
        case ID::GUIDE:
            return WiiRemoteID::CLASSIC_HOME;
        case ID::DPAD_UP:
            return WiiRemoteID::CLASSIC_DPAD_UP;
        case ID::DPAD_DOWN:
            return WiiRemoteID::CLASSIC_DPAD_DOWN;
        case ID::DPAD_LEFT:
            return WiiRemoteID::CLASSIC_DPAD_LEFT;
        case ID::DPAD_RIGHT:
            return WiiRemoteID::CLASSIC_DPAD_RIGHT;
        case ID::LEFT_TRIGGER:
            return WiiRemoteID::CLASSIC_L;
        case ID::RIGHT_TRIGGER:
            return WiiRemoteID::CLASSIC_R;
        case ID::EXTRA_0:
            return WiiRemoteID::CLASSIC_ONE;
        case ID::EXTRA_1:
            return WiiRemoteID::CLASSIC_TWO;
        default:
            return getStickDirectionRawID(id, WiiRemoteID::LEFT_ANALOG_STICK,
                                          WiiRemoteID::RIGHT_ANALOG_STICK);
    }
}

int32_t WiiRemoteMapping::getRawDefault(int32_t id) const {
    switch (id) {
        case ID::A:
            return WiiRemoteID::REMOTE_A;
        case ID::B:
            return WiiRemoteID::REMOTE_B;
        case ID::X:
            return WiiRemoteID::REMOTE_ONE;
        case ID::Y:
            return WiiRemoteID::REMOTE_TWO;
        case ID::BACK:
            return WiiRemoteID::REMOTE_MINUS;
        case ID::START:
            return WiiRemoteID::REMOTE_PLUS;
        case ID::GUIDE:
            return WiiRemoteID::REMOTE_HOME;
        case ID::DPAD_UP:
            return WiiRemoteID::REMOTE_DPAD_UP;
        case ID::DPAD_DOWN:
            return WiiRemoteID::REMOTE_DPAD_DOWN;
        case ID::DPAD_LEFT:
            return WiiRemoteID::REMOTE_DPAD_LEFT;
        case ID::DPAD_RIGHT:
            return WiiRemoteID::REMOTE_DPAD_RIGHT;
        case ID::TILT_PITCH:
            return WiiRemoteID::REMOTE_TILT_PITCH;
        case ID::TILT_ROLL:
            return WiiRemoteID::REMOTE_TILT_ROLL;
        default:
            return -1;
    }
}

bool WiiRemoteMapping::isAxisFlipped(int32_t axisID) const {
    return axisID == 4;
}

bool WiiRemoteMapping::isAxisForMotion(int32_t axisID) const {
    if (attachment == FlxGamepadAttachment::WII_CLASSIC_CONTROLLER) return false;
    return axisID == 2 || axisID == 3;
}

std::optional<std::string> WiiRemoteMapping::getWiiInputLabel(int32_t id, FlxGamepadAttachment attachment) {
    switch (id) {
        case ID::BACK:
            return "minus";
        case ID::START:
            return "plus";
        case ID::GUIDE:
            return "home";
        default:
            break;
    }
    switch (attachment) {
        case FlxGamepadAttachment::WII_NUNCHUCK:
            return getLabelNunchuk(id);
        case FlxGamepadAttachment::WII_CLASSIC_CONTROLLER:
            return getLabelClassicController(id);
        case FlxGamepadAttachment::NONE:
            return getLabelDefault(id);
    }
    return std::nullopt;
}

std::optional<std::string> WiiRemoteMapping::getLabelNunchuk(int32_t id) {
    switch (id) {
        case ID::X:
            return "1";
        case ID::Y:
            return "2";
        case ID::LEFT_SHOULDER:
            return "c";
        case ID::LEFT_TRIGGER:
            return "z";
        default:
            return std::nullopt;
    }
}

std::optional<std::string> WiiRemoteMapping::getLabelClassicController(int32_t id) {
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
            return "zl";
        case ID::RIGHT_SHOULDER:
            return "zr";
        case ID::LEFT_TRIGGER:
            return "l";
        case ID::RIGHT_TRIGGER:
            return "r";
        case ID::EXTRA_0:
            return "1";
        case ID::EXTRA_1:
            return "2";
        default:
            return std::nullopt;
    }
}

std::optional<std::string> WiiRemoteMapping::getLabelDefault(int32_t id) {
    switch (id) {
        case ID::X:
            return "1";
        case ID::Y:
            return "2";
        case ID::BACK:
            return "minus";
        case ID::START:
            return "plus";
        case ID::GUIDE:
            return "home";
        default:
            return std::nullopt;
    }
}

}  // namespace flixel::input::gamepad::mappings
