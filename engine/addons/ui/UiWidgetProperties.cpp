/*
 * Publishes the basic widgets of the UI library to the reflection registry, each with its base
 * type, constructor, members and methods. Lambdas adapt the calls whose C++ signature does not fit
 * loosely typed arguments: they turn numbers into enums, records into maps and optional results
 * into nullable pointers. Some also check their input first, so that a bad value raises an error
 * before any painting or layout starts. Lists of defaults fill the trailing parameters of a call.
 */
#include <map>

#include "engine/addons/ui/FlxBarStyle.h"
#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIBar.h"
#include "engine/addons/ui/FlxUIGroup.h"
#include "engine/addons/ui/FlxUILine.h"
#include "engine/addons/ui/FlxUIRegion.h"
#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/FlxUITileTest.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/reflect/Registry.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxBar.h"
#include "platform/Error.h"
#include "platform/Number.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"

namespace flixel::reflect {

// The UI library's basic widgets: groups, sprites, nine-slice sprites, texts, bars, lines,
// regions and tile boards. Writes of the fields the widgets keep in step (ratio, anchor, style,
// parameters, line extents) run their setters.
void registerUiWidgetProperties() {
    using namespace flixel::addons::ui;
    using util::FlxColor;

    // Also the registered base of the tooltip box. Both coordinates default to 0, calcBounds
    // receives null when called without an argument, and remove takes false for its last parameter
    // when that is left out. setScrollFactor has no defaults, so its arguments are required.
    define<FlxUIGroup>("flixel.addons.ui.FlxUIGroup")
        .extends<group::FlxSpriteGroup>()
        .constructorOf<double, double>(defaults(0, 0))
        .field("name", &FlxUIGroup::name)
        .field("broadcastToFlxUI", &FlxUIGroup::broadcastToFlxUI)
        .field("autoBounds", &FlxUIGroup::autoBounds)
        .method("calcBounds", &FlxUIGroup::calcBounds, defaults(nullptr))
        .method("hasThis", &FlxUIGroup::hasThis)
        .method("add", &FlxUIGroup::add)
        .method("remove", &FlxUIGroup::remove, defaults(false))
        .method("setScrollFactor", &FlxUIGroup::setScrollFactor)
        .method("floorAll", &FlxUIGroup::floorAll);

    // Base of the nine-slice sprite, the line and the tile board defined below, which therefore
    // share these members. The owner is kept as a weak reference: setting it does not keep the
    // owner alive, and reading it gives null once the owner is gone. The ratio and resize point
    // can be written as properties or by calling set_ methods, and both ways run the same setter.
    // recycle accepts one argument of any kind and ignores it.
    define<FlxUISprite>("flixel.addons.ui.FlxUISprite")
        .extends<FlxSprite>()
        .constructorOf<double, double>(defaults(0, 0))
        .staticReadOnly("RESIZE_RATIO_X", [] { return FlxUISprite::RESIZE_RATIO_X; })
        .staticReadOnly("RESIZE_RATIO_Y", [] { return FlxUISprite::RESIZE_RATIO_Y; })
        .staticReadOnly("RESIZE_RATIO_UNKNOWN", [] { return FlxUISprite::RESIZE_RATIO_UNKNOWN; })
        .field("name", &FlxUISprite::name)
        .field("broadcastToFlxUI", &FlxUISprite::broadcastToFlxUI)
        .readOnly("recycled", &FlxUISprite::recycled)
        .property(
            "ptr_owner", [](const FlxUISprite& s) { return s.ptr_owner.lock(); },
            [](FlxUISprite& s, const std::shared_ptr<FlxBasic>& owner) { s.ptr_owner = owner; })
        .property("resize_ratio", &FlxUISprite::resize_ratio, &FlxUISprite::set_resize_ratio)
        .field("resize_ratio_axis", &FlxUISprite::resize_ratio_axis)
        .property("resize_point", &FlxUISprite::resize_point, &FlxUISprite::set_resize_point)
        .readOnly("_originalKey", &FlxUISprite::_originalKey)
        .method("resize", &FlxUISprite::resize)
        .method(
            "recycle", [](FlxUISprite& s, const Value&) { s.recycle(); }, defaults(nullptr))
        .method("set_resize_ratio", &FlxUISprite::set_resize_ratio)
        .method("set_resize_point", &FlxUISprite::set_resize_point)
        .method("loadGraphicAtScale", [](FlxUISprite& s, const std::string& key, double w,
                                         double h) { s.loadGraphicAtScale(key, w, h); })
        .method("loadFromScaledGraphic",
                [](FlxUISprite& s, const std::string& key) { s.loadFromScaledGraphic(key); })
        .method("destroy", &FlxUISprite::destroy);

    // Five defaults cover the parameters from slice9 onwards, so position, graphic, width and
    // height must be given. The short call leaves slice9 unset, tiles nothing, does not smooth,
    // and passes an empty id and a ratio of -1.
    define<FlxUI9SliceSprite>("flixel.addons.ui.FlxUI9SliceSprite")
        .extends<FlxUISprite>()
        .constructor(
            [](double x, double y, const Value& graphic, double w, double h,
               const std::optional<std::vector<int32_t>>& slice9, int32_t tile, bool smooth,
               const std::string& id, double ratio) {
                // The graphic may arrive as any value, but only a string is taken up as the
                // source. For anything else, null included, the asset stays as default constructed
                // and no error is raised.
                graphics::FlxGraphicAsset source;
                if (graphic.dynamic().isString()) source = graphic.dynamic().asString();
                // The C++ constructor wants the size as a rectangle, so a width of 200 and a
                // height of 50 become Rectangle(0, 0, 200, 50).
                return std::make_shared<FlxUI9SliceSprite>(x, y, source, platform::Rectangle(0, 0, w, h),
                                                           slice9, tile, smooth, id, ratio);
            },
            defaults(nullptr, FlxUI9SliceSprite::TILE_NONE, false, "", -1))
        .staticReadOnly("TILE_NONE", [] { return FlxUI9SliceSprite::TILE_NONE; })
        .staticReadOnly("TILE_H", [] { return FlxUI9SliceSprite::TILE_H; })
        .staticReadOnly("TILE_V", [] { return FlxUI9SliceSprite::TILE_V; })
        .staticReadOnly("TILE_BOTH", [] { return FlxUI9SliceSprite::TILE_BOTH; })
        .staticField("bitmapsCreated", &FlxUI9SliceSprite::bitmapsCreated)
        .staticField("useSectionCache", &FlxUI9SliceSprite::useSectionCache)
        .readOnly("paintScale9_id", &FlxUI9SliceSprite::paintScale9_id)
        .readOnly("_slice9", &FlxUI9SliceSprite::_slice9)
        .readOnly("_tile", &FlxUI9SliceSprite::_tile)
        .readOnly("_smooth", &FlxUI9SliceSprite::_smooth)
        .readOnly("_asset_id", &FlxUI9SliceSprite::_asset_id)
        .readOnly("_raw_pixels", &FlxUI9SliceSprite::_raw_pixels)
        // The use counts by paint id, as a record of {useCount, subKeys} (a copy; null until the
        // first painting).
        .staticReadOnly("cacheCounter",
                        [] {
                            // This test has to precede the loop, which dereferences the counter.
                            if (!FlxUI9SliceSprite::cacheCounter) return platform::Dynamic();
                            auto counts = std::make_shared<platform::DynamicRecord>();
                            // Each id of the counter becomes one entry. An id used twice with the
                            // sub keys k1 and k2 reads as {useCount: 2, subKeys: [k1, k2]}.
                            for (const auto& [id, rec] : *FlxUI9SliceSprite::cacheCounter) {
                                platform::DynamicArray keys;
                                // The key list of an entry may be absent. The array then stays
                                // empty, so a reader finds an array under subKeys in either case.
                                if (rec.subKeys)
                                    for (const auto& k : *rec.subKeys) keys.push_back(platform::Dynamic(k));
                                counts->set(id, record({{"useCount", rec.useCount},
                                                        {"subKeys", platform::Dynamic(std::move(keys))}}));
                            }
                            return platform::Dynamic(counts);
                        })
        .staticMethod("getRectIntsFromString", &FlxUI9SliceSprite::getRectIntsFromString)
        .staticMethod("getRectFromString",
                      [](const std::string& str) -> std::shared_ptr<platform::Rectangle> {
                          // The result may hold no rectangle, so it is tested before it is
                          // dereferenced. A found rectangle is copied into a shared object,
                          // because the caller needs something that can also be null.
                          auto r = FlxUI9SliceSprite::getRectFromString(str);
                          return r ? std::make_shared<platform::Rectangle>(*r) : nullptr;
                      })
        .staticMethod("makeCanvasKey", &FlxUI9SliceSprite::makeCanvasKey)
        .staticMethod("paintScale9", &FlxUI9SliceSprite::paintScale9, defaults(0, false, nullptr))
        // The regions by name are a record of region keys ("top.left", "middle"...) to source
        // rectangles given as [x, y, width, height].
        .staticMethod(
            "paintCompoundBitmap",
            [](platform::BitmapData& canvas, const std::string& id, const platform::Dynamic& rects,
               math::FlxRect& rc, int32_t tile, bool smooth, const FlxUI9SliceSprite::BitmapDataPtr& raw) {
                // Checked first, because asRecord is meant for records only.
                if (!rects.isRecord())
                    throw platform::Error("paintCompoundBitmap: the regions are not a record");
                // All regions are converted before the painting call below. If the third of nine
                // regions is malformed, the error leaves the loop and the canvas has not been
                // touched.
                std::map<std::string, math::FlxRect> regions;
                for (const auto& [key, r] : rects.asRecord().entries()) {
                    // The array test comes first, as the size says nothing useful about other
                    // kinds of value. [0, 0, 8, 8] passes, while [0, 0, 8] has three items and
                    // raises an error that names the region.
                    if (!r.isArray() || r.size() != 4)
                        throw platform::Error("paintCompoundBitmap: region " + key +
                                              " is not [x, y, width, height]");
                    // The items are read by position, so their order matters: [6, 0, 20, 4] is a
                    // rectangle at x 6 and y 0 that is 20 wide and 4 high.
                    regions.emplace(key, math::FlxRect(r.at(0).asFloat(), r.at(1).asFloat(),
                                                       r.at(2).asFloat(), r.at(3).asFloat()));
                }
                // The canvas and rc are passed on as non-const references, so the callee works on
                // the caller's own objects and not on copies.
                FlxUI9SliceSprite::paintCompoundBitmap(canvas, id, regions, rc, tile, smooth, raw);
            },
            defaults(0, false, nullptr))
        .staticMethod("paintBitmapSection", &FlxUI9SliceSprite::paintBitmapSection,
                      defaults(nullptr, 0, false, nullptr))
        .staticMethod("bitmapFillRect", &FlxUI9SliceSprite::bitmapFillRect, defaults(0, false))
        .staticMethod("resetStatics", &FlxUI9SliceSprite::resetStatics)
        .staticMethod("makePaintScale9Id",
                      [](const std::string& id, const std::optional<std::vector<int32_t>>& slice9,
                         const std::shared_ptr<math::FlxRect>& rc) {
                          // The C++ function needs a rectangle by reference. Without one the id is
                          // an empty string, the same answer getStyleKey gives for a null style.
                          return rc ? FlxUI9SliceSprite::makePaintScale9Id(id, slice9, *rc) : std::string();
                      })
        .staticMethod("noLongerUsingCachedID", &FlxUI9SliceSprite::noLongerUsingCachedID)
        .staticMethod("purgeSections", &FlxUI9SliceSprite::purgeSections);

    // Every constructor parameter has a default, so a text can be built with no arguments. Its
    // string is then null and not "", a difference the optional type keeps visible to the
    // constructor. params and minimumHeight run their setters whether they are assigned or set
    // through the methods.
    define<FlxUIText>("flixel.addons.ui.FlxUIText")
        .extends<text::FlxText>()
        .constructorOf<double, double, double, std::optional<std::string>, int32_t, bool>(
            defaults(0, 0, 0, nullptr, 8, true))
        .field("name", &FlxUIText::name)
        .field("broadcastToFlxUI", &FlxUIText::broadcastToFlxUI)
        .staticReadOnly("MAX_FIT_STEPS", [] { return FlxUIText::MAX_FIT_STEPS; })
        .property("params", &FlxUIText::params, &FlxUIText::set_params)
        .property("minimumHeight", &FlxUIText::minimumHeight, &FlxUIText::set_minimumHeight)
        // Fitting steps the font size towards the height: past a picture's side that is a
        // thousand layouts of ever larger glyphs, so such a size is refused.
        .method("resize",
                [](FlxUIText& t, double w, double h) {
                    // Held as a double so that the comparisons below, and the negation, are done
                    // in the type of w and h.
                    constexpr double most = platform::BitmapData::kMaxSide;
                    // The condition is a negated range test on purpose of NaN: every comparison
                    // with NaN is false, so the negation sends it to the error. Written as w >
                    // most || w < -most it would let NaN through. Infinities are refused too,
                    // while a side exactly equal to the limit, positive or negative, is accepted.
                    if (!(w >= -most && w <= most && h >= -most && h <= most))
                        throw platform::Error("a size of " + platform::formatFloat(w) + " x " +
                                              platform::formatFloat(h) + " is past " +
                                              std::to_string(platform::BitmapData::kMaxSide));
                    // Reached only with finite sizes within the limit.
                    t.resize(w, h);
                })
        .method("set_params", &FlxUIText::set_params)
        .method("set_minimumHeight", &FlxUIText::set_minimumHeight)
        .method("clone", &FlxUIText::clone);

    // A plain record without setters. Changing a field of a style therefore runs no code of a bar,
    // whereas assigning the bar's style property below calls set_style.
    define<FlxBarStyle>("flixel.addons.ui.FlxBarStyle")
        .constructorOf<>()
        .field("filledColors", &FlxBarStyle::filledColors)
        .field("filledColor", &FlxBarStyle::filledColor)
        .field("chunkSize", &FlxBarStyle::chunkSize)
        .field("emptyImgSrc", &FlxBarStyle::emptyImgSrc)
        .field("emptyColor", &FlxBarStyle::emptyColor)
        .field("borderColor", &FlxBarStyle::borderColor)
        .field("emptyColors", &FlxBarStyle::emptyColors)
        .field("gradRotation", &FlxBarStyle::gradRotation)
        .field("filledImgSrc", &FlxBarStyle::filledImgSrc);

    // Ten parameters and ten defaults: a call without arguments makes a bar at (0, 0), 100 wide
    // and 10 high, with direction 0, no parent, an empty variable name, a range from 0 to 100 and
    // no border.
    define<FlxUIBar>("flixel.addons.ui.FlxUIBar")
        .extends<flixel::ui::FlxBar>()
        .constructor(
            [](double x, double y, int32_t direction, int32_t width, int32_t height, const Value& parent,
               const std::string& variable, double min, double max, bool showBorder) {
                // The direction arrives as a number and the cast does not check it, so the caller
                // has to pass a value that FlxBarFillDirection defines.
                return std::make_shared<FlxUIBar>(
                    x, y, static_cast<flixel::ui::FlxBarFillDirection>(direction), width, height,
                    parent.asObject(), variable, min, max, showBorder);
            },
            defaults(0, 0, 0, 100, 10, nullptr, "", 0, 100, false))
        .field("name", &FlxUIBar::name)
        .field("broadcastToFlxUI", &FlxUIBar::broadcastToFlxUI)
        .property("style", &FlxUIBar::style, &FlxUIBar::set_style)
        .property("params", &FlxUIBar::params, &FlxUIBar::set_params)
        .method("resize", &FlxUIBar::resize)
        .method("set_style", &FlxUIBar::set_style)
        .method("set_params", &FlxUIBar::set_params)
        .method("clone", &FlxUIBar::clone);

    // All six constructor arguments are required. Axis, length and thickness are properties and
    // not fields, so that each write goes through its setter.
    define<FlxUILine>("flixel.addons.ui.FlxUILine")
        .extends<FlxUISprite>()
        .constructor([](int32_t x, int32_t y, int32_t axis, double length, double thickness, FlxColor color) {
            // The axis follows the same rule as the bar's direction: it has to be a value of
            // LineAxis, because the cast accepts any integer.
            return std::make_shared<FlxUILine>(x, y, static_cast<LineAxis>(axis), length, thickness, color);
        })
        .property("axis", &FlxUILine::axis, &FlxUILine::set_axis)
        .property("length", &FlxUILine::length, &FlxUILine::set_length)
        .property("thickness", &FlxUILine::thickness, &FlxUILine::set_thickness)
        .method("refresh", &FlxUILine::refresh)
        .method("resize", &FlxUILine::resize);

    // Built on FlxSprite and not on FlxUISprite, so the resize ratio, resize point and owner are
    // not available on it, and name and broadcastToFlxUI have to be bound here again. Without
    // arguments it is a 16 by 16 region at the origin.
    define<FlxUIRegion>("flixel.addons.ui.FlxUIRegion")
        .extends<FlxSprite>()
        .constructorOf<double, double, double, double>(defaults(0, 0, 16, 16))
        .field("name", &FlxUIRegion::name)
        .field("broadcastToFlxUI", &FlxUIRegion::broadcastToFlxUI)
        .method("resize", &FlxUIRegion::resize);

    // The first six constructor arguments are required; the defaults cover the two colours and the
    // last flag. The default colours differ between the calls: the constructor's have an alpha
    // byte of 00 and those of makeTiles have FF, with the same grey values. Writing the counts or
    // colours draws nothing by itself. widthInTiles and heightInTiles are read through getters and
    // cannot be written.
    define<FlxUITileTest>("flixel.addons.ui.FlxUITileTest")
        .extends<FlxUISprite>()
        .constructorOf<double, double, int32_t, int32_t, int32_t, int32_t, FlxColor, FlxColor, bool>(
            defaults(0x00808080, 0x00C4C4C4, false))
        .field("tileWidth", &FlxUITileTest::tileWidth)
        .field("tileHeight", &FlxUITileTest::tileHeight)
        .field("floorToEven", &FlxUITileTest::floorToEven)
        .field("baseTileSize", &FlxUITileTest::baseTileSize)
        // The board's counts and colours as the next makeTiles or resize draws them.
        .field("_tilesWide", &FlxUITileTest::_tilesWide)
        .field("_tilesTall", &FlxUITileTest::_tilesTall)
        .field("_color1", &FlxUITileTest::_color1)
        .field("_color2", &FlxUITileTest::_color2)
        .readOnly("widthInTiles", &FlxUITileTest::get_widthInTiles)
        .readOnly("heightInTiles", &FlxUITileTest::get_heightInTiles)
        .method("makeTiles", &FlxUITileTest::makeTiles, defaults(0xFF808080, 0xFFC4C4C4))
        .method("constrain", &FlxUITileTest::constrain)
        .method("resize", &FlxUITileTest::resize);
}

}  // namespace flixel::reflect
