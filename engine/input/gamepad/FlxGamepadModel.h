/*
 * Names a controller model as an enum value and converts it to and from text. The two conversions
 * mirror each other: the text toString gives for an enumerator is the text
 * FlxGamepadModelFromString accepts for it, so a model written out as a string reads back
 * unchanged. A new model therefore needs an entry in both.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace flixel::input::gamepad {

// The controller models the engine knows; UNKNOWN reads as an XInput pad.
// The ordinals are fixed: they are the enumeration's index.
enum class FlxGamepadModel : int32_t {
    // Numbering starts at 0 here and reaches 11 at UNKNOWN, so a model inserted in between shifts
    // the ordinals after it.
    LOGITECH,
    OUYA,
    PS4,
    PSVITA,
    XINPUT,
    MAYFLASH_WII_REMOTE,
    WII_REMOTE,
    MFI,
    SWITCH_PRO,
    SWITCH_JOYCON_LEFT,
    SWITCH_JOYCON_RIGHT,
    UNKNOWN
};

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// model missing here.
inline const char* toString(FlxGamepadModel value) {
    switch (value) {
        case FlxGamepadModel::LOGITECH:
            return "LOGITECH";
        case FlxGamepadModel::OUYA:
            return "OUYA";
        case FlxGamepadModel::PS4:
            return "PS4";
        case FlxGamepadModel::PSVITA:
            return "PSVITA";
        case FlxGamepadModel::XINPUT:
            return "XINPUT";
        case FlxGamepadModel::MAYFLASH_WII_REMOTE:
            return "MAYFLASH_WII_REMOTE";
        case FlxGamepadModel::WII_REMOTE:
            return "WII_REMOTE";
        case FlxGamepadModel::MFI:
            return "MFI";
        case FlxGamepadModel::SWITCH_PRO:
            return "SWITCH_PRO";
        case FlxGamepadModel::SWITCH_JOYCON_LEFT:
            return "SWITCH_JOYCON_LEFT";
        case FlxGamepadModel::SWITCH_JOYCON_RIGHT:
            return "SWITCH_JOYCON_RIGHT";
        case FlxGamepadModel::UNKNOWN:
            return "UNKNOWN";
    }
    // Reached only by a value outside the enumerators, such as 12 cast to the type.
    return "";
}

// The match is exact and case-sensitive: "PS4" gives a model, "ps4" gives nullopt.
inline std::optional<FlxGamepadModel> FlxGamepadModelFromString(const std::string& text) {
    if (text == "LOGITECH") return FlxGamepadModel::LOGITECH;
    if (text == "OUYA") return FlxGamepadModel::OUYA;
    if (text == "PS4") return FlxGamepadModel::PS4;
    if (text == "PSVITA") return FlxGamepadModel::PSVITA;
    if (text == "XINPUT") return FlxGamepadModel::XINPUT;
    if (text == "MAYFLASH_WII_REMOTE") return FlxGamepadModel::MAYFLASH_WII_REMOTE;
    if (text == "WII_REMOTE") return FlxGamepadModel::WII_REMOTE;
    if (text == "MFI") return FlxGamepadModel::MFI;
    if (text == "SWITCH_PRO") return FlxGamepadModel::SWITCH_PRO;
    if (text == "SWITCH_JOYCON_LEFT") return FlxGamepadModel::SWITCH_JOYCON_LEFT;
    if (text == "SWITCH_JOYCON_RIGHT") return FlxGamepadModel::SWITCH_JOYCON_RIGHT;
    // UNKNOWN is a value of its own, so a caller can tell this result from the nullopt for
    // unmatched text.
    if (text == "UNKNOWN") return FlxGamepadModel::UNKNOWN;
    return std::nullopt;
}

}  // namespace flixel::input::gamepad
