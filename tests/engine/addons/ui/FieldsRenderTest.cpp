// The fields and menus as a player meets them: SDL key, text and mouse events through the real
// pump into a UI screen on a headless window, and the picture read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUIDropDownMenu.h"
#include "engine/addons/ui/FlxUIInputText.h"
#include "engine/addons/ui/FlxUINumericStepper.h"
#include "engine/addons/ui/FlxUIState.h"
#include "engine/addons/ui/FlxUITabMenu.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/text/FlxText.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/app/NativeEvents.h"
#include "platform/assets/ContentPaths.h"
#include "qvg/SourceRoot.h"

using flixel::FlxSprite;
using flixel::addons::ui::FlxUIButton;
using flixel::addons::ui::FlxUIDropDownMenu;
using flixel::addons::ui::FlxUIGroup;
using flixel::addons::ui::FlxUIInputText;
using flixel::addons::ui::FlxUINumericStepper;
using flixel::addons::ui::FlxUITabMenu;
using platform::NativeEvents;

namespace {

// SDL key codes and scan codes of the keys typed here.
constexpr int32_t KEY_A = 'a', SCAN_A = 4, KEY_B = 'b', SCAN_B = 5, KEY_1 = '1', SCAN_1 = 30;

// A UI screen without content of its own: each test hands in a builder that fills it once the
// screen is created.
class Screen : public flixel::addons::ui::FlxUIState {
public:
    std::function<void(Screen&)> build;
    void create() override {
        // The base class goes first because the builders add their widgets to _ui.
        FlxUIState::create();
        if (build) build(*this);
    }
};

// Tells ink from paper: all three colour channels must be below half, so 0x7F grey counts and 0x80
// grey does not. Alpha is ignored.
bool dark(uint32_t argb) {
    return ((argb >> 16) & 0xFF) < 0x80 && ((argb >> 8) & 0xFF) < 0x80 && (argb & 0xFF) < 0x80;
}

}  // namespace

// A 160 x 120 UI screen in a headless window of the same size, one 20 ms frame a step.
class FieldsRender : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ContentPaths::setRoot(std::filesystem::path(QVG_SOURCE_ROOT) / "assets");
    }
    // Takes apart what start() built, from the inside out: the game leaves the current root before
    // the root leaves the stage. The null checks cover a test that ends before start() has run.
    // The input list and the content root are global, so leaving them set would carry over into
    // the next test.
    void TearDown() override {
        if (game) platform::Lib::current()->removeChild(game);
        game = nullptr;
        if (headless) headless->stage().removeChild(platform::Lib::current());
        headless = nullptr;
        flixel::FlxG::inputs->list.clear();
        platform::ContentPaths::reset();
    }
    // Builds the window, the screen and the game, then runs two frames. The tests use their
    // widgets as soon as this returns, so the builder must have run within those frames; it may
    // therefore capture the test's local variables by reference.
    void start(std::function<void(Screen&)> build) {
        flixel::FlxG::inputs->list.clear();
        headless = std::make_unique<platform::HeadlessStage>(160, 120);
        screen = std::make_shared<Screen>();
        screen->build = std::move(build);
        // The factory keeps its own shared reference to the screen instead of reaching through the
        // fixture.
        auto s = screen;
        // The game has the window's size and a zoom of 1, so window pixels, mouse positions and
        // sprite coordinates are the same numbers throughout these tests. Fifty frames a second
        // matches the 20 ms step of frame().
        game = std::make_shared<flixel::FlxGame>(
            160, 120, [s] { return s; }, 1.0, 50, 50, true);
        platform::Lib::current()->addChild(game);
        frame(2);
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) headless->frame(20);
    }
    // Motion, press and release each get a frame of their own, so the widgets see the pointer
    // arrive before the button goes down, and see it down before it goes up. A click therefore
    // costs three frames.
    void click(int x, int y) {
        NativeEvents::pushMouseMotion(x, y);
        frame();
        NativeEvents::pushMouseButton(true, 1, x, y);
        frame();
        NativeEvents::pushMouseButton(false, 1, x, y);
        frame();
    }
    // Sends key-down, text and key-up in the order of a real key press, all handled in one frame.
    // The key code stays the unshifted one; a capital or a symbol shows in the text and in the
    // modifiers, as with "!" on the 1 key.
    void typeKey(int32_t keycode, int32_t scancode, const char* text, uint32_t mods = 0) {
        NativeEvents::pushKey(true, keycode, scancode, mods);
        NativeEvents::pushText(text);
        NativeEvents::pushKey(false, keycode, scancode, mods);
        frame();
    }

    // Null until start() runs, and set back to null in TearDown, except for the screen, which the
    // next start() would replace.
    std::unique_ptr<platform::HeadlessStage> headless;
    std::shared_ptr<flixel::FlxGame> game;
    std::shared_ptr<Screen> screen;
};

