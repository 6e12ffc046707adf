#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/geom/ColorTransform.h"

namespace platform::gl {

// Whether the colour transform changes colour beyond the alpha multiplier (which the renderer
// folds into the alpha it feeds).
inline bool hasRgbTransform(const ColorTransform& ct) {
    return ct.redMultiplier != 1 || ct.greenMultiplier != 1 || ct.blueMultiplier != 1 || ct.redOffset != 0 ||
           ct.greenOffset != 0 || ct.blueOffset != 0 || ct.alphaOffset != 0;
}

// A straight RGB colour with alpha 0..1, through the colour transform and the drawing's alpha,
// premultiplied, as 0..1 floats.
inline void premultipliedColor(uint32_t rgb, double alpha, const ColorTransform& ct, double worldAlpha,
                               float out[4]) {
    double r = std::clamp(((rgb >> 16) & 0xFF) * ct.redMultiplier + ct.redOffset, 0.0, 255.0) / 255.0;
    double g = std::clamp(((rgb >> 8) & 0xFF) * ct.greenMultiplier + ct.greenOffset, 0.0, 255.0) / 255.0;
    double b = std::clamp((rgb & 0xFF) * ct.blueMultiplier + ct.blueOffset, 0.0, 255.0) / 255.0;
    double a = std::clamp(alpha * 255.0 * ct.alphaMultiplier + ct.alphaOffset, 0.0, 255.0) / 255.0;
    a *= std::clamp(worldAlpha, 0.0, 1.0);
    out[0] = static_cast<float>(r * a);
    out[1] = static_cast<float>(g * a);
    out[2] = static_cast<float>(b * a);
    out[3] = static_cast<float>(a);
}

}  // namespace platform::gl
