#pragma once

#include <cstdint>
#include <memory>

#include "engine/graphics/FlxGraphic.h"

namespace platform {
class BitmapData;
}

namespace flixel::addons::transition {

// Tile picture of the tile transition: 17 frames of 32 x 32 side by side (544 x 32), opaque white
// on transparent, frame 0 empty, frame 16 full; a centred white disc growing from a dot in frame 1 to the
// full frame in frame 16.
class GraphicTransTileCircle {
public:
    static constexpr const char* resourceName =
        "__ASSET__:bitmap_flixel_addons_transition_GraphicTransTileCircle";
    static constexpr const char* assetKey = "flixel/images/transitions/tile_circle.png";

    // The picture whatever the arguments; null (logged) when the engine image is missing.
    static std::shared_ptr<platform::BitmapData> create(int32_t width = 0, int32_t height = 0);
    static const std::shared_ptr<graphics::FlxBitmapClass>& bitmapClass();
};

}  // namespace flixel::addons::transition
