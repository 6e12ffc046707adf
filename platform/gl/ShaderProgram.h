#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/GraphicsCommand.h"
#include "platform/display/Shader.h"
#include "platform/gl/GlProgram.h"

namespace platform {
class Graphics;
}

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

// A graphics shader's program in one context, with the locations the renderer feeds. Every shader
// object of the same sources in that context shares one (each graphic has a shader object of its
// own, and a program per object would compile, link and prepare the same code again for each new
// graphic or text drawn).
struct ShaderRecord {
    uint64_t context = 0;
    GlProgram program;
    bool failed = false;
    // The shader object (Shader::id) whose uniform values the program holds now: 0 before any.
    uint64_t uniformOwner = 0;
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

// What one shader object keeps in its renderer slot: the shared program, and the uniform values it
// set last, so that a shared program still shows each shader object its own uniforms as a program
// of its own would (values it never set read as 0).
struct ShaderBinding {
    uint64_t context = 0;
    std::shared_ptr<ShaderRecord> record;
    std::vector<std::vector<double>> uniforms;  // by parameter; empty until set
};

// One context's programs by their sources. Holds none alive: a program goes once the last shader
// object using it does.
class ShaderPrograms {
public:
    // The shader's binding for this context, its program compiled on first use of its sources;
    // nullptr when they do not compile (the error is logged once per sources).
    ShaderBinding* bindingFor(uint64_t context, const Shader& shader);
    // Programs of graphics shaders alive in this context (not their destination-reading variants).
    int32_t alive() const;

private:
    std::unordered_map<std::string, std::weak_ptr<ShaderRecord>> records_;
    size_t sweepAt_ = 16;
};

struct ShaderUniformScratch {
    std::vector<float> floats;
    std::vector<int32_t> ints;
    std::vector<double> zeros;
};
// The record's destination-reading variant, built on first use; nullptr when it does not build
// (logged once; such batches then draw with the plain program).
ShaderRecord* readingRecordFor(const Shader& shader, ShaderRecord& record);

// Sets a uniform parameter from its captured values (nothing when there are none).
void setShaderUniform(const ShaderParameterBase& param, int32_t location, const double* values, size_t count,
                      ShaderUniformScratch& scratch);

// Sets the uniform parameters of a draw by `binding`'s shader through `record` (its program or the
// program's destination-reading variant, in use): each captured value is set and remembered; when
// the program last held another shader object's values, those the draw does not set go back to
// this one's own.
void setShaderUniforms(ShaderBinding& binding, ShaderRecord& record, const Shader& shader,
                       const DataRange* params, const Graphics* owner, ShaderUniformScratch& scratch);

}  // namespace platform::gl
