/*
 * Computes lengths, angles, products, projections, line crossings and bounces on points treated as
 * vectors. Operations that change v write it in place and return it, while those that build a new
 * vector go through orNew(), which reuses the caller's target or takes a point from the pool. The
 * Weak forms do the bare arithmetic; most of their counterparts call them and then release the
 * arguments. The line operations rest on ratioOf() and degenerate(). Because scratch points are
 * shared by all callers, they must not be passed in as operands of the operations that use them,
 * nor used from two threads at once.
 */
#include "engine/math/FlxVector.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace flixel::math {

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double TO_DEG = 180 / std::numbers::pi;
constexpr double TO_RAD = std::numbers::pi / 180;

// Lets callers treat a null target and a supplied one alike; the supplied point is overwritten,
// not copied.
FlxPointPtr orNew(FlxPointPtr p) {
    return p ? std::move(p) : FlxPoint::get(0, 0);
}
}  // namespace

// Plain objects allocated once and kept for the life of the program. No shared_ptr owns them, so
// they stay outside the pool and are handed out by reference.
FlxPoint& FlxVector::_vector1() {
    static FlxPoint* p = new FlxPoint();
    return *p;
}
FlxPoint& FlxVector::_vector2() {
    static FlxPoint* p = new FlxPoint();
    return *p;
}
FlxPoint& FlxVector::_vector3() {
    static FlxPoint* p = new FlxPoint();
    return *p;
}

// The x part of the unit vector: (3, 4) gives 0.6. The zero test avoids dividing by a vanishing
// length.
double FlxVector::get_dx(const FlxPoint& v) {
    return isZero(v) ? 0 : v.get_x() / get_length(v);
}
double FlxVector::get_dy(const FlxPoint& v) {
    return isZero(v) ? 0 : v.get_y() / get_length(v);
}
double FlxVector::get_length(const FlxPoint& v) {
    return std::sqrt(get_lengthSquared(v));
}
// Keeps the direction and rebuilds both components from it: (3, 4) set to 10 becomes (6, 8). A
// zero vector has no direction to keep and stays as it is, yet l is still returned.
double FlxVector::set_length(FlxPoint& v, double l) {
    if (!isZero(v)) {
        const double a = std::atan2(v.get_y(), v.get_x());
        v.set_x(std::cos(a) * l);
        v.set_y(std::sin(a) * l);
    }
    return l;
}
double FlxVector::get_radians(const FlxPoint& v) {
    return isZero(v) ? 0 : std::atan2(v.get_y(), v.get_x());
}
double FlxVector::set_radians(FlxPoint& v, double r) {
    // Taken before the first write, since set_x would already change the length that the y
    // component needs.
    const double len = get_length(v);
    v.set_x(std::cos(r) * len);
    v.set_y(std::sin(r) * len);
    return r;
}
double FlxVector::get_degrees(const FlxPoint& v) {
    return TO_DEG * get_radians(v);
}
double FlxVector::set_degrees(FlxPoint& v, double d) {
    set_radians(v, TO_RAD * d);
    return d;
}

FlxPointPtr FlxVector::clone(const FlxPoint& v, FlxPointPtr target) {
    target = orNew(std::move(target));
    target->set_x(v.get_x());
    target->set_y(v.get_y());
    return target;
}
FlxPointPtr FlxVector::scaleNew(const FlxPoint& v, double k) {
    auto c = clone(v);
    c->scale(k);
    return c;
}
FlxPointPtr FlxVector::addNew(const FlxPoint& v, const FlxPointPtr& other) {
    auto c = clone(v);
    c->addPoint(other);
    return c;
}
FlxPointPtr FlxVector::subtractNew(const FlxPoint& v, const FlxPointPtr& other) {
    auto c = clone(v);
    c->subtractPoint(other);
    return c;
}
FlxPointPtr FlxVector::negateNew(const FlxPoint& v) {
    auto c = clone(v);
    negate(*c);
    return c;
}

