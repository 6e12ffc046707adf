#pragma once

#include <cmath>
#include <cstdint>

#include "engine/math/FlxPoint.h"

namespace flixel::math {

// Degree and radian conversions, facing angles and polar coordinates. Screen axes: an angle of 0
// points toward +x and grows clockwise (toward +y).
class FlxAngle {
public:
    // The factor is computed first and then multiplied, which can differ in the last bit from
    // (180 * radians) / pi.
    static double asDegrees(double radians) { return get_TO_DEG() * radians; }
    static double asRadians(double degrees) { return get_TO_RAD() * degrees; }
    // Into [-180, 180]; both ends are kept as they are. Expects a finite angle.
    static double wrapAngle(double angle);
    // The angle of a facing direction (FlxObject's LEFT, RIGHT, UP, DOWN bits); any other value
    // gives 0.
    static double angleFromFacing(int32_t facing, bool asDegrees = false);
    // x = cos(angle) * radius, y = sin(angle) * radius, angle in degrees; into point or a new one.
    static FlxPointPtr getCartesianCoords(double radius, double angle, FlxPointPtr point = nullptr);
    // x = radius, y = angle in degrees; into point or a new one.
    static FlxPointPtr getPolarCoords(double x, double y, FlxPointPtr point = nullptr);

    static double get_TO_DEG() { return 180 / M_PI; }
    static double get_TO_RAD() { return M_PI / 180; }
};

}  // namespace flixel::math
