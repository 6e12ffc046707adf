#pragma once

#include <cstdint>

#include "platform/events/EventDispatcher.h"
#include "platform/text/TextField.h"

namespace platform {

// Frame-rate counter: a text field that shows "FPS: " and the frames of the last second (the
// mean of this and the last count, so it does not flicker between two figures).
class FPS : public TextField {
public:
    FPS(double x = 10, double y = 10, uint32_t color = 0x000000);
    ~FPS() override;

    int32_t get_currentFPS() const { return currentFPS_; }

    // One frame, at the clock's time in milliseconds (the frame loop calls it on "enterFrame").
    void tick(int32_t nowMs);

private:
    static constexpr int32_t kMaxFrames = 2048;
    int32_t times_[kMaxFrames];
    int32_t head_ = 0;   // index of the oldest time
    int32_t count_ = 0;  // times kept
    int32_t cacheCount_ = 0;
    int32_t currentFPS_ = 0;
    ListenerId listener_ = 0;
};

}  // namespace platform
