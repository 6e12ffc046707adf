#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/display/ShaderInput.h"
#include "platform/display/ShaderParameter.h"

namespace platform {

// A GLSL program (GLSL 1.x style: attribute, varying, texture2D, gl_FragColor) with its inputs and
// parameters. The parameters and inputs are read from the declarations in the sources when the
// shader is built, so they exist before any GL context does; the program itself is compiled by the
// renderer on first use. A compile or link error is logged once with the compiler's message, and
// fills with that shader then draw nothing (a broken game shader must not stop the game).
// Uniforms and attributes whose names begin with "openfl_" are fed by the renderer and are not
// parameters.
class Shader {
public:
    Shader(std::string glVertexSource, std::string glFragmentSource);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    virtual ~Shader();

    const std::string& get_glVertexSource() const { return vertexSource_; }
    const std::string& get_glFragmentSource() const { return fragmentSource_; }

    // nullptr when the sources declare no such name.
    ShaderInput* findInput(const std::string& name);
    ShaderParameterBase* findParameter(const std::string& name);
    // Raise platform::Error when the name is not declared or, for parameters, has another value type
    // (float and matrix types are double, int types int32_t, bool types bool).
    ShaderInput& input(const std::string& name);
    template <typename T>
    ShaderParameter<T>& parameter(const std::string& name) {
        auto* p = dynamic_cast<ShaderParameter<T>*>(findParameter(name));
        if (p == nullptr) throw Error("Shader has no parameter \"" + name + "\" of the requested type");
        return *p;
    }

    const std::vector<std::unique_ptr<ShaderInput>>& inputs() const { return inputs_; }
    const std::vector<std::unique_ptr<ShaderParameterBase>>& parameters() const { return parameters_; }

    // Unique per shader object; the renderer keeps its compiled program here.
    uint64_t id() const { return id_; }
    mutable std::shared_ptr<void> rendererData;

private:
    void discover(const std::string& source);

    std::string vertexSource_;
    std::string fragmentSource_;
    std::vector<std::unique_ptr<ShaderInput>> inputs_;
    std::vector<std::unique_ptr<ShaderParameterBase>> parameters_;
    uint64_t id_ = 0;
};

}  // namespace platform
