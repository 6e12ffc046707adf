#pragma once

#include <cstdint>

// The pictures of the generated videos carry their frame number in large flat blocks, so a test
// can read which frame is on screen after lossy coding: the top half holds eight columns, white for
// a set bit (highest bit on the left), black for a clear one; the bottom half holds a red, a green
// and a blue third, which show whether the colour channels arrived in their places.
namespace videogen {

inline constexpr int kBits = 8;

// Straight ARGB, top row first; `stride` in pixels.
inline void drawFrame(uint32_t* px, int w, int h, int stride, int frame) {
    for (int y = 0; y < h; ++y) {
        uint32_t* row = px + static_cast<int64_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            uint32_t c;
            if (y < h / 2) {
                const int bit = x * kBits / w;
                c = ((frame >> (kBits - 1 - bit)) & 1) ? 0xFFFFFFFFu : 0xFF000000u;
            } else {
                const int third = x * 3 / w;
                c = third == 0 ? 0xFFFF0000u : third == 1 ? 0xFF00FF00u : 0xFF0000FFu;
            }
            row[x] = c;
        }
    }
}

inline int luma(uint32_t c) {
    return (((c >> 16) & 0xFF) * 3 + ((c >> 8) & 0xFF) * 6 + (c & 0xFF)) / 10;
}

// The frame number shown, or -1 when a column is neither clearly white nor clearly black.
inline int readFrame(const uint32_t* px, int w, int h, int stride) {
    int n = 0;
    const int y = h / 4;
    for (int bit = 0; bit < kBits; ++bit) {
        const int x = bit * w / kBits + w / (2 * kBits);
        const int l = luma(px[static_cast<int64_t>(y) * stride + x]);
        if (l > 170) {
            n |= 1 << (kBits - 1 - bit);
        } else if (l > 85) {
            return -1;
        }
    }
    return n;
}

// Whether the three thirds of the bottom half are red, green and blue (and opaque).
inline bool coloursInPlace(const uint32_t* px, int w, int h, int stride) {
    const int y = h * 3 / 4;
    for (int third = 0; third < 3; ++third) {
        const uint32_t c = px[static_cast<int64_t>(y) * stride + third * w / 3 + w / 6];
        const int ch[3] = {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
        if ((c >> 24) != 0xFF) return false;
        for (int k = 0; k < 3; ++k) {
            if (k == third ? ch[k] < 170 : ch[k] > 85) return false;
        }
    }
    return true;
}

}  // namespace videogen
