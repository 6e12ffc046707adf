#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"

namespace flixel::graphics::frames {
class FlxTileFrames;
}

namespace flixel::tile {

// A solid, unmoving block: a sprite with its own transparent graphic of the given size that does
// not update, cannot be pushed and does not move (camera walls are made of these). Loading tiles
// stamps a random arrangement of them, with a share of empty cells, into the block's pixels.
class FlxTileblock : public FlxSprite {
public:
    // Holds the tile frames; made by the first load and stamped into the block cell by cell.
    std::shared_ptr<FlxSprite> tileSprite;

    FlxTileblock(int32_t x, int32_t y, int32_t width, int32_t height);

    // Cuts the graphic into tiles (0 gives square tiles of the graphic's smaller side) and fills
    // the block with them. A missing graphic leaves the block as it is.
    FlxTileblock& loadTiles(const graphics::FlxGraphicAsset& tileGraphic, int32_t tileWidth = 0,
                            int32_t tileHeight = 0, int32_t empties = 0);
    // Grows the block to whole tiles, then gives every cell, row by row, one random draw: a tile
    // with the chance frames / (frames + empties), each frame equally likely.
    FlxTileblock& loadFrames(const std::shared_ptr<graphics::frames::FlxTileFrames>& tileFrames,
                             int32_t empties = 0);
    // Stamps one frame into one cell; nothing before tiles were loaded.
    void setTile(int32_t x, int32_t y, int32_t index);

    void destroy() override;
};

}  // namespace flixel::tile
