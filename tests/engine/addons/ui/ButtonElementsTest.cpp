/*
 * Feeds small XML elements to the button and check box loaders and checks the widgets that come
 * back: their size, label, skin images, state colours and params. The class first puts the stock
 * flixel-ui images and a few plain coloured pictures in place, since the loaders look pictures up
 * by name. Most checks then parse a snippet, hand it to the loader of the shared ui object and
 * read the widget's fields. A definition reference needs a complete layout instead, which is
 * destroyed once its checks are done. Messages are checked through a shared log, which is cleared
 * before an expected line is provoked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/FlxUISpriteButton.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/group/FlxSpriteGroup.h"
#include "tests/engine/addons/ui/LoaderFixture.h"

using flixel::addons::ui::FlxUIButton;
using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUISprite;
using flixel::addons::ui::FlxUISpriteButton;
using flixel::addons::ui::FlxUIText;
using flixel::util::FlxColor;
using Images = std::optional<std::vector<std::string>>;

class ButtonElementsTest : public LoaderFixture {
protected:
    // The base set-up runs first because the pictures are added to what it prepares. The stock
    // images keep the same path as source and as key, so the loader's built-in paths find them.
    void SetUp() override {
        LoaderFixture::SetUp();
        for (const char* pic : {"button.png", "button_toggle.png", "tab.png", "tab_back.png", "check_box.png",
                                "check_mark.png"})
            putShipped(std::string("flixel/flixel-ui/img/") + pic,
                       std::string("flixel/flixel-ui/img/") + pic);
        // The sizes are chosen so that a widget's width tells which picture it got: the icon is 8
        // wide and a.png is 20. The sheet is 60 high, which divides into three frames of 20, and
        // tall.png is 64 high, enough for four frames of 16.
        putImage("gfx/a.png", 20, 12, 0xFFFF0000u);
        putImage("gfx/b.png", 20, 12, 0xFF00FF00u);
        putImage("gfx/sheet.png", 30, 60, 0xFF0000FFu);
        putImage("gfx/tall.png", 30, 64, 0xFF0000FFu);
        putImage("gfx/icon.png", 8, 8, 0xFFFFFF00u);
    }
    // Parses the text, runs it through the button loader and casts the result. The pointer is null
    // when the loader did not build a FlxUIButton, so tests assert it before they rely on it. The
    // owner string lets a test ask for the button as another element would, such as a tab menu.
    std::shared_ptr<FlxUIButton> textButton(const std::string& text, bool toggle = false,
                                            const std::string& owner = "") {
        return std::dynamic_pointer_cast<FlxUIButton>(ui->_loadButton(el(text), true, toggle, owner));
    }
};

TEST_F(ButtonElementsTest, BareButtonsAreDefaultTextButtons) {
    auto button = textButton("<button/>");
    ASSERT_TRUE(button && button->label);
    EXPECT_EQ(button->label->text, "");
    EXPECT_DOUBLE_EQ(button->resize_ratio, -1);
    EXPECT_FALSE(button->autoResizeLabel);
    EXPECT_TRUE(button->get_params().isNull());
    EXPECT_DOUBLE_EQ(button->get_width(), 80);
    EXPECT_DOUBLE_EQ(button->get_height(), 20);
    EXPECT_FALSE(button->_slice9_assets);  // the built-in images
    EXPECT_FALSE(button->_autoCleanup);

    auto full = textButton(R"(<button label="Go" width="120" height="30" resize_label="true" resize_point="c"
        color="0xff00ff00"><param type="string" value="go"/><param type="int" value="2" sort="-5"/></button>)");
    EXPECT_EQ(full->label->text, "Go");
    EXPECT_DOUBLE_EQ(full->get_width(), 120);
    EXPECT_DOUBLE_EQ(full->get_height(), 30);
    EXPECT_TRUE(full->autoResizeLabel);
    ASSERT_TRUE(full->resize_point);
    EXPECT_DOUBLE_EQ(full->resize_point->get_x(), 0.5);
    ASSERT_EQ(full->get_params().size(), 2u);
    // The param with sort -5 moves ahead of the one without a sort value, so 2 comes first
    // although "go" is written first.
    EXPECT_EQ(full->get_params().at(0).asInt(), 2);
    EXPECT_EQ(full->get_params().at(1).asString(), "go");
    // Drop-down buttons keep the params the button made.
    auto plain = std::dynamic_pointer_cast<FlxUIButton>(
        ui->_loadButton(el(R"(<button><param type="int" value="1"/></button>)"), false));
    EXPECT_TRUE(plain->get_params().isNull());
}

TEST_F(ButtonElementsTest, SpriteChildrenMakeSpriteButtons) {
    // A sprite child changes the kind of widget built: without label text, the sprite itself
    // becomes the button's label.
    auto lone = std::dynamic_pointer_cast<FlxUISpriteButton>(
        ui->_loadButton(el(R"(<button color="0xff00ff00"><sprite src="icon"/></button>)")));
    ASSERT_TRUE(lone);
    EXPECT_TRUE(std::dynamic_pointer_cast<FlxUISprite>(lone->label));

    auto both = std::dynamic_pointer_cast<FlxUISpriteButton>(ui->_loadButton(
        el(R"(<button_toggle><sprite src="icon"/><sprite src="a" toggle="true"/></button_toggle>)"), true,
        true));
    ASSERT_TRUE(both);
    ASSERT_TRUE(both->toggle_label);
    // The widths identify the pictures: 20 is a.png, marked as the toggled label, and 8 is the
    // icon, which stays the normal label.
    EXPECT_DOUBLE_EQ(both->toggle_label->get_width(), 20);
    EXPECT_DOUBLE_EQ(both->label->get_width(), 8);
    // Not a toggle: "toggle" is not read, the later sprite wins, no toggled label.
    auto later = std::dynamic_pointer_cast<FlxUISpriteButton>(
        ui->_loadButton(el(R"(<button><sprite src="icon"/><sprite src="a" toggle="true"/></button>)")));
    EXPECT_DOUBLE_EQ(later->label->get_width(), 20);
    EXPECT_FALSE(later->toggle_label);

    auto grouped = std::dynamic_pointer_cast<FlxUISpriteButton>(
        ui->_loadButton(el(R"(<button label="Play"><sprite src="icon"/></button>)")));
    auto group = std::dynamic_pointer_cast<flixel::group::FlxSpriteGroup>(grouped->label);
    ASSERT_TRUE(group);
    // Label text together with a sprite gives a group of two as the label. The text is at index 1,
    // and its field width of 80 equals the default button width.
    ASSERT_EQ(group->get_members().size(), 2u);
    auto text = std::dynamic_pointer_cast<FlxUIText>(group->get_members()[1]);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "Play");
    EXPECT_EQ(text->get_size(), 8);
    EXPECT_DOUBLE_EQ(text->get_fieldWidth(), 80);
    // The mask drops the alpha byte, so just the red, green and blue parts are compared.
    EXPECT_EQ(text->color.bits() & 0xFFFFFFu, 0x333333u);
}

// A label shift is subtracted from the label's offset, because an offset in flixel is taken away
// from the drawing position: text_x 4 lowers offset x by 4 and so moves the label 4 pixels to the
// right. When both names are given, text_x beats label_x, so 4 is used and 9 is not.
TEST_F(ButtonElementsTest, LabelShiftPrefersTextOverLabelAttributes) {
    struct Case {
        const char* attributes;
        double dx, dy;
    };
    // The offset of an unshifted button is the baseline, so the cases measure the shift alone and
    // do not depend on how the label is placed by default.
    const double baseX = textButton(R"(<button label="x"/>)")->label->offset->get_x();
    const double baseY = textButton(R"(<button label="x"/>)")->label->offset->get_y();
    for (const Case& c : {Case{R"(text_x="4" label_x="9")", 4, 0},
                          {R"(label_x="9")", 9, 0},
                          {R"(text_y="3" label_y="7")", 0, 3},
                          {R"(label_y="7" label_x="-2")", -2, 7}}) {
        SCOPED_TRACE(c.attributes);
        auto b = textButton(std::string(R"(<button label="x" )") + c.attributes + "/>");
        EXPECT_DOUBLE_EQ(b->label->offset->get_x(), baseX - c.dx);
        EXPECT_DOUBLE_EQ(b->label->offset->get_y(), baseY - c.dy);
    }
}

TEST_F(ButtonElementsTest, TabButtonsGetTabImagesAndWhiteLabels) {
    // The owner "tab_menu" selects the tab skin. The list runs up, over, down and then the same
    // three states toggled, so a tab that is not selected shows tab_back.png and a selected one
    // tab.png.
    auto tab = textButton(R"(<tab label="One"/>)", true, "tab_menu");
    ASSERT_TRUE(tab && tab->_slice9_assets);
    EXPECT_EQ(
        *tab->_slice9_assets,
        (std::vector<std::string>{"flixel/flixel-ui/img/tab_back.png", "flixel/flixel-ui/img/tab_back.png",
                                  "flixel/flixel-ui/img/tab_back.png", "flixel/flixel-ui/img/tab.png",
                                  "flixel/flixel-ui/img/tab.png", "flixel/flixel-ui/img/tab.png"}));
    ASSERT_TRUE(tab->_slice9_arrays);
    // Index 5 is the toggled "down" state, the last of the six, so this shows that the slice grid
    // reaches the end of the list.
    EXPECT_EQ((*tab->_slice9_arrays)[5], (std::optional<std::vector<int32_t>>({6, 6, 11, 11})));
    for (auto* c : {&tab->up_color, &tab->down_color, &tab->over_color, &tab->up_toggle_color,
                    &tab->down_toggle_color, &tab->over_toggle_color}) {
        ASSERT_TRUE(*c);
        // The full value is compared without a mask, so these whites carry a zero alpha byte,
        // unlike the 0xFF colours read from XML elsewhere.
        EXPECT_EQ(c->value().bits(), 0xFFFFFFu);
    }
}

// Gaps are filled after each graphic child and not once at the end, so the order of the children
// matters. With "up" a then "over" b, the first child already gives a to "down", and the result is
// a, b, a. With "over" first, "down" takes b before "up" is read, and the result is a, b, b.
TEST_F(ButtonElementsTest, SkinStatesFillInAfterEveryChild) {
    struct Case {
        const char* element;
        bool toggle;
        std::vector<std::string> images;
    };
    const std::string A = "assets/gfx/a.png", B = "assets/gfx/b.png";
    // The names ignore case, and "Normal" and "PUSHED" stand for up and down. On a toggle button a
    // normal "up" picture also fills the three toggled places, while a toggled "up" fills just its
    // own place at index 3 and leaves empty strings in the others.
    const Case cases[] = {
        {R"(<button><graphic name="up" image="a"/><graphic name="over" image="b"/></button>)",
         false,
         {A, B, A}},
        {R"(<button><graphic name="over" image="b"/><graphic name="up" image="a"/></button>)",
         false,
         {A, B, B}},
        {R"(<button><graphic id="Normal" image="a"/><graphic name="PUSHED" image="b"/></button>)",
         false,
         {A, A, B}},
        {R"(<button><graphic name="up" image="a"/></button>)", true, {A, A, A, A, A, A}},
        {R"(<button><graphic name="up" image="a" toggle="true"/></button>)", true, {"", "", "", A, "", ""}},
        {R"(<button><graphic name="up" image="a"/><graphic name="down" toggle="true" image="b"/></button>)",
         true,
         {A, A, A, A, A, B}},
        // An unknown state changes nothing.
        {R"(<button><graphic name="up" image="a"/><graphic name="sideways" image="b"/></button>)",
         false,
         {A, A, A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        auto b = textButton(c.element, c.toggle);
        ASSERT_TRUE(b && b->_slice9_assets);
        EXPECT_EQ(*b->_slice9_assets, c.images);
        // The flag follows the toggle argument here, even where the skin gives no toggled picture
        // of its own.
        EXPECT_EQ(b->has_toggle, c.toggle);
    }
    // The last child's tile rule wins, even from an unknown state.
    EXPECT_EQ(
        textButton(R"(<button><graphic name="up" image="a" tile="h"/><graphic name="x" tile="v"/></button>)")
            ->tile,
        0x01);
    auto sliced = textButton(R"(<button><graphic name="up" image="a" slice9="2,2,18,10"/></button>)");
    EXPECT_EQ((*sliced->_slice9_arrays)[0], (std::optional<std::vector<int32_t>>({2, 2, 18, 10})));
    EXPECT_FALSE((*sliced->_slice9_arrays)[1]);  // slices are not filled in
}

TEST_F(ButtonElementsTest, StackedSkinsBlankSkinsAndTheirFaults) {
    // An "all" picture holds the states stacked from top to bottom. With no src_h, the height of
    // one frame is the picture's height divided by the three states, 60 / 3 = 20. The button's own
    // size of 60 by 40 plays no part in this.
    auto stacked =
        textButton(R"(<button width="60" height="40"><graphic name="all" image="sheet"/></button>)");
    ASSERT_TRUE(stacked->_slice9_assets);
    EXPECT_EQ(*stacked->_slice9_assets, std::vector<std::string>{"assets/gfx/sheet.png"});
    EXPECT_EQ(stacked->_src_w, 30);
    EXPECT_EQ(stacked->_src_h, 20);
    // A given src_h is used as it stands. The frame list "0,2,x,1" reads "x" as 0, and because a
    // toggle button needs six frames, 3 and 4 are added to the four that were given.
    auto four = textButton(
        R"(<button><graphic name="all" image="tall" src_h="16" frames="0,2,x,1"/></button>)", true);
    EXPECT_EQ(four->_src_h, 16);
    EXPECT_EQ(four->_frame_indeces, (std::optional<std::vector<int32_t>>({0, 2, 0, 1, 3, 4})));

    // A blank skin has three empty names even when a toggle button is asked for, and has_toggle
    // comes out false.
    auto blank = textButton(R"(<button width="50" height="10"><graphic blank="true"/></button>)", true);
    EXPECT_EQ(blank->_slice9_assets, (Images({"", "", ""})));
    EXPECT_FALSE(blank->has_toggle);

    // An "all" picture that cannot be loaded: the default skin, with a log line.
    log.clear();
    auto missing = textButton(R"(<button><graphic name="all" image="nowhere"/></button>)");
    EXPECT_FALSE(missing->_slice9_assets);
    // The width of 80 is the default button size, so the failed picture leaves no trace in the
    // layout.
    EXPECT_DOUBLE_EQ(missing->get_width(), 80);
    EXPECT_TRUE(logged("no picture \"nowhere\""));
    log.clear();
    // Here the image attribute is absent altogether, which leads to the same default skin but a
    // different message.
    EXPECT_FALSE(textButton(R"(<button><graphic name="all"/></button>)")->_slice9_assets);
    EXPECT_TRUE(logged("the default skin is used"));
    // A state after an "all" picture is left out, with a log line.
    log.clear();
    // The single sheet path stays as it was: the later state neither replaces it nor adds an
    // entry.
    auto after =
        textButton(R"(<button><graphic name="all" image="sheet"/><graphic name="over" image="b"/></button>)");
    EXPECT_EQ(*after->_slice9_assets, std::vector<std::string>{"assets/gfx/sheet.png"});
    EXPECT_TRUE(logged("state \"over\" after an \"all\" picture is ignored"));
}

TEST_F(ButtonElementsTest, SkinKeysGoToTheLayoutsCleanUp) {
    textButton(R"(<button><graphic name="up" image="a" slice9="2,2,18,10"/></button>)");
    textButton(R"(<button label="b"/>)");
    // Whatever keys the buttons made are recorded once each.
    std::vector<std::string> keys = *ui->_assetsToCleanUp;
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::unique(keys.begin(), keys.end()), keys.end());
}

// The text child sets the base colour, and its color children override single states. "down" has
// no entry and takes the "over" colour, and the toggled over and down states take it too, not the
// toggled "up" colour.
TEST_F(ButtonElementsTest, ButtonTextFormatsLabelAndStateColours) {
    auto b = textButton(R"(<button label="Save" width="100"><text size="12.9" color="0xff112233" align="LEFT"
        width="70" border="outline" border_color="0xff000000"><color name="over" color="0xff445566"/>
        <color name="up" toggle="true" color="0xff778899" visible="false"/></text></button>)");
    ASSERT_TRUE(b && b->label);
    // A fractional size is cut off and not rounded, so 12.9 becomes 12. The upper-case "LEFT"
    // below is likewise accepted and stored in lower case.
    EXPECT_EQ(b->label->get_size(), 12);
    EXPECT_DOUBLE_EQ(b->label->get_fieldWidth(), 70);
    EXPECT_EQ(b->label->get_alignment(), "left");
    EXPECT_EQ(b->label->borderStyle, flixel::text::FlxTextBorderStyle::OUTLINE);
    EXPECT_EQ(b->up_color->bits(), 0xFF112233u);
    EXPECT_EQ(b->over_color->bits(), 0xFF445566u);
    EXPECT_EQ(b->down_color->bits(), 0xFF445566u);  // from "over"
    EXPECT_EQ(b->up_toggle_color->bits(), 0xFF778899u);
    EXPECT_FALSE(b->up_toggle_visible);
    EXPECT_EQ(b->over_toggle_color->bits(), 0xFF445566u);
    EXPECT_EQ(b->down_toggle_color->bits(), 0xFF445566u);
    // The visible="false" belongs to the toggled "up" state, and the button is not toggled, so its
    // label still shows.
    EXPECT_TRUE(b->label->get_visible());

    // No colour children: every state takes the text's colour; no "align": centred.
    auto plain = textButton(R"(<button label="x"><text color="0xff00ff00"/></button>)");
    EXPECT_EQ(plain->down_color->bits(), 0xFF00FF00u);
    EXPECT_EQ(plain->over_toggle_color->bits(), 0xFF00FF00u);
    EXPECT_EQ(plain->label->get_alignment(), "center");
    // "0" counts as false. Hiding the normal "up" state hides the label at once, since that is the
    // state a new button is in.
    auto hidden = textButton(R"(<button label="x"><text><color name="up" visible="0"/></text></button>)");
    EXPECT_FALSE(hidden->label->get_visible());

    // A definition named by the text child: the child's own attributes win.
    auto root = layout(R"(<data><definition name="big" size="20" color="0xff0000ff"/>
        <button name="b" label="x"><text use_def="big" color="0xffff0000"/></button></data>)");
    auto defined = std::dynamic_pointer_cast<FlxUIButton>(root->getAsset("b"));
    ASSERT_TRUE(defined);
    EXPECT_EQ(defined->label->get_size(), 20);
    EXPECT_EQ(defined->up_color->bits(), 0xFFFF0000u);
    root->destroy();

    // With no text child, or with an empty node, there is nothing to format and the result tests
    // as false.
    EXPECT_FALSE(ui->formatButtonText(el("<button/>"), b));
    EXPECT_FALSE(ui->formatButtonText(flixel::addons::ui::Xml(), b));
}

TEST_F(ButtonElementsTest, CheckBoxesReadLabelStateImagesAndParams) {
    auto cb = ui->_loadCheckBox(el(R"(<checkbox label="Mute" checked="true"/>)"));
    ASSERT_TRUE(cb);
    EXPECT_TRUE(cb->get_checked());
    EXPECT_EQ(cb->get_text(), "Mute");

    // The name "MyBox" is matched in lower case, so it finds mybox.png. Its width of 14 sets it
    // apart from a.png, which is 20 wide.
    putImage("gfx/mybox.png", 14, 14, 0xFF00FF00u);
    auto pictured = ui->_loadCheckBox(el(R"(<checkbox box_src="MyBox" text_x="5" text_y="2">
        <box src="a"/><param type="int" value="7"/><text color="0xffff0000" align="right"/></checkbox>)"));
    ASSERT_TRUE(pictured->box);
    EXPECT_DOUBLE_EQ(pictured->box->get_width(), 14);  // "box_src" wins over the child
    EXPECT_DOUBLE_EQ(pictured->get_textX(), 5);
    EXPECT_DOUBLE_EQ(pictured->get_textY(), 2);
    ASSERT_TRUE(pictured->button && pictured->button->label);
    EXPECT_EQ(pictured->button->label->get_alignment(), "left");  // a check box's label is left-aligned
    EXPECT_EQ(pictured->button->up_color->bits(), 0xFFFF0000u);
    EXPECT_FALSE(pictured->get_checked());
    // The params are searched because the check does not depend on where 7 stands in the list.
    // isInt is tested before asInt, so entries of another type are passed over.
    bool found = false;
    for (size_t i = 0; i < pictured->get_params().size(); ++i)
        found = found || (pictured->get_params().at(i).isInt() && pictured->get_params().at(i).asInt() == 7);
    EXPECT_TRUE(found);

    auto sliced = ui->_loadCheckBox(el(R"(<checkbox><box src="a" slice9="2,2,18,10" width="30" height="30"/>
        <check src="b"/></checkbox>)"));
    // A slice9 grid turns the box into a nine-slice sprite stretched to 30, not the picture's own
    // 20. The mark has no grid and stays a plain sprite.
    EXPECT_TRUE(std::dynamic_pointer_cast<flixel::addons::ui::FlxUI9SliceSprite>(sliced->box));
    EXPECT_DOUBLE_EQ(sliced->box->get_width(), 30);
    EXPECT_TRUE(std::dynamic_pointer_cast<FlxUISprite>(sliced->mark));
}
