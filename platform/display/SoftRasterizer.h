#pragma once

#include <optional>

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform {

class BitmapData;
class Graphics;

// Renders a Graphics command list into a BitmapData on the CPU (BitmapData.draw of a Shape or
// Sprite). Fills are even-odd, anti-aliased by coverage; solid, linear and radial gradient and
// bitmap fills; strokes with round joins; bitmap-filled triangles and quads. Shader fills draw
// nothing here.
class SoftRasterizer {
public:
    // matrix maps the drawing's space to target pixels; the colour transform applies to every
    // colour drawn; drawing is limited to clipRect (in target pixels) when given.
    static void drawGraphics(const Graphics& graphics, BitmapData& target, const Matrix& matrix,
                             const ColorTransform& colorTransform, std::optional<BlendMode> blendMode,
                             const Rectangle* clipRect, bool smoothing);
};

}  // namespace platform
