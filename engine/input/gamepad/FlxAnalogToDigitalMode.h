#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace flixel::input::gamepad {

// Whether a stick presses its direction buttons (BOTH, ONLY_DIGITAL) or only gives values.
// The ordinals are fixed: they are the enumeration's index.
enum class FlxAnalogToDigitalMode : int32_t { BOTH, ONLY_DIGITAL, ONLY_ANALOG };

inline const char* toString(FlxAnalogToDigitalMode value) {
    switch (value) {
        case FlxAnalogToDigitalMode::BOTH:
            return "BOTH";
        case FlxAnalogToDigitalMode::ONLY_DIGITAL:
            return "ONLY_DIGITAL";
        case FlxAnalogToDigitalMode::ONLY_ANALOG:
            return "ONLY_ANALOG";
    }
    return "";
}

inline std::optional<FlxAnalogToDigitalMode> FlxAnalogToDigitalModeFromString(const std::string& text) {
    if (text == "BOTH") return FlxAnalogToDigitalMode::BOTH;
    if (text == "ONLY_DIGITAL") return FlxAnalogToDigitalMode::ONLY_DIGITAL;
    if (text == "ONLY_ANALOG") return FlxAnalogToDigitalMode::ONLY_ANALOG;
    return std::nullopt;
}

}  // namespace flixel::input::gamepad
