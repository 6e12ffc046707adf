#include "engine/core/FlxCamera.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/reflect/GraphicAsset.h"
#include "engine/reflect/Registry.h"
#include "engine/tile/FlxBaseTilemap.h"
#include "engine/tile/FlxTileblock.h"
#include "engine/util/FlxCollision.h"
#include "engine/util/FlxSpriteUtil.h"

namespace flixel::reflect {

namespace {

// A line style by name: a record whose fields may each be missing ({thickness, color, ...}).
std::optional<util::LineStyle> lineStyle(const platform::Dynamic& record) {
    if (record.isNull()) return std::nullopt;
    if (!record.isRecord()) detail::wrongKind("Record", Value(record));
    util::LineStyle style;
    auto optInt = [&](const char* name) -> std::optional<int32_t> {
        const platform::Dynamic& v = record[name];
        return v.isNumber() ? std::optional(v.asInt()) : std::nullopt;
    };
    if (record["thickness"].isNumber()) style.thickness = record["thickness"].asFloat();
    if (record["color"].isNumber()) style.color = static_cast<uint32_t>(record["color"].asInt());
    if (record["pixelHinting"].isBool()) style.pixelHinting = record["pixelHinting"].asBool();
    style.scaleMode = optInt("scaleMode");
    style.capsStyle = optInt("capsStyle");
    style.jointStyle = optInt("jointStyle");
    if (record["miterLimit"].isNumber()) style.miterLimit = record["miterLimit"].asFloat();
    return style;
}

}  // namespace

// Drawing into sprites, pixel-exact collision and tile blocks by name.
void registerDrawingProperties() {
    using util::FlxSpriteUtil;
    define<FlxSpriteUtil>("flixel.util.FlxSpriteUtil")
        .staticMethod(
            "drawLine",
            [](FlxSprite& s, double x0, double y0, double x1, double y1,
               const platform::Dynamic& style) -> FlxSprite& {
                auto line = lineStyle(style);
                return FlxSpriteUtil::drawLine(s, x0, y0, x1, y1, line ? &*line : nullptr);
            },
            defaults(nullptr))
        .staticMethod(
            "drawRect",
            [](FlxSprite& s, double x, double y, double w, double h, uint32_t fill,
               const platform::Dynamic& style) -> FlxSprite& {
                auto line = lineStyle(style);
                return FlxSpriteUtil::drawRect(s, x, y, w, h, fill, line ? &*line : nullptr);
            },
            defaults(0xFFFFFFFFu, nullptr))
        .staticMethod(
            "drawCircle",
            [](FlxSprite& s, double x, double y, double radius, uint32_t fill,
               const platform::Dynamic& style) -> FlxSprite& {
                auto line = lineStyle(style);
                return FlxSpriteUtil::drawCircle(s, x, y, radius, fill, line ? &*line : nullptr);
            },
            defaults(-1, -1, -1, 0xFFFFFFFFu, nullptr))
        .staticMethod("fill", &FlxSpriteUtil::fill)
        .staticMethod("screenWrap", &FlxSpriteUtil::screenWrap, defaults(true, true, true, true))
        .staticMethod("bound", &FlxSpriteUtil::bound, defaults(0, 0, 0, 0))
        .staticMethod("fadeIn", &FlxSpriteUtil::fadeIn, defaults(1, nullptr, nullptr))
        .staticMethod("fadeOut", &FlxSpriteUtil::fadeOut, defaults(1, nullptr))
        .staticMethod("alphaTween", &FlxSpriteUtil::alphaTween)
        .staticMethod("isFlickering", [](const FlxObject& o) { return FlxSpriteUtil::isFlickering(&o); })
        .staticMethod("stopFlickering", [](const FlxObject& o) { FlxSpriteUtil::stopFlickering(&o); });

    using util::FlxCollision;
    define<FlxCollision>("flixel.util.FlxCollision")
        .staticMethod("pixelPerfectCheck", &FlxCollision::pixelPerfectCheck, defaults(1, nullptr))
        .staticMethod("pixelPerfectPointCheck", &FlxCollision::pixelPerfectPointCheck, defaults(1));

    using tile::FlxTileblock;
    define<FlxTileblock>("flixel.tile.FlxTileblock")
        .extends<FlxSprite>()
        .constructorOf<int32_t, int32_t, int32_t, int32_t>()
        .field("tileSprite", &FlxTileblock::tileSprite)
        .method(
            "loadTiles",
            [](FlxTileblock& b, const Value& graphic, int32_t tileWidth, int32_t tileHeight,
               int32_t empties) -> FlxTileblock& {
                return b.loadTiles(graphicAsset(graphic), tileWidth, tileHeight, empties);
            },
            defaults(0, 0, 0))
        .method("loadFrames", &FlxTileblock::loadFrames, defaults(0))
        .method("setTile", &FlxTileblock::setTile);

    // The grid side of tile maps; loading and drawing need a concrete map.
    using tile::FlxBaseTilemap;
    define<FlxBaseTilemap>("flixel.tile.FlxBaseTilemap")
        .extends<FlxObject>()
        .readOnly("auto", [](const FlxBaseTilemap& m) { return static_cast<int32_t>(m.auto_); })
        .field("widthInTiles", &FlxBaseTilemap::widthInTiles)
        .field("heightInTiles", &FlxBaseTilemap::heightInTiles)
        .field("totalTiles", &FlxBaseTilemap::totalTiles)
        .method("getTile", &FlxBaseTilemap::getTile)
        .method("getTileByIndex", &FlxBaseTilemap::getTileByIndex)
        .method("getTileCollisions", &FlxBaseTilemap::getTileCollisions)
        .method(
            "setTile",
            [](FlxBaseTilemap& m, int32_t x, int32_t y, int32_t tile, bool update) {
                return m.setTile(x, y, tile, update);
            },
            defaults(true))
        .method(
            "setTileByIndex",
            [](FlxBaseTilemap& m, int32_t index, int32_t tile, bool update) {
                return m.setTileByIndex(index, tile, update);
            },
            defaults(true));
}

}  // namespace flixel::reflect
