#pragma once

#include <memory>
#include <vector>

#include "engine/math/FlxPoint.h"
#include "engine/tweens/motion/Motion.h"

namespace flixel::tweens::motion {

// Moves an object along a chain of quadratic curves: start point, then control point and end
// point of each curve in turn. Each curve takes its share of the time by its length.
class QuadPath : public Motion {
public:
    std::vector<math::FlxPointPtr> _points;
    double _distance = 0;
    double _speed = 0;
    int32_t _index = 0;
    int32_t _numSegs = 0;
    bool _updateCurve = true;
    std::vector<double> _curveT;
    std::vector<double> _curveD;
    math::FlxPointPtr _a;
    math::FlxPointPtr _b;
    math::FlxPointPtr _c;

    QuadPath(TweenOptions options = {}, std::shared_ptr<FlxTweenManager> manager = nullptr);

    QuadPath& addPoint(double x = 0, double y = 0);
    math::FlxPointPtr getPoint(int32_t index = 0) const;
    void updatePath();
    QuadPath& setMotion(double durationOrSpeed, bool useDuration = true);
    double getCurveLength(const math::FlxPoint& start, const math::FlxPoint& control,
                          const math::FlxPoint& finish) const;

    void destroy() override;
    void update(double elapsed) override;
    FlxTween& start() override;
};

}  // namespace flixel::tweens::motion
