/*
 * Declares the grid collection, its cutting and packing factories, and the search that lets equal
 * cuts be shared. The public fields record how the cut was made; equals and findFrame read them,
 * so changing one after creation changes which requests find the collection. getByTilePosition
 * depends on numCols and on the order of the inherited frame list.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFramesCollection.h"

namespace flixel::graphics::frames {

// A forward declaration is enough, because the type is only named inside a shared_ptr here.
class FlxAtlasFrames;

// A sprite sheet cut into a grid of equal tiles, numbered row by row. Cuts are cached per
// graphic. The collection keeps its own copies of the size, spacing and region it was cut with.
class FlxTileFrames : public FlxFramesCollection {
public:
    // The frame this grid was cut from, or null when the cut came from a graphic or a list.
    // Searches compare it by identity.
    FlxFramePtr atlasFrame;
    // The area on the graphic that was cut. Null for collections made by fromFrames, and together
    // with a null atlasFrame that tells destroy the frames are borrowed.
    math::FlxRectPtr region;
    // Size of a tile without its border, so addBorder stores a smaller value than the collection
    // it starts from.
    math::FlxPointPtr tileSize;
    math::FlxPointPtr tileSpacing;
    // Rows times columns can exceed the number of frames after combineTileFrames, as the last row
    // need not be full.
    int32_t numRows = 0;
    int32_t numCols = 0;

    // Only creates and registers. The caller must fill in the fields above before the collection
    // can be found or used.
    static std::shared_ptr<FlxTileFrames> make(const FlxGraphicPtr& graphic,
                                               math::FlxPointPtr border = nullptr) {
        return create<FlxTileFrames>(graphic, std::move(border));
    }

    // May round tileSize, region and tileSpacing in place, and fills a zero region side up to the
    // graphic's edge.
    static std::shared_ptr<FlxTileFrames> fromGraphic(const FlxGraphicPtr& graphic,
                                                      const math::FlxPointPtr& tileSize,
                                                      math::FlxRectPtr region = nullptr,
                                                      math::FlxPointPtr tileSpacing = nullptr);
    static std::shared_ptr<FlxTileFrames> fromRectangle(const FlxGraphicAsset& source,
                                                        const math::FlxPointPtr& tileSize,
                                                        math::FlxRectPtr region = nullptr,
                                                        math::FlxPointPtr tileSpacing = nullptr);
    // Tiles are positioned relative to the frame. tileSize and tileSpacing may be rounded in
    // place, as in fromGraphic.
    static std::shared_ptr<FlxTileFrames> fromFrame(const FlxFramePtr& frame,
                                                    const math::FlxPointPtr& tileSize,
                                                    math::FlxPointPtr tileSpacing = nullptr);
    static std::shared_ptr<FlxTileFrames> fromFrames(const std::vector<FlxFramePtr>& frames);
    // Null when no frame name starts with prefix, or when the chosen frames differ in graphic or
    // source size.
    static std::shared_ptr<FlxTileFrames> fromAtlasByPrefix(const std::shared_ptr<FlxAtlasFrames>& atlas,
                                                            const std::string& prefix);
    static std::shared_ptr<FlxTileFrames> fromBitmapAddSpacesAndBorders(
        const FlxGraphicAsset& source, const math::FlxPointPtr& tileSize,
        const math::FlxPointPtr& tileSpacing = nullptr, const math::FlxPointPtr& tileBorder = nullptr,
        const math::FlxRectPtr& region = nullptr);
    static std::shared_ptr<FlxTileFrames> fromFrameAddSpacesAndBorders(
        const FlxFramePtr& frame, const math::FlxPointPtr& tileSize,
        const math::FlxPointPtr& tileSpacing = nullptr, const math::FlxPointPtr& tileBorder = nullptr);
    // Packs the tiles of several sets (all taken to have the first set's tile size) into one new
    // bitmap laid out as a near-square grid.
    static std::shared_ptr<FlxTileFrames> combineTileSets(
        const std::vector<std::shared_ptr<platform::BitmapData>>& bitmaps, const math::FlxPointPtr& tileSize,
        const math::FlxPointPtr& spacing = nullptr, const math::FlxPointPtr& border = nullptr);
    // The result has a bitmap and frames of its own, so the given sets are only read. Null entries
    // after the first are skipped.
    static std::shared_ptr<FlxTileFrames> combineTileFrames(
        const std::vector<std::shared_ptr<FlxTileFrames>>& tileframes,
        const math::FlxPointPtr& spacing = nullptr, const math::FlxPointPtr& border = nullptr);
    // Searches only the collections registered with this graphic and returns null when none is
    // equal; graphic and tileSize must be given.
    static std::shared_ptr<FlxTileFrames> findFrame(const FlxGraphicPtr& graphic,
                                                    const math::FlxPointPtr& tileSize,
                                                    const math::FlxRectPtr& region = nullptr,
                                                    const FlxFramePtr& atlasFrame = nullptr,
                                                    const math::FlxPointPtr& tileSpacing = nullptr,
                                                    const math::FlxPointPtr& border = nullptr);

    bool equals(const math::FlxPointPtr& tileSize, const math::FlxRectPtr& region = nullptr,
                const FlxFramePtr& atlasFrame = nullptr, const math::FlxPointPtr& tileSpacing = nullptr,
                const math::FlxPointPtr& border = nullptr) const;
    FlxFramePtr getByTilePosition(int32_t column, int32_t row) const;

    std::shared_ptr<FlxFramesCollection> addBorder(const math::FlxPointPtr& border) override;
    void destroy() override;

protected:
    // Lets create in the base class reach the protected constructor, so that new collections go
    // through registration.
    friend class FlxFramesCollection;
    FlxTileFrames(FlxGraphicPtr parent_, math::FlxPointPtr border_ = nullptr)
        : FlxFramesCollection(std::move(parent_), FlxFrameCollectionType::TILES, std::move(border_)) {}
};

using FlxTileFramesPtr = std::shared_ptr<FlxTileFrames>;

}  // namespace flixel::graphics::frames
