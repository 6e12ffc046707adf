#pragma once

#include <cstdint>
#include <memory>

#include "engine/animation/FlxBaseAnimation.h"

namespace flixel::animation {

// The single animation of a sprite with baked rotations: its frame follows the sprite's angle.
class FlxPrerotatedAnimation : public FlxBaseAnimation {
public:
    static constexpr const char* PREROTATED = "prerotated_animation";

    int32_t rotations = 0;
    double baked = 0;
    double angle = 0;  // written through set_angle

    FlxPrerotatedAnimation(FlxAnimationController* parent, double baked);

    double set_angle(double value);
    int32_t set_curIndex(int32_t value) override;
    std::shared_ptr<FlxBaseAnimation> clone(FlxAnimationController* newParent) override;
};

}  // namespace flixel::animation
