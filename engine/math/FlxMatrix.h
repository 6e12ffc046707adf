#pragma once

#include "platform/geom/Matrix.h"

namespace flixel::math {

// The platform matrix with trig-free quarter and half turns and a rotation by a precomputed
// cosine and sine. Every rotation is applied after the existing transform and returns this matrix.
class FlxMatrix : public platform::Matrix {
public:
    FlxMatrix(double a_ = 1, double b_ = 0, double c_ = 0, double d_ = 1, double tx_ = 0, double ty_ = 0)
        : platform::Matrix(a_, b_, c_, d_, tx_, ty_) {}

    FlxMatrix& rotateWithTrig(double cos, double sin) {
        const double a1 = a * cos - b * sin;
        const double b1 = a * sin + b * cos;
        const double c1 = c * cos - d * sin;
        const double d1 = c * sin + d * cos;
        const double tx1 = tx * cos - ty * sin;
        const double ty1 = tx * sin + ty * cos;
        setTo(a1, b1, c1, d1, tx1, ty1);
        return *this;
    }
    FlxMatrix& rotateByPositive90() {
        setTo(-b, a, -d, c, -ty, tx);
        return *this;
    }
    FlxMatrix& rotateByNegative90() {
        setTo(b, -a, d, -c, ty, -tx);
        return *this;
    }
    FlxMatrix& rotateBy180() {
        setTo(-a, -b, -c, -d, -tx, -ty);
        return *this;
    }
    double transformX(double px, double py) const { return px * a + py * c + tx; }
    double transformY(double px, double py) const { return px * b + py * d + ty; }
};

}  // namespace flixel::math
