#include <gtest/gtest.h>
#include <malloc.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Dynamic.h"
#include "platform/DynamicJson.h"
#include "platform/Error.h"
#include "tests/support/TestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#define QVG_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QVG_ASAN 1
#endif
#endif
#if QVG_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using platform::Dynamic;
using platform::JsonLimits;

namespace {

std::string refusal(std::string_view text, const JsonLimits& limits) {
    try {
        platform::parseJson(text, limits);
    } catch (const platform::Error& e) {
        return e.what();
    }
    return {};
}

// A chart's notes: `count` copies of `item`.
std::string filled(const std::string& item, size_t count) {
    std::string out = "{\"song\":{\"song\":\"x\",\"notes\":[";
    out.reserve(out.size() + count * (item.size() + 1) + 3);
    for (size_t i = 0; i < count; ++i) {
        if (i) out += ',';
        out += item;
    }
    return out + "]}}";
}

uint64_t bitsOf(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

}  // namespace

// Numbers are written as the shortest text that reads back as the same double, so JSON written
// back (merged mod files, replays, charts, the manifest) reads back the same.
TEST(JsonNumbers, WrittenNumbersReadBackAsTheSameDouble) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1.7976931348623157e308, "1.7976931348623157e308"},  // the largest double
        {-1.7976931348623157e308, "-1.7976931348623157e308"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1234.5678901234567, "1234.5678901234567"},
        {9007199254740993.0, "9007199254740992"},  // 2^53 + 1 is not a double: its neighbour
        {1e14, "1e14"},
        {1e15, "1e15"},
        {123456789012.0, "123456789012"},
        {0.1, "0.1"},
        {2.5, "2.5"},
        {1e-5, "1e-5"},
        {5e-324, "5e-324"},  // the smallest
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {-0.0, "-0.0"},
        {3000000000.0, "3e9"},
        {18446744073709551616.0, "18446744073709551616"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string written = Dynamic(c.value).toJson();
        EXPECT_EQ(written, c.text);
        EXPECT_EQ(platform::toExactJson(Dynamic(c.value)), written) << "one writer";
        const Dynamic back = Dynamic::parseJson(written);
        ASSERT_TRUE(back.isNumber());
        EXPECT_EQ(bitsOf(back.asFloat()), bitsOf(c.value));
        // Inside containers and indented alike.
        const Dynamic list = Dynamic::parseJson(Dynamic::array({Dynamic(c.value)}).toJson("  "));
        EXPECT_EQ(bitsOf(list.at(0).asFloat()), bitsOf(c.value));
    }
    // The fuzzer's file: the largest double came back as a number the reader refused.
    const Dynamic largest = Dynamic::parseJson(testsupport::testData("tojson-largest-double.json"));
    EXPECT_EQ(Dynamic::parseJson(largest.toJson()).at(0).asFloat(), 1.7976931348623157e308);
    EXPECT_EQ(Dynamic(std::nan("")).toJson(), "null");
    EXPECT_EQ(Dynamic(-HUGE_VAL).toJson(), "null");
}

