#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform {

// A container with its own vector drawing, drawn below its children.
class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;

    Graphics graphics;
    bool buttonMode = false;
    bool useHandCursor = true;

    Graphics* graphicsOrNull() override { return &graphics; }
    const Graphics* graphicsOrNull() const override { return &graphics; }
};

}  // namespace platform
