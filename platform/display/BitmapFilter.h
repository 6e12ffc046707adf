#pragma once

#include <memory>

namespace platform {

class Shader;

// Filters are accepted and kept on display objects but not applied by the renderer.
class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;
};

class ShaderFilter : public BitmapFilter {
public:
    explicit ShaderFilter(std::shared_ptr<Shader> shader_) : shader(std::move(shader_)) {}
    std::shared_ptr<Shader> shader;
};

}  // namespace platform
