#pragma once

#include <cstdint>
#include <string>

#include "engine/math/FlxPoint.h"

namespace flixel::input {

// One press-to-release gesture of a mouse button or touch point, in screen positions of
// FlxG::camera. The swipe keeps its own copies of both points: they are never pool objects and a
// later press does not move a swipe a screen kept.
class FlxSwipe {
public:
    int32_t ID;
    math::FlxPointPtr startPosition;
    math::FlxPointPtr endPosition;
    int32_t _startTimeInTicks;
    int32_t _endTimeInTicks;

    // The end time is FlxG::game's ticks now.
    FlxSwipe(int32_t id, const math::FlxPointPtr& startPosition, const math::FlxPointPtr& endPosition,
             int32_t startTimeInTicks);

    double get_distance() const;
    // Degrees, 0 up, 90 right, 180 down, -90 left.
    double get_angle() const;
    // Seconds.
    double get_duration() const;
    std::string toString() const;
};

}  // namespace flixel::input
