/*
 * Exercises the Dynamic value type and the number helpers: JSON is read into Dynamic values,
 * checked by kind and content, and written back. Fixed examples cover conversions, equality,
 * nesting limits, cycles, member order and error positions. The largest test builds edge-case and
 * random texts with readerCases, gives each one to both nlohmann::ordered_json and
 * Dynamic::parseJson, and requires the same verdict. For accepted texts, fromReference turns the
 * reference result into a Dynamic, and exactForm renders both sides so that kinds and exact
 * doubles can be compared as strings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/Dynamic.h"
#include "platform/Error.h"
#include "platform/Number.h"

using platform::Dynamic;

TEST(Dynamic, JsonRoundTripKeepsKindsAndOrder) {
    Dynamic v = Dynamic::parseJson(R"({"b":1,"a":[true,null,2.5,"x"],"big":3000000000,"n":{"z":-4}})");
    ASSERT_TRUE(v.isRecord());
    EXPECT_EQ(v.asRecord().keys(), (std::vector<std::string>{"b", "a", "big", "n"}));
    EXPECT_TRUE(v["b"].isInt());
    // 3000000000 is above INT32_MAX (2147483647), so it is kept as a double. It is therefore
    // written back as 3e9, the shorter form, and not with the digits that were read.
    EXPECT_TRUE(v["big"].isFloat());
    EXPECT_TRUE(v["a"].at(1).isNull());
    EXPECT_EQ(v["a"].at(2).asFloat(), 2.5);
    EXPECT_EQ(v["n"]["z"].asInt(), -4);
    EXPECT_EQ(v.toJson(), R"({"b":1,"a":[true,null,2.5,"x"],"big":3e9,"n":{"z":-4}})");
}

TEST(Dynamic, WholeFloatsPrintWithoutFraction) {
    EXPECT_EQ(Dynamic(2.0).toJson(), "2");
    EXPECT_EQ(Dynamic(0.1).toString(), "0.1");
    // JSON has no spelling for NaN, so it is written as null and would not read back as a number.
    EXPECT_EQ(Dynamic(std::nan("")).toJson(), "null");
}

TEST(Dynamic, MalformedJsonRaises) {
    EXPECT_THROW(Dynamic::parseJson("{\"a\":"), platform::Error);
    // asString does not convert: an Int raises the same error type as malformed text.
    EXPECT_THROW(Dynamic(3).asString(), platform::Error);
}

TEST(Dynamic, EqualityComparesNumbersByValueObjectsByIdentity) {
    EXPECT_EQ(Dynamic(2), Dynamic(2.0));
    EXPECT_NE(Dynamic("2"), Dynamic(2));
    Dynamic a = Dynamic::array({1});
    // Copying a Dynamic that holds an array shares the array. That is why a equals b but not a new
    // array with the same content, and why the push through b below makes a.size() 2.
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
    // Fractions are cut toward zero and out-of-range values wrap modulo 2^32: 4294967297 is 2^32 +
    // 1 and gives 1, while -2147483649 is one below INT32_MIN and comes out as INT32_MAX. NaN has
    // no integer value and maps to INT32_MIN.
    for (auto c : {Case{1.9, 1}, Case{-1.9, -1}, Case{std::nan(""), INT32_MIN}, Case{2147483648.0, INT32_MIN},
                   Case{4294967297.0, 1}, Case{-2147483649.0, INT32_MAX}}) {
        EXPECT_EQ(platform::toInt32(c.in), c.out) << c.in;
    }
    EXPECT_EQ(platform::formatFloat(2.0), "2");
    // formatFloat gives 15 significant digits here, fewer than a double may need to read back
    // exactly.
    EXPECT_EQ(platform::formatFloat(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(platform::parseInt("0x1F"), 31);
    // Both parsers skip leading spaces and stop at the first character that does not fit, so
    // "-12.7" gives -12 and "1.5e2px" gives 150. With no number at the start, parseInt returns an
    // empty optional and parseFloat returns NaN.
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

// Builds the value that nested(depth) spells out, without going through the reader. The loop
// starts at 1 because the innermost empty array is already one level: depth 3 wraps it twice and
// is written as [[[]]].
Dynamic nestedValue(int depth) {
    Dynamic v = Dynamic::array();
    for (int i = 1; i < depth; ++i) v = Dynamic::array({v});
    return v;
}

// QVG_TEST_DATA must be set to the data directory before the tests run. Binary mode keeps the
// bytes as stored.
std::string fixture(const char* name) {
    std::ifstream in(std::string(std::getenv("QVG_TEST_DATA")) + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(Dynamic, JsonNestingHasOneLimitForReadingAndWriting) {
    const int limit = Dynamic::MAX_JSON_DEPTH;
    // Exactly MAX_JSON_DEPTH levels must still pass, both when reading and when writing; one more
    // level is refused further down.
    EXPECT_EQ(Dynamic::parseJson(nested(limit)).toJson(), nested(limit));
    EXPECT_EQ(nestedValue(limit).toJson(), nested(limit));
    // Brackets inside strings do not count.
    EXPECT_NO_THROW(Dynamic::parseJson("[\"" + std::string(5000, '[') + "\\\"[\"]"));
    // The run of '{' stops being valid JSON at its second byte, where a member name is due, yet
    // the depth message is still expected. Nesting therefore has to be judged before that grammar
    // error is reported. The messages spell out 512, so a change to MAX_JSON_DEPTH must be made
    // there too.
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
    // The stored copy refers to the same record, which makes a cycle of one step. The list and
    // holder below form one of two steps, so a check of a value against its direct parent alone
    // would miss it.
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
    // Emptying the list is enough for the second cycle: holder still refers to list, but list no
    // longer refers to holder.
    list.asArray().clear();
}

TEST(Dynamic, JsonReadingKeepsOrderAndKindsAndIsLinearInMembers) {
    struct Case {
        const char* text;
        const char* written;  // null: refused
    };
    // The last number of the long array is 2^64 - 1, which no double can hold; the nearest is
    // 2^64, hence the different final digit in the expected text. 1e400 is valid grammar but too
    // large for a double, and is refused rather than read as infinity.
    const Case cases[] = {
        {R"({"b":1,"a":2,"c":{"z":[],"y":{}}})", R"({"b":1,"a":2,"c":{"z":[],"y":{}}})"},
        // A repeated member keeps its first place and takes the last value.
        {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
        {R"([2147483647,-2147483648,2147483648,-2147483649,1.5,1e300,18446744073709551615])",
         "[2147483647,-2147483648,2147483648,-2147483649,1.5,1e300,18446744073709551616]"},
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
    // The kind needs its own check, because a whole Float is written without a fraction and can
    // look just like an Int in the text.
    EXPECT_TRUE(Dynamic::parseJson("[2147483648]").at(0).isFloat());
    EXPECT_TRUE(Dynamic::parseJson("[-7]").at(0).isInt());

    // 200,000 members: a reader that looks each new member up among the ones before takes minutes.
    constexpr int kMembers = 200000;
    // Built without spaces, in the form toJson writes, so that the input itself can serve as the
    // expected output at the end.
    std::string text = "{";
    for (int i = 0; i < kMembers; ++i)
        text += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    const Dynamic many = Dynamic::parseJson(text);
    // An ASSERT, because front() and back() below need a record that is not empty.
    ASSERT_EQ(many.size(), static_cast<size_t>(kMembers));
    EXPECT_EQ(many.asRecord().entries().front().first, "m0");
    EXPECT_EQ(many.asRecord().entries().back().first, "m199999");
    EXPECT_EQ(many["m123456"].asInt(), 123456);
    EXPECT_EQ(many.toJson(), text) << "written back in the order read";
}

namespace {

// The value a strict reference reader gives, in the kinds Dynamic keeps: integers within 32 bits
// are Int, other numbers doubles; a repeated member keeps its first place and its last value.
Dynamic fromReference(const nlohmann::ordered_json& j) {
    // The reference library stores negative integers as number_integer and the others as
    // number_unsigned, so the 32-bit range is tested in two places. Integers too large for 64 bits
    // arrive as number_float.
    switch (j.type()) {
        case nlohmann::json::value_t::boolean:
            return Dynamic(j.get<bool>());
        case nlohmann::json::value_t::number_integer: {
            const int64_t v = j.get<int64_t>();
            return v >= INT32_MIN && v <= INT32_MAX ? Dynamic(static_cast<int32_t>(v))
                                                    : Dynamic(static_cast<double>(v));
        }
        case nlohmann::json::value_t::number_unsigned: {
            const uint64_t v = j.get<uint64_t>();
            return v <= INT32_MAX ? Dynamic(static_cast<int32_t>(v)) : Dynamic(static_cast<double>(v));
        }
        case nlohmann::json::value_t::number_float:
            return Dynamic(j.get<double>());
        case nlohmann::json::value_t::string:
            return Dynamic(j.get<std::string>());
        case nlohmann::json::value_t::array: {
            Dynamic out = Dynamic::array();
            for (const auto& item : j) out.push(fromReference(item));
            return out;
        }
        case nlohmann::json::value_t::object: {
            Dynamic out = Dynamic::record();
            for (const auto& [name, value] : j.items()) out.set(name, fromReference(value));
            return out;
        }
        default:
            return Dynamic();
    }
}

// Kinds and exact numbers, so an Int read as a Float (or a double off by one bit) shows.
std::string exactForm(const Dynamic& v) {
    switch (v.type()) {
        case Dynamic::Type::Int:
            return "i" + std::to_string(v.asInt());
        case Dynamic::Type::Float: {
            char buf[40];
            // %a prints the double in hexadecimal without rounding and keeps the sign of zero. Int
            // 1 gives "i1" while Float 1 gives "f0x1p+0", so the two kinds can't be confused.
            std::snprintf(buf, sizeof buf, "f%a", v.asFloat());
            return buf;
        }
        case Dynamic::Type::Array: {
            std::string out = "[";
            for (const auto& item : v.asArray()) out += exactForm(item) + ",";
            return out + "]";
        }
        case Dynamic::Type::Record: {
            std::string out = "{";
            // Names go through toJson so that quotes or colons inside them are escaped and can't
            // be mistaken for the structure around them.
            for (const auto& [name, value] : v.asRecord().entries())
                out += Dynamic(name).toJson() + ":" + exactForm(value) + ",";
            return out + "}";
        }
        default:
            return v.toJson();
    }
}

// Texts near the grammar's edges, then random ones: well-formed values with awkward strings and
// numbers, some of them with a byte changed, dropped or doubled.
std::vector<std::string> readerCases() {
    // No expected verdict is stored here, since the reference reader supplies it. A new text must
    // stay within Dynamic::MAX_JSON_DEPTH, a limit the reference does not have. Texts holding a
    // NUL byte are built with an explicit length, because a plain literal ends at its first NUL
    // when it becomes a std::string.
    std::vector<std::string> out = {
        "",
        " ",
        "\xEF\xBB\xBF{}",
        "\xEF\xBB{}",
        " \xEF\xBB\xBF{}",
        "\xEF\xBB\xBF",
        "{}\xEF\xBB\xBF",
        "0",
        "-0",
        "-0.0",
        "01",
        "-",
        "1.",
        ".5",
        "1e",
        "1e+",
        "1E-2",
        "+1",
        "1.5e308",
        "1e309",
        "-1e309",
        "1e-400",
        "4.9e-324",
        "2.2250738585072011e-308",
        "0.1",
        "123456789012345678901234567890",
        "-9223372036854775808",
        "-9223372036854775809",
        "9223372036854775807",
        "18446744073709551616",
        "-2147483649",
        "-2147483648",
        "2147483647",
        "2147483648",
        std::string(400, '9'),
        "1" + std::string(320, '0') + ".5",
        "0." + std::string(400, '0') + "1",
        "1e99999999999999999999",
        "true",
        "tru",
        "truex",
        "nul",
        "null ",
        "[true,false,null]",
        "NaN",
        "Infinity",
        "-Infinity",
        "\"\"",
        "\"a",
        "\"\\\"",
        R"("\u00e9\u20ac\ud83d\ude00")",
        R"("\ud83d")",
        R"("\ude00")",
        R"("\ud83d\u0041")",
        R"("\u12")",
        R"("\u12g4")",
        R"("\U0041")",
        R"("\x41")",
        R"("\/\b\f\n\r\t")",
        "\"\\u0000\"",
        std::string("\"a\0b\"", 5),
        "\"\x1f\"",
        "\"\x7f\"",
        "\"\t\"",
        "\"\xc3\xa9\"",
        "\"\xc3\"",
        "\"\xc0\x80\"",
        "\"\xc1\xbf\"",
        "\"\xe0\x80\x80\"",
        "\"\xe0\xa0\x80\"",
        "\"\xed\xa0\x80\"",
        "\"\xed\x9f\xbf\"",
        "\"\xef\xbf\xbf\"",
        "\"\xf0\x8f\xbf\xbf\"",
        "\"\xf0\x90\x80\x80\"",
        "\"\xf4\x8f\xbf\xbf\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xf5\x80\x80\x80\"",
        "\"\xff\"",
        "\"\x80\"",
        "\"\xe2\x82\"",
        "\"\xe2\x82\xac",
        "[",
        "]",
        "[1,]",
        "[,1]",
        "[1 2]",
        "[1,,2]",
        "[[]]",
        "[[],[{}]]",
        "{",
        "{\"a\"}",
        "{\"a\":}",
        "{\"a\":1,}",
        "{,}",
        "{1:2}",
        "{\"a\" :1 , \"b\":[ ]}",
        "{\"a\":1}}",
        "{} {}",
        "[] x",
        "{\"a\":1,\"a\":2,\"b\":3,\"a\":4}",
        "{\"\":0}",
        " \t\r\n[ \t\r\n1 \t\r\n] \t\r\n",
        "[1]\f",
        "\v1",
        "[1\x00]",
        std::string("{}\0x", 4),
        std::string("\0", 1),
        std::string("[1\0]", 4),
        "/* c */ 1",
        "[1] // c",
        "'a'",
        "[0x10]",
        "[1_000]",
    };
    // The fixed seed makes each run of a build produce the same texts, so a failure can be
    // repeated.
    std::mt19937 rng(20260428);
    // Gives a number from 0 to n - 1; n must be positive.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Valid escapes and UTF-8 are mixed with pieces that make the whole string invalid, such as a
    // lone surrogate, a cut-off sequence, a raw control byte or an unknown escape.
    const std::vector<std::string> pieces = {
        "a",
        "\\n",
        "\\\"",
        "\\\\",
        "\\u0041",
        "\\ud83d\\ude00",
        "\\udc00",
        "\\ud800x",
        "\xc3\xa9",
        "\xe2\x82\xac",
        "\xf0\x9f\x98\x80",
        "\xc3",
        "\xed\xa0\x80",
        "\x01",
        " ",
        "\\q",
        "\xff",
    };
    // A std::function rather than auto, because the lambda calls itself by name.
    std::function<std::string(int)> value = [&](int depth) -> std::string {
        // Past depth 3 just the four scalar cases can be picked, which ends the recursion: at most
        // four containers are nested, far below the depth limit.
        switch (pick(depth > 3 ? 4 : 6)) {
            case 0: {
                std::string s = "\"";
                for (int i = pick(5); i > 0; --i) s += pieces[static_cast<size_t>(pick(int(pieces.size())))];
                return s + "\"";
            }
            case 1: {
                // Parts are joined at random, for instance "-" + "42" + "123456789012345" + ".7" +
                // "E-12". Exponents reach 329, so some numbers overflow a double and others shrink
                // to zero.
                std::string n = pick(3) == 0 ? "-" : "";
                n += pick(4) == 0 ? "0" : std::to_string(rng() % 100000) + (pick(3) ? "" : "123456789012345");
                if (pick(3) == 0) n += "." + std::to_string(rng() % 1000);
                if (pick(4) == 0) n += std::string(pick(2) ? "e" : "E-") + std::to_string(pick(330));
                return n;
            }
            case 2:
                return pick(2) ? "true" : "null";
            case 3:
                return std::to_string(static_cast<int32_t>(rng()));
            case 4: {
                std::string s = "[";
                for (int i = pick(4); i > 0; --i) s += value(depth + 1) + (i > 1 ? "," : "");
                return s + "]";
            }
            default: {
                std::string s = "{";
                // Up to three members share three possible names, so repeated members turn up
                // often. The count runs down, so i > 1 puts a comma after each member but the
                // last.
                for (int i = pick(4); i > 0; --i)
                    s += "\"k" + std::to_string(pick(3)) + "\" : " + value(depth + 1) + (i > 1 ? " ," : "");
                return s + "}";
            }
        }
    };
    for (int i = 0; i < 20000; ++i) {
        std::string text = value(0);
        // Odd rounds damage one byte and even rounds leave the text as generated. The empty check
        // keeps the modulo below from dividing by zero.
        if (i % 2 && !text.empty()) {
            const size_t at = rng() % text.size();
            switch (pick(3)) {
                case 0:
                    // The literal has 14 characters, so index 14 is its closing NUL, and a zero
                    // byte is one of the 15 possible replacements.
                    text[at] = "{}[],:\"\\ 0-.e\x80"[pick(15)];
                    break;
                case 1:
                    text.erase(at, 1);
                    break;
                default:
                    text.insert(at, 1, text[at]);
                    break;
            }
        }
        out.push_back(std::move(text));
    }
    return out;
}

}  // namespace

