// The label button: its default label, label styles per state, icons, clones and copies.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addons/ui/BorderDef.h"
#include "engine/addons/ui/ButtonLabelStyle.h"
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/graphics/FlxGraphic.h"
#include "platform/text/TextField.h"
#include "tests/engine/addons/ui/UiButtonFixture.h"

using namespace flixel;
using flixel::addons::ui::BorderDef;
using flixel::addons::ui::ButtonLabelStyle;
using flixel::addons::ui::FlxUIButton;
using flixel::text::FlxTextBorderStyle;

namespace {

// Copies the pixels out, so the result stays a snapshot when the bitmap is later drawn on or
// replaced.
std::vector<uint32_t> pixelsOf(const platform::BitmapData& bmp) {
    return std::vector<uint32_t>(bmp.pixels(),
                                 bmp.pixels() + static_cast<size_t>(bmp.width()) * bmp.height());
}

}  // namespace

class UiLabelButton : public UiButtonTest {
protected:
    void SetUp() override {
        UiButtonTest::SetUp();
        // The buttons are built by hand in each test, so the screen starts with nothing on it.
        startUi([](RecordingScreen&) {});
    }
};

TEST_F(UiLabelButton, DefaultLabelOnTheDefaultSkin) {
    FlxUIButton b(10, 20, std::string("Hello"));
    EXPECT_EQ(b.x, 10);
    EXPECT_EQ(b.y, 20);
    ASSERT_TRUE(b.getLabel());
    EXPECT_EQ(b.label->text, "Hello");
    EXPECT_EQ(b.label->get_fieldWidth(), 80);
    EXPECT_EQ(b.label->get_size(), 8);
    EXPECT_EQ(b.label->color, util::FlxColor(0x00333333u));
    EXPECT_EQ(b.label->get_alignment(), "center");
    EXPECT_EQ(b.get_width(), 80);
    EXPECT_EQ(b.get_height(), 20);
    EXPECT_EQ(b.numFrames, 3);
    // Every graphic load makes the label span the skin.
    b.resize(120, 30);
    // The label's field follows the button from 80 to 120 pixels, and its text is kept.
    EXPECT_EQ(b.label->get_fieldWidth(), 120);
    EXPECT_EQ(b.label->text, "Hello");

    int bareClicks = 0;
    FlxUIButton bare(0, 0, std::nullopt, [&bareClicks] { ++bareClicks; });
    EXPECT_FALSE(bare.getLabel());
    // With no label to format, the call returns nothing instead of making one.
    EXPECT_FALSE(bare.setLabelFormat());
    // A style is set on purpose: the state change has to cope with a style that has no label to go
    // to.
    bare.up_style = std::make_shared<ButtonLabelStyle>();
    bare.forceStateHandler(std::string("click_button"));
    EXPECT_EQ(bareClicks, 1) << "a click without a label still clicks";
    EXPECT_EQ(bare.get_status(), flixel::ui::FlxTypedButtonBase::NORMAL);
    EXPECT_FALSE(bare.getLabel());

    FlxUIButton bordered(0, 0, std::string("B"));
    bordered.label->set_borderSize(2);
    // Leaving out the border arguments resets the border size to 1, so the 2 set just before is
    // lost. Callers that want to keep a custom border have to set it after formatting.
    bordered.setLabelFormat(std::nullopt, 10);
    EXPECT_EQ(bordered.label->borderSize, 1);
    EXPECT_EQ(bordered.label->get_size(), 10);
}

