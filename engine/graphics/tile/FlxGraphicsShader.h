#pragma once

#include <string>

#include "platform/display/GraphicsShader.h"

namespace flixel::graphics::tile {

// The default shader of quad batches: per-corner alpha, colour multipliers and offsets applied to
// the texel. A subclass passes its own sources to replace both stages; empty sources take the
// defaults below. Own sources are used as they stand; one that wants the engine's declarations
// (flixel_texture2D and its switches) passes through withFragmentHeader first.
class FlxGraphicsShader : public platform::GraphicsShader {
public:
    explicit FlxGraphicsShader(const std::string& glVertexSource = "",
                               const std::string& glFragmentSource = "");

    static const std::string& defaultVertexSource();
    static const std::string& defaultFragmentSource();
    // hasTransform, hasColorTransform and flixel_texture2D (the colour-transformed sample).
    static const std::string& fragmentHeader();
    // The source with fragmentHeader() put right after its "#pragma header" (unchanged without one).
    static std::string withFragmentHeader(const std::string& source);

    // Null when the sources do not declare the parameter (a subclass's own sources may not).
    platform::ShaderParameter<double>* alpha = nullptr;
    platform::ShaderParameter<double>* colorMultiplier = nullptr;
    platform::ShaderParameter<double>* colorOffset = nullptr;
    platform::ShaderParameter<bool>* hasColorTransform = nullptr;
    platform::ShaderParameter<bool>* hasTransform = nullptr;
    // Where alpha, colorMultiplier and colorOffset stand in parameters(); -1 when absent.
    int32_t alphaIndex = -1, colorMultiplierIndex = -1, colorOffsetIndex = -1;
};

}  // namespace flixel::graphics::tile
