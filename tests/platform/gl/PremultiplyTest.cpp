#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gl/Premultiply.h"

namespace {

// Every alpha with every channel value, each channel in each of the three colour places: the
// result matches the rounded division it replaces, and alpha is kept.
TEST(Premultiply, MatchesRoundedDivisionForEveryAlphaAndChannel) {
    std::vector<uint32_t> src;
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t c = 0; c < 256; ++c)
            src.push_back(a << 24 | c << 16 | ((255 - c) << 8) | ((c * 7) & 0xFF));
    std::vector<uint32_t> dst(src.size());
    platform::gl::premultiplyArgb(src.data(), dst.data(), src.size());
    const auto scaled = [](uint32_t x, uint32_t a) { return (x * a + 127) / 255; };
    for (size_t i = 0; i < src.size(); ++i) {
        const uint32_t p = src[i], a = p >> 24;
        const uint32_t want = a << 24 | scaled((p >> 16) & 0xFF, a) << 16 | scaled((p >> 8) & 0xFF, a) << 8 |
                              scaled(p & 0xFF, a);
        ASSERT_EQ(dst[i], want) << std::hex << "pixel " << p;
    }
    // In place gives the same.
    platform::gl::premultiplyArgb(src.data(), src.data(), src.size());
    EXPECT_EQ(src, dst);
}

}  // namespace
