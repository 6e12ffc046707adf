/*
 * Turns a sprite's angle into a frame of a sheet baked at equal steps of rotation: set_angle finds
 * the nearest step, and set_curIndex hands it on to the controller.
 */
#include "engine/animation/FlxPrerotatedAnimation.h"

#include <cmath>

#include "engine/animation/FlxAnimationController.h"
#include "platform/Error.h"

namespace flixel::animation {

FlxPrerotatedAnimation::FlxPrerotatedAnimation(FlxAnimationController* parent_, double baked_)
    : FlxBaseAnimation(parent_, PREROTATED), baked(baked_) {
    rotations = static_cast<int32_t>(std::floor(360.0 / baked + 0.5));
}

double FlxPrerotatedAnimation::set_angle(double value) {
    if (std::isnan(value)) throw platform::Error("angle must not be NaN");
    double deg = std::floor(std::fmod(value, 360.0));
    while (deg < 0) deg += 360;
    // Fewer than one rotation (a step above 720 degrees) leaves the frame as it is.
    if (rotations > 0) {
        // With baked at 22.5 there are 16 rotations, and 350 degrees gives floor(15.56 + 0.5) =
        // 16, which the modulo wraps to 0.
        int32_t index = static_cast<int32_t>(std::floor(deg / baked + 0.5)) % rotations;
        if (index != curIndex) set_curIndex(index);
    }
    // Stored as given, neither wrapped nor floored.
    angle = value;
    return value;
}

int32_t FlxPrerotatedAnimation::set_curIndex(int32_t value) {
    curIndex = value;
    if (parent) parent->set_frameIndex(value);
    return value;
}

std::shared_ptr<FlxBaseAnimation> FlxPrerotatedAnimation::clone(FlxAnimationController* newParent) {
    return std::make_shared<FlxPrerotatedAnimation>(newParent, baked);
}

}  // namespace flixel::animation
