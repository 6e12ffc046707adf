#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::png {

struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> argb;  // straight alpha, top row first
};

// Decodes a PNG of any colour type and depth to straight ARGB. Raises platform::Error naming
// `name` for data that is not a PNG, is truncated or corrupt, or whose size is over the limits.
Image decode(const uint8_t* data, size_t size, const std::string& name, int32_t maxSide, int64_t maxPixels);
// 8-bit RGBA PNG of straight ARGB pixels.
std::vector<uint8_t> encode(int32_t width, int32_t height, const uint32_t* argb);

}  // namespace platform::png
