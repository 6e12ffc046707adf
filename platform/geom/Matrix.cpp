/*
 * rotate, concat and invert work out their results in locals before storing them through setTo,
 * because the new fields depend on several old ones. createGradientBox writes the fields directly
 * instead, so the order of its assignments matters.
 */
#include "platform/geom/Matrix.h"

#include <cmath>

namespace platform {

void Matrix::rotate(double radians) {
    double cs = std::cos(radians), sn = std::sin(radians);
    double a1 = a * cs - b * sn, b1 = a * sn + b * cs;
    double c1 = c * cs - d * sn, d1 = c * sn + d * cs;
    double tx1 = tx * cs - ty * sn, ty1 = tx * sn + ty * cs;
    setTo(a1, b1, c1, d1, tx1, ty1);
}

void Matrix::concat(const Matrix& m) {
    double a1 = a * m.a + b * m.c, b1 = a * m.b + b * m.d;
    double c1 = c * m.a + d * m.c, d1 = c * m.b + d * m.d;
    double tx1 = tx * m.a + ty * m.c + m.tx, ty1 = tx * m.b + ty * m.d + m.ty;
    setTo(a1, b1, c1, d1, tx1, ty1);
}

void Matrix::invert() {
    // A zero determinant has no inverse: the linear part collapses to zero and the translation is
    // only negated.
    double norm = a * d - b * c;
    if (norm == 0) {
        setTo(0, 0, 0, 0, -tx, -ty);
        return;
    }
    norm = 1.0 / norm;
    double a1 = d * norm, d1 = a * norm, b1 = -b * norm, c1 = -c * norm;
    double tx1 = -a1 * tx - c1 * ty, ty1 = -b1 * tx - d1 * ty;
    setTo(a1, b1, c1, d1, tx1, ty1);
}

void Matrix::createBox(double sx, double sy, double rotation, double tx_, double ty_) {
    if (rotation != 0) {
        double cs = std::cos(rotation), sn = std::sin(rotation);
        setTo(cs * sx, sn * sy, -sn * sx, cs * sy, tx_, ty_);
    } else {
        setTo(sx, 0, 0, sy, tx_, ty_);
    }
}

void Matrix::createGradientBox(double width, double height, double rotation, double tx_, double ty_) {
    a = width / 1638.4;
    d = height / 1638.4;
    if (rotation != 0) {
        double cs = std::cos(rotation), sn = std::sin(rotation);
        // b and c need the unrotated scales, so they are taken before a and d are multiplied by
        // the cosine.
        b = sn * d;
        c = -sn * a;
        a *= cs;
        d *= cs;
    } else {
        b = 0;
        c = 0;
    }
    tx = tx_ + width / 2;
    ty = ty_ + height / 2;
}

}  // namespace platform
