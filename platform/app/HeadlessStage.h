#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Window.h"
#include "platform/display/Stage.h"

namespace platform {

// An application with a hidden window on an offscreen GL context (or a software surface), for tests and
// tools: frames run on the manual clock and the picture can be read back.
class HeadlessStage {
public:
    // Selects the offscreen video driver unless one is set, and switches to the manual clock.
    // renderType is the window's render context type ("software" draws without GL); empty
    // leaves the choice to $QVG_RENDER.
    HeadlessStage(int32_t width, int32_t height, const std::string& renderType = "");
    ~HeadlessStage();

    Application& application() { return *application_; }
    Window& window() { return *window_; }
    Stage& stage() { return *window_->get_stage(); }

    // Advances the clock by ms, then runs one frame (events, "enterFrame", render).
    void frame(int32_t ms = 0);
    // Renders the display list and reads it back: straight ARGB, top row first.
    std::vector<uint32_t> render();
    // The pixel at (x, y) of a picture from render().
    uint32_t pixel(const std::vector<uint32_t>& picture, int32_t x, int32_t y) const;

private:
    std::unique_ptr<Application> application_;
    Window* window_ = nullptr;
};

}  // namespace platform
