/*
 * Pins down a seeded generator whose state advances by multiplying with 48271 modulo 2147483647,
 * so a seed fixes the whole sequence. Many tests read the current seed before and after a call,
 * because whether a call consumes a draw is part of its behaviour: one draw more or less shifts
 * every later result. The rest cover clamped seeds, reversed or equal bounds, exclusions, weights,
 * normal values and colours.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/math/FlxRandom.h"
#include "platform/Error.h"

using flixel::math::FlxRandom;

TEST(FlxRandom, SequencesFromKnownSeeds) {
    FlxRandom one(1);
    EXPECT_EQ(one.generate(), 48271.0);
    FlxRandom r(42);
    // 42 * 48271 is 2027382, still below the modulus, so no reduction shows here.
    EXPECT_EQ(r.generate(), 42.0 * 48271);

    r.set_initialSeed(42);
    std::vector<int> ints;
    // The integers are the same draws as the floats below, scaled to ten values: 0.00094 gives 0,
    // 0.5714 gives 5 and 0.2568 gives 2.
    for (int i = 0; i < 5; ++i) ints.push_back(r.int_(0, 9));
    EXPECT_EQ(ints, (std::vector<int>{0, 5, 2, 4, 6}));

    r.set_initialSeed(42);
    EXPECT_NEAR(r.float_(), 0.000944073, 1e-9);
    EXPECT_NEAR(r.float_(), 0.571362864, 1e-9);
    EXPECT_NEAR(r.float_(), 0.256809423, 1e-9);
}

TEST(FlxRandom, SeedsAreClamped) {
    struct Case {
        int32_t seed, expected;
    };
    // Seeds are held within 1 to 2147483646. Zero, or the modulus itself, would make every
    // following product zero.
    for (auto c : {Case{0, 1}, Case{-5, 1}, Case{2147483647, 2147483646}, Case{77, 77}}) {
        FlxRandom r(c.seed);
        EXPECT_EQ(r.get_initialSeed(), c.expected);
        EXPECT_EQ(r.get_currentSeed(), c.expected);
    }
    FlxRandom r(10);
    // Setting the current seed leaves the initial one alone; setting the initial seed overwrites
    // both.
    r.set_currentSeed(500);
    EXPECT_EQ(r.get_initialSeed(), 10);
    EXPECT_EQ(r.get_currentSeed(), 500);
    r.set_initialSeed(20);
    EXPECT_EQ(r.get_initialSeed(), 20);
    EXPECT_EQ(r.get_currentSeed(), 20);
    FlxRandom unseeded;
    EXPECT_GE(unseeded.get_initialSeed(), 1);
    EXPECT_LE(unseeded.get_initialSeed(), 2147483646);
}

TEST(FlxRandom, IntRangesAndDrawCounts) {
    FlxRandom r(7);
    EXPECT_EQ(r.int_(5, 5), 5);
    // Equal bounds leave nothing to choose, so no draw is spent.
    EXPECT_EQ(r.get_currentSeed(), 7);
    for (int i = 0; i < 200; ++i) {
        // Reversed bounds are accepted and mean the same range.
        int v = r.int_(10, 1);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 10);
    }
    int32_t before = r.get_currentSeed();
    int32_t raw = r.int_();
    // Without bounds the new state itself is returned. The product needs 64 bits before the modulo
    // is taken.
    EXPECT_EQ(raw, static_cast<int32_t>(static_cast<int64_t>(before) * 48271 % 2147483647));

    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The width of this range, 4294967294, does not fit a signed 32-bit integer; values near
        // both ends show that it does not wrap.
        int v = r.int_(-2147483647, 2147483647);
        negative |= v < -1000000000;
        positive |= v > 1000000000;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

TEST(FlxRandom, ExclusionsAreHonouredAndAFullListFails) {
    FlxRandom r(3);
    std::vector<int32_t> excl{1, 2, 4};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(r.int_(1, 5, &excl));
    EXPECT_EQ(seen, (std::set<int>{3, 5}));

    // Order, the repeated 2 and the out-of-range 99 make no difference: 1, 2 and 3 are all
    // excluded, so the call throws before drawing.
    std::vector<int32_t> all{3, 1, 2, 2, 99};
    int32_t state = r.get_currentSeed();
    EXPECT_THROW(r.int_(1, 3, &all), platform::Error);
    EXPECT_EQ(r.get_currentSeed(), state);

    std::vector<double> fl{2.0};
    EXPECT_EQ(r.float_(2, 2, &fl), 2.0);  // equal bounds return without drawing
    // No double lies between two neighbours, so excluding both leaves no candidate.
    double lo = 1.0, hi = std::nextafter(1.0, 2.0);
    std::vector<double> both{lo, hi};
    EXPECT_THROW(r.float_(lo, hi, &both), platform::Error);
}

TEST(FlxRandom, FloatsAndChances) {
    FlxRandom r(99);
    for (int i = 0; i < 200; ++i) {
        double u = r.float_();
        EXPECT_GT(u, 0);
        EXPECT_LT(u, 1);
        double v = r.float_(5, 1);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 5);
        EXPECT_FALSE(r.bool_(0));
        EXPECT_TRUE(r.bool_(100));
        int s = r.sign();
        EXPECT_TRUE(s == 1 || s == -1);
    }
    int32_t state = r.get_currentSeed();
    EXPECT_EQ(r.float_(2, 2), 2);
    EXPECT_EQ(r.get_currentSeed(), state);
    // A chance of 0 has a fixed result but still spends a draw, unlike equal bounds.
    r.bool_(0);
    EXPECT_NE(r.get_currentSeed(), state);
}

TEST(FlxRandom, WeightedPick) {
    FlxRandom r(5);
    int32_t state = r.get_currentSeed();
    // No weights, or only zero weights, yield index 0 without a draw.
    EXPECT_EQ(r.weightedPick({}), 0);
    EXPECT_EQ(r.weightedPick({0, 0}), 0);
    EXPECT_EQ(r.get_currentSeed(), state);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(r.weightedPick({0, 5}), 1);
        EXPECT_NE(r.weightedPick({1, 0, 1}), 1);
    }
}

TEST(FlxRandom, GetObject) {
    FlxRandom r(11);
    std::vector<std::string> empty;
    int32_t state = r.get_currentSeed();
    EXPECT_EQ(r.getObject(empty), nullptr);
    EXPECT_EQ(r.get_currentSeed(), state);

    std::vector<std::string> abc{"a", "b", "c"};
    std::set<std::string> seen;
    // Start 2 and end 0 are reversed, yet all three elements can be picked.
    for (int i = 0; i < 200; ++i) seen.insert(*r.getObject(abc, nullptr, 2, 0));
    EXPECT_EQ(seen.size(), 3u);
    // A start beyond the list is brought back to the last index, 2.
    EXPECT_EQ(*r.getObject(abc, nullptr, 7), "c");
    std::vector<double> weights{0, 0, 1};
    EXPECT_EQ(*r.getObject(abc, &weights), "c");
    // The static helper still holds the weights of the last weighted pick.
    EXPECT_EQ(FlxRandom::_arrayFloatHelper, weights);
}

TEST(FlxRandom, FloatNormalKeepsItsSpareAcrossReseeding) {
    FlxRandom r(13);
    // The first call computes two values and keeps the second. Reseeding does not discard it, so
    // the next normal value still belongs to the old sequence.
    r.floatNormal();
    int32_t afterFirst = r.get_currentSeed();
    r.set_initialSeed(13);
    FlxRandom fresh(13);
    fresh.float_();
    fresh.float_();
    EXPECT_EQ(fresh.get_currentSeed(), afterFirst);  // two draws for the first value
    double spare = r.floatNormal(10, 2);
    EXPECT_EQ(r.get_currentSeed(), 13);  // the spare needs no draw
    // Mean 10 and deviation 2 are applied when the spare is handed out, not when it is computed.
    EXPECT_DOUBLE_EQ(spare, 10 + 2 * r._floatNormalRho * r._floatNormalRand2);
}

TEST(FlxRandom, Colors) {
    FlxRandom r(17);
    int32_t state = r.get_currentSeed();
    uint32_t c = r.color(std::nullopt, std::nullopt, 255).bits();
    EXPECT_EQ(c >> 24, 255u);
    // Replaying three integer draws reaches the same state: red, green and blue cost one each, and
    // the fixed alpha costs none.
    FlxRandom three(state);
    three.int_(0, 255);
    three.int_(0, 255);
    three.int_(0, 255);
    EXPECT_EQ(r.get_currentSeed(), three.get_currentSeed());

    state = r.get_currentSeed();
    // With equal limits every channel has equal bounds, so the state stays put.
    EXPECT_EQ(r.color(0x80112233u, 0x80112233u).bits(), 0x80112233u);
    EXPECT_EQ(r.get_currentSeed(), state);

    for (int i = 0; i < 50; ++i) {
        // The last argument asks for grey, which makes the three colour channels equal.
        uint32_t g = r.color(0xFF101010u, 0xFFF0F0F0u, std::nullopt, true).bits();
        EXPECT_EQ((g >> 16) & 0xFF, (g >> 8) & 0xFF);
        EXPECT_EQ((g >> 16) & 0xFF, g & 0xFF);
        EXPECT_EQ(g >> 24, 0xFFu);
    }
    // An alpha above 255 is limited to 255 and does not spill into other bits.
    EXPECT_EQ(r.color(std::nullopt, std::nullopt, 300).bits() >> 24, 255u);
}
