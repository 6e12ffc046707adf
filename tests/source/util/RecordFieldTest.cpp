/*
 * Checks how loosely typed values from a file become an int, a text or a condition without failing
 * on the wrong type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/RecordField.h"

using platform::Dynamic;

namespace {

TEST(RecordField, IntsFromFileValues) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Dynamic value;
        int32_t expected;
    };
    // Fractions are cut toward zero before the range matters, so 2147483647.9 fits while
    // 2147483648.0 does not. A number out of range becomes 0 and is not clamped to the nearest
    // limit; text is never parsed.
    const Case cases[] = {
        {Dynamic(7), 7},
        {Dynamic(2.9), 2},
        {Dynamic(-2.9), -2},
        {Dynamic(true), 1},
        {Dynamic(false), 0},
        {Dynamic(), 0},
        {Dynamic("12"), 0},
        {Dynamic(std::nan("")), 0},
        {Dynamic(inf), 0},
        {Dynamic(-inf), 0},
        {Dynamic(1e300), 0},
        {Dynamic(2147483648.0), 0},
        {Dynamic(2147483647.9), 2147483647},
        {Dynamic(-2147483648.9), INT32_MIN},
        {Dynamic::array({1}), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RecordField::toInt(c.value), c.expected) << c.value.toString();
}

TEST(RecordField, TextAndConditions) {
    EXPECT_EQ(RecordField::text(Dynamic()), "null");
    EXPECT_EQ(RecordField::text(Dynamic("Paper Kite")), "Paper Kite");
    EXPECT_EQ(RecordField::text(Dynamic(2.0)), "2");
    EXPECT_EQ(RecordField::text(Dynamic(0.5)), "0.5");
    EXPECT_TRUE(RecordField::truthy(Dynamic(true)));
    EXPECT_TRUE(RecordField::truthy(Dynamic(3)));
    EXPECT_FALSE(RecordField::truthy(Dynamic(0.0)));
    // Text does not count as true, even when it spells it; a boolean true or a nonzero number
    // does.
    EXPECT_FALSE(RecordField::truthy(Dynamic("true")));
    EXPECT_FALSE(RecordField::truthy(Dynamic()));
}

}  // namespace
