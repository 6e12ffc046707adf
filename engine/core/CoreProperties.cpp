/*
 * Binds the names of engine members to C++ member pointers and lambdas, so that code holding only
 * a string can read, write or call them. Each class gets one define chain: property pairs a read
 * with a setter so that the setter's side effects run, field exposes the member itself, and
 * readOnly offers no write. extends links a class to its base, so a sprite answers to the names of
 * FlxObject and FlxBasic as well as its own. Lambdas adapt members whose signatures do not suit a
 * call by name. The bindings are made when the two register functions run.
 */
#include <memory>
#include <optional>
#include <string>

#include "engine/animation/FlxAnimationController.h"
#include "engine/core/DestroyedObjects.h"
#include "engine/core/FlxBasic.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/core/FlxSubState.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/group/FlxGroup.h"
#include "engine/math/FlxMatrix.h"
#include "engine/reflect/GraphicAsset.h"
#include "engine/reflect/Registry.h"
#include "engine/util/FlxPath.h"
#include "platform/display/BitmapData.h"

namespace flixel::reflect {

namespace {

// The protected members reachable by name, named from a subclass (the only place C++ lets code
// take their addresses).
struct ObjectAccess : FlxObject {
    // The address is named through ObjectAccess to satisfy the protected check, but its type is a
    // pointer to a member of the class that declares _point, so it can be applied to any
    // FlxObject. No ObjectAccess is created or cast to: the accessor is static and yields a
    // compile-time constant.
    static constexpr auto pointField() { return &ObjectAccess::_point; }
    // A further protected member of FlxObject needs an accessor of its own here, since writing
    // &FlxObject::_rect directly in the registration chain would not compile.
    static constexpr auto rectField() { return &ObjectAccess::_rect; }
};
// Does for FlxSprite what ObjectAccess does for FlxObject, with one field and two operations. The
// three members have to stay protected or public in FlxSprite: if one became private it would be
// out of reach from here and the registration below would stop compiling.
struct SpriteAccess : FlxSprite {
    // Yields a member pointer, not a matrix. The "_matrix" entry applies it to a const sprite with
    // s.*matrixField() and so hands out a const reference to that sprite's own matrix. That lambda
    // spells out its reference return type because plain deduction would drop the reference and
    // return a copy.
    static constexpr auto matrixField() { return &SpriteAccess::_matrix; }
    // The auto return type needs exactly one function to deduce from, so initSpriteVars cannot
    // gain an overload without a cast here to pick one. If the function is virtual, calling it
    // through this pointer still dispatches on the real object, so a subclass's override runs for
    // a call by name too.
    static constexpr auto initSpriteVarsOp() { return &SpriteAccess::initSpriteVars; }
    // Registered without defaults, so a caller by name supplies whatever arguments showFrame
    // declares.
    static constexpr auto showFrameOp() { return &SpriteAccess::showFrame; }
};

}  // namespace

// The properties of the engine's core classes that tweens, scripts and layouts may reach by name.
void registerCoreObjects() {
    // The destroyed test is given on the root class and asks wasDestroyed, which turns false again
    // after forgetDestroyed. The life flags are read as fields but written through virtual
    // setters: exposing exists as a plain field would skip the count set_exists keeps, and a group
    // relying on existenceEnds would miss that a member had gone. A member pointer carries no C++
    // default arguments, so defaults() lists them, and a default changed in a header has to be
    // changed here as well. idEnumerator is writable: set to 5, it gives the next object ID 5 and
    // moves on to 6.
    define<FlxBasic>("flixel.FlxBasic")
        .destroyedWhen([](const FlxBasic& basic) { return wasDestroyed(basic); })
        .field("ID", &FlxBasic::ID)
        .property("active", &FlxBasic::active, &FlxBasic::set_active)
        .property("visible", &FlxBasic::visible, &FlxBasic::set_visible)
        .property("alive", &FlxBasic::alive, &FlxBasic::set_alive)
        .property("exists", &FlxBasic::exists, &FlxBasic::set_exists)
        .readOnly("flixelType", &FlxBasic::flixelType)
        .property("camera", &FlxBasic::get_camera, &FlxBasic::set_camera)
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
        .method("toString", &FlxBasic::toString)
        .staticField("idEnumerator", &FlxBasic::idEnumerator)
        .staticReadOnly("TYPE_BASIC", [] { return FlxBasic::TYPE_BASIC; })
        .staticReadOnly("TYPE_OBJECT", [] { return FlxBasic::TYPE_OBJECT; })
        .staticReadOnly("TYPE_GROUP", [] { return FlxBasic::TYPE_GROUP; })
        .staticReadOnly("TYPE_TILEMAP", [] { return FlxBasic::TYPE_TILEMAP; })
        .staticReadOnly("TYPE_SPRITEGROUP", [] { return FlxBasic::TYPE_SPRITEGROUP; })
        .property("cameras", &FlxBasic::get_cameras, &FlxBasic::set_cameras);

    // Members with a setter are properties, while mass, health, touching and similar ones are bare
    // fields, so a write to them by name triggers nothing else. Defaults fill the trailing
    // arguments: a constructor call with 10 and 20 becomes 10, 20, 0, 0, and overlaps without its
    // last two arguments gets false and null. The separate, computeOverlap and updateTouchingFlags
    // lambdas take references and pass on addresses, so both arguments must be real objects. The
    // property x and the method set_x lead to the same setter, so a change to that setter affects
    // both routes.
    define<FlxObject>("flixel.FlxObject")
        .extends<FlxBasic>()
        .property("x", &FlxObject::x, &FlxObject::set_x)
        .property("y", &FlxObject::y, &FlxObject::set_y)
        .property("width", &FlxObject::get_width, &FlxObject::set_width)
        .property("height", &FlxObject::get_height, &FlxObject::set_height)
        .property("angle", &FlxObject::angle, &FlxObject::set_angle)
        .property("moves", &FlxObject::moves, &FlxObject::set_moves)
        .property("immovable", &FlxObject::immovable, &FlxObject::set_immovable)
        .property("solid", &FlxObject::get_solid, &FlxObject::set_solid)
        .property("allowCollisions", &FlxObject::allowCollisions, &FlxObject::set_allowCollisions)
        .property("pixelPerfectRender", &FlxObject::pixelPerfectRender, &FlxObject::set_pixelPerfectRender)
        .field("pixelPerfectPosition", &FlxObject::pixelPerfectPosition)
        .field("mass", &FlxObject::mass)
        .field("elasticity", &FlxObject::elasticity)
        .field("angularVelocity", &FlxObject::angularVelocity)
        .field("angularAcceleration", &FlxObject::angularAcceleration)
        .field("angularDrag", &FlxObject::angularDrag)
        .field("maxAngular", &FlxObject::maxAngular)
        .field("health", &FlxObject::health)
        .field("touching", &FlxObject::touching)
        .field("wasTouching", &FlxObject::wasTouching)
        .field("collisonXDrag", &FlxObject::collisonXDrag)
        .object("scrollFactor", &FlxObject::scrollFactor)
        .object("velocity", &FlxObject::velocity)
        .object("acceleration", &FlxObject::acceleration)
        .object("drag", &FlxObject::drag)
        .object("maxVelocity", &FlxObject::maxVelocity)
        .object("last", &FlxObject::last)
        // Made by name with up to four numbers (position and size).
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
                // A caller by name passes a plain integer, and a scoped conversion is needed to
                // get the enum back: 1 arrives as the Y axis. The default is cast from FlxAxes::XY
                // instead of being written as 2, so it follows the enum if its values move. The
                // explicit FlxObject& return type matters, because a deduced one would be a copy
                // and FlxBasic deletes its copy constructor.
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
                      [](FlxObject& a, FlxObject& b) { return FlxObject::updateTouchingFlags(&a, &b); })
        .staticMethod("updateTouchingFlagsX",
                      [](FlxObject& a, FlxObject& b) { return FlxObject::updateTouchingFlagsX(&a, &b); })
        .staticMethod("updateTouchingFlagsY",
                      [](FlxObject& a, FlxObject& b) { return FlxObject::updateTouchingFlagsY(&a, &b); })
        .staticField("defaultPixelPerfectPosition", &FlxObject::defaultPixelPerfectPosition)
        .staticReadOnly("SEPARATE_BIAS", [] { return FlxObject::SEPARATE_BIAS; })
        // The direction flags.
        .staticReadOnly("LEFT", [] { return FlxObject::LEFT; })
        .staticReadOnly("RIGHT", [] { return FlxObject::RIGHT; })
        .staticReadOnly("UP", [] { return FlxObject::UP; })
        .staticReadOnly("DOWN", [] { return FlxObject::DOWN; })
        .staticReadOnly("NONE", [] { return FlxObject::NONE; })
        .staticReadOnly("CEILING", [] { return FlxObject::CEILING; })
        .staticReadOnly("FLOOR", [] { return FlxObject::FLOOR; })
        .staticReadOnly("WALL", [] { return FlxObject::WALL; })
        .staticReadOnly("ANY", [] { return FlxObject::ANY; })
        .method("initMotionVars", &FlxObject::initMotionVars)
        .method("overlapsCallback", &FlxObject::overlapsCallback, defaults(nullptr))
        .method("overlapsAtCallback", &FlxObject::overlapsAtCallback, defaults(nullptr))
        // Scratch shared by the object's own operations: read by name, never replaced.
        .readOnly("_point", ObjectAccess::pointField())
        .readOnly("_rect", ObjectAccess::rectField());