// Draws the same string twice, in the field at y 10 and as plain text at y 50, and compares the
// two column by column. Equal offsets inside both areas make row y of one correspond to row y of
// the other.
TEST_F(FieldsRender, TypedTextShowsAsTypedWithTheCaretAfterIt) {
    std::shared_ptr<FlxUIInputText> field;
    std::shared_ptr<flixel::text::FlxText> reference;
    start([&](Screen& s) {
        field = std::make_shared<FlxUIInputText>(10, 10, 100);
        s._ui->add(field);
        // The same text drawn plainly on white, for comparison.
        auto white = std::make_shared<FlxSprite>(10, 50);
        white->makeGraphic(100, 14, flixel::util::FlxColor(0xFFFFFFFFu));
        s.add(white);
        reference = std::make_shared<flixel::text::FlxText>(10, 50, 100, std::string("Ab1!"));
        reference->set_color(flixel::util::FlxColor(0xFF000000u));
        s.add(reference);
    });
    // The field takes keys and text after a click has focused it; x 60 lies in its 10 to 110 span.
    click(60, 15);
    ASSERT_TRUE(field->hasFocus);
    typeKey(KEY_A, SCAN_A, "A", NativeEvents::SHIFT);
    typeKey(KEY_B, SCAN_B, "b");
    typeKey(KEY_1, SCAN_1, "1");
    typeKey(KEY_1, SCAN_1, "!", NativeEvents::SHIFT);
    EXPECT_EQ(field->text, "Ab1!");
    ASSERT_EQ(field->caretIndex, 4);
    ASSERT_TRUE(field->caret->visible);
    NativeEvents::pushMouseMotion(159, 119);  // the pointer out of the way
    frame();

    const auto picture = headless->render();
    const int caretX = static_cast<int>(field->caret->x);
    // The caret stands at the right edge of the fourth character's box. Boxes are measured from
    // the field's left edge, hence the added 10.
    EXPECT_EQ(caretX, 10 + static_cast<int>(field->_charBoundaries[3]->x + field->_charBoundaries[3]->width));
    int inked = 0;
    for (int x = 10; x < 110; ++x) {
        // A column counts as inked when any of its 14 rows holds a dark pixel, so this compares
        // the horizontal placement of the glyphs and not their height.
        bool fieldInk = false, referenceInk = false;
        for (int y = 0; y < 14; ++y) {
            fieldInk = fieldInk || dark(headless->pixel(picture, x, 10 + y));
            referenceInk = referenceInk || dark(headless->pixel(picture, x, 50 + y));
        }
        // The reference has no caret, so this column is checked by itself: rows 12 to 21 must all
        // be dark, which makes 10.
        if (x == caretX) {
            int rows = 0;
            for (int y = 12; y < 22; ++y) rows += dark(headless->pixel(picture, x, y));
            EXPECT_EQ(rows, 10) << "the caret, 10 px high";
            continue;
        }
        EXPECT_EQ(fieldInk, referenceInk) << "column " << x;
        inked += fieldInk;
    }
    // Without this, two blank areas would agree in each column and the test would pass with
    // nothing drawn.
    EXPECT_GT(inked, 10) << "the glyphs are drawn";
}

