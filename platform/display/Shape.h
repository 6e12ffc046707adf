/*
 * Gives a display object its own drawing: both graphicsOrNull overloads return the address of
 * graphics, so neither yields null.
 */
#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

class Shape : public DisplayObject {
public:
    Shape() = default;

    Graphics graphics;

    Graphics* graphicsOrNull() override { return &graphics; }
    const Graphics* graphicsOrNull() const override { return &graphics; }
};

}  // namespace platform
