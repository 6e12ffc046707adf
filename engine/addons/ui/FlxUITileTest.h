#pragma once

#include <cstdint>
#include <memory>

#include "engine/addons/ui/FlxUISprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxColor.h"

namespace flixel::addons::ui {

// A checkerboard of square tiles: one pixel per tile, scaled by the tile size. The top-left tile
// and every tile at an even distance from it show the second colour (with the first's alpha).
class FlxUITileTest : public FlxUISprite {
public:
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    // Lower an odd tile size by 1.
    bool floorToEven = false;
    // When positive, tile sizes are lowered to a multiple of it.
    int32_t baseTileSize = -1;
    int32_t _tilesWide = 2;
    int32_t _tilesTall = 2;
    util::FlxColor _color1;
    util::FlxColor _color2;

    FlxUITileTest(double x, double y, int32_t tileWidth, int32_t tileHeight, int32_t tilesWide,
                  int32_t tilesTall, util::FlxColor color1 = util::FlxColor(0x00808080u),
                  util::FlxColor color2 = util::FlxColor(0x00C4C4C4u), bool floorToEven = false);

    int32_t get_widthInTiles() const { return _tilesWide; }
    int32_t get_heightInTiles() const { return _tilesTall; }

    // Draws a board of the given counts, its tiles sized from the stored counts. Counts of 0 or
    // less draw an empty board.
    void makeTiles(int32_t tileWidth, int32_t tileHeight, int32_t tilesWide, int32_t tilesTall,
                   util::FlxColor color1 = util::FlxColor(0xFF808080u),
                   util::FlxColor color2 = util::FlxColor(0xFFC4C4C4u));
    // The square tile size that fits w x h pixels into the grid (0 without tiles).
    math::FlxPointPtr constrain(double w, double h) const;
    // Rebuilds the board from the stored fields; the size is not used.
    void resize(double w, double h) override;
};

using FlxUITileTestPtr = std::shared_ptr<FlxUITileTest>;

}  // namespace flixel::addons::ui
