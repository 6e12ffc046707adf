#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/util/FlxColor.h"
#include "platform/geom/Matrix.h"

namespace platform {
class BitmapData;
}

namespace flixel {
class FlxSprite;
}

namespace flixel::util {

// The fill that draws a gradient: its box and the alpha and ratio of every colour.
struct GradientFill {
    platform::Matrix matrix;
    std::vector<double> alpha;
    std::vector<int32_t> ratio;
};

// Linear gradients rendered by the vector rasterizer into bitmaps. A chunk size above 1 renders
// the gradient at a fraction of the height and stretches it back, for a banded look. Rotation 0
// runs left to right, 90 top to bottom.
class FlxGradient {
public:
    static GradientFill createGradientMatrix(int32_t width, int32_t height,
                                             const std::vector<FlxColor>& colors, uint32_t chunkSize = 1,
                                             int32_t rotation = 90);

    // A transparent bitmap of width x height (each at least 1) holding the gradient.
    static std::shared_ptr<platform::BitmapData> createGradientBitmapData(uint32_t width, uint32_t height,
                                                                          const std::vector<FlxColor>& colors,
                                                                          uint32_t chunkSize = 1,
                                                                          int32_t rotation = 90,
                                                                          bool interpolate = true);

    // A new sprite at (0, 0) showing the gradient bitmap.
    static std::shared_ptr<FlxSprite> createGradientFlxSprite(uint32_t width, uint32_t height,
                                                              const std::vector<FlxColor>& colors,
                                                              uint32_t chunkSize = 1, int32_t rotation = 90,
                                                              bool interpolate = true);

    // The colour of column 0 of every row of the gradient bitmap, top to bottom.
    static std::vector<FlxColor> createGradientArray(uint32_t width, uint32_t height,
                                                     const std::vector<FlxColor>& colors,
                                                     uint32_t chunkSize = 1, int32_t rotation = 90,
                                                     bool interpolate = true);

    // Blends a gradient (clipped to the target's size) over the target at (x, y); returns the target.
    static std::shared_ptr<platform::BitmapData> overlayGradientOnBitmapData(
        const std::shared_ptr<platform::BitmapData>& dest, int32_t width, int32_t height,
        const std::vector<FlxColor>& colors, int32_t destX = 0, int32_t destY = 0, uint32_t chunkSize = 1,
        int32_t rotation = 90, bool interpolate = true);

    // Stamps a gradient sprite (no larger than the target) onto the target's graphic at (x, y);
    // returns the target.
    static std::shared_ptr<FlxSprite> overlayGradientOnFlxSprite(
        const std::shared_ptr<FlxSprite>& dest, int32_t width, int32_t height,
        const std::vector<FlxColor>& colors, int32_t destX = 0, int32_t destY = 0, uint32_t chunkSize = 1,
        int32_t rotation = 90, bool interpolate = true);
};

}  // namespace flixel::util