TEST_F(UiLabelButton, StylesFollowTheStateAndTheToggle) {
    FlxUIButton b(0, 0, std::string("S"));
    const auto border =
        std::make_shared<BorderDef>(FlxTextBorderStyle::OUTLINE, util::FlxColor(0xFF00FF00u), 3, 0.5);
    // Each style leaves something out, up and over the border, down the colour, so the checks
    // below can tell a value that was applied from a default.
    b.up_style = std::make_shared<ButtonLabelStyle>(nullptr, std::nullopt, util::FlxColor(0xFFFF0000u));
    b.down_style = std::make_shared<ButtonLabelStyle>(nullptr, std::nullopt, std::nullopt, border);
    b.over_style = std::make_shared<ButtonLabelStyle>(nullptr, std::nullopt, util::FlxColor(0xFF0000FFu));

    b.forceStateHandler(std::string("over_button"));
    EXPECT_EQ(b.label->color, util::FlxColor(0xFF0000FFu));
    EXPECT_EQ(b.label->borderStyle, FlxTextBorderStyle::NONE) << "no border in the style: colour only";
    b.forceStateHandler(std::string("down_button"));
    EXPECT_EQ(b.label->color, util::FlxColor(0u)) << "no colour in the style: black";
    EXPECT_EQ(b.label->borderStyle, FlxTextBorderStyle::OUTLINE);
    EXPECT_EQ(b.label->borderColor, util::FlxColor(0xFF00FF00u));
    EXPECT_EQ(b.label->borderSize, 3);
    EXPECT_EQ(b.label->borderQuality, 0.5);
    b.forceStateHandler(std::string("out_button"));
    EXPECT_EQ(b.label->color, util::FlxColor(0xFFFF0000u));

    // Toggled without a toggled style: the plain one is not consulted.
    b.has_toggle = true;
    b.set_toggled(true);
    // Grey differs from the red of up_style. If the toggled state fell back to the plain style,
    // the label would turn red here.
    b.label->set_color(util::FlxColor(0xFF777777u));
    b.forceStateHandler(std::string("out_button"));
    EXPECT_EQ(b.label->color, util::FlxColor(0xFF777777u));
}

TEST_F(UiLabelButton, IconOnEveryFrameAndBackOff) {
    FlxUIButton b(0, 0, std::string("I"));
    const std::string skinKey = b.graphic->key;
    const auto before = pixelsOf(*b.graphic->bitmap);
    // Index 1 is the second frame. Shifting that one alone shows that each frame uses its own
    // offset.
    b.labelOffsets[1]->set(1, 0);
    auto icon = std::make_shared<FlxSprite>();
    icon->makeGraphic(16, 16, util::FlxColor(0xFF00FFFFu));
    b.addIcon(*icon);
    // The key names both skin and icon, so the stamped graphic does not pass for the plain skin in
    // the cache.
    EXPECT_EQ(b.graphic->key, skinKey + ",icon:" + icon->graphic->key);
    const auto& bmp = *b.graphic->bitmap;
    struct Corner {
        int x, y;
    };
    // Centred at (32, 2) in each 20-pixel frame, moved by that state's label offset.
    for (const Corner& c : {Corner{32, 2}, Corner{33, 22}, Corner{32, 43}}) {
        // The first and last icon pixels must be cyan and the neighbours left and above must not,
        // which fixes both place and size.
        EXPECT_EQ(bmp.getPixel32(c.x, c.y), 0xFF00FFFFu) << c.x << "," << c.y;
        EXPECT_EQ(bmp.getPixel32(c.x + 15, c.y + 15), 0xFF00FFFFu) << c.x << "," << c.y;
        EXPECT_NE(bmp.getPixel32(c.x - 1, c.y), 0xFF00FFFFu) << c.x << "," << c.y;
        EXPECT_NE(bmp.getPixel32(c.x, c.y - 1), 0xFF00FFFFu) << c.x << "," << c.y;
    }
    // A changed icon replaces the old one: the new colour where the icon sits, none of the old.
    auto second = std::make_shared<FlxSprite>();
    // The second icon is smaller than the first, so cyan left around it would show if it were
    // stamped over the old one.
    second->makeGraphic(8, 8, util::FlxColor(0xFFFF00FFu));
    b.changeIcon(*second);
    int oldLeft = 0, newSeen = 0;
    for (int y = 0; y < b.graphic->bitmap->height(); ++y)
        for (int x = 0; x < b.graphic->bitmap->width(); ++x) {
            const uint32_t px = b.graphic->bitmap->getPixel32(x, y);
            // The comparison yields 0 or 1, so the sum counts matching pixels.
            oldLeft += px == 0xFF00FFFFu;
            newSeen += px == 0xFFFF00FFu;
        }
    EXPECT_EQ(oldLeft, 0);
    EXPECT_EQ(newSeen, 3 * 8 * 8) << "the new icon on each of the three frames";
    b.removeIcon();
    // Every pixel has to match the snapshot, so the skin is restored and not just painted over.
    EXPECT_EQ(pixelsOf(*b.graphic->bitmap), before);
    // The skin the icon was stamped on is the shared default painting's copy, not the painting.
    FlxUIButton other(0, 0, std::string("O"));
    EXPECT_EQ(other.graphic->key, skinKey);
    EXPECT_EQ(pixelsOf(*other.graphic->bitmap), before);

    FlxUIButton fresh(0, 0, std::string("F"));
    const auto untouched = pixelsOf(*fresh.graphic->bitmap);
    // Without an icon there is no kept skin to go back to, and the call has to leave the graphic
    // alone.
    fresh.removeIcon();
    EXPECT_EQ(pixelsOf(*fresh.graphic->bitmap), untouched);
}

