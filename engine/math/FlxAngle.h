#pragma once

#include <cmath>
#include <cstdint>

#include "engine/math/FlxMath.h"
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

    // Angles from a sprite's pivot (x + origin.x, y + origin.y; see FlxMath) to another pivot, a
    // point, the mouse or a touch; atan2 of the difference, in radians unless asDegrees.
    template <class A, class B>
    static double angleBetween(const A& spriteA, const B& spriteB, bool asDegrees = false) {
        return finish(std::atan2(detail::pivotY(spriteB) - detail::pivotY(spriteA),
                                 detail::pivotX(spriteB) - detail::pivotX(spriteA)),
                      asDegrees);
    }
    // A weak target goes back to its pool after it was read.
    template <class S>
    static double angleBetweenPoint(const S& sprite, const FlxPointPtr& target, bool asDegrees = false) {
        double dx = target->get_x() - detail::pivotX(sprite);
        double dy = target->get_y() - detail::pivotY(sprite);
        target->putWeak();
        return finish(std::atan2(dy, dx), asDegrees);
    }
    // From the object's screen position; 0 for a null object.
    template <class O>
    static double angleBetweenMouse(const O& object, bool asDegrees = false) {
        double mx, my;
        detail::mouseScreenPosition(mx, my);
        return angleFromScreenPosition(object, mx, my, asDegrees);
    }
    template <class O, class T>
    static double angleBetweenTouch(const O& object, const T& touch, bool asDegrees = false) {
        return angleFromScreenPosition(object, detail::ref(touch).screenX, detail::ref(touch).screenY,
                                       asDegrees);
    }

    static double get_TO_DEG() { return 180 / M_PI; }
    static double get_TO_RAD() { return M_PI / 180; }

private:
    static double finish(double radians, bool degrees) { return degrees ? asDegrees(radians) : radians; }
    template <class O>
    static double angleFromScreenPosition(const O& object, double sx, double sy, bool degrees) {
        if constexpr (requires { object == nullptr; }) {
            if (object == nullptr) return 0;
        }
        FlxPointPtr p = detail::ref(object).getScreenPosition();
        double dx = sx - p->get_x();
        double dy = sy - p->get_y();
        p->put();
        return finish(std::atan2(dy, dx), degrees);
    }
};

}  // namespace flixel::math
