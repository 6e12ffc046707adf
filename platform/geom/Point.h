/*
 * Holds a coordinate pair that starts at the origin, with plain copying and exact comparison,
 * without a tolerance.
 */
#pragma once

namespace platform {

class Point {
public:
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double x_, double y_) : x(x_), y(y_) {}
    void setTo(double x_, double y_) {
        x = x_;
        y = y_;
    }
    Point clone() const { return *this; }
    bool equals(const Point& o) const { return x == o.x && y == o.y; }
};

}  // namespace platform
