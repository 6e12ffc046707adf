/*
 * Makes drawing into sprites, draw styles, colour transform helpers and pixel-exact collision
 * callable by name through the reflection registry. The shape entries share one path: a line style
 * record is parsed into a local LineStyle, the draw style value is resolved to its object, and
 * both go to FlxSpriteUtil as raw pointers that are null when the caller gave none. Those pointers
 * are valid only until the call returns. Functions whose parameters need no such conversion are
 * bound directly.
 */
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/FlxSprite.h"
#include "engine/effects/FlxFlicker.h"
#include "engine/reflect/GraphicAsset.h"
#include "engine/reflect/Registry.h"
#include "engine/tile/FlxBaseTilemap.h"
#include "engine/util/FlxCollision.h"
#include "engine/util/FlxColorTransformUtil.h"
#include "engine/util/FlxSpriteUtil.h"

namespace flixel::reflect {

namespace {

// A line style by name: a record whose fields may each be missing ({thickness, color, ...}).
std::optional<util::LineStyle> lineStyle(const platform::Dynamic& record) {
    // Null means no style at all, which callers pass on as a null pointer. An empty record is
    // different: it gives a LineStyle in which no field was filled from the caller.
    if (record.isNull()) return std::nullopt;
    // A value that is neither null nor a record is reported as the wrong kind, so a misplaced
    // argument is not mistaken for a missing style.
    if (!record.isRecord()) detail::wrongKind("Record", Value(record));
    util::LineStyle style;
    // Gives nothing both for a missing field and for one that is not a number, so the optional
    // fields below can be assigned without a test of their own.
    auto optInt = [&](const char* name) -> std::optional<int32_t> {
        const platform::Dynamic& v = record[name];
        return v.isNumber() ? std::optional(v.asInt()) : std::nullopt;
    };
    // A field of the wrong kind is skipped, not reported: {thickness: "2"} leaves the thickness as
    // LineStyle initialises it.
    if (record["thickness"].isNumber()) style.thickness = record["thickness"].asFloat();
    // Colours travel as signed 32-bit integers, and the cast keeps the bit pattern: -65536 becomes
    // 0xFFFF0000, opaque red in ARGB.
    if (record["color"].isNumber()) style.color = static_cast<uint32_t>(record["color"].asInt());
    // Only a real boolean counts here; a number such as 1 is ignored.
    if (record["pixelHinting"].isBool()) style.pixelHinting = record["pixelHinting"].asBool();
    style.scaleMode = optInt("scaleMode");
    style.capsStyle = optInt("capsStyle");
    style.jointStyle = optInt("jointStyle");
    if (record["miterLimit"].isNumber()) style.miterLimit = record["miterLimit"].asFloat();
    return style;
}

// A line style as the record it is given as, every field that is set.
platform::Dynamic lineStyleRecord(const util::LineStyle& style) {
    // Unset fields are left out of the record instead of being stored as null. The names and kinds
    // match what lineStyle reads, so a record made here can be passed back as a style; a field
    // added to one function belongs in the other too.
    platform::Dynamic out = platform::Dynamic::record();
    // These tests ask whether the field is set, not what it holds, so a thickness of 0 or a
    // pixelHinting of false is still written.
    if (style.thickness) out.set("thickness", *style.thickness);
    // Reverses the cast in lineStyle: 0xFFFFFFFF is stored as -1 and reads back as the same
    // colour.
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
    if (v.isNull()) return nullptr;
    auto style = v.asObject().as<util::DrawStyle>();
    // Stricter than the property setters of optionalObject: an object of another class is
    // reported, while only null counts as leaving the style out.
    if (!style) detail::wrongKind("flixel.util.DrawStyle", v);
    // Returned as a shared pointer so that it owns the object while in use. Callers write
    // drawStyle(draw).get() inside the argument list, and that temporary lives until the whole
    // call expression ends.
    return style;
}

// An optional display-kit value of a draw style: read as the style's own object (null when unset),
// written with an object of its class (anything else unsets it).
template <class V>
auto optionalObject(std::optional<V> util::DrawStyle::*member) {
    // The first half is the getter, the second the setter. The getter returns a pointer straight
    // into the style's optional, so it holds only while the style exists and the member stays set.
    return std::make_pair(
        [member](const util::DrawStyle& d) -> const V* { return (d.*member) ? &*(d.*member) : nullptr; },
        [member](util::DrawStyle& d, const Value& v) {
            auto given = v.asObject().as<V>();
            // The given object is copied into the style. Changing a matrix after it was assigned
            // therefore has no effect on the style until it is assigned again.
            d.*member = given ? std::optional<V>(*given) : std::nullopt;
        });
}

// The path helpers work on a list in place in C++; by name they take a list and give the result.
using Points = tile::FlxBaseTilemap::Points;

}  // namespace

// Drawing into sprites and pixel-exact collision by name.
void registerDrawingProperties() {
    using util::FlxColorTransformUtil;
    // The class is used only for its static functions, so neither a constructor nor fields are
    // registered.
    define<FlxColorTransformUtil>("flixel.util.FlxColorTransformUtil")
        .staticMethod("setMultipliers", &FlxColorTransformUtil::setMultipliers)
        .staticMethod("setOffsets", &FlxColorTransformUtil::setOffsets)
        .staticMethod("hasRGBMultipliers", &FlxColorTransformUtil::hasRGBMultipliers)
        .staticMethod("hasRGBAMultipliers", &FlxColorTransformUtil::hasRGBAMultipliers)
        .staticMethod("hasRGBOffsets", &FlxColorTransformUtil::hasRGBOffsets)
        .staticMethod("hasRGBAOffsets", &FlxColorTransformUtil::hasRGBAOffsets);
    // What a drawing is copied into its sprite with; the display-kit values it holds are copies.
    using util::DrawStyle;
    // Each pair is kept in a local because the property entry needs its two halves as separate
    // arguments; the value type is deduced from the member.
    auto matrix = optionalObject(&DrawStyle::matrix);
    auto colorTransform = optionalObject(&DrawStyle::colorTransform);
    auto clipRect = optionalObject(&DrawStyle::clipRect);
    // Made empty by name and then filled property by property, before it is passed as the last
    // argument of a draw call.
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
    // Trailing defaults let callers drop the styles, and for most shapes the fill too. The shape
    // lambdas spell out FlxSprite& as their return type, since a deduced type would copy the
    // sprite.
    define<FlxSpriteUtil>("flixel.util.FlxSpriteUtil")
        .staticMethod(
            "drawLine",
            [](FlxSprite& s, double x0, double y0, double x1, double y1, const platform::Dynamic& style,
               const Value& draw) -> FlxSprite& {
                // The style must be a named local: &*line points inside it, so it has to outlive
                // the call below. The shapes that follow rely on the same arrangement.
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
                // The fill defaults to 0, fully transparent in ARGB, so a curve is not filled
                // unless asked. The shapes after it default to 0xFFFFFFFF, opaque white.
                auto line = lineStyle(style);
                return FlxSpriteUtil::drawCurve(s, startX, startY, controlX, controlY, anchorX, anchorY, fill,
                                                line ? &*line : nullptr, drawStyle(draw).get());
            },
            defaults(0, nullptr, nullptr))
        .staticMethod(
            "drawRect",
            [](FlxSprite& s, double x, double y, double w, double h, uint32_t fill,
               const platform::Dynamic& style, const Value& draw) -> FlxSprite& {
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
                // The two ellipse sizes that round the corners have no default and must be passed
                // along with the rectangle.
                auto line = lineStyle(style);
                return FlxSpriteUtil::drawRoundRect(s, x, y, w, h, ellipseWidth, ellipseHeight, fill,
                                                    line ? &*line : nullptr, drawStyle(draw).get());
            },
            defaults(0xFFFFFFFFu, nullptr, nullptr))
        .staticMethod(
            "drawCircle",
            [](FlxSprite& s, double x, double y, double radius, uint32_t fill, const platform::Dynamic& style,
               const Value& draw) -> FlxSprite& {
                // Everything after the sprite may be left out. The -1 defaults for x, y and radius
                // are passed on unchanged, so their meaning is settled by drawCircle and not here.
                auto line = lineStyle(style);
                return FlxSpriteUtil::drawCircle(s, x, y, radius, fill, line ? &*line : nullptr,
                                                 drawStyle(draw).get());
            },
            defaults(-1, -1, -1, 0xFFFFFFFFu, nullptr, nullptr))
        .staticMethod(
            "drawEllipse",
            [](FlxSprite& s, double x, double y, double w, double h, uint32_t fill,
               const platform::Dynamic& style, const Value& draw) -> FlxSprite& {
                auto line = lineStyle(style);
                return FlxSpriteUtil::drawEllipse(s, x, y, w, h, fill, line ? &*line : nullptr,
                                                  drawStyle(draw).get());
            },
            defaults(0xFFFFFFFFu, nullptr, nullptr))
        .staticMethod(
            "drawTriangle",
            [](FlxSprite& s, double x, double y, double height, uint32_t fill, const platform::Dynamic& style,
               const Value& draw) -> FlxSprite& {
                auto line = lineStyle(style);
                return FlxSpriteUtil::drawTriangle(s, x, y, height, fill, line ? &*line : nullptr,
                                                   drawStyle(draw).get());
            },
            defaults(0xFFFFFFFFu, nullptr, nullptr))
        .staticMethod(
            "drawPolygon",
            [](FlxSprite& s, const Points& vertices, uint32_t fill, const platform::Dynamic& style,
               const Value& draw) -> FlxSprite& {
                // The corners come as one list of points, using the tilemap's list type, so the
                // number of corners is free and the list itself is required.
                auto line = lineStyle(style);
                return FlxSpriteUtil::drawPolygon(s, vertices, fill, line ? &*line : nullptr,
                                                  drawStyle(draw).get());
            },
            defaults(0xFFFFFFFFu, nullptr, nullptr))
        .staticMethod(
            "beginDraw",
            [](uint32_t fill, const platform::Dynamic& style) {
                // No sprite is named here; it is given to endDraw, which comes after the drawing.
                // The line style lives only in this lambda, so beginDraw has to use it during the
                // call and can't hold on to the pointer.
                auto line = lineStyle(style);
                FlxSpriteUtil::beginDraw(fill, line ? &*line : nullptr);
            },
            defaults(nullptr))
        .staticMethod("setLineStyle",
                      [](const platform::Dynamic& style) {
                          // Without defaults the argument has to be written out, but it may be
                          // null, which reaches setLineStyle as a null pointer.
                          auto line = lineStyle(style);
                          FlxSpriteUtil::setLineStyle(line ? &*line : nullptr);
                      })
        // The style with its thickness and colour filled in where missing, as a new record.
        .staticMethod(
            "getDefaultLineStyle",
            [](const platform::Dynamic& style) {
                auto line = lineStyle(style);
                // Storage lent to getDefaultLineStyle for a completed style. The result may point
                // to this local or to the parsed one, so it is turned into a record before either
                // goes out of scope, and the caller's own record is left unchanged.
                util::LineStyle scratch;
                return lineStyleRecord(*FlxSpriteUtil::getDefaultLineStyle(line ? &*line : nullptr, scratch));
            })
        .staticMethod(
            "endDraw",
            [](FlxSprite& s, const Value& draw) -> FlxSprite& {
                // Here only the draw style needs resolving, since fill and line style were already
                // given to beginDraw.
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
                          // The output is taken as a shared pointer, unlike the sprite references
                          // above, because alphaMask asks for one. Source and mask go through
                          // graphicAsset; alphaMaskFlxSprite needs no such step and is bound
                          // directly.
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
                // The comparison with null turns the returned flicker into a boolean. Only the
                // object is required: by default the flicker lasts 1 with an interval of 0.04,
                // ends visible and forces a restart. The callbacks are moved because the lambda
                // owns its copies and has no further use for them.
                return FlxSpriteUtil::flicker(object, duration, interval, endVisibility, forceRestart,
                                              std::move(onComplete), std::move(onProgress)) != nullptr;
            },
            defaults(1, 0.04, true, true, nullptr, nullptr))
        .staticMethod("isFlickering", [](const FlxObject& o) { return FlxSpriteUtil::isFlickering(&o); })
        .staticMethod("stopFlickering", [](const FlxObject& o) { FlxSpriteUtil::stopFlickering(&o); });

    using util::FlxCollision;
    // Bound without adapters. The defaults again cover the last parameters: 1 and null for
    // pixelPerfectCheck, 1 for pixelPerfectPointCheck and false for createCameraWall, so the
    // leading arguments of each must be given.
    define<FlxCollision>("flixel.util.FlxCollision")
        .staticMethod("pixelPerfectCheck", &FlxCollision::pixelPerfectCheck, defaults(1, nullptr))
        .staticMethod("pixelPerfectPointCheck", &FlxCollision::pixelPerfectPointCheck, defaults(1))
        .staticMethod("createCameraWall", &FlxCollision::createCameraWall, defaults(false));
}

}  // namespace flixel::reflect
