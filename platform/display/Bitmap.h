/*
 * A display object that holds a shared picture and passes bounds and drawing on to it.
 */
#pragma once

#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/PixelSnapping.h"

namespace platform {

// Shows a bitmap at the object's origin, one bitmap pixel per unit.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> bitmapData_ = nullptr,
                    PixelSnapping pixelSnapping_ = PixelSnapping::AUTO, bool smoothing_ = false)
        : bitmapData(std::move(bitmapData_)), pixelSnapping(pixelSnapping_), smoothing(smoothing_) {}

    // May be null, which draws nothing and adds no bounds. Other holders may share it, so changes
    // to its pixels show here as well.
    std::shared_ptr<BitmapData> bitmapData;
    PixelSnapping pixelSnapping = PixelSnapping::AUTO;
    // Combined by OR with the caller's request in drawToBitmap: false here does not turn off
    // smoothing the caller asks for.
    bool smoothing = false;

    void collectBounds(const Matrix& m, std::optional<Rectangle>& r) const override;
    void drawToBitmap(BitmapData& target, const Matrix& matrix, const ColorTransform& colorTransform,
                      std::optional<BlendMode> blendMode, const Rectangle* clipRect,
                      bool smoothing) const override;
};

}  // namespace platform
