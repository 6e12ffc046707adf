/*
 * Publishes the animation classes to the reflection registry, so that their members can be read,
 * written and called by name. registerAnimations covers the controller, the base animation and the
 * frame-sequence animation; registerPrerotatedAnimation covers the prerotated one, built on the
 * same base. Values whose change has side effects are bound to their setters, while plain state is
 * bound as a field and written straight into the object. The sprite and the controller are held
 * inside as raw pointers, so two helpers turn them into owning handles before they are handed out.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/animation/FlxPrerotatedAnimation.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/group/FlxGroup.h"
#include "engine/reflect/Registry.h"

namespace flixel::reflect {

namespace {

// A controller's sprite, kept alive as the sprite's owner keeps it (null when the sprite is not
// held by a shared pointer or was never set).
std::shared_ptr<FlxSprite> spriteOf(const animation::FlxAnimationController& c) {
    // destroy sets the controller's sprite to null, so this is an ordinary state and not an error.
    if (!c._sprite) return nullptr;
    // For a sprite that no shared pointer owns, weak_from_this is empty and locking it yields
    // null; shared_from_this would throw there.
    auto owner = c._sprite->weak_from_this().lock();
    // The aliasing constructor shares the owner's count but points at the sprite as FlxSprite, so
    // the result keeps the whole object alive whatever type the owner pointer has.
    return owner ? std::shared_ptr<FlxSprite>(owner, c._sprite) : nullptr;
}

// An animation's controller, through the sprite that owns it: the animation's own pointer to it
// does not keep it alive.
std::shared_ptr<animation::FlxAnimationController> controllerOf(animation::FlxAnimationController* c) {
    if (!c) return nullptr;
    auto sprite = spriteOf(*c);
    // The sprite may hold another controller than the one asked for. Handing that one out would
    // name the wrong parent, so the answer is null unless both are the same object.
    if (!sprite || sprite->animation.get() != c) return nullptr;
    return sprite->animation;
}

}  // namespace

// Animations and the sprite's animation controller.
void registerAnimations() {
    using namespace flixel;

    using animation::FlxAnimation;
    using animation::FlxAnimationController;
    using animation::FlxBaseAnimation;
    // The defaults fill the trailing parameters: the 30, true, false, false of the add methods
    // stand for frameRate, looped, flipX and flipY. "add" needs a lambda because the method is
    // overloaded, and the overload picked here copies the index list, so the caller's list is
    // never shared with the animation.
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
                // The member wraps the function: the getter unwraps it with function(), and the
                // setter assigns the bare function back into the wrapper.
                c.finishCallback = f;
            })
        .property(
            "callback", [](const FlxAnimationController& c) { return c.callback.function(); },
            [](FlxAnimationController& c, const FlxAnimationController::FrameCallback::Function& f) {
                // A function set here is called by fireCallback with three arguments: the
                // animation's name, the position in its list and the frame index in the sheet.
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
    // curIndex is written through set_curIndex, which passes the index on to the controller only
    // while this animation is the current one. parent is read-only and null when the controller
    // cannot be reached through a sprite that a shared pointer owns.
    define<FlxBaseAnimation>("flixel.animation.FlxBaseAnimation")
        .field("name", &FlxBaseAnimation::name)
        .property("curIndex", &FlxBaseAnimation::curIndex, &FlxBaseAnimation::set_curIndex)
        .readOnly("parent", [](const FlxBaseAnimation& a) { return controllerOf(a.parent); })
        .method("destroy", &FlxBaseAnimation::destroy)
        .method("update", &FlxBaseAnimation::update)
        .method("clone", &FlxBaseAnimation::clone);
    // frameRate and curFrame need their setters: set_frameRate also derives the delay (a rate of
    // 25 gives 0.04 seconds, 0 or less gives 0), and set_curFrame also moves the shown frame and
    // may report the finish. delay and _frameTimer are plain fields, so any number can arrive in
    // them; FlxAnimation::update checks both before it steps.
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
}

// Prerotated animations.
void registerPrerotatedAnimation() {
    using namespace graphics::frames;

    using animation::FlxPrerotatedAnimation;
    // The angle can be set both as a property and by calling set_angle; both run the same setter.
    // PREROTATED is handed out as a fresh string.
    define<FlxPrerotatedAnimation>("flixel.animation.FlxPrerotatedAnimation")
        .extends<animation::FlxBaseAnimation>()
        .method("set_angle", &FlxPrerotatedAnimation::set_angle)
        .property("angle", &FlxPrerotatedAnimation::angle, &FlxPrerotatedAnimation::set_angle)
        // The sheet's shape, fixed when the controller makes it: the angle maps onto these.
        .readOnly("rotations", &FlxPrerotatedAnimation::rotations)
        .readOnly("baked", &FlxPrerotatedAnimation::baked)
        .staticReadOnly("PREROTATED", [] { return std::string(FlxPrerotatedAnimation::PREROTATED); });
}

}  // namespace flixel::reflect
