#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/StageAlign.h"
#include "platform/display/StageDisplayState.h"
#include "platform/display/StageScaleMode.h"

namespace platform {

class BitmapData;
class Window;
namespace gl {
class Renderer;
}

// The root of a window's display list. Its size is the window's drawable size in pixels.
// Keyboard, mouse and touch events of the window are dispatched on the stage.
class Stage : public DisplayObjectContainer {
public:
    // A stage without a window (display-list logic only; render() needs a window's GL context).
    Stage(int32_t width, int32_t height, Window* window = nullptr);
    ~Stage() override;

    // Background colour (RGB) every frame starts from.
    uint32_t color = 0x000000;
    StageScaleMode scaleMode = StageScaleMode::NO_SCALE;
    StageAlign align = StageAlign::TOP_LEFT;
    bool showDefaultContextMenu = true;

    int32_t get_stageWidth() const { return width_; }
    int32_t get_stageHeight() const { return height_; }
    // Frames per second the loop aims for (0 or less: as fast as possible).
    double get_frameRate() const { return frameRate_; }
    void set_frameRate(double value);
    StageDisplayState get_displayState() const;
    // FULL_SCREEN and FULL_SCREEN_INTERACTIVE make the window full screen, NORMAL windowed.
    void set_displayState(StageDisplayState state);
    Window* get_window() const { return window_; }

    // Last mouse position in stage pixels (set by the event pump).
    double stageMouseX() const { return mouseX_; }
    double stageMouseY() const { return mouseY_; }
    void setMousePosition(double x_, double y_) {
        mouseX_ = x_;
        mouseY_ = y_;
    }

    // A new size (from the window): records it and dispatches "resize" when it changed.
    void resize(int32_t width, int32_t height);
    // Draws the display list into the window's GL context (does not swap); on a software window
    // into the stage's picture on the CPU, handed to the window to show.
    void render();
    // Renders one frame and reads it back: width * height straight ARGB pixels, top row first.
    std::vector<uint32_t> renderToPixels();
    // GL draw calls issued by the last render().
    int32_t lastDrawCalls() const;
    // Programs of graphics shaders alive in the renderer's context (0 before the first render).
    int32_t shaderPrograms() const;

private:
    int32_t width_;
    int32_t height_;
    double frameRate_ = 60;
    double mouseX_ = 0;
    double mouseY_ = 0;
    Window* window_;
    StageDisplayState displayState_ = StageDisplayState::NORMAL;
    std::unique_ptr<gl::Renderer> renderer_;
    std::shared_ptr<BitmapData> softwareFrame_;
};

}  // namespace platform
