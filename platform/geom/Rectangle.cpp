/*
 * Combines two rectangles by comparing their edges, then turns the resulting edges back into
 * origin and size.
 */
#include "platform/geom/Rectangle.h"

#include <algorithm>

namespace platform {

Rectangle Rectangle::intersection(const Rectangle& o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Rectangles that only touch, such as 0..10 and 10..20, give r == l and count as not
    // overlapping.
    if (r <= l || b <= t) return Rectangle();
    return Rectangle(l, t, r - l, b - t);
}

Rectangle Rectangle::unionWith(const Rectangle& o) const {
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return Rectangle(l, t, r - l, b - t);
}

}  // namespace platform
