/*
 * Combines colour transforms and applies them to packed ARGB pixels, computing in doubles and
 * limiting each channel to 0-255 only when packing.
 */
#include "platform/geom/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

// The result applies `second` first, then the old this. Offsets come first because they need the
// old multipliers: 0.5 and +10 joined with 2 and +20 gives 1 and +20, so 50 becomes 70.
void ColorTransform::concat(const ColorTransform& second) {
    redOffset += second.redOffset * redMultiplier;
    greenOffset += second.greenOffset * greenMultiplier;
    blueOffset += second.blueOffset * blueMultiplier;
    alphaOffset += second.alphaOffset * alphaMultiplier;
    redMultiplier *= second.redMultiplier;
    greenMultiplier *= second.greenMultiplier;
    blueMultiplier *= second.blueMultiplier;
    alphaMultiplier *= second.alphaMultiplier;
}

uint32_t ColorTransform::get_color() const {
    auto ch = [](double v) { return static_cast<uint32_t>(std::clamp(std::isnan(v) ? 0.0 : v, 0.0, 255.0)); };
    return (ch(redOffset) << 16) | (ch(greenOffset) << 8) | ch(blueOffset);
}

// Alpha's multiplier and offset stay as they were.
void ColorTransform::set_color(uint32_t rgb) {
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
}

// Clamping follows the offset, so 200 * 1.5 - 100 gives 200; fractions round down, and NaN becomes
// 0.
uint32_t ColorTransform::apply(uint32_t argb) const {
    auto ch = [](double v) {
        // Clamp while still a double: huge multipliers must not overflow the conversion.
        return static_cast<uint32_t>(std::floor(std::clamp(std::isnan(v) ? 0.0 : v, 0.0, 255.0)));
    };
    uint32_t a = ch(((argb >> 24) & 0xFF) * alphaMultiplier + alphaOffset);
    uint32_t r = ch(((argb >> 16) & 0xFF) * redMultiplier + redOffset);
    uint32_t g = ch(((argb >> 8) & 0xFF) * greenMultiplier + greenOffset);
    uint32_t b = ch((argb & 0xFF) * blueMultiplier + blueOffset);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace platform
