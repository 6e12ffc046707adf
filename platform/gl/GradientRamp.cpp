/*
 * Samples a gradient at 256 ratio positions by finding the surrounding pair of stops,
 * interpolating in straight colour and premultiplying last. Positions before the first stop or
 * after the last take that stop's colour.
 */
#include "platform/gl/GradientRamp.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/ColorMath.h"

namespace platform::gl {

void buildGradientRamp(const Graphics& g, const gfx::BeginGradientFill& fill, const ColorTransform& ct,
                       double worldAlpha, uint8_t* out) {
    const size_t n = fill.colors.count;
    const int32_t* colors = g.ints(fill.colors);
    const double* alphas = g.floats(fill.alphas);
    const int32_t* ratios = g.ints(fill.ratios);
    for (int i = 0; i < 256; ++i) {
        uint32_t rgb = 0;
        double a = 0;
        if (n == 1 || (n > 0 && i <= ratios[0])) {
            rgb = static_cast<uint32_t>(colors[0]);
            a = alphas[0];
        } else if (n > 0 && i >= ratios[n - 1]) {
            rgb = static_cast<uint32_t>(colors[n - 1]);
            a = alphas[n - 1];
        } else if (n > 1) {
            // s stops at n - 2, so s + 1 is still a valid stop.
            size_t s = 0;
            while (s + 2 < n && i > ratios[s + 1]) ++s;
            // Two stops at the same ratio would give a zero span; 1 avoids the division by zero.
            double span = std::max(1, ratios[s + 1] - ratios[s]);
            // With ratios 0 and 128, position 64 gives t = 0.5, and a channel going from 0 to 255
            // becomes 128.
            double t = std::clamp((i - ratios[s]) / span, 0.0, 1.0);
            auto ch = [&](int shift) {
                double c0 = (colors[s] >> shift) & 0xFF, c1 = (colors[s + 1] >> shift) & 0xFF;
                return static_cast<uint32_t>(std::lround(c0 + (c1 - c0) * t));
            };
            rgb = (ch(16) << 16) | (ch(8) << 8) | ch(0);
            a = alphas[s] + (alphas[s + 1] - alphas[s]) * t;
        }
        float c[4];
        premultipliedColor(rgb, std::clamp(a, 0.0, 1.0), ct, worldAlpha, c);
        for (int k = 0; k < 4; ++k) out[i * 4 + k] = static_cast<uint8_t>(std::lround(c[k] * 255.0f));
    }
}

}  // namespace platform::gl
