/*
 * Moves the point along a straight line by adding the eased share of the whole offset to the
 * start.
 */
#include "engine/tweens/motion/LinearMotion.h"

#include <cmath>

namespace flixel::tweens::motion {

LinearMotion::LinearMotion(TweenOptions options, std::shared_ptr<FlxTweenManager> manager_)
    : Motion(std::move(options), std::move(manager_)) {}

LinearMotion& LinearMotion::setMotion(double fromX, double fromY, double toX, double toY,
                                      double durationOrSpeed, bool useDuration) {
    _distance = -1;
    x = _fromX = fromX;
    y = _fromY = fromY;
    _moveX = toX - fromX;
    _moveY = toY - fromY;
    // The offsets must be set first, as get_distance() reads them: offsets 30 and 40 give 50,
    // which at speed 25 lasts 2 seconds.
    duration = useDuration ? durationOrSpeed : get_distance() / durationOrSpeed;
    start();
    return *this;
}

double LinearMotion::get_distance() {
    if (_distance >= 0) return _distance;
    return _distance = std::sqrt(_moveX * _moveX + _moveY * _moveY);
}

void LinearMotion::update(double elapsed) {
    Motion::update(elapsed);
    x = _fromX + _moveX * scale;
    y = _fromY + _moveY * scale;
    // Exact comparison works because a scale of 1 yields the very same sums; the flag then
    // triggers the final placing below.
    if (x == _fromX + _moveX && y == _fromY + _moveY && active && _secondsSinceStart >= duration)
        finished = true;
    if (finished) postUpdate();
}

}  // namespace flixel::tweens::motion
