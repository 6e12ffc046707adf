#include "platform/gl/Renderer.h"

#include "platform/display/Stage.h"

namespace platform::gl {

struct Renderer::Impl {
    int32_t drawCalls = 0;
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

void Renderer::render(Stage&, int32_t, int32_t) { impl_->drawCalls = 0; }

std::vector<uint32_t> Renderer::readPixels(int32_t width, int32_t height) {
    return std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

int32_t Renderer::drawCalls() const { return impl_->drawCalls; }

}  // namespace platform::gl
