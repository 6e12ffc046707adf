#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/ShaderParameterType.h"

namespace platform {

// A uniform or vertex attribute the shader source declares, found by name. Its value is a list:
// for a uniform, the components of the value; for an attribute, the components of every vertex
// in drawing order (for drawQuads four vertices per quad: top-left, top-right, bottom-right,
// bottom-left). A list too short for every vertex gives all vertices its first element.
class ShaderParameterBase {
public:
    ShaderParameterBase(std::string name_, ShaderParameterType type_, bool isAttribute_, int32_t arraySize_)
        : name(std::move(name_)), type(type_), isAttribute(isAttribute_), arraySize(arraySize_) {}
    virtual ~ShaderParameterBase() = default;

    const std::string name;
    const ShaderParameterType type;
    const bool isAttribute;
    // Elements of a uniform array (1 for plain uniforms and attributes).
    const int32_t arraySize;
    int32_t index = 0;

    int components() const { return shaderParameterComponents(type); }
    virtual size_t valueCount() const = 0;
    // Appends the value list, converted to double, to out.
    virtual void appendValues(std::vector<double>& out) const = 0;
};

template <typename T>
class ShaderParameter : public ShaderParameterBase {
public:
    using ShaderParameterBase::ShaderParameterBase;
    std::vector<T> value;

    size_t valueCount() const override { return value.size(); }
    void appendValues(std::vector<double>& out) const override {
        // One growth for the whole list, converting on the way.
        out.insert(out.end(), value.begin(), value.end());
    }
};

}  // namespace platform
