// Widgets given values no screen can show whole: each is cut, bounded or refused, and the frame
// goes on. The inputs are the fuzzers' findings, as small as they were found.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUIDropDownMenu.h"
#include "engine/addons/ui/FlxUINumericStepper.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/FlxUITooltip.h"
#include "engine/addons/ui/StrNameLabel.h"
#include "engine/addons/ui/TooltipStyleDef.h"
#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "tests/engine/addons/ui/InputFieldFixture.h"
#include "tests/engine/addons/ui/LoaderFixture.h"

using flixel::FlxG;
using flixel::addons::ui::FlxUIDropDownMenu;
using flixel::addons::ui::FlxUINumericStepper;
using flixel::addons::ui::FlxUITooltip;

namespace {

// Labels run from "character0" to "character" plus n - 1. The tests below pick entries by these
// texts, since makeStrIdLabelArray without its second argument uses the label as the id too.
std::vector<std::string> entries(size_t n) {
    std::vector<std::string> out;
    for (size_t i = 0; i < n; ++i) out.push_back("character" + std::to_string(i));
    return out;
}

}  // namespace

// 820 entries once painted a panel 16400 px high, past the picture side limit, and ended the game.
TEST_F(InputFieldTest, ADropDownOfManyEntriesShowsWhatFitsAndScrolls) {
    auto m =
        std::make_shared<FlxUIDropDownMenu>(10, 40, FlxUIDropDownMenu::makeStrIdLabelArray(entries(900)));
    screen->add(m);
    // The menu sits at y 40 and its header takes 20, so rows of 20 start at 60. On a stage 720
    // high that gives (720 - 60) / 20 = 33 rows, and the integer division drops a row that would
    // fit only in part.
    const size_t shown = m->shownCount();
    EXPECT_EQ(shown, static_cast<size_t>((FlxG::height - 60) / 20))
        << "the rows between the header and the bottom";
    EXPECT_GE(m->dropPanel->y, 60) << "below the header, inside the game area";
    EXPECT_LE(m->dropPanel->y + m->dropPanel->get_height(), FlxG::height);
    EXPECT_EQ(m->dropPanel->get_height(), 20.0 * static_cast<double>(shown));
    // Chosen while the list is still closed, so that opening it has to scroll to the choice by
    // itself.
    m->set_selectedId(std::string("character500"));
    m->showList(true);
    fixture.frame(17);
    ASSERT_TRUE(m->isOpen());
    EXPECT_EQ(m->get_scroll(), 500u) << "the chosen entry is in view when the list opens";
    // The list keeps a button for each of the 900 entries and scrolling only switches their
    // visible flag, so the indices gathered here are entry numbers, not row numbers.
    auto visible = [&] {
        std::vector<size_t> out;
        for (size_t k = 0; k < m->list.size(); ++k)
            if (m->list[k]->visible) out.push_back(k);
        return out;
    };
    // The count is asserted before front() is read, because front() on an empty vector is
    // undefined.
    auto now = visible();
    ASSERT_EQ(now.size(), shown);
    EXPECT_EQ(now.front(), 500u);
    // The first visible entry is moved to the top row of the panel. Position has to follow the
    // scroll as well as visibility, or entry 500 would be drawn far below the screen.
    EXPECT_EQ(m->list[500]->y, m->dropPanel->y);

    // The wheel is set by hand and update is called directly, so exactly one step is taken: 500 -
    // 3 = 497. The wheel goes back to 0 at once, or the frame run further down would scroll again.
    FlxG::mouse->wheel = 3;  // up three entries
    m->update(0);
    FlxG::mouse->wheel = 0;
    EXPECT_EQ(m->get_scroll(), 497u);
    EXPECT_EQ(visible().front(), 497u);
    // The highest scroll is the one that puts the last entry in the bottom row, 900 - shown; with
    // 33 rows that is 867.
    m->set_scroll(100000);
    EXPECT_EQ(m->get_scroll(), 900 - shown) << "never past the last entry";
    EXPECT_TRUE(m->list.back()->visible);
    fixture.frame(17);
    // Calls the button's release handler as a click would. Picking an entry both changes the
    // selection and closes the list.
    m->list.back()->onUp->callback();
    EXPECT_EQ(m->get_selectedId(), "character899");
    EXPECT_FALSE(m->isOpen());

    // A short list is as it always was: every entry, one panel.
    m->setData(FlxUIDropDownMenu::makeStrIdLabelArray(entries(3)));
    EXPECT_EQ(m->shownCount(), 3u);
    EXPECT_EQ(m->get_scroll(), 0u);
    EXPECT_EQ(m->dropPanel->get_height(), 60);
    // Taken off the screen before it is destroyed, so the screen holds no dead widget.
    screen->remove(m);
    m->destroy();
}

