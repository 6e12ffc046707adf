#include "platform/gl/ShaderProgram.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "platform/Trace.h"
#include "platform/gl/GlHeaders.h"

namespace platform::gl {

ShaderRecord* shaderRecordFor(uint64_t context, const Shader& shader) {
    auto record = std::static_pointer_cast<ShaderRecord>(shader.rendererData);
    if (record && record->context == context) return record->failed ? nullptr : record.get();
    record = std::make_shared<ShaderRecord>();
    record->context = context;
    shader.rendererData = record;
    try {
        record->program.build(context, shader.get_glVertexSource(), shader.get_glFragmentSource(),
                              "openfl_Position", "a graphics shader");
    } catch (const std::exception& e) {
        // Reported once; fills with this shader then draw nothing.
        record->failed = true;
        TRACE(e.what());
        return nullptr;
    }
    const GlProgram& p = record->program;
    record->aPosition = p.attribute("openfl_Position");
    record->aTextureCoord = p.attribute("openfl_TextureCoord");
    record->aAlpha = p.attribute("openfl_Alpha");
    record->aColorMultiplier = p.attribute("openfl_ColorMultiplier");
    record->aColorOffset = p.attribute("openfl_ColorOffset");
    record->uMatrix = p.uniform("openfl_Matrix");
    record->uHasColorTransform = p.uniform("openfl_HasColorTransform");
    record->uTextureSize = p.uniform("openfl_TextureSize");
    for (const auto& param : shader.parameters()) {
        record->parameterLocations.push_back(param->isAttribute ? p.attribute(param->name.c_str())
                                                                : p.uniform(param->name.c_str()));
    }
    for (const auto& in : shader.inputs()) {
        record->inputLocations.push_back(p.uniform(in->name.c_str()));
        if (in->name == "bitmap") record->bitmapInput = in->index;
    }
    if (record->bitmapInput < 0 && !shader.inputs().empty()) record->bitmapInput = 0;
    return record.get();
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
