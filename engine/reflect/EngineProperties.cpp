/*
 * Makes the engine's camera, group, state, animation, graphic, atlas, preloader, timer, keyboard,
 * game and post-process classes usable by name at run time. registerEngineProperties runs one
 * chain of calls per class, tying a dotted class name and its member names to C++ member pointers
 * or small lambdas. A lambda stands in where an argument must be converted, a raw pointer must
 * become an owning one, or a C++ default argument is relied on. The helpers in the unnamed
 * namespace do the shared conversions. Within the function a base is defined before the classes
 * that extend it, so new chains must keep that order.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/animation/FlxPrerotatedAnimation.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/core/FlxSubState.h"
#include "engine/effects/postprocess/PostProcess.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/group/FlxGroup.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/input/FlxKeyManager.h"
#include "engine/input/FlxPointer.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/math/FlxCallbackPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/math/FlxVector.h"
#include "engine/reflect/GraphicAsset.h"
#include "engine/reflect/Registry.h"
#include "engine/system/FlxPreloader.h"
#include "engine/system/replay/CodeValuePair.h"
#include "engine/system/ui/FlxSoundTray.h"
#include "engine/system/ui/FlxSystemButton.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxBitmapDataPool.h"
#include "engine/util/FlxPath.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/ShaderParameter.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextField.h"

namespace flixel::reflect {

namespace {

// A group's bound by name: the group keeps the magnitude, and -2^31, which has none as an Int,
// stands for the largest bound.
int32_t groupBound(int32_t value) {
    // Example: -2147483648 comes back as 2147483647, because its magnitude 2147483648 does not fit
    // in an int32_t and negating it would overflow. Every other value passes through unchanged, so
    // -5 is still -5 here and the group itself takes the magnitude.
    return value == INT32_MIN ? INT32_MAX : value;
}

// A controller's sprite, kept alive as the sprite's owner keeps it (null when the sprite is not
// held by a shared pointer or was never set).
std::shared_ptr<FlxSprite> spriteOf(const animation::FlxAnimationController& c) {
    // The raw pointer is tested first because weak_from_this below is called through it.
    if (!c._sprite) return nullptr;
    // Locking the weak pointer, rather than calling shared_from_this, turns a sprite with no
    // shared owner into an empty result; shared_from_this would throw std::bad_weak_ptr in that
    // case.
    auto owner = c._sprite->weak_from_this().lock();
    // The aliasing constructor shares the owner's reference count but points at the sprite as a
    // FlxSprite. That matters when weak_from_this is typed to a base class: no downcast is needed,
    // and the sprite lives as long as the returned pointer does.
    return owner ? std::shared_ptr<FlxSprite>(owner, c._sprite) : nullptr;
}

// An animation's controller, through the sprite that owns it: the animation's own pointer to it
// does not keep it alive.
std::shared_ptr<animation::FlxAnimationController> controllerOf(animation::FlxAnimationController* c) {
    // An animation with no controller reads as null by name rather than raising an error.
    if (!c) return nullptr;
    // The controller is dereferenced here, so the caller must pass a pointer that is either null
    // or still valid; only the sprite behind it is checked for an owner.
    auto sprite = spriteOf(*c);
    // A sprite may hold a different controller from the one the animation points to. Comparing the
    // two stops name-based code from being given a controller that the animation does not belong
    // to; a mismatch reads as null.
    if (!sprite || sprite->animation.get() != c) return nullptr;
    // This is the sprite's own shared pointer, so the caller shares ownership with the sprite.
    // Wrapping c in a new shared pointer instead would create a second owner and delete the
    // controller twice.
    return sprite->animation;
}

// The protected members of the engine's classes that are reachable by name, named from a
// subclass (the only place C++ lets code take their addresses).
struct GroupAccess : group::FlxGroup {
    // The member must be named through GroupAccess, since naming it through FlxGroup would fail
    // the protected access check. The resulting pointer still has the type of the class that
    // declares the member, so it applies to any FlxGroup and no GroupAccess object has to exist.
    static constexpr auto markerField() { return &GroupAccess::_marker; }
    static constexpr auto destroyedField() { return &GroupAccess::_destroyed; }
};
// Does for the sprite group's protected methods what GroupAccess does for fields. The pointers are
// bound to the names preAdd and clipRectTransform and are called on ordinary FlxSpriteGroup
// objects, so this struct should gain no data or overrides: it is never what the call runs on.
struct SpriteGroupAccess : group::FlxSpriteGroup {
    static constexpr auto preAddOp() { return &SpriteGroupAccess::preAdd; }
    static constexpr auto clipRectTransformOp() { return &SpriteGroupAccess::clipRectTransform; }
};

// A shader parameter's values by name: null when the shader's sources do not declare it.
template <class V>
Value parameterValues(platform::ShaderParameter<V>* p) {
    // Reading is the lenient half of the pair: an undeclared parameter gives an empty Value, which
    // lets a caller test for the parameter before writing to it. The write below throws in the
    // same situation.
    return p ? detail::toValue(ObjectRef(), p->value) : Value();
}
// Replaces a parameter's whole list of values with the list held in v. The element type V is
// deduced from the shader's member, so each parameter converts the incoming list to its own type.
template <class V>
void setParameterValues(platform::ShaderParameter<V>* p, const Value& v) {
    // Tested before the value is converted, so a write to an undeclared parameter reports that
    // cause whatever was passed in.
    if (!p) throw platform::Error("The shader does not declare this parameter");
    // The new list is fully built before it is assigned. If the conversion throws, the parameter
    // keeps the values it had.
    p->value = detail::fromValue<std::vector<V>>(v);
}

}  // namespace

// The rest of the engine's classes reachable by name (the core hierarchy is in CoreProperties).
// Runs after the core registrations, so bases are declared before the classes extending them.
void registerEngineProperties() {
    using namespace flixel;
    using group::FlxGroup;
    using math::FlxRect;

    // A vector is a point: its properties are the point's, under both names.
    using math::FlxPoint;
    using math::FlxVector;

    using util::FlxBitmapDataPool;
    using util::FlxBitmapDataPoolNode;

    // The kind of entry decides what a write by name does. A property such as x is read straight
    // from the member but written through its setter, so the setter's side effects still happen. A
    // field such as bgColor is written directly with nothing else run. The readOnly entries and
    // the object entries such as scroll come with no setter. When a member gains a setter with
    // side effects, its entry has to change from field to property, or writes by name will bypass
    // it.
    define<FlxCamera>("flixel.FlxCamera")
        .extends<FlxBasic>()
        .property("x", &FlxCamera::x, &FlxCamera::set_x)
        .property("y", &FlxCamera::y, &FlxCamera::set_y)
        .property("width", &FlxCamera::width, &FlxCamera::set_width)
        .property("height", &FlxCamera::height, &FlxCamera::set_height)
        .property("zoom", &FlxCamera::zoom, &FlxCamera::set_zoom)
        .property("alpha", &FlxCamera::alpha, &FlxCamera::set_alpha)
        .property("angle", &FlxCamera::angle, &FlxCamera::set_angle)
        .property("color", &FlxCamera::color, &FlxCamera::set_color)
        .property("antialiasing", &FlxCamera::antialiasing, &FlxCamera::set_antialiasing)
        .property("followLerp", &FlxCamera::followLerp, &FlxCamera::set_followLerp)
        .field("bgColor", &FlxCamera::bgColor)
        .field("useBgAlphaBlending", &FlxCamera::useBgAlphaBlending)
        .field("pixelPerfectRender", &FlxCamera::pixelPerfectRender)
        .field("filtersEnabled", &FlxCamera::filtersEnabled)
        .field("target", &FlxCamera::target)
        .field("deadzone", &FlxCamera::deadzone)
        .field("minScrollX", &FlxCamera::minScrollX)
        .field("maxScrollX", &FlxCamera::maxScrollX)
        .field("minScrollY", &FlxCamera::minScrollY)
        .field("maxScrollY", &FlxCamera::maxScrollY)
        .readOnly("scaleX", &FlxCamera::scaleX)
        .readOnly("scaleY", &FlxCamera::scaleY)
        .readOnly("totalScaleX", &FlxCamera::totalScaleX)
        .readOnly("totalScaleY", &FlxCamera::totalScaleY)
        .readOnly("initialZoom", &FlxCamera::initialZoom)
        .readOnly("viewOffsetX", &FlxCamera::viewOffsetX)
        .readOnly("viewOffsetY", &FlxCamera::viewOffsetY)
        .readOnly("viewOffsetWidth", &FlxCamera::viewOffsetWidth)
        .readOnly("viewOffsetHeight", &FlxCamera::viewOffsetHeight)
        .readOnly("viewWidth", &FlxCamera::viewWidth)
        .readOnly("viewHeight", &FlxCamera::viewHeight)
        .object("scroll", &FlxCamera::scroll)
        .object("targetOffset", &FlxCamera::targetOffset)
        .object("followLead", &FlxCamera::followLead)
        .staticField("defaultZoom", &FlxCamera::defaultZoom)
        // Made by name with a position, a size and a zoom.
        .constructorOf<double, double, int32_t, int32_t, double>(defaults(0, 0, 0, 0, 0))
        .method("destroy", &FlxCamera::destroy)
        .method("update", &FlxCamera::update)
        .method(
            "follow",
            [](FlxCamera& c, std::shared_ptr<FlxObject> target, std::optional<int32_t> style,
               std::optional<double> lerp) {
                // By name a follow style is a plain number, so it is cast to the enum here; the
                // cast does no range check, and the caller must pass the value of a real
                // FlxCameraFollowStyle. A missing style becomes nullopt instead of style 0, which
                // leaves the choice to follow itself. The two defaults cover the last two
                // parameters, so follow(target) passes nullopt for both style and lerp, while the
                // target has to be given.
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
                // The lambda fixes the call at three arguments. The defaults line up with the last
                // two, so fill(color) by name runs as fill(color, true, 1.0).
                c.fill(color, blendAlpha, fxAlpha);
            },
            defaults(true, 1.0))
        .method("flash", &FlxCamera::flash, defaults(0xFFFFFFFFu, 1, nullptr, false))
        .method("fade", &FlxCamera::fade, defaults(0xFF000000u, 1, false, nullptr, false))
        .method(
            "shake",
            [](FlxCamera& c, double intensity, double duration, FlxCamera::Callback onComplete, bool force,
               std::optional<int32_t> axes) {
                // All five arguments have defaults, so shake() by name runs with intensity 0.05,
                // duration 0.5, no callback, force set to true and no axes. As with the follow
                // style, the axes arrive as a number and are cast unchecked, and null is passed on
                // as nullopt so that it stays distinct from an axes value of 0.
                c.shake(intensity, duration, std::move(onComplete), force,
                        axes ? std::optional(static_cast<util::FlxAxes>(*axes)) : std::nullopt);
            },
            defaults(0.05, 0.5, nullptr, true, nullptr))
        .method("stopFX", &FlxCamera::stopFX)
        // Read only by name: the camera front end keeps its own list here, and a write by name
        // would hand over a copy of the list.
        .staticReadOnly("defaultCameras", &FlxCamera::get_defaultCameras)
        .staticMethod("batchesCreated", &FlxCamera::batchesCreated)
        .field("style", &FlxCamera::style)
        // The camera's pictures and display objects: made by the camera for its size and render
        // mode, so they are read, never replaced.
        .readOnly("buffer", &FlxCamera::buffer)
        .readOnly("screen", &FlxCamera::screen)
        .readOnly("flashSprite", &FlxCamera::flashSprite)
        .readOnly("canvas", &FlxCamera::canvas)
        .readOnly("_scrollRect", &FlxCamera::_scrollRect)
        .readOnly("_fill", &FlxCamera::_fill)
        // Effect state: plain values the effect steps read each frame.
        .field("_fxFlashColor", &FlxCamera::_fxFlashColor)
        .field("_fxFlashDuration", &FlxCamera::_fxFlashDuration)
        .field("_fxFlashComplete", &FlxCamera::_fxFlashComplete)
        .field("_fxFlashAlpha", &FlxCamera::_fxFlashAlpha)
        .field("_fxFadeColor", &FlxCamera::_fxFadeColor)
        .field("_fxFadeDuration", &FlxCamera::_fxFadeDuration)
        .field("_fxFadeIn", &FlxCamera::_fxFadeIn)
        .field("_fxFadeComplete", &FlxCamera::_fxFadeComplete)
        .field("_fxFadeCompleted", &FlxCamera::_fxFadeCompleted)
        .field("_fxFadeAlpha", &FlxCamera::_fxFadeAlpha)
        .field("_fxShakeIntensity", &FlxCamera::_fxShakeIntensity)
        .field("_fxShakeDuration", &FlxCamera::_fxShakeDuration)
        .field("_fxShakeComplete", &FlxCamera::_fxShakeComplete)
        .field("_fxShakeAxes", &FlxCamera::_fxShakeAxes)
        // Scratch and derived geometry, read by name; the camera's steps rewrite them.
        .object("_flashOffset", &FlxCamera::_flashOffset)
        .object("_scrollTarget", &FlxCamera::_scrollTarget)
        .readOnly("_lastTargetPosition", &FlxCamera::_lastTargetPosition)
        .object("_point", &FlxCamera::_point)
        .object("_bounds", &FlxCamera::_bounds)
        .object("_flashRect", [](const FlxCamera& c) -> const platform::Rectangle& { return c._flashRect; })
        .object("_flashPoint", [](const FlxCamera& c) -> const platform::Point& { return c._flashPoint; })
        .object("_helperMatrix", [](const FlxCamera& c) -> const math::FlxMatrix& { return c._helperMatrix; })
        .object("_helperPoint", [](const FlxCamera& c) -> const platform::Point& { return c._helperPoint; })
        .object("_blitMatrix", [](const FlxCamera& c) -> const math::FlxMatrix& { return c._blitMatrix; })
        .readOnly("_useBlitMatrix", &FlxCamera::_useBlitMatrix)
        .method("calcOffsetX", &FlxCamera::calcOffsetX)
        .method("calcOffsetY", &FlxCamera::calcOffsetY)
        .method("updateScrollRect", &FlxCamera::updateScrollRect)
        .method("updateFlashOffset", &FlxCamera::updateFlashOffset)
        .method("updateFlashSpritePosition", &FlxCamera::updateFlashSpritePosition)
        .method("updateInternalSpritePositions", &FlxCamera::updateInternalSpritePositions)
        .method("drawPixels", &FlxCamera::drawPixels, defaults(nullptr, nullptr, false, nullptr))
        .method("copyPixels", &FlxCamera::copyPixels, defaults(nullptr, nullptr, false, nullptr))
        .method("drawTriangles", &FlxCamera::drawTriangles, defaults(nullptr, nullptr, nullptr, false, false))
        .method("clearDrawStack", &FlxCamera::clearDrawStack)
        .method("render", &FlxCamera::render)
        .method("checkResize", &FlxCamera::checkResize)
        .method("updateBlitMatrix", &FlxCamera::updateBlitMatrix)
        .method("drawFX", &FlxCamera::drawFX)
        .method("updateFlash", &FlxCamera::updateFlash)
        .method("updateFade", &FlxCamera::updateFade)
        .method("completeFade", &FlxCamera::completeFade)
        .method("updateShake", &FlxCamera::updateShake)
        .method("transformRect", &FlxCamera::transformRect)
        .method("transformPoint", &FlxCamera::transformPoint)
        .method("transformVector", &FlxCamera::transformVector);

    using group::FlxGroupBase;
    // Gives the group base its own class name, with the few operations that do not depend on the
    // concrete group. FlxGroup extends it below and FlxState extends FlxGroup, so what is
    // registered here is reachable on those as well. This chain has no constructor entry; groups
    // are made through the FlxGroup one.
    define<FlxGroupBase>("flixel.group.FlxTypedGroup")
        .extends<FlxBasic>()
        .readOnly("length", &FlxGroupBase::length)
        .method("basicAt", &FlxGroupBase::basicAt)
        // The same member as basicAt, held as its owner holds it.
        .method("rawAt",
                [](const FlxGroupBase& g, int32_t index) -> std::shared_ptr<FlxBasic> {
                    // rawAt yields a bare pointer, which would say nothing about lifetime to a
                    // caller who keeps the result.
                    FlxBasic* b = g.rawAt(index);
                    // Null therefore has two meanings for the caller: there is no member at that
                    // index, or the member exists but is not held by a shared pointer.
                    return b ? b->weak_from_this().lock() : nullptr;
                })
        // The filter: 0 every member, 1 the living, 2 the dead, 3 the existing.
        .method("forEachBasic", &FlxGroupBase::forEachBasic, defaults(false, 0))
        .staticMethod("overlaps", &FlxGroupBase::overlaps, defaults(nullptr))
        .staticMethod("resolveGroup", [](const FlxBasic* object) -> std::shared_ptr<FlxGroupBase> {
            // The group found is borrowed from the object passed in, and it may be null when there
            // is none to find.
            FlxGroupBase* g = FlxGroupBase::resolveGroup(object);
            // weak_from_this is typed to a base class, hence the cast back to FlxGroupBase. The
            // cast is static, with no run-time check, because the pointer came from a FlxGroupBase
            // in the first place; it shares the existing reference count.
            return g ? std::static_pointer_cast<FlxGroupBase>(g->weak_from_this().lock()) : nullptr;
        });
    // Each way of giving a size bound by name, the maxSize property, the constructor and the
    // set_maxSize method, passes through groupBound; a new one must do the same, or -2147483648
    // would reach the group unconverted. The members list is read only, so that changes go through
    // add, insert, remove and the like. The signal entries use const_cast because a read hands the
    // lambda a const group, while the getter may have to create the signal in it.
    define<group::FlxGroup>("flixel.group.FlxGroup")
        .extends<group::FlxGroupBase>()
        .property("maxSize", &group::FlxGroup::get_maxSize,
                  [](FlxGroup& g, int32_t value) { g.set_maxSize(groupBound(value)); })
        .constructor([](int32_t maxSize) { return std::make_shared<FlxGroup>(groupBound(maxSize)); },
                     defaults(0))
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
        .method("set_maxSize", [](FlxGroup& g, int32_t value) { return g.set_maxSize(groupBound(value)); })
        .readOnly("members", &group::FlxGroup::members)
        // Made on first use, as in code.
        .object("memberAdded", [](const FlxGroup& g) { return &const_cast<FlxGroup&>(g).get_memberAdded(); })
        .object("memberRemoved",
                [](const FlxGroup& g) { return &const_cast<FlxGroup&>(g).get_memberRemoved(); })
        // No class by name: the factory makes the object (null: recycling only).
        .method("recycle", &FlxGroup::recycle<void>, defaults(nullptr, false, true))
        .method("recycleCreateObject", &FlxGroup::recycleCreateObject<void>, defaults(nullptr))
        // The class by its dotted name: the members that are of it (or derive from it).
        .method(
            "forEachOfType",
            [](FlxGroup& g, const std::string& className, const FlxGroup::Function& function, bool recurse) {
                // Looked up on each call, since the class arrives as text. The name must match a
                // registered one in full, for example flixel.FlxSubState.
                const ClassInfo* cls = Registry::findClass(className);
                // A misspelt name is an error rather than a walk that matches nothing, and it is
                // thrown before any member is visited.
                if (!cls) throw platform::Error("forEachOfType: no class named " + className);
                // The filter sits inside the callback, so the group's own forEach still decides
                // the visiting order and how recurse is applied. The callback captures cls and
                // function by reference and is only valid during this call.
                g.forEach(
                    [&](const FlxBasicPtr& member) {
                        // The test uses the class information that the handle reports for the
                        // member, which can be missing; such members are passed over without an
                        // error.
                        const ClassInfo* of = ObjectRef(member).classInfo();
                        // isA follows the registered extends links. Asking for
                        // flixel.group.FlxGroup also yields a FlxState or FlxSubState member,
                        // because both are registered as descending from it. A FlxSpriteGroup is
                        // not matched, since it is registered under FlxSprite.
                        if (of && of->isA(cls)) function(member);
                    },
                    recurse);
            },
            defaults(false))
        .method("sort", &FlxGroup::sort, defaults(-1))
        // Recycling's next slot and the destroyed flag: kept by the group's own operations.
        .readOnly("_marker", GroupAccess::markerField())
        .readOnly("_destroyed", GroupAccess::destroyedField());

    // A state is a group, so add, remove, forEach and the other group calls work on it by name
    // without being listed again. The current subState can be read but not assigned; openSubState
    // and closeSubState are the entries for changing it. The three flags are plain fields, so a
    // write takes effect on the member with no other step run. The signal getters are non-const,
    // which is why the reads cast constness away.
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
    // Adds to FlxState only what concerns its place under a parent. parentState has no setter by
    // name, while the open and close callbacks can be replaced or cleared at any time by assigning
    // the field.
    define<FlxSubState>("flixel.FlxSubState")
        .extends<FlxState>()
        .method("close", &FlxSubState::close)
        .readOnly("parentState", &FlxSubState::get_parentState)
        .field("openCallback", &FlxSubState::openCallback)
        .field("closeCallback", &FlxSubState::closeCallback);

    using group::FlxSpriteGroup;
    // This class extends FlxSprite and not FlxGroup, so none of the group entries above are
    // inherited and the list, search and count calls are registered again here. A group operation
    // added to FlxGroup must be added here too if sprite groups are to offer it. The alias gives
    // the same class a second name. The group entry exposes the inner group as a part of this
    // object, and innerGroup hands out the pointer to it.
    define<FlxSpriteGroup>("flixel.group.FlxSpriteGroup")
        .extends<FlxSprite>()
        .alias("flixel.group.FlxTypedSpriteGroup")
        .readOnly("length", &FlxSpriteGroup::get_length)
        .property("maxSize", &FlxSpriteGroup::get_maxSize,
                  [](FlxSpriteGroup& g, int32_t value) { g.set_maxSize(groupBound(value)); })
        .field("directAlpha", &FlxSpriteGroup::directAlpha)
        .object("group", &FlxSpriteGroup::group)
        .readOnly("innerGroup", [](const FlxSpriteGroup& g) { return g.group; })
        // The inner group's own list (an empty one once the group is destroyed).
        .readOnly("members",
                  [](const FlxSpriteGroup& g) -> const std::vector<FlxSpritePtr>& {
                      // The getter returns a reference, so the empty case needs a list that
                      // outlives the call. This one is created on first use, shared by all
                      // destroyed groups, and const so that nobody can fill it.
                      static const std::vector<FlxSpritePtr> none;
                      // Both branches are existing lists, so the result refers straight to one of
                      // them and no temporary copy is made. Returning a fresh empty vector here
                      // instead would leave a dangling reference.
                      return g.group ? g.group->members : none;
                  })
        .method("add", &FlxSpriteGroup::add)
        .method("remove", &FlxSpriteGroup::remove, defaults(false))
        .method("insert", &FlxSpriteGroup::insert)
        .method("replace", &FlxSpriteGroup::replace)
        .method("clear", &FlxSpriteGroup::clear)
        .method("sort", &FlxSpriteGroup::sort, defaults(-1))
        .method("forEach", &FlxSpriteGroup::forEach, defaults(false))
        .method("forEachAlive", &FlxSpriteGroup::forEachAlive, defaults(false))
        .method("forEachDead", &FlxSpriteGroup::forEachDead, defaults(false))
        .method("forEachExists", &FlxSpriteGroup::forEachExists, defaults(false))
        .method("countLiving", &FlxSpriteGroup::countLiving)
        .method("countDead", &FlxSpriteGroup::countDead)
        .method("getFirstAlive", &FlxSpriteGroup::getFirstAlive)
        .method("getFirstDead", &FlxSpriteGroup::getFirstDead)
        .method("getFirstExisting", &FlxSpriteGroup::getFirstExisting)
        .method("getFirstNull", &FlxSpriteGroup::getFirstNull)
        .method("getFirstAvailable", &FlxSpriteGroup::getFirstAvailable<void>, defaults(false))
        .method("getRandom", &FlxSpriteGroup::getRandom, defaults(0, 0))
        .method("recycle", &FlxSpriteGroup::recycle<void>, defaults(nullptr, false, true))
        // As the inner group's: the class by its dotted name.
        .method(
            "forEachOfType",
            [](FlxSpriteGroup& g, const std::string& className,
               const std::function<void(const FlxSpritePtr&)>& function, bool recurse) {
                // Resolved once before the walk, so each member costs only the isA test.
                const ClassInfo* cls = Registry::findClass(className);
                // Carries the same message as the FlxGroup version; a caller sees identical
                // behaviour whichever kind of group it holds.
                if (!cls) throw platform::Error("forEachOfType: no class named " + className);
                // Members are passed on as FlxSpritePtr, not as FlxBasicPtr, which is why this is
                // a separate lambda and not the FlxGroup one reused.
                g.forEach(
                    [&](const FlxSpritePtr& member) {
                        // The pointer is typed as a sprite, so its static type says nothing about
                        // which subclass it is; the registered class has to be asked for.
                        const ClassInfo* of = ObjectRef(member).classInfo();
                        // Example: with flixel.FlxSprite as the name, a nested FlxSpriteGroup
                        // member passes as well, because it is registered as extending FlxSprite.
                        // With flixel.group.FlxSpriteGroup, a plain sprite is skipped.
                        if (of && of->isA(cls)) function(member);
                    },
                    recurse);
            },
            defaults(false))
        .method("preAdd", SpriteGroupAccess::preAddOp())
        .method("clipRectTransform", SpriteGroupAccess::clipRectTransformOp());

    using animation::FlxAnimation;
    using animation::FlxAnimationController;
    using animation::FlxBaseAnimation;
    // Playback state such as name, paused, finished and curAnim goes through getters and setters
    // on the controller, so it is not stored separately for name-based access. The methods that
    // add animations share the defaults 30, true, false, false for frame rate, looping and the two
    // flips: add(name, frames) runs at 30 frames a second, looped and unflipped. The append calls
    // have no defaults, so their arguments must all be given. _sprite goes through spriteOf and
    // can be null even while the controller has a sprite, if that sprite has no shared owner.
    define<FlxAnimationController>("flixel.animation.FlxAnimationController")
        .property("frameIndex", &FlxAnimationController::frameIndex, &FlxAnimationController::set_frameIndex)
        .property("frameName", &FlxAnimationController::get_frameName, &FlxAnimationController::set_frameName)
        .property("name", &FlxAnimationController::get_name, &FlxAnimationController::set_name)
        .property("paused", &FlxAnimationController::get_paused, &FlxAnimationController::set_paused)
        .property("finished", &FlxAnimationController::get_finished, &FlxAnimationController::set_finished)
        .property("curAnim", &FlxAnimationController::get_curAnim, &FlxAnimationController::set_curAnim)
        .readOnly("frames", &FlxAnimationController::get_frames)
        .property(
            "finishCallback", [](const FlxAnimationController& c) { return c.finishCallback.function(); },
            [](FlxAnimationController& c, const FlxAnimationController::FinishCallback::Function& f) {
                // The member is a wrapper around the function, not a bare function. The getter
                // unwraps it with function() and this assignment stores the new one back through
                // the wrapper, so callers by name deal in plain functions both ways.
                c.finishCallback = f;
            })
        .property(
            "callback", [](const FlxAnimationController& c) { return c.callback.function(); },
            [](FlxAnimationController& c, const FlxAnimationController::FrameCallback::Function& f) {
                // Handled as finishCallback is, with the frame callback's own function type.
                c.callback = f;
            })
        .readOnly("_prerotated", &FlxAnimationController::_prerotated)
        .readOnly("_sprite", [](const FlxAnimationController& c) { return spriteOf(c); })
        .method("update", &FlxAnimationController::update)
        .method("copyFrom", &FlxAnimationController::copyFrom)
        .method("createPrerotated", &FlxAnimationController::createPrerotated, defaults(nullptr))
        .method("destroyAnimations", &FlxAnimationController::destroyAnimations)
        .method("destroy", &FlxAnimationController::destroy)
        .method("clearPrerotated", &FlxAnimationController::clearPrerotated)
        .method("clearAnimations", &FlxAnimationController::clearAnimations)
        .method(
            "add",
            [](FlxAnimationController& c, const std::string& name, const std::vector<int32_t>& frames,
               double frameRate, bool looped, bool flipX,
               bool flipY) { c.add(name, frames, frameRate, looped, flipX, flipY); },
            defaults(30, true, false, false))
        .method("append", &FlxAnimationController::append)
        .method("addByNames", &FlxAnimationController::addByNames, defaults(30, true, false, false))
        .method("appendByNames", &FlxAnimationController::appendByNames)
        .method("addByStringIndices", &FlxAnimationController::addByStringIndices,
                defaults(30, true, false, false))
        .method("appendByStringIndices", &FlxAnimationController::appendByStringIndices)
        .method("addByIndices", &FlxAnimationController::addByIndices, defaults(30, true, false, false))
        .method("appendByIndices", &FlxAnimationController::appendByIndices)
        .method("addByPrefix", &FlxAnimationController::addByPrefix, defaults(30, true, false, false))
        .method("appendByPrefix", &FlxAnimationController::appendByPrefix)
        .method("findSpriteFrame", &FlxAnimationController::findSpriteFrame)
        .method("remove", &FlxAnimationController::remove)
        .method("getByName", &FlxAnimationController::getByName)
        .method("play", &FlxAnimationController::play, defaults(false, false, 0))
        .method("reset", &FlxAnimationController::reset)
        .method("finish", &FlxAnimationController::finish)
        .method("stop", &FlxAnimationController::stop)
        .method("pause", &FlxAnimationController::pause)
        .method("resume", &FlxAnimationController::resume)
        .method("reverse", &FlxAnimationController::reverse)
        .method("randomFrame", &FlxAnimationController::randomFrame)
        .method("fireCallback", &FlxAnimationController::fireCallback)
        .method("fireFinishCallback", &FlxAnimationController::fireFinishCallback)
        .method("getFrameIndex", &FlxAnimationController::getFrameIndex)
        .method("getNameList", &FlxAnimationController::getNameList);
    // The base holds what all animations share, and has to be defined before FlxAnimation extends
    // it. parent goes through controllerOf, so it reads as null once the sprite holds another
    // controller or when the sprite has no shared owner; code using it by name must expect that.
    define<FlxBaseAnimation>("flixel.animation.FlxBaseAnimation")
        .field("name", &FlxBaseAnimation::name)
        .property("curIndex", &FlxBaseAnimation::curIndex, &FlxBaseAnimation::set_curIndex)
        .readOnly("parent", [](const FlxBaseAnimation& a) { return controllerOf(a.parent); })
        .method("destroy", &FlxBaseAnimation::destroy)
        .method("update", &FlxBaseAnimation::update)
        .method("clone", &FlxBaseAnimation::clone);
    // frameRate and curFrame are written through their setters, while delay, finished, paused,
    // looped and reversed are bare fields. Writing delay by name therefore does not run
    // set_frameRate, and setting paused does not go through pause or resume. An animation without
    // a frame list gives an empty list for frames, not null. A plain play() passes false, false,
    // 0.
    define<FlxAnimation>("flixel.animation.FlxAnimation")
        .extends<FlxBaseAnimation>()
        .property("frameRate", &FlxAnimation::frameRate, &FlxAnimation::set_frameRate)
        .property("curFrame", &FlxAnimation::curFrame, &FlxAnimation::set_curFrame)
        .field("delay", &FlxAnimation::delay)
        .field("finished", &FlxAnimation::finished)
        .field("paused", &FlxAnimation::paused)
        .field("looped", &FlxAnimation::looped)
        .field("reversed", &FlxAnimation::reversed)
        .field("flipX", &FlxAnimation::flipX)
        .field("flipY", &FlxAnimation::flipY)
        .readOnly("numFrames", &FlxAnimation::get_numFrames)
        .field("_frameTimer", &FlxAnimation::_frameTimer)
        // A copy of the frame indices: the list itself may be shared with the frames' prefix
        // lists, so it changes only through the controller's append operations.
        .readOnly("frames",
                  [](const FlxAnimation& a) { return a.frames ? *a.frames : std::vector<int32_t>(); })
        .method("play", &FlxAnimation::play, defaults(false, false, 0))
        .method("restart", &FlxAnimation::restart)
        .method("stop", &FlxAnimation::stop)
        .method("reset", &FlxAnimation::reset)
        .method("finish", &FlxAnimation::finish)
        .method("pause", &FlxAnimation::pause)
        .method("resume", &FlxAnimation::resume)
        .method("reverse", &FlxAnimation::reverse);

    using graphics::FlxGraphic;
    // The picture is replaced through set_bitmap, while width and height can only be read, so the
    // size cannot be set apart from the picture. useCount and destroyOnNoUse also go through
    // setters; they must not be turned into plain fields, as the setters are where the graphic can
    // react to a change. The static makers take their optional arguments from the right:
    // fromBitmapData fills in three, but fromGraphic, fromFrames and fromRectangle only two.
    // imageFrame and atlasFrames cast constness away because reading them can create the
    // collection.
    define<FlxGraphic>("flixel.graphics.FlxGraphic")
        .readOnly("key", &FlxGraphic::key)
        .readOnly("width", &FlxGraphic::width)
        .readOnly("height", &FlxGraphic::height)
        .field("assetsKey", &FlxGraphic::assetsKey)
        .field("persist", &FlxGraphic::persist)
        .field("unique", &FlxGraphic::unique)
        .readOnly("isDumped", &FlxGraphic::isDumped)
        .readOnly("canBeDumped", &FlxGraphic::get_canBeDumped)
        .property("useCount", &FlxGraphic::get_useCount, &FlxGraphic::set_useCount)
        .property("destroyOnNoUse", &FlxGraphic::get_destroyOnNoUse, &FlxGraphic::set_destroyOnNoUse)
        .property("bitmap", &FlxGraphic::bitmap, &FlxGraphic::set_bitmap)
        .field("assetsClass", &FlxGraphic::assetsClass)
        .field("shader", &FlxGraphic::shader)
        .readOnly("frameCollectionTypes", &FlxGraphic::frameCollectionTypes)
        // Made on first read, as the graphic's own getters do.
        .readOnly("imageFrame",
                  [](const FlxGraphic& g) { return const_cast<FlxGraphic&>(g).get_imageFrame(); })
        .readOnly("atlasFrames",
                  [](const FlxGraphic& g) { return const_cast<FlxGraphic&>(g).get_atlasFrames(); })
        .staticField("defaultPersist", &FlxGraphic::defaultPersist)
        .staticMethod("fromAssetKey", &FlxGraphic::fromAssetKey, defaults(false, "", true))
        .staticMethod("fromClass", &FlxGraphic::fromClass, defaults(false, "", true))
        .staticMethod("fromBitmapData", &FlxGraphic::fromBitmapData, defaults(false, "", true))
        .staticMethod("fromGraphic", &FlxGraphic::fromGraphic, defaults(false, ""))
        .staticMethod("fromFrame", &FlxGraphic::fromFrame, defaults(false, "", true))
        .staticMethod("fromFrames", &FlxGraphic::fromFrames, defaults(false, ""))
        .staticMethod("fromRectangle", &FlxGraphic::fromRectangle, defaults(false, ""))
        .staticMethod("createGraphic", &FlxGraphic::createGraphic, defaults(false, true))
        .staticMethod("getBitmap", &FlxGraphic::getBitmap)
        .method("destroy", &FlxGraphic::destroy)
        .method("destroyed", &FlxGraphic::destroyed)
        .method("dump", &FlxGraphic::dump)
        .method("undump", &FlxGraphic::undump)
        .method("onContext", &FlxGraphic::onContext)
        .method("onAssetsReload", &FlxGraphic::onAssetsReload)
        .method("getBitmapFromSystem", &FlxGraphic::getBitmapFromSystem)
        // The kind: 0 image, 1 tiles, 2 atlas, 3 font, 4 user, 5 filter.
        .method("getFramesCollections", &FlxGraphic::getFramesCollections)
        .method("addFrameCollection", &FlxGraphic::addFrameCollection)
        .method("removeFrameCollection", &FlxGraphic::removeFrameCollection)
        .method("getEmptyFrame", &FlxGraphic::getEmptyFrame)
        .method("forgetCollections", &FlxGraphic::forgetCollections);

    using graphics::FlxBitmapClass;
    // Lets name-based code build a bitmap class from a name and a function that makes it. Both
    // arguments are optional, and both fields stay writable afterwards, so an object can be made
    // first and completed later.
    define<FlxBitmapClass>("flixel.graphics.FlxBitmapClass")
        .constructor(
            [](const std::string& name, decltype(FlxBitmapClass::make) make) {
                // The braces fill the members by position, so name and make must stay in this
                // order. The function is moved in because the lambda owns its copy of it. The
                // temporary is then used to create the shared object.
                return std::make_shared<FlxBitmapClass>(FlxBitmapClass{name, std::move(make)});
            },
            defaults("", nullptr))
        .field("name", &FlxBitmapClass::name)
        .field("make", &FlxBitmapClass::make);

    // The default shader's parameters read and write as lists of values (null when undeclared).
    using graphics::tile::FlxGraphicsShader;
    // All five parameter properties go through the two helpers above. If a shader's sources leave
    // out colorOffset, reading it gives null and writing it throws, while alpha and the others go
    // on working. The three index entries are plain numbers and read only. A parameter added to
    // the shader needs the same getter and setter pair; binding the pointer directly would lose
    // the null and error handling.
    define<FlxGraphicsShader>("flixel.graphics.tile.FlxGraphicsShader")
        .constructorOf<std::string, std::string>(defaults("", ""))
        .staticMethod("defaultVertexSource", &FlxGraphicsShader::defaultVertexSource)
        .staticMethod("defaultFragmentSource", &FlxGraphicsShader::defaultFragmentSource)
        .staticMethod("fragmentHeader", &FlxGraphicsShader::fragmentHeader)
        .staticMethod("withFragmentHeader", &FlxGraphicsShader::withFragmentHeader)
        .property(
            "alpha", [](const FlxGraphicsShader& s) { return parameterValues(s.alpha); },
            [](FlxGraphicsShader& s, const Value& v) { setParameterValues(s.alpha, v); })
        .property(
            "colorMultiplier", [](const FlxGraphicsShader& s) { return parameterValues(s.colorMultiplier); },
            [](FlxGraphicsShader& s, const Value& v) { setParameterValues(s.colorMultiplier, v); })
        .property(
            "colorOffset", [](const FlxGraphicsShader& s) { return parameterValues(s.colorOffset); },
            [](FlxGraphicsShader& s, const Value& v) { setParameterValues(s.colorOffset, v); })
        .property(
            "hasColorTransform",
            [](const FlxGraphicsShader& s) { return parameterValues(s.hasColorTransform); },
            [](FlxGraphicsShader& s, const Value& v) { setParameterValues(s.hasColorTransform, v); })
        .property(
            "hasTransform", [](const FlxGraphicsShader& s) { return parameterValues(s.hasTransform); },
            [](FlxGraphicsShader& s, const Value& v) { setParameterValues(s.hasTransform, v); })
        .readOnly("alphaIndex", &FlxGraphicsShader::alphaIndex)
        .readOnly("colorMultiplierIndex", &FlxGraphicsShader::colorMultiplierIndex)
        .readOnly("colorOffsetIndex", &FlxGraphicsShader::colorOffsetIndex);

    using graphics::atlas::FlxAtlas;
    using graphics::atlas::FlxAtlasEntry;
    using graphics::atlas::FlxNode;
    // One node of the atlas's packing tree, linked through left and right. Those links, along with
    // key, filled, rotated and rect, are bare fields: a write by name updates nothing else, so
    // whoever changes them must keep the tree consistent with the atlas that uses it. width and
    // height have setters, whereas x, y and isEmpty only have getters.
    define<FlxNode>("flixel.graphics.atlas.FlxNode")
        .field("key", &FlxNode::key)
        .field("filled", &FlxNode::filled)
        .field("rotated", &FlxNode::rotated)
        .field("left", &FlxNode::left)
        .field("right", &FlxNode::right)
        .field("rect", &FlxNode::rect)
        .property("width", &FlxNode::get_width, &FlxNode::set_width)
        .property("height", &FlxNode::get_height, &FlxNode::set_height)
        .readOnly("x", &FlxNode::get_x)
        .readOnly("y", &FlxNode::get_y)
        .readOnly("isEmpty", &FlxNode::get_isEmpty)
        .method("canPlace", &FlxNode::canPlace)
        .method("getImageFrame", &FlxNode::getImageFrame)
        .method("getTileFrames", &FlxNode::getTileFrames, defaults(nullptr, nullptr))
        .method("destroy", &FlxNode::destroy);
    // Sizes, limits, powerOfTwo, persist and bitmapData are written through setters, but border,
    // allowRotation and root are bare fields. graphic and _graphic differ: the first calls
    // get_graphic, which is not const and may do work, and the second just reads the stored
    // member. The static point and matrix are returned by address, so name-based code sees the
    // same objects the atlas class uses, and not copies. The lower-level packing steps are
    // registered as well as the public calls; they work directly on the tree.
    define<FlxAtlas>("flixel.graphics.atlas.FlxAtlas")
        .field("name", &FlxAtlas::name)
        .field("border", &FlxAtlas::border)
        .field("allowRotation", &FlxAtlas::allowRotation)
        .field("root", &FlxAtlas::root)
        .property("width", &FlxAtlas::get_width, &FlxAtlas::set_width)
        .property("height", &FlxAtlas::get_height, &FlxAtlas::set_height)
        .property("minWidth", &FlxAtlas::minWidth, &FlxAtlas::set_minWidth)
        .property("minHeight", &FlxAtlas::minHeight, &FlxAtlas::set_minHeight)
        .property("maxWidth", &FlxAtlas::maxWidth, &FlxAtlas::set_maxWidth)
        .property("maxHeight", &FlxAtlas::maxHeight, &FlxAtlas::set_maxHeight)
        .property("powerOfTwo", &FlxAtlas::get_powerOfTwo, &FlxAtlas::set_powerOfTwo)
        .property("persist", &FlxAtlas::get_persist, &FlxAtlas::set_persist)
        .property("bitmapData", &FlxAtlas::bitmapData, &FlxAtlas::set_bitmapData)
        // The packing order of the images (read-only: it must match the nodes).
        .readOnly("keys", &FlxAtlas::keys)
        .readOnly("graphic", [](const FlxAtlas& a) { return const_cast<FlxAtlas&>(a).get_graphic(); })
        .readOnly("_graphic", &FlxAtlas::_graphic)
        .readOnly("_tempStorage", &FlxAtlas::_tempStorage)
        .staticReadOnly("point", [] { return &FlxAtlas::point; })
        .staticReadOnly("matrix", [] { return &FlxAtlas::matrix; })
        .staticReadOnly("defaultMinSize", &FlxAtlas::defaultMinSize)
        .staticReadOnly("defaultMaxSize", &FlxAtlas::defaultMaxSize)
        .method(
            "addNode",
            [](FlxAtlas& a, const Value& graphic, const std::optional<std::string>& key) {
                // The graphic arrives as an untyped Value, and graphicAsset turns it into the form
                // addNode takes. Only the key has a default: when it is left out, addNode receives
                // an empty optional rather than an empty string.
                return a.addNode(graphicAsset(graphic), key);
            },
            defaults(nullptr))
        .method(
            "addNodeWithSpacesAndBorders",
            [](FlxAtlas& a, const Value& graphic, const std::optional<std::string>& key,
               const math::FlxPointPtr& tileSize, const math::FlxPointPtr& tileSpacing,
               const math::FlxPointPtr& tileBorder, const math::FlxRectPtr& region) {
                // Same conversion as in addNode. The two defaults belong to tileBorder and region,
                // so key, tileSize and tileSpacing must be supplied here, although key may be left
                // out in addNode.
                return a.addNodeWithSpacesAndBorders(graphicAsset(graphic), key, tileSize, tileSpacing,
                                                     tileBorder, region);
            },
            defaults(nullptr, nullptr))
        .method("addNodes", &FlxAtlas::addNodes)
        // Entries given as a list handle of flixel.graphics.atlas.FlxAtlasEntry.
        .method("addFromAtlasObjects",
                [](FlxAtlas& a, const std::vector<std::shared_ptr<FlxAtlasEntry>>& list) -> FlxAtlas& {
                    // addFromAtlasObjects takes entries by value, whereas name-based code holds
                    // them through shared pointers, so a plain list is built for the call.
                    std::vector<FlxAtlasEntry> entries;
                    // Null handles are dropped and the rest keep their order: a list of three
                    // whose second element is null gives two entries, the first and the third. An
                    // empty list still results in a call, with no entries.
                    for (const auto& e : list)
                        if (e) entries.push_back(*e);
                    // The atlas itself is returned by reference, so calls by name can be chained
                    // on the same object.
                    return a.addFromAtlasObjects(entries);
                })
        .method("createQueue", &FlxAtlas::createQueue)
        .method("addToQueue", &FlxAtlas::addToQueue)
        .method("generateFromQueue", &FlxAtlas::generateFromQueue)
        .method("getAtlasFrames", &FlxAtlas::getAtlasFrames)
        .method("getNode", &FlxAtlas::getNode)
        .method("hasNodeWithName", &FlxAtlas::hasNodeWithName)
        .method("getLibGdxData", &FlxAtlas::getLibGdxData)
        .method("clear", &FlxAtlas::clear)
        .method("destroy", &FlxAtlas::destroy)
        .method("onClear", &FlxAtlas::onClear)
        .staticMethod("getNextPowerOfTwo", &FlxAtlas::getNextPowerOfTwo)
        .method("initRoot", &FlxAtlas::initRoot)
        .method("insertFirstNodeInRoot", &FlxAtlas::insertFirstNodeInRoot)
        .method("tryInsert", &FlxAtlas::tryInsert)
        .method("findNodeToInsert", &FlxAtlas::findNodeToInsert)
        .staticMethod("needToDivideHorizontally", &FlxAtlas::needToDivideHorizontally)
        .method("divideNode", &FlxAtlas::divideNode, defaults(nullptr, "", false))
        .method("wrapRoot", &FlxAtlas::wrapRoot)
        .method("expand", &FlxAtlas::expand)
        .method("expandRoot", &FlxAtlas::expandRoot, defaults(false))
        .method("expandBitmapData", &FlxAtlas::expandBitmapData)
        .method("addNodeToAtlasFrames", &FlxAtlas::addNodeToAtlasFrames)
        .staticMethod("deleteSubtree", &FlxAtlas::deleteSubtree)
        .method("bitmapSorter", &FlxAtlas::bitmapSorter);

    // The loading screens: the display kit's protocol calls, each reachable by name (the frame and
    // stage events carry nothing the screens read, so they are made for the call).
    using system::DefaultPreloader;
    // The base of the three loading screens, so it comes first. It is made with no arguments.
    // UNLOAD is read through a lambda that builds a std::string from the constant, giving each
    // reader its own copy.
    define<DefaultPreloader>("flixel.system._FlxBasePreloader.DefaultPreloader")
        .constructorOf<>()
        .staticReadOnly("UNLOAD", [] { return std::string(DefaultPreloader::UNLOAD); })
        .method("onInit", &DefaultPreloader::onInit)
        .method("onLoaded", &DefaultPreloader::onLoaded)
        .method("onUpdate", &DefaultPreloader::onUpdate);
    using system::FlxBasePreloader;
    // Registers onInit, onLoaded and onUpdate again with this class's own members, in addition to
    // what it extends. The underscored entries are the screen's working state as bare fields:
    // writing _percent or _loaded changes the value and runs nothing, so create, update and
    // destroy have to be called separately for any effect on screen.
    define<FlxBasePreloader>("flixel.system.FlxBasePreloader")
        .extends<DefaultPreloader>()
        .constructorOf<double>(defaults(0))
        .method("onInit", &FlxBasePreloader::onInit)
        .method("onLoaded", &FlxBasePreloader::onLoaded)
        .method("onUpdate", &FlxBasePreloader::onUpdate)
        .method(
            "onEnterFrame",
            [](FlxBasePreloader& p, const Value&) {
                // Whatever argument the caller passes is ignored, and leaving it out is equally
                // valid. A new event is made for each call.
                platform::Event e("enterFrame");
                // The event lives on the stack and is gone when the call returns, so onEnterFrame
                // must not keep a reference to it.
                p.onEnterFrame(e);
            },
            defaults(nullptr))
        .method("create", &FlxBasePreloader::create)
        .method("destroy", &FlxBasePreloader::destroy)
        .method("update", &FlxBasePreloader::update)
        .field("minDisplayTime", &FlxBasePreloader::minDisplayTime)
        .field("_percent", &FlxBasePreloader::_percent)
        .field("_width", &FlxBasePreloader::_width)
        .field("_height", &FlxBasePreloader::_height)
        .field("_loaded", &FlxBasePreloader::_loaded)
        .field("_destroyed", &FlxBasePreloader::_destroyed)
        .field("_startTime", &FlxBasePreloader::_startTime);
    // Extends the base screen with its visible parts, and registers create, update and destroy
    // against its own members. Entries such as onEnterFrame and minDisplayTime are not repeated,
    // as they come from FlxBasePreloader. The display objects are writable fields; replacing one
    // by name only changes the member, and does not by itself swap what is already on the display
    // list.
    define<system::FlxPreloader>("flixel.system.FlxPreloader")
        .extends<FlxBasePreloader>()
        .constructorOf<double>(defaults(0))
        .field("_buffer", &system::FlxPreloader::_buffer)
        .field("_bmpBar", &system::FlxPreloader::_bmpBar)
        .field("_text", &system::FlxPreloader::_text)
        .field("_logo", &system::FlxPreloader::_logo)
        .field("_logoGlow", &system::FlxPreloader::_logoGlow)
        .method("create", &system::FlxPreloader::create)
        .method("update", &system::FlxPreloader::update)
        .method("destroy", &system::FlxPreloader::destroy)
        .staticMethod("graphicLogoLight", &system::FlxPreloader::graphicLogoLight)
        .staticMethod("graphicLogoCorners", &system::FlxPreloader::graphicLogoCorners);
    using system::ui::FlxSystemButton;
    // toggled is the one entry here with a setter, so it should be changed by name rather than
    // imitated by writing _mouseDown or toggleMode, which are bare fields. The four mouse handlers
    // are callable by name, which allows a press and release to be played without a real mouse.
    // This chain has no constructor entry, so it serves buttons that already exist.
    define<FlxSystemButton>("flixel.system.ui.FlxSystemButton")
        .field("enabled", &FlxSystemButton::enabled)
        // The display kit's bitmap of the icon, a handle; changed through changeIcon.
        .readOnly("_icon", &FlxSystemButton::_icon)
        .field("toggleMode", &FlxSystemButton::toggleMode)
        .property("toggled", &FlxSystemButton::toggled, &FlxSystemButton::set_toggled)
        .field("_mouseDown", &FlxSystemButton::_mouseDown)
        .field("upHandler", &FlxSystemButton::upHandler)
        .method("changeIcon", &FlxSystemButton::changeIcon)
        .method("destroy", &FlxSystemButton::destroy)
        .method("onMouseDown", &FlxSystemButton::onMouseDown)
        .method("onMouseUp", &FlxSystemButton::onMouseUp)
        .method("onMouseOver", &FlxSystemButton::onMouseOver)
        .method("onMouseOut", &FlxSystemButton::onMouseOut);

    using tweens::FlxTween;

    using util::FlxTimer;
    // The timer refers to its manager weakly, so manager reads as null once the manager is gone,
    // and the locked pointer keeps it alive only while the reader holds it. start() by name passes
    // 1, no callback and 1, which is a single run of one second. The timing values are offered
    // both as read-only entries and as get_ methods; each pair uses the same getter and should be
    // changed together. Writing active directly does not add the timer to its manager or take it
    // out, unlike start and cancel.
    define<FlxTimer>("flixel.util.FlxTimer")
        // Set once by the constructor.
        .readOnly("manager", [](const FlxTimer& t) { return t.manager.lock(); })
        .field("time", &FlxTimer::time)
        .field("loops", &FlxTimer::loops)
        .field("active", &FlxTimer::active)
        .readOnly("finished", &FlxTimer::finished)
        .field("onComplete", &FlxTimer::onComplete)
        // Kept by start and cancel, which add the timer to its manager and take it out.
        .readOnly("_inManager", &FlxTimer::inManager)
        .staticField("globalManager", &FlxTimer::globalManager)
        .readOnly("timeLeft", &FlxTimer::get_timeLeft)
        .readOnly("elapsedTime", &FlxTimer::get_elapsedTime)
        .readOnly("loopsLeft", &FlxTimer::get_loopsLeft)
        .readOnly("elapsedLoops", &FlxTimer::get_elapsedLoops)
        .readOnly("progress", &FlxTimer::get_progress)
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

    using util::FlxPath;

    using input::FlxPointer;
    using input::mouse::FlxMouse;
    using input::touch::FlxTouch;
    using input::touch::FlxTouchManager;
    // The replay's key states: read as a list handle of code-value pairs, written back with one.
    using system::replay::CodeValuePair;
    // General key handling comes from FlxKeyManager; only the correction table and the replay
    // calls are specific to the keyboard. playback takes an untyped value because its argument is
    // a list handle whose elements have to be checked one at a time.
    define<input::keyboard::FlxKeyboard>("flixel.input.keyboard.FlxKeyboard")
        // The corrected key codes by "<charCode>_<keyCode>", a read-only table.
        .readOnly("_nativeCorrection",
                  [](const input::keyboard::FlxKeyboard& k) {
                      // The table is built afresh on each read. Adding to or changing the returned
                      // record does not touch the keyboard's own corrections.
                      platform::Dynamic table = platform::Dynamic::record();
                      // Keys are copied as they are and the codes are wrapped as dynamic values;
                      // the record has one entry for each correction.
                      for (const auto& [key, code] : k._nativeCorrection)
                          table.set(key, platform::Dynamic(code));
                      return table;
                  })
        .extends<input::FlxKeyManager>()
        .method("record", &input::keyboard::FlxKeyboard::record)
        .method("playback", [](input::keyboard::FlxKeyboard& k, const reflect::Value& v) {
            // The cast gives null when the value holds some other kind of object, so the result
            // must be tested before use.
            const auto list = v.asObject().as<ListRef>();
            // The code below dereferences list without another test, so it depends on wrongKind
            // not returning. The first argument is the type name expected, and the value is passed
            // along for the error.
            if (!list) detail::wrongKind("flixel.reflect.List", v);
            // Pairs are copied out of their handles, because playback takes them as plain values.
            std::vector<CodeValuePair> states;
            // Elements that are not code-value pairs are skipped without an error: a list of three
            // with one foreign element plays back two states, in their original order. Each
            // element is checked by its own cast, so mixed lists are accepted.
            for (int32_t i = 0; i < list->length(); ++i)
                if (const auto pair = list->get(i).asObject().as<CodeValuePair>()) states.push_back(*pair);
            // Called even when no pair was found, so an empty list reaches the keyboard as an
            // empty set of states and is not ignored.
            k.playback(states);
        });

    // The five listeners are wrapped in lambdas because a member pointer cannot carry C++ default
    // arguments; the direct calls can leave the event out. The loop's timing values such as
    // _total, _accumulator and _elapsedMS are bare fields that can be set by name, for instance to
    // bring the clock to a known point before calling step or update. Writing _requestedState only
    // records the wish on the member, and _state cannot be written, so the two can differ until
    // the game acts on the request.
    define<FlxGame>("flixel.FlxGame")
        .field("focusLostFramerate", &FlxGame::focusLostFramerate)
        // The display kit's filters as handles, set as a list.
        .readOnly("_filters", &FlxGame::_filters)
        .method("setFilters", &FlxGame::setFilters)
        .field("filtersEnabled", &FlxGame::filtersEnabled)
        .readOnly("ticks", &FlxGame::ticks)
        .field("soundTray", &FlxGame::soundTray)
        .field("getTimer", &FlxGame::getTimer)
        // The loop's state. The step lengths and the accumulation cap are the frame-rate setters'
        // (FlxG.updateFramerate, FlxG.drawFramerate), and a switch is asked for through
        // _requestedState: those read only.
        .field("_gameJustStarted", &FlxGame::_gameJustStarted)
        .field("_initialState", &FlxGame::_initialState)
        .readOnly("_state", &FlxGame::_state)
        .field("_total", &FlxGame::_total)
        .field("_startTime", &FlxGame::_startTime)
        .field("_accumulator", &FlxGame::_accumulator)
        .field("_elapsedMS", &FlxGame::_elapsedMS)
        .readOnly("_stepMS", &FlxGame::_stepMS)
        .readOnly("_stepSeconds", &FlxGame::_stepSeconds)
        .readOnly("_maxAccumulation", &FlxGame::_maxAccumulation)
        .field("_lostFocus", &FlxGame::_lostFocus)
        .readOnly("_inputContainer", &FlxGame::_inputContainer)
        .field("_customSoundTray", &FlxGame::_customSoundTray)
        .field("_skipSplash", &FlxGame::_skipSplash)
        .field("_startFullscreen", &FlxGame::_startFullscreen)
        .field("_requestedState", &FlxGame::_requestedState)
        .field("_resetGame", &FlxGame::_resetGame)
        // The display kit's event listeners, called by name without their event.
        .method("create", [](FlxGame& g) { g.create(); })
        .method("onEnterFrame", [](FlxGame& g) { g.onEnterFrame(); })
        .method("onFocus", [](FlxGame& g) { g.onFocus(); })
        .method("onFocusLost", [](FlxGame& g) { g.onFocusLost(); })
        .method("onResize", [](FlxGame& g) { g.onResize(); })
        .method("step", &FlxGame::step)
        .method("update", &FlxGame::update)
        .method("updateElapsed", &FlxGame::updateElapsed)
        .method("updateInput", &FlxGame::updateInput)
        .method("draw", &FlxGame::draw)
        .method("switchState", &FlxGame::switchState)
        .method("resetGame", &FlxGame::resetGame)
        .method("gameStart", &FlxGame::gameStart)
        .method("getTicks", &FlxGame::getTicks)
        .method("resizeGame", &FlxGame::resizeGame)
        .method("handleReplayRequests", &FlxGame::handleReplayRequests);

    // Inert here (see the class): made and called by name so code written against it runs.
    using effects::postprocess::PostProcess;
    // The method names and optional arguments are what callers depend on here, so they should stay
    // stable even though the calls have no visible result. The constructor's string, enable's
    // argument and the last argument of set_to may be left out; setUniform has no defaults.
    define<PostProcess>("flixel.effects.postprocess.PostProcess")
        .constructorOf<std::string>(defaults(""))
        .method("enable", &PostProcess::enable, defaults(nullptr))
        .method("update", &PostProcess::update)
        .method("render", &PostProcess::render)
        .method("capture", &PostProcess::capture)
        .method("rebuild", &PostProcess::rebuild)
        .method("setUniform", &PostProcess::setUniform)
        .method("set_to", &PostProcess::set_to, defaults(nullptr));
}

}  // namespace flixel::reflect
