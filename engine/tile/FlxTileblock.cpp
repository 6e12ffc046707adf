/*
 * Builds a sprite whose picture is a grid of tiles stamped onto one canvas, so the whole block
 * then draws as a single image. Loading from a graphic cuts it into frames and hands them to the
 * frame loader, which fits the canvas to whole tiles and fills it at random. The helper sprite
 * holding the frames is kept between calls, so single cells can be stamped later, but only after a
 * load has succeeded.
 */
#include "engine/tile/FlxTileblock.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/FlxAnimationController.h"
#include "engine/core/DestroyedObjects.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxSpriteUtil.h"

namespace flixel::tile {

FlxTileblock::FlxTileblock(int32_t x_, int32_t y_, int32_t width, int32_t height) : FlxSprite(x_, y_) {
    makeGraphic(width, height, util::FlxColor(0u), true);
    set_active(false);
    set_immovable(true);
    set_moves(false);
}

FlxTileblock& FlxTileblock::loadTiles(const graphics::FlxGraphicAsset& tileGraphic, int32_t tileWidth,
                                      int32_t tileHeight, int32_t empties) {
    // An empty asset, or a null pointer in one of the pointer alternatives, leaves the block as it
    // was.
    if (std::holds_alternative<std::monostate>(tileGraphic)) return *this;
    if (const auto* ptr = std::get_if<graphics::FlxGraphicPtr>(&tileGraphic); ptr && !*ptr) return *this;
    if (const auto* ptr = std::get_if<std::shared_ptr<platform::BitmapData>>(&tileGraphic); ptr && !*ptr)
        return *this;
    if (const auto* ptr = std::get_if<std::shared_ptr<graphics::FlxBitmapClass>>(&tileGraphic); ptr && !*ptr)
        return *this;
    const graphics::FlxGraphicPtr graph = FlxG::bitmap ? FlxG::bitmap->add(tileGraphic) : nullptr;
    if (!graph) return *this;
    // A 64x16 strip with both sizes left at 0 gives 16x16 tiles; the height default relies on the
    // width settled here.
    if (tileWidth == 0) tileWidth = std::min(graph->width, graph->height);
    if (tileHeight == 0) tileHeight = std::min(graph->height, tileWidth);
    auto tileSize = math::FlxPoint::get(tileWidth, tileHeight);
    auto tileFrames = graphics::frames::FlxTileFrames::fromGraphic(graph, tileSize);
    tileSize->put();
    return loadFrames(tileFrames, empties);
}

FlxTileblock& FlxTileblock::loadFrames(const std::shared_ptr<graphics::frames::FlxTileFrames>& tileFrames,
                                       int32_t empties) {
    if (!tileFrames) return *this;
    // A tile sprite written by name may have been destroyed: it counts as none.
    if (!tileSprite || wasDestroyed(*tileSprite)) tileSprite = std::make_shared<FlxSprite>();
    tileSprite->set_frames(tileFrames);
    const int32_t w = static_cast<int32_t>(tileSprite->get_width());
    const int32_t h = static_cast<int32_t>(tileSprite->get_height());
    // The sizes are divisors below, so a frame under one pixel must stop here.
    if (w <= 0 || h <= 0) return *this;
    // Empties weigh against the frames: with 4 frames and 2 empties, a draw scaled to 6 must
    // exceed 2, so about two cells in three are filled.
    const int32_t choices = tileSprite->numFrames + empties;

    double blockWidth = get_width();
    double blockHeight = get_height();
    bool regen = false;
    // Partial tiles round the block up, never down: width 100 with 16-pixel tiles becomes 16 * 7 =
    // 112.
    if (std::fmod(blockWidth, w) != 0) {
        blockWidth = w * std::floor(blockWidth / w + 1);
        regen = true;
    }
    if (std::fmod(blockHeight, h) != 0) {
        blockHeight = h * std::floor(blockHeight / h + 1);
        regen = true;
    }
    if (regen) {
        makeGraphic(static_cast<int32_t>(blockWidth), static_cast<int32_t>(blockHeight), util::FlxColor(0u),
                    true);
    } else {
        // The canvas is reused when the size already fits, so tiles from an earlier load must be
        // wiped.
        util::FlxSpriteUtil::fill(*this, 0u);
    }

    // Sizes are read again because the canvas may have just grown.
    const int32_t rows = static_cast<int32_t>(std::floor(get_height() / h));
    const int32_t columns = static_cast<int32_t>(std::floor(get_width() / w));
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            if (FlxG::random->float_() * choices > empties) {
                tileSprite->animation->randomFrame();
                tileSprite->drawFrame();
                stamp(*tileSprite, column * w, row * h);
            }
        }
    }
    dirty = true;
    return *this;
}

// Takes cell coordinates, not pixels, and a frame index.
void FlxTileblock::setTile(int32_t x_, int32_t y_, int32_t index) {
    // No tile sprite, or a destroyed one written by name (its animation let go): nothing to stamp.
    if (!tileSprite || wasDestroyed(*tileSprite)) return;
    tileSprite->animation->set_frameIndex(index);
    // A cell by name may lie past the Int range of pixels: it is stamped at the range's edge.
    auto at = [](int32_t cell, double size) {
        // Widened before multiplying: cell 200000000 at 16 pixels is 3200000000, which clamps to
        // 2147483647.
        return static_cast<int32_t>(
            std::clamp<int64_t>(int64_t(cell) * static_cast<int32_t>(size), INT32_MIN, INT32_MAX));
    };
    stamp(*tileSprite, at(x_, tileSprite->get_width()), at(y_, tileSprite->get_height()));
    dirty = true;
}

void FlxTileblock::destroy() {
    tileSprite = util::FlxDestroyUtil::destroy(tileSprite);
    FlxSprite::destroy();
}

}  // namespace flixel::tile
