/*
 * Supplies the built-in diamond tile picture, either as a bitmap or as a bitmap class.
 */
#include "engine/addons/transition/GraphicTransTileDiamond.h"

#include "engine/addons/transition/EmbeddedImage.h"

namespace flixel::addons::transition {

std::shared_ptr<platform::BitmapData> GraphicTransTileDiamond::create(int32_t, int32_t) {
    return loadEmbeddedImage(assetKey);
}

const std::shared_ptr<graphics::FlxBitmapClass>& GraphicTransTileDiamond::bitmapClass() {
    // Built on the first call and then shared by later callers.
    static const std::shared_ptr<graphics::FlxBitmapClass> cls =
        makeEmbeddedImageClass(resourceName, assetKey);
    return cls;
}

}  // namespace flixel::addons::transition
