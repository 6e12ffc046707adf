#pragma once

#include "engine/graphics/FlxGraphic.h"
#include "engine/reflect/Registry.h"

namespace flixel::reflect {

// What a graphic may be given as by name: null, an asset key, a graphic or a bitmap. Raises the
// registry's kind error for anything else.
graphics::FlxGraphicAsset graphicAsset(const Value& v);

// A graphic by name: an asset key, a graphic, a bitmap or a bitmap class.
graphics::FlxGraphicAsset graphicKey(const Value& v);

}  // namespace flixel::reflect
