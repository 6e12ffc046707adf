#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Stage;
}

namespace platform::gl {

// Draws a stage's display list with OpenGL into the current context's framebuffer. Keeps its
// buffers and scratch lists between frames, so a warm frame allocates nothing.
class Renderer {
public:
    Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // Renders into the viewport (0, 0, width, height) with stage pixels mapped 1:1.
    void render(Stage& stage, int32_t width, int32_t height);
    // Reads the framebuffer back as straight ARGB, top row first.
    std::vector<uint32_t> readPixels(int32_t width, int32_t height);
    int32_t drawCalls() const;
    // Programs of graphics shaders alive in this renderer's context: one per distinct pair of
    // sources in use, however many shader objects share it.
    int32_t shaderPrograms() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::gl
