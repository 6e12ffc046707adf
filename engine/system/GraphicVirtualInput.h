#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/FlxGraphic.h"

namespace platform {
class BitmapData;
}

namespace flixel::system {

// The on-screen input sheet: the buttons of a virtual pad (a, b, c, x, y and the four directions)
// and an analog stick's base and thumb, drawn by tools/images. Its frames are named by the packer
// text of VirtualInputData.
class GraphicVirtualInput {
public:
    static constexpr const char* resourceName = "__ASSET__:bitmap_flixel_system_GraphicVirtualInput";
    static constexpr const char* assetKey = "flixel/images/ui/virtual-input.png";

    // The picture whatever the arguments; null (logged) when the engine image is missing.
    static std::shared_ptr<platform::BitmapData> create(int32_t width = 0, int32_t height = 0);
    static const std::shared_ptr<graphics::FlxBitmapClass>& bitmapClass();
};

// The packer description of the sheet: one line "name = x y width height" per frame.
class VirtualInputData {
public:
    static constexpr const char* assetKey = "flixel/images/ui/virtual-input.txt";

    // The text, or nothing (logged) when the engine file is missing.
    static std::optional<std::string> text();
};

}  // namespace flixel::system
