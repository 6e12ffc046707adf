#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/math/FlxMatrix.h"
#include "engine/util/FlxColor.h"

namespace platform {
class BitmapData;
class Rectangle;
class Point;
}  // namespace platform

namespace flixel::math {
class FlxPoint;
class FlxRect;
}  // namespace flixel::math

namespace flixel::util {

// Pixel operations on bitmaps: weighted merging, comparison, colour replacement, spacing and
// bordering the frames of a sheet, and sheets of pre-rotated copies.
class FlxBitmapDataUtil {
public:
    // Work matrix of generateRotations.
    static math::FlxMatrix matrix;

    // Blends the source area into the target at the point with per-channel weights 0..256 (256
    // copies the source). The rectangle and the point are clipped in place.
    static void merge(const platform::BitmapData& sourceBitmapData, platform::Rectangle& sourceRect,
                      platform::BitmapData& destBitmapData, platform::Point& destPoint, int32_t redMultiplier,
                      int32_t greenMultiplier, int32_t blueMultiplier, int32_t alphaMultiplier);
    static int32_t mergeColorComponent(int32_t source, int32_t dest, int32_t multiplier);

    // 0 when equal, -3 when the widths differ, -4 when the heights differ, else a bitmap of the
    // differences.
    static std::variant<int32_t, std::shared_ptr<platform::BitmapData>> compare(
        const std::shared_ptr<platform::BitmapData>& bitmap1,
        const std::shared_ptr<platform::BitmapData>& bitmap2);
    static int32_t getDiff(int32_t value1, int32_t value2) {
        int32_t diff = value1 - value2;
        return diff < 0 ? diff + 256 : diff;
    }
    static double getMemorySize(const platform::BitmapData& bitmapData);

    // Replaces every pixel of exactly that colour. With fetchPositions, the replaced positions as
    // pooled points (the caller puts them back); otherwise an empty list when something changed
    // and nothing when nothing did.
    static std::optional<std::vector<std::shared_ptr<math::FlxPoint>>> replaceColor(
        platform::BitmapData& bitmapData, FlxColor color, FlxColor newColor, bool fetchPositions = false,
        const std::shared_ptr<math::FlxRect>& rect = nullptr);

    // A new bitmap holding the region's frames spread apart by the spacing, each inside a border of
    // its repeated edge pixels.
    static std::shared_ptr<platform::BitmapData> addSpacesAndBorders(
        const platform::BitmapData& bitmapData, const std::shared_ptr<math::FlxPoint>& frameSize = nullptr,
        const std::shared_ptr<math::FlxPoint>& spacing = nullptr,
        const std::shared_ptr<math::FlxPoint>& border = nullptr,
        const std::shared_ptr<math::FlxRect>& region = nullptr);
    static platform::BitmapData& copyBorderPixels(platform::BitmapData& bitmapData, int32_t frameWidth,
                                                  int32_t frameHeight, int32_t spaceX, int32_t spaceY,
                                                  int32_t borderX, int32_t borderY, int32_t horizontalFrames,
                                                  int32_t verticalFrames);

    // A grid of copies of the brush turned by 360 / rotations degrees each, row by row.
    static std::shared_ptr<platform::BitmapData> generateRotations(const platform::BitmapData& brush,
                                                                   int32_t rotations = 16,
                                                                   bool antiAliasing = false,
                                                                   bool autoBuffer = false);
};

}  // namespace flixel::util
