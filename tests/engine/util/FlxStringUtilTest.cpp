/*
 * Compares the text helpers with exact expected strings: times, money, byte sizes, class names,
 * hosts, number lists, CSV and debug text. Most tests are tables of input and result, so a new
 * edge case usually needs just one more row. Two tests touch shared state: the debug strings use
 * the pool of label pairs, and the image test installs an asset provider that it must clear again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/FlxAssets.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/display/BitmapData.h"

using flixel::util::FlxStringUtil;
using flixel::util::LabelValuePair;

namespace flixel::util {
// The virtual destructor makes the type polymorphic, so a base pointer can report the class of the
// object it holds. The namespace matters as well, since it becomes the "flixel.util" prefix.
struct Probe {
    virtual ~Probe() = default;
};
struct DerivedProbe : Probe {};
}  // namespace flixel::util

TEST(FlxStringUtil, TimeAndTicks) {
    EXPECT_EQ(FlxStringUtil::formatTicks(1000, 3500), "2.5s");
    // The order of the two ticks does not matter, because the size of the difference is used: 2500
    // ms gives 2.5s.
    EXPECT_EQ(FlxStringUtil::formatTicks(3500, 1000), "2.5s");
    struct Case {
        double seconds;
        bool ms;
        const char* expected;
    } cases[] = {{0, false, "0:00"},     {5, false, "0:05"},        {75.456, true, "1:15.45"},
                 {3600, false, "60:00"}, {59.999, true, "0:59.99"}, {61.05, true, "1:01.04"}};
    // Minutes do not roll over into hours, so 3600 gives 60:00. Hundredths are cut off, not
    // rounded: 75.456 shows .45, 59.999 stays below a minute, and 61.05, whose binary value lies
    // just under, shows .04.
    for (const auto& c : cases)
        EXPECT_EQ(FlxStringUtil::formatTime(c.seconds, c.ms), c.expected) << c.seconds;
}

TEST(FlxStringUtil, Money) {
    // Rounding to cents comes before grouping, so 999.996 carries over and gains a comma. Without
    // decimals the fraction is dropped: -42.5 gives -42. The english flag swaps the roles of comma
    // and point.
    struct Case {
        double amount;
        bool decimals, english;
        const char* expected;
    } cases[] = {
        {1234567.891, true, true, "1,234,567.89"},
        {1234567.891, true, false, "1.234.567,89"},
        {1005, true, true, "1,005.00"},
        {0, true, true, "0.00"},
        {-42.5, false, true, "-42"},
        {1000000, true, true, "1,000,000.00"},
        {-1234.5, true, true, "-1,234.50"},
        // Cents are rounded, not truncated: 0.29 * 100 lies just below 29.
        {0.29, true, true, "0.29"},
        {0.999, true, true, "1.00"},
        {999.996, true, true, "1,000.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlxStringUtil::formatMoney(c.amount, c.decimals, c.english), c.expected) << c.amount;
}

TEST(FlxStringUtil, BytesDigitsAndMarkup) {
    EXPECT_EQ(FlxStringUtil::formatBytes(1536), "1.5kB");
    EXPECT_EQ(FlxStringUtil::formatBytes(1023), "1023Bytes");
    EXPECT_EQ(FlxStringUtil::formatBytes(0), "0Bytes");
    // 1024 to the sixth power is one step beyond the largest unit, so the number stays at 1024 and
    // the unit at PB.
    EXPECT_EQ(FlxStringUtil::formatBytes(std::pow(1024.0, 6)), "1024PB");
    EXPECT_EQ(FlxStringUtil::filterDigits("a1b2-3.4"), "1234");
    EXPECT_EQ(FlxStringUtil::htmlFormat("hi"), "<font size='12' color='#FFFFFF'>hi</font>");
    EXPECT_EQ(FlxStringUtil::htmlFormat("hi", 8, "FF0000", true, true),
              "<i><b><font size='8' color='#FF0000'>hi</font></b></i>");
}

TEST(FlxStringUtil, JoiningArraysAndMaps) {
    using platform::Dynamic;
    // A null element is printed as "null", while a null array as a whole gives an empty string.
    EXPECT_EQ(FlxStringUtil::formatArray(Dynamic::array({Dynamic(1), Dynamic(2.5), Dynamic(), Dynamic("x")})),
              "1, 2.5, null, x");
    EXPECT_EQ(FlxStringUtil::formatArray(Dynamic()), "");
    EXPECT_EQ(FlxStringUtil::formatArray(std::vector<int>{1, 2}), "1, 2");
    // Only the keys are listed; the values are left out.
    EXPECT_EQ(FlxStringUtil::formatStringMap(std::map<std::string, int>{{"a", 1}, {"b", 2}}), "a, b");
    EXPECT_EQ(FlxStringUtil::formatStringMap(std::map<std::string, int>{}), "");
}

TEST(FlxStringUtil, ClassAndEnumNames) {
    auto probe = std::make_shared<flixel::util::DerivedProbe>();
    // The same object behind a base pointer: the names below must come from the object and not
    // from the declared type.
    std::shared_ptr<flixel::util::Probe> asBase = probe;
    EXPECT_EQ(FlxStringUtil::getClassName(asBase), "flixel.util.DerivedProbe");
    EXPECT_EQ(FlxStringUtil::getClassName(asBase, true), "DerivedProbe");
    EXPECT_EQ(FlxStringUtil::getClassName(std::shared_ptr<flixel::util::Probe>()), "");
    EXPECT_EQ(FlxStringUtil::getClassName(typeid(flixel::util::Probe), true), "Probe");
    EXPECT_EQ(FlxStringUtil::getEnumName(flixel::util::FlxAxes::XY), "flixel.util.FlxAxes");
    EXPECT_EQ(*FlxStringUtil::formatPackage(std::string("a::b::C"), false), "a.b.C");
    EXPECT_FALSE(FlxStringUtil::formatPackage(std::nullopt, true).has_value());
    EXPECT_TRUE(FlxStringUtil::sameClassName(probe, asBase));
    EXPECT_FALSE(FlxStringUtil::sameClassName(probe, std::make_shared<flixel::util::Probe>()));
}

TEST(FlxStringUtil, HostsAndDomains) {
    // The host loses user, port and letter case, and percent escapes are decoded. The domain is
    // the last two labels of the host. It is empty for a single label, a numeric address, or a
    // host that contains a space once decoded.
    struct Case {
        const char* url;
        const char* host;
        const char* domain;
    } cases[] = {
        {"https://user@WWW.Example.COM:8080/path", "www.example.com", "example.com"},
        {"http://a.b.c.Example.org", "a.b.c.example.org", "example.org"},
        {"http://localhost:3000/", "localhost", ""},
        {"http://192.168.0.1/x", "192.168.0.1", ""},
        {"ftp://my%20host.net", "my host.net", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FlxStringUtil::getHost(c.url), c.host) << c.url;
        EXPECT_EQ(FlxStringUtil::getDomain(c.url), c.domain) << c.url;
    }
}

TEST(FlxStringUtil, NumberLists) {
    auto ints = FlxStringUtil::toIntArray("1,,x,0x10");
    ASSERT_TRUE(ints.has_value());
    // Empty and unreadable entries become 0 and keep their place, and 0x10 is read as hexadecimal
    // 16. An empty string gives no list at all.
    EXPECT_EQ(*ints, (std::vector<int32_t>{1, 0, 0, 16}));
    EXPECT_FALSE(FlxStringUtil::toIntArray("").has_value());
    auto floats = FlxStringUtil::toFloatArray("1.5,x");
    ASSERT_EQ(floats->size(), 2u);
    EXPECT_EQ((*floats)[0], 1.5);
    // Floats can mark an unreadable entry as NaN, where integers fall back to 0.
    EXPECT_TRUE(std::isnan((*floats)[1]));
}

TEST(FlxStringUtil, Csv) {
    EXPECT_EQ(FlxStringUtil::arrayToCSV({0, 1, 2, 3}, 2), "0, 1\n2, 3");
    // Inverting swaps 0 and 1 and leaves other numbers alone.
    EXPECT_EQ(FlxStringUtil::arrayToCSV({0, 1, 2, 3}, 2, true), "1, 0\n2, 3");
    // Three values at a width of 2 make one full row, and the leftover value is dropped. A width
    // of 0 gives an empty string.
    EXPECT_EQ(FlxStringUtil::arrayToCSV({0, 1, 2}, 2), "0, 1");
    EXPECT_EQ(FlxStringUtil::arrayToCSV({0, 1}, 0), "");

    auto bmp = std::make_shared<platform::BitmapData>(2, 1, true, 0xFF000000u);
    bmp->setPixel32(1, 0, 0xFFFFFFFFu);
    // Without a colour map a black pixel becomes 1 and a white one 0, and inverting swaps them. A
    // scale of 2 turns each pixel into a block of two by two.
    EXPECT_EQ(FlxStringUtil::bitmapToCSV(bmp), "1, 0");
    EXPECT_EQ(FlxStringUtil::bitmapToCSV(bmp, true), "0, 1");
    EXPECT_EQ(FlxStringUtil::bitmapToCSV(bmp, false, 2), "1, 1, 0, 0\n1, 1, 0, 0");
    std::vector<flixel::util::FlxColor> map{0xFFFFFFFFu, 0x12000000u};
    // With a map, each pixel becomes the index of its colour, compared without alpha: black finds
    // entry 1 and white entry 0. The alpha is cleared in the caller's own map, as the next check
    // shows.
    EXPECT_EQ(FlxStringUtil::bitmapToCSV(bmp, false, 1, &map), "1, 0");
    EXPECT_EQ(map[0].bits(), 0x00FFFFFFu);
}

TEST(FlxStringUtil, DebugStringReturnsPairsToThePool) {
    auto x = LabelValuePair::weak("x", 1.23456);
    auto visible = LabelValuePair::weak("visible", true);
    // Read after both pairs exist, because making a weak pair may itself take one from the pool.
    int before = LabelValuePair::_pool.length();
    EXPECT_EQ(FlxStringUtil::getDebugString({x, visible}), "(x: 1.235 | visible: true)");
    EXPECT_EQ(LabelValuePair::_pool.length(), before + 2);
    // The pair has gone back to the pool with its fields wiped, so a weak pair must not be used
    // after it has been printed.
    EXPECT_TRUE(x->label.empty());
    EXPECT_TRUE(x->value.isNull());
    EXPECT_EQ(FlxStringUtil::getDebugString({LabelValuePair::weak("w", 2)}), "(w: 2)");
}

TEST(FlxStringUtil, SmallTextHelpers) {
    std::vector<std::string> names{"beta", "Alpha", "gamma", "ALPHB"};
    // Case is ignored. A plain byte comparison would put ALPHB before Alpha.
    EXPECT_EQ(FlxStringUtil::sortAlphabetically(names),
              (std::vector<std::string>{"Alpha", "ALPHB", "beta", "gamma"}));
    EXPECT_TRUE(FlxStringUtil::isNullOrEmpty(static_cast<const std::string*>(nullptr)));
    EXPECT_TRUE(FlxStringUtil::isNullOrEmpty(""));
    EXPECT_TRUE(FlxStringUtil::contains("hello", "ell"));
    EXPECT_FALSE(FlxStringUtil::contains("hello", "z"));
    // The text goes in after the first two characters: "he", then the insert, then "d".
    EXPECT_EQ(FlxStringUtil::insert("hed", 2, "llo worl"), "hello world");
    EXPECT_EQ(FlxStringUtil::remove("a-b-c", "-"), "abc");
}

TEST(FlxStringUtil, ImageToCsv) {
    auto image = std::make_shared<platform::BitmapData>(2, 1, true, 0xFFFFFFFFu);
    image->setPixel32(1, 0, 0xFF000000u);
    // The provider knows a single image and answers null for other ids. It is global, so it is
    // cleared at the end to keep it from later tests.
    flixel::system::FlxAssets::setProvider(
        {[](const std::string& id) { return id == "map.png"; }, nullptr,
         [image](const std::string& id) { return id == "map.png" ? image : nullptr; }});
    EXPECT_EQ(FlxStringUtil::imageToCSV("map.png"), "0, 1");
    EXPECT_EQ(FlxStringUtil::imageToCSV("missing.png"), "");
    flixel::system::FlxAssets::clearProvider();
}
