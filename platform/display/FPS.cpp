/*
 * Counts the frames of the last second by storing each frame's time in a ring buffer on
 * enterFrame, dropping times more than 1000 ms old, and changing the text only when the count
 * differs from the previous tick's.
 */
#include "platform/display/FPS.h"

#include <cmath>
#include <string>

#include "platform/app/Lib.h"

namespace platform {

FPS::FPS(double x_, double y_, uint32_t color) {
    x = x_;
    y = y_;
    selectable = false;
    mouseEnabled = false;
    set_defaultTextFormat(TextFormat("_sans", 12, color & 0xFFFFFFu));
    set_autoSize(TextFieldAutoSize::LEFT);
    set_text("FPS: ");
    listener_ = addEventListener(Event::ENTER_FRAME, [this](Event&) { tick(Lib::getTimer()); });
}

FPS::~FPS() {
    removeEventListener(Event::ENTER_FRAME, listener_);
}

void FPS::tick(int32_t now) {
    // A full ring drops its oldest time first, or the new one would overwrite head_ and count_
    // would pass kMaxFrames.
    if (count_ == kMaxFrames) {
        head_ = (head_ + 1) % kMaxFrames;
        --count_;
    }
    times_[(head_ + count_) % kMaxFrames] = now;
    ++count_;
    while (count_ > 0 && times_[head_] < now - 1000) {
        head_ = (head_ + 1) % kMaxFrames;
        --count_;
    }
    // Counts of 60 and 61 average 60.5, which rounds to 61.
    currentFPS_ = static_cast<int32_t>(std::lround((count_ + cacheCount_) / 2.0));
    if (count_ != cacheCount_) set_text("FPS: " + std::to_string(currentFPS_));
    cacheCount_ = count_;
}

}  // namespace platform
