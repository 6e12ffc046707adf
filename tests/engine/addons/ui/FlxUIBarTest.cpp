/*
 * Checks how a bar keeps its size, value and style when it is styled, resized or cloned. Bars are
 * built directly, without a running screen, and a shared style record drives their redraw.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/addons/ui/FlxBarStyle.h"
#include "engine/addons/ui/FlxUIBar.h"

using flixel::addons::ui::FlxBarStyle;
using flixel::addons::ui::FlxUIBar;
using flixel::ui::FlxBarFillDirection;

TEST(FlxUIBarTest, SendsNoEventsAndRedrawsAtItsSizeWhenStyled) {
    FlxUIBar bar(5, 6, FlxBarFillDirection::LEFT_TO_RIGHT, 100, 10);
    EXPECT_FALSE(bar.broadcastToFlxUI);
    EXPECT_EQ(bar.style, nullptr);
    bar.set_value(30);
    auto style = std::make_shared<FlxBarStyle>();
    style->filledColor = flixel::util::FlxColor(0xFF00FF00u);
    bar.set_style(style);
    EXPECT_EQ(bar.barWidth, 100);
    EXPECT_EQ(bar.barHeight, 10);
    // Fractions are cut off, not rounded: 40.7 becomes 40.
    bar.resize(40.7, 6.2);
    EXPECT_EQ(bar.barWidth, 40);
    EXPECT_EQ(bar.barHeight, 6);
    EXPECT_EQ(bar.get_value(), 30) << "the value survives the redraw";
}

TEST(FlxUIBarTest, CopiesAreSmallerByTheirFrame) {
    struct Case {
        bool border;
        int wantW, wantH;
    };
    // A border takes one pixel on each side, so the copy of an 80 x 12 bar measures 80 - 2 = 78 by
    // 12 - 2 = 10. Without a border the size stays whole.
    for (const Case& c : {Case{false, 80, 12}, Case{true, 78, 10}}) {
        auto style = std::make_shared<FlxBarStyle>();
        style->filledColor = flixel::util::FlxColor(0xFF00FF00u);
        if (c.border) style->borderColor = flixel::util::FlxColor(0xFFFFFFFFu);
        FlxUIBar bar(7, 8, FlxBarFillDirection::TOP_TO_BOTTOM, 80, 12, nullptr, "", 10, 20);
        bar.set_style(style);
        // The value 15 lies inside the range 10 to 20 given above, so clamping cannot alter it.
        bar.set_value(15);
        auto copy = std::dynamic_pointer_cast<FlxUIBar>(bar.clone());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->barWidth, c.wantW) << c.border;
        EXPECT_EQ(copy->barHeight, c.wantH) << c.border;
        EXPECT_EQ(copy->style, style) << "the record is shared";
        EXPECT_EQ(copy->get_value(), 15);
        EXPECT_EQ(copy->x, 7);
        EXPECT_EQ(copy->get_fillDirection(), FlxBarFillDirection::TOP_TO_BOTTOM);
        EXPECT_EQ(copy->min, 10);
        EXPECT_EQ(copy->max, 20);
    }
}
