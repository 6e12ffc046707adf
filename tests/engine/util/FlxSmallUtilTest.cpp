/*
 * Checks small stateless helpers for arrays, sorting, Unicode text and colour transforms. The
 * cases lean towards edges: null and empty arrays, positions out of range, NaN, and code points
 * that UTF-8 cannot encode. Several blocks reuse one array or transform, so a later expectation
 * depends on the changes made before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/FlxArrayUtil.h"
#include "engine/util/FlxColorTransformUtil.h"
#include "engine/util/FlxSort.h"
#include "engine/util/FlxUnicodeUtil.h"
#include "engine/util/_FlxUnicodeUtil/UnicodeBuffer.h"

using namespace flixel::util;

TEST(FlxArrayUtil, LengthSpliceAndLast) {
    std::vector<int> a{1, 2, 3};
    // setLength only shortens: a longer or negative length leaves the array alone.
    EXPECT_EQ(FlxArrayUtil::setLength(a, 5), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(FlxArrayUtil::setLength(a, -1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(FlxArrayUtil::setLength(a, 1), (std::vector<int>{1}));

    std::vector<int> b{1, 2, 3, 4};
    // The second argument is a value, not an index. The last element fills the gap, so removing 2
    // from 1, 2, 3, 4 gives 1, 4, 3. A value that is absent changes nothing, and removing the last
    // element just drops it.
    EXPECT_EQ(FlxArrayUtil::fastSplice(b, 2), (std::vector<int>{1, 4, 3}));
    EXPECT_EQ(FlxArrayUtil::fastSplice(b, 9), (std::vector<int>{1, 4, 3}));
    EXPECT_EQ(FlxArrayUtil::fastSplice(b, 3), (std::vector<int>{1, 4}));

    EXPECT_FALSE(FlxArrayUtil::last(std::vector<int>{}).has_value());
    EXPECT_EQ(FlxArrayUtil::last(std::vector<int>{5, 6}), 6);
    // For pointer elements an empty array is reported as a null pointer.
    EXPECT_EQ(FlxArrayUtil::last(std::vector<std::shared_ptr<int>>{}), nullptr);

    // A null array makes safePush create one, so callers must keep the returned pointer. An
    // existing array is extended in place and the same pointer comes back.
    auto pushed = FlxArrayUtil::safePush<int>(nullptr, 7);
    ASSERT_TRUE(pushed);
    EXPECT_EQ(*pushed, std::vector<int>{7});
    EXPECT_EQ(FlxArrayUtil::safePush(pushed, 8), pushed);
    EXPECT_EQ(FlxArrayUtil::flatten2DArray(std::vector<std::vector<int>>{{1, 2}, {}, {3}}),
              (std::vector<int>{1, 2, 3}));
    // The array was cut down to its first element above, so 2 is no longer in it.
    EXPECT_TRUE(FlxArrayUtil::contains(a, 1));
    EXPECT_FALSE(FlxArrayUtil::contains(a, 2));
}

TEST(FlxArrayUtil, ClearAndEquals) {
    auto inner = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    std::vector<std::shared_ptr<std::vector<int>>> outer{inner, nullptr};
    FlxArrayUtil::clearArray(outer);
    EXPECT_TRUE(outer.empty());
    EXPECT_EQ(inner->size(), 2u);
    outer = {inner};
    // With the flag set, the nested arrays are emptied too. This reaches every other holder of
    // them, as inner shows; the plain call above left its two elements alone.
    FlxArrayUtil::clearArray(outer, true);
    EXPECT_TRUE(outer.empty());
    EXPECT_TRUE(inner->empty());

    std::vector<int>* none = nullptr;
    std::vector<int> empty;
    EXPECT_TRUE(FlxArrayUtil::equals(none, none));
    // Null equals null, but a null array and an empty one are different.
    EXPECT_FALSE(FlxArrayUtil::equals(&empty, none));
    std::vector<std::string> x{"1", "t"}, y{"1", "t"};
    EXPECT_TRUE(FlxArrayUtil::equals(x, y));
    y[1] = "u";
    EXPECT_FALSE(FlxArrayUtil::equals(x, y));
}

TEST(FlxSort, ByValuesAndY) {
    EXPECT_EQ(FlxSort::byValues(FlxSort::ASCENDING, 1, 2), -1);
    EXPECT_EQ(FlxSort::byValues(FlxSort::DESCENDING, 1, 2), 1);
    EXPECT_EQ(FlxSort::byValues(FlxSort::ASCENDING, 2, 2), 0);
    // NaN is neither less nor greater than 2, so the comparison falls through to 0.
    EXPECT_EQ(FlxSort::byValues(FlxSort::ASCENDING, NAN, 2), 0);
    struct Obj {
        double y;
    };
    auto a = std::make_shared<Obj>(Obj{5}), b = std::make_shared<Obj>(Obj{3});
    EXPECT_EQ(FlxSort::byY(FlxSort::ASCENDING, a, b), 1);
}

TEST(FlxUnicodeUtil, CodePointWalk) {
    // Six bytes but three code points. The literal is split because "b" is a hex digit and would
    // otherwise join the last escape.
    const std::string s =
        "a\xF0\x9F\x98\x80"
        "b";  // a, U+1F600, b
    EXPECT_EQ(FlxUnicodeUtil::uLength(s), 3);
    EXPECT_EQ(FlxUnicodeUtil::uCharCodeAt(s, 1), 0x1F600);
    EXPECT_FALSE(FlxUnicodeUtil::uCharCodeAt(s, 3).has_value());
    EXPECT_FALSE(FlxUnicodeUtil::uCharCodeAt(s, -1).has_value());
    struct Case {
        int pos, len;
        std::string expected;
    } cases[] = {{1, 1, "\xF0\x9F\x98\x80"},
                 {-1, 5, "b"},
                 {3, 2, ""},
                 {0, -1, "a\xF0\x9F\x98\x80"},
                 {0, 0, ""},
                 {-9, 1, "a"},
                 {1, 9,
                  "\xF0\x9F\x98\x80"
                  "b"}};
    // Positions count code points. A negative position counts from the end, so -1 starts at b, and
    // -9 is clamped to the start. A negative length drops code points from the end, so 0 with -1
    // leaves out b.
    for (const auto& c : cases)
        EXPECT_EQ(FlxUnicodeUtil::uSub(s, c.pos, c.len), c.expected) << c.pos << "," << c.len;
    std::string a = "x";
    EXPECT_TRUE(FlxUnicodeUtil::uEquals(nullptr, nullptr));
    EXPECT_FALSE(FlxUnicodeUtil::uEquals(&a, nullptr));
}

TEST(UnicodeBuffer, AddChar) {
    using flixel::util::_FlxUnicodeUtil::UnicodeBuffer;
    EXPECT_EQ(UnicodeBuffer::_new().addChar(65).toString(), "A");
    EXPECT_EQ(UnicodeBuffer::_new(std::string("x")).addChar(0x1F600).toString(), "x\xF0\x9F\x98\x80");
    // A lone surrogate and a value above U+10FFFF are not encodable, so each becomes U+FFFD, the
    // bytes EF BF BD.
    EXPECT_EQ(UnicodeBuffer().addChar(0xD800).toString(), "\xEF\xBF\xBD");
    EXPECT_EQ(UnicodeBuffer().addChar(0x110000).toString(), "\xEF\xBF\xBD");
    EXPECT_EQ(UnicodeBuffer().addChar(0xE9).toString(), "\xC3\xA9");
}

TEST(FlxColorTransformUtil, Tests) {
    platform::ColorTransform t;
    EXPECT_FALSE(FlxColorTransformUtil::hasRGBMultipliers(t));
    EXPECT_FALSE(FlxColorTransformUtil::hasRGBAMultipliers(t));
    EXPECT_FALSE(FlxColorTransformUtil::hasRGBOffsets(t));
    EXPECT_FALSE(FlxColorTransformUtil::hasRGBAOffsets(t));
    // Changing alpha alone must trip the RGBA check but not the RGB one. The offsets below follow
    // the same split.
    t.alphaMultiplier = 0.5;
    EXPECT_FALSE(FlxColorTransformUtil::hasRGBMultipliers(t));
    EXPECT_TRUE(FlxColorTransformUtil::hasRGBAMultipliers(t));
    t.alphaOffset = 10;
    EXPECT_FALSE(FlxColorTransformUtil::hasRGBOffsets(t));
    EXPECT_TRUE(FlxColorTransformUtil::hasRGBAOffsets(t));
    // NaN is unequal to 1, so it counts as a multiplier that has been changed.
    t.redMultiplier = NAN;
    EXPECT_TRUE(FlxColorTransformUtil::hasRGBMultipliers(t));
    platform::ColorTransform u;
    // The calls nest because setMultipliers hands back the transform it was given. Were it a copy,
    // the offset would not reach u.
    FlxColorTransformUtil::setOffsets(FlxColorTransformUtil::setMultipliers(u, 1, 2, 3, 4), 255, 0, 0, 0);
    EXPECT_EQ(u.greenMultiplier, 2);
    EXPECT_EQ(u.redOffset, 255);
    EXPECT_TRUE(FlxColorTransformUtil::hasRGBOffsets(u));
}
