#pragma once

namespace flixel::graphics::tile {

// The kind of a draw batch: textured quads or textured triangles.
enum class FlxDrawItemType { TILES, TRIANGLES };

}  // namespace flixel::graphics::tile
