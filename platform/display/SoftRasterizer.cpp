#include "platform/display/SoftRasterizer.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"

namespace platform {

void SoftRasterizer::drawGraphics(const Graphics& graphics, BitmapData& target, const Matrix& matrix,
                                  const ColorTransform& colorTransform, std::optional<BlendMode> blendMode,
                                  const Rectangle* clipRect, bool smoothing) {}

}  // namespace platform
