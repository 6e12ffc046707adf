#pragma once

#include <cstdint>

namespace platform {

// Per-channel multipliers (1 = unchanged) and offsets on the 0-255 scale (0 = unchanged).
class ColorTransform {
public:
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0, double bo = 0,
                   double ao = 0)
        : redMultiplier(rm),
          greenMultiplier(gm),
          blueMultiplier(bm),
          alphaMultiplier(am),
          redOffset(ro),
          greenOffset(go),
          blueOffset(bo),
          alphaOffset(ao) {}

    // this = this applied after `second`'s parent; multipliers multiply, offsets combine.
    void concat(const ColorTransform& second);
    // The colour of the offsets as RGB; setting it zeroes the multipliers of red, green, blue.
    uint32_t get_color() const;
    void set_color(uint32_t rgb);
    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    // Applies the transform to one straight (not premultiplied) ARGB pixel.
    uint32_t apply(uint32_t argb) const;
};

}  // namespace platform
