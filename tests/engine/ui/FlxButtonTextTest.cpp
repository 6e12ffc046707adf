/*
 * Checks the text labels of the two button classes inside a running game. A label can come from
 * the constructor, from text set later or from createTextLabel, and its place is the button's
 * position plus an offset that depends on the status. Labels and text are also set by name, which
 * has to reach the same setters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/reflect/Registry.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxButton.h"
#include "engine/ui/FlxSpriteButton.h"
#include "platform/display/BitmapData.h"
#include "tests/engine/ui/ButtonFixture.h"

using namespace flixel;
using flixel::ui::FlxButton;

namespace {
using TextButton = ButtonTest;
}

TEST_F(TextButton, TextLabelDefaultsAndLateText) {
    std::shared_ptr<FlxButton> withText, without;
    double alphaAtStart = 0;
    start([&](FlxState& s) {
        withText = std::make_shared<FlxButton>(0, 0, std::string("Go"));
        alphaAtStart = withText->label->alpha;  // the pointer at (0, 0) soon hovers it
        without = std::make_shared<FlxButton>(30, 40);
        s.add(withText);
        s.add(without);
    });
    auto label = withText->label;
    ASSERT_TRUE(label);
    // The button is at the origin, so these are the offsets themselves; the pressed offset checked
    // below is one pixel lower.
    EXPECT_EQ(label->x, -1);
    EXPECT_EQ(label->y, 3);
    EXPECT_EQ(label->get_fieldWidth(), 80);
    EXPECT_EQ(label->get_size(), 8);
    EXPECT_EQ(label->color.bits() & 0xFFFFFFu, 0x333333u);
    EXPECT_EQ(label->get_alignment(), "center");
    EXPECT_DOUBLE_EQ(alphaAtStart, 0.8);
    EXPECT_EQ(withText->get_text(), "Go");
    EXPECT_EQ(withText->labelOffsets[2]->get_y(), 4);

    EXPECT_FALSE(without->label);
    EXPECT_EQ(without->get_text(), std::nullopt);
    // Null text on a button without a label must not create one.
    without->set_text(std::nullopt);
    EXPECT_FALSE(without->label);
    without->set_text(std::string("Later"));
    ASSERT_TRUE(without->label);
    EXPECT_EQ(without->label->text, "Later");
    // Created late, the label is still placed at once: 30 - 1.
    EXPECT_EQ(without->label->x, 29);
    reflect::ObjectRef(std::static_pointer_cast<FlxSprite>(withText)).set("text", std::string("Again"));
    EXPECT_EQ(label->text, "Again");

    // New frames or sizes give the label the button's width.
    withText->makeGraphic(120, 30, util::FlxColor(0xFF808080u));
    EXPECT_EQ(label->get_fieldWidth(), 120);
    // A label given by name must be text; anything else is taken as none.
    reflect::ObjectRef(std::static_pointer_cast<FlxSprite>(withText))
        .set("label", reflect::Value(reflect::ObjectRef(std::make_shared<FlxSprite>())));
    EXPECT_FALSE(withText->label);
}

TEST_F(TextButton, SpriteButtonRendersATextLabelOnce) {
    std::shared_ptr<ui::FlxSpriteButton> b;
    start([&](FlxState& s) {
        b = std::make_shared<ui::FlxSpriteButton>(10, 10);
        s.add(b);
    });
    // Returns the button itself so calls can be chained, and null text makes no label.
    EXPECT_EQ(&b->createTextLabel(std::nullopt), b.get());
    EXPECT_FALSE(b->label);
    b->createTextLabel(std::string("Sprite"), std::nullopt, 8, util::FlxColor(0xFF000000u));
    ASSERT_TRUE(b->label);
    auto px = b->label->get_pixels();
    ASSERT_TRUE(px);
    EXPECT_EQ(px->width(), 80);
    // Counts pixels that are more than half opaque. The low threshold only shows that glyphs were
    // drawn, without depending on their exact shapes.
    int ink = 0;
    for (int y = 0; y < px->height(); ++y)
        for (int x = 0; x < px->width(); ++x) ink += (px->getPixel32(x, y) >> 24) > 0x80;
    EXPECT_GT(ink, 10);
    EXPECT_EQ(b->label->x, 9);
    // This class offsets its label by 4 rather than the 3 of FlxButton.
    EXPECT_EQ(b->label->y, 14);
}
