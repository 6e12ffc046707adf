/*
 * Moves the point along a quadratic Bezier curve, and measures such curves so that a speed can be
 * turned into a duration.
 */
#include "engine/tweens/motion/QuadMotion.h"

#include <cmath>

namespace flixel::tweens::motion {

QuadMotion::QuadMotion(TweenOptions options, std::shared_ptr<FlxTweenManager> manager_)
    : Motion(std::move(options), std::move(manager_)) {}

QuadMotion& QuadMotion::setMotion(double fromX, double fromY, double controlX, double controlY, double toX,
                                  double toY, double durationOrSpeed, bool useDuration) {
    _distance = -1;
    x = _fromX = fromX;
    y = _fromY = fromY;
    _controlX = controlX;
    _controlY = controlY;
    _toX = toX;
    _toY = toY;
    // The control and end points must be stored before this, since get_distance() measures the
    // curve from them.
    duration = useDuration ? durationOrSpeed : get_distance() / durationOrSpeed;
    start();
    return *this;
}

double QuadMotion::get_distance() const {
    if (_distance >= 0) return _distance;
    return curveLength(_fromX, _fromY, _controlX, _controlY, _toX, _toY);
}

// Integrates the speed along the curve. The squared speed at t is A*t*t + B*t + C, so S is twice
// the speed at the end and C2 twice that at the start.
double QuadMotion::curveLength(double fromX, double fromY, double controlX, double controlY, double toX,
                               double toY) {
    const double ax = fromX - 2 * controlX + toX;
    const double ay = fromY - 2 * controlY + toY;
    const double bx = 2 * controlX - 2 * fromX;
    const double by = 2 * controlY - 2 * fromY;
    const double A = 4 * (ax * ax + ay * ay);
    const double B = 4 * (ax * bx + ay * by);
    const double C = bx * bx + by * by;
    const double S = 2 * std::sqrt(A + B + C);
    const double A2 = std::sqrt(A);
    const double A32 = 2 * A * A2;
    const double C2 = 2 * std::sqrt(C);
    const double BA = B / A2;
    const double length =
        (A32 * S + A2 * B * (S - C2) + (4 * C * A - B * B) * std::log((2 * A2 + BA + S) / (BA + C2))) /
        (4 * A32);
    // With the control point halfway between the ends, as in 0, 50, 100 on one axis, A is 0 and B
    // / A2 is NaN, so the result fails this test and the chords below give 100.
    if (std::isfinite(length)) return length;

    // The closed form divides by zero for straight curves; such a curve is a line (possibly
    // doubling back), whose length the sum of short chords gives to well within a pixel.
    constexpr int kSteps = 256;
    double total = 0;
    double px = fromX;
    double py = fromY;
    for (int i = 1; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double u = 1 - t;
        const double qx = u * u * fromX + 2 * u * t * controlX + t * t * toX;
        const double qy = u * u * fromY + 2 * u * t * controlY + t * t * toY;
        // Summing chord lengths rather than measuring end to end counts both ways of a curve that
        // doubles back.
        total += std::sqrt((qx - px) * (qx - px) + (qy - py) * (qy - py));
        px = qx;
        py = qy;
    }
    return total;
}

void QuadMotion::update(double elapsed) {
    Motion::update(elapsed);
    const double t = scale;
    const double u = 1 - t;
    x = u * u * _fromX + 2 * u * t * _controlX + t * t * _toX;
    y = u * u * _fromY + 2 * u * t * _controlY + t * t * _toY;
    // The base update placed the object at the earlier point, so the final point is placed here.
    if (finished) postUpdate();
}

}  // namespace flixel::tweens::motion
