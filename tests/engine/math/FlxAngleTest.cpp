/*
 * Checks velocity integration and the angle helpers against worked values. Most comparisons are
 * exact, so expected values are written with the same order of operations where rounding could
 * matter; a tolerance is used only where a cosine leaves a small residue.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/FlxAngle.h"
#include "engine/math/FlxVelocity.h"

using flixel::math::FlxAngle;
using flixel::math::FlxPoint;
using flixel::math::FlxVelocity;

TEST(FlxVelocity, ComputeVelocity) {
    struct Case {
        double v, a, d, max, elapsed, expected;
    };
    // Drag applies only without acceleration: 10 with drag 4 gives 6, but with acceleration 5 it
    // gives 15. Drag stops at zero, so 3 does not become -1. A maximum of 0 means no limit, and a
    // positive one clamps even when elapsed is 0.
    const Case cases[] = {
        {10, 0, 4, 0, 1, 6},        {3, 0, 4, 0, 1, 0},     {-3, 0, 4, 0, 1, 0},
        {-10, 0, 4, 0, 1, -6},      {10, 5, 100, 0, 1, 15}, {150, 0, 0, 100, 1, 100},
        {-150, 0, 0, 100, 1, -100}, {150, 0, 0, 0, 1, 150}, {150, 0, 50, 100, 0, 100},
        {20, 0, 50, 100, 0, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlxVelocity::computeVelocity(c.v, c.a, c.d, c.max, c.elapsed), c.expected)
            << c.v << " " << c.a << " " << c.d << " " << c.max << " " << c.elapsed;
}

TEST(FlxAngle, WrapAngle) {
    struct Case {
        double in, out;
    };
    // Both 180 and -180 stay as they are; 190 becomes 190 - 360 = -170.
    for (auto c :
         {Case{190, -170}, Case{540, 180}, Case{-540, -180}, Case{180, 180}, Case{-180, -180}, Case{45, 45},
          // Far from the circle the remainder is taken at once, so these finish.
          Case{360e6 + 90, 90}, Case{-(360e6 + 190), 170}, Case{1e300, 0}})
        EXPECT_EQ(FlxAngle::wrapAngle(c.in), c.out) << c.in;
    // An infinite angle has no remainder, so the result is NaN rather than an endless loop.
    EXPECT_TRUE(std::isnan(FlxAngle::wrapAngle(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(FlxAngle::wrapAngle(-std::numeric_limits<double>::infinity())));
}

TEST(FlxAngle, FacingAndConversions) {
    EXPECT_EQ(FlxAngle::angleFromFacing(0x0110, true), -45);
    EXPECT_EQ(FlxAngle::angleFromFacing(0x0011, true), 0);
    EXPECT_EQ(FlxAngle::angleFromFacing(0x1001, true), 135);
    // Without the second argument the result is in radians.
    EXPECT_EQ(FlxAngle::angleFromFacing(0x0001), (M_PI / 180) * 180);
    EXPECT_EQ(FlxAngle::asDegrees(M_PI), 180);
    EXPECT_EQ(FlxAngle::asRadians(90), (M_PI / 180) * 90);
}

TEST(FlxAngle, PolarAndCartesian) {
    // The returned point holds the radius in x and the angle in degrees in y.
    auto polar = FlxAngle::getPolarCoords(0, -5);
    EXPECT_EQ(polar->get_x(), 5);
    EXPECT_EQ(polar->get_y(), -90);
    auto given = FlxPoint::get();
    auto cart = FlxAngle::getCartesianCoords(2, 90, given);
    // A point passed in is filled and returned, not replaced.
    EXPECT_EQ(cart, given);
    EXPECT_NEAR(cart->get_x(), 0, 1e-15);
    EXPECT_EQ(cart->get_y(), 2);
    auto v = FlxVelocity::velocityFromAngle(90, 10);
    // The cosine of 90 degrees is not exactly zero in doubles; about 6.1e-17 times the speed of 10
    // remains.
    EXPECT_NEAR(v->get_x(), 6.1e-16, 0.1e-16);
    EXPECT_EQ(v->get_y(), 10);
}
