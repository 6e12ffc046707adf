#pragma once

#include "engine/tweens/motion/Motion.h"

namespace flixel::tweens::motion {

// Moves an object along a cubic curve through two control points.
class CubicMotion : public Motion {
public:
    double _fromX = 0;
    double _fromY = 0;
    double _toX = 0;
    double _toY = 0;
    double _aX = 0;
    double _aY = 0;
    double _bX = 0;
    double _bY = 0;

    CubicMotion(TweenOptions options = {}, std::shared_ptr<FlxTweenManager> manager = nullptr);

    CubicMotion& setMotion(double fromX, double fromY, double aX, double aY, double bX, double bY, double toX,
                           double toY, double duration);

    void update(double elapsed) override;
};

}  // namespace flixel::tweens::motion
