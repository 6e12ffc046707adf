#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/FlxPoint.h"

namespace flixel::math {

// Vector algebra on points. A vector is an FlxPoint (same pool, same weak protocol), so every
// operation takes the point it works on as its first operand, `v` below, and writes it through
// set_x / set_y in that order. Point arguments are read, then given back with putWeak unless the
// operation's name ends in "Weak"; a null target means a new pooled point. Degenerate input gives
// the documented answer (unchanged vector, 0 or NaN), never an exception.
//
// The line operations and the friction bounce share three scratch points: not reentrant.
class FlxVector {
public:
    static constexpr double EPSILON = 1e-7;
    static constexpr double EPSILON_SQUARED = EPSILON * EPSILON;

    static FlxPointPtr get(double x = 0, double y = 0) { return FlxPoint::get(x, y); }
    static FlxPointPtr weak(double x = 0, double y = 0) { return FlxPoint::weak(x, y); }
    static FlxPoint::Pool& get_pool() { return FlxPoint::get_pool(); }

    // Properties.
    static double get_dx(const FlxPoint& v);
    static double get_dy(const FlxPoint& v);
    static double get_length(const FlxPoint& v);
    static double set_length(FlxPoint& v, double l);
    static double get_lengthSquared(const FlxPoint& v) {
        return v.get_x() * v.get_x() + v.get_y() * v.get_y();
    }
    static double get_radians(const FlxPoint& v);
    static double set_radians(FlxPoint& v, double r);
    static double get_degrees(const FlxPoint& v);
    static double set_degrees(FlxPoint& v, double d);
    static double get_rx(const FlxPoint& v) { return -v.get_y(); }
    static double get_ry(const FlxPoint& v) { return v.get_x(); }
    static double get_lx(const FlxPoint& v) { return v.get_y(); }
    static double get_ly(const FlxPoint& v) { return -v.get_x(); }

    // Copies.
    static FlxPointPtr clone(const FlxPoint& v, FlxPointPtr target = nullptr);
    static FlxPointPtr scaleNew(const FlxPoint& v, double k);
    static FlxPointPtr addNew(const FlxPoint& v, const FlxPointPtr& other);       // returns weak
    static FlxPointPtr subtractNew(const FlxPoint& v, const FlxPointPtr& other);  // returns weak
    static FlxPointPtr negateNew(const FlxPoint& v);

    // Products and tests.
    static double dotProduct(const FlxPoint& v, const FlxPointPtr& other);  // returns weak
    static double dotProductWeak(const FlxPoint& v, const FlxPointPtr& other);
    static double dotProdWithNormalizing(const FlxPoint& v, const FlxPointPtr& other);  // returns weak
    static bool isPerpendicular(const FlxPoint& v, const FlxPointPtr& other);           // returns weak
    static double crossProductLength(const FlxPoint& v, const FlxPointPtr& other);      // returns weak
    static double crossProductLengthWeak(const FlxPoint& v, const FlxPointPtr& other);
    static double perpProduct(const FlxPoint& v, const FlxPointPtr& other);  // returns weak
    static double perpProductWeak(const FlxPoint& v, const FlxPointPtr& other);
    static bool isParallel(const FlxPoint& v, const FlxPointPtr& other);  // returns weak
    static bool isParallelWeak(const FlxPoint& v, const FlxPointPtr& other);
    static bool isZero(const FlxPoint& v);
    static FlxPoint& zero(FlxPoint& v);
    static FlxPoint& normalize(FlxPoint& v);
    static bool isNormalized(const FlxPoint& v);
    static bool isValid(const FlxPoint& v);

    // Rotation, normals, negation.
    static FlxPoint& rotateByRadians(FlxPoint& v, double radians);
    static FlxPoint& rotateByDegrees(FlxPoint& v, double degrees);
    static FlxPoint& rotateWithTrig(FlxPoint& v, double sin, double cos);
    static FlxPointPtr rightNormal(const FlxPoint& v, FlxPointPtr target = nullptr);
    static FlxPointPtr leftNormal(const FlxPoint& v, FlxPointPtr target = nullptr);
    static FlxPoint& negate(FlxPoint& v);

    // Projections onto `onto` (returns weak except the Weak form).
    static FlxPointPtr projectTo(const FlxPoint& v, const FlxPointPtr& onto, FlxPointPtr proj = nullptr);
    static FlxPointPtr projectToNormalized(const FlxPoint& v, const FlxPointPtr& onto,
                                           FlxPointPtr proj = nullptr);
    static FlxPointPtr projectToNormalizedWeak(const FlxPoint& v, const FlxPointPtr& onto,
                                               FlxPointPtr proj = nullptr);

    // Lines: v is the direction of line A through a, bv that of line B through b.
    static double ratio(const FlxPoint& v, const FlxPointPtr& a, const FlxPointPtr& b, const FlxPointPtr& bv);
    static double ratioWeak(const FlxPoint& v, const FlxPointPtr& a, const FlxPointPtr& b,
                            const FlxPointPtr& bv);
    static FlxPointPtr findIntersection(const FlxPoint& v, const FlxPointPtr& a, const FlxPointPtr& b,
                                        const FlxPointPtr& bv, FlxPointPtr intersection = nullptr);
    static FlxPointPtr findIntersectionInBounds(const FlxPoint& v, const FlxPointPtr& a, const FlxPointPtr& b,
                                                const FlxPointPtr& bv, FlxPointPtr intersection = nullptr);

    static FlxPoint& truncate(FlxPoint& v, double max);
    static double radiansBetween(const FlxPoint& v, const FlxPointPtr& other);                // returns weak
    static double degreesBetween(const FlxPoint& v, const FlxPointPtr& other);                // returns weak
    static int32_t sign(const FlxPoint& v, const FlxPointPtr& a, const FlxPointPtr& b);       // returns weak
    static double dist(const FlxPoint& v, const FlxPointPtr& other);                          // returns weak
    static double distSquared(const FlxPoint& v, const FlxPointPtr& other);                   // returns weak
    static FlxPoint& bounce(FlxPoint& v, const FlxPointPtr& normal, double bounceCoeff = 1);  // returns weak
    static FlxPoint& bounceWithFriction(FlxPoint& v, const FlxPointPtr& normal, double bounceCoeff = 1,
                                        double friction = 0);  // returns weak

    // Scratch points, overwritten by every call that uses them.
    static FlxPoint& _vector1();
    static FlxPoint& _vector2();
    static FlxPoint& _vector3();

private:
    static bool degenerate(const FlxPoint& v, const FlxPoint& bv);
    static double ratioOf(const FlxPoint& v, const FlxPoint& a, const FlxPoint& b, const FlxPoint& bv);
};

}  // namespace flixel::math
