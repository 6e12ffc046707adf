#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/Shader.h"
#include "platform/gl/GlProgram.h"

namespace platform::gl {

// A graphics shader's program in one context, with the locations the renderer feeds. Kept in the
// shader's renderer slot.
struct ShaderRecord {
    uint64_t context = 0;
    GlProgram program;
    bool failed = false;
    int32_t aPosition = -1, aTextureCoord = -1, aAlpha = -1, aColorMultiplier = -1, aColorOffset = -1;
    int32_t uMatrix = -1, uHasColorTransform = -1, uTextureSize = -1;
    std::vector<int32_t> parameterLocations;
    std::vector<int32_t> inputLocations;
    int32_t bitmapInput = -1;
};

struct ShaderUniformScratch {
    std::vector<float> floats;
    std::vector<int32_t> ints;
};

// The shader's program for this context, compiled on first use; nullptr when it does not compile
// (the error is logged once).
ShaderRecord* shaderRecordFor(uint64_t context, const Shader& shader);

// Sets a uniform parameter from its captured values (nothing when there are none).
void setShaderUniform(const ShaderParameterBase& param, int32_t location, const double* values, size_t count,
                      ShaderUniformScratch& scratch);

}  // namespace platform::gl
