/*
 * Pins down the edge cases of the math helpers: rounding, clamping, wrapping, signs, comparison,
 * containment and the fast sine. Many expectations record a choice callers may depend on, such as
 * what happens to NaN, reversed bounds or an empty range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/FlxMath.h"
#include "engine/math/FlxRect.h"
#include "platform/Error.h"

using flixel::math::FlxMath;
using flixel::math::FlxRect;

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}

TEST(FlxMath, RoundDecimal) {
    // The double nearest 1.005 lies slightly below it, so scaling by 100 and rounding gives 100,
    // not 101.
    EXPECT_EQ(FlxMath::roundDecimal(1.005, 2), 1.0);
    // Ties round upwards, so -2.5 goes to -2 and not to -3.
    EXPECT_EQ(FlxMath::roundDecimal(-2.5, 0), -2.0);
    EXPECT_EQ(FlxMath::roundDecimal(3.14159, 3), 3.142);
    // A negative number of decimals acts like zero; it does not round to hundreds.
    EXPECT_EQ(FlxMath::roundDecimal(7.6, -2), 8.0);
}

TEST(FlxMath, BoundsAndRanges) {
    // With reversed bounds the maximum wins: 5 is raised to 10 and then lowered to 0.
    EXPECT_EQ(FlxMath::bound(5, 10, 0), 0);
    EXPECT_EQ(FlxMath::bound(5, std::nullopt, 3), 3);
    EXPECT_EQ(FlxMath::bound(5), 5);
    EXPECT_EQ(FlxMath::bound(-1, 0), 0);
    EXPECT_TRUE(FlxMath::inBounds(10, 10, 20));
    EXPECT_TRUE(FlxMath::inBounds(20, 10, 20));
    EXPECT_FALSE(FlxMath::inBounds(20.5, 10, 20));
    EXPECT_TRUE(FlxMath::inBounds(-1e300));
    // The ratio is not clamped, so 1.5 runs past the end: 10 + 1.5 * 10 = 25.
    EXPECT_EQ(FlxMath::lerp(10, 20, 1.5), 25);
    EXPECT_EQ(FlxMath::remapToRange(5, 0, 10, 100, 200), 150);
    // A source range of zero width divides 4 by 0, giving infinity instead of an error.
    EXPECT_TRUE(std::isinf(FlxMath::remapToRange(5, 1, 1, 0, 1)));
}

TEST(FlxMath, MaxAdd) {
    EXPECT_EQ(FlxMath::maxAdd(8, 5, 10), 10);
    // The minimum defaults to 0, so 2 - 5 stops there; the next case passes -10 and gets -3.
    EXPECT_EQ(FlxMath::maxAdd(2, -5, 10), 0);
    EXPECT_EQ(FlxMath::maxAdd(2, -5, 10, -10), -3);
}

TEST(FlxMath, WrapChecksTheRangeFirst) {
    struct Case {
        int32_t value, min, max, expected;
    };
    // Both ends belong to the range, so 0 to 9 spans ten values: 12 becomes 2 and -1 becomes 9.
    // For -3 to 3 the span is 7, and -25 + 4 * 7 = 3.
    for (auto c : {Case{12, 0, 9, 2}, Case{-1, 0, 9, 9}, Case{-10, 0, 9, 0}, Case{9, 0, 9, 9},
                   Case{5, 3, 3, 3}, Case{-25, -3, 3, 3}, Case{370, 0, 359, 10}})
        EXPECT_EQ(FlxMath::wrap(c.value, c.min, c.max), c.expected)
            << c.value << " " << c.min << " " << c.max;
    // From 1 to 0 the span is 0 - 1 + 1 = 0, which cannot be used as a divisor.
    EXPECT_THROW(FlxMath::wrap(0, 1, 0), platform::Error);
    // Below the minimum the range is divided into first; it must fail the same way, not crash.
    try {
        FlxMath::wrap(-5, 1, 0);
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "Mod by 0 Error.");
    }
}

TEST(FlxMath, ParitySignAndComparison) {
    EXPECT_TRUE(FlxMath::isOdd(3.9));
    EXPECT_TRUE(FlxMath::isOdd(-3));
    // Fractions are cut towards zero before the parity test: -2.5 counts as -2. Rounding down
    // would give -3, which is odd.
    EXPECT_TRUE(FlxMath::isEven(-2.5));
    EXPECT_EQ(FlxMath::signOf(0), 1);
    EXPECT_EQ(FlxMath::signOf(-0.0), 1);
    // Only values below zero give -1, so zero, negative zero and NaN all count as positive.
    EXPECT_EQ(FlxMath::signOf(kNaN), 1);
    EXPECT_EQ(FlxMath::signOf(-0.1), -1);
    EXPECT_TRUE(FlxMath::sameSign(0, 5));
    EXPECT_FALSE(FlxMath::sameSign(0, -5));
    EXPECT_EQ(FlxMath::numericComparison(1, 2), -1);
    EXPECT_EQ(FlxMath::numericComparison(2, 1), 1);
    EXPECT_EQ(FlxMath::numericComparison(3, 3), 0);
    // NaN is neither less nor greater than 3, which leaves 0, so a result of 0 does not prove
    // equality.
    EXPECT_EQ(FlxMath::numericComparison(kNaN, 3), 0);
    // The tolerance sits right at this gap, and the rounding of each sum decides: 0.5 + 1e-7
    // passes while 1 + 1e-7 fails.
    EXPECT_TRUE(FlxMath::equal(0.5, 0.5 + 1e-7));
    EXPECT_FALSE(FlxMath::equal(1, 1 + 1e-7));
    EXPECT_FALSE(FlxMath::equal(1, kNaN));
    EXPECT_EQ(FlxMath::absInt(-5), 5);
    // The smallest 32-bit integer has no positive counterpart, so it comes back unchanged and
    // still negative.
    EXPECT_EQ(FlxMath::absInt(INT32_MIN), INT32_MIN);
}

TEST(FlxMath, GetDecimals) {
    struct Case {
        double value;
        int expected;
    };
    // Whole numbers have no decimals, even 1e20, and the endless fraction 1/3 stops at 15.
    for (auto c : {Case{0.25, 2}, Case{5, 0}, Case{1e20, 0}, Case{1.0 / 3, 15}, Case{1.5e-7, 5}})
        EXPECT_EQ(FlxMath::getDecimals(c.value), c.expected) << c.value;
}

TEST(FlxMath, ContainmentIsInclusive) {
    EXPECT_TRUE(FlxMath::pointInCoordinates(10, 0, 0, 0, 10, 10));
    EXPECT_TRUE(FlxMath::pointInCoordinates(10, 10, 0, 0, 10, 10));
    EXPECT_FALSE(FlxMath::pointInCoordinates(10.01, 0, 0, 0, 10, 10));
    auto weak = FlxRect::weak(0, 0, 10, 10);
    EXPECT_TRUE(FlxMath::pointInFlxRect(0, 10, weak));
    // The check leaves the weak rect out of the pool, so the caller may go on using it.
    EXPECT_FALSE(weak->_inPool);
    EXPECT_TRUE(FlxMath::pointInRectangle(10, 10, platform::Rectangle(0, 0, 10, 10)));
}

TEST(FlxMath, FastSinAndCos) {
    EXPECT_EQ(FlxMath::fastSin(0), 0);
    EXPECT_EQ(FlxMath::fastSin(M_PI / 2), 1.0);
    EXPECT_EQ(FlxMath::fastCos(0), 1.0);
    EXPECT_EQ(FlxMath::fastSin(-M_PI / 2), -1.0);
    // The fast sine is an approximation: at pi it leaves a small negative value where an exact
    // sine would be zero.
    EXPECT_NEAR(FlxMath::fastSin(M_PI), -1.58e-10, 0.01e-10);
    // Folding by whole turns.
    EXPECT_NEAR(FlxMath::fastSin(M_PI / 2 + 4 * M_PI), 1.0, 1e-8);
    // Four pi is two whole turns, so the angle folds back to -pi / 2; the tolerance allows for the
    // error of folding.
    EXPECT_NEAR(FlxMath::fastSin(-M_PI / 2 - 4 * M_PI), -1.0, 1e-8);
    EXPECT_NEAR(FlxMath::sinh(1), std::sinh(1), 1e-12);
}
