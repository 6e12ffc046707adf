#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/graphics/frames/FlxFrameCollectionType.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxColor.h"

namespace platform {
class BitmapData;
}

namespace flixel::graphics {

namespace frames {
class FlxFrame;
class FlxFramesCollection;
class FlxImageFrame;
class FlxAtlasFrames;
}  // namespace frames
namespace tile {
class FlxGraphicsShader;
}

class FlxGraphic;

// A bitmap class: a named maker of bitmaps (called with 0, 0), so a graphic made from it can be
// made again.
struct FlxBitmapClass {
    std::string name;
    std::function<std::shared_ptr<platform::BitmapData>(int32_t, int32_t)> make;
};

// Anything a graphic can be made from: a graphic, a bitmap, a bitmap class or an asset key.
using FlxGraphicAsset =
    std::variant<std::monostate, std::shared_ptr<FlxGraphic>, std::shared_ptr<platform::BitmapData>,
                 std::shared_ptr<FlxBitmapClass>, std::string>;

// A cached bitmap: the pixels with their cache key, where they came from (to reload them), a use
// count, the persistence flags that decide when it is released and the frame collections cut
// from it. An empty key means the graphic is not in the cache.
class FlxGraphic : public std::enable_shared_from_this<FlxGraphic> {
public:
    using BitmapDataPtr = std::shared_ptr<platform::BitmapData>;
    using CollectionList = std::vector<std::shared_ptr<frames::FlxFramesCollection>>;

    static bool defaultPersist;

    std::string key;
    BitmapDataPtr bitmap;  // assigned through set_bitmap
    int32_t width = 0;
    int32_t height = 0;
    std::string assetsKey;
    std::shared_ptr<FlxBitmapClass> assetsClass;
    bool persist = false;
    bool isDumped = false;
    std::shared_ptr<tile::FlxGraphicsShader> shader;
    std::map<frames::FlxFrameCollectionType, CollectionList> frameCollections;
    std::vector<frames::FlxFrameCollectionType> frameCollectionTypes;
    bool unique = false;

    FlxGraphic(const std::string& key, BitmapDataPtr bitmap, std::optional<bool> persist = std::nullopt);
    FlxGraphic(const FlxGraphic&) = delete;
    FlxGraphic& operator=(const FlxGraphic&) = delete;
    ~FlxGraphic();

    static std::shared_ptr<FlxGraphic> fromAssetKey(const std::string& source, bool unique = false,
                                                    const std::string& key = "", bool cache = true);
    static std::shared_ptr<FlxGraphic> fromClass(const std::shared_ptr<FlxBitmapClass>& source,
                                                 bool unique = false, const std::string& key = "",
                                                 bool cache = true);
    static std::shared_ptr<FlxGraphic> fromBitmapData(const BitmapDataPtr& source, bool unique = false,
                                                      const std::string& key = "", bool cache = true);
    static std::shared_ptr<FlxGraphic> fromGraphic(const std::shared_ptr<FlxGraphic>& source,
                                                   bool unique = false, const std::string& key = "");
    static std::shared_ptr<FlxGraphic> fromFrame(const std::shared_ptr<frames::FlxFrame>& source,
                                                 bool unique = false, const std::string& key = "",
                                                 bool cache = true);
    static std::shared_ptr<FlxGraphic> fromFrames(const std::shared_ptr<frames::FlxFramesCollection>& source,
                                                  bool unique = false, const std::string& key = "");
    static std::shared_ptr<FlxGraphic> fromRectangle(int32_t width, int32_t height, util::FlxColor color,
                                                     bool unique = false, const std::string& key = "");
    static std::shared_ptr<FlxGraphic> createGraphic(const BitmapDataPtr& bitmap, const std::string& key,
                                                     bool unique = false, bool cache = true);
    static BitmapDataPtr getBitmap(const BitmapDataPtr& bitmap, bool unique);

    void destroy();
    void dump() {}
    void undump();
    void onContext();
    void onAssetsReload();
    BitmapDataPtr getBitmapFromSystem() const;

    CollectionList& getFramesCollections(frames::FlxFrameCollectionType type);
    void addFrameCollection(const std::shared_ptr<frames::FlxFramesCollection>& collection);
    // Drops a collection from its list; a destroyed collection calls this so lookups never see it.
    void removeFrameCollection(const frames::FlxFramesCollection* collection);
    std::shared_ptr<frames::FlxImageFrame> get_imageFrame();
    std::shared_ptr<frames::FlxAtlasFrames> get_atlasFrames();
    std::shared_ptr<frames::FlxFrame> getEmptyFrame(const math::FlxPointPtr& size);

    const BitmapDataPtr& set_bitmap(const BitmapDataPtr& value);
    bool get_canBeDumped() const { return assetsClass != nullptr || !assetsKey.empty(); }
    int32_t get_useCount() const { return _useCount; }
    int32_t set_useCount(int32_t value);
    bool get_destroyOnNoUse() const { return _destroyOnNoUse; }
    bool set_destroyOnNoUse(bool value);
    bool destroyed() const { return destroyed_; }
    // Drops the collection lists without destroying anything (for shutdown).
    void forgetCollections() {
        frameCollections.clear();
        _imageFrame = nullptr;
    }

private:
    std::shared_ptr<frames::FlxImageFrame> _imageFrame;
    int32_t _useCount = 0;
    bool _destroyOnNoUse = true;
    bool destroyed_ = false;
};

using FlxGraphicPtr = std::shared_ptr<FlxGraphic>;

}  // namespace flixel::graphics
