#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>

#include "platform/display/BitmapData.h"

// The box of the pixels of a bitmap that match a test; empty (count 0) when none do.
struct InkBounds {
    int32_t left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom inclusive
    int32_t count = 0;
    int32_t width() const { return count ? right - left + 1 : 0; }
    int32_t height() const { return count ? bottom - top + 1 : 0; }

    static InkBounds of(const platform::BitmapData& b, const std::function<bool(uint32_t)>& test) {
        InkBounds r;
        for (int32_t y = 0; y < b.height(); ++y)
            for (int32_t x = 0; x < b.width(); ++x)
                if (test(b.getPixel32(x, y))) {
                    r.left = std::min(r.left, x);
                    r.right = std::max(r.right, x);
                    r.top = std::min(r.top, y);
                    r.bottom = std::max(r.bottom, y);
                    ++r.count;
                }
        return r;
    }
    // Pixels with any alpha.
    static InkBounds ink(const platform::BitmapData& b) {
        return of(b, [](uint32_t c) { return (c >> 24) > 0; });
    }
};