// Each reader's own cap comes before any parsing; its memory budget is spent as values are made,
// and a refusal says where, as every other refusal does.
TEST(JsonLimits, TextIsRefusedPastItsReadersCapsWithTheLineAndColumn) {
    const JsonLimits chart = JsonLimits::forCap(size_t(1) << 20);
    EXPECT_EQ(chart.maxMemory, (size_t(1) << 20) * JsonLimits::MEMORY_PER_BYTE);
    struct Case {
        const char* name;
        std::string text;
        JsonLimits limits;
        const char* why;  // null: read
    };
    JsonLimits tiny;
    tiny.maxMemory = 1000;
    const std::string braces = filled("{}", 340000);  // about 1 MiB of empty objects
    const std::string zeros = filled("0", 500000);
    const std::string notes =
        filled("{\"sectionNotes\":[[1500.25,3,0],[1625.5,1,250]],\"mustHitSection\":true}", 13000);
    const Case cases[] = {
        {"within the cap", "{\"a\":[1,2,3]}", chart, nullptr},
        {"one byte past the cap", std::string((1 << 20) + 1, ' '), chart,
         "1048577 bytes of text, more than the 1048576"},
        {"empty objects past the budget", braces, chart,
         "its values would take more than 16 MiB of memory at line 1"},
        {"numbers within it", zeros, chart, nullptr},
        {"chart-shaped text within it", notes, chart, nullptr},
        {"budget spent on line 3",
         "[1,\n2,\n\"three\", {\"four\": [4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, "
         "4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4]}]",
         tiny, "more than 1000 bytes of memory at line 3, column"},
        {"nested past the limit", "[\n [\n  [[]]]]", JsonLimits{SIZE_MAX, SIZE_MAX, 3},
         "nested deeper than 3 levels at line 3, column 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.text.size(), (size_t(1) << 20) + 1);
        const std::string why = refusal(c.text, c.limits);
        if (!c.why) {
            EXPECT_EQ(why, "");
            continue;
        }
        EXPECT_EQ(why.rfind("Invalid JSON: ", 0), 0u) << why;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    // A large array read in place of the reader's stack keeps the values read before and after it.
    const Dynamic read = Dynamic::parseJson("[[1,2]," + filled("[7,\"s\"]", 5000) + ",\"after\"]");
    EXPECT_EQ(read.at(0).toJson(), "[1,2]");
    EXPECT_EQ(read.at(1).get("song").get("song").asString(), "x");
    EXPECT_EQ(read.at(1).get("song").get("notes").size(), 5000u);
    EXPECT_EQ(read.at(1).get("song").get("notes").at(4999).toJson(), "[7,\"s\"]");
    EXPECT_EQ(read.at(2).asString(), "after");
    EXPECT_EQ(read.size(), 3u);

    // The default reader's nesting refusal names the line and column too.
    const std::string deep = "{\"a\":\n" + std::string(600, '[');
    try {
        Dynamic::parseJson(deep);
        ADD_FAILURE() << "accepted";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than 512 levels at line 2, column 512"),
                  std::string::npos)
            << e.what();
    }
}

// Values are small: a string is shared by its copies and equal short strings of one text share
// one copy, while each stays a value of its own.
TEST(JsonLimits, StringsAreSharedYetCompareAndCopyAsValues) {
    static_assert(sizeof(Dynamic) <= 24);
    const Dynamic list =
        Dynamic::parseJson(R"(["sick","sick","good",")" + std::string(40, 'x') + R"(","sick"])");
    EXPECT_EQ(&list.at(0).asString(), &list.at(1).asString()) << "one copy of a repeated short string";
    EXPECT_EQ(&list.at(0).asString(), &list.at(4).asString());
    EXPECT_EQ(list.at(0), Dynamic("sick"));
    EXPECT_NE(list.at(0), list.at(2));
    EXPECT_EQ(list.at(3).asString(), std::string(40, 'x'));
    Dynamic copy = list.at(0);
    copy = Dynamic("changed");
    EXPECT_EQ(list.at(0).asString(), "sick") << "assigning a copy leaves the original";
    list.asArray()[1] = Dynamic("ok");
    EXPECT_EQ(list.at(0).asString(), "sick");
    EXPECT_EQ(Dynamic(std::string("a")), Dynamic("a"));
    EXPECT_EQ(Dynamic(std::string_view("ab")).toJson(), "\"ab\"");
}

// Small records are searched in order, larger ones through an index: both keep first-set order,
// a repeated field its place, and removal and copies work across the size where the index starts.
TEST(JsonLimits, RecordsKeepOrderAndFindFieldsOnBothSidesOfTheIndex) {
    for (const size_t count : {size_t(0), size_t(3), platform::DynamicRecord::INDEXED_FROM - 1,
                               platform::DynamicRecord::INDEXED_FROM, size_t(200)}) {
        SCOPED_TRACE(count);
        platform::DynamicRecord record;
        std::vector<std::string> names;
        for (size_t i = 0; i < count; ++i) {
            names.push_back("f" + std::to_string(count - i));
            record.set(names.back(), Dynamic(static_cast<int>(i)));
        }
        for (size_t i = 0; i < count; ++i) {
            ASSERT_TRUE(record.has(names[i]));
            EXPECT_EQ(record.get(names[i]).asInt(), static_cast<int>(i));
        }
        EXPECT_FALSE(record.has("absent"));
        EXPECT_TRUE(record.get("absent").isNull());
        EXPECT_EQ(record.keys(), names);
        if (count == 0) continue;
        record.set(names[0], Dynamic("again"));
        EXPECT_EQ(record.keys(), names) << "a field set again keeps its place";
        platform::DynamicRecord copy = record;
        ASSERT_TRUE(record.remove(names[0]));
        EXPECT_FALSE(record.remove(names[0]));
        EXPECT_FALSE(record.has(names[0]));
        names.erase(names.begin());
        EXPECT_EQ(record.keys(), names);
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(record.get(names[i]).asInt(), static_cast<int>(i + 1));
        record.set("new", Dynamic(true));
        EXPECT_TRUE(record.get("new").asBool());
        EXPECT_EQ(copy.get(copy.keys()[0]).asString(), "again") << "the copy keeps its own fields";
        EXPECT_FALSE(copy.has("new"));
        record.clear();
        EXPECT_FALSE(record.has("new"));
        record.set("after", Dynamic(1));
        EXPECT_EQ(record.keys(), std::vector<std::string>{"after"});
    }
    // A text that repeats a member keeps its first place and its last value, in a large object too.
    std::string many = "{";
    for (int i = 0; i < 50; ++i) many += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    many += "\"m0\":\"last\"}";
    const Dynamic read = Dynamic::parseJson(many);
    EXPECT_EQ(read.asRecord().keys().front(), "m0");
    EXPECT_EQ(read.get("m0").asString(), "last");
    EXPECT_EQ(read.get("m49").asInt(), 49);
}

namespace {

std::string zeros(size_t count) {
    std::string out = "[0";
    for (size_t i = 1; i < count; ++i) out += ",0";
    return out + "]";
}

// Heap in use by the whole process, as the allocator counts it.
size_t heapInUse() {
#if QVG_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

}  // namespace

// What a reader promises is what stays on the heap: an accepted text keeps at most its memory
// budget, the room of the lists it filled included (a record's fields added one by one, a large
// array that took the reader's stack, a string that grew while escapes were read).
TEST(JsonLimits, AcceptedTextsKeepNoMoreHeapThanTheBudget) {
    std::string escaped = "[\"";
    for (int i = 0; i < 300; ++i) escaped += "\\u00e9ab";
    escaped += "\"]";
    std::string records = "[";
    for (int i = 0; i < 40; ++i) {
        records += i ? ",{" : "{";
        for (int m = 0; m < 17; ++m)
            records += (m ? ",\"key" : "\"key") + std::string(1, char('a' + m)) + "\":0";
        records += "}";
    }
    records += "]";
    const struct Case {
        const char* name;
        std::string text;
        bool mayBeRefused;  // the text needs about all of its budget
    } cases[] = {
        {"an object of 17 members", testsupport::testData("json-record-17-members.json"), true},
        {"an array of 4097 zeros", testsupport::testData("json-array-4097-zeros.json"), false},
        {"a large array copied at its size", zeros(300000), false},
        {"a large array that took the reader's stack", zeros(520000), false},
        {"records of 17 members", records, true},
        {"a string of escapes", escaped, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JsonLimits limits = JsonLimits::forCap(c.text.size());
        const size_t before = heapInUse();
        Dynamic kept;
        try {
            kept = platform::parseJson(c.text, limits);
        } catch (const platform::Error& e) {
            EXPECT_TRUE(c.mayBeRefused) << e.what();
            EXPECT_NE(std::string(e.what()).find("of memory at line 1"), std::string::npos) << e.what();
            continue;
        }
        const size_t held = heapInUse() - before;
        EXPECT_LE(held, limits.maxMemory) << held << " bytes kept for " << c.text.size() << " bytes of text";
    }
}

// Every value is charged, a repeated short string too, although its text is kept once.
TEST(JsonLimits, RepeatedShortStringsAreChargedEachTime) {
    std::string text = "[";
    for (int i = 0; i < 100001; ++i) text += i ? ",\"ab\"" : "\"ab\"";
    text += "]";
    JsonLimits oneMiB;
    oneMiB.maxMemory = size_t(1) << 20;
    EXPECT_NE(refusal(text, oneMiB).find("more than 1 MiB of memory"), std::string::npos);
    EXPECT_EQ(refusal(text, JsonLimits{}), "");
}
