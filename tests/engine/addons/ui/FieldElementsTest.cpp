/*
 * Checks the loaders for input texts, numeric steppers and radio groups. Each test starts from a
 * bare element to pin the defaults, then adds attributes and children and compares the fields of
 * the widget that is returned. The stock flixel-ui images are put in place first because the
 * loaders build buttons and check marks from them. Words that are not known mostly fall back to a
 * default, while certain short forms raise an error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/CheckStyle.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIInputText.h"
#include "engine/addons/ui/FlxUIList.h"
#include "engine/addons/ui/FlxUINumericStepper.h"
#include "engine/addons/ui/FlxUIRadioGroup.h"
#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/FlxUISpriteButton.h"
#include "engine/addons/ui/FlxUIText.h"
#include "tests/engine/addons/ui/LoaderFixture.h"

using flixel::addons::ui::FlxInputText;
using flixel::addons::ui::FlxUINumericStepper;

class FieldElementsTest : public LoaderFixture {
protected:
    // The base set-up must come first, as the images are added to what it prepares. The knob is 12
    // by 12, so a part that is 12 wide can be recognised as using it.
    void SetUp() override {
        LoaderFixture::SetUp();
        for (const char* pic : {"button.png", "button_thin.png", "plus_mark.png", "minus_mark.png",
                                "radio.png", "radio_dot.png", "check_box.png", "check_mark.png"})
            putShipped(std::string("flixel/flixel-ui/img/") + pic,
                       std::string("flixel/flixel-ui/img/") + pic);
        putImage("gfx/knob.png", 12, 12, 0xFF00FF00u);
    }
};

TEST_F(FieldElementsTest, InputTextsReadCaseFilterAndLook) {
    auto bare = ui->_loadInputText(el("<input_text/>"));
    ASSERT_TRUE(bare);
    EXPECT_DOUBLE_EQ(bare->get_width(), 100);
    EXPECT_EQ(bare->text, "");
    EXPECT_EQ(bare->get_size(), 8);
    EXPECT_EQ(bare->backgroundColor.bits(), 0u);
    EXPECT_EQ(bare->forceCase, FlxInputText::ALL_CASES);
    EXPECT_EQ(bare->filterMode, FlxInputText::NO_FILTER);
    EXPECT_FALSE(bare->get_passwordMode());
    // The natural height is kept as a baseline for the later check that a height of 0 counts as
    // not given.
    const double ownHeight = bare->get_height();

    struct Words {
        const char* attributes;
        int32_t forceCase, filter;
    };
    // Case and underscores do not matter, and short words such as "num" work as well. A word that
    // is not known, such as "title" or "anything", raises nothing and leaves the default setting
    // in place.
    for (const Words& c :
         {Words{R"(force_case="UPPER")", FlxInputText::UPPER_CASE, FlxInputText::NO_FILTER},
          {R"(force_case="lower_case")", FlxInputText::LOWER_CASE, FlxInputText::NO_FILTER},
          {R"(force_case="title")", FlxInputText::ALL_CASES, FlxInputText::NO_FILTER},
          {R"(filter="only_alpha_numeric")", FlxInputText::ALL_CASES, FlxInputText::ONLY_ALPHANUMERIC},
          {R"(filter="Alpha")", FlxInputText::ALL_CASES, FlxInputText::ONLY_ALPHA},
          {R"(filter="num")", FlxInputText::ALL_CASES, FlxInputText::ONLY_NUMERIC},
          {R"(filter="anything")", FlxInputText::ALL_CASES, FlxInputText::NO_FILTER}}) {
        SCOPED_TRACE(c.attributes);
        auto field = ui->_loadInputText(el(std::string("<input_text ") + c.attributes + "/>"));
        EXPECT_EQ(field->forceCase, c.forceCase);
        EXPECT_EQ(field->filterMode, c.filter);
    }
    auto filtered =
        ui->_loadInputText(el(R"(<input_text text="ab-12 c" filter="onlyalphanumeric" force_case="upper"
        password_mode="true" background="0xff102030" height="30" size="12"/>)"));
    // The filter also applies to the starting text: "ab-12 c" loses the hyphen and the space to
    // become "ab12c", and the forced case turns that into "AB12C".
    EXPECT_EQ(filtered->text, "AB12C");
    EXPECT_TRUE(filtered->get_passwordMode());
    EXPECT_EQ(filtered->backgroundColor.bits(), 0xFF102030u);
    EXPECT_DOUBLE_EQ(filtered->get_height(), 30);
    EXPECT_EQ(filtered->get_size(), 12);
    // A height of 0 leaves the field at its natural height, and a colour that cannot be read gives
    // 0, the same as no background at all.
    EXPECT_DOUBLE_EQ(ui->_loadInputText(el(R"(<input_text height="0" background="bogus"/>)"))->get_height(),
                     ownHeight);
    EXPECT_EQ(ui->_loadInputText(el(R"(<input_text background="bogus"/>)"))->backgroundColor.bits(), 0u);

    for (const char* word : {"u", "l", "U"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(
            raised([&] { ui->_loadInputText(el(std::string("<input_text force_case=\"") + word + "\"/>")); }),
            "FlxUI._loadInputText(): 1 letter values have been deprecated (force_case attribute).");
    }
    // The two-letter "an" is refused with the same message as the single letters. "_n_" is refused
    // too, because the underscores are dropped before the word is tested.
    for (const char* word : {"n", "an", "a", "_n_"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(
            raised([&] { ui->_loadInputText(el(std::string("<input_text filter=\"") + word + "\"/>")); }),
            "FlxUI._loadInputText(): 1 letter values have been deprecated (filter attribute).");
    }
}

// A bare stepper runs from 0 to 10 in steps of 1, with no decimals, and lies horizontally. Its
// params stay null when no param child is given.
TEST_F(FieldElementsTest, SteppersTakeTheirOwnRangeAndStacking) {
    auto bare = ui->_loadNumericStepper(el("<numeric_stepper/>"));
    ASSERT_TRUE(bare);
    EXPECT_DOUBLE_EQ(bare->stepSize, 1);
    EXPECT_DOUBLE_EQ(bare->get_value(), 0);
    EXPECT_DOUBLE_EQ(bare->get_min(), 0);
    EXPECT_DOUBLE_EQ(bare->get_max(), 10);
    EXPECT_EQ(bare->get_decimals(), 0);
    EXPECT_FALSE(bare->get_isPercent());
    EXPECT_EQ(bare->get_stack(), FlxUINumericStepper::STACK_HORIZONTAL);
    EXPECT_TRUE(bare->get_params().isNull());

    struct Stack {
        const char* attributes;
        int32_t stack;
    };
    // "stacking" is read just when "stack" is absent or empty. "diagonal" is not empty, so the "v"
    // beside it is ignored and the unknown word gives the horizontal layout.
    for (const Stack& c : {Stack{R"(stack="VERT")", FlxUINumericStepper::STACK_VERTICAL},
                           {R"(stack="" stacking="v")", FlxUINumericStepper::STACK_VERTICAL},
                           {R"(stack="diagonal" stacking="v")", FlxUINumericStepper::STACK_HORIZONTAL},
                           {R"(stacking="Vertical")", FlxUINumericStepper::STACK_VERTICAL}}) {
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(
            ui->_loadNumericStepper(el(std::string("<num_stepper ") + c.attributes + "/>"))->get_stack(),
            c.stack);
    }
    auto full = ui->_loadNumericStepper(el(R"(<numstepper step="0.5" value="2.5" min="1" max="4" decimals="1"
        percent="true"><param type="string" value="speed"/></numstepper>)"));
    EXPECT_DOUBLE_EQ(full->stepSize, 0.5);
    EXPECT_DOUBLE_EQ(full->get_value(), 2.5);
    EXPECT_DOUBLE_EQ(full->get_max(), 4);
    EXPECT_TRUE(full->get_isPercent());
    EXPECT_EQ(full->get_params().at(0).asString(), "speed");
    // With false as the second argument the param child is not stored, and the params stay null.
    EXPECT_TRUE(
        ui->_loadNumericStepper(el(R"(<numstepper><param type="int" value="1"/></numstepper>)"), false)
            ->get_params()
            .isNull());

    // Children replace the parts when they build the right kind of widget.
    auto parts = ui->_loadNumericStepper(el(R"(<numstepper><text text="0" width="40"/>
        <plus><sprite src="knob"/></plus><minus label="-"/></numstepper>)"));
    ASSERT_TRUE(parts->button_plus && parts->button_minus);
    EXPECT_TRUE(std::dynamic_pointer_cast<flixel::addons::ui::FlxUISprite>(parts->button_plus->label));
    EXPECT_DOUBLE_EQ(parts->button_plus->label->get_width(), 12);
    EXPECT_FALSE(std::dynamic_pointer_cast<flixel::addons::ui::FlxUISprite>(parts->button_minus->label));
    EXPECT_TRUE(std::dynamic_pointer_cast<flixel::addons::ui::FlxUIText>(parts->text_field));
}

TEST_F(FieldElementsTest, RadioGroupsReadOptionsGraphicsAndStyle) {
    auto empty = ui->_loadRadioGroup(el("<radio_group/>"));
    ASSERT_TRUE(empty);
    // A group without radio children is still built, just with an empty list.
    EXPECT_TRUE(empty->getRadios().empty());

    auto group =
        ui->_loadRadioGroup(el(R"(<radio_group radio_src="MyBox" label_width="80" y_space="20.5" text_x="3">
        <radio name="Easy" label="Easy Mode"/><radio id="Hard" label="hard"/>
        <box src="knob"/>
        <button name="prev" x="5"/><button name="previous" x="9" y="1"/><button name="next" x="2" y="3"/>
        <param type="int" value="4"/></radio_group>)"));
    ASSERT_EQ(group->getRadios().size(), 2u);
    // A radio takes its id from either name or id, in lower case, while the label keeps the case
    // it was written in.
    EXPECT_EQ(group->_ids, (std::vector<std::string>{"easy", "hard"}));
    EXPECT_EQ(group->getRadios()[0]->get_text(), "Easy Mode");
    // The asset can hold more than one type, so get_if checks for a string before std::get reads
    // it, which would throw otherwise. The radio_src attribute wins over the box child, whose
    // picture is the knob.
    ASSERT_TRUE(std::get_if<std::string>(&group->_box_asset));
    EXPECT_EQ(std::get<std::string>(group->_box_asset), "assets/gfx/mybox.png");
    EXPECT_EQ(group->_label_width, 80);
    EXPECT_DOUBLE_EQ(group->getRadios()[1]->get_textX(), 3);
    ASSERT_TRUE(group->_list->prevButtonOffset && group->_list->nextButtonOffset);
    // "prev" and "previous" name the same button, and the later child wins, so x is 9 and not 5.
    EXPECT_DOUBLE_EQ(group->_list->prevButtonOffset->get_x(), 9);
    EXPECT_DOUBLE_EQ(group->_list->nextButtonOffset->get_y(), 3);
    EXPECT_EQ(group->get_params().at(0).asInt(), 4);

    // A dot without a box has no effect: both defaults stay.
    auto defaults = ui->_loadRadioGroup(el(R"(<radio_group><radio name="a"/></radio_group>)"));
    auto dotOnly = ui->_loadRadioGroup(el(R"(<radio_group dot_src="knob"><radio name="a"/></radio_group>)"));
    EXPECT_EQ(dotOnly->_dot_asset, defaults->_dot_asset);
    EXPECT_EQ(dotOnly->_box_asset, defaults->_box_asset);
    // A box child with a grid is a nine-slice panel: its painting, not the plain picture.
    auto plainBox =
        ui->_loadRadioGroup(el(R"(<radio_group><radio name="a"/><box src="knob"/></radio_group>)"));
    auto sliced = ui->_loadRadioGroup(el(
        R"(<radio_group><radio name="a"/><box src="knob" slice9="3,3,9,9" width="20" height="20"/></radio_group>)"));
    // The two groups use the same knob picture, so the differing assets come from the grid alone.
    // The widths agree: the sliced box is stretched to 20, and the plain one keeps the knob's 12.
    EXPECT_NE(plainBox->_box_asset, defaults->_box_asset);
    EXPECT_NE(sliced->_box_asset, plainBox->_box_asset);
    EXPECT_DOUBLE_EQ(sliced->getRadios()[0]->box->get_width(), 20);
    EXPECT_DOUBLE_EQ(plainBox->getRadios()[0]->box->get_width(), 12);

    // A text child formats every label; the active style copies the last one.
    auto styled =
        ui->_loadRadioGroup(el(R"(<radio_group><radio name="a" label="A"/><radio name="b" label="B"/>
        <text size="14" color="0xff00ff00"/></radio_group>)"));
    for (const auto& radio : styled->getRadios()) EXPECT_EQ(radio->button->label->get_size(), 14);
    ASSERT_TRUE(styled->get_activeStyle());
    // The check colour is white, while the text colour is the green of the text child. The masks
    // leave alpha out of both comparisons.
    EXPECT_EQ(styled->get_activeStyle()->checkColor->bits() & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(styled->get_activeStyle()->color->bits() & 0xFFFFFFu, 0x00FF00u);
    // A group without a text child does not end up with the same style.
    EXPECT_FALSE(
        ui->_loadRadioGroup(el(R"(<radio_group><radio name="a"/></radio_group>)"))->get_activeStyle() ==
        styled->get_activeStyle());

    // A width on the group fixes its size, and the inner list takes the same 200.
    auto fixed = ui->_loadRadioGroup(el(R"(<radio_group width="200"><radio name="a"/></radio_group>)"));
    EXPECT_TRUE(fixed->fixedSize);
    EXPECT_DOUBLE_EQ(fixed->_list->get_width(), 200);
}
