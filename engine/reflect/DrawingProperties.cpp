/*
 * Registers colour transforms, sprite drawing, pixel collision, tile blocks and the base tile map
 * so that they can be reached by name. Functions whose arguments already fit are registered by
 * pointer, while the others get a lambda that converts the loosely typed arguments and then
 * forwards to the C++ function. Line styles pass through lineStyle, draw styles through drawStyle
 * and graphics through graphicAsset, each just before the call that uses them. The anonymous
 * helpers keep no state, so a conversion lives only as long as the lambda that asked for it.
 * Default values are matched to the last parameters of a function, so a new trailing parameter
 * means changing its defaults list too.
 */
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxSprite.h"
#include "engine/effects/FlxFlicker.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/group/FlxGroup.h"
#include "engine/math/FlxPoint.h"
#include "engine/reflect/GraphicAsset.h"
#include "engine/reflect/Registry.h"
#include "engine/tile/FlxBaseTilemap.h"
#include "engine/tile/FlxTileblock.h"
#include "engine/util/FlxCollision.h"
#include "engine/util/FlxColorTransformUtil.h"
#include "engine/util/FlxSpriteUtil.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace flixel::reflect {

namespace {

// A line style by name: a record whose fields may each be missing ({thickness, color, ...}).
std::optional<util::LineStyle> lineStyle(const platform::Dynamic& record) {
    // Null and an empty record are different results. Null gives no style at all, which the
    // callers pass on as a null pointer, while an empty record gives a LineStyle that has nothing
    // overridden and is passed on by address.
    if (record.isNull()) return std::nullopt;
    if (!record.isRecord()) detail::wrongKind("Record", Value(record));
    util::LineStyle style;
    // A field that is missing or holds something other than a number counts as unset and raises no
    // error; only a style that is not a record at all is reported. The same leniency applies to
    // the fields read directly below.
    auto optInt = [&](const char* name) -> std::optional<int32_t> {
        const platform::Dynamic& v = record[name];
        // The explicit std::optional gives the conditional a type that nullopt can convert to; a
        // bare integer beside nullopt would not compile.
        return v.isNumber() ? std::optional(v.asInt()) : std::nullopt;
    };
    if (record["thickness"].isNumber()) style.thickness = record["thickness"].asFloat();
    // Colours travel by name as signed 32-bit integers, and the cast keeps their bits. For example
    // -16777216 becomes 0xFF000000. lineStyleRecord makes the opposite cast, so a colour survives
    // the round trip.
    if (record["color"].isNumber()) style.color = static_cast<uint32_t>(record["color"].asInt());
    if (record["pixelHinting"].isBool()) style.pixelHinting = record["pixelHinting"].asBool();
    style.scaleMode = optInt("scaleMode");
    style.capsStyle = optInt("capsStyle");
    style.jointStyle = optInt("jointStyle");
    if (record["miterLimit"].isNumber()) style.miterLimit = record["miterLimit"].asFloat();
    return style;
}

// A line style as the record it is given as, every field that is set.
platform::Dynamic lineStyleRecord(const util::LineStyle& style) {
    // Unset fields are left out of the record instead of being written as null, so lineStyle reads
    // the record back with the same fields set. A field added to LineStyle has to be handled in
    // both functions to keep that true.
    platform::Dynamic out = platform::Dynamic::record();
    // The test is whether the field is set, not whether it is non-zero: a thickness of 0 is still
    // written, as is a pixelHinting of false further down.
    if (style.thickness) out.set("thickness", *style.thickness);
    // A colour above 0x7FFFFFFF comes out negative here, for example 0xFFFFFFFF as -1.
    if (style.color) out.set("color", static_cast<int32_t>(*style.color));
    if (style.pixelHinting) out.set("pixelHinting", *style.pixelHinting);
    if (style.scaleMode) out.set("scaleMode", *style.scaleMode);
    if (style.capsStyle) out.set("capsStyle", *style.capsStyle);
    if (style.jointStyle) out.set("jointStyle", *style.jointStyle);
    if (style.miterLimit) out.set("miterLimit", *style.miterLimit);
    return out;
}

// A draw style by name: a DrawStyle object, or null for none. Kept alive for the call.
std::shared_ptr<util::DrawStyle> drawStyle(const Value& v) {
    // The shared pointer is returned, not the raw one, so that the callers can write
    // drawStyle(draw).get() inside an argument list: the temporary lasts until the end of that
    // full expression, and so outlives the call. Keeping the raw pointer in a variable for a later
    // statement would lose that guarantee.
    if (v.isNull()) return nullptr;
    auto style = v.asObject().as<util::DrawStyle>();
    if (!style) detail::wrongKind("flixel.util.DrawStyle", v);
    return style;
}

// An optional display-kit value of a draw style: read as the style's own object (null when unset),
// written with an object of its class (anything else unsets it).
template <class V>
auto optionalObject(std::optional<V> util::DrawStyle::*member) {
    // The result is a pair, getter first and setter second, in the order in which property takes
    // them. The getter's pointer leads into the optional inside the style, so it is valid only
    // while the style exists and the member stays set.
    return std::make_pair(
        [member](const util::DrawStyle& d) -> const V* { return (d.*member) ? &*(d.*member) : nullptr; },
        [member](util::DrawStyle& d, const Value& v) {
            // The given object is copied into the style, so changing that object afterwards does
            // not change the style. To bring such a change in, the property has to be assigned
            // again.
            auto given = v.asObject().as<V>();
            d.*member = given ? std::optional<V>(*given) : std::nullopt;
        });
}

// The path helpers work on a list in place in C++; by name they take a list and give the result.
using Points = tile::FlxBaseTilemap::Points;

}  // namespace

