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
    MouseRecord(int32_t x, int32_t y, int32_t button, int32_t wheel)
        : x(x), y(y), button(button), wheel(wheel) {}
};

}  // namespace flixel::system::replay
