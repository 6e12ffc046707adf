/*
 * Makes the methods and constructors of the core engine classes callable by name, and turns a
 * loosely typed graphic argument into the asset type the sprite code takes. Member pointers are
 * registered directly where their signature suits the registry; lambdas stand in where C++ wants
 * an enum, a pair of pointers or a graphic asset. The values in defaults(...) fill the last
 * parameters of a call, so parameters without one stay required. FlxBasic, FlxObject and FlxSprite
 * get their bases and most fields from registerCoreProperties, and the class names must be spelled
 * the same in both places.
 */
#include "engine/core/FlxBasic.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/group/FlxGroup.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/reflect/GraphicAsset.h"
#include "engine/reflect/Registry.h"
#include "engine/util/FlxPath.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/display/BitmapData.h"

namespace flixel::reflect {

// Tries the accepted kinds in turn: null, string, FlxGraphic, then BitmapData. The sprite
// constructor, loadGraphic and loadRotatedGraphic below pass their graphic argument through here,
// so a new kind of asset added here reaches those three at once. Its name must then also go into
// the text of the error at the end.
graphics::FlxGraphicAsset graphicAsset(const Value& v) {
    // Null gives an empty asset instead of an error, which is what lets a sprite be made by name
    // from a position alone.
    if (v.isNull()) return {};
    // Strings are taken before the object conversion below, because a string is a valid asset here
    // but is neither of the two object types tested next.
    if (v.dynamic().isString()) return v.dynamic().asString();
    // Held in a local so that both type tests look at the same reference and the value is
    // converted once.
    ObjectRef o = v.asObject();
    // A failed test yields an empty pointer and falls through to the next one, so a value of
    // another class is not an error yet.
    if (auto g = o.as<graphics::FlxGraphic>()) return g;
    if (auto b = o.as<platform::BitmapData>()) return b;
    // Reached by an object that is neither type. No return follows, so wrongKind must not come
    // back to this function; its text lists the kinds tried above for whoever made the call.
    detail::wrongKind("String, flixel.graphics.FlxGraphic or openfl.display.BitmapData", v);
}

// The operations and constructors of the core classes (their fields are in CoreProperties).
void registerCoreOperations() {
    // The set_ functions are offered as methods as well as behind the properties of the same
    // class, so a caller may either assign visible or call set_visible by name, and the same
    // setter runs. set_camera has a null default, so calling it with no argument passes null.
    define<FlxBasic>("flixel.FlxBasic")
        .constructorOf<>()
        .method("destroy", &FlxBasic::destroy)
        .method("kill", &FlxBasic::kill)
        .method("revive", &FlxBasic::revive)
        .method("update", &FlxBasic::update)
        .method("draw", &FlxBasic::draw)
        .method("set_visible", &FlxBasic::set_visible)
        .method("set_active", &FlxBasic::set_active)
        .method("set_exists", &FlxBasic::set_exists)
        .method("set_alive", &FlxBasic::set_alive)
        .method("get_camera", &FlxBasic::get_camera)
        .method("set_camera", &FlxBasic::set_camera, defaults(nullptr))
        .method("toString", &FlxBasic::toString);

    // Made by name with up to four numbers (position and size).
    define<FlxObject>("flixel.FlxObject")
        .constructorOf<double, double, double, double>(defaults(0, 0, 0, 0))
        .property("path", &FlxObject::path, &FlxObject::set_path)
        .method("initVars", &FlxObject::initVars)
        .method("updateMotion", &FlxObject::updateMotion)
        .method("overlaps", &FlxObject::overlaps, defaults(false, nullptr))
        .method("overlapsAt", &FlxObject::overlapsAt, defaults(false, nullptr))
        .method("overlapsPoint", &FlxObject::overlapsPoint, defaults(false, nullptr))
        .method("inWorldBounds", &FlxObject::inWorldBounds)
        .method("getScreenPosition", &FlxObject::getScreenPosition, defaults(nullptr, nullptr))
        .method("getPosition", &FlxObject::getPosition, defaults(nullptr))
        .method("getMidpoint", &FlxObject::getMidpoint, defaults(nullptr))
        .method("getHitbox", &FlxObject::getHitbox, defaults(nullptr))
        .method("getBoundingBox", &FlxObject::getBoundingBox)
        .method("reset", &FlxObject::reset)
        .method("isOnScreen", &FlxObject::isOnScreen, defaults(nullptr))
        .method("isPixelPerfectRender", &FlxObject::isPixelPerfectRender, defaults(nullptr))
        .method("isTouching", &FlxObject::isTouching)
        .method("justTouched", &FlxObject::justTouched)
        .method("hurt", &FlxObject::hurt)
        // The axes by name: 0 X, 1 Y, 2 both (the default).
        .method(
            "screenCenter",
            [](FlxObject& o, int32_t axes) -> FlxObject& {
                // The registry hands over a plain number, which is cast to the enum with no range
                // check, so callers must keep to 0, 1 or 2. Left out, it becomes the number of XY,
                // 2, and both axes are centred. Returning the object itself lets calls be chained.
                return o.screenCenter(static_cast<util::FlxAxes>(axes));
            },
            defaults(static_cast<int32_t>(util::FlxAxes::XY)))
        .method("setPosition", &FlxObject::setPosition, defaults(0, 0))
        .method("setSize", &FlxObject::setSize)
        .method("set_x", &FlxObject::set_x)
        .method("set_y", &FlxObject::set_y)
        .method("set_width", &FlxObject::set_width)
        .method("set_height", &FlxObject::set_height)
        .method("get_width", &FlxObject::get_width)
        .method("get_height", &FlxObject::get_height)
        .method("get_solid", &FlxObject::get_solid)
        .method("set_solid", &FlxObject::set_solid)
        .method("set_angle", &FlxObject::set_angle)
        .method("set_moves", &FlxObject::set_moves)
        .method("set_immovable", &FlxObject::set_immovable)
        .method("set_pixelPerfectRender", &FlxObject::set_pixelPerfectRender)
        .method("set_path", &FlxObject::set_path, defaults(nullptr))
        .method("toString", &FlxObject::toString)
        .staticMethod("separate", [](FlxObject& a, FlxObject& b) { return FlxObject::separate(&a, &b); })
        .staticMethod("separateX", [](FlxObject& a, FlxObject& b) { return FlxObject::separateX(&a, &b); })
        .staticMethod("separateY", [](FlxObject& a, FlxObject& b) { return FlxObject::separateY(&a, &b); })
        .staticMethod(
            "computeOverlapX",
            [](FlxObject& a, FlxObject& b, bool check) { return FlxObject::computeOverlapX(&a, &b, check); },
            defaults(true))
        .staticMethod(
            "computeOverlapY",
            [](FlxObject& a, FlxObject& b, bool check) { return FlxObject::computeOverlapY(&a, &b, check); },
            defaults(true))
        .staticMethod("updateTouchingFlags",
                      [](FlxObject& a, FlxObject& b) { return FlxObject::updateTouchingFlags(&a, &b); });

    // Made by name with a position and an optional graphic.
    define<FlxSprite>("flixel.FlxSprite")
        .constructor(
            [](double x, double y, const Value& graphic) {
                // With one argument, 10, the defaults complete the call to x 10, y 0 and a null
                // graphic, which graphicAsset turns into an empty asset. The new sprite is
                // returned in a shared pointer, so whoever asked for it by name shares its
                // ownership.
                return std::make_shared<FlxSprite>(x, y, graphicAsset(graphic));
            },
            defaults(0, 0, nullptr))
        .method(
            "loadGraphic",
            [](FlxSprite& s, const Value& graphic, bool animated, int32_t width, int32_t height, bool unique,
               const std::string& key) -> FlxSprite& {
                // The five defaults belong to the last five parameters, which leaves the graphic
                // required: a call with just a graphic runs with animated false, width 0, height 0
                // and unique false. The graphic is converted first, so one of the wrong kind is
                // reported before the sprite is changed.
                return s.loadGraphic(graphicAsset(graphic), animated, width, height, unique, key);
            },
            defaults(false, 0, 0, false, ""))
        .method("loadGraphicFromSprite", &FlxSprite::loadGraphicFromSprite)
        .method("clone", &FlxSprite::clone)
        .method(
            "loadRotatedGraphic",
            [](FlxSprite& s, const Value& graphic, int32_t rotations, int32_t frame, bool antiAliasing,
               bool autoBuffer, const std::string& key) -> FlxSprite& {
                // Same pattern as loadGraphic: the graphic is required and converted before the
                // sprite is touched. With nothing else given, rotations is 16, frame is -1 and
                // both flags are false.
                return s.loadRotatedGraphic(graphicAsset(graphic), rotations, frame, antiAliasing, autoBuffer,
                                            key);
            },
            defaults(16, -1, false, false, ""))
        .method("makeGraphic", &FlxSprite::makeGraphic, defaults(0xFFFFFFFFu, false, ""))
        .method("updateHitbox", &FlxSprite::updateHitbox)
        .method("centerOffsets", &FlxSprite::centerOffsets, defaults(false))
        .method("centerOrigin", &FlxSprite::centerOrigin)
        .method("setGraphicSize", &FlxSprite::setGraphicSize, defaults(0, 0))
        .method("getGraphicMidpoint", &FlxSprite::getGraphicMidpoint, defaults(nullptr))
        .method("resetHelpers", &FlxSprite::resetHelpers)
        .method("resetFrameSize", &FlxSprite::resetFrameSize)
        .method("resetSize", &FlxSprite::resetSize)
        .method("resetSizeFromFrame", &FlxSprite::resetSizeFromFrame)
        .method("resetFrame", &FlxSprite::resetFrame)
        .method("setFacingFlip", &FlxSprite::setFacingFlip)
        .method("stamp", &FlxSprite::stamp, defaults(0, 0))
        .method("pixelsOverlapPoint", &FlxSprite::pixelsOverlapPoint, defaults(0xFF, nullptr))
        .method("isOnScreen", &FlxSprite::isOnScreen, defaults(nullptr))
        .method("isSimpleRender", &FlxSprite::isSimpleRender, defaults(nullptr))
        .method("drawFrame", &FlxSprite::drawFrame, defaults(false))
        .method("updateColorTransform", &FlxSprite::updateColorTransform)
        .method("setColorTransform", &FlxSprite::setColorTransform, defaults(1, 1, 1, 1, 0, 0, 0, 0))
        .method("updateTrig", &FlxSprite::updateTrig)
        .method("checkFlipX", &FlxSprite::checkFlipX)
        .method("checkFlipY", &FlxSprite::checkFlipY)
        .method("get_pixels", &FlxSprite::get_pixels)
        .method("set_pixels", &FlxSprite::set_pixels)
        .method("set_graphic", &FlxSprite::set_graphic, defaults(nullptr))
        .method("set_flipX", &FlxSprite::set_flipX)
        .method("set_flipY", &FlxSprite::set_flipY)
        .method("set_alpha", &FlxSprite::set_alpha)
        .method("set_color", &FlxSprite::set_color)
        .method("set_antialiasing", &FlxSprite::set_antialiasing)
        .method("set_clipRect", &FlxSprite::set_clipRect, defaults(nullptr))
        .method("set_angle", &FlxSprite::set_angle)
        .property("pixels", &FlxSprite::get_pixels, &FlxSprite::set_pixels);

    // Made by name with a position, a size and a zoom.
    define<FlxCamera>("flixel.FlxCamera")
        .constructorOf<double, double, int32_t, int32_t, double>(defaults(0, 0, 0, 0, 0))
        .method("destroy", &FlxCamera::destroy)
        .method("update", &FlxCamera::update)
        .method(
            "follow",
            [](FlxCamera& c, std::shared_ptr<FlxObject> target, std::optional<int32_t> style,
               std::optional<double> lerp) {
                // A missing style stays empty, so follow can tell it apart from style 0; testing
                // the optional and not the number keeps that difference. A given number is cast to
                // the enum unchecked, so it must be one of its values. lerp is passed on in the
                // same optional form. The target has no default and must be named in the call, and
                // its pointer is moved, as the lambda has no more use for it.
                c.follow(std::move(target),
                         style ? std::optional(static_cast<FlxCameraFollowStyle>(*style)) : std::nullopt,
                         lerp);
            },
            defaults(nullptr, nullptr))
        .method("updateFollow", &FlxCamera::updateFollow)
        .method("snapToTarget", &FlxCamera::snapToTarget)
        .method("focusOn", &FlxCamera::focusOn)
        .method("updateScroll", &FlxCamera::updateScroll)
        .method("setScrollBounds", &FlxCamera::setScrollBounds)
        .method("setScrollBoundsRect", &FlxCamera::setScrollBoundsRect, defaults(0, 0, 0, 0, false))
        .method("setScale", &FlxCamera::setScale)
        .method("onResize", &FlxCamera::onResize)
        .method("setSize", &FlxCamera::setSize)
        .method("setPosition", &FlxCamera::setPosition, defaults(0, 0))
        .method("containsPoint", &FlxCamera::containsPoint, defaults(0, 0))
        .method("containsRect", &FlxCamera::containsRect)
        .method("copyFrom", &FlxCamera::copyFrom)
        .method(
            "fill",
            [](FlxCamera& c, uint32_t color, bool blendAlpha, double fxAlpha) {
                // Just the colour is required: with nothing else given, blendAlpha is true and
                // fxAlpha is 1.0. The colour is a 32-bit unsigned number, the form also used for
                // the defaults of flash and fade below, where 0xFF000000 would not fit a signed
                // 32-bit integer.
                c.fill(color, blendAlpha, fxAlpha);
            },
            defaults(true, 1.0))
        .method("flash", &FlxCamera::flash, defaults(0xFFFFFFFFu, 1, nullptr, false))
        .method("fade", &FlxCamera::fade, defaults(0xFF000000u, 1, false, nullptr, false))
        .method(
            "shake",
            [](FlxCamera& c, double intensity, double duration, FlxCamera::Callback onComplete, bool force,
               std::optional<int32_t> axes) {
                // Called without arguments, this shakes with intensity 0.05 for a duration of 0.5,
                // no callback, and force true. As in follow, missing axes stay empty and so differ
                // from 0, which is the X axis; a given number is cast unchecked. The callback is
                // moved because it is a by-value parameter used once.
                c.shake(intensity, duration, std::move(onComplete), force,
                        axes ? std::optional(static_cast<util::FlxAxes>(*axes)) : std::nullopt);
            },
            defaults(0.05, 0.5, nullptr, true, nullptr))
        .method("stopFX", &FlxCamera::stopFX);

    // Groups of engine objects (the game's typed groups are reached through this one).
    using group::FlxGroup;
    // getFirstAvailable is a template, so a pointer to it needs its argument written out; <void>
    // picks the form without a wanted type. The forEach family takes the callback as required and
    // fills its last argument with false. A group made by name with no argument gets 0 as its
    // constructor number.
    define<FlxGroup>("flixel.group.FlxGroup")
        .constructorOf<int32_t>(defaults(0))
        .method("destroy", &FlxGroup::destroy)
        .method("kill", &FlxGroup::kill)
        .method("revive", &FlxGroup::revive)
        .method("update", &FlxGroup::update)
        .method("draw", &FlxGroup::draw)
        .method("add", &FlxGroup::add)
        .method("insert", &FlxGroup::insert)
        .method("remove", &FlxGroup::remove, defaults(false))
        .method("replace", &FlxGroup::replace)
        .method("clear", &FlxGroup::clear)
        .method("getFirstNull", &FlxGroup::getFirstNull)
        .method("getFirstExisting", &FlxGroup::getFirstExisting)
        .method("getFirstAlive", &FlxGroup::getFirstAlive)
        .method("getFirstDead", &FlxGroup::getFirstDead)
        .method("getFirstAvailable", &FlxGroup::getFirstAvailable<void>, defaults(false))
        .method("countLiving", &FlxGroup::countLiving)
        .method("countDead", &FlxGroup::countDead)
        .method("getRandom", &FlxGroup::getRandom, defaults(0, 0))
        .method("indexOf", &FlxGroup::indexOf)
        .method("contains", &FlxGroup::contains)
        .method("forEach", &FlxGroup::forEach, defaults(false))
        .method("forEachAlive", &FlxGroup::forEachAlive, defaults(false))
        .method("forEachDead", &FlxGroup::forEachDead, defaults(false))
        .method("forEachExists", &FlxGroup::forEachExists, defaults(false))
        .method("get_maxSize", &FlxGroup::get_maxSize)
        .method("set_maxSize", &FlxGroup::set_maxSize);

    using util::FlxTimer;
    // The manager is optional: with none given, the constructor receives a null pointer. start()
    // by name runs as start(1, nullptr, 1), and reset() passes -1, so these values must follow the
    // C++ signatures if those change. The get_ functions are registered as methods here, so they
    // are called by their full name, such as get_timeLeft, and not read like a property.
    define<FlxTimer>("flixel.util.FlxTimer")
        .constructorOf<std::shared_ptr<util::FlxTimerManager>>(defaults(nullptr))
        .method("destroy", &FlxTimer::destroy)
        .method("start", &FlxTimer::start, defaults(1, nullptr, 1))
        .method("reset", &FlxTimer::reset, defaults(-1))
        .method("cancel", &FlxTimer::cancel)
        .method("update", &FlxTimer::update)
        .method("onLoopFinished", &FlxTimer::onLoopFinished)
        .method("get_timeLeft", &FlxTimer::get_timeLeft)
        .method("get_elapsedTime", &FlxTimer::get_elapsedTime)
        .method("get_loopsLeft", &FlxTimer::get_loopsLeft)
        .method("get_elapsedLoops", &FlxTimer::get_elapsedLoops)
        .method("get_progress", &FlxTimer::get_progress);
}

}  // namespace flixel::reflect
