#pragma once

#include "engine/tweens/motion/Motion.h"

namespace flixel::tweens::motion {

// Moves an object once around a circle. The start angle is in degrees, counter-clockwise on
// screen (90 is above the centre).
class CircularMotion : public Motion {
public:
    double angle = 0;  // radians
    double _radius = 0;
    double _centerX = 0;
    double _centerY = 0;
    double _angleStart = 0;
    double _angleFinish = 0;  // a signed full turn

    CircularMotion(TweenOptions options = {}, std::shared_ptr<FlxTweenManager> manager = nullptr);

    // The point starts on the circle at the start angle.
    CircularMotion& setMotion(double centerX, double centerY, double radius, double angle, bool clockwise,
                              double durationOrSpeed, bool useDuration = true);
    double get_circumference() const;

    void update(double elapsed) override;
};

}  // namespace flixel::tweens::motion
