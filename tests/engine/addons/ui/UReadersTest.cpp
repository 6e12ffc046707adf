/*
 * Pins down how U turns text into values: XML attributes into strings, numbers, colours, lists,
 * paths, blend modes and points, and plain strings into hex values, ranges, changed case and
 * comparison results. The attribute tests share a builder that can leave the attribute out,
 * because an absent attribute and an empty one often give different results. Calls expected to
 * throw go through a helper that returns the error's text, so the message itself is compared. The
 * last test expects the names of a Linux desktop build to be on and those of other targets to be
 * off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/addons/ui/U.h"
#include "platform/Error.h"

using flixel::addons::ui::U;
using flixel::addons::ui::Xml;
using flixel::util::FlxColor;

namespace {

// <e a="..."/>, or <e/> for none (the attribute is absent).
Xml element(const std::optional<std::string>& value, const std::string& att = "a") {
    Xml e = Xml::create("e");
    if (value) e.set(att, *value);
    return e;
}

// An empty result means that no platform::Error was thrown. Exceptions of another type are not
// caught here and fail the test that made the call.
std::string raised(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::Error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(UReaders, StringsNamesAndBooleansTellAbsentFromEmpty) {
    EXPECT_EQ(U::xml_str(element("Foo"), "a"), "Foo");
    EXPECT_EQ(U::xml_str(element("Foo"), "a", true), "foo");
    EXPECT_EQ(U::xml_str(element(std::nullopt), "a", false, "dflt"), "dflt");
    EXPECT_EQ(U::xml_str(element(std::nullopt), "a"), "");
    // The default stands in for an absent attribute only; one that is present but empty stays
    // empty.
    EXPECT_EQ(U::xml_str(element(""), "a", false, "dflt"), "");

    Xml named = Xml::create("button");
    named.set("name", "");
    named.set("id", "Btn");
    // An empty name falls back to the id, and the result is put in lower case.
    EXPECT_EQ(U::xml_name(named), "btn");
    EXPECT_EQ(U::xml_name(Xml::create("x")), "");

    struct Case {
        std::optional<std::string> value;
        bool dflt;
        bool expected;
    };
    // "1" and "true" in differing case are true. Other text that is present, the empty string
    // included, is false even when the default is true; the default counts only when the attribute
    // is absent.
    const Case cases[] = {{"TRUE", false, true},      {"True", false, true},       {"1", false, true},
                          {"yes", true, false},       {"0", true, false},          {"", true, false},
                          {std::nullopt, true, true}, {std::nullopt, false, false}};
    for (const Case& c : cases)
        EXPECT_EQ(U::xml_bool(element(c.value), "a", c.dflt), c.expected) << c.value.value_or("<absent>");
}

TEST(UReaders, NumberTextRules) {
    struct IntCase {
        std::optional<std::string> value;
        int32_t expected;
    };
    // Reading stops at the first character that does not fit, so "12px" is 12. Text with no number
    // gives 0 and not the default 5, which is kept for the absent attribute. Eight hex digits wrap
    // to 32 bits, hence -1.
    const IntCase ints[] = {{"0x1F", 31}, {"-12", -12},       {"12px", 12}, {"abc", 0},
                            {" 7", 7},    {"0xFFFFFFFF", -1}, {"0X10", 16}, {std::nullopt, 5}};
    for (const IntCase& c : ints)
        EXPECT_EQ(U::xml_i(element(c.value), "a", 5), c.expected) << c.value.value_or("");

    EXPECT_DOUBLE_EQ(U::xml_f(element("1.5e2"), "a"), 150);
    EXPECT_DOUBLE_EQ(U::xml_f(element("2.5xyz"), "a"), 2.5);
    // Where the integer reader gives 0, the float reader gives NaN, again without using the
    // default. The check needs isnan because NaN is not equal even to itself.
    EXPECT_TRUE(std::isnan(U::xml_f(element("abc"), "a", 3)));
    EXPECT_DOUBLE_EQ(U::xml_f(element(std::nullopt), "a", 3), 3);
}

TEST(UReaders, ColoursAndTheirError) {
    // Six digits are given full alpha, while eight digits keep the alpha they carry, here 0x80.
    EXPECT_EQ(U::xml_color(element("#ff0000"), "a"), FlxColor(0xFFFF0000u));
    EXPECT_EQ(U::xml_color(element("0x80FF0000"), "a"), FlxColor(0x80FF0000u));
    EXPECT_EQ(U::xml_color(element("red"), "a"), FlxColor::RED);
    EXPECT_EQ(U::xml_color(element(std::nullopt), "a"), std::nullopt);
    // For colours an empty attribute counts as missing and takes the default, unlike in xml_str.
    EXPECT_EQ(U::xml_color(element(""), "a", true, FlxColor(7)), FlxColor(7));
    // The message shows "zzz" because the text is in lower case by the time it is parsed.
    EXPECT_EQ(raised([] { U::xml_color(element("ZZZ"), "a"); }),
              "U.parseHex() unable to parse hex String zzz");

    EXPECT_EQ(U::xml_colorArray(element("red,#00ff00"), "a"),
              (std::vector<FlxColor>{FlxColor::RED, FlxColor(0xFF00FF00u)}));
    // One unreadable entry makes the whole list throw, even after "red" was understood.
    EXPECT_EQ(raised([] { U::xml_colorArray(element("red,nope"), "a"); }),
              "U.parseHex() unable to parse hex String nope");
}

TEST(UReaders, ListsSplitAtEveryCommaAndKeepPieces) {
    EXPECT_EQ(U::xml_strArray(element("A,B"), "a"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(U::xml_strArray(element("A,B"), "a", false), (std::vector<std::string>{"A", "B"}));
    // The empty piece between two commas is kept, so positions in the list match positions in the
    // text.
    EXPECT_EQ(U::xml_strArray(element("a,,b"), "a"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(U::xml_strArray(element(""), "a", true, std::vector<std::string>{"d"}),
              (std::vector<std::string>{"d"}));
    // Pieces follow the rules for single numbers: the blank before 2 is skipped and "x" reads as
    // 0. In the float list below, "bad" becomes NaN.
    EXPECT_EQ(U::xml_iArray(element("1, 2,x"), "a"), (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(U::xml_iArray(element(std::nullopt), "a"), std::nullopt);
    auto floats = U::xml_fArray(element("1.5,bad"), "a");
    ASSERT_TRUE(floats);
    EXPECT_DOUBLE_EQ((*floats)[0], 1.5);
    EXPECT_TRUE(std::isnan((*floats)[1]));
}

TEST(UReaders, GraphicPathsBlendModesAndPoints) {
    // A plain name is put in lower case, has its hyphen changed to an underscore and gets the
    // folder and extension added. With "raw:" in front, the rest is used as written.
    EXPECT_EQ(U::xml_gfx(element("My-Button"), "a"), "assets/gfx/my_button.png");
    EXPECT_EQ(U::xml_gfx(element("raw:img/x.jpg"), "a"), "img/x.jpg");
    EXPECT_EQ(U::xml_gfx(element(""), "a"), "");

    using platform::BlendMode;
    EXPECT_EQ(U::xml_blend(element("SCREEN"), "a"), BlendMode::SCREEN);
    // Compared as a number so that the value behind the enum is fixed as well as its name. The
    // unsupported "shader" falls back to NORMAL.
    EXPECT_EQ(static_cast<int>(U::xml_blend(element("subtract"), "a")), 14);
    EXPECT_EQ(U::xml_blend(element("shader"), "a"), BlendMode::NORMAL);
    EXPECT_EQ(U::xml_blend(element(std::nullopt), "a"), BlendMode::NORMAL);
    EXPECT_EQ(static_cast<int>(U::blendModeFromString("Add")), 0);

    struct PointCase {
        std::string text;
        double x, y;
    };
    const PointCase points[] = {{"(10, 20)", 10, 20}, {"10x20", 10, 20}, {"3,4.5", 3, 4.5}};
    for (const PointCase& c : points) {
        auto p = U::pointify(c.text);
        // Stops the test here on a null point, before it would be dereferenced below.
        ASSERT_TRUE(p) << c.text;
        EXPECT_DOUBLE_EQ(p->get_x(), c.x);
        EXPECT_DOUBLE_EQ(p->get_y(), c.y);
    }
    auto odd = U::pointify("x=1:y=2");  // x1y2 has no comma: its x becomes one, giving "" and "1y2"
    ASSERT_TRUE(odd);
    EXPECT_TRUE(std::isnan(odd->get_x()));
    EXPECT_DOUBLE_EQ(odd->get_y(), 1);
    // Three pieces do not make a point, so the result is null and not a point built from the first
    // two.
    EXPECT_EQ(U::pointify("1,2,3"), nullptr);
    EXPECT_EQ(U::pointify(std::nullopt), nullptr);
    EXPECT_EQ(U::xml_pt(element(std::nullopt), "a"), nullptr);
}

TEST(UConversions, HexTextAndColourChannels) {
    EXPECT_EQ(U::parseHex("0xff0000"), static_cast<int32_t>(0xFFFF0000u));
    // With these arguments a failure returns the fallback 7; with the defaults, on the next line,
    // the same text throws.
    EXPECT_EQ(U::parseHex("nothing", false, true, 7), 7);
    EXPECT_EQ(raised([] { U::parseHex("nothing"); }), "U.parseHex() unable to parse hex String nothing");

    EXPECT_EQ(U::hex2dec("ff"), 255);
    EXPECT_EQ(U::hex2dec("FFFFFFFF"), -1);
    EXPECT_EQ(U::hex2dec(""), 0);
    // No prefix is accepted: the "x" is looked up as a digit and refused.
    EXPECT_EQ(raised([] { U::hex2dec("0x1"); }), "U.hexChar2dec() illegal char(x)");
    EXPECT_EQ(U::hexChar2dec("10"), 10);
    EXPECT_EQ(raised([] { U::hexChar2dec("g"); }), "U.hexChar2dec() illegal char(g)");

    // The alpha byte 0x80 is dropped, leaving red, green and blue in that order.
    EXPECT_EQ(U::hex2rgb(static_cast<int32_t>(0x80123456u)), (std::vector<int32_t>{0x12, 0x34, 0x56}));
    EXPECT_EQ(U::rgb2hex(0x12, 0x34, 0x56), 0x123456);
    const int32_t black = static_cast<int32_t>(0xFF000000u), white = static_cast<int32_t>(0xFFFFFFFFu);
    // Each channel is cut to a whole number: 255 * 0.5 = 127.5 becomes 127, or 0x7F. The result
    // carries no alpha, and amounts outside 0 to 1 are held at the nearer end.
    EXPECT_EQ(U::interpolate(black, white, 0.5), 0x7F7F7F);
    EXPECT_EQ(U::interpolate(black, white, 2), 0xFFFFFF);
    EXPECT_EQ(U::interpolate(black, white, -1), 0);
}

TEST(UConversions, NumberTestsAndPercentages) {
    struct Case {
        std::string text;
        bool num, integer, real;
    };
    // The first test is loose: a lone "-" or "." passes, but a plus sign, a blank or an exponent
    // does not. The integer test refuses a minus sign, and the float test wants digits on both
    // sides of the dot and no sign.
    const Case cases[] = {
        {"-12.5", true, false, false}, {"5.", true, false, false},  {"-", true, false, false},
        {".", true, false, false},     {"", false, false, false},   {"1e3", false, false, false},
        {"+5", false, false, false},   {" 5", false, false, false}, {"007", true, true, false},
        {"-1", true, false, false},    {"3.14", true, false, true}, {"3", true, true, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(U::isStrNum(c.text), c.num) << c.text;
        EXPECT_EQ(U::isStrInt(c.text), c.integer) << c.text;
        EXPECT_EQ(U::isStrFloat(c.text), c.real) << c.text;
    }

    EXPECT_DOUBLE_EQ(U::perc_to_float("50%"), 0.5);
    EXPECT_DOUBLE_EQ(U::perc_to_float("12.5%"), 0.125);
    // The text must be digits with a single percent sign at the very end; otherwise the result is
    // NaN, not an error.
    for (const char* bad : {"50", "-5%", "%", "5%%x", "50%5"})
        EXPECT_TRUE(std::isnan(U::perc_to_float(bad))) << bad;
}

TEST(UConversions, DigitsListsBooleansAndCase) {
    EXPECT_EQ(U::padDigits(7, 3), "007");
    EXPECT_EQ(U::padDigits(1234, 2), "1234");
    EXPECT_EQ(U::padDigits(0, 3), "000");
    EXPECT_EQ(U::padDigits(-5, 3), "000-5");

    struct ListCase {
        std::string text;
        std::vector<int32_t> values;
    };
    // A range includes both ends and is empty when it runs downwards. An end that cannot be read
    // counts as 0, so "-4" runs from 0 to 4, while "2-x" becomes 2 to 0 and gives nothing. A piece
    // with two hyphens gives nothing either.
    const ListCase lists[] = {{"1,3-5,8", {1, 3, 4, 5, 8}}, {"5-3", {}}, {"a", {0}},
                              {"-4", {0, 1, 2, 3, 4}},      {"2-x", {}}, {"1-2-3", {}}};
    for (const ListCase& c : lists) EXPECT_EQ(U::intStr_to_arr(c.text), c.values) << c.text;
    EXPECT_EQ(U::intStr_to_arrStr("1,3-4"), (std::vector<std::string>{"1", "3", "4"}));
    // The string form yields the word "null" where the integer form above yields 0.
    EXPECT_EQ(U::intStr_to_arrStr("a"), (std::vector<std::string>{"null"}));

    EXPECT_TRUE(U::boolify("TRUE"));
    EXPECT_FALSE(U::boolify("yes"));
    // The code letters are case-sensitive: "fu_" raises the first letter of every word, "fu" only
    // that of the text and "u" the whole text, while a capital "U" changes nothing.
    EXPECT_EQ(U::strCase("hello world", "fu_"), "Hello World");
    EXPECT_EQ(U::strCase("hello world", "fu"), "Hello world");
    EXPECT_EQ(U::strCase("hello world", "U"), "hello world");
    EXPECT_EQ(U::strCase("Hello", "u"), "HELLO");
    EXPECT_EQ(U::FUL("hELLO"), "Hello");
    EXPECT_EQ(U::FU_("a  b"), "A  B");
    EXPECT_EQ(U::FU(""), "");
}

TEST(UComparisons, StringVariablesByType) {
    struct Case {
        std::optional<std::string> a, b;
        std::string type, op;
        bool expected;
    };
    // The type decides how both texts are read. As integers 10 is above 9, but as strings "1"
    // sorts before "9". As a float "abc" is NaN, so it differs even from itself; as an integer it
    // is 0. Type names are case-sensitive, and an unknown type or operator gives false. An absent
    // string equals another absent one but not an empty one.
    const Case cases[] = {
        {"10", "9", "int", ">", true},
        {"10", "9", "string", ">", false},
        {"10", "9", "float", "<", false},
        {"abc", "1", "float", "!=", true},
        {"abc", "abc", "float", "==", false},
        {"TRUE", "1", "bool", "==", true},
        {"true", "0", "bool", "!==", true},
        {"true", "1", "bool", "<", false},
        {"a", "a", "String", "==", false},
        {"abc", "0", "int", "==", true},
        {"3", "3", "int", "=", true},
        {"2", "3", "int", "<=", true},
        {"a", "a", "string", "=", true},
        {std::nullopt, std::nullopt, "string", "==", true},
        {std::nullopt, "", "string", "==", false},
        {"1", "1", "int", "<>", false},
        {"1", "1", "", "==", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(U::compareStringVars(c.a, c.b, c.type, c.op), c.expected)
            << c.a.value_or("<none>") << " " << c.op << " " << c.b.value_or("<none>") << " as " << c.type;
    // With no operator given, the values are tested for equality.
    EXPECT_TRUE(U::compareStringVars("TRUE", "1", "bool"));
}

TEST(UComparisons, NumberOperatorsAndBuildDefines) {
    EXPECT_TRUE(U::test_int(3, "<=", 3));
    // A single "=" is not an operator here, though compareStringVars accepts it. Unknown operators
    // give false, which is why "!==" fails for 3 and 4 as well.
    EXPECT_FALSE(U::test_int(3, "=", 3));
    EXPECT_FALSE(U::test_int(3, "!==", 4));
    EXPECT_TRUE(U::test_float(std::nan(""), "!=", 0));
    EXPECT_FALSE(U::test_float(std::nan(""), "==", 0));
    EXPECT_TRUE(U::test_float(0.5, "<", 1));

    // Both functions must agree on each name, and capitals make no difference to "Linux".
    for (const char* on : {"linux", "Linux", "cpp", "desktop", "sys", "next", "lime_next"}) {
        EXPECT_TRUE(U::checkBuildDefine(on)) << on;
        EXPECT_TRUE(U::checkQuarndef(on)) << on;
    }
    for (const char* off : {"windows", "Windows", "mac", "android", "html5", "flash", "mobile", "web", "neko",
                            "console-pc", "demo", "foo", ""}) {
        EXPECT_FALSE(U::checkBuildDefine(off)) << off;
        EXPECT_FALSE(U::checkQuarndef(off)) << off;
    }
}
