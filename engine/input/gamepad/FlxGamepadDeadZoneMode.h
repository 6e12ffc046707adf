#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace flixel::input::gamepad {

// How the stick value queries apply the dead zone: per axis, or to the stick's length.
// The ordinals are fixed: they are the enumeration's index.
enum class FlxGamepadDeadZoneMode : int32_t { INDEPENDENT_AXES, CIRCULAR };

inline const char* toString(FlxGamepadDeadZoneMode value) {
    switch (value) {
        case FlxGamepadDeadZoneMode::INDEPENDENT_AXES:
            return "INDEPENDENT_AXES";
        case FlxGamepadDeadZoneMode::CIRCULAR:
            return "CIRCULAR";
    }
    return "";
}

inline std::optional<FlxGamepadDeadZoneMode> FlxGamepadDeadZoneModeFromString(const std::string& text) {
    if (text == "INDEPENDENT_AXES") return FlxGamepadDeadZoneMode::INDEPENDENT_AXES;
    if (text == "CIRCULAR") return FlxGamepadDeadZoneMode::CIRCULAR;
    return std::nullopt;
}

}  // namespace flixel::input::gamepad
