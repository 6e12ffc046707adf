/*
 * Separates digital from analog input; when printed, any value but DIGITAL reads as ANALOG.
 */
#pragma once

#include <cstdint>

namespace flixel::input::actions {

enum class FlxInputType : int32_t { DIGITAL, ANALOG };

inline const char* toString(FlxInputType type) {
    return type == FlxInputType::DIGITAL ? "DIGITAL" : "ANALOG";
}

}  // namespace flixel::input::actions
