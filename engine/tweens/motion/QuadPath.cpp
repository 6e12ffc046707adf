/*
 * Moves the point along joined quadratic curves, each getting a share of the eased scale in
 * proportion to its length. Adding a point marks the measurements as stale, and updatePath()
 * renews them when setMotion() is called. Each update finds the curve that covers the current
 * scale, turns the scale into a fraction of that curve and evaluates it.
 */
#include "engine/tweens/motion/QuadPath.h"

#include "engine/tweens/motion/QuadMotion.h"
#include "platform/Error.h"

namespace flixel::tweens::motion {

QuadPath::QuadPath(TweenOptions options, std::shared_ptr<FlxTweenManager> manager_)
    : Motion(std::move(options), std::move(manager_)) {}

QuadPath& QuadPath::addPoint(double px, double py) {
    _updateCurve = true;
    _points.push_back(math::FlxPoint::get(px, py));
    return *this;
}

// With 3 points, index 4 gives point 1, -1 gives null and -3 gives the first point, as the
// remainder keeps the sign of the index.
math::FlxPointPtr QuadPath::getPoint(int32_t index) const {
    if (_points.empty()) throw platform::Error("No points have been added to the path yet.");
    const int32_t i = index % static_cast<int32_t>(_points.size());
    return i < 0 ? nullptr : _points[static_cast<size_t>(i)];
}

double QuadPath::getCurveLength(const math::FlxPoint& start, const math::FlxPoint& control,
                                const math::FlxPoint& finish) const {
    return QuadMotion::curveLength(start.get_x(), start.get_y(), control.get_x(), control.get_y(),
                                   finish.get_x(), finish.get_y());
}

// Neighbouring curves share an end point, so 5 points make 2 curves. Lengths 30 and 90 give
// _curveT the bounds 0, 0.25 and 1.
void QuadPath::updatePath() {
    if (_points.size() % 2 == 0 || _points.size() < 3)
        throw platform::Error(
            "A QuadPath must have at least 3 points to operate and number of points must be a odd.");
    if (!_updateCurve) return;
    _distance = 0;
    _updateCurve = false;
    _numSegs = static_cast<int32_t>((_points.size() - 1) / 2);
    const size_t segs = static_cast<size_t>(_numSegs);
    _curveD.assign(segs, 0);
    for (size_t j = 0; j < segs; ++j) {
        _curveD[j] = getCurveLength(*_points[2 * j], *_points[2 * j + 1], *_points[2 * j + 2]);
        _distance += _curveD[j];
    }
    _curveT.assign(segs, 0);
    double sum = 0;
    for (size_t j = 0; j < segs; ++j) {
        sum += _curveD[j];
        // A path of no length is shared out evenly instead of dividing by zero.
        _curveT[j] = _distance > 0 ? sum / _distance : static_cast<double>(j + 1) / static_cast<double>(segs);
    }
    // Rounding could leave the last sum just off 1, so it is set outright. The leading 0 then
    // gives each curve both a lower and an upper bound.
    _curveT[segs - 1] = 1;
    _curveT.insert(_curveT.begin(), 0);
}

QuadPath& QuadPath::setMotion(double durationOrSpeed, bool useDuration) {
    // Must come before start(), which takes the last curve from _numSegs when running backward.
    updatePath();
    if (useDuration) {
        duration = durationOrSpeed;
        _speed = _distance / durationOrSpeed;
    } else {
        duration = _distance / durationOrSpeed;
        _speed = durationOrSpeed;
    }
    start();
    return *this;
}

FlxTween& QuadPath::start() {
    _index = backward ? _numSegs - 1 : 0;
    return FlxTween::start();
}

void QuadPath::update(double elapsed) {
    Motion::update(elapsed);
    if (_numSegs < 1 || _curveT.size() != static_cast<size_t>(_numSegs) + 1) return;  // no path computed yet
    const auto T = [this](int32_t i) { return _curveT[static_cast<size_t>(i)]; };
    const auto P = [this](int32_t i) { return _points[static_cast<size_t>(i)]; };
    // Curve _index covers [T(_index), T(_index + 1)]. The search runs both ways, so a run that
    // began elsewhere (a delay, an overshooting ease) finds its curve.
    if (_index < 0) _index = 0;
    if (_index > _numSegs - 1) _index = _numSegs - 1;
    while (_index < _numSegs - 1 && scale > T(_index + 1)) ++_index;
    while (_index > 0 && scale < T(_index)) --_index;
    const int32_t i = _index;
    double f;
    if (!backward) {
        const double span = T(i + 1) - T(i);
        // With bounds 0.25 and 1, scale 0.4 is 0.2 of the way along the curve. The backward branch
        // swaps the ends and gets 0.8, which is the same place on the curve.
        f = span != 0 ? (scale - T(i)) / span : 0;
        _a = P(2 * i);
        _b = P(2 * i + 1);
        _c = P(2 * i + 2);
    } else {
        const double span = T(i) - T(i + 1);
        f = span != 0 ? (scale - T(i + 1)) / span : 0;
        _a = P(2 * i + 2);
        _b = P(2 * i + 1);
        _c = P(2 * i);
    }
    const double u = 1 - f;
    x = _a->get_x() * u * u + 2 * _b->get_x() * u * f + _c->get_x() * f * f;
    y = _a->get_y() * u * u + 2 * _b->get_y() * u * f + _c->get_y() * f * f;
    // Placed on every update, not just the last, so the object does not lag one update behind.
    postUpdate();
}

void QuadPath::destroy() {
    Motion::destroy();
    // The points go back to their pool, and emptying the list keeps a second destroy from
    // returning them again.
    for (auto& p : _points)
        if (p) p->put();
    _points.clear();
    _a = _b = _c = nullptr;
}

}  // namespace flixel::tweens::motion
