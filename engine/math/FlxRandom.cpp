/*
 * Draws integers, floats, normal values, weighted indices and colours from one generator state.
 * int_ and float_ scale the output of generate(), and the other draws are built on those two. Each
 * generate() call advances the state, so a change in the number or order of draws in a method
 * changes everything that follows for a given seed.
 */
#include "engine/math/FlxRandom.h"

#include <algorithm>
#include <random>
#include <unordered_set>

#include "platform/Error.h"

namespace flixel::math {

std::vector<double> FlxRandom::_arrayFloatHelper;

namespace {
// How many draws a float exclusion list may reject in a row before the call gives up: only a range
// too narrow to hold any value outside the list comes near it.
constexpr int kMaxFloatAttempts = 100000;
}  // namespace

FlxRandom::FlxRandom(std::optional<int32_t> seed) {
    if (seed)
        set_initialSeed(*seed);
    else
        resetInitialSeed();
}

int32_t FlxRandom::resetInitialSeed() {
    // One source serves all generators and is seeded once. A result of 0 is raised to 1 by
    // set_initialSeed, which matters because a zero state would stay zero under multiplication.
    static std::mt19937_64 source{std::random_device{}()};
    double r = std::uniform_real_distribution<double>(0.0, 1.0)(source);
    return set_initialSeed(platform::toInt32(r * MODULUS));
}

int32_t FlxRandom::int_(int32_t min, int32_t max, const std::vector<int32_t>* excludes) {
    if (min == 0 && max == 2147483647 && !excludes) return platform::toInt32(generate());
    // A single-value range returns without a draw, so the state does not move and the exclusions
    // are not consulted.
    if (min == max) return min;
    // 64 bits are needed because the full int32_t range holds 2^32 values.
    int64_t lo = std::min(min, max);
    int64_t hi = std::max(min, max);
    double width = static_cast<double>(hi - lo + 1);
    // The state stays below MODULUS, so the quotient is below 1 and the draw cannot pass hi. For 1
    // to 6, a quotient of 0.5 gives 0.5 * 6 + 1 = 4.
    auto draw = [&] { return platform::floorInt(generate() / MODULUS * width + static_cast<double>(lo)); };
    if (!excludes) return draw();

    // Counts distinct exclusions inside the range, so duplicates and outside values cannot make it
    // look full. For 1 to 3 with 1, 1, 2, 9 excluded, the count is 2 and 3 can still be drawn.
    std::unordered_set<int32_t> inRange;
    for (int32_t e : *excludes)
        if (e >= lo && e <= hi) inRange.insert(e);
    if (static_cast<double>(inRange.size()) >= width)
        throw platform::Error("FlxRandom.int: every value of the range is excluded");
    for (;;) {
        int32_t value = draw();
        if (std::find(excludes->begin(), excludes->end(), value) == excludes->end()) return value;
    }
}

double FlxRandom::float_(double min, double max, const std::vector<double>* excludes) {
    if (min == 0 && max == 1 && !excludes) return generate() / MODULUS;
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    auto draw = [&] { return generate() / MODULUS * (max - min) + min; };
    if (!excludes) return draw();
    for (int attempt = 0; attempt < kMaxFloatAttempts; ++attempt) {
        double value = draw();
        if (std::find(excludes->begin(), excludes->end(), value) == excludes->end()) return value;
    }
    throw platform::Error("FlxRandom.float: every value of the range is excluded");
}

double FlxRandom::floatNormal(double mean, double stdDev) {
    if (_hasFloatNormalSpare) {
        _hasFloatNormalSpare = false;
        // The spare uses the stored radius and sine with this call's mean and stdDev, and takes no
        // new draw.
        return mean + (stdDev * _floatNormalRho) * _floatNormalRand2;
    }
    _hasFloatNormalSpare = true;
    double theta = float_() * _twoPI;
    // float_() stays below 1 here, so the logarithm's argument stays above 0.
    _floatNormalRho = std::sqrt(std::log(1 - float_()) * -2);
    _floatNormalRand1 = std::cos(theta);
    _floatNormalRand2 = std::sin(theta);
    return mean + (_floatNormalRho * stdDev) * _floatNormalRand1;
}

int32_t FlxRandom::weightedPick(const std::vector<double>& weights) {
    double total = 0;
    for (double w : weights) total += w;
    // Walks the weights, subtracting each one passed. With weights 1 and 3 and r = 2.5, the first
    // is passed, leaving 1.5, which is below 3, so index 1 is returned.
    double r = float_(0, total);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (r < weights[i]) return static_cast<int32_t>(i);
        r -= weights[i];
    }
    // Reached for an empty list or when all weights are 0.
    return 0;
}

util::FlxColor FlxRandom::color(std::optional<util::FlxColor> min, std::optional<util::FlxColor> max,
                                std::optional<int32_t> alpha, bool greyScale) {
    int32_t red, green, blue, a;
    if (!min && !max) {
        red = int_(0, 255);
        green = int_(0, 255);
        blue = int_(0, 255);
        a = alpha ? *alpha : int_(0, 255);
    } else {
        auto lo = [&](int32_t (util::FlxColor::*ch)() const) { return min ? ((*min).*ch)() : 0; };
        auto hi = [&](int32_t (util::FlxColor::*ch)() const) { return max ? ((*max).*ch)() : 255; };
        using C = util::FlxColor;
        red = int_(lo(&C::get_red), hi(&C::get_red));
        // Grey reuses the red draw, so only red's bounds apply and two draws fewer are made.
        green = greyScale ? red : int_(lo(&C::get_green), hi(&C::get_green));
        blue = greyScale ? red : int_(lo(&C::get_blue), hi(&C::get_blue));
        a = alpha ? *alpha : int_(lo(&C::get_alpha), hi(&C::get_alpha));
    }
    return util::FlxColor::fromRGB(red, green, blue, a);
}

}  // namespace flixel::math
