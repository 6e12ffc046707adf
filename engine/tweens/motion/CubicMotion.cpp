/*
 * Evaluates a cubic Bezier curve at the eased scale and hands the point to the base class for
 * placing.
 */
#include "engine/tweens/motion/CubicMotion.h"

namespace flixel::tweens::motion {

CubicMotion::CubicMotion(TweenOptions options, std::shared_ptr<FlxTweenManager> manager_)
    : Motion(std::move(options), std::move(manager_)) {}

CubicMotion& CubicMotion::setMotion(double fromX, double fromY, double aX, double aY, double bX, double bY,
                                    double toX, double toY, double duration_) {
    x = _fromX = fromX;
    y = _fromY = fromY;
    _aX = aX;
    _aY = aY;
    _bX = bX;
    _bY = bY;
    _toX = toX;
    _toY = toY;
    duration = duration_;
    start();
    return *this;
}

void CubicMotion::update(double elapsed) {
    Motion::update(elapsed);
    const double t = scale;
    // This is the curve multiplied out by powers of t: at 0 only the start remains, and at 1 the
    // control points cancel and leave the end.
    x = t * t * t * (_toX + 3 * (_aX - _bX) - _fromX) + 3 * t * t * (_fromX - 2 * _aX + _bX) +
        3 * t * (_aX - _fromX) + _fromX;
    y = t * t * t * (_toY + 3 * (_aY - _bY) - _fromY) + 3 * t * t * (_fromY - 2 * _aY + _bY) +
        3 * t * (_aY - _fromY) + _fromY;
    // Motion::update placed the previous point, so the last one needs its own placing.
    if (finished) postUpdate();
}

}  // namespace flixel::tweens::motion
