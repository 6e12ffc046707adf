#pragma once

#include <cstdint>

namespace flixel::input::actions {

// Stand-ins where a device id is expected; 0 or more names one gamepad by its id.
struct FlxInputDeviceID {
    static constexpr int32_t ALL = -1;
    static constexpr int32_t FIRST_ACTIVE = -2;
    static constexpr int32_t NONE = -3;
};

}  // namespace flixel::input::actions
