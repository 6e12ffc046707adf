#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/addons/ui/FlxUISprite.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxColor.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class BitmapData;
}

namespace flixel::addons::ui {

// A frame, panel or button face of any size painted from one small source image cut into a
// three-by-three grid: corners keep their size, edges stretch (or repeat) along their length and
// the middle fills the rest. A painting is an ordinary bitmap in FlxG.bitmap, shared by every
// sprite asking for the same source, grid, size, tiling and smoothing; the cut pieces live in a
// class-wide cache with use counts and leave it when the last painting using them is released.
class FlxUI9SliceSprite : public FlxUISprite {
public:
    using BitmapDataPtr = std::shared_ptr<platform::BitmapData>;
    using Slice9 = std::vector<int32_t>;

    // Tile flags, tested bit by bit.
    static constexpr int32_t TILE_NONE = 0;
    static constexpr int32_t TILE_H = 0x10;
    static constexpr int32_t TILE_V = 0x01;
    static constexpr int32_t TILE_BOTH = 0x11;

    // One record per paint id: how many sprites last painted it, and the section keys of its pieces.
    struct CacheRecord {
        int32_t useCount = 0;
        std::optional<std::vector<std::string>> subKeys;
    };

    // Pieces cut so far (statistics only).
    static int32_t bitmapsCreated;
    static bool useSectionCache;
    // Made on first use.
    static std::optional<std::unordered_map<std::string, BitmapDataPtr>> sectionCache;
    static std::optional<std::unordered_map<std::string, CacheRecord>> cacheCounter;

    // The id of the painting this sprite made last.
    std::string paintScale9_id;
    // [x1, y1, x2, y2]: the inner rectangle of the source; none or empty means [4, 4, 7, 7].
    std::optional<Slice9> _slice9;
    int32_t _tile = TILE_NONE;
    bool _smooth = false;
    // The source's name: its asset key, a given graphic's key or the caller's id of a bitmap.
    std::string _asset_id;
    // The source when a bitmap (or a graphic) was given.
    BitmapDataPtr _raw_pixels;

    // A null graphic paints "flixel/flixel-ui/img/chrome.png"; rect gives the first size.
    FlxUI9SliceSprite(double x, double y, const graphics::FlxGraphicAsset& graphic,
                      const platform::Rectangle& rect, std::optional<Slice9> slice9 = std::nullopt,
                      int32_t tile = TILE_NONE, bool smooth = false, const std::string& id = "",
                      double ratio = -1, const math::FlxPointPtr& resize_point = nullptr,
                      int32_t ratio_axis = RESIZE_RATIO_Y, bool size_only = false,
                      util::FlxColor color = util::FlxColor(0xFFFFFFFFu));

    // Paints the sprite at a new size (each side at least 1).
    void resize(double w, double h) override;
    void destroy() override;

    // "6,6,11,11" as four integers (a part that is no number gives 0); none unless four parts.
    static std::optional<Slice9> getRectIntsFromString(const std::string& str);
    static std::optional<platform::Rectangle> getRectFromString(const std::string& str);
    static std::string makePaintScale9Id(const std::string& asset_id, const std::optional<Slice9>& slice9,
                                         const math::FlxRect& rc);
    // The cache key of a painting: id, grid, whole size, tiling and smoothing.
    static std::string makeCanvasKey(const std::string& asset_id, const Slice9& slice9, int32_t w, int32_t h,
                                     int32_t tile, bool smooth);
    // Paints the nine regions into the canvas and returns the paint id ("" without a grid).
    static std::string paintScale9(platform::BitmapData& canvas, const std::string& asset_id,
                                   const std::optional<Slice9>& slice9, const math::FlxRect& rc,
                                   int32_t tile = 0, bool smooth = false, const BitmapDataPtr& raw = nullptr);
    // Paints the regions named in the map (region key to source rectangle), in table order.
    static void paintCompoundBitmap(platform::BitmapData& canvas, const std::string& asset_id,
                                    const std::map<std::string, math::FlxRect>& rects,
                                    const math::FlxRect& rc, int32_t tile = 0, bool smooth = false,
                                    const BitmapDataPtr& raw = nullptr);
    // Cuts one piece of the source (or finds it in the section cache) and paints it.
    static void paintBitmapSection(platform::BitmapData& canvas, const std::string& asset_id,
                                   const math::FlxRect& src, const math::FlxRect& dst,
                                   BitmapDataPtr srcBmp = nullptr, int32_t tile = 0, bool smooth = false,
                                   const BitmapDataPtr& raw = nullptr);
    // Scales or repeats one piece into a rectangle of the canvas, replacing its pixels there.
    static void bitmapFillRect(platform::BitmapData& canvas, const platform::Rectangle& dst,
                               const platform::BitmapData& piece, int32_t tile = 0, bool smooth = false);
    // Gives up one use of a paint id; the last one drops its pieces.
    static void noLongerUsingCachedID(const std::string& id);
    static void purgeSections(const std::string& id);
    // Back to the start state (tests and engine resets).
    static void resetStatics();
};

using FlxUI9SliceSpritePtr = std::shared_ptr<FlxUI9SliceSprite>;

}  // namespace flixel::addons::ui
