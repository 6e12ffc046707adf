/*
 * Loads engine images by asset key, logging a missing one and passing its null on, and wraps such
 * a load in a named bitmap class.
 */
#include "engine/addons/transition/EmbeddedImage.h"

#include "engine/system/FlxAssets.h"
#include "platform/Trace.h"
#include "platform/display/BitmapData.h"

namespace flixel::addons::transition {

std::shared_ptr<platform::BitmapData> loadEmbeddedImage(const std::string& assetKey) {
    auto bitmap = system::FlxAssets::getBitmapData(assetKey);
    if (!bitmap) TRACE("missing engine image \"" + assetKey + "\"");
    return bitmap;
}

std::shared_ptr<graphics::FlxBitmapClass> makeEmbeddedImageClass(const std::string& resourceName,
                                                                 const std::string& assetKey) {
    auto cls = std::make_shared<graphics::FlxBitmapClass>();
    cls->name = resourceName;
    // The key is captured by copy, so the class can outlive the argument; the requested size is
    // ignored.
    cls->make = [assetKey](int32_t, int32_t) { return loadEmbeddedImage(assetKey); };
    return cls;
}

}  // namespace flixel::addons::transition