double FlxVector::dotProductWeak(const FlxPoint& v, const FlxPointPtr& o) {
    return v.get_x() * o->get_x() + v.get_y() * o->get_y();
}
double FlxVector::dotProduct(const FlxPoint& v, const FlxPointPtr& o) {
    const double d = dotProductWeak(v, o);
    o->putWeak();
    return d;
}
// Normalises a copy in scratch, so o itself keeps its length: v (2, 3) with o (0, 5) uses (0, 1)
// and gives 3.
double FlxVector::dotProdWithNormalizing(const FlxPoint& v, const FlxPointPtr& o) {
    FlxPoint& n = _vector1();
    n.set_x(o->get_x());
    n.set_y(o->get_y());
    normalize(n);
    o->putWeak();
    return v.get_x() * n.get_x() + v.get_y() * n.get_y();
}
// The limit is absolute, not relative to the lengths, so long vectors must be far closer to a
// right angle than short ones to pass.
bool FlxVector::isPerpendicular(const FlxPoint& v, const FlxPointPtr& o) {
    return std::abs(dotProduct(v, o)) < EPSILON_SQUARED;
}
// Signed: v (1, 0) with o (0, 1) gives 1, and swapping the two gives -1. perpProductWeak() returns
// the same magnitude with the opposite sign.
double FlxVector::crossProductLengthWeak(const FlxPoint& v, const FlxPointPtr& o) {
    return v.get_x() * o->get_y() - v.get_y() * o->get_x();
}
double FlxVector::crossProductLength(const FlxPoint& v, const FlxPointPtr& o) {
    const double c = crossProductLengthWeak(v, o);
    o->putWeak();
    return c;
}
double FlxVector::perpProductWeak(const FlxPoint& v, const FlxPointPtr& o) {
    return v.get_y() * o->get_x() - v.get_x() * o->get_y();
}
double FlxVector::perpProduct(const FlxPoint& v, const FlxPointPtr& o) {
    const double p = perpProductWeak(v, o);
    o->putWeak();
    return p;
}
// Opposite directions count as parallel too, and so does a zero vector, as the product is 0 in
// each case.
bool FlxVector::isParallelWeak(const FlxPoint& v, const FlxPointPtr& o) {
    return std::abs(v.get_x() * o->get_y() - v.get_y() * o->get_x()) < EPSILON_SQUARED;
}
bool FlxVector::isParallel(const FlxPoint& v, const FlxPointPtr& o) {
    const bool p = isParallelWeak(v, o);
    o->putWeak();
    return p;
}
// Tests each component against EPSILON rather than the length. A NaN component makes the answer
// false.
bool FlxVector::isZero(const FlxPoint& v) {
    return std::abs(v.get_x()) < EPSILON && std::abs(v.get_y()) < EPSILON;
}
FlxPoint& FlxVector::zero(FlxPoint& v) {
    v.set_y(0);
    v.set_x(0);
    return v;
}
// A vector that counts as zero comes back unchanged, so callers cannot assume the result has
// length 1.
FlxPoint& FlxVector::normalize(FlxPoint& v) {
    if (isZero(v)) return v;
    return v.scale(1 / get_length(v));
}
// Compares the squared length with 1, which spares the square root.
bool FlxVector::isNormalized(const FlxPoint& v) {
    return std::abs(get_lengthSquared(v) - 1) < EPSILON_SQUARED;
}
bool FlxVector::isValid(const FlxPoint& v) {
    return std::isfinite(v.get_x()) && std::isfinite(v.get_y());
}

FlxPoint& FlxVector::rotateByRadians(FlxPoint& v, double r) {
    const double s = std::sin(r), c = std::cos(r);
    // Both components are saved first because the new y needs the old x. Turning (1, 0) by a
    // quarter turn gives (0, 1).
    const double x = v.get_x(), y = v.get_y();
    v.set_x(x * c - s * y);
    v.set_y(x * s + c * y);
    return v;
}
FlxPoint& FlxVector::rotateByDegrees(FlxPoint& v, double d) {
    return rotateByRadians(v, TO_RAD * d);
}
// For callers that already hold the sine and cosine, for example to turn many points by one angle.
// The pair is not checked: unless sin² + cos² is 1, the vector is scaled as well.
FlxPoint& FlxVector::rotateWithTrig(FlxPoint& v, double sin, double cos) {
    const double x = v.get_x();
    v.set_x(cos * x - sin * v.get_y());
    v.set_y(cos * v.get_y() + sin * x);
    return v;
}
// (1, 0) gives (0, 1), and leftNormal() gives the opposite. Both arguments are worked out before
// set() runs, so target may be v itself.
FlxPointPtr FlxVector::rightNormal(const FlxPoint& v, FlxPointPtr target) {
    target = orNew(std::move(target));
    target->set(-v.get_y(), v.get_x());
    return target;
}
FlxPointPtr FlxVector::leftNormal(const FlxPoint& v, FlxPointPtr target) {
    target = orNew(std::move(target));
    target->set(v.get_y(), -v.get_x());
    return target;
}
FlxPoint& FlxVector::negate(FlxPoint& v) {
    v.set_x(v.get_x() * -1);
    v.set_y(v.get_y() * -1);
    return v;
}

