#pragma once

#include "engine/tweens/motion/Motion.h"

namespace flixel::tweens::motion {

// Moves an object along a straight line.
class LinearMotion : public Motion {
public:
    double _fromX = 0;
    double _fromY = 0;
    double _moveX = 0;
    double _moveY = 0;
    double _distance = -1;  // cached length; -1 until computed

    LinearMotion(TweenOptions options = {}, std::shared_ptr<FlxTweenManager> manager = nullptr);

    // With useDuration false, durationOrSpeed is a speed in pixels per second.
    LinearMotion& setMotion(double fromX, double fromY, double toX, double toY, double durationOrSpeed,
                            bool useDuration = true);
    double get_distance();

    void update(double elapsed) override;
};

}  // namespace flixel::tweens::motion
