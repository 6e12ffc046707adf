#pragma once

#include <cmath>
#include <cstdint>

#include "platform/geom/ColorTransform.h"

// Straight-ARGB pixel helpers shared by the CPU drawing paths (BitmapData and the rasterizer).
namespace platform::argb {

inline uint32_t A(uint32_t c) {
    return c >> 24;
}
inline uint32_t R(uint32_t c) {
    return (c >> 16) & 0xFF;
}
inline uint32_t G(uint32_t c) {
    return (c >> 8) & 0xFF;
}
inline uint32_t B(uint32_t c) {
    return c & 0xFF;
}
inline uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Clamps before converting so extreme multipliers or offsets cannot overflow the conversion.
inline uint32_t channel(double v) {
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<uint32_t>(v);
}

inline uint32_t transformPixel(const ColorTransform& t, uint32_t c) {
    return pack(
        channel(A(c) * t.alphaMultiplier + t.alphaOffset), channel(R(c) * t.redMultiplier + t.redOffset),
        channel(G(c) * t.greenMultiplier + t.greenOffset), channel(B(c) * t.blueMultiplier + t.blueOffset));
}

// Bilinear sample at (u, v) in pixel units; fetch(x, y) returns the straight ARGB texel at integer
// coordinates (and decides how edges clamp or wrap). Interpolates premultiplied values so
// transparent neighbours do not darken edges.
template <typename Fetch>
uint32_t bilinearSample(double u, double v, Fetch&& fetch) {
    u -= 0.5;
    v -= 0.5;
    double fu = std::floor(u), fv = std::floor(v), tu = u - fu, tv = v - fv;
    int64_t x0 = static_cast<int64_t>(fu), y0 = static_cast<int64_t>(fv);
    double acc[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        double wt = ((k & 1) ? tu : 1 - tu) * ((k >> 1) ? tv : 1 - tv);
        uint32_t c = fetch(x0 + (k & 1), y0 + (k >> 1));
        double a = A(c) * wt;
        acc[0] += a;
        acc[1] += R(c) * a;
        acc[2] += G(c) * a;
        acc[3] += B(c) * a;
    }
    if (acc[0] <= 0) return 0u;
    return pack(channel(acc[0] + 0.5), channel(acc[1] / acc[0] + 0.5), channel(acc[2] / acc[0] + 0.5),
                channel(acc[3] / acc[0] + 0.5));
}

}  // namespace platform::argb
