/*
 * Drives text fields with the fixture's key and text events and checks the text, caret, reported
 * actions, character boxes, decorations and UI events that follow. Keys and text are separate
 * inputs: key() moves, deletes or confirms, and type() inserts. A field must have focus before it
 * reacts to either, and gaining focus puts the caret at the end, which is where the key sequences
 * start. Every test destroys its fields, since a live one keeps listening and may leave its caret
 * timer running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxInputText.h"
#include "engine/addons/ui/FlxUIInputText.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxRegex.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/Error.h"
#include "tests/engine/addons/ui/InputFieldFixture.h"

using flixel::FlxG;
using flixel::addons::ui::FlxInputText;
using flixel::addons::ui::FlxUIInputText;
using platform::Dynamic;

namespace {

// One step of a key sequence: a key-down (code, unmodified character) and the typed text.
struct Step {
    // 0 means that no key-down is sent and the text arrives alone.
    uint32_t code;
    const char* typed;
};

// One row of the key table: the starting text, the steps, and the text, caret and reports expected
// afterwards. The caret counts characters, not bytes, and each report is written as "action:text".
struct KeyCase {
    const char* name;
    const char* start;
    std::vector<Step> steps;
    const char* text;
    int32_t caret;
    std::vector<std::string> actions;
};

// Puts a list into one string, so that a mismatch prints both lists whole. The brackets keep
// {"ab"} and {"a", "b"} apart, as [ab] and [a][b].
std::string show(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) s += "[" + e + "]";
    return s;
}

}  // namespace

// Runs each row on a new field. Typed text is reported one character at a time: "x\ty" gives two
// reports, with the tab dropped between them. Keys that change nothing, such as backspace at 0,
// must report nothing, which the empty lists check.
TEST_F(InputFieldTest, KeySequencesEditTextCaretAndReportEdits) {
    constexpr uint32_t A = 65, ONE = 49, NONE = 0;
    const std::vector<KeyCase> cases = {
        {"typed capitals and symbols arrive once each",
         "",
         {{A, "A"}, {66, "b"}, {ONE, "1"}, {ONE, "!"}},
         "Ab1!",
         4,
         {"input:A", "input:Ab", "input:Ab1", "input:Ab1!"}},
        {"letters beyond ASCII count as one character",
         "",
         {{NONE, "é"}, {NONE, "ж"}},
         "éж",
         2,
         {"input:é", "input:éж"}},
        {"backspace after a two-byte letter removes it whole",
         "aéb",
         {{LEFT, ""}, {BACKSPACE, ""}},
         "ab",
         1,
         {"backspace:ab"}},
        {"backspace at the start changes nothing", "ab", {{HOME, ""}, {BACKSPACE, ""}}, "ab", 0, {}},
        {"delete at the end changes nothing", "ab", {{DELETE, ""}}, "ab", 2, {}},
        {"left at 0 and right at the end do nothing",
         "ab",
         {{HOME, ""}, {LEFT, ""}, {END, ""}, {RIGHT, ""}},
         "ab",
         2,
         {}},
        {"home and end move without an edit", "abc", {{HOME, ""}, {RIGHT, ""}, {END, ""}}, "abc", 3, {}},
        {"delete takes the character after the caret",
         "abc",
         {{HOME, ""}, {DELETE, ""}},
         "bc",
         0,
         {"delete:bc"}},
        {"backspace in the middle", "abc", {{LEFT, ""}, {BACKSPACE, ""}}, "ac", 1, {"backspace:ac"}},
        {"typing in the middle", "ac", {{LEFT, ""}, {66, "b"}}, "abc", 2, {"input:abc"}},
        {"enter reports the text unchanged", "ab", {{ENTER, ""}}, "ab", 2, {"enter:ab"}},
        {"keys without a character do nothing", "ab", {{UP, ""}, {16, ""}, {17, ""}, {27, ""}}, "ab", 2, {}},
        {"the backslash key is ignored with its text",
         "a",
         {{BACKSLASH, "\\"}, {66, "b"}},
         "ab",
         2,
         {"input:ab"}},
        {"control characters in typed text are dropped",
         "",
         {{NONE, "x\ty"}},
         "xy",
         2,
         {"input:x", "input:xy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = std::make_shared<FlxInputText>(10, 10, 150, std::string(c.start));
        std::vector<std::string> actions;
        // The callback receives the text first and the action second; the recorded string turns
        // them round.
        field->callback = [&](const std::string& t, const std::string& a) { actions.push_back(a + ":" + t); };
        // Focus moves the caret to the end. For "aéb" that is 3; LEFT makes it 2, and BACKSPACE
        // then removes "é" and leaves the caret at 1.
        field->set_hasFocus(true);
        for (const Step& s : c.steps) {
            // The key-down carries a character when the typed text is exactly one byte: "A" passes
            // 'A', while "" passes 0. Testing typed[0] first keeps the empty string from being
            // read past its terminator.
            if (s.code != NONE) key(s.code, s.typed[0] && s.typed[1] == 0 ? s.typed[0] : 0);
            if (*s.typed) type(s.typed);
        }
        EXPECT_EQ(field->text, c.text);
        EXPECT_EQ(field->caretIndex, c.caret);
        EXPECT_EQ(show(actions), show(c.actions));
        // There is one box per character, whatever its length in bytes: "éж" takes four bytes and
        // has two boxes.
        EXPECT_EQ(static_cast<int32_t>(field->_charBoundaries.size()), field->textLength());
        field->destroy();
    }
}

// Checks the same keys before focus, with focus and after destroy().
TEST_F(InputFieldTest, HeldKeysRepeatAndAnUnfocusedFieldIgnoresKeys) {
    auto field = std::make_shared<FlxInputText>(0, 0, 150, std::string("abcd"));
    key(BACKSPACE);
    type("x");
    EXPECT_EQ(field->text, "abcd") << "not focused";
    field->set_hasFocus(true);
    key(BACKSPACE);
    // The last argument marks the key-down as a repeat. One press and two repeats take three
    // letters off "abcd".
    key(BACKSPACE, 0, true);
    key(BACKSPACE, 0, true);
    EXPECT_EQ(field->text, "a");
    type("zz");  // a held letter arrives as repeated text
    EXPECT_EQ(field->text, "azz");
    field->destroy();
    key(BACKSPACE);
    type("q");
    EXPECT_EQ(field->text, "azz") << "a destroyed field listens no more";
}

// Takes one field through case, filter mode, custom pattern and length limit in turn. Each setter
// applies its rule to the text already there, and typing applies it to what arrives, so both ways
// are tried.
TEST_F(InputFieldTest, FiltersCaseAndLengthLimits) {
    auto field = std::make_shared<FlxInputText>(0, 0, 150);
    field->set_hasFocus(true);
    field->set_forceCase(FlxInputText::UPPER_CASE);
    // The case change reaches letters beyond ASCII: "é" becomes "É", and back again below.
    type("aé");
    EXPECT_EQ(field->text, "AÉ");
    field->set_forceCase(FlxInputText::LOWER_CASE);
    EXPECT_EQ(field->text, "aé") << "the setter filters the text at once";

    // A filter mode, the text before it is set, and what the mode leaves.
    struct Case {
        int32_t mode;
        const char* start;
        const char* left;
    };
    // The letter modes keep ASCII letters: ONLY_ALPHANUMERIC drops "é" along with the dash, the
    // space and the underscore.
    const std::vector<Case> modes = {{FlxInputText::ONLY_NUMERIC, "a1b2", "12"},
                                     {FlxInputText::ONLY_ALPHA, "a1b2", "ab"},
                                     {FlxInputText::ONLY_ALPHANUMERIC, "a-1 b_é", "a1b"},
                                     {FlxInputText::NO_FILTER, "a-1 b", "a-1 b"}};
    field->set_forceCase(FlxInputText::ALL_CASES);
    for (const auto& m : modes) {
        field->set_filterMode(FlxInputText::NO_FILTER);
        field->set_text(m.start);
        // The setter does the filtering here; the starting text went in while no filter was set.
        field->set_filterMode(m.mode);
        EXPECT_EQ(field->text, m.left) << m.start << " mode " << m.mode;
    }
    field->set_filterMode(FlxInputText::ONLY_NUMERIC);
    field->set_text("");
    field->set_caretIndex(0);
    // Typed text passes through the filter too: "a" is dropped and "7" stays.
    type("a7");
    EXPECT_EQ(field->text, "7");

    // ONLY_NUMERIC is still set, yet "banana" goes in whole: set_text does not filter. Otherwise
    // no letters would be left for the pattern to work on.
    field->set_text("banana");
    field->set_customFilterPattern(FlxInputText::compileFilter("[aeiou]"));
    EXPECT_EQ(field->filterMode, FlxInputText::CUSTOM_FILTER);
    EXPECT_EQ(field->text, "bnn");

    field->set_filterMode(FlxInputText::NO_FILTER);
    field->set_text("ab");
    // A limit above the present length cuts nothing. Of the "cd" typed next, "c" fills the third
    // place and "d" finds no room.
    field->set_maxLength(3);
    field->set_caretIndex(2);
    type("cd");
    EXPECT_EQ(field->text, "abc") << "the fourth character is refused";
    // Lowering the limit below the present length cuts the text at once, from "abc" to "ab".
    field->set_maxLength(2);
    EXPECT_EQ(field->text, "ab");
    field->set_maxLength(0);
    type("ü");
    EXPECT_EQ(field->text, "abü") << "0 lifts the limit";
    field->set_text("");
    field->set_maxLength(2);
    field->set_caretIndex(0);
    // Three letters of two bytes each: two fit, which makes four bytes under a limit of 2.
    type("éüö");
    EXPECT_EQ(field->text, "éü") << "the limit counts characters, not bytes";
    field->destroy();
}

// Covers two failures that must reach the caller as platform::Error: a mode number without a
// meaning, and a pattern too costly to run.
TEST_F(InputFieldTest, UnknownFilterModeAndRunawayCustomPatternsFailClearly) {
    auto field = std::make_shared<FlxInputText>(0, 0, 150, std::string("a"));
    try {
        field->set_filterMode(7);
        // FAIL() leaves the test by returning, not by throwing, so the catch below cannot swallow
        // it.
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "FlxInputText: Unknown filterMode (7)");
    }
    // Written straight to the member, past the setter, so the pattern checks start from a known
    // mode whatever the failed call left behind.
    field->filterMode = FlxInputText::NO_FILTER;

    // A pattern from a layout that backtracks without end gives up at its match limit: the
    // setter fails and the text stays.
    const std::string start = std::string(40, 'a') + "!";
    field->set_text(start);
    // The nested repeats can split a run of letters in about twice as many ways with each letter
    // added, and the "!" before the end makes every split fail. Forty letters are far beyond any
    // workable limit.
    EXPECT_THROW(field->set_customFilterPattern(FlxInputText::compileFilter("(a+)+$")), platform::Error);
    EXPECT_EQ(field->text, start);
    // The limit is the field's own: 20 letters take about two million steps, which the regular
    // expression library's default limit (ten million) would still allow.
    const std::string twenty = std::string(20, 'a') + "!";
    field->set_text(twenty);
    EXPECT_THROW(field->set_customFilterPattern(FlxInputText::compileFilter("(a+)+$")), platform::Error);
    EXPECT_EQ(field->text, twenty);
    field->set_text("aaaa!");
    field->set_customFilterPattern(FlxInputText::compileFilter("(a+)+$"));
    EXPECT_EQ(field->text, "aaaa!") << "a short text is filtered (nothing matches at its end)";
    field->destroy();
}

// Checks the boxes against each other and the caret against the boxes. Boxes are relative to the
// field and the caret is in screen coordinates, so the field's x of 20 is added when they are
// compared.
TEST_F(InputFieldTest, CaretPlacementFollowsTheCharacterBoxes) {
    auto field = std::make_shared<FlxInputText>(20, 30, 150);
    EXPECT_EQ(field->caret->x, 22) << "an empty text puts the caret 2 px in";
    EXPECT_EQ(field->caret->y, 32);
    field->set_text("Ab1!");
    ASSERT_EQ(field->_charBoundaries.size(), 4u);
    // Starts at the 2 px inset and then carries each box's right edge to the next, so a gap or an
    // overlap of any size fails.
    double right = 2;
    for (const auto& box : field->_charBoundaries) {
        EXPECT_EQ(box->x, right) << "boxes touch";
        EXPECT_GT(box->width, 0);
        right = box->x + box->width;
    }
    field->set_caretIndex(4);
    // Index 4 has no box of its own, so the caret uses the right edge of the last one. An index
    // inside the text uses the left edge of its box.
    EXPECT_EQ(field->caret->x, 20 + right);
    field->set_caretIndex(1);
    EXPECT_EQ(field->caret->x, 20 + field->_charBoundaries[1]->x);
    EXPECT_EQ(field->set_caretIndex(6), -1) << "past the end + 1";
    // The pixel just left of the third box belongs to the second character's right end, and yields
    // the position after that character, 2.
    EXPECT_EQ(field->getCharIndexAtPoint(field->_charBoundaries[2]->x - 1, 5), 2);
    EXPECT_EQ(field->getCharIndexAtPoint(140, 5), 4) << "beyond the last character";
    // The two ends differ: a negative index gives null, while one past the end gives the last box.
    EXPECT_FALSE(field->getCharBoundaries(-1));
    EXPECT_EQ(field->getCharBoundaries(99)->x, field->_charBoundaries[3]->x) << "the last box";

    // A trailing space has no width of its own: the next character's box takes it.
    field->set_text("a b");
    EXPECT_EQ(field->_charBoundaries[1]->width, 0);
    EXPECT_GT(field->_charBoundaries[2]->width, field->_charBoundaries[0]->width);

    // Both ways of measuring agree: one layout of a line, and one append per character.
    auto wrapped = std::make_shared<FlxInputText>(0, 0, 150, std::string("x"));
    wrapped->set_lines(2);
    field->set_text("Wide text, with spaces");
    wrapped->set_text("Wide text, with spaces");
    ASSERT_EQ(wrapped->_charBoundaries.size(), field->_charBoundaries.size());
    for (size_t i = 0; i < field->_charBoundaries.size(); ++i) {
        EXPECT_EQ(wrapped->_charBoundaries[i]->x, field->_charBoundaries[i]->x) << i;
        EXPECT_EQ(wrapped->_charBoundaries[i]->width, field->_charBoundaries[i]->width) << i;
        EXPECT_EQ(wrapped->_charBoundaries[i]->height, field->_charBoundaries[i]->height) << i;
    }
    field->destroy();
    wrapped->destroy();
}

// Follows the caret's visibility through focus, two blinks, loss of focus and destroy().
TEST_F(InputFieldTest, FocusBlinksTheCaretAndDestroyStopsIt) {
    auto field = std::make_shared<FlxInputText>(0, 0, 150, std::string("ab"));
    EXPECT_FALSE(field->caret->visible);
    field->set_caretIndex(0);
    field->set_hasFocus(true);
    EXPECT_TRUE(field->caret->visible);
    EXPECT_EQ(field->caretIndex, 2) << "focus puts the caret at the end";
    // A reference of the test's own, so the timer can still be examined after the field has let go
    // of it.
    auto timer = field->_caretTimer;
    EXPECT_TRUE(timer->inManager());
    EXPECT_EQ(timer->time, 0.5);
    // For FlxTimer, 0 loops means repeating until cancelled, so the caret changes every half
    // second for as long as the focus lasts.
    EXPECT_EQ(timer->loops, 0);
    // Moves the blink on by hand, without running a game frame: the first half second hides the
    // caret, the second shows it.
    flixel::util::FlxTimer::globalManager->update(0.5);
    EXPECT_FALSE(field->caret->visible);
    flixel::util::FlxTimer::globalManager->update(0.5);
    EXPECT_TRUE(field->caret->visible);
    field->set_hasFocus(false);
    EXPECT_FALSE(field->caret->visible);
    EXPECT_FALSE(timer->inManager());

    field->set_hasFocus(true);
    // Read again, because a new focus may use another timer than the one cancelled above.
    timer = field->_caretTimer;
    field->destroy();
    EXPECT_FALSE(timer->inManager()) << "destroy cancels the blink";
    EXPECT_FALSE(field->caret);
    EXPECT_FALSE(field->backgroundSprite);
    field->destroy();  // again: nothing more happens
}

// Checks the border and background sprites as the field moves, then the caret's cached graphic,
// and last the setters for lines and password mode.
TEST_F(InputFieldTest, DecorationsFollowTheFieldAndTheCaretKeyNamesItsLook) {
    auto field = std::make_shared<FlxInputText>(10, 10, 100, std::string("ab"));
    ASSERT_TRUE(field->backgroundSprite);
    ASSERT_TRUE(field->fieldBorderSprite);
    // The border sprite is 1 px larger on each side: x is 10 - 1 and the width is the field's plus
    // 2.
    EXPECT_EQ(field->fieldBorderSprite->x, 9);
    EXPECT_EQ(field->fieldBorderSprite->frameWidth, static_cast<int32_t>(field->get_width()) + 2);
    const double caretX = field->caret->x;
    field->set_x(50);
    EXPECT_EQ(field->fieldBorderSprite->x, 49);
    EXPECT_EQ(field->backgroundSprite->x, 50);
    EXPECT_EQ(field->caret->x, caretX) << "the caret moves at its next placement";
    field->set_fieldBorderThickness(0);
    EXPECT_FALSE(field->fieldBorderSprite->visible);

    // The key spells out size, colour and border, with colours as signed decimals: opaque black,
    // 0xFF000000, reads as -16777216. The graphic is cached under this key, so two looks must not
    // share one.
    EXPECT_EQ(field->caretKey(), "caret1x10c:-16777216b:NONE,1,-16777216");
    EXPECT_TRUE(FlxG::bitmap->checkCache(field->caretKey()));
    field->setBorderStyle(flixel::text::FlxTextBorderStyle::OUTLINE, flixel::util::FlxColor(0xFFFF0000u), 2);
    field->set_caretColor(flixel::util::FlxColor(0xFF00FF00u));
    // Rebuilds the frame so that the new border and colour reach the caret before it is examined.
    field->calcFrame();
    EXPECT_EQ(field->caretKey(), "caret1x10c:-16711936b:OUTLINE,2,-65536");
    // The 2 px outline goes round a caret of 1 x 10: 1 + 2 + 2 = 5 wide and 10 + 2 + 2 = 14 high.
    // The offset of 2 moves the graphic back, so the caret itself stays in place.
    EXPECT_EQ(field->caret->frameWidth, 5);
    EXPECT_EQ(field->caret->frameHeight, 14);
    EXPECT_EQ(field->caret->offset->get_x(), 2);
    auto pixels = field->caret->graphic->bitmap;
    // (0, 0) is a corner of the outline, and (2, 2) is the first pixel inside it.
    EXPECT_EQ(pixels->getPixel32(0, 0), 0xFFFF0000u) << "the border colour around";
    EXPECT_EQ(pixels->getPixel32(2, 2), 0xFF00FF00u) << "the caret colour inside";

    // The last colour is the background; with an alpha of 0 it counts as none.
    auto plain = std::make_shared<FlxInputText>(
        0, 0, 100, std::string("x"), 8, flixel::util::FlxColor(0xFF000000u), flixel::util::FlxColor(0u));
    EXPECT_FALSE(plain->background);
    EXPECT_FALSE(plain->backgroundSprite) << "no background colour, no decoration sprites";

    // The setter returns the 0 it was given, but the field keeps its single line.
    EXPECT_EQ(field->set_lines(0), 0);
    EXPECT_EQ(field->lines, 1);
    field->set_lines(3);
    EXPECT_TRUE(field->textField->get_wordWrap());
    field->set_passwordMode(true);
    EXPECT_TRUE(field->get_passwordMode());
    field->destroy();
    plain->destroy();
}

// Checks that the field's value travels as one record at the end of its params, updated instead of
// added again.
TEST_F(InputFieldTest, ParamsKeepOneValueRecord) {
    auto field = std::make_shared<FlxInputText>(0, 0, 150, std::string("one"));
    Dynamic list = Dynamic::array({Dynamic("p")});
    field->set_params(list);
    field->set_text("two");
    // The same list a second time: a second record would make the size 3. The one that is there
    // must now say "two" instead of "one".
    field->set_params(list);
    ASSERT_EQ(list.size(), 2u) << "the caller's list, with one value record";
    EXPECT_EQ(list.at(1)["name"].asString(), "value");
    EXPECT_EQ(list.at(1)["value"].asString(), "two");
    EXPECT_EQ(field->set_params(Dynamic()).size(), 1u) << "null starts an empty list";
    field->destroy();
}

// Checks which events the UI version sends for each edit, and in what order: the specific one
// first, then the change event. Enter sends its own event alone, and caret movement sends none.
TEST_F(InputFieldTest, UiFieldSendsItsEditsAsEvents) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"typing", {{0, "c"}}, {"input_input_text:abc", "change_input_text:abc"}},
        {"backspace", {{BACKSPACE, ""}}, {"delete_input_text:a", "change_input_text:a"}},
        {"delete", {{HOME, ""}, {DELETE, ""}}, {"delete_input_text:b", "change_input_text:b"}},
        {"backspace at the start", {{HOME, ""}, {BACKSPACE, ""}}, {}},
        {"enter", {{ENTER, ""}}, {"enter_input_text:ab"}},
        {"movement", {{HOME, ""}, {RIGHT, ""}, {END, ""}, {LEFT, ""}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->events.clear();
        screen->params.clear();
        auto field = std::make_shared<FlxUIInputText>(0, 0, 150, std::string("ab"));
        // 7 is the caller's own parameter. It must still stand first in each event's params, with
        // the field's value record behind it.
        Dynamic params = Dynamic::array({Dynamic(7)});
        field->set_params(params);
        field->set_hasFocus(true);
        for (const Step& s : c.steps) {
            // No character goes with the key here, since these steps use keys for editing and
            // movement and send letters as text.
            if (s.code) key(s.code);
            if (*s.typed) type(s.typed);
        }
        EXPECT_EQ(show(screen->events), show(c.events));
        for (const auto& p : screen->params) EXPECT_EQ(p.at(0).asInt(), 7);
        field->destroy();
    }

    screen->events.clear();
    auto quiet = std::make_shared<FlxUIInputText>();
    int calls = 0;
    quiet->callback = [&](const std::string&, const std::string&) { ++calls; };
    // Turns off the events to the screen; the field's own callback is a separate path and keeps
    // running.
    quiet->broadcastToFlxUI = false;
    quiet->set_hasFocus(true);
    type("x");
    key(ENTER);
    // One call for the typed "x" and one for enter.
    EXPECT_EQ(calls, 2) << "the callback always runs";
    EXPECT_TRUE(screen->events.empty());

    quiet->resize(60, 30);
    // Names FlxObject's getter explicitly, which bypasses any override and reads the size that
    // resize() stored in the base object.
    EXPECT_EQ(quiet->FlxObject::get_width(), 60);
    EXPECT_EQ(quiet->FlxObject::get_height(), 30);
    quiet->destroy();
}