// Types twelve letters into a box 40 px wide and checks that the view follows the caret. The
// reference below is 140 px wide, enough to show the whole text unscrolled.
TEST_F(FieldsRender, ALongTextScrollsToTheCaret) {
    std::shared_ptr<FlxUIInputText> field;
    start([&](Screen& s) {
        field = std::make_shared<FlxUIInputText>(10, 10, 40);
        s._ui->add(field);
        auto white = std::make_shared<FlxSprite>(10, 50);
        white->makeGraphic(140, 14, flixel::util::FlxColor(0xFFFFFFFFu));
        s.add(white);
        auto reference = std::make_shared<flixel::text::FlxText>(10, 50, 140, std::string("abcdefghijkl"));
        reference->set_color(flixel::util::FlxColor(0xFF000000u));
        s.add(reference);
    });
    click(20, 15);
    // The twelve letters arrive as one text event, without key events.
    NativeEvents::pushText("abcdefghijkl");
    NativeEvents::pushMouseMotion(159, 119);
    frame(2);
    ASSERT_EQ(field->text, "abcdefghijkl");
    // The scroll is used below as a distance in pixels.
    const int scroll = field->textField->scrollH;
    ASSERT_GT(scroll, 0) << "the end of the text is past the box";
    // The caret ends 2 px short of the right edge: the box spans 10 to 50, so it stands at 48.
    EXPECT_EQ(field->caret->x, 10 + 40 - 2) << "the caret stays inside the box";
    const auto picture = headless->render();
    // The field shows the text moved left by its scroll, cut at its box.
    for (int x = 12; x < 46; ++x) {
        // Columns 12 to 45 keep clear of the box's edges at 10 and 50 and of the caret at 48, none
        // of which the reference has. With a scroll of 20, field column 12 would be held against
        // reference column 32.
        bool fieldInk = false, referenceInk = false;
        for (int y = 0; y < 14; ++y) {
            fieldInk = fieldInk || dark(headless->pixel(picture, x, 10 + y));
            referenceInk = referenceInk || dark(headless->pixel(picture, x + scroll, 50 + y));
        }
        EXPECT_EQ(fieldInk, referenceInk) << "column " << x;
    }
}

// Walks one field through gaining focus, moving the caret by mouse and losing focus, and counts
// the callbacks on the way.
TEST_F(FieldsRender, ClicksGiveAndTakeTheFocus) {
    std::shared_ptr<FlxUIInputText> field;
    start([&](Screen& s) {
        field = std::make_shared<FlxUIInputText>(10, 10, 100, std::string("abcd"));
        s._ui->add(field);
    });
    int gained = 0, lost = 0;
    field->focusGained = [&] { ++gained; };
    field->focusLost = [&] { ++lost; };
    // One pixel inside the first character's box, in window coordinates: a box that starts at 2
    // gives 10 + 2 + 1 = 13.
    const int firstChar = 10 + static_cast<int>(field->_charBoundaries[0]->x) + 1;
    click(firstChar, 15);
    EXPECT_TRUE(field->hasFocus);
    EXPECT_EQ(field->caretIndex, 4) << "a first click leaves the caret at the end";
    click(firstChar, 15);
    EXPECT_EQ(field->caretIndex, 0) << "a second click puts it at the character";
    // x 100 is still in the field, which ends at 110, but to the right of its four letters, so the
    // caret goes to the end.
    click(100, 15);
    EXPECT_EQ(field->caretIndex, 4) << "beyond the last character";
    // Three clicks have landed on the field by now, yet focusGained ran once: clicking a focused
    // field is not a new gain.
    EXPECT_EQ(gained, 1);
    // Below the field, so this press takes the focus away and hides the caret with it.
    click(100, 80);
    EXPECT_FALSE(field->hasFocus);
    EXPECT_FALSE(field->caret->visible);
    EXPECT_EQ(lost, 1);
    NativeEvents::pushText("x");
    frame();
    EXPECT_EQ(field->text, "abcd") << "an unfocused field takes no text";
}

