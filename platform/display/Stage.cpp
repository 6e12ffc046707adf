/*
 * Ties the display list to a window: it keeps the size, display state and frame rate, and draws
 * each frame either on the CPU or through a GL renderer made on first use. The window's software
 * flag picks the path on every render, and reading pixels back follows the same choice.
 */
#include "platform/display/Stage.h"

#include "platform/app/Window.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/Renderer.h"

namespace platform {

// The stage is its own stage_, set here because no parent exists to pass one down.
Stage::Stage(int32_t width, int32_t height, Window* window)
    : width_(width), height_(height), window_(window) {
    stage_ = this;
    name = "stage";
}

Stage::~Stage() {
    // Children outliving the stage must not point at it. No events: this is the end of the window,
    // not a change of the display list.
    for (auto& child : children()) child->forgetStage();
}

void Stage::set_frameRate(double value) {
    frameRate_ = value;
}

// The window decides: one that is full screen while NORMAL is recorded reports
// FULL_SCREEN_INTERACTIVE, and a windowed one reports NORMAL whatever was recorded.
StageDisplayState Stage::get_displayState() const {
    if (window_ != nullptr) {
        if (!window_->get_fullscreen()) return StageDisplayState::NORMAL;
        return displayState_ == StageDisplayState::NORMAL ? StageDisplayState::FULL_SCREEN_INTERACTIVE
                                                          : displayState_;
    }
    return displayState_;
}

void Stage::set_displayState(StageDisplayState state) {
    displayState_ = state;
    if (window_ != nullptr) window_->set_fullscreen(state != StageDisplayState::NORMAL);
}

void Stage::resize(int32_t width, int32_t height) {
    if (width == width_ && height == height_) return;
    // Stored before the dispatch, so resize listeners already read the new size.
    width_ = width;
    height_ = height;
    Event event(Event::RESIZE);
    dispatchEvent(event);
}

void Stage::render() {
    if (window_ != nullptr && window_->software()) {
        // The frame is reused until the size changes; OR-ing in 0xFF000000 makes the RGB
        // background opaque.
        if (!softwareFrame_ || softwareFrame_->width() != width_ || softwareFrame_->height() != height_)
            softwareFrame_ = std::make_shared<BitmapData>(width_, height_, false, 0xFF000000u | color);
        else
            softwareFrame_->fillRect(softwareFrame_->rect(), 0xFF000000u | color);
        drawToBitmap(*softwareFrame_, Matrix(), ColorTransform(), std::nullopt, nullptr, false);
        window_->present(softwareFrame_->pixels(), width_, height_);
        return;
    }
    if (!renderer_) renderer_ = std::make_unique<gl::Renderer>();
    if (window_ != nullptr) window_->makeCurrent();
    renderer_->render(*this, width_, height_);
}

std::vector<uint32_t> Stage::renderToPixels() {
    render();
    // render() has just filled softwareFrame_ or created renderer_, so the path taken here has its
    // source ready.
    if (softwareFrame_ && window_ != nullptr && window_->software())
        return std::vector<uint32_t>(softwareFrame_->pixels(),
                                     softwareFrame_->pixels() + size_t(width_) * size_t(height_));
    return renderer_->readPixels(width_, height_);
}

int32_t Stage::lastDrawCalls() const {
    return renderer_ ? renderer_->drawCalls() : 0;
}

int32_t Stage::shaderPrograms() const {
    return renderer_ ? renderer_->shaderPrograms() : 0;
}

}  // namespace platform
