#include <gtest/gtest.h>

#include <string>

#include "engine/input/FlxInput.h"

using flixel::input::FlxInput;
using S = flixel::input::FlxInputState;

namespace {

// Runs a script of 'p' (press), 'r' (release) and 'u' (update) and returns "last,current".
std::string run(FlxInput& input, const std::string& script) {
    for (char c : script) {
        if (c == 'p') input.press();
        if (c == 'r') input.release();
        if (c == 'u') input.update();
    }
    return std::to_string(input.last) + "," + std::to_string(input.current);
}

}  // namespace

TEST(FlxInput, EventAndUpdateSequences) {
    struct Case {
        const char* script;
        const char* expected;
    } cases[] = {
        {"", "0,0"},
        {"p", "0,2"},
        {"pu", "2,2"},
        {"puu", "1,1"},
        {"puur", "1,-1"},
        {"puuru", "-1,-1"},
        {"puuruu", "0,0"},
        // press and release before one update: only the release is seen
        {"pr", "2,-1"},
        {"pru", "-1,-1"},
        // a repeated press before the update swallows the just-press
        {"pp", "2,1"},
        {"ppu", "1,1"},
        {"puupu", "1,1"},
        // release while up stays up; a double release swallows the just-release
        {"r", "0,0"},
        {"puurr", "-1,0"},
        {"puurru", "0,0"},
        // press right after a just-release
        {"puurp", "-1,2"},
    };
    for (const auto& c : cases) {
        FlxInput input(7);
        EXPECT_EQ(run(input, c.script), c.expected) << c.script;
        EXPECT_EQ(input.ID, 7);
    }
}

TEST(FlxInput, PropertiesAndHasStateGrouping) {
    FlxInput input(0);
    struct Row {
        int32_t current;
        bool justReleased, released, pressed, justPressed;
    } rows[] = {
        {-1, true, true, false, false}, {0, false, true, false, false},  {1, false, false, true, false},
        {2, false, false, true, true},  {3, false, false, false, false},
    };
    for (const auto& r : rows) {
        input.current = r.current;
        EXPECT_EQ(input.get_justReleased(), r.justReleased) << r.current;
        EXPECT_EQ(input.get_released(), r.released) << r.current;
        EXPECT_EQ(input.get_pressed(), r.pressed) << r.current;
        EXPECT_EQ(input.get_justPressed(), r.justPressed) << r.current;
        EXPECT_EQ(input.hasState(S::JUST_RELEASED), r.justReleased);
        EXPECT_EQ(input.hasState(S::RELEASED), r.released);
        EXPECT_EQ(input.hasState(S::PRESSED), r.pressed);
        EXPECT_EQ(input.hasState(S::JUST_PRESSED), r.justPressed);
        EXPECT_FALSE(input.hasState(5));
        EXPECT_FALSE(input.hasState(-3));
    }
    // An out-of-range state is copied into last by the next update.
    input.current = 3;
    input.update();
    EXPECT_EQ(input.last, 3);
}

TEST(FlxInput, ResetClearsWithoutJustReleased) {
    FlxInput input(0);
    input.press();
    input.reset();
    EXPECT_EQ(input.last, 0);
    EXPECT_EQ(input.current, 0);
    input.update();
    EXPECT_FALSE(input.get_justReleased());
}
