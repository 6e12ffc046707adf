/*
 * Measures and draws the bitmap by handing its size and pixels to BitmapData and the bounds
 * helper.
 */
#include "platform/display/Bitmap.h"

#include "platform/display/BoundsUtil.h"

namespace platform {

void Bitmap::collectBounds(const Matrix& m, std::optional<Rectangle>& r) const {
    // A disposed bitmap has size 0 too, so r stays unset if nothing else extends it.
    if (!bitmapData || bitmapData->width() == 0 || bitmapData->height() == 0) return;
    extendBounds(r, m, Rectangle(0, 0, bitmapData->width(), bitmapData->height()));
}

void Bitmap::drawToBitmap(BitmapData& target, const Matrix& matrix, const ColorTransform& colorTransform,
                          std::optional<BlendMode> blendMode, const Rectangle* clipRect, bool smooth) const {
    if (bitmapData)
        bitmapData->drawToBitmap(target, matrix, colorTransform, blendMode, clipRect, smooth || smoothing);
}

}  // namespace platform
