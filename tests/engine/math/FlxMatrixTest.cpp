/*
 * Checks the in-place rotations of a 2D affine matrix and its point transform, comparing all six
 * coefficients exactly because the inputs are small integers.
 */
#include <gtest/gtest.h>

#include "engine/math/FlxMatrix.h"

using flixel::math::FlxMatrix;

namespace {
void expectCoefficients(const FlxMatrix& m, double a, double b, double c, double d, double tx, double ty) {
    EXPECT_EQ(m.a, a);
    EXPECT_EQ(m.b, b);
    EXPECT_EQ(m.c, c);
    EXPECT_EQ(m.d, d);
    EXPECT_EQ(m.tx, tx);
    EXPECT_EQ(m.ty, ty);
}
}  // namespace

TEST(FlxMatrix, QuarterAndHalfTurns) {
    FlxMatrix id;
    id.rotateByPositive90();
    expectCoefficients(id, 0, 1, -1, 0, 0, 0);
    EXPECT_EQ(id.transformX(1, 0), 0);
    EXPECT_EQ(id.transformY(1, 0), 1);

    // Each +90 degree turn sends a pair (a, b) to (-b, a), translation included: (5, 6) becomes
    // (-6, 5), then (-5, -6). Two turns must therefore equal rotateBy180 exactly.
    FlxMatrix m(1, 2, 3, 4, 5, 6);
    FlxMatrix twice = m;
    twice.rotateByPositive90().rotateByPositive90();
    FlxMatrix half = m;
    half.rotateBy180();
    expectCoefficients(twice, half.a, half.b, half.c, half.d, half.tx, half.ty);
    expectCoefficients(half, -1, -2, -3, -4, -5, -6);

    FlxMatrix back = m;
    back.rotateByPositive90().rotateByNegative90();
    expectCoefficients(back, 1, 2, 3, 4, 5, 6);

    // The arguments are cosine, then sine, so (0, 1) is a quarter turn and (1, 0) leaves the
    // matrix unchanged.
    FlxMatrix trig = m;
    trig.rotateWithTrig(0, 1);
    FlxMatrix quarter = m;
    quarter.rotateByPositive90();
    expectCoefficients(trig, quarter.a, quarter.b, quarter.c, quarter.d, quarter.tx, quarter.ty);
    trig = m;
    trig.rotateWithTrig(1, 0);
    expectCoefficients(trig, 1, 2, 3, 4, 5, 6);
}

TEST(FlxMatrix, TransformOfOriginIsTranslation) {
    FlxMatrix m(2, 3, 4, 5, 7, 9);
    EXPECT_EQ(m.transformX(0, 0), 7);
    EXPECT_EQ(m.transformY(0, 0), 9);
    // transformX adds a and c, transformY adds b and d.
    EXPECT_EQ(m.transformX(1, 1), 2 + 4 + 7);
    EXPECT_EQ(m.transformY(1, 1), 3 + 5 + 9);
}
