#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/IFlxDestroyable.h"

namespace flixel::graphics::frames {
class FlxImageFrame;
class FlxTileFrames;
}  // namespace flixel::graphics::frames

namespace flixel::graphics::atlas {

class FlxAtlas;

// One rectangle of an atlas's packing tree: free space, a packed image (a filled leaf) or a node
// split into two children. Rectangles hold whole numbers.
class FlxNode : public util::IFlxDestroyable {
public:
    std::shared_ptr<FlxNode> left;
    std::shared_ptr<FlxNode> right;
    math::FlxRectPtr rect;
    std::string key;
    bool filled = false;
    FlxAtlas* atlas = nullptr;
    bool rotated = false;

    FlxNode(math::FlxRectPtr rect, FlxAtlas* atlas, bool filled = false, std::string key = "",
            bool rotated = false);

    bool canPlace(int32_t width, int32_t height) const;
    // The packed image as a frame collection of the atlas graphic; null without one.
    std::shared_ptr<frames::FlxImageFrame> getImageFrame();
    std::shared_ptr<frames::FlxTileFrames> getTileFrames(const math::FlxPointPtr& tileSize,
                                                         const math::FlxPointPtr& tileSpacing = nullptr,
                                                         const math::FlxPointPtr& border = nullptr);
    void destroy() override;

    bool get_isEmpty() const { return !filled && !left && !right; }
    int32_t get_x() const { return rect ? static_cast<int32_t>(rect->x) : 0; }
    int32_t get_y() const { return rect ? static_cast<int32_t>(rect->y) : 0; }
    int32_t get_width() const { return rect ? static_cast<int32_t>(rect->width) : 0; }
    int32_t get_height() const { return rect ? static_cast<int32_t>(rect->height) : 0; }
    int32_t set_width(int32_t value);
    int32_t set_height(int32_t value);
};

using FlxNodePtr = std::shared_ptr<FlxNode>;

}  // namespace flixel::graphics::atlas
