/*
 * Turns a sprite by recomputing the angle from start, signed range and scale on every update, so
 * rounding errors don't build up from frame to frame. The sprite is optional; without one, only
 * the angle field changes.
 */
#include "engine/tweens/misc/AngleTween.h"

#include <cmath>

#include "engine/core/FlxSprite.h"

namespace flixel::tweens::misc {

AngleTween::AngleTween(TweenOptions options, std::shared_ptr<FlxTweenManager> manager_)
    : FlxTween(std::move(options), std::move(manager_)) {}

AngleTween& AngleTween::tween(double fromAngle, double toAngle, double duration_,
                              std::shared_ptr<FlxSprite> sprite_) {
    angle = _start = fromAngle;
    _range = toAngle - fromAngle;
    sprite = std::move(sprite_);
    if (sprite) sprite->set_angle(std::fmod(fromAngle, 360.0));
    duration = duration_;
    start();
    return *this;
}

void AngleTween::update(double elapsed) {
    FlxTween::update(elapsed);
    // Read scale after the base update. From 350 to 370, a scale of 1 gives 370 here and 10 on the
    // sprite.
    angle = _start + _range * scale;
    // Truncated remainder: the sign of the angle is kept.
    if (sprite) sprite->set_angle(std::fmod(angle, 360.0));
}

bool AngleTween::isTweenOf(const reflect::ObjectRef& object, const std::string* field) const {
    // The cast to void yields the address of the complete object, whichever base the pointer is
    // typed as.
    return sprite && object.identity() == dynamic_cast<const void*>(sprite.get()) &&
           (!field || *field == "angle");
}

void AngleTween::destroy() {
    FlxTween::destroy();
    sprite = nullptr;
}

}  // namespace flixel::tweens::misc
