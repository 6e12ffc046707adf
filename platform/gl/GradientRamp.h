#pragma once

#include <cstdint>

#include "platform/display/Graphics.h"
#include "platform/geom/ColorTransform.h"

namespace platform::gl {

// The colours of a gradient fill at 256 positions (by ratio 0..255), through the colour transform
// and alpha, premultiplied: 256 RGBA byte quadruples for the renderer's ramp texture.
void buildGradientRamp(const Graphics& g, const gfx::BeginGradientFill& fill, const ColorTransform& ct,
                       double worldAlpha, uint8_t* out);

}  // namespace platform::gl
