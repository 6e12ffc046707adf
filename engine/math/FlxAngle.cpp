#include "engine/math/FlxAngle.h"

#include <cmath>
#include <limits>

namespace flixel::math {

double FlxAngle::wrapAngle(double angle) {
    // An infinity has no direction. Far from the circle, where subtracting 360 at a time would not
    // finish (or no longer changes a huge angle), the exact remainder is taken first; the steps
    // below then settle it as they settle any ordinary angle.
    if (std::isinf(angle)) return std::numeric_limits<double>::quiet_NaN();
    if (std::fabs(angle) > 360.0 * 1024) angle = std::fmod(angle, 360.0);
    while (angle > 180) angle -= 360;
    while (angle < -180) angle += 360;
    return angle;
}

double FlxAngle::angleFromFacing(int32_t facing, bool degrees) {
    double d = 0;
    switch (facing) {
        case 0x0001:
            d = 180;
            break;
        case 0x0010:
            d = 0;
            break;
        case 0x0100:
            d = -90;
            break;
        case 0x0101:
            d = -135;
            break;
        case 0x0110:
            d = -45;
            break;
        case 0x1000:
            d = 90;
            break;
        case 0x1001:
            d = 135;
            break;
        case 0x1010:
            d = 45;
            break;
        default:
            d = 0;
            break;
    }
    return degrees ? d : asRadians(d);
}

FlxPointPtr FlxAngle::getCartesianCoords(double radius, double angle, FlxPointPtr point) {
    if (!point) point = FlxPoint::get();
    double r = asRadians(angle);
    point->set_x(std::cos(r) * radius);
    point->set_y(std::sin(r) * radius);
    return point;
}

FlxPointPtr FlxAngle::getPolarCoords(double x, double y, FlxPointPtr point) {
    if (!point) point = FlxPoint::get();
    point->set_x(std::sqrt(x * x + y * y));
    point->set_y(std::atan2(y, x) * get_TO_DEG());
    return point;
}

}  // namespace flixel::math
