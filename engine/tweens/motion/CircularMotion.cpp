/*
 * Moves the point once around a circle by adding a signed full turn, multiplied by the eased
 * scale, to the start angle.
 */
#include "engine/tweens/motion/CircularMotion.h"

#include <cmath>

namespace flixel::tweens::motion {

namespace {
constexpr double kPi = 3.141592653589793;
}

CircularMotion::CircularMotion(TweenOptions options, std::shared_ptr<FlxTweenManager> manager_)
    : Motion(std::move(options), std::move(manager_)) {}

CircularMotion& CircularMotion::setMotion(double centerX, double centerY, double radius, double angle_,
                                          bool clockwise, double durationOrSpeed, bool useDuration) {
    _centerX = centerX;
    _centerY = centerY;
    _radius = radius;
    // The sign flips because y grows downward: 90 becomes -pi/2, whose sine of -1 puts the point
    // above the centre. For the same reason a positive turn is clockwise.
    this->angle = _angleStart = angle_ * kPi / -180;
    _angleFinish = kPi * 2 * (clockwise ? 1 : -1);
    // On the circle from the first update on, rather than at the origin.
    x = _centerX + _radius * std::cos(_angleStart);
    y = _centerY + _radius * std::sin(_angleStart);
    // Needs _radius set already; a radius of 50 at speed 100 takes about 3.14 seconds.
    duration = useDuration ? durationOrSpeed : get_circumference() / durationOrSpeed;
    start();
    return *this;
}

double CircularMotion::get_circumference() const {
    return kPi * 2 * _radius;
}

void CircularMotion::update(double elapsed) {
    Motion::update(elapsed);
    angle = _angleStart + _angleFinish * scale;
    x = _centerX + _radius * std::cos(angle);
    y = _centerY + _radius * std::sin(angle);
    if (finished) postUpdate();
}

}  // namespace flixel::tweens::motion
