#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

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
    struct Case {
        double in;
        int32_t out;
    };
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

namespace {

std::string nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

Dynamic nestedValue(int depth) {
    Dynamic v = Dynamic::array();
    for (int i = 1; i < depth; ++i) v = Dynamic::array({v});
    return v;
}

std::string fixture(const char* name) {
    std::ifstream in(std::string(std::getenv("QVG_TEST_DATA")) + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(Dynamic, JsonNestingHasOneLimitForReadingAndWriting) {
    const int limit = Dynamic::MAX_JSON_DEPTH;
    EXPECT_EQ(Dynamic::parseJson(nested(limit)).toJson(), nested(limit));
    EXPECT_EQ(nestedValue(limit).toJson(), nested(limit));
    // Brackets inside strings do not count.
    EXPECT_NO_THROW(Dynamic::parseJson("[\"" + std::string(5000, '[') + "\\\"[\"]"));
    for (const std::string& text : {nested(limit + 1), fixture("json-nesting-12000.json"),
                                    std::string(50000, '['), std::string(50000, '{')}) {
        try {
            Dynamic::parseJson(text);
            ADD_FAILURE() << "accepted " << text.size() << " bytes";
        } catch (const platform::Error& e) {
            EXPECT_NE(std::string(e.what()).find("nested deeper than 512"), std::string::npos) << e.what();
        }
    }
    try {
        nestedValue(limit + 1).toJson();
        ADD_FAILURE() << "wrote a value past the limit";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than 512"), std::string::npos) << e.what();
    }
}

TEST(Dynamic, AValueThatContainsItselfIsRefusedWhenWritten) {
    Dynamic record = Dynamic::record();
    record.set("self", record);
    Dynamic list = Dynamic::array();
    Dynamic holder = Dynamic::record();
    holder.set("list", list);
    list.push(holder);
    for (const Dynamic& v : {record, list, holder}) {
        try {
            v.toJson("  ");
            ADD_FAILURE() << "wrote a cycle";
        } catch (const platform::Error& e) {
            EXPECT_NE(std::string(e.what()).find("contains itself"), std::string::npos) << e.what();
        }
    }
    // The same value twice side by side is not a cycle.
    Dynamic shared = Dynamic::array({Dynamic(1)});
    EXPECT_EQ(Dynamic::array({shared, shared}).toJson(), "[[1],[1]]");
    record.asRecord().clear();  // break the cycles so the values are freed
    list.asArray().clear();
}

TEST(Dynamic, JsonReadingKeepsOrderAndKindsAndIsLinearInMembers) {
    struct Case {
        const char* text;
        const char* written;  // null: refused
    };
    const Case cases[] = {
        {R"({"b":1,"a":2,"c":{"z":[],"y":{}}})", R"({"b":1,"a":2,"c":{"z":[],"y":{}}})"},
        // A repeated member keeps its first place and takes the last value.
        {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
        {R"([2147483647,-2147483648,2147483648,-2147483649,1.5,1e300,18446744073709551615])",
         "[2147483647,-2147483648,2147483648,-2147483649,1.5,1e+300,1.84467440737096e+19]"},
        {R"(["\u00e9\n",true,false,null])", "[\"\xc3\xa9\\n\",true,false,null]"},
        {"  {}  ", "{}"},
        {R"({"a":1,})", nullptr},
        {R"({"a" 1})", nullptr},
        {"[1,2", nullptr},
        {"1e400", nullptr},
        {"", nullptr},
        {"{} []", nullptr},
    };
    for (const Case& c : cases) {
        if (!c.written) {
            EXPECT_THROW(Dynamic::parseJson(c.text), platform::Error) << c.text;
            continue;
        }
        EXPECT_EQ(Dynamic::parseJson(c.text).toJson(), c.written) << c.text;
    }
    EXPECT_TRUE(Dynamic::parseJson("[2147483648]").at(0).isFloat());
    EXPECT_TRUE(Dynamic::parseJson("[-7]").at(0).isInt());

    // 200,000 members: a reader that looks each new member up among the ones before takes minutes.
    constexpr int kMembers = 200000;
    std::string text = "{";
    for (int i = 0; i < kMembers; ++i)
        text += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    const Dynamic many = Dynamic::parseJson(text);
    ASSERT_EQ(many.size(), static_cast<size_t>(kMembers));
    EXPECT_EQ(many.asRecord().entries().front().first, "m0");
    EXPECT_EQ(many.asRecord().entries().back().first, "m199999");
    EXPECT_EQ(many["m123456"].asInt(), 123456);
    EXPECT_EQ(many.toJson(), text) << "written back in the order read";
}