// Clicks the stepper's real buttons and checks that the value, the field's text and the picture
// all follow.
TEST_F(FieldsRender, StepperButtonsChangeTheShownValue) {
    std::shared_ptr<FlxUINumericStepper> stepper;
    start([&](Screen& s) {
        stepper = std::make_shared<FlxUINumericStepper>(20, 20);
        s._ui->add(stepper);
    });
    // Taken before any click; it serves both the check that the buttons are drawn and the final
    // comparison.
    const auto before = headless->render();
    auto& plus = *stepper->button_plus;
    auto& minus = *stepper->button_minus;
    // Both buttons are drawn: their faces differ from the empty screen around them.
    for (const auto* b : {&plus, &minus}) {
        const int cx = static_cast<int>(b->x + b->get_width() / 2),
                  cy = static_cast<int>(b->y + b->get_height() / 2);
        // Samples each face at its centre against (150, 110), an empty spot far from the stepper.
        EXPECT_NE(headless->pixel(before, cx, cy), headless->pixel(before, 150, 110));
    }
    // Two steps up and one down leave 1. If the minus button did nothing the value would be 2, so
    // the one number covers both buttons.
    click(static_cast<int>(plus.x + 3), static_cast<int>(plus.y + 3));
    click(static_cast<int>(plus.x + 3), static_cast<int>(plus.y + 3));
    click(static_cast<int>(minus.x + 3), static_cast<int>(minus.y + 3));
    EXPECT_EQ(stepper->get_value(), 1);
    // The stepper holds its field as a more general type, so it is cast to reach the text.
    EXPECT_EQ(std::dynamic_pointer_cast<FlxUIInputText>(stepper->text_field)->text, "1");
    EXPECT_NE(headless->render(), before) << "the field shows the new number";
}

// Gives three tabs one coloured square each and reads single pixels to learn which group and which
// tab lie in front. The tabs are named in the order c, a, b while the groups are added as a, b, c;
// index 0 is expected to show group a in red, so the indices run in name order.
TEST_F(FieldsRender, SelectedTabInFrontAndOnlyItsGroupDrawn) {
    std::shared_ptr<FlxUITabMenu> menu;
    std::vector<std::shared_ptr<FlxSprite>> swatches;
    const std::vector<uint32_t> colours = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    start([&](Screen& s) {
        menu = std::make_shared<FlxUITabMenu>(
            nullptr, std::nullopt, std::vector<FlxUITabMenu::NameLabel>{{"c", "C"}, {"a", "A"}, {"b", "B"}},
            nullptr, true);
        menu->resize(150, 100);
        menu->set_x(5);
        menu->set_y(5);
        for (size_t i = 0; i < 3; ++i) {
            auto g = std::make_shared<FlxUIGroup>();
            g->name = std::string(1, static_cast<char>('a' + i));
            // All three squares take the same place in their groups, so one pixel tells by its
            // colour which group is drawn.
            auto swatch = std::make_shared<FlxSprite>(40, 30);
            swatch->makeGraphic(20, 20, flixel::util::FlxColor(colours[i]));
            g->add(swatch);
            swatches.push_back(swatch);
            menu->addGroup(g);
        }
        s._ui->add(menu);
    });
    // Selects a tab, lets one frame pass and returns the picture. The selection stays changed
    // afterwards.
    auto look = [&](int tab) {
        menu->showTabInt(tab);
        frame();
        return headless->render();
    };
    for (int selected = 0; selected < 3; ++selected) {
        SCOPED_TRACE(selected);
        const auto picture = look(selected);
        // The first square's position serves for all three; 5 px in is well within its 20 px.
        const auto& swatch = *swatches[0];
        EXPECT_EQ(headless->pixel(picture, static_cast<int>(swatch.x) + 5, static_cast<int>(swatch.y) + 5),
                  colours[selected])
            << "only the selected tab's group is drawn";
        // The panel overlaps the tabs' bottom two rows: the selected tab covers it there, the panel
        // covers the others.
        const int overlapY = static_cast<int>(menu->getBack()->y);
        const auto& tabs = menu->_tabs;
        // The next tab round: 1 for 0, 2 for 1, 0 for 2.
        const int other = (selected + 1) % 3;
        const int sx = static_cast<int>(tabs[selected]->x + tabs[selected]->get_width() / 2);
        const int ox = static_cast<int>(tabs[other]->x + tabs[other]->get_width() / 2);
        // In this second picture the tab at sx is no longer selected. Its overlap pixel there
        // should equal the one at ox in the first picture, since both tabs are then behind the
        // panel.
        const auto hidden = look(other);
        EXPECT_EQ(headless->pixel(picture, ox, overlapY), headless->pixel(hidden, sx, overlapY))
            << "an unselected tab's bottom is the panel's";
        EXPECT_NE(headless->pixel(picture, sx, overlapY), headless->pixel(picture, ox, overlapY));
        look(selected);
    }
}

