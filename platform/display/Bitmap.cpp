#include "platform/display/Bitmap.h"

#include "platform/display/BoundsUtil.h"

namespace platform {

void Bitmap::collectBounds(const Matrix& m, std::optional<Rectangle>& r) const {
    if (!bitmapData || bitmapData->width() == 0 || bitmapData->height() == 0) return;
    extendBounds(r, m, Rectangle(0, 0, bitmapData->width(), bitmapData->height()));
}

}  // namespace platform