// NaN fails every ordered comparison, so a plain clamp such as "if value < min" lets it through.
// Each constructor number is replaced by NaN in turn, then all four at once.
TEST_F(InputFieldTest, ANumericStepperThatIsGivenNoNumberKeepsItsValueInRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double step, value, min, max;
        double after;  // the value after one press of plus
    };
    // With no usable step a press adds nothing, so 3 stays 3. With no usable value the stepper
    // starts from 0 and one press gives 1. Without one of its bounds it still counts from 3 to 4,
    // and with nothing usable it rests at 0.
    const Case cases[] = {
        {"step", nan, 3, 0, 9, 3}, {"value", 1, nan, 0, 9, 1},     {"min", 1, 3, nan, 9, 4},
        {"max", 1, 3, 0, nan, 4},  {"all", nan, nan, nan, nan, 0},
    };
    for (const Case& c : cases) {
        auto s = std::make_shared<FlxUINumericStepper>(0, 0, c.step, c.value, c.min, c.max, 1);
        // One press sends the value through the addition and the range check, where a NaN kept
        // from the constructor would spread into the result.
        s->button_plus->onUp->callback();
        EXPECT_EQ(s->get_value(), c.after) << c.name;
        // Checked before the range, since comparing with a NaN bound fails whatever the value is
        // and would hide the cause.
        EXPECT_FALSE(std::isnan(s->get_min()) || std::isnan(s->get_max())) << c.name;
        EXPECT_GE(s->get_value(), s->get_min()) << c.name;
        EXPECT_LE(s->get_value(), s->get_max()) << c.name;
        s->destroy();
    }
}

TEST_F(InputFieldTest, ATextWiderThanAnyPictureIsCutAndDrawn) {
    // The first width and infinity do not fit any integer type, 1e12 is past 32 bits, and 20000 is
    // an ordinary integer that is merely wider than a picture may be.
    for (double width : {1.61001e308, 1e12, 20000.0, std::numeric_limits<double>::infinity()}) {
        auto t = std::make_shared<flixel::addons::ui::FlxUIText>(0, 0, width, "wide");
        EXPECT_LE(t->get_width(), platform::BitmapData::kMaxSide) << width;
        // Both pointers are asserted because the next line reads through them. A cut text must
        // still have a picture, not go without one.
        ASSERT_TRUE(t->graphic && t->graphic->bitmap) << width;
        EXPECT_LE(t->graphic->bitmap->width(), platform::BitmapData::kMaxSide);
        t->destroy();
    }
    // A message of 110 KB in a column 1260 wide once asked for a picture 22633 high.
    auto tall = std::make_shared<flixel::addons::ui::FlxUIText>(0, 0, 1260, std::string(110000, 'a') + " ");
    // Wrapping needs places to break. The first text is one run of 110000 letters, the second
    // 20000 short words, so the second spreads over many lines and grows in height.
    tall->set_wordWrap(true);
    std::string words;
    for (int i = 0; i < 20000; ++i) words += "a ";
    tall->set_text(words);
    screen->add(tall);
    EXPECT_NO_THROW(fixture.frame(17));
    // The lower bound shows that the text was cut at the limit and did not collapse to nothing.
    EXPECT_GT(tall->get_height(), 1000);
    ASSERT_TRUE(tall->graphic && tall->graphic->bitmap);
    EXPECT_LE(tall->graphic->bitmap->height(), platform::BitmapData::kMaxSide);
    screen->remove(tall);
    tall->destroy();
}

class HostileLayoutTest : public LoaderFixture {};

TEST_F(HostileLayoutTest, TooltipSizesPastWhatCanBeDrawnAreRefusedWhereTheDocumentIsRead) {
    struct Case {
        const char* text;
        const char* refusal;
    };
    // The limits differ: 16384 for a title width, 1024 for a border. The last case sits exactly on
    // the title limit and expects no message, so the limit itself is still allowed.
    const Case cases[] = {
        {R"(<data><button name="b" x="10" y="10" width="100" height="30" label="B"><tooltip><title text="T" width="100000"/><body text="b"/></tooltip></button></data>)",
         "FlxUI: tooltip title width 100000 is more than 16384 px"},
        {R"(<data><default name="tooltip" border="100000"/><button name="b" x="10" y="10" width="100" height="30" label="B"><tooltip text="tip"/></button></data>)",
         "FlxUI: tooltip border 100000 is more than 1024 px"},
        {R"(<data><button name="b" x="10" y="10" width="100" height="30" label="B"><tooltip><title text="T" width="16384"/></tooltip></button></data>)",
         ""},
    };
    // The layout is destroyed inside the lambda, so the one that loads is also released there.
    for (const Case& c : cases) EXPECT_EQ(raised([&] { layout(c.text)->destroy(); }), c.refusal) << c.text;
}

// The style is filled in directly here, so the checks made while reading a document never see
// these numbers and the tooltip has to bound them itself.
TEST_F(HostileLayoutTest, ATooltipBorderOrTitleWidthPastWhatCanBeDrawnIsDrawnAtItsLimit) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double border, titleWidth;
    };
    // 2147483648 is one more than a 32-bit int can hold, and -2147483648 is the lowest int, whose
    // negation overflows. The rows with -1 leave the title width unset and try the border alone;
    // the last two keep a border of 2 and try the width.
    for (const Case& c : {Case{2147483648.0, -1}, Case{-2147483648.0, -1}, Case{1e300, -1}, Case{inf, -1},
                          Case{2, 1.61001e308}, Case{2, 100000}}) {
        auto style = std::make_shared<flixel::addons::ui::TooltipStyleDef>();
        style->borderSize = c.border;
        style->titleWidth = c.titleWidth;
        FlxUITooltip t(100, 50, nullptr, FlxUITooltip::styleFix(style, nullptr));
        flixel::FlxObject target(400, 200, 60, 20);
        EXPECT_NO_THROW(t.show(target, "Title", "Body")) << c.border << " " << c.titleWidth;
        EXPECT_LE(t._bkg->get_width(), platform::BitmapData::kMaxSide) << c.border << " " << c.titleWidth;
        // The arrow's background may be absent, so it is measured only when there is one.
        if (t._arrowBkg) EXPECT_LE(t._arrowBkg->get_width(), platform::BitmapData::kMaxSide);
        t.destroy();
    }
}
