#pragma once

#include <string>

#include "platform/display/GraphicsShader.h"

namespace flixel::graphics::tile {

// The default shader of quad batches: per-corner alpha, colour multipliers and offsets applied to
// the texel. A subclass passes its own sources to replace both stages; empty sources take the
// defaults below.
class FlxGraphicsShader : public platform::GraphicsShader {
public:
    explicit FlxGraphicsShader(const std::string& glVertexSource = "", const std::string& glFragmentSource = "");

    static const std::string& defaultVertexSource();
    static const std::string& defaultFragmentSource();

    // Null when the sources do not declare the parameter (a subclass's own sources may not).
    platform::ShaderParameter<double>* alpha = nullptr;
    platform::ShaderParameter<double>* colorMultiplier = nullptr;
    platform::ShaderParameter<double>* colorOffset = nullptr;
    platform::ShaderParameter<bool>* hasColorTransform = nullptr;
    platform::ShaderParameter<bool>* hasTransform = nullptr;
};

}  // namespace flixel::graphics::tile
