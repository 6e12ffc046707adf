/*
 * Checks the ease curves as plain functions from a progress value to an eased value. One table
 * pairs each curve with its name, and the cases either sweep that table or look a curve up in it,
 * so a curve left out of the table escapes the end point and middle checks. The last cases write
 * to the elastic and bounce constants, which are static state shared with the other tests, and
 * they put the values back before they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tweens/FlxEase.h"

using flixel::tweens::FlxEase;

namespace {

struct EaseCase {
    const char* name;
    double (*fn)(double);
};

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference and the name pointers.
const std::vector<EaseCase>& allEases() {
    static const std::vector<EaseCase> eases = {
        {"linear", FlxEase::linear},
        {"quadIn", FlxEase::quadIn},
        {"quadOut", FlxEase::quadOut},
        {"quadInOut", FlxEase::quadInOut},
        {"cubeIn", FlxEase::cubeIn},
        {"cubeOut", FlxEase::cubeOut},
        {"cubeInOut", FlxEase::cubeInOut},
        {"quartIn", FlxEase::quartIn},
        {"quartOut", FlxEase::quartOut},
        {"quartInOut", FlxEase::quartInOut},
        {"quintIn", FlxEase::quintIn},
        {"quintOut", FlxEase::quintOut},
        {"quintInOut", FlxEase::quintInOut},
        {"smoothStepIn", FlxEase::smoothStepIn},
        {"smoothStepOut", FlxEase::smoothStepOut},
        {"smoothStepInOut", FlxEase::smoothStepInOut},
        {"smootherStepIn", FlxEase::smootherStepIn},
        {"smootherStepOut", FlxEase::smootherStepOut},
        {"smootherStepInOut", FlxEase::smootherStepInOut},
        {"sineIn", FlxEase::sineIn},
        {"sineOut", FlxEase::sineOut},
        {"sineInOut", FlxEase::sineInOut},
        {"bounceIn", FlxEase::bounceIn},
        {"bounceOut", FlxEase::bounceOut},
        {"bounceInOut", FlxEase::bounceInOut},
        {"circIn", FlxEase::circIn},
        {"circOut", FlxEase::circOut},
        {"circInOut", FlxEase::circInOut},
        {"expoIn", FlxEase::expoIn},
        {"expoOut", FlxEase::expoOut},
        {"expoInOut", FlxEase::expoInOut},
        {"backIn", FlxEase::backIn},
        {"backOut", FlxEase::backOut},
        {"backInOut", FlxEase::backInOut},
        {"elasticIn", FlxEase::elasticIn},
        {"elasticOut", FlxEase::elasticOut},
        {"elasticInOut", FlxEase::elasticInOut},
    };
    return eases;
}

// Returns a pointer to the curve. An unknown name records a test failure and falls back to linear,
// so the caller always gets something it can call and the remaining rows still run.
double (*byName(const std::string& name))(double) {
    for (const auto& e : allEases())
        if (name == e.name) return e.fn;
    ADD_FAILURE() << "no ease " << name;
    return FlxEase::linear;
}

}  // namespace

// The B values are fractions of 2.75: B1 is 1 / 2.75, B2 is 2 / 2.75 and B6 is 2.625 / 2.75. This
// case passes only while the tests that change the constants restore them.
TEST(FlxEase, ConstantsHaveTheirValues) {
    EXPECT_DOUBLE_EQ(FlxEase::PI2, 1.5707963267948966);
    EXPECT_DOUBLE_EQ(FlxEase::EL, 13.962634015954636);
    EXPECT_DOUBLE_EQ(FlxEase::B1, 0.36363636363636365);
    EXPECT_DOUBLE_EQ(FlxEase::B2, 0.7272727272727273);
    EXPECT_DOUBLE_EQ(FlxEase::B3, 0.5454545454545454);
    EXPECT_DOUBLE_EQ(FlxEase::B4, 0.9090909090909091);
    EXPECT_DOUBLE_EQ(FlxEase::B5, 0.8181818181818182);
    EXPECT_DOUBLE_EQ(FlxEase::B6, 0.9545454545454546);
    EXPECT_EQ(FlxEase::ELASTIC_AMPLITUDE, 1);
    EXPECT_EQ(FlxEase::ELASTIC_PERIOD, 0.4);
}

TEST(FlxEase, EndPointsAreZeroAndOneExceptExpoAndElastic) {
    for (const auto& e : allEases()) {
        const std::string name = e.name;
        // The prefix drops all three expo curves, but elasticInOut stays in the sweep because only
        // the one-sided elastic curves miss their end points by more than 1e-12.
        if (name.starts_with("expo") || name == "elasticIn" || name == "elasticOut") continue;
        EXPECT_NEAR(e.fn(0), 0, 1e-12) << name;
        EXPECT_NEAR(e.fn(1), 1, 1e-12) << name;
    }
}

TEST(FlxEase, TabledValues) {
    struct Row {
        const char* name;
        double t;
        double expected;
        double tolerance;
    };
    // An Out value is one minus the In value at the mirrored time: bounceIn(0.5) is 1 - 0.765625 =
    // 0.234375. An InOut value in the first half is half the In value at twice the time:
    // quadInOut(0.25) is 0.5 * 0.5 / 2 = 0.125.
    const std::vector<Row> rows = {
        // The expo curves never reach their end points; the elastic ones start and end slightly off.
        {"expoIn", 0, 0.0009765625, 0},
        {"expoOut", 1, 0.9990234375, 0},
        {"expoInOut", 0, 0.00048828125, 0},
        {"expoInOut", 1, 0.99951171875, 0},
        {"elasticIn", 0, -0.0009765625, 1e-12},
        {"elasticOut", 1, 1.0009765625, 1e-12},
        // Half way.
        {"quadOut", 0.5, 0.75, 0},
        {"cubeOut", 0.5, 0.875, 0},
        {"quartOut", 0.5, 0.9375, 0},
        {"quintOut", 0.5, 0.96875, 0},
        {"smoothStepIn", 0.5, 0.3125, 0},
        {"smoothStepOut", 0.5, 0.6875, 0},
        {"smootherStepIn", 0.5, 0.20703125, 0},
        {"smootherStepOut", 0.5, 0.79296875, 0},
        {"bounceOut", 0.5, 0.765625, 1e-15},
        {"bounceIn", 0.5, 0.234375, 1e-15},
        {"backIn", 0.5, -0.0876975, 1e-15},
        {"backOut", 0.5, 1.0876975, 1e-15},
        {"expoIn", 0.5, 0.03125, 0},
        {"expoOut", 0.5, 0.96875, 0},
        // A quarter of the way.
        {"quadInOut", 0.25, 0.125, 0},
        {"cubeInOut", 0.25, 0.0625, 0},
        {"quartInOut", 0.25, 0.03125, 0},
        {"quintInOut", 0.25, 0.015625, 0},
        {"bounceInOut", 0.25, 0.1171875, 1e-15},
        {"bounceIn", 0.25, 0.02734375, 1e-15},
        {"backIn", 0.25, -0.0641365625, 1e-15},
        {"elasticOut", 0.25, 1.125, 1e-12},
        {"elasticInOut", 0.25, -0.0625, 1e-12},
        // Branch edges: the <= 0.5 families take the first branch at exactly 0.5.
        {"quadInOut", 0.75, 0.875, 0},
        {"cubeInOut", 0.75, 0.9375, 0},
        {"circInOut", 0.25, (1 - std::sqrt(0.75)) / 2, 1e-15},
        {"sineIn", 0.5, 1 - std::cos(FlxEase::PI2 * 0.5), 0},
        {"sineOut", 0.5, std::sin(FlxEase::PI2 * 0.5), 0},
    };
    for (const Row& r : rows) {
        double got = byName(r.name)(r.t);
        // Tolerance 0 asks for bit equality. That works for results that are exact binary
        // fractions, such as 0.0009765625 = 2^-10, and for rows whose expected value is computed
        // with the library's own sine or cosine.
        if (r.tolerance == 0)
            EXPECT_EQ(got, r.expected) << r.name << "(" << r.t << ")";
        else
            EXPECT_NEAR(got, r.expected, r.tolerance) << r.name << "(" << r.t << ")";
    }
}

TEST(FlxEase, EveryInOutIsOneHalfAtTheMiddle) {
    for (const auto& e : allEases()) {
        const std::string name = e.name;
        // The length test must come first: size() is unsigned, so for a shorter name size() - 5
        // would wrap around and compare would throw.
        if (name.size() < 5 || name.compare(name.size() - 5, 5, "InOut") != 0) continue;
        EXPECT_NEAR(e.fn(0.5), 0.5, 1e-12) << name;
    }
}

// Code that uses an eased value must not assume it lies between 0 and 1.
TEST(FlxEase, BackAndElasticLeaveTheUnitRange) {
    EXPECT_LT(FlxEase::backIn(0.2), 0);
    EXPECT_GT(FlxEase::backOut(0.8), 1);
    EXPECT_LT(FlxEase::elasticIn(0.8), 0);
    EXPECT_GT(FlxEase::elasticOut(0.2), 1);
}

// The input is not clamped. 1 - 1.5 * 1.5 is -1.25, and so is 1 - (-0.5 - 1)^2; the square root of
// a negative number is NaN.
TEST(FlxEase, CircOutsideItsDomainIsNaN) {
    EXPECT_TRUE(std::isnan(FlxEase::circIn(1.5)));
    EXPECT_TRUE(std::isnan(FlxEase::circOut(-0.5)));
}

TEST(FlxEase, ElasticConstantsAreReadAtEveryCall) {
    const double before = FlxEase::elasticOut(0.3);
    const double inOutBefore = FlxEase::elasticInOut(0.3);
    FlxEase::ELASTIC_PERIOD = 0.3;
    EXPECT_NE(FlxEase::elasticOut(0.3), before);
    // The period goes back first, so the next difference can come only from the amplitude.
    FlxEase::ELASTIC_PERIOD = 0.4;
    FlxEase::ELASTIC_AMPLITUDE = 2;
    EXPECT_NE(FlxEase::elasticOut(0.3), before);
    EXPECT_EQ(FlxEase::elasticInOut(0.3), inOutBefore);  // the InOut form has no amplitude
    FlxEase::ELASTIC_AMPLITUDE = 1;
}

TEST(FlxEase, BounceConstantsAreReadAtEveryCall) {
    const double before = FlxEase::bounceOut(0.3);
    FlxEase::B1 = 0.2;  // 0.3 now falls into the second arc
    EXPECT_NE(FlxEase::bounceOut(0.3), before);
    // Restored with the same quotient the constants test expects. The checks above do not abort on
    // failure, so this line is reached even when one of them fails.
    FlxEase::B1 = 1 / 2.75;
}

TEST(FlxEase, UsableAsEaseFunctionValue) {
    flixel::tweens::EaseFunction f = FlxEase::cubeIn;
    EXPECT_EQ(f(0.5), 0.125);
}
