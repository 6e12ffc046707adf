#pragma once

#include <algorithm>
#include <optional>

#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform {

// Grows r (empty when nullopt) to hold p.
inline void extendBounds(std::optional<Rectangle>& r, const Point& p) {
    if (!r) {
        r = Rectangle(p.x, p.y, 0, 0);
        return;
    }
    double left = std::min(r->x, p.x), top = std::min(r->y, p.y);
    double right = std::max(r->right(), p.x), bottom = std::max(r->bottom(), p.y);
    r->setTo(left, top, right - left, bottom - top);
}

// Grows r to hold rect seen through m.
inline void extendBounds(std::optional<Rectangle>& r, const Matrix& m, const Rectangle& rect) {
    extendBounds(r, m.transformPoint(Point(rect.x, rect.y)));
    extendBounds(r, m.transformPoint(Point(rect.right(), rect.y)));
    extendBounds(r, m.transformPoint(Point(rect.right(), rect.bottom())));
    extendBounds(r, m.transformPoint(Point(rect.x, rect.bottom())));
}

}  // namespace platform