// Dividing by the squared length makes the length of onto irrelevant: (3, 4) onto (2, 0) has dp 6
// and l2 4, giving (3, 0). A zero onto leads to 0 / 0 and a NaN point.
FlxPointPtr FlxVector::projectTo(const FlxPoint& v, const FlxPointPtr& onto, FlxPointPtr proj) {
    const double dp = dotProductWeak(v, onto);
    const double l2 = onto->get_x() * onto->get_x() + onto->get_y() * onto->get_y();
    proj = orNew(std::move(proj));
    proj->set(onto->get_x() * dp / l2, onto->get_y() * dp / l2);
    onto->putWeak();
    return proj;
}
// Leaves out the division, so onto must have length 1: (3, 4) onto (2, 0) would give (12, 0) here
// instead of (3, 0).
FlxPointPtr FlxVector::projectToNormalizedWeak(const FlxPoint& v, const FlxPointPtr& onto, FlxPointPtr proj) {
    const double dp = dotProductWeak(v, onto);
    proj = orNew(std::move(proj));
    proj->set(onto->get_x() * dp, onto->get_y() * dp);
    return proj;
}
FlxPointPtr FlxVector::projectToNormalized(const FlxPoint& v, const FlxPointPtr& onto, FlxPointPtr proj) {
    proj = projectToNormalizedWeak(v, onto, std::move(proj));
    onto->putWeak();
    return proj;
}

// True when the lines have no single crossing to compute: the directions are parallel, or either
// one is practically zero. Callers test this before dividing by the cross product of the two.
bool FlxVector::degenerate(const FlxPoint& v, const FlxPoint& bv) {
    const double x = v.get_x(), y = v.get_y();
    return std::abs(x * bv.get_y() - y * bv.get_x()) < EPSILON_SQUARED || x * x + y * y < EPSILON_SQUARED ||
           bv.get_x() * bv.get_x() + bv.get_y() * bv.get_y() < EPSILON_SQUARED;
}

// Finds t such that a + v * t lies on the line through b along bv. With v (2, 0), a (0, 0), b (1,
// -1) and bv (0, 1), d is (1, -1) and t is -1 / -2 = 0.5, the point (1, 0). NaN means there is no
// single answer.
double FlxVector::ratioOf(const FlxPoint& v, const FlxPoint& a, const FlxPoint& b, const FlxPoint& bv) {
    if (degenerate(v, bv)) return NaN;
    FlxPoint& d = _vector1();
    d.set_x(b.get_x());
    d.set_y(b.get_y());
    d.set_x(d.get_x() - a.get_x());
    d.set_y(d.get_y() - a.get_y());
    return (bv.get_x() * d.get_y() - bv.get_y() * d.get_x()) /
           (bv.get_x() * v.get_y() - bv.get_y() * v.get_x());
}

double FlxVector::ratioWeak(const FlxPoint& v, const FlxPointPtr& a, const FlxPointPtr& b,
                            const FlxPointPtr& bv) {
    return ratioOf(v, *a, *b, *bv);
}
double FlxVector::ratio(const FlxPoint& v, const FlxPointPtr& a, const FlxPointPtr& b,
                        const FlxPointPtr& bv) {
    const double t = ratioOf(v, *a, *b, *bv);
    a->putWeak();
    b->putWeak();
    bv->putWeak();
    return t;
}

// Treats both lines as endless, so t may be negative or above 1. Parallel lines give a point of
// NaN, even when they coincide; isValid() detects it.
FlxPointPtr FlxVector::findIntersection(const FlxPoint& v, const FlxPointPtr& a, const FlxPointPtr& b,
                                        const FlxPointPtr& bv, FlxPointPtr target) {
    const double t = ratioOf(v, *a, *b, *bv);
    target = orNew(std::move(target));
    if (std::isnan(t))
        target->set(NaN, NaN);
    else
        target->set(v.get_x() * t + a->get_x(), v.get_y() * t + a->get_y());
    a->putWeak();
    b->putWeak();
    bv->putWeak();
    return target;
}

// Limits the crossing to both segments, a to a + v and b to b + bv, by requiring each ratio to be
// in range.
FlxPointPtr FlxVector::findIntersectionInBounds(const FlxPoint& v, const FlxPointPtr& a, const FlxPointPtr& b,
                                                const FlxPointPtr& bv, FlxPointPtr target) {
    const double t1 = ratioOf(v, *a, *b, *bv);
    double t2 = NaN;
    if (!degenerate(v, *bv)) {
        FlxPoint& d = _vector1();
        d.set_x(a->get_x());
        d.set_y(a->get_y());
        d.set_x(d.get_x() - b->get_x());
        d.set_y(d.get_y() - b->get_y());
        // The same calculation with the lines swapped, measuring along bv from b. In the example
        // at ratioOf() d is (-1, 1) and t2 is 2 / 2 = 1, the end of B.
        t2 = (v.get_x() * d.get_y() - v.get_y() * d.get_x()) /
             (v.get_x() * bv->get_y() - v.get_y() * bv->get_x());
    }
    target = orNew(std::move(target));
    // The start of each segment is excluded and its end included, so of two segments joined end to
    // end one alone claims the joint.
    if (!std::isnan(t1) && !std::isnan(t2) && t1 > 0 && t1 <= 1 && t2 > 0 && t2 <= 1)
        target->set(v.get_x() * t1 + a->get_x(), v.get_y() * t1 + a->get_y());
    else
        target->set(NaN, NaN);
    // Released last, because the target is computed from a.
    a->putWeak();
    b->putWeak();
    bv->putWeak();
    return target;
}

