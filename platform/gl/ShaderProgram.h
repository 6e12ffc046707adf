#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/Shader.h"
#include "platform/gl/GlProgram.h"

namespace platform::gl {

// Blend modes whose result needs the destination colour per pixel in a way fixed-function blending
// cannot give: those batches draw through a variant of their program that samples a copy of the
// destination (see destinationReadingSource).
bool readsDestination(BlendMode mode);

// The variant's extra uniforms: the copy, the scale from window pixels to its coordinates, and
// the mode's number.
struct DestinationUniforms {
    int32_t texture = -1, scale = -1, mode = -1;
    void locate(const GlProgram& program);
    // Points the program (in use) at the copy on `unit` of a width x height texture.
    void set(BlendMode blend, int32_t unit, int32_t width, int32_t height) const;
};

// A fragment source whose output is composited with the destination copy: the source's main runs
// first under another name and its colour (premultiplied) is combined per the mode. The blending
// that goes with it adds the destination's (1 - source alpha) share, see the renderer.
std::string destinationReadingSource(const std::string& fragmentSource);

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
    // The program that composites with the destination (readsDestination modes), built on first
    // use from the same vertex source; its own locations, since the link may place them apart.
    std::unique_ptr<ShaderRecord> reading;
    DestinationUniforms destination;
};

struct ShaderUniformScratch {
    std::vector<float> floats;
    std::vector<int32_t> ints;
};

// The shader's program for this context, compiled on first use; nullptr when it does not compile
// (the error is logged once).
ShaderRecord* shaderRecordFor(uint64_t context, const Shader& shader);
// The record's destination-reading variant, built on first use; nullptr when it does not build
// (logged once; such batches then draw with the plain program).
ShaderRecord* readingRecordFor(const Shader& shader, ShaderRecord& record);

// Sets a uniform parameter from its captured values (nothing when there are none).
void setShaderUniform(const ShaderParameterBase& param, int32_t location, const double* values, size_t count,
                      ShaderUniformScratch& scratch);

}  // namespace platform::gl
