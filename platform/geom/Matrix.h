#pragma once

#include "platform/geom/Point.h"

namespace platform {

// Affine 2-D transform mapping (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
class Matrix {
public:
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}
    virtual ~Matrix() = default;

    void identity() { setTo(1, 0, 0, 1, 0, 0); }
    void setTo(double a_, double b_, double c_, double d_, double tx_, double ty_) {
        a = a_;
        b = b_;
        c = c_;
        d = d_;
        tx = tx_;
        ty = ty_;
    }
    void copyFrom(const Matrix& m) { setTo(m.a, m.b, m.c, m.d, m.tx, m.ty); }
    Matrix clone() const { return Matrix(a, b, c, d, tx, ty); }
    void translate(double dx, double dy) {
        tx += dx;
        ty += dy;
    }
    void scale(double sx, double sy) {
        a *= sx;
        b *= sy;
        c *= sx;
        d *= sy;
        tx *= sx;
        ty *= sy;
    }
    void rotate(double radians);
    // this = this followed by m.
    void concat(const Matrix& m);
    void invert();
    Point transformPoint(const Point& p) const {
        return Point(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty);
    }
    Point deltaTransformPoint(const Point& p) const { return Point(a * p.x + c * p.y, b * p.x + d * p.y); }
    // A gradient box: scales the unit gradient square (-819.2..819.2) to width x height,
    // rotated, with its top-left at (tx, ty).
    void createGradientBox(double width, double height, double rotation = 0, double tx = 0, double ty = 0);
    void createBox(double scaleX, double scaleY, double rotation = 0, double tx = 0, double ty = 0);
};

}  // namespace platform
