/*
 * Declares the collection type that holds a single frame, with factories that search the graphic
 * before making anything new. A caller normally starts at one of the from... factories, which end
 * in findFrame or findEmptyFrame, or in make followed by adding the one frame. addBorder derives a
 * further collection and leaves this one as it was.
 */
#pragma once

#include <memory>

#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFramesCollection.h"

namespace flixel::graphics::frames {

// A collection of exactly one frame: the whole image or one region of it. Equal image frames of
// a graphic are found and reused.
class FlxImageFrame : public FlxFramesCollection {
public:
    // Returns a registered collection that has no frame yet; the caller must add exactly one. It
    // does not search for an equal collection first.
    static std::shared_ptr<FlxImageFrame> make(const FlxGraphicPtr& parent,
                                               math::FlxPointPtr border = nullptr) {
        return create<FlxImageFrame>(parent, std::move(border));
    }

    // Null between make and the adding of the frame, which is why the searches test the result.
    FlxFramePtr get_frame() const { return frames.empty() ? nullptr : frames[0]; }

    static std::shared_ptr<FlxImageFrame> fromImage(const FlxGraphicAsset& source);
    static std::shared_ptr<FlxImageFrame> fromRectangle(const FlxGraphicAsset& source,
                                                        const math::FlxRectPtr& region);
    // A null region stands for the whole graphic. A region with a zero width or height is filled
    // in place when no match is found.
    static std::shared_ptr<FlxImageFrame> fromGraphic(const FlxGraphicPtr& graphic,
                                                      math::FlxRectPtr region = nullptr);
    static std::shared_ptr<FlxImageFrame> fromFrame(const FlxFramePtr& source);
    static std::shared_ptr<FlxImageFrame> fromEmptyFrame(const FlxGraphicPtr& graphic,
                                                         const math::FlxRectPtr& frameRect);
    static std::shared_ptr<FlxImageFrame> findFrame(const FlxGraphicPtr& graphic,
                                                    const math::FlxRectPtr& frameRect,
                                                    math::FlxPointPtr frameBorder = nullptr);
    static std::shared_ptr<FlxImageFrame> findEmptyFrame(const FlxGraphicPtr& graphic,
                                                         const math::FlxRectPtr& frameRect);

    static std::shared_ptr<FlxImageFrame> fromBitmapAddSpacesAndBorders(
        const FlxGraphicAsset& source, const math::FlxPointPtr& border,
        const math::FlxRectPtr& region = nullptr);
    static std::shared_ptr<FlxImageFrame> fromFrameAddSpacesAndBorders(const FlxFramePtr& frame,
                                                                       const math::FlxPointPtr& border);

    // rect and border must both be non-null; a collection with no frame or no border equals
    // nothing.
    bool equals(const math::FlxRectPtr& rect, const math::FlxPointPtr& border) const;
    std::shared_ptr<FlxFramesCollection> addBorder(const math::FlxPointPtr& border) override;

protected:
    // create lives in the base class and calls new on this type, so the base needs access to the
    // protected constructor.
    friend class FlxFramesCollection;
    FlxImageFrame(FlxGraphicPtr parent_, math::FlxPointPtr border_ = nullptr)
        : FlxFramesCollection(std::move(parent_), FlxFrameCollectionType::IMAGE, std::move(border_)) {}
};

using FlxImageFramePtr = std::shared_ptr<FlxImageFrame>;

}  // namespace flixel::graphics::frames
