/*
 * Drives the options screen with simulated keys and a gamepad, frame by frame, and compares what
 * it shows with what lands in the save record. Each test opens the screen through open(), which
 * stores an offset of 0 first; a test may then walk to an entry with enter() before it reads the
 * row texts, the bottom line or the stored offset. The save record, the bottom line's text and the
 * factory for the layout screen are reached through statics, not through the screen object, so a
 * test that changes them affects more than its own screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxSubState.h"
#include "engine/text/FlxText.h"
#include "menus/LoadReplayState.h"
#include "options/KeyBindMenu.h"
#include "options/OptionsMenu.h"
#include "platform/net/SharedObject.h"
#include "tests/source/PlaceholderState.h"
#include "tests/source/menus/MenuFixture.h"

using flixel::FlxG;
using platform::Dynamic;

namespace {

class OptionsMenuTest : public MenuFixture {
protected:
    static constexpr uint32_t SHIFT = 16, R = 82;

    void SetUp() override {
        MenuFixture::SetUp();
        // EntriesOpenTheirScreens replaces this static factory, so the value found here is kept
        // and put back in TearDown; otherwise the replacement would stay in force for later tests.
        layoutScreen_ = OptionsMenu::layoutScreen;
    }
    void TearDown() override {
        OptionsMenu::layoutScreen = layoutScreen_;
        MenuFixture::TearDown();
    }
    std::function<std::shared_ptr<flixel::FlxState>()> layoutScreen_;

    // Storing 0 before the screen is built makes the bottom line start at "0", also when a test
    // opens a second screen after working on a first.
    std::shared_ptr<OptionsMenu> open() {
        set("offset", 0);
        return show(std::make_shared<OptionsMenu>());
    }
    static std::vector<std::string> rows(const std::shared_ptr<OptionsMenu>& m) {
        std::vector<std::string> out;
        for (const auto& row : m->grpControls->members) out.push_back(row->text);
        return out;
    }
    static std::string bottom(const std::shared_ptr<OptionsMenu>& m) {
        return OptionsMenu::versionShit->text;
    }
    // Enters the category, then moves down to the entry.
    void enter(int category, int entry) {
        // Both counts are presses from the first row, so the category list must be showing with
        // its first row selected: enter(0, 5) presses ENTER at once, then DOWN five times, and
        // ends on "Scroll Speed".
        for (int i = 0; i < category; ++i) press(DOWN);
        press(ENTER);
        for (int i = 0; i < entry; ++i) press(DOWN);
    }
    // Keeps the key down for the given frames, then runs one more with it released, so that the
    // next hold of the same key counts as a new press.
    void hold(uint32_t code, int frames) {
        key(code, true);
        // The parameter hides the fixture's method of the same name, hence the explicit this.
        this->frames(frames);
        key(code, false);
        this->frames(1);
    }
    // Reads an int or a float alike; tests that care about the stored type ask isInt() or
    // isFloat() themselves.
    static double offset() { return flixel::FlxG::save->data.get("offset").asFloat(); }
};

TEST_F(OptionsMenuTest, OpensOnTheCategoriesWithTheOffsetLineSlidingUp) {
    auto m = open();
    EXPECT_EQ(OptionsMenu::instance, m.get());
    EXPECT_FALSE(logged("menuDesat")) << "the background is in the pack";
    EXPECT_EQ(rows(m), (std::vector<std::string>{"Gameplay", "Appearance", "Misc"}));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(m->grpControls->members[i]->alpha, 1) << "no selection refresh before the first input";
    EXPECT_EQ(timesRequested("assets/sounds/scrollMenu.ogg"), 0) << "before any input";
    EXPECT_EQ(bottom(m), "Offset (Left, Right, Shift for slow): 0 - Description - none");
    EXPECT_GT(OptionsMenu::versionShit->y, FlxG::height) << "below the screen at first";
    // The positions below are compared exactly, so the wait has to outlast the slide.
    seconds(2.1);
    EXPECT_EQ(OptionsMenu::versionShit->y, FlxG::height - 18);
    EXPECT_EQ(m->blackBorder->y, FlxG::height - 18);
    EXPECT_EQ(m->blackBorder->alpha, 0.5);
}

TEST_F(OptionsMenuTest, SelectionWrapsAndThePadPlaysTheScrollSoundTwice) {
    auto m = open();
    // UP from row 0 wraps to row 2, the last of the three categories, and DOWN from there wraps
    // back to 0.
    press(UP);
    EXPECT_EQ(m->curSelected, 2);
    EXPECT_EQ(m->grpControls->members[2]->alpha, 1);
    EXPECT_EQ(m->grpControls->members[0]->alpha, 0.6);
    EXPECT_EQ(bottom(m), "Offset (Left, Right, Shift for slow): 0 - Description - Please select a category");
    press(DOWN);
    EXPECT_EQ(m->curSelected, 0);

    auto pad = connect();
    frames(1);
    // The key presses above may have asked for the scroll sound too; clearing the list leaves just
    // the requests of the one pad press to count.
    requested.clear();
    pad->setButton(Button::DPAD_DOWN, true);
    frames(1);
    pad->setButton(Button::DPAD_DOWN, false);
    frames(1);
    EXPECT_EQ(m->curSelected, 1);
    EXPECT_EQ(timesRequested("assets/sounds/scrollMenu.ogg"), 2);
}

TEST_F(OptionsMenuTest, LeftAndRightMoveTheOffsetPerFrameOrPerPressWithShift) {
    auto m = open();
    hold(RIGHT, 3);
    EXPECT_EQ(bottom(m).substr(0, 41), "Offset (Left, Right, Shift for slow): 0.3");
    key(SHIFT, true);
    // With shift, three frames held right add a single 0.1 and two held left take a single 0.1
    // away, so the offset is 0.3 again. Stepping per frame would give 0.3 + 0.3 - 0.2 = 0.4.
    hold(RIGHT, 3);
    hold(LEFT, 2);
    key(SHIFT, false);
    EXPECT_NEAR(offset(), 0.3, 1e-9) << "one step per press with shift";
    EXPECT_TRUE(FlxG::save->data.get("offset").isFloat());

    // The line shows at most two decimals, so 0.125 reads "0.13", while a whole number has no
    // decimal point.
    for (auto [stored, shown] : {std::pair<Dynamic, const char*>{0.125, "0.13"}, {2, "2"}, {-0.5, "-0.5"}}) {
        set("offset", stored);
        frames(1);
        EXPECT_EQ(bottom(m),
                  std::string("Offset (Left, Right, Shift for slow): ") + shown + " - Description - none");
    }
    // R puts the offset back to the int 0, not to a float zero, so the type is checked beside the
    // value.
    key(R, true);
    frames(1);
    EXPECT_EQ(FlxG::save->data.get("offset"), Dynamic(0));
    EXPECT_TRUE(FlxG::save->data.get("offset").isInt());
    key(R, false);
    frames(1);
    EXPECT_EQ(bottom(m), "Offset (Left, Right, Shift for slow): 0 - Description - none");
}

TEST_F(OptionsMenuTest, CategoriesListTheirEntriesAndTogglesRedrawTheirRow) {
    set("downscroll", false);
    auto m = open();
    enter(0, 0);
    EXPECT_EQ(rows(m),
              (std::vector<std::string>{"Key Bindings", "Upscroll", "No Ghost Tapping", "Safe Frames",
                                        "FPS Cap", "Scroll Speed", "Accuracy Mode: Complex",
                                        "Reset Button off", "Customize Gameplay"}));
    EXPECT_EQ(bottom(m), "Offset (Left, Right, Shift for slow): 0 - Description - ")
        << "the key entry has none";
    press(DOWN);
    // Emptied so that the "Downscroll" line looked for below can come from this press alone.
    log.clear();
    press(ENTER);
    EXPECT_EQ(FlxG::save->data.get("downscroll"), Dynamic(true));
    EXPECT_EQ(m->grpControls->members[1]->text, "Downscroll");
    EXPECT_TRUE(logged("Downscroll"));
    EXPECT_EQ(bottom(m),
              "Offset (Left, Right, Shift for slow): 0 - Description - Change the layout of the strumline.");
    // A toggle has no value to step, so these keys still reach the offset: two frames without
    // shift add 2 x 0.1.
    hold(RIGHT, 2);
    EXPECT_EQ(FlxG::save->data.get("downscroll"), Dynamic(true)) << "left and right move the offset here";
    EXPECT_NEAR(offset(), 0.2, 1e-9);

    press(ESCAPE);
    EXPECT_EQ(rows(m), (std::vector<std::string>{"Gameplay", "Appearance", "Misc"}));
    EXPECT_EQ(m->curSelected, 0);
    EXPECT_FALSE(m->isCat);
    press(DOWN);
    press(DOWN);
    press(ENTER);
    EXPECT_EQ(rows(m).size(), 8u);
    EXPECT_EQ(rows(m)[7], "BotPlay off");

    // Both keys go down in the same frame while the third category is open. Back is handled first
    // and selects row 0 of the category list, then accept enters that row, so the screen ends in
    // "Gameplay" and not in the category list.
    key(ESCAPE, true);
    key(ENTER, true);
    frames(1);
    key(ESCAPE, false);
    key(ENTER, false);
    frames(1);
    EXPECT_TRUE(m->isCat) << "back, then accept enters the first category";
    EXPECT_EQ(rows(m)[0], "Key Bindings");
}

TEST_F(OptionsMenuTest, SteppedEntriesStepPerPressOrEveryFrameWithShift) {
    set("scrollSpeed", 1);
    auto m = open();
    enter(0, 5);
    EXPECT_EQ(bottom(m),
              "Current Scroll Speed: 1 - Description - Change your scroll speed (1 = Chart dependent)");
    // Shift works the other way round here than for the offset: without it three held frames are
    // one step, 1 to 1.1, and with it each frame steps, 1.1 to 1.4.
    hold(RIGHT, 3);
    EXPECT_EQ(bottom(m).substr(0, 25), "Current Scroll Speed: 1.1");
    key(SHIFT, true);
    hold(RIGHT, 3);
    key(SHIFT, false);
    EXPECT_EQ(bottom(m).substr(0, 25), "Current Scroll Speed: 1.4");
    EXPECT_NEAR(offset(), 0, 1e-9) << "the offset stays";
    press(ENTER);
    EXPECT_EQ(m->grpControls->members[5]->text, "Scroll Speed");
}

TEST_F(OptionsMenuTest, EntriesOpenTheirScreens) {
    auto m = open();
    enter(0, 0);
    press(ENTER);
    ASSERT_TRUE(std::dynamic_pointer_cast<KeyBindMenu>(m->subState))
        << "the key-binding screen over this one";
    EXPECT_EQ(m->grpControls->members[0]->text, "Key Bindings");
    EXPECT_FALSE(m->acceptInput) << "the key-binding screen holds the input";
    // Input returns to the options as soon as the key-binding screen is left, but that screen
    // remains the sub-state until its fade has ended, hence the wait before the next check.
    press(ESCAPE);
    EXPECT_TRUE(m->acceptInput);
    seconds(1.2);
    EXPECT_FALSE(m->subState) << "closed after its fade";

    OptionsMenu::layoutScreen = [] { return std::make_shared<PlaceholderState>("layout"); };
    // The selection is still on row 0 after the key-binding screen, so eight presses reach the
    // ninth row, "Customize Gameplay".
    for (int i = 0; i < 8; ++i) press(DOWN);
    log.clear();
    press(ENTER);
    frames(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "switch"), 1);
    auto layout = std::dynamic_pointer_cast<PlaceholderState>(FlxG::get_state());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->target, "layout");
    EXPECT_EQ(OptionsMenu::instance, nullptr) << "the static goes with its screen";

    m = open();
    enter(2, 1);
    press(ENTER);
    frames(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<LoadReplayState>(FlxG::get_state()));
    press(ESCAPE);
    frames(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<OptionsMenu>(FlxG::get_state())) << "the replay list comes back";

    press(ESCAPE);
    frames(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state()));
}

TEST_F(OptionsMenuTest, TheSaveFileIsWrittenOnlyInFramesThatChangedIt) {
    ASSERT_TRUE(FlxG::save->bind("groovix", std::string("quietfox42")));
    auto m = open();
    // Taken after opening, so that writes made while the screen starts do not count.
    const int before = m->flushes;
    frames(5);
    EXPECT_EQ(m->flushes, before) << "nothing changed";
    // The key goes down for exactly one frame, which pins the write to the frame of the change;
    // hold() would have run the release frame too before the count could be read.
    key(RIGHT, true);
    game.frame(17);
    EXPECT_EQ(m->flushes, before + 1) << "written in the frame of the change";
    key(RIGHT, false);
    frames(3);
    EXPECT_EQ(m->flushes, before + 1);

    // Decodes the bytes on disk instead of asking the record in memory, which would hold the new
    // offset even if nothing had been written.
    auto store = platform::SharedObject::getLocal("groovix", std::string("quietfox42"));
    std::ifstream file(store->get_filePath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NEAR(platform::SharedObject::decode(bytes).get("offset").asFloat(), 0.1, 1e-9);

    set("offset", 0.1);  // the same value again writes nothing
    frames(1);
    EXPECT_EQ(m->flushes, before + 1);
    set("offset", 1.0);
    set("offset", 0.1);  // changed and back within one frame: nothing to write
    // Whether to write depends on the content found in the frame, not on how often a value was
    // set: 0.1 to 1.0 and back to 0.1 leaves nothing to do.
    frames(1);
    EXPECT_EQ(m->flushes, before + 1);
}

}  // namespace
