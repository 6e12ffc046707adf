#pragma once

#include <cstdint>

#include "engine/core/FlxSprite.h"

namespace flixel::tile {

// A solid, unmoving block: a sprite with its own transparent graphic of the given size that does
// not update, cannot be pushed and does not move (camera walls are made of these).
class FlxTileblock : public FlxSprite {
public:
    FlxTileblock(int32_t x, int32_t y, int32_t width, int32_t height);
};

}  // namespace flixel::tile
