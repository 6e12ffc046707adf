/*
 * Stores an origin with a size and derives the far edges from them, so changing x or y moves the
 * whole rectangle. Emptiness steers how two rectangles combine: intersects asks whether their
 * shared area is non-empty.
 */
#pragma once

namespace platform {

class Rectangle {
public:
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // A zero or negative size in either direction is enough.
    bool isEmpty() const { return width <= 0 || height <= 0; }

    void setTo(double x_, double y_, double w, double h) {
        x = x_;
        y = y_;
        width = w;
        height = h;
    }
    Rectangle clone() const { return *this; }
    bool equals(const Rectangle& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    // The far edges are exclusive: with x 0 and width 10, 9.9 is inside and 10 is not.
    bool contains(double px, double py) const { return px >= x && py >= y && px < right() && py < bottom(); }
    // The overlapping area, or an empty rectangle at (0, 0).
    Rectangle intersection(const Rectangle& o) const;
    bool intersects(const Rectangle& o) const { return !intersection(o).isEmpty(); }
    // The smallest rectangle holding both (an empty one adds nothing).
    Rectangle unionWith(const Rectangle& o) const;
};

}  // namespace platform
