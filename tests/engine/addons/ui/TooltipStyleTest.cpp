/*
 * Checks how a tooltip style is completed, copied and given its fonts, on plain objects without a
 * running game. styleFix fills the gaps of a style in place, first from the defaults passed in and
 * then from a built-in look, where a gap is a missing object, an empty optional or a negative
 * number. Objects taken from the defaults are shared with them, while cloneStyle gives a copy
 * whose points, fonts and borders are its own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/addons/ui/FlxUITooltip.h"
#include "platform/text/TextFormat.h"

using flixel::addons::ui::BorderDef;
using flixel::addons::ui::FlxUITooltip;
using flixel::addons::ui::FontDef;
using flixel::addons::ui::TooltipStyleDef;
using flixel::addons::ui::TooltipStyleDefPtr;
using flixel::math::FlxPoint;
using flixel::text::FlxTextBorderStyle;
using flixel::util::FlxColor;

namespace {

// A failed ASSERT leaves only this helper, and the calling test goes on. The helper must return
// void for ASSERT to compile.
void expectBuiltIn(const TooltipStyleDef& s) {
    for (const auto& f : {s.titleFormat, s.bodyFormat}) {
        ASSERT_TRUE(f);
        EXPECT_EQ(f->name, "");
        EXPECT_EQ(f->extension, "");
        EXPECT_EQ(f->file, "");
        EXPECT_EQ(f->format.size, 8.0);
        EXPECT_EQ(f->format.color, 0xFF000000u);
        EXPECT_FALSE(f->format.bold);
    }
    // Title and body need objects of their own, or changing one text's format would change the
    // other's. The same holds for the borders and offsets below.
    EXPECT_NE(s.titleFormat, s.bodyFormat);
    for (const auto& b : {s.titleBorder, s.bodyBorder}) {
        ASSERT_TRUE(b);
        EXPECT_EQ(b->style, FlxTextBorderStyle::NONE);
        EXPECT_EQ(static_cast<uint32_t>(b->color), 0u);
        EXPECT_EQ(b->size, 0);
        EXPECT_EQ(b->quality, 1);
    }
    EXPECT_NE(s.titleBorder, s.bodyBorder);
    ASSERT_TRUE(s.titleOffset && s.bodyOffset);
    EXPECT_NE(s.titleOffset, s.bodyOffset);
    EXPECT_EQ(s.titleOffset->get_x(), 0);
    EXPECT_EQ(s.bodyOffset->get_y(), 0);
    // The whole 32-bit value is compared: the background's alpha byte is 0, while the border
    // colour's is FF.
    EXPECT_EQ(static_cast<uint32_t>(*s.background), 0x00FFFFCAu);
    EXPECT_EQ(static_cast<uint32_t>(*s.borderColor), 0xFF000000u);
    EXPECT_EQ(s.borderSize, 1.0);
    EXPECT_EQ(s.arrow, "flixel/flixel-ui/img/tooltip_arrow.png");
    EXPECT_EQ(s.titleWidth, 100.0);
    EXPECT_EQ(s.bodyWidth, 100.0);
    EXPECT_EQ(s.autoSizeHorizontal, true);
    EXPECT_EQ(s.autoSizeVertical, true);
    // The paddings are optionals, and an empty one does not equal 0.0, so this also checks that
    // each was filled in.
    for (const auto& p : {s.leftPadding, s.rightPadding, s.topPadding, s.bottomPadding}) EXPECT_EQ(p, 0.0);
}

}  // namespace

TEST(TooltipStyle, NothingGivenGivesTheBuiltInLook) {
    // Without a style to fill, styleFix makes a new one and returns it.
    expectBuiltIn(*FlxUITooltip::styleFix(nullptr, nullptr));
    // A record as the layout reader leaves it (-1 numbers, no objects) ends the same.
    auto read = std::make_shared<TooltipStyleDef>();
    // The same pointer comes back: the record is completed in place, not replaced.
    EXPECT_EQ(FlxUITooltip::styleFix(read, nullptr), read);
    expectBuiltIn(*read);
}

// Covers the border size, both widths and the four paddings with one given value per case.
TEST(TooltipStyle, NegativeNumbersAreUnsetAndZeroIsKept) {
    struct Case {
        std::optional<double> given;
        double fixedBorder, fixedWidth, fixedPadding;
    };
    // Zero and 3 are kept. Both -1 and -0.5 count as unset, as does an empty optional, and give
    // the built-in border 1, width 100 and padding 0.
    const Case cases[] = {
        {0, 0, 0, 0}, {3, 3, 3, 3}, {-1, 1, 100, 0}, {-0.5, 1, 100, 0}, {std::nullopt, 1, 100, 0},
    };
    for (const Case& c : cases) {
        auto s = std::make_shared<TooltipStyleDef>();
        s->borderSize = s->titleWidth = s->bodyWidth = c.given;
        s->leftPadding = s->rightPadding = s->topPadding = s->bottomPadding = c.given;
        FlxUITooltip::styleFix(s, nullptr);
        EXPECT_EQ(s->borderSize, c.fixedBorder);
        EXPECT_EQ(s->titleWidth, c.fixedWidth);
        EXPECT_EQ(s->bodyWidth, c.fixedWidth);
        for (const auto& p : {s->leftPadding, s->rightPadding, s->topPadding, s->bottomPadding})
            EXPECT_EQ(p, c.fixedPadding);
    }
    // Each padding by its own value.
    auto s = std::make_shared<TooltipStyleDef>();
    // One padding is set and one emptied; the first must stay 3 while the second becomes 0, so no
    // padding takes its value from another.
    s->leftPadding = 3;
    s->bottomPadding = std::nullopt;
    FlxUITooltip::styleFix(s, nullptr);
    EXPECT_EQ(s->leftPadding, 3.0);
    EXPECT_EQ(s->bottomPadding, 0.0);
}

// Order of choice for a field: the style's own value, then the defaults', then the built-in one.
TEST(TooltipStyle, DefaultsComeFirstAndTheirObjectsAreShared) {
    auto defaults = std::make_shared<TooltipStyleDef>();
    auto p = std::make_shared<FlxPoint>(4, 5);
    defaults->titleOffset = p;
    defaults->background = FlxColor(0xFF102030u);
    // Zero is a real value in the defaults too, so the result is 0 and not the built-in 1.
    defaults->borderSize = 0;
    defaults->topPadding = 6;
    defaults->leftPadding = -1;  // the defaults' own gap falls through to the built-in value
    defaults->arrow = std::string("mine.png");

    auto s = std::make_shared<TooltipStyleDef>();
    s->borderColor = FlxColor(0xFF00FF00u);
    // Set on both sides: the style's own 2 wins over the defaults' 6.
    s->topPadding = 2;
    FlxUITooltip::styleFix(s, defaults);
    EXPECT_EQ(s->titleOffset, p);
    // Moved after the fix, and the style sees the new 9 because it holds the same point as the
    // defaults.
    p->set_x(9);
    EXPECT_EQ(s->titleOffset->get_x(), 9);
    EXPECT_EQ(static_cast<uint32_t>(*s->background), 0xFF102030u);
    EXPECT_EQ(static_cast<uint32_t>(*s->borderColor), 0xFF00FF00u);
    EXPECT_EQ(s->borderSize, 0.0);
    EXPECT_EQ(s->topPadding, 2.0);
    EXPECT_EQ(s->leftPadding, 0.0);
    EXPECT_EQ(s->arrow, "mine.png");
    // The defaults have no body offset, so a new point is made; the title's point is not reused
    // for it.
    EXPECT_NE(s->bodyOffset, nullptr);
    EXPECT_NE(s->bodyOffset, p);

    // A deep copy: new points, fonts and borders with equal values.
    TooltipStyleDefPtr c = FlxUITooltip::cloneStyle(*s);
    EXPECT_NE(c->titleOffset, p);
    // The copy takes the value at the time of cloning, 9, and not the 4 the point was made with.
    EXPECT_EQ(c->titleOffset->get_x(), 9);
    EXPECT_NE(c->titleFormat, s->titleFormat);
    EXPECT_EQ(c->titleFormat->format.size, 8.0);
    EXPECT_NE(c->bodyBorder, s->bodyBorder);
    EXPECT_EQ(c->topPadding, 2.0);
    EXPECT_EQ(c->arrow, "mine.png");
    EXPECT_EQ(c->autoSizeHorizontal, true);
    EXPECT_EQ(static_cast<uint32_t>(*c->borderColor), 0xFF00FF00u);
}

// A style that has a font of its own still takes single missing parts from the defaults' font,
// field by field.
TEST(TooltipStyle, FontsFillTheirGapsFromTheDefaults) {
    platform::TextFormat df;
    df.size = 12;
    df.color = 0xFF00FF00u;
    df.bold = true;
    df.kerning = true;
    df.tabStops = std::vector<int32_t>{4, 8};
    auto defaults = std::make_shared<TooltipStyleDef>();
    defaults->titleFormat = std::make_shared<FontDef>("Serif", ".otf", "serif.otf", df);

    platform::TextFormat tf;
    tf.color = 0u;  // black stays
    auto s = std::make_shared<TooltipStyleDef>();
    s->titleFormat = std::make_shared<FontDef>("", "", "own.ttf", tf);
    FlxUITooltip::styleFix(s, defaults);
    const FontDef& f = *s->titleFormat;
    // The own format sets no size, so the 12 of the defaults comes in.
    EXPECT_EQ(f.get_size(), 12);
    EXPECT_EQ(f.name, "Serif");
    // The own file stays although name and extension come from the defaults' font.
    EXPECT_EQ(f.file, "own.ttf");
    EXPECT_EQ(f.extension, ".otf");
    EXPECT_EQ(f.format.color, 0u);
    EXPECT_EQ(f.format.bold, true);
    EXPECT_EQ(f.format.kerning, true);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(f.format.tabStops, (std::vector<int32_t>{4, 8}));
    // Set on neither side, italic ends up false.
    EXPECT_FALSE(f.format.italic);
}

TEST(TooltipStyle, FillFontDefNullsKeepsASetBorder) {
    FontDef target("", "", "");
    // Held here so that the check below can compare the pointer: the border must be the same
    // object, not an equal one.
    auto own = std::make_shared<BorderDef>(FlxTextBorderStyle::SHADOW, FlxColor(0xFFFF0000u), 2);
    target.border = own;
    FontDef source("Sans", ".ttf", "sans.ttf");
    source.set_size(10);
    source.border = std::make_shared<BorderDef>(FlxTextBorderStyle::OUTLINE, FlxColor(0xFF0000FFu));
    // Only the gaps of the target are filled. Its shadow border stays in spite of the source's
    // outline, while size, name, file and extension come over.
    FlxUITooltip::fillFontDefNulls(target, source);
    EXPECT_EQ(target.border, own);
    EXPECT_EQ(target.get_size(), 10);
    EXPECT_EQ(target.name, "Sans");
    EXPECT_EQ(target.file, "sans.ttf");
    EXPECT_EQ(target.extension, ".ttf");
}
