#pragma once

#include <memory>
#include <string>

#include "engine/graphics/FlxGraphic.h"

namespace platform {
class BitmapData;
}

namespace flixel::addons::transition {

// The transition's built-in pictures are engine assets drawn by tools/images; each image class
// loads its file and stands as a bitmap class named after its resource, so the bitmap cache keeps
// one graphic per picture.
std::shared_ptr<platform::BitmapData> loadEmbeddedImage(const std::string& assetKey);
std::shared_ptr<graphics::FlxBitmapClass> makeEmbeddedImageClass(const std::string& resourceName,
                                                                 const std::string& assetKey);

}  // namespace flixel::addons::transition
