#pragma once

#include <cstdint>

namespace flixel::tile {

// How a tile map load turns solid cells into tile numbers from their neighbours.
enum class FlxTilemapAutoTiling : int32_t {
    OFF,   // values stay as loaded
    AUTO,  // 1 + the four-side mask: tiles 1..16
    ALT,   // as AUTO, with inner corners (2, 3, 5, 9) for cells whose four sides are solid
    FULL,  // one of 47 tiles from all eight neighbours
};

}  // namespace flixel::tile
