/*
 * Shapes the progress of a tween: each public function takes a progress t, normally 0 to 1, and
 * returns the eased progress, starting at or very near 0 and ending at or very near 1. The In
 * forms start slowly, the Out forms end slowly, and the InOut forms join a half-size In to a
 * half-size Out at 0.5. The functions keep no state between calls, but the sine, bounce and
 * elastic ones read static numbers that can be changed, so a change there alters running tweens at
 * once.
 */
#include "engine/tweens/FlxEase.h"

#include <cmath>

namespace flixel::tweens {

namespace {

constexpr double kPi = 3.141592653589793;

double smoothStep(double x) {
    return x * x * (3 - 2 * x);
}
// Both the slope and the curvature are zero at 0 and 1, so motion begins and ends more softly than
// with smoothStep, where just the slope is zero.
double smootherStep(double x) {
    return x * x * x * (x * (6 * x - 15) + 10);
}

// Four parabolas of equal steepness, split at B1, B2 and B4, where neighbours meet at 1. The later
// arcs have their low points at B3, B5 and B6, with the values 0.75, 0.9375 and 0.984375, so each
// dip is shallower than the one before.
double bounce(double x) {
    if (x < FlxEase::B1) return 7.5625 * x * x;
    if (x < FlxEase::B2) return 7.5625 * (x - FlxEase::B3) * (x - FlxEase::B3) + 0.75;
    if (x < FlxEase::B4) return 7.5625 * (x - FlxEase::B5) * (x - FlxEase::B5) + 0.9375;
    return 7.5625 * (x - FlxEase::B6) * (x - FlxEase::B6) + 0.984375;
}

}  // namespace

double FlxEase::PI2 = kPi * 0.5;
double FlxEase::EL = kPi * 2 / 0.45;
double FlxEase::B1 = 1 / 2.75;
double FlxEase::B2 = 2 / 2.75;
double FlxEase::B3 = 1.5 / 2.75;
double FlxEase::B4 = 2.5 / 2.75;
double FlxEase::B5 = 2.25 / 2.75;
double FlxEase::B6 = 2.625 / 2.75;
double FlxEase::ELASTIC_AMPLITUDE = 1;
double FlxEase::ELASTIC_PERIOD = 0.4;

double FlxEase::linear(double t) {
    return t;
}

double FlxEase::quadIn(double t) {
    return t * t;
}
double FlxEase::quadOut(double t) {
    return -t * (t - 2);
}
// Both halves give 0.5 at t = 0.5, so there is no jump: 0.25 * 2 on the left, 1 - 0.25 * 2 on the
// right.
double FlxEase::quadInOut(double t) {
    if (t <= 0.5) return t * t * 2;
    const double u = t - 1;
    return 1 - u * u * 2;
}

double FlxEase::cubeIn(double t) {
    return t * t * t;
}
double FlxEase::cubeOut(double t) {
    const double u = t - 1;
    return u * u * u + 1;
}
double FlxEase::cubeInOut(double t) {
    if (t <= 0.5) return t * t * t * 4;
    const double u = t - 1;
    return u * u * u * 4 + 1;
}

double FlxEase::quartIn(double t) {
    return t * t * t * t;
}
double FlxEase::quartOut(double t) {
    const double u = t - 1;
    return 1 - u * u * u * u;
}
double FlxEase::quartInOut(double t) {
    if (t <= 0.5) return t * t * t * t * 8;
    // Maps the second half onto -1..0, so t = 0.5 becomes -1 and gives 0.5, and t = 1 becomes 0
    // and gives 1.
    t = t * 2 - 2;
    return (1 - t * t * t * t) / 2 + 0.5;
}

double FlxEase::quintIn(double t) {
    return t * t * t * t * t;
}
double FlxEase::quintOut(double t) {
    const double u = t - 1;
    return u * u * u * u * u + 1;
}
double FlxEase::quintInOut(double t) {
    t *= 2;
    if (t < 1) return (t * t * t * t * t) / 2;
    t -= 2;
    return (t * t * t * t * t + 2) / 2;
}

double FlxEase::smoothStepIn(double t) {
    // Uses the first half of the S curve, stretched to full size: t = 1 reads it at 0.5, where it
    // is 0.5, and doubling gives 1.
    return 2 * smoothStep(t / 2);
}
double FlxEase::smoothStepOut(double t) {
    // The second half of the same curve, moved down so that t = 0 gives 2 * 0.5 - 1 = 0.
    return 2 * smoothStep(t / 2 + 0.5) - 1;
}
double FlxEase::smoothStepInOut(double t) {
    return smoothStep(t);
}

double FlxEase::smootherStepIn(double t) {
    return 2 * smootherStep(t / 2);
}
double FlxEase::smootherStepOut(double t) {
    return 2 * smootherStep(t / 2 + 0.5) - 1;
}
double FlxEase::smootherStepInOut(double t) {
    return smootherStep(t);
}

double FlxEase::sineIn(double t) {
    return -std::cos(PI2 * t) + 1;
}
double FlxEase::sineOut(double t) {
    return std::sin(PI2 * t);
}
double FlxEase::sineInOut(double t) {
    return -std::cos(kPi * t) / 2 + 0.5;
}

double FlxEase::bounceIn(double t) {
    // The bounce flipped in both time and value, so the small hops come first.
    return 1 - bounce(1 - t);
}
double FlxEase::bounceOut(double t) {
    return bounce(t);
}
double FlxEase::bounceInOut(double t) {
    if (t < 0.5) return (1 - bounce(1 - 2 * t)) / 2;
    return bounce(2 * t - 1) / 2 + 0.5;
}

double FlxEase::circIn(double t) {
    // Needs t within -1..1; outside it the square root of a negative number gives NaN.
    return -(std::sqrt(1 - t * t) - 1);
}
double FlxEase::circOut(double t) {
    return std::sqrt(1 - (t - 1) * (t - 1));
}
double FlxEase::circInOut(double t) {
    if (t <= 0.5) return (std::sqrt(1 - t * t * 4) - 1) / -2;
    return (std::sqrt(1 - (t * 2 - 2) * (t * 2 - 2)) + 1) / 2;
}

double FlxEase::expoIn(double t) {
    // At t = 0 this is 2^-10, about 0.001, not exactly 0. In the same way expoOut ends at about
    // 0.999; FlxTween::update sets the exact end value itself.
    return std::pow(2, 10 * (t - 1));
}
double FlxEase::expoOut(double t) {
    return -std::pow(2, -10 * t) + 1;
}
double FlxEase::expoInOut(double t) {
    if (t < 0.5) return std::pow(2, 10 * (t * 2 - 1)) / 2;
    return (-std::pow(2, -10 * (t * 2 - 1)) + 2) / 2;
}

double FlxEase::backIn(double t) {
    // Negative until t is about 0.63, so the value first moves backwards past its start.
    return t * t * (2.70158 * t - 1.70158);
}
double FlxEase::backOut(double t) {
    double u = t - 1;
    // Overshoots the target before settling: t = 0.5 gives about 1.088. Code using the result must
    // accept values outside 0..1.
    return 1 - u * u * (-2.70158 * u - 1.70158);
}
double FlxEase::backInOut(double t) {
    t *= 2;
    if (t < 1) return t * t * (2.70158 * t - 1.70158) / 2;
    t -= 2;
    return (1 - t * t * (-2.70158 * t - 1.70158)) / 2 + 0.5;
}

double FlxEase::elasticIn(double t) {
    const double twoPi = kPi * 2;
    // The phase shift that makes the wave reach exactly 1 at t = 1. With amplitude 1 and period
    // 0.4 it is a quarter period, 0.1. An amplitude between 0 and 1 takes asin out of its range
    // and yields NaN.
    const double s = std::asin(1 / ELASTIC_AMPLITUDE) * (ELASTIC_PERIOD / twoPi);
    t -= 1;
    return -(ELASTIC_AMPLITUDE * std::pow(2, 10 * t) * std::sin((t - s) * twoPi / ELASTIC_PERIOD));
}
double FlxEase::elasticOut(double t) {
    const double twoPi = kPi * 2;
    const double s = std::asin(1 / ELASTIC_AMPLITUDE) * (ELASTIC_PERIOD / twoPi);
    return ELASTIC_AMPLITUDE * std::pow(2, -10 * t) * std::sin((t - s) * twoPi / ELASTIC_PERIOD) + 1;
}
double FlxEase::elasticInOut(double t) {
    const double twoPi = kPi * 2;
    const double c = t - 0.5;
    // Uses a fixed quarter-period shift and does not read ELASTIC_AMPLITUDE. At t = 0.5 the sine
    // is -1, so both branches give 0.5.
    const double w = (c - ELASTIC_PERIOD / 4) * twoPi / ELASTIC_PERIOD;
    if (t < 0.5) return -0.5 * std::pow(2, 10 * c) * std::sin(w);
    return std::pow(2, -10 * c) * std::sin(w) * 0.5 + 1;
}

}  // namespace flixel::tweens