// Caps the length and keeps the direction: (3, 4) with max 2.5 becomes (1.5, 2). A shorter vector
// is rebuilt from its angle as well, so its components may shift by rounding.
FlxPoint& FlxVector::truncate(FlxPoint& v, double max) {
    const double len = get_length(v);
    const double cap = len <= max ? len : max;
    if (isZero(v)) return v;
    const double a = std::atan2(v.get_y(), v.get_x());
    v.set_x(std::cos(a) * cap);
    v.set_y(std::sin(a) * cap);
    return v;
}

// The angle is unsigned, from 0 to pi, and does not tell which side o lies on. A zero vector on
// either side gives 0 / 0 and so NaN.
double FlxVector::radiansBetween(const FlxPoint& v, const FlxPointPtr& o) {
    const double r = std::acos(dotProductWeak(v, o) / (get_length(*o) * get_length(v)));
    o->putWeak();
    return r;
}
double FlxVector::degreesBetween(const FlxPoint& v, const FlxPointPtr& o) {
    return TO_DEG * radiansBetween(v, o);
}

// Tells on which side v sees b relative to a, from the cross product of a - v and b - v. With v at
// the origin, a (1, 0) and b (0, 1) give 1; swapping them gives -1, and points in one line give 0.
int32_t FlxVector::sign(const FlxPoint& v, const FlxPointPtr& a, const FlxPointPtr& b) {
    const double x = v.get_x(), y = v.get_y();
    const double s = (b->get_y() - y) * (a->get_x() - x) - (a->get_y() - y) * (b->get_x() - x);
    a->putWeak();
    b->putWeak();
    // NaN must leave here, as converting it to an integer is undefined.
    if (s == 0 || std::isnan(s)) return 0;
    return static_cast<int32_t>(std::floor(s / std::abs(s) + 0.5));
}

double FlxVector::distSquared(const FlxPoint& v, const FlxPointPtr& o) {
    const double dx = o->get_x() - v.get_x(), dy = o->get_y() - v.get_y();
    o->putWeak();
    return dx * dx + dy * dy;
}
double FlxVector::dist(const FlxPoint& v, const FlxPointPtr& o) {
    return std::sqrt(distSquared(v, o));
}

// Expects n to have length 1. With n (0, 1), v (1, -2) and k 1, d is -4 and v becomes (1, 2), a
// full reflection; k 0 just removes the part along n, giving (1, 0).
FlxPoint& FlxVector::bounce(FlxPoint& v, const FlxPointPtr& n, double k) {
    const double d = (v.get_x() * n->get_x() + v.get_y() * n->get_y()) * (k + 1);
    v.set_x(v.get_x() - n->get_x() * d);
    v.set_y(v.get_y() - d * n->get_y());
    n->putWeak();
    return v;
}

// Splits v into a part along the surface, scaled by f, and a part along n, reversed and scaled by
// k. With v (3, -4), n (0, 1), k 0.5 and f 0.9 the result is (2.7, 2). So f is the share of
// sliding speed kept: 1 keeps all of it, 0 none.
FlxPoint& FlxVector::bounceWithFriction(FlxPoint& v, const FlxPointPtr& n, double k, double f) {
    FlxPoint& t = _vector3();
    t.set(-n->get_y(), n->get_x());
    const double x = v.get_x(), y = v.get_y();
    FlxPoint& pt = _vector1();
    const double tp = t.get_x() * x + t.get_y() * y;
    pt.set(t.get_x() * tp, t.get_y() * tp);
    // A separate scratch point, because pt and pn are both read when v is written.
    FlxPoint& pn = _vector2();
    const double np = x * n->get_x() + y * n->get_y();
    pn.set(n->get_x() * np, n->get_y() * np);
    v.set_x(-pn.get_x() * k + f * pt.get_x());
    v.set_y(pt.get_y() * f - pn.get_y() * k);
    n->putWeak();
    return v;
}

}  // namespace flixel::math
