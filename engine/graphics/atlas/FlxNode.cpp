/*
 * Gives access to a packed image as drawable frames: the atlas bitmap is first registered with the
 * bitmap cache under the atlas name, then the node's key is looked up in the atlas's frame
 * collection, and the frame found is wrapped as one image or cut into tiles. The size test and the
 * setters work on the rectangle alone. Once a node is destroyed it has neither rectangle nor
 * atlas, so these calls do nothing or give false or null.
 */
#include "engine/graphics/atlas/FlxNode.h"

#include "engine/core/FlxG.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"

namespace flixel::graphics::atlas {

FlxNode::FlxNode(math::FlxRectPtr rect_, FlxAtlas* atlas_, bool filled_, std::string key_, bool rotated_)
    : rect(std::move(rect_)), key(std::move(key_)), filled(filled_), atlas(atlas_), rotated(rotated_) {}

// Compares sizes only: whether the node is filled or split is for the caller to check. Orientation
// counts too, so a 10x20 rectangle refuses 20x10.
bool FlxNode::canPlace(int32_t width, int32_t height) const {
    return rect && rect->width >= width && rect->height >= height;
}

int32_t FlxNode::set_width(int32_t value) {
    if (rect) rect->width = value;
    return value;
}

int32_t FlxNode::set_height(int32_t value) {
    if (rect) rect->height = value;
    return value;
}

namespace {
frames::FlxFramePtr frameOf(FlxNode& node) {
    if (!node.atlas || !node.atlas->bitmapData) return nullptr;
    FlxG::bitmap->add(node.atlas->bitmapData, false, node.atlas->name);
    auto collection = node.atlas->getAtlasFrames();
    return collection ? collection->getByName(node.key) : nullptr;
}
}  // namespace

std::shared_ptr<frames::FlxImageFrame> FlxNode::getImageFrame() {
    frames::FlxFramePtr frame = frameOf(*this);
    return frame ? frames::FlxImageFrame::fromFrame(frame) : nullptr;
}

std::shared_ptr<frames::FlxTileFrames> FlxNode::getTileFrames(const math::FlxPointPtr& tileSize,
                                                              const math::FlxPointPtr& tileSpacing,
                                                              const math::FlxPointPtr& border) {
    frames::FlxFramePtr frame = frameOf(*this);
    if (!frame) return nullptr;
    auto tiles = frames::FlxTileFrames::fromFrame(frame, tileSize, tileSpacing);
    if (tiles && border) return std::static_pointer_cast<frames::FlxTileFrames>(tiles->addBorder(border));
    return tiles;
}

// Lets go of the children without destroying them, so a whole subtree has to be walked before its
// top node is destroyed.
void FlxNode::destroy() {
    key.clear();
    left = nullptr;
    right = nullptr;
    rect = nullptr;
    atlas = nullptr;
}

}  // namespace flixel::graphics::atlas
