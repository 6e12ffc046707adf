/*
 * Reaches the utility classes by name and checks their results: colours, strings, character codes,
 * regular expressions, gradients, bitmaps, the bitmap pool and colour transforms. Pure functions
 * are covered by one table run through runTable. The other tests hold class handles and pass
 * objects from one call to the next, which shows that helpers work on the object they are given
 * and not on a copy. The pool's limit and the shared matrix are statics, so the tests that change
 * them set them back by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/util/FlxBitmapDataPool.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/ColorTransform.h"
#include "tests/engine/reflect/ByNameTable.h"

using namespace bynametable;

// Colours travel as plain integers, so what would be a method on a colour is a static call with
// the colour as its first argument: get_red takes red and answers 255.
TEST(UtilProperties, ColoursAndTextsByName) {
    // 0xFFFF0000 is too large for a signed 32-bit integer; the cast keeps the bits and gives
    // -65536, the form in which the rows expect a colour back.
    const int32_t red = static_cast<int32_t>(0xFFFF0000u);
    // Some rows worked through: interpolate without a factor goes halfway, so blue 0xFE (254)
    // becomes 0x7F (127). For 0x336699 maxColor is 153 / 255 = 0.6 and minColor 51 / 255 = 0.2. An
    // index past the last character and an unreadable colour text give null, not an error. The
    // literal ending in "b" is split in two because a \x escape takes every hex digit that
    // follows, and b is one.
    const std::vector<Row> rows = {
        {"flixel.util.FlxColor", "fromRGB", Op::StaticCall, {255, 0, 0}, red},
        {"flixel.util.FlxColor", "getThis", Op::StaticCall, {red}, red},
        {"flixel.util.FlxColor",
         "fromRGB",
         Op::StaticCall,
         {0, 0, 255, 128},
         static_cast<int32_t>(0x800000FFu)},
        {"flixel.util.FlxColor",
         "fromString",
         Op::StaticCall,
         {"#00FF00"},
         static_cast<int32_t>(0xFF00FF00u)},
        {"flixel.util.FlxColor", "fromString", Op::StaticCall, {"not a colour"}, Dynamic()},
        {"flixel.util.FlxColor", "toHexString", Op::StaticCall, {red}, "0xFFFF0000"},
        {"flixel.util.FlxColor", "toHexString", Op::StaticCall, {red, false, false}, "FF0000"},
        {"flixel.util.FlxColor", "toWebString", Op::StaticCall, {red}, "#FF0000"},
        {"flixel.util.FlxColor", "getInverted", Op::StaticCall, {red}, static_cast<int32_t>(0xFF00FFFFu)},
        {"flixel.util.FlxColor",
         "interpolate",
         Op::StaticCall,
         {0xFF000000, 0xFF0000FE},
         static_cast<int32_t>(0xFF00007Fu)},
        {"flixel.util.FlxColor", "get_red", Op::StaticCall, {red}, 255},
        {"flixel.util.FlxColor", "get_hue", Op::StaticCall, {static_cast<int32_t>(0xFF00FF00u)}, 120},
        {"flixel.util.FlxColor", "set_alpha", Op::StaticCall, {red, 0}, 0x00FF0000},
        {"flixel.util.FlxColor",
         "getTriadicHarmony",
         Op::StaticCall,
         {red},
         rec({{"color1", red},
              {"color2", static_cast<int32_t>(0xFF00FF00u)},
              {"color3", static_cast<int32_t>(0xFF0000FFu)}})},
        {"flixel.util.FlxColor", "boundChannel", Op::StaticCall, {300}, 255},
        {"flixel.util.FlxColor",
         "fromRGB",
         Op::StaticCall,
         {1, 2},
         {},
         "flixel.util.FlxColor.fromRGB: expected 3 to 4 arguments, got 2"},
        {"flixel.util.FlxColor",
         "fromRGB",
         Op::StaticCall,
         {"red", 0, 0},
         {},
         "flixel.util.FlxColor.fromRGB: argument 1: expected Int, got String"},
        {"flixel.util.FlxColor", "RED", Op::StaticGet, {}, Dynamic()},  // constants are not reachable
        {"flixel.util.FlxStringUtil", "formatTime", Op::StaticCall, {75}, "1:15"},
        {"flixel.util.FlxStringUtil", "formatBytes", Op::StaticCall, {2048}, "2kB"},
        {"flixel.util.FlxStringUtil", "remove", Op::StaticCall, {"a-b-c", "-"}, "abc"},
        {"flixel.util.FlxUnicodeUtil", "uLength", Op::StaticCall, {"h\xC3\xA9"}, 2},
        // A character outside the first plane counts as one, whatever its encoded length.
        {"flixel.util.FlxUnicodeUtil",
         "uCharCodeAt",
         Op::StaticCall,
         {"a\xF0\x9F\x98\x80"
          "b",
          1},
         0x1F600},
        {"flixel.util.FlxUnicodeUtil", "uCharCodeAt", Op::StaticCall, {"ab", 2}, Dynamic()},
        {"flixel.util.FlxColor",
         "maxColor",
         Op::StaticCall,
         {static_cast<int32_t>(0xFF336699u)},
         0x99 / 255.0},
        {"flixel.util.FlxColor",
         "minColor",
         Op::StaticCall,
         {static_cast<int32_t>(0xFF336699u)},
         0x33 / 255.0},
        {"flixel.util.FlxRegex", "replace", Op::Call, {"a1b22c", "#"}, "a#b#c", nullptr, {"[0-9]+"}},
        {"flixel.util.FlxRegex", "test", Op::Call, {"0xFF"}, true, nullptr, {"^0x[0-9A-F]+$"}},
        {"flixel.util.FlxRegex",
         "new",
         Op::New,
         {},
         {},
         "flixel.util.FlxRegex.new: expected 1 to 2 arguments, got 0"},
        {"flixel.util.FlxRange", "new", Op::New, {2}, rec({{"start", 2}, {"end", 2}})},
        {"flixel.util.FlxRange", "end", Op::Set, {9}, 9, nullptr, {2}},
        {"flixel.util.FlxSave", "new", Op::New, {}, rec({{"isBound", false}})},
    };
    runTable(rows);
}

TEST(UtilProperties, GradientsAndBitmapsByName) {
    ObjectRef gradients = ObjectRef::ofClass("flixel.util.FlxGradient");
    Dynamic colors = Dynamic::array({static_cast<int32_t>(0xFF000000u), static_cast<int32_t>(0xFFFFFFFFu)});
    // One column wide and ten high, so the strip has ten entries, one for each row, blended from
    // the two colours.
    Dynamic strip = gradients.call("createGradientArray", {1, 10, colors}).dynamic();
    ASSERT_TRUE(strip.isArray());
    EXPECT_EQ(strip.size(), 10u);
    EXPECT_TRUE(strip.at(0).isNumber());  // colours come back as integers
    ObjectRef bmd = gradients.call("createGradientBitmapData", {4, 8, colors}).asObject();
    ASSERT_EQ(bmd.classInfo()->name(), "openfl.display.BitmapData");
    EXPECT_EQ(bmd.get("height").toNumber(), 8);
    ObjectRef matrix = gradients.call("createGradientMatrix", {4, 8, colors}).asObject();
    // There is one alpha entry for each colour given, hence 2, whatever the width and height.
    EXPECT_EQ(matrix.get("alpha").dynamic().size(), 2u);
    EXPECT_TRUE(matrix.get("matrix").isObject());
    // A single number is not accepted in place of the list of colours.
    EXPECT_THROW(gradients.call("createGradientArray", {1, 10, 5}), platform::Error);

    // Replacing a colour in a bitmap made by name, with the places it was found.
    ObjectRef bitmap = Registry::findClass("openfl.display.BitmapData")->create({3, 2, true, 0xFF112233});
    ObjectRef util = ObjectRef::ofClass("flixel.util.FlxBitmapDataUtil");
    // The bitmap is 3 by 2 and filled with the colour being replaced, so all pixels match. The
    // last argument asks for their positions, which gives 3 * 2 = 6 entries.
    Dynamic found =
        util.callWith("replaceColor", {Value(bitmap), Value(0xFF112233), Value(0xFF00FF00), Value(true)})
            .dynamic();
    ASSERT_TRUE(found.isArray());
    EXPECT_EQ(found.size(), 6u);
    // The replacement happens in the bitmap that was passed in, so its own pixel shows the new
    // colour.
    EXPECT_EQ(bitmap.call("getPixel32", {1, 1}).dynamic(), Dynamic(0xFF00FF00u));
    EXPECT_EQ(util.callWith("compare", {Value(bitmap), Value(bitmap)}).dynamic(), Dynamic(0));
    EXPECT_THROW(util.call("replaceColor", {1, 2, 3}), platform::Error);  // not a bitmap
    // Reading the static gives a handle to the shared matrix itself, so setting tx through it
    // changes the C++ object.
    util.get("matrix").asObject().set("tx", 3);
    EXPECT_EQ(flixel::util::FlxBitmapDataUtil::matrix.tx, 3);
    // The matrix outlives the test, so the shift of 3 is cleared for whoever uses it next.
    flixel::util::FlxBitmapDataUtil::matrix.identity();
}

TEST(UtilProperties, TheBitmapPoolByName) {
    // Saved because the limit is shared by the whole program; the last line of the test puts it
    // back through the setter.
    const int32_t maxLength = flixel::util::FlxBitmapDataPool::maxLength;
    ObjectRef pool = ObjectRef::ofClass("flixel.util.FlxBitmapDataPool");
    pool.set("maxLength", 2);  // through set_maxLength
    EXPECT_EQ(flixel::util::FlxBitmapDataPool::maxLength, 2);
    ObjectRef bmd = pool.call("get", {5, 5}).asObject();
    ASSERT_TRUE(bmd.as<platform::BitmapData>());
    // Handing the bitmap back makes it the pool's one entry. The length of 1 also relies on the
    // pool being empty when the test starts.
    pool.callWith("put", {Value(bmd)});
    EXPECT_EQ(pool.get("length").toNumber(), 1);
    // The head of the pool is a node that wraps the bitmap, so the bitmap is one step further, in
    // its bmd field.
    EXPECT_TRUE(pool.get("_head").asObject().get("bmd").isObject());
    pool.call("clear");
    EXPECT_EQ(pool.get("length").toNumber(), 0);
    // The size has no default: calling get without arguments throws.
    EXPECT_THROW(pool.call("get"), platform::Error);
    flixel::util::FlxBitmapDataPool::set_maxLength(maxLength);
}

// Colour transforms made by name and changed through the helpers that take them.
TEST(UtilProperties, ColourTransformsByName) {
    ObjectRef transform = Registry::findClass("openfl.geom.ColorTransform")->create({});
    ASSERT_TRUE(transform);
    ObjectRef util = ObjectRef::ofClass("flixel.util.FlxColorTransformUtil");
    // A new transform multiplies each channel by 1, which does not count as having multipliers.
    EXPECT_FALSE(util.callWith("hasRGBAMultipliers", {Value(transform)}).dynamic().asBool());
    // The helper changes the transform it receives and answers that same object, so its calls can
    // be chained.
    ObjectRef same =
        util.callWith("setMultipliers", {Value(transform), Value(1), Value(1), Value(1), Value(0.5)})
            .asObject();
    EXPECT_EQ(same, transform);
    EXPECT_NEAR(transform.get("alphaMultiplier").toNumber(), 0.5, 1e-12);
    // Red, green and blue are still 1 and alpha is 0.5, so the check that ignores alpha says no
    // and the one that includes it says yes.
    EXPECT_FALSE(util.callWith("hasRGBMultipliers", {Value(transform)}).dynamic().asBool());
    EXPECT_TRUE(util.callWith("hasRGBAMultipliers", {Value(transform)}).dynamic().asBool());
    // The offsets come in the order red, green, blue, alpha, so 16 lands on green; one offset
    // other than zero is enough for hasRGBOffsets.
    util.callWith("setOffsets", {Value(transform), Value(0), Value(16), Value(0), Value(0)});
    EXPECT_TRUE(util.callWith("hasRGBOffsets", {Value(transform)}).dynamic().asBool());
    EXPECT_EQ(transform.as<platform::ColorTransform>()->greenOffset, 16);
    EXPECT_THROW(util.call("hasRGBOffsets", {3}), platform::Error);  // not a transform
}
