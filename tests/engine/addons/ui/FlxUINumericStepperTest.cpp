/*
 * Checks the numeric stepper: the rounding of its text, the clamping of its value, typing, the
 * plus and minus buttons, and where the parts are placed. Typed text goes from the field to the
 * stepper, which parses and clamps it, rewrites the field and reports an edit and a change event.
 * Button clicks report a click and a change instead, and values set from code report nothing. The
 * recording screen collects these events and is shared by the cases of a test, so its lists are
 * cleared between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUIInputText.h"
#include "engine/addons/ui/FlxUINumericStepper.h"
#include "engine/addons/ui/FlxUIText.h"
#include "tests/engine/addons/ui/InputFieldFixture.h"

using flixel::addons::ui::FlxUIInputText;
using flixel::addons::ui::FlxUINumericStepper;
using platform::Dynamic;

namespace {

// Brackets keep the entries apart, so a failed comparison shows the whole event sequence in one
// readable line.
std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) s += "[" + e + "]";
    return s;
}

// Gives null when the stepper was handed some other widget as its field.
std::shared_ptr<FlxUIInputText> fieldOf(const FlxUINumericStepper& s) {
    return std::dynamic_pointer_cast<FlxUIInputText>(s.text_field);
}

}  // namespace

TEST(FlxUINumericStepperDecimalize, RoundsHalfUpInShortestForm) {
    struct Case {
        double f;
        int32_t digits;
        const char* shown;
    };
    // Halves go up, towards positive infinity: 1.25 becomes 12.5 tenths, then 13, so 1.3, while
    // -12.5 tenths goes to -12, so -1.2. Trailing zeros are dropped, and -0.4 shows as 0 without a
    // sign.
    const std::vector<Case> cases = {
        {2, 0, "2"},          {1.25, 1, "1.3"},       {-1.25, 1, "-1.2"},
        {0.5 * 100, 0, "50"}, {12.3, 1, "12.3"},      {0.1 + 0.2, 2, "0.3"},
        {-0.4, 0, "0"},       {3e9, 0, "3000000000"},  // beyond 32 bits still rounds
        {1e300, 2, "1e+300"},                          // beyond 64 bits: shown as it is
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlxUINumericStepper::decimalize(c.f, c.digits), c.shown) << c.f << " at " << c.digits;
    EXPECT_EQ(FlxUINumericStepper::decimalize(std::nan(""), 1), "NaN");
}

TEST_F(InputFieldTest, StepperClampsAndShowsItsValue) {
    auto s = std::make_shared<FlxUINumericStepper>(10, 20);
    auto field = fieldOf(*s);
    ASSERT_TRUE(field);
    // The qualified call reads the width held by FlxObject itself, not an override in the input
    // field.
    EXPECT_EQ(field->FlxObject::get_width(), 25);
    EXPECT_EQ(field->text, "0");
    EXPECT_FALSE(field->broadcastToFlxUI) << "the field's own events are off";
    EXPECT_FALSE(s->button_plus->broadcastToFlxUI);
    s->set_value(5000);
    EXPECT_EQ(s->get_value(), 999);
    s->set_value(-5000);
    EXPECT_EQ(s->get_value(), -999);

    // Moving a bound clamps the current value at once: -999 is lifted to 5 here.
    s->set_min(5);
    EXPECT_EQ(s->get_value(), 5);
    s->set_max(2);
    EXPECT_EQ(s->get_value(), 2) << "the upper bound wins";
    // The minimum is still 5 and the maximum 2, so -1 is raised to 5 and then cut to 2.
    s->set_value(-1);
    EXPECT_EQ(s->get_value(), 2);

    s->set_min(0);
    s->set_max(1);
    // A negative number of decimals is stored as 0.
    s->set_decimals(-3);
    EXPECT_EQ(s->get_decimals(), 0);
    // In percent mode the value stays a fraction and only the text is multiplied by 100, so 0.123
    // with one decimal reads 12.3%. The bounds of 0 and 1 above are fractions too.
    s->set_isPercent(true);
    s->set_value(0.5);
    EXPECT_EQ(field->text, "50%");
    s->set_decimals(1);
    s->set_value(0.123);
    EXPECT_EQ(field->text, "12.3%");
    EXPECT_TRUE(screen->events.empty()) << "values set from code send nothing";
    s->destroy();
}

TEST_F(InputFieldTest, StepperTypingAndClicks) {
    struct Case {
        const char* name;
        int32_t decimals;
        std::vector<std::string> typed;  // "<" is a backspace
        double value;
        const char* shown;
        std::vector<std::string> events;
    };
    // The value keeps the typed precision and only the text is rounded, so 1.25 shows as 1.3 and
    // 1.5 with no decimals as 2. A key that leaves a trailing point sends nothing and leaves the
    // text alone, or the point would vanish before the next digit. That is why four keys give
    // three pairs of events in the first case. A letter is dropped but still reports 12 again.
    const std::vector<Case> cases = {
        {"a number",
         1,
         {"1", ".", "2", "5"},
         1.25,
         "1.3",
         // "1." waits
         {"edit_numeric_stepper:1", "change_numeric_stepper:1", "edit_numeric_stepper:1.2",
          "change_numeric_stepper:1.2", "edit_numeric_stepper:1.25", "change_numeric_stepper:1.25"}},
        {"a trailing point waits",
         0,
         {"1", "2", "."},
         12,
         "12.",
         {"edit_numeric_stepper:1", "change_numeric_stepper:1", "edit_numeric_stepper:12",
          "change_numeric_stepper:12"}},
        {"letters after the number are dropped",
         0,
         {"1", "2", "a"},
         12,
         "12",
         {"edit_numeric_stepper:1", "change_numeric_stepper:1", "edit_numeric_stepper:12",
          "change_numeric_stepper:12", "edit_numeric_stepper:12", "change_numeric_stepper:12"}},
        {"0 decimals shows the rounded value",
         0,
         {"1", ".", "5"},
         1.5,
         "2",
         {"edit_numeric_stepper:1", "change_numeric_stepper:1", "edit_numeric_stepper:1.5",
          "change_numeric_stepper:1.5"}},
        {"clearing gives the minimum",
         0,
         {"<"},
         -999,
         "-999",
         {"edit_numeric_stepper:-999", "change_numeric_stepper:-999"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->events.clear();
        // A fresh stepper per case keeps one case's text and value out of the next.
        auto s = std::make_shared<FlxUINumericStepper>(0, 0, 1, 0, -999, 999, c.decimals);
        auto field = fieldOf(*s);
        field->set_hasFocus(true);
        // Typing starts from an empty field, or from "0" for the backspace.
        field->set_text(c.typed[0] == "<" ? "0" : "");
        // The caret goes to the end so that typed keys append and the backspace has the "0" in
        // front of it to remove.
        field->set_caretIndex(field->textLength());
        for (const auto& t : c.typed) {
            if (t == "<")
                key(BACKSPACE);
            else
                type(t);
        }
        EXPECT_EQ(s->get_value(), c.value);
        EXPECT_EQ(field->text, c.shown);
        EXPECT_EQ(joined(screen->events), joined(c.events));
        s->destroy();
    }

    // Text without a leading number keeps the value and shows it again, silently.
    screen->events.clear();
    screen->params.clear();
    auto s = std::make_shared<FlxUINumericStepper>(0, 0, 1, 7);
    fieldOf(*s)->set_text("x");
    // The handler is called directly with the text already in the field, as if the user had just
    // typed it.
    s->_onInputTextEvent("x", "input");
    EXPECT_EQ(s->get_value(), 7);
    EXPECT_EQ(fieldOf(*s)->text, "7");
    EXPECT_TRUE(screen->events.empty());

    // A click at a bound still reports, with the value unchanged.
    s->set_max(7);
    s->set_params(Dynamic::array({Dynamic("p")}));
    // The value is already 7, so plus is clamped back to 7 and still sends both events. Minus then
    // goes to 6.
    s->_onPlus();
    s->_onMinus();
    EXPECT_EQ(joined(screen->events),
              "[click_numeric_stepper:7][change_numeric_stepper:7]"
              "[click_numeric_stepper:6][change_numeric_stepper:6]");
    EXPECT_EQ(screen->params[0].at(0).asString(), "p");
    screen->events.clear();
    // Switching broadcasts off silences the events only; the value still steps from 6 to 5.
    s->broadcastToFlxUI = false;
    s->_onMinus();
    EXPECT_EQ(s->get_value(), 5);
    EXPECT_TRUE(screen->events.empty());
    s->destroy();
}

TEST_F(InputFieldTest, StepperLayouts) {
    struct Case {
        int32_t stack;
        bool plainField;
    };
    // Stack 7 is neither of the two known layouts. The last case passes in a plain text widget
    // instead of letting the stepper make its own field.
    for (const Case c : {Case{FlxUINumericStepper::STACK_HORIZONTAL, false},
                         Case{FlxUINumericStepper::STACK_VERTICAL, false}, Case{7, false},
                         Case{FlxUINumericStepper::STACK_HORIZONTAL, true}}) {
        SCOPED_TRACE(c.stack);
        flixel::addons::ui::interfaces::IFlxUIWidgetPtr given;
        if (c.plainField) given = std::make_shared<flixel::addons::ui::FlxUIText>(0, 0, 30, "0");
        auto s = std::make_shared<FlxUINumericStepper>(10, 20, 1, 0, -999, 999, 0, c.stack, given);
        auto field = flixel::addons::ui::interfaces::asSprite(s->text_field);
        const double fh = field->get_height(), fw = field->get_width();
        // Beside an input field the buttons stand one pixel further right and one higher than
        // beside plain text.
        const double off = c.plainField ? 0 : 1;
        EXPECT_EQ(field->x, 10);
        EXPECT_EQ(field->y, 20);
        auto& plus = *s->button_plus;
        auto& minus = *s->button_minus;
        if (c.stack == FlxUINumericStepper::STACK_HORIZONTAL) {
            // The buttons are square and two pixels taller than the field's whole-pixel height: a
            // field 14 high gets 16 x 16 buttons, side by side.
            const int32_t b = static_cast<int32_t>(fh) + 2;
            EXPECT_EQ(plus.get_width(), b);
            EXPECT_EQ(plus.get_height(), b);
            EXPECT_EQ(plus.x, 10 + fw + off);
            EXPECT_EQ(plus.y, 20 - off);
            EXPECT_EQ(minus.x, plus.x + b);
            EXPECT_EQ(minus.y, plus.y);
        } else if (c.stack == FlxUINumericStepper::STACK_VERTICAL) {
            // Each button takes half the field's height plus one. For a field 14 high that is 8:
            // plus covers 19 to 27, and minus starts at 20 + 1 + 14 - 8 = 27, so they meet without
            // a gap.
            const int32_t b = static_cast<int32_t>(fh / 2) + 1;
            EXPECT_EQ(plus.get_height(), b);
            EXPECT_EQ(plus.x, 10 + fw + off);
            EXPECT_EQ(plus.y, 20 - off);
            EXPECT_EQ(minus.x, plus.x);
            EXPECT_EQ(minus.y, 20 + off + fh - b) << "level with the field's bottom";
        } else {
            // Not laid out: the buttons stay on the field, at their first size.
            EXPECT_EQ(plus.x, 10);
            EXPECT_EQ(minus.y, 20);
            EXPECT_EQ(plus.get_height(), static_cast<int32_t>(fh) + 1);
        }
        if (c.plainField) {
            // Stepping must also work when the field is not an input field.
            s->_onPlus();
            EXPECT_EQ(s->get_value(), 1);
        }
        s->destroy();
    }

    auto s = std::make_shared<FlxUINumericStepper>();
    s->set_color(flixel::util::FlxColor(0xFF336699u));
    EXPECT_EQ(fieldOf(*s)->backgroundColor.bits(), 0xFF336699u)
        << "an input field takes it as its background";
    EXPECT_EQ(s->button_plus->color.bits(), 0xFF336699u);
    // The flag set on the stepper is handed on to its buttons.
    s->set_skipButtonUpdate(true);
    EXPECT_TRUE(s->button_minus->get_skipButtonUpdate());
    s->destroy();
}
