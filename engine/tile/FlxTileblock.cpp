#include "engine/tile/FlxTileblock.h"

namespace flixel::tile {

FlxTileblock::FlxTileblock(int32_t x, int32_t y, int32_t width, int32_t height) : FlxSprite(x, y) {
    makeGraphic(width, height, util::FlxColor(0u), true);
    set_active(false);
    set_immovable(true);
    set_moves(false);
}

}  // namespace flixel::tile
