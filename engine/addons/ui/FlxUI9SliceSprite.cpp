/*
 * Paints a small source picture at any size by cutting it into nine pieces and stretching or
 * repeating them. resize() looks for a finished canvas in the graphics cache first. On a miss,
 * paintScale9 works out the nine source rectangles, paintCompoundBitmap places each one on the
 * target, paintBitmapSection cuts the piece or reuses a cached one, and bitmapFillRect fills its
 * area. Two class-wide maps tie this together: sectionCache holds the cut pieces and cacheCounter
 * records which pieces a paint id needs and how many uses it has. A sprite releases its id when it
 * paints under a new one and when it is destroyed.
 */
#include "engine/addons/ui/FlxUI9SliceSprite.h"

#include <array>
#include <variant>

#include "engine/addons/ui/FlxUIAssets.h"
#include "engine/addons/ui/U.h"
#include "engine/addons/ui/UText.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/Number.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"

namespace flixel::addons::ui {

using platform::BitmapData;

int32_t FlxUI9SliceSprite::bitmapsCreated = 0;
bool FlxUI9SliceSprite::useSectionCache = true;
// Keyed by sectionKey, which names the source and the source rectangle but no target size, so
// paintings of different sizes draw on the same pieces.
std::optional<std::unordered_map<std::string, FlxUI9SliceSprite::BitmapDataPtr>>
    FlxUI9SliceSprite::sectionCache;
// Keyed by paint id. A record must exist before a use can be counted, so paintScale9 adds it and
// resize() raises the count afterwards.
std::optional<std::unordered_map<std::string, FlxUI9SliceSprite::CacheRecord>>
    FlxUI9SliceSprite::cacheCounter;

namespace {

enum class Column { Left, Middle, Right };
enum class Row { Top, Middle, Bottom };

// The nine regions in painting order, with the tile bits each passes on.
struct Region {
    const char* key;
    Column column;
    Row row;
    // Combined by bitwise AND with the caller's flags: TILE_BOTH (0x11) on the top edge leaves
    // TILE_H (0x10), and on a corner leaves 0, so corners are not repeated.
    int32_t tileMask;
};
// Later entries replace the pixels of earlier ones wherever targets overlap, so the order shows
// when the target is narrower or lower than its corners together.
constexpr std::array<Region, 9> kRegions = {{
    {"top.left", Column::Left, Row::Top, 0},
    {"top.right", Column::Right, Row::Top, 0},
    {"top", Column::Middle, Row::Top, FlxUI9SliceSprite::TILE_H},
    {"bottom.left", Column::Left, Row::Bottom, 0},
    {"bottom.right", Column::Right, Row::Bottom, 0},
    {"bottom", Column::Middle, Row::Bottom, FlxUI9SliceSprite::TILE_H},
    {"left", Column::Left, Row::Middle, FlxUI9SliceSprite::TILE_V},
    {"right", Column::Right, Row::Middle, FlxUI9SliceSprite::TILE_V},
    {"middle", Column::Middle, Row::Middle, FlxUI9SliceSprite::TILE_BOTH},
}};

// The order in which a paint id lists its pieces.
constexpr std::array<const char*, 9> kSubKeyOrder = {
    "top.left", "top", "top.right", "left", "middle", "right", "bottom.left", "bottom", "bottom.right"};

// Starts as the top left cell and changes only the axis that differs. With a 12 by 12 source and
// the grid 4,4,7,7 the columns are 0 to 4, 4 to 7 and 7 to 12, so "top.right" is x 7, y 0, width
// 5, height 4. A grid line beyond the source gives a negative width or height, which
// paintBitmapSection turns away.
math::FlxRect sourceRect(const Region& r, double W, double H, double x1, double y1, double x2, double y2) {
    double x = 0, w = x1, y = 0, h = y1;
    if (r.column == Column::Middle) x = x1, w = x2 - x1;
    if (r.column == Column::Right) x = x2, w = W - x2;
    if (r.row == Row::Middle) y = y1, h = y2 - y1;
    if (r.row == Row::Bottom) y = y2, h = H - y2;
    return math::FlxRect(x, y, w, h);
}

// Goes through a 32-bit integer, so rectangles passed through truncate() hold whole numbers.
double trunc(double v) {
    return platform::toInt32(v);
}

void truncate(math::FlxRect& r) {
    r.x = trunc(r.x);
    r.y = trunc(r.y);
    r.width = trunc(r.width);
    r.height = trunc(r.height);
}

// purgeSections erases by these exact strings, so the keys stored in a record and those used while
// painting must be built from equal numbers.
std::string sectionKey(const std::string& asset_id, const math::FlxRect& r) {
    return asset_id + "_" + platform::formatFloat(r.x) + "_" + platform::formatFloat(r.y) + "_" +
           platform::formatFloat(r.width) + "_" + platform::formatFloat(r.height) + "_";
}

std::string joined(const FlxUI9SliceSprite::Slice9& slice9) {
    std::string out;
    for (size_t i = 0; i < slice9.size(); ++i) out += (i ? "," : "") + platform::formatInt(slice9[i]);
    return out;
}

// A grid with fewer than four numbers reads as 0 for the missing ones instead of running past the
// end.
int32_t sliceAt(const FlxUI9SliceSprite::Slice9& s, size_t i) {
    return i < s.size() ? s[i] : 0;
}

}  // namespace

FlxUI9SliceSprite::FlxUI9SliceSprite(double x_, double y_, const graphics::FlxGraphicAsset& graphic_,
                                     const platform::Rectangle& rect, std::optional<Slice9> slice9,
                                     int32_t tile, bool smooth, const std::string& id, double ratio,
                                     const math::FlxPointPtr& resize_point_, int32_t ratio_axis,
                                     bool size_only, util::FlxColor color_)
    : FlxUISprite(x_, y_) {
    set_color(color_);
    _slice9 = std::move(slice9);
    _tile = tile;
    _smooth = smooth;
    // A null graphic (of any kind) paints the default chrome; a bitmap class names no source.
    auto bitmap = std::get_if<BitmapDataPtr>(&graphic_);
    // At most one of these alternatives is held. A bitmap or graphic pointer that is held but null
    // fails its test and falls through to the default picture.
    auto graphicPtr = std::get_if<graphics::FlxGraphicPtr>(&graphic_);
    if (auto key = std::get_if<std::string>(&graphic_)) {
        _asset_id = *key;
    } else if (bitmap && *bitmap) {
        // Pieces are shared under this id, so two different bitmaps given the same non-empty id
        // would also share pieces cut from equal rectangles.
        _asset_id = id;
        _raw_pixels = *bitmap;
    } else if (graphicPtr && *graphicPtr) {
        _asset_id = (*graphicPtr)->key;
        _raw_pixels = (*graphicPtr)->bitmap;
    } else if (!std::holds_alternative<std::shared_ptr<graphics::FlxBitmapClass>>(graphic_)) {
        _asset_id = FlxUIAssets::IMG_CHROME;
    }
    // The ratio and its axis have to be in place before the first size is worked out below,
    // because applyResize reads both.
    set_resize_ratio(ratio);
    resize_ratio_axis = ratio_axis;
    if (resize_point_) set_resize_point(resize_point_);
    // Takes on the size that resize() would work out, but paints nothing and leaves paintScale9_id
    // empty.
    if (size_only) {
        math::FlxPointPtr p = U::applyResize(resize_ratio, resize_ratio_axis, rect.width, rect.height);
        set_width(p->get_x());
        set_height(p->get_y());
    } else {
        resize(rect.width, rect.height);
    }
}

void FlxUI9SliceSprite::destroy() {
    // A sprite that never painted has an empty id. Paint ids contain at least two underscores, so
    // the empty one matches no record.
    noLongerUsingCachedID(paintScale9_id);
    FlxUISprite::destroy();
}

void FlxUI9SliceSprite::resize(double w, double h) {
    // Tested as an integer: 0.5 becomes 0 and is raised to 1, while 1.5 passes unchanged.
    if (platform::toInt32(w) < 1) w = 1;
    if (platform::toInt32(h) < 1) h = 1;
    // Read before loadGraphic, since anchorResize needs the size the sprite had before the new
    // picture.
    const double oldWidth = get_width(), oldHeight = get_height();
    math::FlxPointPtr p = U::applyResize(resize_ratio, resize_ratio_axis, w, h);
    const int32_t W = platform::toInt32(p->get_x()), H = platform::toInt32(p->get_y());
    // Filled in before any key is built, so leaving the grid out and passing 4,4,7,7 lead to the
    // same cached canvas.
    if (!_slice9 || _slice9->empty()) _slice9 = Slice9{4, 4, 7, 7};
    const std::string key = makeCanvasKey(_asset_id, *_slice9, W, H, _tile, _smooth);
    if (FlxG::bitmap->checkCache(key)) {
        loadGraphic(key);
    } else {
        auto canvas = std::make_shared<BitmapData>(W, H);
        const math::FlxRect rc(0, 0, p->get_x(), p->get_y());
        const std::string id = makePaintScale9Id(_asset_id, _slice9, rc);
        // The id covers source, grid and size but not tiling or smoothing. A change of only those
        // two therefore takes the other branch, which repaints without touching the use count.
        if (id != paintScale9_id) {
            // Copied because the member is overwritten next. The old id is released only after
            // painting, so pieces common to both sizes can still be found in the cache while the
            // new canvas is filled.
            const std::string previous = paintScale9_id;
            paintScale9_id = paintScale9(*canvas, _asset_id, _slice9, rc, _tile, _smooth, _raw_pixels);
            if (cacheCounter) {
                auto it = cacheCounter->find(paintScale9_id);
                if (it != cacheCounter->end()) ++it->second.useCount;
            }
            noLongerUsingCachedID(previous);
        } else {
            // Same painting, but its canvas left the graphics cache (screen switches empty it):
            // paint it again rather than show an unpainted canvas.
            paintScale9(*canvas, _asset_id, _slice9, rc, _tile, _smooth, _raw_pixels);
        }
        loadGraphic(canvas, false, canvas->width(), canvas->height(), false, key);
    }
    anchorResize(oldWidth, oldHeight);
}

std::optional<FlxUI9SliceSprite::Slice9> FlxUI9SliceSprite::getRectIntsFromString(const std::string& str) {
    const std::vector<std::string> parts = strings::split(str, ",");
    // An empty part still counts as a part, so the test is on the number of commas and not on
    // whether the parts are numbers.
    if (parts.size() != 4) return std::nullopt;
    Slice9 out;
    for (const auto& part : parts) out.push_back(platform::parseInt(part).value_or(0));
    return out;
}

std::optional<platform::Rectangle> FlxUI9SliceSprite::getRectFromString(const std::string& str) {
    std::optional<Slice9> ints = getRectIntsFromString(str);
    if (!ints) return std::nullopt;
    // The last two numbers become width and height here, whereas a grid reads them as the second
    // pair of lines: "6,6,11,11" gives a rectangle 11 wide that ends at x 17.
    return platform::Rectangle((*ints)[0], (*ints)[1], (*ints)[2], (*ints)[3]);
}

std::string FlxUI9SliceSprite::makePaintScale9Id(const std::string& asset_id,
                                                 const std::optional<Slice9>& slice9,
                                                 const math::FlxRect& rc) {
    using util::LabelValuePair;
    const std::string rect = util::FlxStringUtil::getDebugString({
        LabelValuePair::weak("x", platform::Dynamic(rc.x)),
        LabelValuePair::weak("y", platform::Dynamic(rc.y)),
        LabelValuePair::weak("w", platform::Dynamic(rc.width)),
        LabelValuePair::weak("h", platform::Dynamic(rc.height)),
    });
    // Without a grid the middle part is empty and two underscores meet.
    return asset_id + "_" + (slice9 ? joined(*slice9) : "") + "_" + rect;
}

std::string FlxUI9SliceSprite::makeCanvasKey(const std::string& asset_id, const Slice9& slice9, int32_t w,
                                             int32_t h, int32_t tile, bool smooth) {
    // For id "a", grid 4,4,7,7, size 100 by 20, TILE_H and no smoothing this gives
    // "a_4,4,7,7_100x20_16_false"; the tile flags appear in decimal.
    return asset_id + "_" + joined(slice9) + "_" + platform::formatInt(w) + "x" + platform::formatInt(h) +
           "_" + platform::formatInt(tile) + "_" + (smooth ? "true" : "false");
}

std::string FlxUI9SliceSprite::paintScale9(BitmapData& canvas, const std::string& asset_id,
                                           const std::optional<Slice9>& slice9, const math::FlxRect& rc,
                                           int32_t tile, bool smooth, const BitmapDataPtr& raw) {
    if (!slice9) return "";
    int32_t W = 0, H = 0;
    bool found = true;
    // A bitmap handed in wins over anything registered under the same id, matching the choice
    // paintBitmapSection makes when it cuts.
    if (raw) {
        W = raw->width(), H = raw->height();
    } else if (BitmapDataPtr bmp = U::getBmp(asset_id)) {
        W = bmp->width(), H = bmp->height();
    } else if (graphics::FlxGraphicPtr g = FlxG::bitmap->get(asset_id)) {
        W = g->width, H = g->height;
    } else {
        found = false;
    }
    const double x1 = sliceAt(*slice9, 0), y1 = sliceAt(*slice9, 1);
    const double x2 = sliceAt(*slice9, 2), y2 = sliceAt(*slice9, 3);
    std::map<std::string, math::FlxRect> rects;
    for (const Region& r : kRegions) rects.emplace(r.key, sourceRect(r, W, H, x1, y1, x2, y2));

    if (!cacheCounter) cacheCounter.emplace();
    const std::string id = makePaintScale9Id(asset_id, slice9, rc);
    // An id already known keeps its record and its count. A new one starts at 0 uses, and the
    // caller has to add its own.
    if (!cacheCounter->count(id)) {
        CacheRecord record;
        record.subKeys.emplace();
        // The names must match the keys in kRegions, because at() throws for an unknown one. The
        // grid and source sizes are integers, so these keys equal the ones paintBitmapSection
        // builds after truncating.
        for (const char* key : kSubKeyOrder) record.subKeys->push_back(sectionKey(asset_id, rects.at(key)));
        cacheCounter->emplace(id, std::move(record));
    }
    // A missing source paints nothing: the canvas keeps its fill.
    if (found) paintCompoundBitmap(canvas, asset_id, rects, rc, tile, smooth, raw);
    return id;
}

void FlxUI9SliceSprite::paintCompoundBitmap(BitmapData& canvas, const std::string& asset_id,
                                            const std::map<std::string, math::FlxRect>& rects,
                                            const math::FlxRect& rc_, int32_t tile, bool smooth,
                                            const BitmapDataPtr& raw) {
    math::FlxRect rc = rc_;
    truncate(rc);
    const double Wd = rc.width, Hd = rc.height;
    // The right column's width and the bottom row's height, as the map gives them.
    auto widthOf = [&](const char* key) {
        auto it = rects.find(key);
        return it == rects.end() ? 0.0 : it->second.width;
    };
    auto heightOf = [&](const char* key) {
        auto it = rects.find(key);
        return it == rects.end() ? 0.0 : it->second.height;
    };
    // The corner is asked first and the edge stands in for it, so a map without corners still
    // leaves room for the right column and bottom row.
    const double r = rects.count("top.right") ? widthOf("top.right") : widthOf("right");
    const double b = rects.count("bottom.left") ? heightOf("bottom.left") : heightOf("bottom");
    for (const Region& region : kRegions) {
        auto it = rects.find(region.key);
        if (it == rects.end()) continue;
        const math::FlxRect& src = it->second;
        math::FlxRect dst(0, 0, src.width, src.height);
        // With a 12 by 12 source, grid 4,4,7,7 and a target 100 wide, the top edge starts at 4 and
        // is 100 - 4 - 5 = 91 wide, and the right column starts at 95. A target 6 wide gives the
        // middle 6 - 4 - 5 = -3, which is skipped later.
        if (region.column == Column::Middle) dst.x = src.x, dst.width = Wd - src.x - r;
        if (region.column == Column::Right) dst.x = Wd - src.width;
        if (region.row == Row::Middle) dst.y = src.y, dst.height = Hd - src.y - b;
        if (region.row == Row::Bottom) dst.y = Hd - src.height;
        paintBitmapSection(canvas, asset_id, src, dst, nullptr, tile & region.tileMask, smooth, raw);
    }
}

void FlxUI9SliceSprite::paintBitmapSection(BitmapData& canvas, const std::string& asset_id,
                                           const math::FlxRect& src_, const math::FlxRect& dst_,
                                           BitmapDataPtr srcBmp, int32_t tile, bool smooth,
                                           const BitmapDataPtr& raw) {
    math::FlxRect src = src_, dst = dst_;
    truncate(src);
    truncate(dst);
    // Bitmaps given without an id share no pieces: their section keys would collide.
    const bool cached = useSectionCache && !asset_id.empty();
    const std::string key = cached ? sectionKey(asset_id, src) : std::string();
    BitmapDataPtr piece;
    if (cached) {
        if (!sectionCache) sectionCache.emplace();
        auto it = sectionCache->find(key);
        if (it != sectionCache->end()) piece = it->second;
    }
    if (!piece) {
        // The source is looked up only when a piece has to be cut.
        if (!srcBmp) srcBmp = raw ? raw : U::getBmp(asset_id);
        // Returning before the cache is written means a missing source is looked up again at the
        // next painting.
        if (!srcBmp || src.width < 0 || src.height < 0) return;
        // Filled with zero alpha, so any part of the rectangle lying outside the source stays
        // transparent.
        piece = std::make_shared<BitmapData>(static_cast<int32_t>(src.width),
                                             static_cast<int32_t>(src.height), true, 0x00FFFFFFu);
        piece->copyPixels(*srcBmp, platform::Rectangle(src.x, src.y, src.width, src.height),
                          platform::Point(0, 0));
        if (cached) (*sectionCache)[key] = piece;
        ++bitmapsCreated;
    }
    // The piece is cut and cached even if its target is empty, since a larger painting may need
    // it.
    if (dst.width > 0 && dst.height > 0)
        bitmapFillRect(canvas, platform::Rectangle(dst.x, dst.y, dst.width, dst.height), *piece, tile,
                       smooth);
}

void FlxUI9SliceSprite::bitmapFillRect(BitmapData& canvas, const platform::Rectangle& dst,
                                       const BitmapData& piece, int32_t tile, bool smooth) {
    const int32_t dw = platform::toInt32(dst.width), dh = platform::toInt32(dst.height);
    // The area is composed here first, so repeats that run past its edge are clipped instead of
    // spilling into neighbouring regions of the canvas.
    BitmapData scratch(dw, dh, true, 0);
    platform::Matrix matrix;
    matrix.identity();
    const double pw = piece.width(), ph = piece.height();
    platform::Rectangle area(0, 0, pw, ph);
    // Each axis is either scaled to the full target or kept at the piece's own size for repeating.
    // The area tracks what one drawn copy covers, and a zero-sized piece gets scale 1 to avoid
    // dividing by zero.
    if (!(tile & TILE_H)) {
        matrix.scale(pw > 0 ? dst.width / pw : 1, 1);
        area.width = dst.width;
    }
    if (!(tile & TILE_V)) {
        matrix.scale(1, ph > 0 ? dst.height / ph : 1);
        area.height = dst.height;
    }
    if (pw == dw && ph == dh)
        scratch.copyPixels(piece, piece.rect(), platform::Point(0, 0));
    else if (pw > 0 && ph > 0)
        scratch.draw(piece, &matrix, nullptr, std::nullopt, nullptr, smooth);
    // A repeated piece of no width or height has nothing to repeat (and would never get across).
    if ((tile & TILE_H) && area.width > 0)
        for (double x = 0; x < dst.width;) {
            // Steps before copying because the first copy is already at 0. A piece 4 wide on a
            // target 10 wide is copied to 4, 8 and 12: the second is cut to 2 pixels and the last
            // falls outside.
            x += area.width;
            scratch.copyPixels(scratch, area, platform::Point(x, 0));
        }
    if (tile & TILE_V) {
        // Widened to the whole row, so the copies made across are repeated downwards together; the
        // horizontal pass has to come first.
        area.width = scratch.width();
        if (area.height > 0)
            for (double y = 0; y < dst.height;) {
                y += area.height;
                scratch.copyPixels(scratch, area, platform::Point(0, y));
            }
    }
    canvas.copyPixels(scratch, scratch.rect(), platform::Point(dst.x, dst.y));
}

void FlxUI9SliceSprite::noLongerUsingCachedID(const std::string& id) {
    if (!cacheCounter) return;
    auto it = cacheCounter->find(id);
    if (it == cacheCounter->end()) return;
    // Unknown ids returned above, so the count changes only for a recorded painting.
    if (--it->second.useCount <= 0) purgeSections(id);
}

void FlxUI9SliceSprite::purgeSections(const std::string& id) {
    if (!cacheCounter) return;
    auto it = cacheCounter->find(id);
    if (it == cacheCounter->end()) return;
    // Erases pieces even if another paint id lists them too. That costs only a new cut, because
    // paintBitmapSection recreates what it cannot find, and canvases already painted hold their
    // own pixels.
    if (sectionCache && it->second.subKeys)
        for (const std::string& key : *it->second.subKeys) sectionCache->erase(key);
    cacheCounter->erase(it);
}

void FlxUI9SliceSprite::resetStatics() {
    bitmapsCreated = 0;
    useSectionCache = true;
    // Sprites still alive keep their old ids; releasing one afterwards finds no map or no record
    // and does nothing.
    sectionCache.reset();
    cacheCounter.reset();
}

}  // namespace flixel::addons::ui
