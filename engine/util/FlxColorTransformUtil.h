/*
 * Writes the multipliers and offsets of a caller's colour transform in place and tests them
 * against the neutral values, 1 for a multiplier and 0 for an offset. The class keeps no state.
 * The RGBA tests build on the RGB ones and add the alpha component.
 */
#pragma once

#include <cstdint>

#include "platform/geom/ColorTransform.h"

namespace flixel::util {

// Helpers over colour transforms: chained setters, and the tests that tell a batch whether it
// needs colour multipliers or offsets.
class FlxColorTransformUtil {
public:
    // Returns the same reference it was given, so setOffsets() can be applied straight to the
    // result.
    static platform::ColorTransform& setMultipliers(platform::ColorTransform& t, double red, double green,
                                                    double blue, double alpha) {
        t.redMultiplier = red;
        t.greenMultiplier = green;
        t.blueMultiplier = blue;
        t.alphaMultiplier = alpha;
        return t;
    }
    static platform::ColorTransform& setOffsets(platform::ColorTransform& t, int32_t red, int32_t green,
                                                int32_t blue, int32_t alpha) {
        t.redOffset = red;
        t.greenOffset = green;
        t.blueOffset = blue;
        t.alphaOffset = alpha;
        return t;
    }
    // NaN components count as different.
    static bool hasRGBMultipliers(const platform::ColorTransform& t) {
        return t.redMultiplier != 1 || t.greenMultiplier != 1 || t.blueMultiplier != 1;
    }
    static bool hasRGBAMultipliers(const platform::ColorTransform& t) {
        // With alphaMultiplier 0.5 and the colours at 1, this is true while hasRGBMultipliers()
        // stays false.
        return hasRGBMultipliers(t) || t.alphaMultiplier != 1;
    }
    static bool hasRGBOffsets(const platform::ColorTransform& t) {
        return t.redOffset != 0 || t.greenOffset != 0 || t.blueOffset != 0;
    }
    static bool hasRGBAOffsets(const platform::ColorTransform& t) {
        return hasRGBOffsets(t) || t.alphaOffset != 0;
    }
};

}  // namespace flixel::util
