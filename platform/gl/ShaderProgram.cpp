/*
 * Turns graphics shaders into GL programs and feeds them their uniforms. A draw first asks for the
 * shader's binding, which leads to a record shared by shader objects with the same sources; a
 * blend mode that needs the background swaps that record for its variant, built from a rewritten
 * fragment source. Uniforms are then sent to whichever of the two is in use. Since one program
 * serves several shader objects, each record notes whose values it holds and each binding
 * remembers its own values.
 */
#include "platform/gl/ShaderProgram.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "platform/Trace.h"
#include "platform/display/Graphics.h"
#include "platform/gl/BuiltinShaders.h"
#include "platform/gl/GlHeaders.h"

namespace platform::gl {

// Must stay in step with DestinationUniforms::set, which numbers three of these modes by name and
// gives 3 to anything else. A mode added here alone would be drawn as INVERT.
bool readsDestination(BlendMode mode) {
    return mode == BlendMode::DIFFERENCE || mode == BlendMode::OVERLAY || mode == BlendMode::HARDLIGHT ||
           mode == BlendMode::INVERT;
}

void DestinationUniforms::locate(const GlProgram& program) {
    texture = program.uniform("qvg_destination");
    scale = program.uniform("qvg_destinationScale");
    mode = program.uniform("qvg_blendMode");
}

// The program must already be in use, because glUniform calls act on the current one. `unit` is a
// plain index such as 1, not GL_TEXTURE1, and width and height must not be zero.
void DestinationUniforms::set(BlendMode blend, int32_t unit, int32_t width, int32_t height) const {
    // The numbers kDestinationBlendMain switches on.
    const GLint number = blend == BlendMode::DIFFERENCE  ? 0
                         : blend == BlendMode::OVERLAY   ? 1
                         : blend == BlendMode::HARDLIGHT ? 2
                                                         : 3;
    if (texture >= 0) glUniform1i(texture, unit);
    // For an 800 x 600 copy the scale is (0.00125, 0.00167), so window pixel x = 400 samples at
    // 0.5.
    if (scale >= 0) glUniform2f(scale, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    if (mode >= 0) glUniform1i(mode, number);
}

std::string destinationReadingSource(const std::string& fragmentSource) {
    // The rename goes in right after a #version line (nothing but comments may precede that), so
    // every later use of the name, the definition included, is the renamed one.
    size_t at = 0;
    // With "#version 120\nvoid main() {}" the newline is at index 12, so `at` becomes 13 and the
    // rename lands between the two lines. Without a #version line `at` stays 0 and the rename
    // comes first.
    const size_t first = fragmentSource.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && fragmentSource.compare(first, 8, "#version") == 0) {
        const size_t end = fragmentSource.find('\n', first);
        at = end == std::string::npos ? fragmentSource.size() : end + 1;
    }
    std::string out;
    out.reserve(fragmentSource.size() + 1200);
    out.append(fragmentSource, 0, at);
    // A #version line that ends the source without a newline would otherwise swallow the #define.
    // Testing at == 0 first keeps back() from being called on an empty string.
    if (at == fragmentSource.size() && (at == 0 || fragmentSource.back() != '\n')) out += '\n';
    out += "#define main qvg_sourceMain\n";
    out.append(fragmentSource, at, std::string::npos);
    out += kDestinationBlendMain;
    return out;
}

namespace {

// Compiles the program and looks up what the renderer feeds; false (logged) when it does not build.
bool buildRecord(ShaderRecord& record, const Shader& shader, const std::string& fragmentSource,
                 const char* what) {
    try {
        record.program.build(record.context, shader.get_glVertexSource(), fragmentSource, "openfl_Position",
                             what);
    } catch (const std::exception& e) {
        // The flag outlives this call, so later users of the record get nullptr instead of another
        // compile. The location lists stay empty here, so a failed record must not be fed
        // uniforms.
        record.failed = true;
        TRACE(e.what());
        return false;
    }
    const GlProgram& p = record.program;
    record.aPosition = p.attribute("openfl_Position");
    record.aTextureCoord = p.attribute("openfl_TextureCoord");
    record.aAlpha = p.attribute("openfl_Alpha");
    record.aColorMultiplier = p.attribute("openfl_ColorMultiplier");
    record.aColorOffset = p.attribute("openfl_ColorOffset");
    record.uMatrix = p.uniform("openfl_Matrix");
    record.uHasColorTransform = p.uniform("openfl_HasColorTransform");
    record.uTextureSize = p.uniform("openfl_TextureSize");
    // One entry per parameter, attributes included, so that index i means the same parameter here,
    // in the shader's list and in ShaderBinding::uniforms.
    for (const auto& param : shader.parameters()) {
        record.parameterLocations.push_back(param->isAttribute ? p.attribute(param->name.c_str())
                                                               : p.uniform(param->name.c_str()));
    }
    for (const auto& in : shader.inputs()) {
        record.inputLocations.push_back(p.uniform(in->name.c_str()));
        if (in->name == "bitmap") record.bitmapInput = in->index;
    }
    // With no input named "bitmap" the first one takes that role; -1 is left only for a shader
    // without inputs.
    if (record.bitmapInput < 0 && !shader.inputs().empty()) record.bitmapInput = 0;
    return true;
}

}  // namespace

ShaderBinding* ShaderPrograms::bindingFor(uint64_t context, const Shader& shader) {
    // The cast is unchecked: rendererData must hold nothing but a ShaderBinding. A binding made
    // for another context is replaced below, and the uniform values it remembered go with it.
    auto binding = std::static_pointer_cast<ShaderBinding>(shader.rendererData);
    if (binding && binding->context == context) return binding->record->failed ? nullptr : binding.get();
    binding = std::make_shared<ShaderBinding>();
    binding->context = context;
    binding->uniforms.resize(shader.parameters().size());
    shader.rendererData = binding;

    const std::string& vertex = shader.get_glVertexSource();
    const std::string& fragment = shader.get_glFragmentSource();
    std::string key;
    key.reserve(vertex.size() + fragment.size() + 1);
    // The zero byte marks where the vertex source ends, so "ab" + "c" and "a" + "bc" give
    // different keys.
    key.append(vertex).push_back('\0');
    key.append(fragment);
    std::weak_ptr<ShaderRecord>& slot = records_[key];
    // Empty both for sources not seen before and for those whose last user is gone; either way the
    // program is built anew.
    binding->record = slot.lock();
    if (!binding->record) {
        binding->record = std::make_shared<ShaderRecord>();
        binding->record->context = context;
        // Stored before the sweep below, which would otherwise take the new entry for an expired
        // one and drop it.
        slot = binding->record;
        // Reported once; fills with these sources then draw nothing.
        buildRecord(*binding->record, shader, fragment, "a graphics shader");
        // Expired entries keep their source text as key until a sweep. Doubling the threshold
        // keeps sweeps rare: 10 entries left put the next at 20, while 5 left put it at 16.
        if (records_.size() >= sweepAt_) {
            std::erase_if(records_, [](const auto& entry) { return entry.second.expired(); });
            sweepAt_ = std::max<size_t>(16, records_.size() * 2);
        }
    }
    return binding->record->failed ? nullptr : binding.get();
}

int32_t ShaderPrograms::alive() const {
    int32_t n = 0;
    // Expired entries may linger until the next sweep, so the map's size would count too many.
    for (const auto& [key, record] : records_) n += record.expired() ? 0 : 1;
    return n;
}

// A failed variant is kept as well, so its sources are not compiled again at each draw.
ShaderRecord* readingRecordFor(const Shader& shader, ShaderRecord& record) {
    if (!record.reading) {
        record.reading = std::make_unique<ShaderRecord>();
        record.reading->context = record.context;
        if (buildRecord(*record.reading, shader, destinationReadingSource(shader.get_glFragmentSource()),
                        "a graphics shader blending with its background"))
            record.reading->destination.locate(record.reading->program);
    }
    return record.reading->failed ? nullptr : record.reading.get();
}

void setShaderUniform(const ShaderParameterBase& param, int32_t location, const double* values, size_t count,
                      ShaderUniformScratch& scratch) {
    if (location < 0 || count == 0) return;
    const int k = param.components();
    // Whole elements only, capped by the declared array size: 7 values for a FLOAT3 array of 4
    // give 7 / 3 = 2 elements, so n = 6 and the seventh value is ignored. Fewer values than one
    // element set nothing.
    const GLsizei elements = static_cast<GLsizei>(
        std::min<size_t>(count / static_cast<size_t>(k), static_cast<size_t>(param.arraySize)));
    if (elements <= 0) return;
    const size_t n = static_cast<size_t>(elements) * static_cast<size_t>(k);
    switch (param.type) {
        case ShaderParameterType::BOOL:
        case ShaderParameterType::BOOL2:
        case ShaderParameterType::BOOL3:
        case ShaderParameterType::BOOL4:
        case ShaderParameterType::INT:
        case ShaderParameterType::INT2:
        case ShaderParameterType::INT3:
        case ShaderParameterType::INT4: {
            // Conversion drops the fraction, so 2.9 is sent as 2.
            scratch.ints.assign(values, values + n);
            const GLint* v = scratch.ints.data();
            if (k == 1) glUniform1iv(location, elements, v);
            if (k == 2) glUniform2iv(location, elements, v);
            if (k == 3) glUniform3iv(location, elements, v);
            if (k == 4) glUniform4iv(location, elements, v);
            break;
        }
        default: {
            scratch.floats.assign(values, values + n);
            const float* v = scratch.floats.data();
            switch (param.type) {
                case ShaderParameterType::FLOAT:
                    glUniform1fv(location, elements, v);
                    break;
                case ShaderParameterType::FLOAT2:
                    glUniform2fv(location, elements, v);
                    break;
                case ShaderParameterType::FLOAT3:
                    glUniform3fv(location, elements, v);
                    break;
                case ShaderParameterType::FLOAT4:
                    glUniform4fv(location, elements, v);
                    break;
                case ShaderParameterType::MATRIX2X2:
                    // GL_FALSE means no transposing: matrix values are expected column by column.
                    glUniformMatrix2fv(location, elements, GL_FALSE, v);
                    break;
                case ShaderParameterType::MATRIX3X3:
                    glUniformMatrix3fv(location, elements, GL_FALSE, v);
                    break;
                case ShaderParameterType::MATRIX4X4:
                    glUniformMatrix4fv(location, elements, GL_FALSE, v);
                    break;
                default:
                    break;
            }
            break;
        }
    }
}

void setShaderUniforms(ShaderBinding& binding, ShaderRecord& record, const Shader& shader,
                       const DataRange* params, const Graphics* owner, ShaderUniformScratch& scratch) {
    // Read before the owner is overwritten. The plain program and its variant are separate
    // records, so each tracks its own last owner.
    const bool another = record.uniformOwner != shader.id();
    record.uniformOwner = shader.id();
    const auto& parameters = shader.parameters();
    for (size_t i = 0; i < parameters.size() && i < binding.uniforms.size(); ++i) {
        const ShaderParameterBase& param = *parameters[i];
        const int32_t location = record.parameterLocations[i];
        if (param.isAttribute || location < 0) continue;
        std::vector<double>& own = binding.uniforms[i];
        if (params != nullptr && params[i].count > 0 && owner != nullptr) {
            const double* values = owner->floats(params[i]);
            // Copied because a later draw may come without captured values, after another shader
            // object has overwritten the program's. If A sets 2, B sets 5 and A then draws without
            // a value, the branch below sends A's 2 again.
            own.assign(values, values + params[i].count);
            setShaderUniform(param, location, own.data(), own.size(), scratch);
        } else if (another) {
            if (own.empty()) {
                // Never set by this shader object: what a program of its own would still hold.
                const size_t n = static_cast<size_t>(param.components()) *
                                 static_cast<size_t>(std::max(1, param.arraySize));
                // GL keeps a uniform's value until it is set again, so the previous owner's value
                // would show through without these zeros.
                scratch.zeros.assign(n, 0.0);
                setShaderUniform(param, location, scratch.zeros.data(), n, scratch);
            } else {
                setShaderUniform(param, location, own.data(), own.size(), scratch);
            }
        }
    }
}

}  // namespace platform::gl
