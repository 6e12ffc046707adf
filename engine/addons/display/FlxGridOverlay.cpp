/*
 * Paints a two-colour grid cell by cell into a fresh bitmap, which is then either wrapped in a new
 * sprite or blended over an existing one. Both sprite-returning paths first replace sizes of -1,
 * refuse an area smaller than a cell, and then hand over to the same fill routine, which checks
 * the cell size and the area for itself. No state is kept between calls, and a null bitmap ends
 * the call before a sprite is made or painted on.
 */
#include "engine/addons/display/FlxGridOverlay.h"

#include "engine/core/FlxG.h"
#include "platform/Trace.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixel::addons::display {

namespace {

// A cell of zero or negative size would never advance the fill loops.
bool cellsUsable(int32_t cellWidth, int32_t cellHeight) {
    if (cellWidth > 0 && cellHeight > 0) return true;
    TRACE("FlxGridOverlay: cell size " + std::to_string(cellWidth) + " x " + std::to_string(cellHeight) +
          " is not positive; no grid made");
    return false;
}

}  // namespace

FlxSpritePtr FlxGridOverlay::create(int32_t cellWidth, int32_t cellHeight, int32_t width, int32_t height,
                                    bool alternate, uint32_t color1, uint32_t color2) {
    if (width == -1) width = FlxG::width;
    if (height == -1) height = FlxG::height;
    // One short side is enough to refuse: 100 x 10 with 16 x 16 cells gives null. A cell size of 0
    // passes here and is caught in createGrid.
    if (width < cellWidth || height < cellHeight) return nullptr;
    auto grid = createGrid(cellWidth, cellHeight, width, height, alternate, color1, color2);
    if (!grid) return nullptr;
    auto sprite = std::make_shared<FlxSprite>();
    sprite->set_pixels(grid);
    sprite->dirty = true;
    return sprite;
}

std::shared_ptr<platform::BitmapData> FlxGridOverlay::createGrid(int32_t cellWidth, int32_t cellHeight,
                                                                 int32_t width, int32_t height,
                                                                 bool alternate, uint32_t color1,
                                                                 uint32_t color2) {
    if (!cellsUsable(cellWidth, cellHeight)) return nullptr;
    if (width <= 0 || height <= 0) return nullptr;
    auto bitmap = std::make_shared<platform::BitmapData>(width, height, true);
    uint32_t color = color1;
    uint32_t first = color1;
    auto toggle = [&] { color = color == color1 ? color2 : color1; };
    // Both bounds are inclusive: a cell starting on the far edge is filled and clipped away, which
    // keeps the colour sequence of the rows as it would be on a wider bitmap.
    for (int64_t y = 0; y <= height; y += cellHeight) {
        // Whether the colour is already right depends on how many cells the last row painted.
        // Width 4 with cells of 2 paints x = 0, 2, 4, and three toggles leave the other colour, as
        // a checkerboard wants; width 6 paints four cells and ends on the row's own first colour,
        // so one more toggle is needed. Stripes need the reverse.
        if (y > 0) {
            if (color == first && alternate)
                toggle();
            else if (color != first && !alternate)
                toggle();
        }
        // Counted in 64 bits because the step past the far edge could overflow 32 bits when the
        // width is close to the limit.
        for (int64_t x = 0; x <= width; x += cellWidth) {
            if (x == 0) first = color;
            bitmap->fillRect(
                platform::Rectangle(static_cast<double>(x), static_cast<double>(y), cellWidth, cellHeight),
                color);
            toggle();
        }
    }
    return bitmap;
}

FlxSpritePtr FlxGridOverlay::overlay(const FlxSpritePtr& sprite, int32_t cellWidth, int32_t cellHeight,
                                     int32_t width, int32_t height, bool alternate, uint32_t color1,
                                     uint32_t color2) {
    if (!sprite) return nullptr;
    if (width == -1) width = FlxG::width;
    if (height == -1) height = FlxG::height;
    if (width < cellWidth || height < cellHeight) return nullptr;
    auto grid = createGrid(cellWidth, cellHeight, width, height, alternate, color1, color2);
    if (!grid) return nullptr;
    auto pixels = sprite->get_pixels();
    // The last argument merges by alpha, so translucent cells tint the image instead of replacing
    // it. A sprite without pixels is returned as it came.
    if (pixels)
        pixels->copyPixels(*grid, platform::Rectangle(0, 0, width, height), platform::Point(0, 0), nullptr,
                           nullptr, true);
    return sprite;
}

}  // namespace flixel::addons::display
