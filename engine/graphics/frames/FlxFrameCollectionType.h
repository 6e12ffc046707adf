#pragma once

namespace flixel::graphics::frames {

// Kinds of cut a frame collection makes of its graphic. USER carries no text here: no collection
// of this system is of that kind.
enum class FlxFrameCollectionType { IMAGE = 0, TILES = 1, ATLAS = 2, FONT = 3, USER = 4, FILTER = 5 };

}  // namespace flixel::graphics::frames
