#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Context3DTextureFilter.h"
#include "platform/display/Context3DWrapMode.h"

namespace platform {

class BitmapData;

// A sampler2D uniform of a shader: the bitmap it samples and how.
class ShaderInput {
public:
    explicit ShaderInput(std::string name_, int32_t index_) : name(std::move(name_)), index(index_) {}

    const std::string name;
    // Texture unit, in declaration order.
    const int32_t index;
    std::shared_ptr<BitmapData> input;
    Context3DTextureFilter filter = Context3DTextureFilter::NEAREST;
    Context3DWrapMode wrap = Context3DWrapMode::CLAMP;
};

}  // namespace platform
