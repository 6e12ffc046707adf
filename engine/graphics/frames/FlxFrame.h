#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class BitmapData;
}

namespace flixel::graphics {
class FlxGraphic;
}

namespace flixel::graphics::frames {

// Kinds of frame: a region of the parent's pixels, or a frame with only a size.
struct FlxFrameKind {
    static constexpr int32_t REGION = 0;
    static constexpr int32_t EMPTY = 2;
};

// One picture cut from a graphic: the stored rectangle plus what it takes to show it as the
// full, untrimmed and unturned picture (source size, offset, turn, mirroring), with the mapping
// matrices cached.
class FlxFrame {
public:
    using BitmapDataPtr = std::shared_ptr<platform::BitmapData>;

    platform::Point point1;
    platform::Point point2;
    platform::Rectangle rect;
    math::FlxMatrix matrix;

    std::optional<std::string> name;
    std::shared_ptr<FlxGraphic> parent;
    int32_t angle = 0;
    bool flipX = false;
    bool flipY = false;
    math::FlxPointPtr sourceSize;
    math::FlxPointPtr offset;
    int32_t type = FlxFrameKind::REGION;
    // Region to source space; only kept in tile render mode.
    std::array<double, 6> tileMatrix{};
    bool hasTileMatrix = false;
    // Graphic to source space.
    std::array<double, 6> blitMatrix{};

    explicit FlxFrame(std::shared_ptr<FlxGraphic> parent, int32_t angle = 0, bool flipX = false,
                      bool flipY = false);

    // The points and rectangles of a frame made in bulk, held beside it instead of taken from the
    // pools: atlases make thousands of frames at once. The frame's handles to them do not own:
    // they live exactly as long as the frame (whoever holds the frame keeps them).
    struct OwnParts {
        math::FlxPoint sourceSize;
        math::FlxPoint offset;
        math::FlxRect frame;
        math::FlxRect uv;
    };
    // A frame over `region` whose size, offset, region and UV handles point into `parts`.
    FlxFrame(std::shared_ptr<FlxGraphic> parent, OwnParts& parts, const platform::Rectangle& region,
             int32_t angle = 0, bool flipX = false, bool flipY = false);
    FlxFrame(const FlxFrame&) = delete;
    FlxFrame& operator=(const FlxFrame&) = delete;

    const math::FlxRectPtr& get_frame() const { return frame_; }
    math::FlxRectPtr set_frame(math::FlxRectPtr value);
    const math::FlxRectPtr& get_uv() const { return uv_; }

    void cacheFrameMatrix();
    math::FlxMatrix& prepareBlitMatrix(math::FlxMatrix& mat, bool blit = true) const;
    math::FlxMatrix& fillBlitMatrix(math::FlxMatrix& mat) const;
    math::FlxMatrix& rotateAndFlip(math::FlxMatrix& mat, int32_t rotation = 0, bool flipX = false,
                                   bool flipY = false) const;
    math::FlxMatrix& prepareMatrix(math::FlxMatrix& mat, int32_t rotation = 0, bool flipX = false,
                                   bool flipY = false) const;
    // What prepareMatrix copies before it turns or flips: the tile matrix once made, else the blit one.
    const std::array<double, 6>& preparedMatrix() const { return hasTileMatrix ? tileMatrix : blitMatrix; }
    math::FlxMatrix& prepareTransformedBlitMatrix(math::FlxMatrix& mat, int32_t rotation = 0,
                                                  bool flipX = false, bool flipY = false) const;
    platform::Rectangle& getDrawFrameRect(const math::FlxMatrix& mat);
    BitmapDataPtr checkInputBitmap(BitmapDataPtr bmd, const platform::Point& point, int32_t rotation = 0,
                                   bool mergeAlpha = false, bool disposeIfNotEqual = false);
    BitmapDataPtr paint(BitmapDataPtr bmd = nullptr, const platform::Point* point = nullptr,
                        bool mergeAlpha = false, bool disposeIfNotEqual = false);
    BitmapDataPtr paintRotatedAndFlipped(BitmapDataPtr bmd = nullptr, const platform::Point* point = nullptr,
                                         int32_t rotation = 0, bool flipX = false, bool flipY = false,
                                         bool mergeAlpha = false, bool disposeIfNotEqual = false);

    std::shared_ptr<FlxFrame> clipTo(const math::FlxRectPtr& rect,
                                     std::shared_ptr<FlxFrame> clippedFrame = nullptr);
    std::shared_ptr<FlxFrame> subFrameTo(const math::FlxRectPtr& rect,
                                         std::shared_ptr<FlxFrame> subFrame = nullptr);
    std::shared_ptr<FlxFrame> setBorderTo(const math::FlxPointPtr& border,
                                          std::shared_ptr<FlxFrame> bordered = nullptr);
    std::shared_ptr<FlxFrame> copyTo(std::shared_ptr<FlxFrame> clone = nullptr);

    void destroy();
    std::string toString() const;

    static void sort(std::vector<std::shared_ptr<FlxFrame>>& frames, int32_t prefixLength,
                     int32_t postfixLength);
    static int32_t sortByName(const FlxFrame& frame1, const FlxFrame& frame2, int32_t prefixLength,
                              int32_t postfixLength);
    // The number in a frame name between prefix and postfix lengths: hexadecimal after "0x",
    // else decimal with optional white space and sign; no number gives nullopt.
    static std::optional<int32_t> numberIn(const std::string& name, int32_t prefixLength,
                                           int32_t postfixLength);

private:
    std::shared_ptr<FlxFrame> prepareTarget(std::shared_ptr<FlxFrame> target);
    // Maps the corners of r (source orientation, relative to offset) back into graphic space.
    void regionToGraphic(math::FlxRect& r);

    math::FlxRectPtr frame_;
    math::FlxRectPtr uv_;
};

using FlxFramePtr = std::shared_ptr<FlxFrame>;

}  // namespace flixel::graphics::frames
