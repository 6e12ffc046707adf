// U's bitmaps: scaled copies of images and tile sheets, kept once in the graphics cache under a
// key naming the source and the scale, and the size rules of scaled widgets.
#include <cmath>

#include "engine/addons/ui/U.h"
#include "engine/core/FlxG.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/Error.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BitmapDataChannel.h"

namespace flixel::addons::ui {

using platform::BitmapData;
using system::FlxAssets;

namespace {

// Looks in the graphics cache only and loads nothing. Null means that the cache does not exist
// yet, that the key is not in it, or that its graphic holds no bitmap.
U::BitmapDataPtr cachedBitmap(const std::string& key) {
    if (!FlxG::bitmap) return nullptr;
    std::shared_ptr<graphics::FlxGraphic> graphic = FlxG::bitmap->get(key);
    return graphic ? graphic->bitmap : nullptr;
}

// A scale that is not positive is an error of the caller, so it throws, while a missing image is
// reported by an empty result.
[[noreturn]] void scaleError(double scale) {
    throw platform::Error(
        "Error! Scale must be positive & > 0! (Scale was = " + platform::formatFloat(scale) + ")");
}

}  // namespace

// One matrix is shared by the whole program and handed out by reference. Whoever takes it must
// call identity() first, since the last user's scale is still in it, and must not expect its
// values to survive a call to the loaders below.
platform::Matrix& U::getMatrix() {
    static platform::Matrix matrix;
    return matrix;
}

// A bitmap comes back as it is, even when null. A string is itself the key, and a graphic gives
// only its key, which is then looked up in the cache and after that in the assets. An asset that
// holds nothing, or a null graphic, gives null.
U::BitmapDataPtr U::getBmp(const graphics::FlxGraphicAsset& asset) {
    if (auto b = std::get_if<BitmapDataPtr>(&asset)) return *b;
    std::string key;
    if (auto s = std::get_if<std::string>(&asset))
        key = *s;
    else if (auto g = std::get_if<std::shared_ptr<graphics::FlxGraphic>>(&asset); g && *g)
        key = (*g)->key;
    else
        return nullptr;
    if (BitmapDataPtr b = cachedBitmap(key)) return b;
    return FlxAssets::getBitmapData(key);
}

// Returns the key under which the graphic can be found, not the bitmap. A negative side stands for
// the source's own: a 100 x 50 image asked for at 200 by -1 becomes 200 x 50 under the path
// followed by "_200x50".
std::optional<std::string> U::loadScaledImage(const std::string& id, double width, double height,
                                              bool smooth) {
    const std::string path = gfx(id);
    BitmapDataPtr source = FlxAssets::getBitmapData(path);
    if (!source) return std::nullopt;
    if (width < 0) width = source->width();
    if (height < 0) height = source->height();
    // Both differences are added up, so a request within a hundredth of a pixel of the source
    // needs no copy and the plain path serves as key.
    if (std::abs(width - source->width()) + std::abs(height - source->height()) <= 0.01) return path;
    const int32_t w = platform::toInt32(width);
    const int32_t h = platform::toInt32(height);
    if (!(w >= 1 && h >= 1)) {
        TRACE(path + ": cannot scale to " + platform::formatFloat(width) + " x " +
              platform::formatFloat(height));
        return std::nullopt;
    }
    const std::string key = path + "_" + platform::formatInt(w) + "x" + platform::formatInt(h);
    if (!FlxG::bitmap->checkCache(key)) {
        auto scaled = std::make_shared<BitmapData>(w, h, true, 0);
        platform::Matrix& m = getMatrix();
        // The shared matrix still holds the previous user's scale, and scale() would multiply onto
        // it.
        m.identity();
        m.scale(width / source->width(), height / source->height());
        scaled->draw(*source, &m, nullptr, std::nullopt, nullptr, smooth);
        FlxG::bitmap->add(scaled, true, key);
    }
    return key;
}

// Scales both sides by one factor. With checkFlxBitmap the source must already be in the cache,
// otherwise it comes from the assets. The source is looked up before the scale is tested, so a
// missing image gives an empty result even with a bad scale.
std::optional<std::string> U::loadMonoScaledImage(const std::string& id, double scale, bool smooth,
                                                  bool checkFlxBitmap, bool blackMatte) {
    const std::string path = gfx(id);
    BitmapDataPtr source = checkFlxBitmap ? cachedBitmap(path) : FlxAssets::getBitmapData(path);
    if (!source) return std::nullopt;
    // Written as a negation so that NaN, which fails every comparison, is refused along with zero
    // and negative scales.
    if (!(scale > 0)) scaleError(scale);
    if (std::abs(scale - 1) <= 0.001) {
        // No copy is made here: the source itself is entered under its path, so the returned key
        // can be found in the cache.
        FlxG::bitmap->add(source, false, path);
        return path;
    }
    const std::string key = path + "_ScaleX" + platform::formatFloat(scale);
    if (FlxG::bitmap->checkCache(key)) return key;
    const int32_t w = platform::toInt32(scale * source->width());
    const int32_t h = platform::toInt32(scale * source->height());
    // A small scale can leave a side without a single pixel, and no bitmap can be made of that.
    if (!(w >= 1 && h >= 1)) {
        TRACE(path + ": scale " + platform::formatFloat(scale) + " leaves no pixel");
        return std::nullopt;
    }
    auto scaled = std::make_shared<BitmapData>(w, h, true, 0);
    platform::Matrix& m = getMatrix();
    m.identity();
    m.scale(scale, scale);
    scaled->draw(*source, &m, nullptr, std::nullopt, nullptr, smooth);
    if (blackMatte) {
        // The colours of the image laid over black, with the image's own alpha.
        auto matte = std::make_shared<BitmapData>(w, h, true, 0xFF000000u);
        const platform::Point origin(0, 0);
        // Merging onto opaque black darkens translucent pixels: white at half alpha turns mid
        // grey. The merge leaves the matte opaque, so the alpha has to be copied back after it,
        // not before.
        matte->copyPixels(*scaled, scaled->rect(), origin, nullptr, nullptr, true);
        matte->copyChannel(*scaled, scaled->rect(), origin, platform::BitmapDataChannel::ALPHA,
                           platform::BitmapDataChannel::ALPHA);
        // The unmatted copy may go only now, after both its colours and its alpha have been read.
        scaled->dispose();
        scaled = matte;
    }
    FlxG::bitmap->add(scaled, true, key);
    return key;
}

// Turns the wanted height into a factor: a 100 pixel high image at height 50 is scaled by 0.5. A
// missing source takes the factor 1 merely to avoid a division, and loadMonoScaledImage then
// reports it as empty. The path passes through gfx again there, so gfx has to leave a finished
// path unchanged.
std::optional<std::string> U::loadImageScaleToHeight(const std::string& id, double height, bool smooth,
                                                     bool checkFlxBitmap) {
    const std::string path = gfx(id);
    BitmapDataPtr source = checkFlxBitmap ? cachedBitmap(path) : FlxAssets::getBitmapData(path);
    const double scale = source && source->height() > 0 ? height / source->height() : 1;
    return loadMonoScaledImage(path, scale, smooth, checkFlxBitmap, false);
}

// Builds a new sheet tile by tile and does not cache it. A W or H of -1 is worked out from the
// scale. Whole divisions count the tiles, so a sheet 70 wide with tiles of 16 has 4 columns and
// its last 6 pixels are left out.
U::BitmapDataPtr U::scaleTileBmp(const std::string& orig_id, double scale, int32_t origW, int32_t origH,
                                 int32_t W, int32_t H, bool smooth) {
    BitmapDataPtr source = FlxAssets::exists(orig_id) ? FlxAssets::getBitmapData(orig_id) : nullptr;
    if (!source) source = cachedBitmap(orig_id);
    if (!source) return nullptr;
    if (origW <= 0 || origH <= 0) {
        TRACE(orig_id + ": tiles of " + platform::formatInt(origW) + " x " + platform::formatInt(origH) +
              " cannot be scaled");
        return nullptr;
    }
    if (!(scale > 0)) scaleError(scale);
    const int32_t cols = source->width() / origW;
    const int32_t rows = source->height() / origH;
    if (W == -1) W = platform::toInt32(scale * origW);
    if (H == -1) {
        H = platform::toInt32(scale * origH);
        // The scale is taken again from the whole height so that a drawn tile fills it exactly: if
        // 16 x 1.3 = 20.8 becomes 20, the scale becomes 1.25. W was already set from the scale as
        // requested.
        scale = static_cast<double>(H) / origH;
    }
    if (std::abs(scale - 1) <= 0.001) return source->clone();
    // A sheet smaller than one tile has no columns or no rows and ends here too.
    if (W <= 0 || H <= 0 || cols <= 0 || rows <= 0) {
        TRACE(orig_id + ": scaling by " + platform::formatFloat(scale) + " leaves no tile to draw");
        return nullptr;
    }
    // The products are formed in 64 bits, as in 32 they could overflow before the comparison.
    // Passing this test is what lets the plain products below fit.
    if (static_cast<int64_t>(W) * cols > BitmapData::kMaxSide ||
        static_cast<int64_t>(H) * rows > BitmapData::kMaxSide) {
        TRACE(orig_id + ": scaling by " + platform::formatFloat(scale) + " gives a sheet too large to draw");
        return nullptr;
    }
    auto result = std::make_shared<BitmapData>(W * cols, H * rows, true, 0);
    // A matrix of its own: the shared one may be in use by the caller.
    platform::Matrix m;
    m.scale(scale, scale);
    // Each tile is cut out alone before it is drawn, so smoothing never reaches a neighbour.
    BitmapData tile(origW, origH, true, 0);
    BitmapData scaledTile(W, H, true, 0);
    const platform::Point origin(0, 0);
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < cols; ++c) {
            tile.copyPixels(*source, platform::Rectangle(c * origW, r * origH, origW, origH), origin);
            // Drawing blends with what is already there, so without clearing, the previous tile
            // would show through the transparent parts of this one.
            scaledTile.fillRect(scaledTile.rect(), 0);
            scaledTile.draw(tile, &m, nullptr, std::nullopt, nullptr, smooth);
            result->copyPixels(scaledTile, scaledTile.rect(), platform::Point(c * W, r * H));
        }
    }
    return result;
}

