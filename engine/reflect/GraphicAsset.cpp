/*
 * Turns a value given by name into the graphic argument the engine takes, trying text first and
 * then each accepted object class; graphicAsset lets null through as an empty asset, while
 * graphicKey has no null branch but also accepts a bitmap class.
 */
#include "engine/reflect/GraphicAsset.h"

#include "engine/graphics/FlxGraphic.h"
#include "engine/reflect/Registry.h"
#include "platform/display/BitmapData.h"

namespace flixel::reflect {

graphics::FlxGraphicAsset graphicAsset(const Value& v) {
    if (v.isNull()) return {};
    if (v.dynamic().isString()) return v.dynamic().asString();
    ObjectRef o = v.asObject();
    if (auto g = o.as<graphics::FlxGraphic>()) return g;
    if (auto b = o.as<platform::BitmapData>()) return b;
    // Always throws, so no return follows.
    detail::wrongKind("String, flixel.graphics.FlxGraphic or openfl.display.BitmapData", v);
}

graphics::FlxGraphicAsset graphicKey(const Value& v) {
    if (v.dynamic().isString()) return v.dynamic().asString();
    if (auto g = v.asObject().as<graphics::FlxGraphic>()) return g;
    if (auto b = v.asObject().as<platform::BitmapData>()) return b;
    if (auto c = v.asObject().as<graphics::FlxBitmapClass>()) return c;
    detail::wrongKind("String, flixel.graphics.FlxGraphic or openfl.display.BitmapData", v);
}

}  // namespace flixel::reflect
