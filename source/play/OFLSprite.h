#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/FlxSprite.h"

namespace platform {
class Sprite;
}

// A game sprite showing a display-kit drawing: the drawing is laid into the sprite's own bitmap
// at construction and in the first two updates (never clearing it), then the bitmap is kept.
// The display object stays its owner's.
class OFLSprite : public flixel::FlxSprite {
public:
    std::shared_ptr<platform::Sprite> flSprite;

    OFLSprite(double x, double y, int32_t width, int32_t height, std::shared_ptr<platform::Sprite> sprite);

    void updateDisplay();
    void update(double elapsed) override;

    int32_t frameCount() const { return _frameCount; }

private:
    int32_t _frameCount = 0;
};
