#pragma once

#include "engine/system/scaleModes/BaseScaleMode.h"

namespace flixel::system::scaleModes {

// Keeps the game's aspect ratio: the largest picture that fits inside the window (letterboxed),
// or with fillScreen the smallest that covers it (the overflow is cropped).
class RatioScaleMode : public BaseScaleMode {
public:
    explicit RatioScaleMode(bool fillScreen_ = false) : fillScreen(fillScreen_) {}

    bool fillScreen;

    void updateGameSize(int32_t width, int32_t height) override;
};

}  // namespace flixel::system::scaleModes
