#pragma once

#include <memory>

#include "engine/math/FlxPoint.h"

namespace flixel::math {

// The velocity rule every moving object uses, and helpers that aim objects.
class FlxVelocity {
public:
    // Acceleration wins over drag; drag brings the velocity toward 0 without crossing it; a max
    // of 0 means no limit.
    static double computeVelocity(double velocity, double acceleration, double drag, double max, double elapsed);

    // A new pooled point the caller owns.
    static FlxPointPtr velocityFromAngle(double angle, double speed);
};

}  // namespace flixel::math
