#pragma once

#include <cstdint>

namespace flixel::input::actions {

// The kind of device behind an action input. ALL and NONE are never an input's device; the
// action manager uses them when it assigns sets to several devices at once, or to none.
enum class FlxInputDevice : int32_t {
    UNKNOWN,
    MOUSE,
    MOUSE_WHEEL,
    KEYBOARD,
    GAMEPAD,
    STEAM_CONTROLLER,
    IFLXINPUT_OBJECT,
    OTHER,
    ALL,
    NONE
};

inline const char* toString(FlxInputDevice device) {
    switch (device) {
        case FlxInputDevice::UNKNOWN:
            return "UNKNOWN";
        case FlxInputDevice::MOUSE:
            return "MOUSE";
        case FlxInputDevice::MOUSE_WHEEL:
            return "MOUSE_WHEEL";
        case FlxInputDevice::KEYBOARD:
            return "KEYBOARD";
        case FlxInputDevice::GAMEPAD:
            return "GAMEPAD";
        case FlxInputDevice::STEAM_CONTROLLER:
            return "STEAM_CONTROLLER";
        case FlxInputDevice::IFLXINPUT_OBJECT:
            return "IFLXINPUT_OBJECT";
        case FlxInputDevice::OTHER:
            return "OTHER";
        case FlxInputDevice::ALL:
            return "ALL";
        case FlxInputDevice::NONE:
            return "NONE";
    }
    return "";
}

}  // namespace flixel::input::actions
