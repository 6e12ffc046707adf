/*
 * Exercises how a text fits its font size to a requested box height, and what a clone of it takes
 * over. resize() searches for the size in whole points, so the tests compare the chosen size with
 * the same text built one point larger or smaller and show that the neighbour would miss the
 * height or wrap. Heights are read from the drawn bitmap, which is why a pending redraw is forced
 * before measuring.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/addons/ui/FlxUIText.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"

using flixel::addons::ui::FlxUIText;
using flixel::text::FlxTextBorderStyle;

namespace {

int graphicHeight(FlxUIText& t) {
    t.get_height();  // draws a pending change
    return t.graphic->bitmap->height();
}

// The rendered height and line count of the same text at another size.
struct Look {
    int height;
    int lines;
};
// Builds a throwaway text from the field width and content alone, so it is comparable just with
// texts that keep the default format. The height is measured first because that draws the text
// before its lines are counted.
Look lookAt(const FlxUIText& like, int32_t size) {
    FlxUIText t(0, 0, like.get_fieldWidth(), like.text, size);
    const int h = graphicHeight(t);
    return {h, t.textField->get_numLines()};
}

}  // namespace

TEST(FlxUITextTest, MinimumHeightIsAtLeastOne) {
    struct Case {
        double in, stored;
    };
    // The lower bound is 1: 0 and -5 are raised to it, while 2.5 is stored unrounded.
    for (const Case& c : {Case{0, 1}, Case{-5, 1}, Case{2.5, 2.5}, Case{40, 40}}) {
        FlxUIText t;
        EXPECT_EQ(t.set_minimumHeight(c.in), c.stored) << c.in;
        EXPECT_EQ(t.minimumHeight, c.stored) << c.in;
    }
    FlxUIText t;
    EXPECT_TRUE(t.broadcastToFlxUI);
    EXPECT_EQ(t.get_size(), 8);
}

TEST(FlxUITextTest, GrowsUntilTheHeightIsReached) {
    // Two letters in a 400 px field stay on one line, so it is the height that ends the growth.
    FlxUIText t(0, 0, 400, std::string("Hi"), 8);
    t.resize(400, 40);
    const int32_t size = t.get_size();
    EXPECT_GT(size, 8);
    EXPECT_GE(graphicHeight(t), 40);
    EXPECT_LT(lookAt(t, size - 1).height, 40) << "one point less would be short of the height";
}

TEST(FlxUITextTest, StopsGrowingBeforeANewLine) {
    FlxUIText t(0, 0, 60, std::string("Hello there"), 8);
    // Starting on one line is the precondition; a text that had already wrapped would say nothing
    // about growth.
    ASSERT_EQ(t.textField->get_numLines(), 1);
    // A height of 300 is out of reach for one line in a 60 px field, so the line count ends the
    // growth first.
    t.resize(60, 300);
    const int32_t size = t.get_size();
    EXPECT_GT(size, 8);
    EXPECT_EQ(t.textField->get_numLines(), 1);
    EXPECT_GT(lookAt(t, size + 1).lines, 1) << "the next size would wrap";
}

TEST(FlxUITextTest, ShrinksUntilItFits) {
    FlxUIText t(0, 0, 400, std::string("Hi"), 30);
    t.resize(400, 20);
    const int32_t size = t.get_size();
    EXPECT_LT(size, 30);
    EXPECT_LE(graphicHeight(t), 20);
    // Together with the check above this makes the result the largest size that fits, not merely
    // one that does.
    EXPECT_GT(lookAt(t, size + 1).height, 20);
}

TEST(FlxUITextTest, AFittingTextKeepsItsSize) {
    FlxUIText t(0, 0, 400, std::string("Hi"), 12);
    const int h = graphicHeight(t);
    // The text is asked to fit exactly the height it has, so equality must count as fitting and
    // move the size neither way.
    t.resize(400, h);
    EXPECT_EQ(t.get_size(), 12);
    EXPECT_EQ(t.get_width(), 400);
}

// A height below what any font size can reach: the fit gives up and keeps the old size.
TEST(FlxUITextTest, AFitThatNeverEndsIsAbandoned) {
    FlxUIText t(0, 0, 100, std::string("Hi"), 10);
    t.resize(100, 0);
    EXPECT_EQ(t.get_size(), 10);
    EXPECT_EQ(t.get_width(), 100);
}

TEST(FlxUITextTest, CloneCopiesTheLookButNotThePlaceOrIdentity) {
    FlxUIText t(40, 30, 120, std::string("Copy me"), 12);
    // Position, name and params get non-default values so that copying any of them would break the
    // checks for 0, an empty name and null below.
    t.name = "title";
    t.set_params(platform::Dynamic::array({platform::Dynamic(1)}));
    t.setFormat(std::nullopt, 12, flixel::util::FlxColor(0xFFFF8800u), std::string("center"));
    t.setBorderStyle(FlxTextBorderStyle::OUTLINE, flixel::util::FlxColor(0xFF0000FFu), 2, 0.5);
    auto copy = std::dynamic_pointer_cast<FlxUIText>(t.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->x, 0);
    EXPECT_EQ(copy->y, 0);
    EXPECT_EQ(copy->name, "");
    EXPECT_TRUE(copy->params.isNull());
    EXPECT_EQ(copy->text, "Copy me");
    EXPECT_EQ(copy->get_font(), t.get_font());
    EXPECT_EQ(copy->get_size(), 12);
    EXPECT_EQ(static_cast<int32_t>(copy->color), static_cast<int32_t>(t.color));
    EXPECT_EQ(copy->get_alignment(), "center");
    EXPECT_EQ(copy->borderStyle, FlxTextBorderStyle::OUTLINE);
    // Both sides go through the same signed type, in which 0xFF0000FF is -16776961.
    EXPECT_EQ(static_cast<int32_t>(copy->borderColor), static_cast<int32_t>(0xFF0000FFu));
    EXPECT_EQ(copy->borderSize, 2);
    EXPECT_EQ(copy->borderQuality, 0.5);
}
