#pragma once

#include "platform/geom/ColorTransform.h"

namespace platform {

// The part of a display object's transform that is not its position, scale and rotation.
// Colour transforms multiply down the display tree when rendered.
class Transform {
public:
    ColorTransform colorTransform;
};

}  // namespace platform
