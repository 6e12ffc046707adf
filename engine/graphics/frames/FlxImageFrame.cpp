/*
 * Builds single-frame collections from a graphic, an image source, a region or another frame, and
 * reuses an equal one when the graphic already holds it. The factories share one path: resolve the
 * graphic, search its IMAGE collections, and on a miss call make and add one frame. The variants
 * with spaces and borders first obtain a rebuilt bitmap from the bitmap cache, then go through
 * fromGraphic and addBorder. Missing input gives null instead of an empty collection.
 */
#include "engine/graphics/frames/FlxImageFrame.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "platform/display/BitmapData.h"

namespace flixel::graphics::frames {

using math::FlxPoint;
using math::FlxPointPtr;
using math::FlxRect;
using math::FlxRectPtr;

// The tolerance is absolute and applies to each coordinate by itself: 16 and 16.00000005 match, 16
// and 16.001 do not.
static bool near(double a, double b) {
    return std::fabs(a - b) <= 1e-7;
}

static bool rectEquals(const FlxRect& a, const FlxRect& b) {
    return near(a.x, b.x) && near(a.y, b.y) && near(a.width, b.width) && near(a.height, b.height);
}

static bool pointEquals(const FlxPoint& a, const FlxPoint& b) {
    return near(a.get_x(), b.get_x()) && near(a.get_y(), b.get_y());
}

// Both the rectangle and the border have to match, and a collection without a border is passed
// over. A null frameBorder means (0, 0). graphic and frameRect must not be null.
FlxImageFramePtr FlxImageFrame::findFrame(const FlxGraphicPtr& graphic, const FlxRectPtr& frameRect,
                                          FlxPointPtr frameBorder) {
    if (!frameBorder) frameBorder = FlxPoint::weak(0, 0);
    FlxImageFramePtr result;
    for (const auto& c : graphic->getFramesCollections(FlxFrameCollectionType::IMAGE)) {
        auto image = std::dynamic_pointer_cast<FlxImageFrame>(c);
        if (!image) continue;
        auto f = image->get_frame();
        if (!f || !f->get_frame() || !rectEquals(*f->get_frame(), *frameRect)) continue;
        if (!image->border || !pointEquals(*image->border, *frameBorder)) continue;
        // Empty frames are looked up by size in findEmptyFrame, so an equal rectangle does not
        // make one a match here.
        if (f->type == FlxFrameKind::EMPTY) continue;
        result = image;
        // Leaves the loop instead of returning, so that putWeak below runs on a hit as well as on
        // a miss.
        break;
    }
    frameBorder->putWeak();
    return result;
}

// Only the size counts: the position in frameRect is ignored, and width and height are compared
// exactly, without the tolerance used above.
FlxImageFramePtr FlxImageFrame::findEmptyFrame(const FlxGraphicPtr& graphic, const FlxRectPtr& frameRect) {
    for (const auto& c : graphic->getFramesCollections(FlxFrameCollectionType::IMAGE)) {
        auto image = std::dynamic_pointer_cast<FlxImageFrame>(c);
        if (!image) continue;
        auto f = image->get_frame();
        if (f && f->type == FlxFrameKind::EMPTY && f->sourceSize->get_x() == frameRect->width &&
            f->sourceSize->get_y() == frameRect->height)
            return image;
    }
    return nullptr;
}

bool FlxImageFrame::equals(const FlxRectPtr& rect, const FlxPointPtr& b) const {
    auto f = get_frame();
    return f && f->get_frame() && rectEquals(*f->get_frame(), *rect) && border && pointEquals(*border, *b);
}

FlxImageFramePtr FlxImageFrame::fromGraphic(const FlxGraphicPtr& graphic, FlxRectPtr region) {
    if (!graphic) return nullptr;
    FlxImageFramePtr found;
    if (region) {
        found = findFrame(graphic, region);
    } else {
        auto whole = FlxRect::get(0, 0, graphic->width, graphic->height);
        found = findFrame(graphic, whole);
        whole->put();
    }
    if (found) return found;
    auto imageFrame = make(graphic);
    if (!region) {
        region = FlxRect::get(0, 0, graphic->width, graphic->height);
    } else {
        // A zero side means "up to the edge of the graphic": with a graphic 100 wide and x at 30,
        // the width becomes 70. This writes into the caller's own rectangle.
        if (region->width == 0) region->width = graphic->width - region->x;
        if (region->height == 0) region->height = graphic->height - region->y;
    }
    imageFrame->addSpriteSheetFrame(region);
    return imageFrame;
}

FlxImageFramePtr FlxImageFrame::fromImage(const FlxGraphicAsset& source) {
    return fromGraphic(FlxG::bitmap->add(source, false));
}

FlxImageFramePtr FlxImageFrame::fromRectangle(const FlxGraphicAsset& source, const FlxRectPtr& region) {
    return fromGraphic(FlxG::bitmap->add(source, false), region);
}

FlxImageFramePtr FlxImageFrame::fromFrame(const FlxFramePtr& source) {
    if (!source || !source->parent) return nullptr;
    auto graphic = source->parent;
    const auto& r = source->get_frame();
    if (!r) return nullptr;
    if (auto found = findFrame(graphic, r)) return found;
    auto imageFrame = make(graphic);
    // Passes a fresh rectangle, so the source frame's own one is not handed to the new collection.
    // Only the region is carried over; the name, offset and angle of the source are not.
    imageFrame->addSpriteSheetFrame(FlxRect::get(r->x, r->y, r->width, r->height));
    return imageFrame;
}

FlxImageFramePtr FlxImageFrame::fromEmptyFrame(const FlxGraphicPtr& graphic, const FlxRectPtr& frameRect) {
    if (!graphic || !frameRect) return nullptr;
    if (auto found = findEmptyFrame(graphic, frameRect)) return found;
    auto imageFrame = make(graphic);
    imageFrame->addEmptyFrame(frameRect);
    return imageFrame;
}

FlxImageFramePtr FlxImageFrame::fromBitmapAddSpacesAndBorders(const FlxGraphicAsset& source,
                                                              const FlxPointPtr& b,
                                                              const FlxRectPtr& region) {
    auto graphic = FlxG::bitmap->add(source, false);
    if (!graphic || !graphic->bitmap || !b) return nullptr;
    // The key covers the source, the border and the region, so a second request with the same
    // values takes the bitmap from the cache and skips the rebuild.
    std::string key = FlxG::bitmap->getKeyWithSpacesAndBorders(graphic->key, nullptr, nullptr, b, region);
    auto bordered = FlxG::bitmap->get(key);
    if (!bordered) {
        auto bitmap =
            util::FlxBitmapDataUtil::addSpacesAndBorders(*graphic->bitmap, nullptr, nullptr, b, region);
        bordered = FlxG::bitmap->add(bitmap, false, key);
    }
    auto whole = fromGraphic(bordered);
    return whole ? std::dynamic_pointer_cast<FlxImageFrame>(whole->addBorder(b)) : nullptr;
}

FlxImageFramePtr FlxImageFrame::fromFrameAddSpacesAndBorders(const FlxFramePtr& frame, const FlxPointPtr& b) {
    if (!frame) return nullptr;
    return fromBitmapAddSpacesAndBorders(frame->paint(), b);
}

// Borders add up: a collection with border (1, 1) given (2, 2) is registered under (3, 3). The
// frame itself gets only the new part, b, since it already carries the earlier border.
std::shared_ptr<FlxFramesCollection> FlxImageFrame::addBorder(const FlxPointPtr& b) {
    auto combined = FlxPoint::get(border->get_x() + b->get_x(), border->get_y() + b->get_y());
    auto f = get_frame();
    if (!f || !f->get_frame()) return nullptr;
    if (auto found = findFrame(parent, f->get_frame(), combined)) {
        combined->put();
        return found;
    }
    // On a miss the new collection takes over combined, so only the hit path above puts it back.
    auto imageFrame = make(parent, combined);
    imageFrame->pushFrame(f->setBorderTo(b));
    return imageFrame;
}

}  // namespace flixel::graphics::frames