TEST_F(UiLabelButton, CloneTakesLabelCallbackSkinAndStyles) {
    int clicks = 0;
    FlxUIButton b(50, 60, std::string("Copy me"), [&clicks] { ++clicks; });
    // Resized away from the default 80 x 20, so a clone that loaded the default skin would fail
    // the width check.
    b.resize(100, 30);
    b.up_style = std::make_shared<ButtonLabelStyle>(nullptr, std::nullopt, util::FlxColor(0xFF010101u));
    b.name = "original";
    auto copy = std::dynamic_pointer_cast<FlxUIButton>(b.clone());
    ASSERT_TRUE(copy);
    // The clone starts at the origin and without a name; position and name stay with the original.
    EXPECT_EQ(copy->x, 0);
    EXPECT_EQ(copy->y, 0);
    EXPECT_EQ(copy->label->text, "Copy me");
    EXPECT_EQ(copy->graphic, b.graphic);
    EXPECT_EQ(copy->get_width(), 100);
    EXPECT_EQ(copy->up_style, b.up_style) << "styles are shared";
    EXPECT_TRUE(copy->name.empty());
    // Firing the clone's own handler raises the original's counter, so the callback was carried
    // over.
    copy->onUp->fire();
    EXPECT_EQ(clicks, 1);

    // Copying the style from or onto a button without a label skips the label part.
    FlxUIButton bare(0, 0, std::nullopt);
    bare.copyStyle(b);
    EXPECT_EQ(bare.up_style, b.up_style);
    EXPECT_FALSE(bare.label);
    const flixel::util::FlxColor copyColor = copy->label->color;
    const int32_t copySize = copy->label->get_size();
    // A fresh record, so the check after the copy can tell it from the empty over_style the clone
    // had before.
    bare.over_style = std::make_shared<ButtonLabelStyle>();
    copy->copyStyle(bare);
    EXPECT_EQ(copy->over_style, bare.over_style) << "the styles come over";
    EXPECT_EQ(copy->label->text, "Copy me") << "the label keeps its text and look";
    EXPECT_EQ(copy->label->color, copyColor);
    EXPECT_EQ(copy->label->get_size(), copySize);
}

TEST_F(UiLabelButton, DestroyTwiceDoesNothingMore) {
    FlxUIButton b(0, 0, std::string("D"));
    // An icon makes the button keep a copy of the bare skin, so destroy has that backup to release
    // too.
    auto icon = std::make_shared<FlxSprite>();
    icon->makeGraphic(4, 4, util::FlxColor(0xFFFFFFFFu));
    b.addIcon(*icon);
    b.resize_point = math::FlxPoint::get(0.5, 0.5);
    b.destroy();
    EXPECT_FALSE(b._noIconGraphicsBkup);
    EXPECT_FALSE(b.label);
    // The second call meets members that are already empty and must not use them.
    b.destroy();
    EXPECT_FALSE(b._noIconGraphicsBkup);
    EXPECT_FALSE(b.label);
    EXPECT_FALSE(b.graphic) << "still released";
}
