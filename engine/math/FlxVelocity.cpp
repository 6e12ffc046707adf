/*
 * Advances one velocity component by a time step, and turns an angle with a speed into a velocity
 * point.
 */
#include "engine/math/FlxVelocity.h"

#include <cmath>

#include "engine/math/FlxAngle.h"

namespace flixel::math {

double FlxVelocity::computeVelocity(double velocity, double acceleration, double drag, double max,
                                    double elapsed) {
    if (acceleration != 0) {
        velocity += acceleration * elapsed;
    } else if (drag != 0) {
        double d = drag * elapsed;
        // Velocity 5 with d 10 fails this test, and 5 + 10 is not below 0, so it stops at 0
        // instead of reversing.
        if (velocity - d > 0)
            velocity -= d;
        else
            velocity = velocity + d < 0 ? velocity + d : 0;
    }
    if (velocity != 0 && max != 0) {
        if (velocity > max)
            velocity = max;
        else if (velocity < -max)
            velocity = -max;
    }
    return velocity;
}

FlxPointPtr FlxVelocity::velocityFromAngle(double angle, double speed) {
    double a = FlxAngle::asRadians(angle);
    return FlxPoint::get(std::cos(a) * speed, std::sin(a) * speed);
}

}  // namespace flixel::math