// The reader takes what a strict RFC 8259 reader takes, and reads the same values from it.
TEST(Dynamic, JsonReaderAgreesWithAStrictReaderOnEveryText) {
    int accepted = 0;
    for (const std::string& text : readerCases()) {
        // Stays empty when the reference refuses the text. The caught base class covers syntax
        // errors as well as numbers out of range, such as 1e309.
        std::optional<nlohmann::ordered_json> reference;
        try {
            reference = nlohmann::ordered_json::parse(text);
        } catch (const nlohmann::json::exception&) {
        }
        try {
            const Dynamic read = Dynamic::parseJson(text);
            // Must come before *reference is used below: a failed ASSERT leaves the test, so an
            // empty optional is not dereferenced.
            ASSERT_TRUE(reference) << "accepted: " << text;
            ASSERT_EQ(exactForm(read), exactForm(fromReference(*reference))) << text;
            ++accepted;
        } catch (const platform::Error& e) {
            ASSERT_FALSE(reference) << "refused: " << text << ": " << e.what();
            // rfind with position 0 can match just at the start, so this checks for a prefix.
            EXPECT_EQ(std::string(e.what()).rfind("Invalid JSON: ", 0), 0u) << e.what();
        }
    }
    // Guards against an empty success: if both readers refused nearly everything, the comparisons
    // above would prove little.
    EXPECT_GT(accepted, 5000) << "the random texts should be mostly well-formed";
}

// An error names where it is.
TEST(Dynamic, JsonErrorsGiveTheLineAndColumn) {
    try {
        // Lines and columns count from 1. The third line is four spaces, then 2 in column 5, a
        // comma in column 6 and the unexpected second comma in column 7.
        Dynamic::parseJson("{\n  \"a\": [1,\n    2,,\n  ]\n}");
        ADD_FAILURE() << "accepted";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("at line 3, column 7"), std::string::npos) << e.what();
    }
}
