#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace flixel::input::gamepad {

// What is plugged into a Wii remote; only the Wii remote mappings act on it.
// The ordinals are fixed: they are the enumeration's index.
enum class FlxGamepadAttachment : int32_t { WII_NUNCHUCK, WII_CLASSIC_CONTROLLER, NONE };

inline const char* toString(FlxGamepadAttachment value) {
    switch (value) {
        case FlxGamepadAttachment::WII_NUNCHUCK:
            return "WII_NUNCHUCK";
        case FlxGamepadAttachment::WII_CLASSIC_CONTROLLER:
            return "WII_CLASSIC_CONTROLLER";
        case FlxGamepadAttachment::NONE:
            return "NONE";
    }
    return "";
}

inline std::optional<FlxGamepadAttachment> FlxGamepadAttachmentFromString(const std::string& text) {
    if (text == "WII_NUNCHUCK") return FlxGamepadAttachment::WII_NUNCHUCK;
    if (text == "WII_CLASSIC_CONTROLLER") return FlxGamepadAttachment::WII_CLASSIC_CONTROLLER;
    if (text == "NONE") return FlxGamepadAttachment::NONE;
    return std::nullopt;
}

}  // namespace flixel::input::gamepad