// Drawing into sprites, pixel-exact collision and tile blocks by name.
void registerDrawingProperties() {
    // The display kit's colour transforms (a draw style holds one) and the helpers that change them.
    using platform::ColorTransform;
    // The defaults make the identity transform: multipliers of 1 and offsets of 0 leave colours as
    // they are. Their order follows the constructor, with the four multipliers before the four
    // offsets.
    define<ColorTransform>("openfl.geom.ColorTransform")
        .constructorOf<double, double, double, double, double, double, double, double>(
            defaults(1, 1, 1, 1, 0, 0, 0, 0))
        .field("redMultiplier", &ColorTransform::redMultiplier)
        .field("greenMultiplier", &ColorTransform::greenMultiplier)
        .field("blueMultiplier", &ColorTransform::blueMultiplier)
        .field("alphaMultiplier", &ColorTransform::alphaMultiplier)
        .field("redOffset", &ColorTransform::redOffset)
        .field("greenOffset", &ColorTransform::greenOffset)
        .field("blueOffset", &ColorTransform::blueOffset)
        .field("alphaOffset", &ColorTransform::alphaOffset)
        .property("color", &ColorTransform::get_color, &ColorTransform::set_color)
        .method("concat", &ColorTransform::concat);
    using util::FlxColorTransformUtil;
    define<FlxColorTransformUtil>("flixel.util.FlxColorTransformUtil")
        .staticMethod("setMultipliers", &FlxColorTransformUtil::setMultipliers)
        .staticMethod("setOffsets", &FlxColorTransformUtil::setOffsets)
        .staticMethod("hasRGBMultipliers", &FlxColorTransformUtil::hasRGBMultipliers)
        .staticMethod("hasRGBAMultipliers", &FlxColorTransformUtil::hasRGBAMultipliers)
        .staticMethod("hasRGBOffsets", &FlxColorTransformUtil::hasRGBOffsets)
        .staticMethod("hasRGBAOffsets", &FlxColorTransformUtil::hasRGBAOffsets);
    // What a drawing is copied into its sprite with; the display-kit values it holds are copies.
    using util::DrawStyle;
    // The pairs are named before the registration because each one is used twice, once for its
    // getter and once for its setter. The value type is deduced from the member pointer, so
    // another optional member needs just one more line here and a property below.
    auto matrix = optionalObject(&DrawStyle::matrix);
    auto colorTransform = optionalObject(&DrawStyle::colorTransform);
    auto clipRect = optionalObject(&DrawStyle::clipRect);
    // The three optional values go through the pairs above because an empty optional has to read
    // as null; blendMode and smoothing are registered as plain fields.
    define<DrawStyle>("flixel.util.DrawStyle")
        .constructorOf<>()
        .property("matrix", matrix.first, matrix.second)
        .property("colorTransform", colorTransform.first, colorTransform.second)
        .property("clipRect", clipRect.first, clipRect.second)
        .field("blendMode", &DrawStyle::blendMode)
        .field("smoothing", &DrawStyle::smoothing);

    // Line styles are records ({thickness, color, ...}), draw styles DrawStyle objects; both may be
    // left out.
    using util::FlxSpriteUtil;
    // The drawing entries share one pattern: convert the line style into a local, then forward
    // with a pointer to it or null, and with the draw style as a pointer or null. Both conversions
    // finish before the drawing function is entered. The shape functions hand back the sprite
    // reference they get from FlxSpriteUtil.
    define<FlxSpriteUtil>("flixel.util.FlxSpriteUtil")
        .staticMethod(
            "drawLine",
            [](FlxSprite& s, double x0, double y0, double x1, double y1, const platform::Dynamic& style,
               const Value& draw) -> FlxSprite& {
                // The converted style needs a named local because its address is passed on: &*line
                // points into this optional, which has to stay alive until drawLine returns.
                auto line = lineStyle(style);
                return FlxSpriteUtil::drawLine(s, x0, y0, x1, y1, line ? &*line : nullptr,
                                               drawStyle(draw).get());
            },
            defaults(nullptr, nullptr))
        .staticMethod(
            "drawCurve",
            [](FlxSprite& s, double startX, double startY, double controlX, double controlY, double anchorX,
               double anchorY, uint32_t fill, const platform::Dynamic& style,
               const Value& draw) -> FlxSprite& {
                // The fill comes before the two styles and defaults to 0 here, whereas the shapes
                // below default to 0xFFFFFFFF. All six coordinates must be given.
                auto line = lineStyle(style);
                return FlxSpriteUtil::drawCurve(s, startX, startY, controlX, controlY, anchorX, anchorY, fill,
                                                line ? &*line : nullptr, drawStyle(draw).get());
            },
            defaults(0, nullptr, nullptr))
        .staticMethod(
            "drawRect",
            [](FlxSprite& s, double x, double y, double w, double h, uint32_t fill,
               const platform::Dynamic& style, const Value& draw) -> FlxSprite& {
                // With only the sprite, position and size given, as in drawRect(s, 4, 4, 10, 20),
                // the defaults supply fill 0xFFFFFFFF and two nulls. lineStyle then gives nullopt
                // and drawStyle gives null, so both pointers reach FlxSpriteUtil as null.
                auto line = lineStyle(style);
                return FlxSpriteUtil::drawRect(s, x, y, w, h, fill, line ? &*line : nullptr,
                                               drawStyle(draw).get());
            },
            defaults(0xFFFFFFFFu, nullptr, nullptr))
        .staticMethod(
            "drawRoundRect",
            [](FlxSprite& s, double x, double y, double w, double h, double ellipseWidth,
               double ellipseHeight, uint32_t fill, const platform::Dynamic& style,
               const Value& draw) -> FlxSprite& {
                // Both ellipse sizes are required, since the defaults cover only the fill and the
                // two styles.
                auto line = lineStyle(style);
                return FlxSpriteUtil::drawRoundRect(s, x, y, w, h, ellipseWidth, ellipseHeight, fill,
                                                    line ? &*line : nullptr, drawStyle(draw).get());
            },
            defaults(0xFFFFFFFFu, nullptr, nullptr))
        .staticMethod(
            "drawCircle",
            [](FlxSprite& s, double x, double y, double radius, uint32_t fill, const platform::Dynamic& style,
               const Value& draw) -> FlxSprite& {
                // Six defaults cover everything after the sprite, so the sprite alone is enough.
                // The -1 for x, y and radius is forwarded unchanged, and it is left to
                // FlxSpriteUtil::drawCircle to interpret it.
                auto line = lineStyle(style);
                return FlxSpriteUtil::drawCircle(s, x, y, radius, fill, line ? &*line : nullptr,
                                                 drawStyle(draw).get());
            },
            defaults(-1, -1, -1, 0xFFFFFFFFu, nullptr, nullptr))
        .staticMethod(
            "drawEllipse",
            [](FlxSprite& s, double x, double y, double w, double h, uint32_t fill,
               const platform::Dynamic& style, const Value& draw) -> FlxSprite& {
                // Unlike drawCircle, position and size have no defaults here and must be passed.
                auto line = lineStyle(style);
                return FlxSpriteUtil::drawEllipse(s, x, y, w, h, fill, line ? &*line : nullptr,
                                                  drawStyle(draw).get());
            },
            defaults(0xFFFFFFFFu, nullptr, nullptr))
        .staticMethod(
            "drawTriangle",
            [](FlxSprite& s, double x, double y, double height, uint32_t fill, const platform::Dynamic& style,
               const Value& draw) -> FlxSprite& {
                // A triangle takes a single size, its height, so there is one number fewer to pass
                // than for a rectangle.
                auto line = lineStyle(style);
                return FlxSpriteUtil::drawTriangle(s, x, y, height, fill, line ? &*line : nullptr,
                                                   drawStyle(draw).get());
            },
            defaults(0xFFFFFFFFu, nullptr, nullptr))
        .staticMethod(
            "drawPolygon",
            [](FlxSprite& s, const Points& vertices, uint32_t fill, const platform::Dynamic& style,
               const Value& draw) -> FlxSprite& {
                // The vertices arrive as a Points list by const reference and are only read here,
                // so the caller's list is left alone.
                auto line = lineStyle(style);
                return FlxSpriteUtil::drawPolygon(s, vertices, fill, line ? &*line : nullptr,
                                                  drawStyle(draw).get());
            },
            defaults(0xFFFFFFFFu, nullptr, nullptr))
        .staticMethod(
            "beginDraw",
            [](uint32_t fill, const platform::Dynamic& style) {
                // No sprite is passed at this point: beginDraw sets up the fill and line for a
                // drawing, and endDraw is the call that names the sprite receiving it. The line
                // style is only a local, so its pointer is good for the length of this call.
                auto line = lineStyle(style);
                FlxSpriteUtil::beginDraw(fill, line ? &*line : nullptr);
            },
            defaults(nullptr))
        .staticMethod("setLineStyle",
                      [](const platform::Dynamic& style) {
                          // There is no default here, so the style has to be passed; passing null
                          // is allowed and reaches setLineStyle as a null pointer.
                          auto line = lineStyle(style);
                          FlxSpriteUtil::setLineStyle(line ? &*line : nullptr);
                      })
        // The style with its thickness and colour filled in where missing, as a new record.
        .staticMethod(
            "getDefaultLineStyle",
            [](const platform::Dynamic& style) {
                // A null style is accepted and passed on as a null pointer, so the call can be
                // used to obtain the defaults alone.
                auto line = lineStyle(style);
                // The function returns a pointer and is given scratch as room for a filled-in
                // style. Since line and scratch both end with this lambda, the result is copied
                // into a record before returning; handing out the pointer itself would leave it
                // dangling.
                util::LineStyle scratch;
                return lineStyleRecord(*FlxSpriteUtil::getDefaultLineStyle(line ? &*line : nullptr, scratch));
            })
        .staticMethod(
            "endDraw",
            [](FlxSprite& s, const Value& draw) -> FlxSprite& {
                // Leaving the draw style out gives a null pointer, the same as for the shape
                // functions.
                return FlxSpriteUtil::endDraw(s, drawStyle(draw).get());
            },
            defaults(nullptr))
        .staticMethod(
            "updateSpriteGraphic",
            [](FlxSprite& s, const Value& draw) -> FlxSprite& {
                return FlxSpriteUtil::updateSpriteGraphic(s, drawStyle(draw).get());
            },
            defaults(nullptr))
        .staticMethod("fill", &FlxSpriteUtil::fill)
        .staticMethod("alphaMask",
                      [](const std::shared_ptr<FlxSprite>& output, const Value& source, const Value& mask) {
                          // The source and the mask are each converted by graphicAsset, so each
                          // may be given in whatever form that function accepts. Neither has a
                          // default, and the output sprite comes first.
                          return FlxSpriteUtil::alphaMask(output, graphicAsset(source), graphicAsset(mask));
                      })
        .staticMethod("alphaMaskFlxSprite", &FlxSpriteUtil::alphaMaskFlxSprite)
        .staticMethod("screenWrap", &FlxSpriteUtil::screenWrap, defaults(true, true, true, true))
        .staticMethod("bound", &FlxSpriteUtil::bound, defaults(0, 0, 0, 0))
        .staticMethod("space", &FlxSpriteUtil::space, defaults(nullptr, nullptr, false, nullptr))
        .staticMethod("fadeIn", &FlxSpriteUtil::fadeIn, defaults(1, nullptr, nullptr))
        .staticMethod("fadeOut", &FlxSpriteUtil::fadeOut, defaults(1, nullptr))
        .staticMethod("alphaTween", &FlxSpriteUtil::alphaTween)
        // As the flicker's own entry: the flicker is the pool's, so the call answers whether one
        // was started rather than handing it out.
        .staticMethod(
            "flicker",
            [](const std::shared_ptr<FlxObject>& object, double duration, double interval, bool endVisibility,
               bool forceRestart, std::function<void(effects::FlxFlicker&)> onComplete,
               std::function<void(effects::FlxFlicker&)> onProgress) {
                // The callbacks were received by value, so they can be moved on without another
                // copy. The two entries after this one take the object by reference and pass its
                // address, so FlxSpriteUtil does not receive a null object from them.
                return FlxSpriteUtil::flicker(object, duration, interval, endVisibility, forceRestart,
                                              std::move(onComplete), std::move(onProgress)) != nullptr;
            },
            defaults(1, 0.04, true, true, nullptr, nullptr))
        .staticMethod("isFlickering", [](const FlxObject& o) { return FlxSpriteUtil::isFlickering(&o); })
        .staticMethod("stopFlickering", [](const FlxObject& o) { FlxSpriteUtil::stopFlickering(&o); });

    using util::FlxCollision;
    // These are registered directly, with no conversion in between. Only trailing parameters have
    // defaults: the last two of pixelPerfectCheck, and the last one of each of the other two.
    define<FlxCollision>("flixel.util.FlxCollision")
        .staticMethod("pixelPerfectCheck", &FlxCollision::pixelPerfectCheck, defaults(1, nullptr))
        .staticMethod("pixelPerfectPointCheck", &FlxCollision::pixelPerfectPointCheck, defaults(1))
        .staticMethod("createCameraWall", &FlxCollision::createCameraWall, defaults(false));

    using tile::FlxTileblock;
    // The four constructor integers have no defaults, so a block cannot be made by name without
    // them. Members registered for FlxSprite are taken over through extends and are not repeated
    // here.
    define<FlxTileblock>("flixel.tile.FlxTileblock")
        .extends<FlxSprite>()
        .constructorOf<int32_t, int32_t, int32_t, int32_t>()
        .field("tileSprite", &FlxTileblock::tileSprite)
        .method(
            "loadTiles",
            [](FlxTileblock& b, const Value& graphic, int32_t tileWidth, int32_t tileHeight,
               int32_t empties) -> FlxTileblock& {
                // Only the graphic needs converting. Tile width, tile height and empties are each
                // passed as 0 when left out, and the block reference is returned so that calls can
                // be chained.
                return b.loadTiles(graphicAsset(graphic), tileWidth, tileHeight, empties);
            },
            defaults(0, 0, 0))
        .method("loadFrames", &FlxTileblock::loadFrames, defaults(0))
        .method("setTile", &FlxTileblock::setTile);

    // The grid side of tile maps; drawing and the tile objects need a concrete map (the base's
    // versions raise). The grid and the tile objects are read-only: the loaders, setTile and
    // setTileByIndex keep them, totalTiles and the dimensions in step.
    using tile::FlxBaseTilemap;
    using tile::FlxTilemapAutoTiling;
    using AutoTiling = std::optional<FlxTilemapAutoTiling>;
    // A lambda, so that each registration gets its own defaults object. The six values line up
    // with the last six loader parameters: tileWidth 0, tileHeight 0, no autoTile, startingIndex
    // 0, drawIndex 1 and collideIndex 1. A loader using it must end with exactly these parameters
    // in this order.
    const auto loadDefaults = [] { return defaults(0, 0, nullptr, 0, 1, 1); };
    // The auto-tiling mode is stored in auto_ because auto is a C++ keyword; by name it is plain
    // "auto" and reads as an integer. The dimensions and totalTiles are registered as plain
    // members, so assigning one by name changes that member alone and does not resize the grid.
    define<FlxBaseTilemap>("flixel.tile.FlxBaseTilemap")
        .extends<FlxObject>()
        .constructorOf<>()
        .readOnly("auto", [](const FlxBaseTilemap& m) { return static_cast<int32_t>(m.auto_); })
        .field("widthInTiles", &FlxBaseTilemap::widthInTiles)
        .field("heightInTiles", &FlxBaseTilemap::heightInTiles)
        .field("totalTiles", &FlxBaseTilemap::totalTiles)
        .field("customTileRemap", &FlxBaseTilemap::customTileRemap)
        .field("_randomIndices", &FlxBaseTilemap::_randomIndices)
        .field("_randomChoices", &FlxBaseTilemap::_randomChoices)
        .field("_randomLambda", &FlxBaseTilemap::_randomLambda)
        .readOnly("_tileObjects", &FlxBaseTilemap::_tileObjects)
        .field("_startingIndex", &FlxBaseTilemap::_startingIndex)
        .readOnly("_data", &FlxBaseTilemap::_data)
        .field("_drawIndex", &FlxBaseTilemap::_drawIndex)
        .field("_collideIndex", &FlxBaseTilemap::_collideIndex)
        .staticReadOnly("offsetAutoTile",
                        [] {
                            // The table is copied into a new vector at each read, so a caller that
                            // edits the list does not alter the shared table.
                            return std::vector<int32_t>(FlxBaseTilemap::offsetAutoTile.begin(),
                                                        FlxBaseTilemap::offsetAutoTile.end());
                        })
        .method(
            "loadMapFromCSV",
            [](FlxBaseTilemap& m, const std::string& mapData, const Value& graphic, int32_t tileWidth,
               int32_t tileHeight, AutoTiling autoTile, int32_t startingIndex, int32_t drawIndex,
               int32_t collideIndex) -> FlxBaseTilemap& {
                // No width or height is taken, since the text carries the shape of the map. With
                // only the data and a graphic given, the call goes out with tile sizes 0, no
                // auto-tiling, and the indices 0, 1 and 1.
                return m.loadMapFromCSV(mapData, graphicAsset(graphic), tileWidth, tileHeight, autoTile,
                                        startingIndex, drawIndex, collideIndex);
            },
            loadDefaults())
        .method(
            "loadMapFromArray",
            [](FlxBaseTilemap& m, const std::vector<int32_t>& mapData, int32_t width, int32_t height,
               const Value& graphic, int32_t tileWidth, int32_t tileHeight, AutoTiling autoTile,
               int32_t startingIndex, int32_t drawIndex, int32_t collideIndex) -> FlxBaseTilemap& {
                // A flat list has no row breaks, so width and height must be given along with it.
                // They come before the graphic and have no defaults.
                return m.loadMapFromArray(mapData, width, height, graphicAsset(graphic), tileWidth,
                                          tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
            },
            loadDefaults())
        .method(
            "loadMapFrom2DArray",
            [](FlxBaseTilemap& m, const std::vector<std::vector<int32_t>>& mapData, const Value& graphic,
               int32_t tileWidth, int32_t tileHeight, AutoTiling autoTile, int32_t startingIndex,
               int32_t drawIndex, int32_t collideIndex) -> FlxBaseTilemap& {
                // The nesting of the lists gives the shape, so width and height are not passed as
                // they are for the flat list.
                return m.loadMapFrom2DArray(mapData, graphicAsset(graphic), tileWidth, tileHeight, autoTile,
                                            startingIndex, drawIndex, collideIndex);
            },
            loadDefaults())
        .method(
            "loadMapFromGraphic",
            [](FlxBaseTilemap& m, const Value& mapGraphic, bool invert, int32_t scale,
               std::optional<std::vector<util::FlxColor>> colorMap, const Value& graphic, int32_t tileWidth,
               int32_t tileHeight, AutoTiling autoTile, int32_t startingIndex, int32_t drawIndex,
               int32_t collideIndex) -> FlxBaseTilemap& {
                // Two graphics are involved: mapGraphic is read as the map itself, and graphic
                // supplies the tiles. The defaults start only after graphic, so invert, scale and
                // colorMap must always be passed, with colorMap unset when none is wanted. Its
                // pointer leads into this lambda's own parameter and holds for the length of the
                // call.
                return m.loadMapFromGraphic(graphicAsset(mapGraphic), invert, scale,
                                            colorMap ? &*colorMap : nullptr, graphicAsset(graphic), tileWidth,
                                            tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
            },
            defaults(0, 0, nullptr, 0, 1, 1))
        .method(
            "loadMapHelper",
            [](FlxBaseTilemap& m, const Value& graphic, int32_t tileWidth, int32_t tileHeight,
               AutoTiling autoTile, int32_t startingIndex, int32_t drawIndex, int32_t collideIndex) {
                // This takes the tile settings but no map data and, unlike the loaders above,
                // returns nothing, so it cannot be chained.
                m.loadMapHelper(graphicAsset(graphic), tileWidth, tileHeight, autoTile, startingIndex,
                                drawIndex, collideIndex);
            },
            loadDefaults())
        .method("applyAutoTile", &FlxBaseTilemap::applyAutoTile)
        .method("autoTile", &FlxBaseTilemap::autoTile)
        .method("autoTileFull", &FlxBaseTilemap::autoTileFull)
        .method("applyCustomRemap", &FlxBaseTilemap::applyCustomRemap)
        .method("randomizeIndices", &FlxBaseTilemap::randomizeIndices)
        .method("setCustomTileMappings", &FlxBaseTilemap::setCustomTileMappings,
                defaults(nullptr, nullptr, nullptr))
        .method("getTile", &FlxBaseTilemap::getTile)
        .method("getTileByIndex", &FlxBaseTilemap::getTileByIndex)
        .method("getTileInstances", &FlxBaseTilemap::getTileInstances)
        .method("getTileCollisions", &FlxBaseTilemap::getTileCollisions)
        // A copy of the grid (simple: 1 where the tile collides, else 0).
        .method(
            "getData", [](FlxBaseTilemap& m, bool simple) { return simple ? m.getData(true) : m.getData(); },
            defaults(false))
        .method(
            "setTile",
            [](FlxBaseTilemap& m, int32_t x, int32_t y, int32_t tile, bool update) {
                // The cell is addressed by x and y here, whereas setTileByIndex takes one grid
                // index. Leaving update out passes true in both, and the result of the C++ call is
                // handed back.
                return m.setTile(x, y, tile, update);
            },
            defaults(true))
        .method(
            "setTileByIndex",
            [](FlxBaseTilemap& m, int32_t index, int32_t tile, bool update) {
                return m.setTileByIndex(index, tile, update);
            },
            defaults(true))
        .method("setTileProperties", &FlxBaseTilemap::setTileProperties,
                defaults(0x1111, nullptr, nullptr, 1))
        .method("findPath", &FlxBaseTilemap::findPath,
                defaults(true, false, static_cast<int32_t>(tile::FlxTilemapDiagonalPolicy::WIDE)))
        .method("computePathDistance", &FlxBaseTilemap::computePathDistance, defaults(true))
        .method("walkPath",
                [](FlxBaseTilemap& m, const std::vector<int32_t>& data, int32_t start, Points points) {
                    // The list is taken by value, so walkPath changes this lambda's copy and the
                    // caller sees the outcome only in the returned list. Ignoring the return value
                    // loses the work.
                    m.walkPath(data, start, points);
                    return points;
                })
        .method("simplifyPath",
                [](FlxBaseTilemap& m, Points points) {
                    // As with walkPath, the in-place change happens to the parameter's copy;
                    // returning that parameter moves it out, so the list is not copied a second
                    // time.
                    m.simplifyPath(points);
                    return points;
                })
        .method("raySimplifyPath",
                [](FlxBaseTilemap& m, Points points) {
                    // The same by-value exchange as in simplifyPath, so the two can be chained by
                    // passing the list returned by one to the other.
                    m.raySimplifyPath(points);
                    return points;
                })
        .method("tilemapOverlapsCallback", &FlxBaseTilemap::tilemapOverlapsCallback, defaults(false, nullptr))
        .method("tilemapOverlapsAtCallback", &FlxBaseTilemap::tilemapOverlapsAtCallback,
                defaults(false, nullptr))
        .method("tileAtPointAllowsCollisions", &FlxBaseTilemap::tileAtPointAllowsCollisions)
        .method("cacheGraphics",
                [](FlxBaseTilemap& m, int32_t tileWidth, int32_t tileHeight, const Value& graphic) {
                    // The argument order differs from the loaders: both tile sizes come first and
                    // the graphic last, and all three are required.
                    m.cacheGraphics(tileWidth, tileHeight, graphicAsset(graphic));
                })
        .method("postGraphicLoad", &FlxBaseTilemap::postGraphicLoad)
        .method("initTileObjects", &FlxBaseTilemap::initTileObjects)
        .method("computeDimensions", &FlxBaseTilemap::computeDimensions)
        .method("updateMap", &FlxBaseTilemap::updateMap)
        .method("updateTile", &FlxBaseTilemap::updateTile)
        .method("setDirty", &FlxBaseTilemap::setDirty, defaults(true))
        .method("getTileIndexByCoords", &FlxBaseTilemap::getTileIndexByCoords)
        .method("getTileCoordsByIndex", &FlxBaseTilemap::getTileCoordsByIndex, defaults(true))
        .method("ray", &FlxBaseTilemap::ray, defaults(nullptr, 1))
        .method("overlapsWithCallback", &FlxBaseTilemap::overlapsWithCallback,
                defaults(nullptr, false, nullptr));
}

}  // namespace flixel::reflect
