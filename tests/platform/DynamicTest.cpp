#include <gtest/gtest.h>

#include <cmath>

#include "platform/Dynamic.h"
#include "platform/Error.h"
#include "platform/Number.h"

using platform::Dynamic;

TEST(Dynamic, JsonRoundTripKeepsKindsAndOrder) {
    Dynamic v = Dynamic::parseJson(R"({"b":1,"a":[true,null,2.5,"x"],"big":3000000000,"n":{"z":-4}})");
    ASSERT_TRUE(v.isRecord());
    EXPECT_EQ(v.asRecord().keys(), (std::vector<std::string>{"b", "a", "big", "n"}));
    EXPECT_TRUE(v["b"].isInt());
    EXPECT_TRUE(v["big"].isFloat());
    EXPECT_TRUE(v["a"].at(1).isNull());
    EXPECT_EQ(v["a"].at(2).asFloat(), 2.5);
    EXPECT_EQ(v["n"]["z"].asInt(), -4);
    EXPECT_EQ(v.toJson(), R"({"b":1,"a":[true,null,2.5,"x"],"big":3000000000,"n":{"z":-4}})");
}

TEST(Dynamic, WholeFloatsPrintWithoutFraction) {
    EXPECT_EQ(Dynamic(2.0).toJson(), "2");
    EXPECT_EQ(Dynamic(0.1).toString(), "0.1");
    EXPECT_EQ(Dynamic(std::nan("")).toJson(), "null");
}

TEST(Dynamic, MalformedJsonRaises) {
    EXPECT_THROW(Dynamic::parseJson("{\"a\":"), platform::Error);
    EXPECT_THROW(Dynamic(3).asString(), platform::Error);
}

TEST(Dynamic, EqualityComparesNumbersByValueObjectsByIdentity) {
    EXPECT_EQ(Dynamic(2), Dynamic(2.0));
    EXPECT_NE(Dynamic("2"), Dynamic(2));
    Dynamic a = Dynamic::array({1});
    Dynamic b = a;
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Dynamic::array({1}));
    b.push(2);
    EXPECT_EQ(a.size(), 2u);
}

TEST(Number, ConversionRules) {
    struct Case { double in; int32_t out; };
    for (auto c : {Case{1.9, 1}, Case{-1.9, -1}, Case{std::nan(""), INT32_MIN}, Case{2147483648.0, INT32_MIN},
                   Case{4294967297.0, 1}, Case{-2147483649.0, INT32_MAX}}) {
        EXPECT_EQ(platform::toInt32(c.in), c.out) << c.in;
    }
    EXPECT_EQ(platform::formatFloat(2.0), "2");
    EXPECT_EQ(platform::formatFloat(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(platform::parseInt("0x1F"), 31);
    EXPECT_EQ(platform::parseInt("  -12.7"), -12);
    EXPECT_EQ(platform::parseInt("0007"), 7);
    EXPECT_FALSE(platform::parseInt("abc").has_value());
    EXPECT_TRUE(std::isnan(platform::parseFloat("x")));
    EXPECT_EQ(platform::parseFloat(" 1.5e2px"), 150.0);
}
