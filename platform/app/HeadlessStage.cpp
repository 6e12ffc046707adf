/*
 * Builds a hidden application and window, then steps it by hand: each frame() moves the manual
 * clock first, so listeners see the new time.
 */
#include "platform/app/HeadlessStage.h"

#include <cstdlib>

#include "platform/app/Lib.h"

namespace platform {

HeadlessStage::HeadlessStage(int32_t width, int32_t height, const std::string& renderType) {
    // Must precede the Application, whose constructor starts SDL and reads the driver. The final 0
    // keeps a value already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Lib::setManualClock(0);
    application_ = std::make_unique<Application>();
    WindowAttributes attributes;
    attributes.width = width;
    attributes.height = height;
    attributes.hidden = true;
    attributes.resizable = false;
    attributes.title = "headless";
    if (!renderType.empty()) attributes.context.type = renderType;
    window_ = application_->createWindow(attributes);
}

HeadlessStage::~HeadlessStage() = default;

void HeadlessStage::frame(int32_t ms) {
    Lib::advanceClock(ms);
    application_->frame();
}

std::vector<uint32_t> HeadlessStage::render() {
    return stage().renderToPixels();
}

// Rows lie one after another: on a stage 4 wide, (1, 2) is entry 9. An index past the end throws.
uint32_t HeadlessStage::pixel(const std::vector<uint32_t>& picture, int32_t x, int32_t y) const {
    const int32_t w = window_->get_stage()->get_stageWidth();
    return picture.at(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x));
}

}  // namespace platform
