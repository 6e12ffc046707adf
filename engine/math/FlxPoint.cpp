/*
 * Implements the arithmetic of points and their return to the pool. Results are written through
 * the virtual setters, so derived points can react to them. Operations that take over a weak
 * argument finish reading it before putWeak(), because a point back in the pool may be handed out
 * again with other coordinates.
 */
#include "engine/math/FlxPoint.h"

#include <cmath>

#include "engine/math/FlxMath.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/Number.h"

namespace flixel::math {

FlxPoint::FlxPoint(double x_, double y_) {
    set(x_, y_);
}

FlxPoint::Pool& FlxPoint::get_pool() {
    // Never destroyed, so points returned during static destruction still find their pool.
    static Pool* pool = new Pool([] { return FlxPoint::make(); });
    return *pool;
}

// The concrete type must be Recyclable: its put() can recover the shared handle that the pool
// stores. The pool's own factory also comes through here.
FlxPointPtr FlxPoint::make(double x_, double y_) {
    return std::make_shared<Recyclable>(x_, y_);
}

// A point without a handle of its own to hand over stays where it is.
void FlxPoint::put() {}

void FlxPoint::Recyclable::put() {
    if (_inPool) return;
    auto self = weak_from_this().lock();
    // No handle can be locked when no shared_ptr owns the point, so there is nothing to give to
    // the pool.
    if (!self) return;
    // get() does not reset this flag, so it is cleared here; otherwise a reused point would still
    // count as weak and go back to the pool after its first use as an argument.
    _weak = false;
    _inPool = true;
    get_pool().putUnsafe(self);
}

FlxPoint& FlxPoint::addPoint(const FlxPointPtr& p) {
    addPointWeak(p);
    p->putWeak();
    return *this;
}

FlxPoint& FlxPoint::addPointWeak(const FlxPointPtr& p) {
    set_x(x + p->x);
    set_y(y + p->y);
    return *this;
}

FlxPoint& FlxPoint::subtract(double x_, double y_) {
    set_x(x - x_);
    set_y(y - y_);
    return *this;
}

FlxPoint& FlxPoint::subtractPoint(const FlxPointPtr& p) {
    subtractPointWeak(p);
    p->putWeak();
    return *this;
}

FlxPoint& FlxPoint::subtractPointWeak(const FlxPointPtr& p) {
    set_x(x - p->x);
    set_y(y - p->y);
    return *this;
}

FlxPoint& FlxPoint::scale(double k) {
    set_x(x * k);
    set_y(y * k);
    return *this;
}

FlxPoint& FlxPoint::copyFrom(const FlxPointPtr& p) {
    set_x(p->x);
    set_y(p->y);
    p->putWeak();
    return *this;
}

FlxPointPtr FlxPoint::copyTo(FlxPointPtr p) const {
    if (!p) p = get();
    p->set_x(x);
    p->set_y(y);
    return p;
}

FlxPoint& FlxPoint::copyFromFlash(const platform::Point& fp) {
    set_x(fp.x);
    set_y(fp.y);
    return *this;
}

platform::Point& FlxPoint::copyToFlash(platform::Point& fp) const {
    fp.x = x;
    fp.y = y;
    return fp;
}

platform::Point& FlxPoint::addToFlash(platform::Point& fp) const {
    fp.x += x;
    fp.y += y;
    return fp;
}

platform::Point& FlxPoint::subtractFromFlash(platform::Point& fp) const {
    fp.x -= x;
    fp.y -= y;
    return fp;
}

bool FlxPoint::inCoords(double rectX, double rectY, double width, double height) const {
    return FlxMath::pointInCoordinates(x, y, rectX, rectY, width, height);
}

bool FlxPoint::inRect(const std::shared_ptr<FlxRect>& rect) const {
    return FlxMath::pointInFlxRect(x, y, rect);
}

double FlxPoint::distanceTo(const FlxPointPtr& p) const {
    double dx = x - p->x;
    double dy = y - p->y;
    p->putWeak();
    return std::sqrt(dx * dx + dy * dy);
}

FlxPoint& FlxPoint::floor() {
    set_x(platform::floorInt(x));
    set_y(platform::floorInt(y));
    return *this;
}

FlxPoint& FlxPoint::ceil() {
    set_x(platform::ceilInt(x));
    set_y(platform::ceilInt(y));
    return *this;
}

FlxPoint& FlxPoint::round() {
    set_x(platform::floorInt(x + 0.5));
    set_y(platform::floorInt(y + 0.5));
    return *this;
}

FlxPoint& FlxPoint::rotate(const FlxPointPtr& pivot, double degrees) {
    double radians = (M_PI / 180) * degrees;
    double s = FlxMath::fastSin(radians);
    double c = FlxMath::fastCos(radians);
    double px = pivot->x;
    double py = pivot->y;
    // Both offsets are taken before set_x changes x, because the new y depends on the old x as
    // well. Turning (1, 0) by 90 degrees about (0, 0) gives about (0, 1).
    double dx = x - px;
    double dy = y - py;
    set_x(c * dx - s * dy + px);
    set_y(c * dy + s * dx + py);
    pivot->putWeak();
    return *this;
}

double FlxPoint::angleBetween(const FlxPointPtr& p) const {
    double dx = p->x - x;
    double dy = p->y - y;
    p->putWeak();
    // Coincident points would make the division below 0 / 0, so they count as angle 0.
    if (dx == 0 && dy == 0) return 0;
    const double c = M_PI * 0.25;
    double ay = std::fabs(dy);
    // A ratio of sums and differences stands in for the arctangent, with one form for each sign of
    // dx. The divisor is |dx| + |dy| in both, so it is above zero here.
    double a = dx >= 0 ? c - c * (dx - ay) / (ay + dx) : 3 * c - c * (ay + dx) / (ay - dx);
    if (dy < 0) a = -a;
    double d = (180 / M_PI) * a;
    // Shifts the zero direction from right to up and keeps the range. Straight up gives -90 and
    // becomes 0, right gives 0 and becomes 90, and left gives 180 and becomes -90.
    return d > 90 ? d - 270 : d + 90;
}

bool FlxPoint::equals(const FlxPointPtr& p) const {
    bool result = FlxMath::equal(x, p->x) && FlxMath::equal(y, p->y);
    p->putWeak();
    return result;
}

FlxPoint& FlxPoint::transform(const platform::Matrix& m) {
    // Both results need the old x and y, so they are computed before set() stores either.
    double nx = m.a * x + m.c * y + m.tx;
    double ny = m.b * x + m.d * y + m.ty;
    return set(nx, ny);
}

std::string FlxPoint::toString() const {
    return util::FlxStringUtil::getDebugString(
        {util::LabelValuePair::weak("x", x), util::LabelValuePair::weak("y", y)});
}

}  // namespace flixel::math
