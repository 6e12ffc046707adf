#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "platform/Dynamic.h"

namespace flixel::graphics::frames {

// The named frames of a texture atlas, read from one of five description formats. Each reader
// caches its result on the graphic: reading the same image again returns the first collection.
//
// A description is its text or an asset key naming it. Bad descriptions raise platform::Error
// naming the description (malformed XML or JSON, missing required entries, frames lying far
// outside the image); a read that fails leaves nothing registered: neither the collection nor a
// graphic the read itself added to the cache.
class FlxAtlasFrames : public FlxFramesCollection {
public:
    static std::shared_ptr<FlxAtlasFrames> make(const FlxGraphicPtr& graphic,
                                                math::FlxPointPtr border = nullptr) {
        return create<FlxAtlasFrames>(graphic, std::move(border));
    }

    static std::shared_ptr<FlxAtlasFrames> findFrame(const FlxGraphicPtr& graphic,
                                                     const math::FlxPointPtr& border = nullptr);

    static std::shared_ptr<FlxAtlasFrames> fromSparrow(const FlxGraphicAsset& source,
                                                       const std::optional<std::string>& description);
    static std::shared_ptr<FlxAtlasFrames> fromSpriteSheetPacker(
        const FlxGraphicAsset& source, const std::optional<std::string>& description);
    // A string value is the description's text or asset key; any other value is the parsed JSON.
    static std::shared_ptr<FlxAtlasFrames> fromTexturePackerJson(const FlxGraphicAsset& source,
                                                                 const platform::Dynamic& description);
    static std::shared_ptr<FlxAtlasFrames> fromTexturePackerXml(
        const FlxGraphicAsset& source, const std::optional<std::string>& description);
    static std::shared_ptr<FlxAtlasFrames> fromLibGdx(const FlxGraphicAsset& source,
                                                      const std::optional<std::string>& description);

    std::shared_ptr<FlxFramesCollection> addBorder(const math::FlxPointPtr& border) override;

protected:
    friend class FlxFramesCollection;
    FlxAtlasFrames(FlxGraphicPtr parent_, math::FlxPointPtr border_ = nullptr)
        : FlxFramesCollection(std::move(parent_), FlxFrameCollectionType::ATLAS, std::move(border_)) {}
};

using FlxAtlasFramesPtr = std::shared_ptr<FlxAtlasFrames>;

}  // namespace flixel::graphics::frames
