#pragma once

#include <memory>
#include <vector>

#include "engine/math/FlxPoint.h"
#include "engine/tweens/motion/Motion.h"

namespace flixel::tweens::motion {

// Moves an object through a list of points along straight segments, at an even pace over the
// whole path.
class LinearPath : public Motion {
public:
    double distance = 0;
    std::vector<math::FlxPointPtr> points;  // pooled copies, owned by the tween
    std::vector<double> _pointD{0};         // path length from the first point to point i
    std::vector<double> _pointT{0};         // that length as a fraction of the whole path
    double _speed = 0;
    int32_t _index = 0;
    math::FlxPointPtr _last;
    math::FlxPointPtr _prevPoint;
    math::FlxPointPtr _nextPoint;

    LinearPath(TweenOptions options = {}, std::shared_ptr<FlxTweenManager> manager = nullptr);

    LinearPath& addPoint(double x = 0, double y = 0);
    // The point at index modulo the number of points; null for a negative index.
    math::FlxPointPtr getPoint(int32_t index = 0) const;
    void updatePath();
    LinearPath& setMotion(double durationOrSpeed, bool useDuration = true);

    void destroy() override;
    void update(double elapsed) override;
    FlxTween& start() override;
};

}  // namespace flixel::tweens::motion