    // angle is FlxObject's: its setter is virtual, so a sprite's own runs.
    define<FlxSprite>("flixel.FlxSprite")
        .extends<FlxObject>()
        .property("alpha", &FlxSprite::alpha, &FlxSprite::set_alpha)
        .property("color", &FlxSprite::color, &FlxSprite::set_color)
        .property("flipX", &FlxSprite::flipX, &FlxSprite::set_flipX)
        .property("flipY", &FlxSprite::flipY, &FlxSprite::set_flipY)
        .property("facing", &FlxSprite::facing, &FlxSprite::set_facing)
        .property("antialiasing", &FlxSprite::antialiasing, &FlxSprite::set_antialiasing)
        .property("useFramePixels", &FlxSprite::useFramePixels, &FlxSprite::set_useFramePixels)
        .field("useColorTransform", &FlxSprite::useColorTransform)
        .field("dirty", &FlxSprite::dirty)
        .readOnly("frameWidth", &FlxSprite::frameWidth)
        .readOnly("frameHeight", &FlxSprite::frameHeight)
        .readOnly("numFrames", &FlxSprite::numFrames)
        .object("origin", &FlxSprite::origin)
        .object("offset", &FlxSprite::offset)
        .object("scale", &FlxSprite::scale)
        .property("graphic", &FlxSprite::graphic, &FlxSprite::set_graphic)
        .property("clipRect", &FlxSprite::clipRect, &FlxSprite::set_clipRect)
        .property("blend", &FlxSprite::blend, &FlxSprite::set_blend)
        .object("animation", &FlxSprite::animation)
        // Made by name with a position and an optional graphic.
        .constructor(
            [](double x, double y, const Value& graphic) {
                // The graphic arrives as an untyped Value and has to go through graphicAsset
                // first, which is why constructorOf, used for FlxObject, does not fit here. Called
                // with no arguments, it gives a sprite at 0, 0 with a null graphic, and that null
                // takes the same conversion. The result is a shared_ptr, as shared_from_this on a
                // FlxBasic requires an owning one.
                return std::make_shared<FlxSprite>(x, y, graphicAsset(graphic));
            },
            defaults(0, 0, nullptr))
        .method(
            "loadGraphic",
            [](FlxSprite& s, const Value& graphic, bool animated, int32_t width, int32_t height, bool unique,
               const std::string& key) -> FlxSprite& {
                // Five defaults cover the five parameters after graphic, so graphic itself must be
                // given: a call with a graphic and true loads it as animated with width 0, height
                // 0 and unique false. The values are matched by position, so a parameter added to
                // loadGraphic has to be added to the lambda, to this call and to the defaults in
                // the same place. The sprite comes back by reference.
                return s.loadGraphic(graphicAsset(graphic), animated, width, height, unique, key);
            },
            defaults(false, 0, 0, false, ""))
        .method("loadGraphicFromSprite", &FlxSprite::loadGraphicFromSprite)
        .method("clone", &FlxSprite::clone)
        .method(
            "loadRotatedGraphic",
            [](FlxSprite& s, const Value& graphic, int32_t rotations, int32_t frame, bool antiAliasing,
               bool autoBuffer, const std::string& key) -> FlxSprite& {
                // Same pattern as loadGraphic: the graphic is converted, and the remaining
                // arguments pass through in order. With the default of 16 rotations a full turn
                // splits into steps of 360 / 16 = 22.5 degrees, the step for which
                // FlxPrerotatedAnimation in turn counts 16 rotations. autoBuffer and antiAliasing
                // are adjacent bools, so swapping them would compile without complaint.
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
        .property("pixels", &FlxSprite::get_pixels, &FlxSprite::set_pixels)
        .staticReadOnly("DEFAULT_GRAPHIC", [] { return std::string(FlxSprite::DEFAULT_GRAPHIC); })
        .property("frames", &FlxSprite::frames, &FlxSprite::set_frames)
        .property("frame", &FlxSprite::frame, &FlxSprite::set_frame)
        .readOnly("drawnFrame", &FlxSprite::get_drawnFrame)
        // Owned and disposed by the sprite, and made for its frame: read only.
        .readOnly("framePixels", &FlxSprite::framePixels)
        // Set by loadRotatedGraphic with the sheet it makes: a write would point angles at frames
        // the sheet does not have.
        .readOnly("bakedRotationAngle", &FlxSprite::bakedRotationAngle)
        .field("shader", &FlxSprite::shader)
        .object("_matrix",
                [](const FlxSprite& s) -> const math::FlxMatrix& { return s.*SpriteAccess::matrixField(); })
        .method("updateAnimation", &FlxSprite::updateAnimation)
        .method("loadRotatedFrame", &FlxSprite::loadRotatedFrame, defaults(16, false, false))
        .method("replaceColor", &FlxSprite::replaceColor, defaults(false))
        .method("setFrames", &FlxSprite::setFrames, defaults(true))
        .method("graphicLoaded", &FlxSprite::graphicLoaded)
        .method("checkEmptyFrame", &FlxSprite::checkEmptyFrame)
        .method("isSimpleRenderBlit", &FlxSprite::isSimpleRenderBlit, defaults(nullptr))
        .method("drawSimple", &FlxSprite::drawSimple)
        .method("drawComplex", &FlxSprite::drawComplex)
        .method("calcFrame", &FlxSprite::calcFrame, defaults(false))
        .method("updateFramePixels", &FlxSprite::updateFramePixels)
        .method("initSpriteVars", SpriteAccess::initSpriteVarsOp())
        .method("showFrame", SpriteAccess::showFrameOp());
}

// States and substates.
void registerStates() {
    using namespace flixel;
    using group::FlxGroup;

    // subState is read only, so a change by name has to go through openSubState, closeSubState or
    // resetSubState. The two signal entries receive a const state, but their getters are not const
    // because they create the signal when first asked; the const_cast bridges that, and even a
    // read by name can therefore change the state. They return the signal's address, so a caller
    // reaches the state's own signal and listeners added to it stay. The persistence flags and
    // factory are bare fields with no setter to run.
    define<FlxState>("flixel.FlxState")
        .extends<group::FlxGroup>()
        .field("persistentUpdate", &FlxState::persistentUpdate)
        .field("persistentDraw", &FlxState::persistentDraw)
        .field("destroySubStates", &FlxState::destroySubStates)
        .property("bgColor", &FlxState::get_bgColor, &FlxState::set_bgColor)
        .readOnly("subState", &FlxState::subState)
        // Made on first use, as in code.
        .object("subStateOpened",
                [](const FlxState& s) { return &const_cast<FlxState&>(s).get_subStateOpened(); })
        .object("subStateClosed",
                [](const FlxState& s) { return &const_cast<FlxState&>(s).get_subStateClosed(); })
        .field("factory", &FlxState::factory)
        .method("create", &FlxState::create)
        .method("openSubState", &FlxState::openSubState)
        .method("closeSubState", &FlxState::closeSubState)
        .method("resetSubState", &FlxState::resetSubState)
        .method("switchTo", &FlxState::switchTo)
        .method("tryUpdate", &FlxState::tryUpdate)
        .method("onResize", &FlxState::onResize)
        .method("onFocus", &FlxState::onFocus)
        .method("onFocusLost", &FlxState::onFocusLost);
    // Extending FlxState makes the state names above, such as create and openSubState, apply to a
    // substate too, so only its additions are listed. parentState is read through its getter and
    // has no write, while the two callbacks are plain fields, so assigning one by name replaces
    // the earlier callback.
    define<FlxSubState>("flixel.FlxSubState")
        .extends<FlxState>()
        .method("close", &FlxSubState::close)
        .readOnly("parentState", &FlxSubState::get_parentState)
        .field("openCallback", &FlxSubState::openCallback)
        .field("closeCallback", &FlxSubState::closeCallback);
}

}  // namespace flixel::reflect
