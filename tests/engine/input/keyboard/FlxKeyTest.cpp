/*
 * Checks the conversion between key names and key codes in both directions, first on chosen
 * examples and then over the whole name table.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/input/keyboard/FlxKey.h"

using flixel::input::keyboard::FlxKey;

TEST(FlxKey, FromStringIgnoresCaseAndRejectsUnknownNames) {
    struct Case {
        const char* name;
        int32_t code;
    } cases[] = {
        {"left", 37}, {"Left", 37}, {"LEFT", 37}, {"numpadzero", 96}, {"any", -2},  {"W", 87},
        {"NONE", -1}, {"", -1},     {" A", -1},   {"F13", -1},        {"f12", 123}, {"printscreen", 301},
    };
    // Unknown names give -1, the same code as "NONE", so a caller cannot tell them apart. Spaces
    // are not trimmed, hence -1 for " A".
    for (const auto& c : cases) EXPECT_EQ(FlxKey::fromString(c.name), c.code) << c.name;
}

TEST(FlxKey, ToStringOfNamedAndUnnamedCodes) {
    EXPECT_EQ(FlxKey::toString(-2), "ANY");
    EXPECT_EQ(FlxKey::toString(301), "PRINTSCREEN");
    EXPECT_EQ(FlxKey::toString(FlxKey::NUMPADMULTIPLY), "NUMPADMULTIPLY");
    // The code for NONE has no name, so this direction does not mirror fromString().
    EXPECT_FALSE(FlxKey::toString(-1).has_value());
    EXPECT_FALSE(FlxKey::toString(108).has_value());
    EXPECT_FALSE(FlxKey::toString(111).has_value());
    EXPECT_FALSE(FlxKey::toString(300).has_value());
}

TEST(FlxKey, NameTableIsOneToOneAndRoundTrips) {
    const auto& entries = FlxKey::entries();
    ASSERT_EQ(entries.size(), 94u);
    EXPECT_EQ(entries.front().first, "ANY");
    EXPECT_EQ(FlxKey::fromStringMap().size(), 94u);
    EXPECT_EQ(FlxKey::toStringMap().size(), 94u);
    std::set<int32_t> codes;
    for (const auto& [name, code] : entries) {
        codes.insert(code);
        EXPECT_EQ(FlxKey::toString(FlxKey::fromString(name)), name);
    }
    // A set drops duplicates, so 94 codes from 94 entries means that no two names share one.
    EXPECT_EQ(codes.size(), 94u);
    EXPECT_EQ(codes.count(-1), 0u);
}
