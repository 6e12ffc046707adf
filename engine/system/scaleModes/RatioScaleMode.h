#pragma once

#include "engine/system/scaleModes/BaseScaleMode.h"

namespace flixel::system::scaleModes {

// Keeps the game's aspect ratio: fits it inside the window, or fills the window when asked.
class RatioScaleMode : public BaseScaleMode {
public:
    explicit RatioScaleMode(bool fillScreen = false) : fillScreen(fillScreen) {}

    bool fillScreen;

protected:
    void updateGameSize(int32_t width, int32_t height) override;
};

}  // namespace flixel::system::scaleModes
