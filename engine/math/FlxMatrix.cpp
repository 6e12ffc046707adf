/*
 * Turns the whole transform, translation included, computing all six results from the old fields
 * before setTo overwrites them.
 */
#include "engine/math/FlxMatrix.h"

namespace flixel::math {

FlxMatrix& FlxMatrix::rotateWithTrig(double cos, double sin) {
    double a1 = a * cos - b * sin;
    double b1 = a * sin + b * cos;
    double c1 = c * cos - d * sin;
    double d1 = c * sin + d * cos;
    double tx1 = tx * cos - ty * sin;
    double ty1 = tx * sin + ty * cos;
    setTo(a1, b1, c1, d1, tx1, ty1);
    return *this;
}

}  // namespace flixel::math
