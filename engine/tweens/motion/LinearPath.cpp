#include "engine/tweens/motion/LinearPath.h"

#include <cmath>

#include "platform/Error.h"

namespace flixel::tweens::motion {

LinearPath::LinearPath(TweenOptions options, std::shared_ptr<FlxTweenManager> manager_)
    : Motion(std::move(options), std::move(manager_)) {}

LinearPath& LinearPath::addPoint(double px, double py) {
    const size_t index = points.size();
    if (_last) {
        const double dx = px - _last->get_x();
        const double dy = py - _last->get_y();
        distance += std::sqrt(dx * dx + dy * dy);
        if (index < _pointD.size())
            _pointD[index] = distance;
        else
            _pointD.resize(index + 1, distance);
    }
    _last = math::FlxPoint::get(px, py);
    points.push_back(_last);
    return *this;
}

math::FlxPointPtr LinearPath::getPoint(int32_t index) const {
    if (points.empty()) throw platform::Error("No points have been added to the path yet.");
    const int32_t i = index % static_cast<int32_t>(points.size());
    return i < 0 ? nullptr : points[static_cast<size_t>(i)];
}

void LinearPath::updatePath() {
    if (points.size() < 2) throw platform::Error("A LinearPath must have at least 2 points to operate.");
    if (_pointD.size() == _pointT.size()) return;
    const size_t n = points.size();
    _pointT.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // A path of no length is shared out evenly instead of dividing by zero.
        _pointT[i] =
            distance > 0 ? _pointD[i] / distance : static_cast<double>(i) / static_cast<double>(n - 1);
    }
}

LinearPath& LinearPath::setMotion(double durationOrSpeed, bool useDuration) {
    updatePath();
    if (useDuration) {
        duration = durationOrSpeed;
        _speed = distance / durationOrSpeed;
    } else {
        duration = distance / durationOrSpeed;
        _speed = durationOrSpeed;
    }
    start();
    return *this;
}

FlxTween& LinearPath::start() {
    _index = backward ? static_cast<int32_t>(points.size()) - 1 : 0;
    return FlxTween::start();
}

void LinearPath::update(double elapsed) {
    Motion::update(elapsed);
    if (_pointT.size() < 2 || _pointT.size() > points.size()) return;  // no path computed yet
    const int32_t last = static_cast<int32_t>(_pointT.size()) - 1;
    const auto T = [this](int32_t i) { return _pointT[static_cast<size_t>(i)]; };
    double f;
    if (!backward) {
        // Segment _index runs from point _index to _index + 1. The search also steps back, so a
        // run that began elsewhere (a delay, an overshooting ease) finds its segment.
        if (_index > last - 1) _index = last - 1;
        while (_index < last - 1 && scale > T(_index + 1)) ++_index;
        while (_index > 0 && scale < T(_index)) --_index;
        const double span = T(_index + 1) - T(_index);
        f = span != 0 ? (scale - T(_index)) / span : 0;
        _prevPoint = points[static_cast<size_t>(_index)];
        _nextPoint = points[static_cast<size_t>(_index + 1)];
    } else {
        // Segment _index runs from point _index back to _index - 1.
        if (_index < 1) _index = 1;
        while (_index > 1 && T(_index - 1) > scale) --_index;
        while (_index < last && scale > T(_index)) ++_index;
        const double span = T(_index - 1) - T(_index);
        f = span != 0 ? (scale - T(_index)) / span : 0;
        _prevPoint = points[static_cast<size_t>(_index)];
        _nextPoint = points[static_cast<size_t>(_index - 1)];
    }
    x = _prevPoint->get_x() + (_nextPoint->get_x() - _prevPoint->get_x()) * f;
    y = _prevPoint->get_y() + (_nextPoint->get_y() - _prevPoint->get_y()) * f;
    postUpdate();
}

void LinearPath::destroy() {
    Motion::destroy();
    // The list is emptied as the points go back, so a second destroy cannot return a point that
    // the pool has handed out again.
    for (auto& p : points)
        if (p) p->put();
    points.clear();
    _last = _prevPoint = _nextPoint = nullptr;
}

}  // namespace flixel::tweens::motion