// The cache is asked first, so a sheet is scaled once per key. The key carries the scale as
// requested, not the one scaleTileBmp adjusts, and it is returned even when no sheet could be
// made.
std::string U::scaleAndStoreTileset(const std::string& orig_id, double scale, int32_t origW, int32_t origH,
                                    int32_t W, int32_t H, bool smooth) {
    const std::string key = orig_id + "_x" + platform::formatFloat(scale);
    if (FlxG::bitmap->checkCache(key)) return key;
    if (BitmapDataPtr bmp = scaleTileBmp(orig_id, scale, origW, origH, W, H, smooth))
        FlxG::bitmap->add(bmp, false, key);
    return key;
}

// Writes into the given point, or into a new one when it is null. A ratio of zero or less leaves
// the proportions alone. With ratio 2, a size of 200 x 200 becomes 200 x 100 on axis 1 and 100 x
// 200 on any other.
math::FlxPointPtr U::applyResize(double resize_ratio, int32_t resize_ratio_axis, double w, double h,
                                 math::FlxPointPtr pt) {
    if (!pt) pt = math::FlxPoint::make(0, 0);
    if (resize_ratio > 0 && std::abs(w / h - resize_ratio) > 0.0001) {
        // Axis 1 keeps the width, any other axis the height; both sides follow by dividing by the
        // ratio, which layouts written for this rule rely on.
        if (resize_ratio_axis == 1)
            h = w * (1 / resize_ratio);
        else
            w = h * (1 / resize_ratio);
    }
    if (platform::toInt32(w) < 1) w = 1;
    if (platform::toInt32(h) < 1) h = 1;
    pt->set(w, h);
    return pt;
}

// Changes the point in place. The maximum is applied last and so wins a conflict: a minimum width
// of 100 with a maximum of 80 gives 80. An absent bound does not limit its side.
platform::Point& U::conformToBounds(platform::Point& pt, const std::optional<MaxMinSize>& bounds) {
    if (!bounds) return pt;
    if (bounds->min_width && *bounds->min_width > pt.x) pt.x = *bounds->min_width;
    if (bounds->min_height && *bounds->min_height > pt.y) pt.y = *bounds->min_height;
    if (bounds->max_width && *bounds->max_width < pt.x) pt.x = *bounds->max_width;
    if (bounds->max_height && *bounds->max_height < pt.y) pt.y = *bounds->max_height;
    return pt;
}

}  // namespace flixel::addons::ui
