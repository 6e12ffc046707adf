#pragma once

#include "engine/tweens/motion/Motion.h"

namespace flixel::tweens::motion {

// Moves an object along a quadratic curve with one control point.
class QuadMotion : public Motion {
public:
    double _distance = -1;
    double _fromX = 0;
    double _fromY = 0;
    double _toX = 0;
    double _toY = 0;
    double _controlX = 0;
    double _controlY = 0;

    QuadMotion(TweenOptions options = {}, std::shared_ptr<FlxTweenManager> manager = nullptr);

    QuadMotion& setMotion(double fromX, double fromY, double controlX, double controlY, double toX,
                          double toY, double durationOrSpeed, bool useDuration = true);
    // The arc length of the curve.
    double get_distance() const;

    void update(double elapsed) override;

    // Arc length of a quadratic curve in closed form; curves where that form breaks down (a
    // control point on the line through the ends) are measured along the curve instead.
    static double curveLength(double fromX, double fromY, double controlX, double controlY, double toX,
                              double toY);
};

}  // namespace flixel::tweens::motion
