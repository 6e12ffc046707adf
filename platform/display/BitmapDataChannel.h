#pragma once

#include <cstdint>

namespace platform {

// Channel bits for BitmapData::copyChannel.
struct BitmapDataChannel {
    static constexpr uint32_t RED = 1;
    static constexpr uint32_t GREEN = 2;
    static constexpr uint32_t BLUE = 4;
    static constexpr uint32_t ALPHA = 8;
};

}  // namespace platform
