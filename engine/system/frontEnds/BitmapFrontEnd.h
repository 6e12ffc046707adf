#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxColor.h"

namespace platform {
class Event;
}

namespace flixel::graphics::frames {
class FlxFrame;
}

namespace flixel::system::frontEnds {

// The bitmap cache (FlxG.bitmap): graphics by string key. Loading the same image twice gives the
// same graphic; unused graphics are released at screen switches. A released graphic is destroyed
// as it always was, but the decoded content picture under it stays (graphics::DecodedPictures,
// bounded by memory) for the next screen that loads it; the explicit clears (remove, removeByKey,
// removeIfNoUse, clearCache, reset) free the pictures as well.
class BitmapFrontEnd {
public:
    using FlxGraphicPtr = graphics::FlxGraphicPtr;

    BitmapFrontEnd();
    ~BitmapFrontEnd();
    BitmapFrontEnd(const BitmapFrontEnd&) = delete;
    BitmapFrontEnd& operator=(const BitmapFrontEnd&) = delete;

    std::shared_ptr<graphics::frames::FlxFrame> get_whitePixel();
    int32_t get_maxTextureSize() const;

    FlxGraphicPtr add(const graphics::FlxGraphicAsset& graphic, bool unique = false,
                      const std::string& key = "");
    FlxGraphicPtr addGraphic(const FlxGraphicPtr& graphic);
    FlxGraphicPtr get(const std::string& key) const;
    bool checkCache(const std::string& key) const { return get(key) != nullptr; }
    FlxGraphicPtr create(int32_t width, int32_t height, util::FlxColor color, bool unique = false,
                         const std::string& key = "");
    std::string generateKey(const std::string& systemKey, const std::string& userKey, bool unique = false);
    std::string getUniqueKey(const std::string& baseKey = "pixels");
    std::string getKeyForClass(const graphics::FlxBitmapClass& cls) const { return cls.name; }
    std::string getKeyWithSpacesAndBorders(const std::string& baseKey,
                                           const math::FlxPointPtr& frameSize = nullptr,
                                           const math::FlxPointPtr& frameSpacing = nullptr,
                                           const math::FlxPointPtr& frameBorder = nullptr,
                                           const math::FlxRectPtr& region = nullptr) const;
    std::string findKeyForBitmap(const std::shared_ptr<platform::BitmapData>& bmd) const;

    void remove(const FlxGraphicPtr& graphic);
    // The automatic release of a graphic nobody uses (its use count reached 0, or a screen switch):
    // out of the cache and destroyed, its decoded picture kept for a later load.
    void release(const FlxGraphicPtr& graphic);
    // At a screen switch: releases what clearCache would remove.
    void releaseUnused();
    void removeKey(const std::string& key);
    void removeByKey(const std::string& key);
    void removeIfNoUse(const FlxGraphicPtr& graphic);
    void clearCache();
    void clearUnused();
    void reset();
    void dumpCache();
    void undumpCache();
    void onContext();
    void onAssetsReload(platform::Event& event);

    size_t size() const { return _cache.size(); }

private:
    std::vector<std::string> keys() const;

    std::unordered_map<std::string, FlxGraphicPtr> _cache;
    std::shared_ptr<graphics::frames::FlxFrame> _whitePixel;
    int32_t _lastUniqueKeyIndex = 0;
};

}  // namespace flixel::system::frontEnds
