#pragma once

#include <cstdint>

namespace flixel::system::replay {

// The mouse position, left button state and wheel of one step, as the mouse records it.
class MouseRecord {
public:
    int32_t x = 0;
    int32_t y = 0;
    int32_t button = 0;
    int32_t wheel = 0;
    MouseRecord(int32_t x_, int32_t y_, int32_t button_, int32_t wheel_)
        : x(x_), y(y_), button(button_), wheel(wheel_) {}
};

}  // namespace flixel::system::replay
