/*
 * Pooled rectangle arithmetic: copying, bounding boxes, overlap tests and rounding on four mutable
 * doubles. Operations read the argument rectangle or point into locals or directly into the
 * fields, then call putWeak() on it, so a temporary can be passed inline and is recycled by the
 * call. The mutating operations return *this for chaining, mostly by funnelling their result
 * through set(). One process-wide pool backs get() and put(), and the _inPool flag keeps a
 * rectangle from entering it twice.
 */
#include "engine/math/FlxRect.h"

#include <cmath>
#include <limits>

#include "engine/math/FlxMath.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/Number.h"

namespace flixel::math {

namespace {
// Comparisons that give NaN when either operand is NaN.
double minOf(double a, double b) {
    // Tested explicitly because a comparison with NaN is false: without it minOf(NaN, 3) would
    // return 3 and hide the bad operand from union_().
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    return a < b ? a : b;
}
double maxOf(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    return a > b ? a : b;
}
}  // namespace

FlxRect::Pool& FlxRect::get_pool() {
    // Created on first use and never deleted, so rectangles released during program shutdown still
    // find a live pool.
    static Pool* pool = new Pool();
    return *pool;
}

void FlxRect::put() {
    if (_inPool) return;
    // Gives no pointer when no shared_ptr owns this rectangle, for instance one on the stack; such
    // a rectangle never enters the pool.
    auto self = weak_from_this().lock();
    if (!self) return;
    // Both flags change before the hand-over, so a later putWeak() or put() on the pooled object
    // has no effect.
    _weak = false;
    _inPool = true;
    get_pool().putUnsafe(self);
}

FlxRect& FlxRect::copyFrom(const FlxRectPtr& r) {
    x = r->x;
    y = r->y;
    width = r->width;
    height = r->height;
    r->putWeak();
    return *this;
}

FlxRectPtr FlxRect::copyTo(const FlxRectPtr& r) const {
    r->x = x;
    r->y = y;
    r->width = width;
    r->height = height;
    r->putWeak();
    return r;
}

FlxRect& FlxRect::copyFromFlash(const platform::Rectangle& fr) {
    return set(fr.x, fr.y, fr.width, fr.height);
}

platform::Rectangle& FlxRect::copyToFlash(platform::Rectangle& fr) const {
    fr.x = x;
    fr.y = y;
    fr.width = width;
    fr.height = height;
    return fr;
}

bool FlxRect::overlaps(const FlxRectPtr& r) const {
    bool result = r->x + r->width > x && x + width > r->x && r->y + r->height > y && y + height > r->y;
    r->putWeak();
    return result;
}

bool FlxRect::containsPoint(const FlxPointPtr& p) const {
    bool result = FlxMath::pointInCoordinates(p->get_x(), p->get_y(), x, y, width, height);
    p->putWeak();
    return result;
}

// Works on edges, not sizes: (0, 0, 10, 10) with (5, 5, 10, 10) has far edges 15 and 15, giving
// (0, 0, 15, 15). An empty rectangle still counts through its position.
FlxRect& FlxRect::union_(const FlxRectPtr& r) {
    double minX = minOf(x, r->x);
    double minY = minOf(y, r->y);
    double maxX = maxOf(x + width, r->x + r->width);
    double maxY = maxOf(y + height, r->y + r->height);
    r->putWeak();
    return set(minX, minY, maxX - minX, maxY - minY);
}

FlxRect& FlxRect::floor() {
    return set(platform::floorInt(x), platform::floorInt(y), platform::floorInt(width),
               platform::floorInt(height));
}

FlxRect& FlxRect::ceil() {
    return set(platform::ceilInt(x), platform::ceilInt(y), platform::ceilInt(width),
               platform::ceilInt(height));
}

FlxRect& FlxRect::round() {
    // Halves go up, towards positive infinity: 2.5 becomes 3 and -2.5 becomes -2. Position and
    // size are rounded separately, so x 0.5 with width 0.5 gives 1 and 1, moving the right edge
    // from 1 to 2.
    return set(platform::floorInt(x + 0.5), platform::floorInt(y + 0.5), platform::floorInt(width + 0.5),
               platform::floorInt(height + 0.5));
}

FlxRect& FlxRect::fromTwoPoints(const FlxPointPtr& p1, const FlxPointPtr& p2) {
    double minX = minOf(p1->get_x(), p2->get_x());
    double minY = minOf(p1->get_y(), p2->get_y());
    double maxX = maxOf(p1->get_x(), p2->get_x());
    double maxY = maxOf(p1->get_y(), p2->get_y());
    p1->putWeak();
    p2->putWeak();
    return set(minX, minY, maxX - minX, maxY - minY);
}

// Stretches just far enough to reach the point: (0, 0, 10, 10) with (15, -5) becomes (0, -5, 15,
// 15).
FlxRect& FlxRect::unionWithPoint(const FlxPointPtr& p) {
    double minX = minOf(x, p->get_x());
    double minY = minOf(y, p->get_y());
    double maxX = maxOf(x + width, p->get_x());
    double maxY = maxOf(y + height, p->get_y());
    p->putWeak();
    return set(minX, minY, maxX - minX, maxY - minY);
}

bool FlxRect::equals(const FlxRectPtr& r) const {
    bool result = FlxMath::equal(x, r->x) && FlxMath::equal(y, r->y) && FlxMath::equal(width, r->width) &&
                  FlxMath::equal(height, r->height);
    r->putWeak();
    return result;
}

FlxRectPtr FlxRect::intersection(const FlxRectPtr& r, FlxRectPtr result) const {
    // A rectangle from get() starts as all zeros, so without overlap the caller who passed no
    // result receives an empty one.
    if (!result) result = get();
    double x0 = r->x > x ? r->x : x;
    double x1 = r->x + r->width < x + width ? r->x + r->width : x + width;
    // Strict, so a shared edge is no overlap: spans 0 to 10 and 10 to 20 give x0 = x1 = 10 and
    // leave here.
    if (!(x0 < x1)) {
        r->putWeak();
        return result;
    }
    double y0 = r->y > y ? r->y : y;
    double y1 = r->y + r->height < y + height ? r->y + r->height : y + height;
    if (!(y0 < y1)) {
        r->putWeak();
        return result;
    }
    r->putWeak();
    // The edges are already in locals, so result may be this very rectangle without spoiling the
    // calculation.
    result->set(x0, y0, x1 - x0, y1 - y0);
    return result;
}

std::string FlxRect::toString() const {
    return util::FlxStringUtil::getDebugString(
        {util::LabelValuePair::weak("x", x), util::LabelValuePair::weak("y", y),
         util::LabelValuePair::weak("w", width), util::LabelValuePair::weak("h", height)});
}

}  // namespace flixel::math
