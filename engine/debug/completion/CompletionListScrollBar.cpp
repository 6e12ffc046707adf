/*
 * Draws a fixed bar and a handle that updateHandle() scales and places from the list's window.
 */
#include "engine/debug/completion/CompletionListScrollBar.h"

#include <algorithm>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

namespace flixel::system::debug::completion {

CompletionListScrollBar::CompletionListScrollBar(int32_t x_, int32_t y_, int32_t width, int32_t height)
    : _height(height) {
    x = x_;
    y = y_;
    addChild(std::make_shared<platform::Bitmap>(
        std::make_shared<platform::BitmapData>(width, height, true, 0xFF444444)));
    // The handle's bitmap is 1 pixel high, so its scaleY is its height in pixels.
    handle = std::make_shared<platform::Bitmap>(
        std::make_shared<platform::BitmapData>(width, 1, true, 0xFF222222));
    addChild(handle);
}

void CompletionListScrollBar::updateHandle(int32_t lower, int32_t items, int32_t entries) {
    // With no items the list is hidden; the handle then fills the bar at its top.
    const double H = _height;
    if (items <= 0) {
        handle->scaleY = H;
        handle->y = 0;
        return;
    }
    // With a height of 200, 40 items and 10 rows the handle is 50 high; from item 30 it starts at
    // 150 and ends at the bar's bottom. Fewer items than rows would give more than 200, hence the
    // cap.
    handle->scaleY = std::min(H, H / items * entries);
    handle->y = H / items * lower;
    handle->y = std::max(0.0, handle->y);
    handle->y = std::min(handle->y, H - handle->get_height());
}

}  // namespace flixel::system::debug::completion
