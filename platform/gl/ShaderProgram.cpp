#include "platform/gl/ShaderProgram.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "platform/Trace.h"
#include "platform/gl/BuiltinShaders.h"
#include "platform/gl/GlHeaders.h"

namespace platform::gl {

bool readsDestination(BlendMode mode) {
    return mode == BlendMode::DIFFERENCE || mode == BlendMode::OVERLAY || mode == BlendMode::HARDLIGHT ||
           mode == BlendMode::INVERT;
}

void DestinationUniforms::locate(const GlProgram& program) {
    texture = program.uniform("qvg_destination");
    scale = program.uniform("qvg_destinationScale");
    mode = program.uniform("qvg_blendMode");
}

void DestinationUniforms::set(BlendMode blend, int32_t unit, int32_t width, int32_t height) const {
    // The numbers kDestinationBlendMain switches on.
    const GLint number = blend == BlendMode::DIFFERENCE ? 0
                         : blend == BlendMode::OVERLAY  ? 1
                         : blend == BlendMode::HARDLIGHT ? 2
                                                         : 3;
    if (texture >= 0) glUniform1i(texture, unit);
    if (scale >= 0) glUniform2f(scale, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    if (mode >= 0) glUniform1i(mode, number);
}

std::string destinationReadingSource(const std::string& fragmentSource) {
    // The rename goes in right after a #version line (nothing but comments may precede that), so
    // every later use of the name, the definition included, is the renamed one.
    size_t at = 0;
    const size_t first = fragmentSource.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && fragmentSource.compare(first, 8, "#version") == 0) {
        const size_t end = fragmentSource.find('\n', first);
        at = end == std::string::npos ? fragmentSource.size() : end + 1;
    }
    std::string out;
    out.reserve(fragmentSource.size() + 1200);
    out.append(fragmentSource, 0, at);
    if (at == fragmentSource.size() && (at == 0 || fragmentSource.back() != '\n')) out += '\n';
    out += "#define main qvg_sourceMain\n";
    out.append(fragmentSource, at, std::string::npos);
    out += kDestinationBlendMain;
    return out;
}

namespace {

// Compiles the program and looks up what the renderer feeds; false (logged) when it does not build.
bool buildRecord(ShaderRecord& record, const Shader& shader, const std::string& fragmentSource, const char* what) {
    try {
        record.program.build(record.context, shader.get_glVertexSource(), fragmentSource, "openfl_Position", what);
    } catch (const std::exception& e) {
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
    for (const auto& param : shader.parameters()) {
        record.parameterLocations.push_back(param->isAttribute ? p.attribute(param->name.c_str())
                                                               : p.uniform(param->name.c_str()));
    }
    for (const auto& in : shader.inputs()) {
        record.inputLocations.push_back(p.uniform(in->name.c_str()));
        if (in->name == "bitmap") record.bitmapInput = in->index;
    }
    if (record.bitmapInput < 0 && !shader.inputs().empty()) record.bitmapInput = 0;
    return true;
}

}  // namespace

ShaderRecord* shaderRecordFor(uint64_t context, const Shader& shader) {
    auto record = std::static_pointer_cast<ShaderRecord>(shader.rendererData);
    if (record && record->context == context) return record->failed ? nullptr : record.get();
    record = std::make_shared<ShaderRecord>();
    record->context = context;
    shader.rendererData = record;
    // Reported once; fills with this shader then draw nothing.
    return buildRecord(*record, shader, shader.get_glFragmentSource(), "a graphics shader") ? record.get() : nullptr;
}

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
    const GLsizei elements = static_cast<GLsizei>(std::min<size_t>(count / static_cast<size_t>(k),
                                                                   static_cast<size_t>(param.arraySize)));
    if (elements <= 0) return;
    const size_t n = static_cast<size_t>(elements) * static_cast<size_t>(k);
    switch (param.type) {
        case ShaderParameterType::BOOL: case ShaderParameterType::BOOL2: case ShaderParameterType::BOOL3:
        case ShaderParameterType::BOOL4: case ShaderParameterType::INT: case ShaderParameterType::INT2:
        case ShaderParameterType::INT3: case ShaderParameterType::INT4: {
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
                case ShaderParameterType::FLOAT: glUniform1fv(location, elements, v); break;
                case ShaderParameterType::FLOAT2: glUniform2fv(location, elements, v); break;
                case ShaderParameterType::FLOAT3: glUniform3fv(location, elements, v); break;
                case ShaderParameterType::FLOAT4: glUniform4fv(location, elements, v); break;
                case ShaderParameterType::MATRIX2X2: glUniformMatrix2fv(location, elements, GL_FALSE, v); break;
                case ShaderParameterType::MATRIX3X3: glUniformMatrix3fv(location, elements, GL_FALSE, v); break;
                case ShaderParameterType::MATRIX4X4: glUniformMatrix4fv(location, elements, GL_FALSE, v); break;
                default: break;
            }
            break;
        }
    }
}

}  // namespace platform::gl
