#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/FlxSprite.h"

namespace platform {
class BitmapData;
}

namespace flixel::addons::display {

// Grids of rectangular cells in two alternating colours: a new sprite, a bare bitmap, or painted
// over a sprite's image. With `alternate` every row starts with the other colour than the row
// above (a checkerboard); without it every row repeats the first (vertical stripes).
class FlxGridOverlay {
public:
    // A width or height of -1 means the game's. Null when the area is smaller than one cell, or
    // when a cell size is not positive (logged).
    static FlxSpritePtr create(int32_t cellWidth, int32_t cellHeight, int32_t width = -1, int32_t height = -1,
                               bool alternate = true, uint32_t color1 = 0xffe7e6e6u,
                               uint32_t color2 = 0xffd9d5d5u);
    // Null for a cell size that is not positive (logged) or an area that is empty.
    static std::shared_ptr<platform::BitmapData> createGrid(int32_t cellWidth, int32_t cellHeight,
                                                            int32_t width, int32_t height, bool alternate,
                                                            uint32_t color1, uint32_t color2);
    // The grid blended over the sprite's pixels; the sprite, or null with the sprite untouched.
    static FlxSpritePtr overlay(const FlxSpritePtr& sprite, int32_t cellWidth, int32_t cellHeight,
                                int32_t width = -1, int32_t height = -1, bool alternate = true,
                                uint32_t color1 = 0x88e7e6e6u, uint32_t color2 = 0x88d9d5d5u);
};

}  // namespace flixel::addons::display
