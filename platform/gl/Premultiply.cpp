#include "platform/gl/Premultiply.h"

namespace platform::gl {

void premultiplyArgb(const uint32_t* src, uint32_t* dst, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t p = src[i];
        const uint32_t a = p >> 24;
        // Red and blue side by side in two 16-bit lanes, green alone: x * a + 128 stays below 65536,
        // and (t + (t >> 8)) >> 8 is t / 255 rounded as (x * a + 127) / 255 is.
        uint32_t rb = (p & 0x00FF00FFu) * a + 0x00800080u;
        rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        uint32_t g = ((p >> 8) & 0xFFu) * a + 0x80u;
        g = ((g + (g >> 8)) >> 8) & 0xFFu;
        dst[i] = (p & 0xFF000000u) | rb | (g << 8);
    }
}

}  // namespace platform::gl