// Opens a menu whose list falls over a button, picks an item there, and then closes a reopened
// list by a press elsewhere.
TEST_F(FieldsRender, OpenDropDownHighlightsTheHoveredItemAndSilencesTheButtonBelow) {
    std::shared_ptr<FlxUIDropDownMenu> menu;
    std::shared_ptr<FlxUIButton> below;
    int clicks = 0;
    std::string chosen;
    start([&](Screen& s) {
        // The button is added before the menu, so the list is drawn over it. Its click counter
        // must stay at 0 throughout.
        below = std::make_shared<FlxUIButton>(10, 40, std::string("below"), [&] { ++clicks; });
        s._ui->add(below);
        menu = std::make_shared<FlxUIDropDownMenu>(
            10, 10, FlxUIDropDownMenu::makeStrIdLabelArray({"one", "two", "three"}),
            [&](const std::string& id) { chosen = id; });
        s._ui->add(menu);
    });
    click(60, 20);
    ASSERT_TRUE(menu->isOpen());
    // While the list is open, the button is told to skip its own updates; that is what keeps a
    // click on an item from reaching it.
    EXPECT_TRUE(below->get_skipButtonUpdate());

    // Hover the second item (y 50..68), which lies over the button.
    NativeEvents::pushMouseMotion(60, 55);
    frame(2);
    const auto picture = headless->render();
    const auto& hovered = *menu->list[1];
    const auto& plain = *menu->list[2];
    EXPECT_EQ(hovered.get_status(), flixel::ui::FlxTypedButtonBase::HIGHLIGHT);
    // Both samples use the same offset inside their item, so a difference comes from the highlight
    // and not from the spot chosen.
    const int hx = static_cast<int>(hovered.x + 100), hy = static_cast<int>(hovered.y + 9);
    const int px = static_cast<int>(plain.x + 100), py = static_cast<int>(plain.y + 9);
    EXPECT_NE(headless->pixel(picture, hx, hy), headless->pixel(picture, px, py))
        << "the hovered item is lit";

    // y 55 lies in the second item and also in the button that starts at y 40, so one click tests
    // both who takes it and who does not.
    click(60, 55);
    EXPECT_EQ(chosen, "two");
    EXPECT_FALSE(menu->isOpen());
    EXPECT_EQ(clicks, 0) << "the button under the list took no click";
    EXPECT_FALSE(below->get_skipButtonUpdate()) << "released with the focus";
    EXPECT_EQ(menu->header->text->text, "two");

    // A press outside the open list closes it at once, without a choice.
    click(60, 20);
    ASSERT_TRUE(menu->isOpen());
    NativeEvents::pushMouseMotion(150, 110);
    frame();
    // Pressed by hand instead of through click(), so the list can be checked while the button is
    // still down: closing must not wait for the release.
    NativeEvents::pushMouseButton(true, 1, 150, 110);
    frame();
    EXPECT_FALSE(menu->isOpen());
    // The release ends the press that was begun above, and the earlier choice must survive it.
    NativeEvents::pushMouseButton(false, 1, 150, 110);
    frame();
    EXPECT_EQ(chosen, "two");
}
