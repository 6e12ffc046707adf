/*
 * Feeds key presses and pad input to the rebinding screen, opened as a substate over the options
 * screen, and compares the menu's lists, its text and the save file. The menu moves between
 * "select", "waiting" (for the new key) and "exiting", and the same key can mean different things
 * in each. KeyBinds::gamepad is static and decides whether the keyboard or the pad list is edited.
 * open() deletes the save file once the screen is up, so a null onDisk() means that nothing has
 * been written since.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "engine/core/GameFixture.h"
#include "engine/text/FlxText.h"
#include "input/KeyBinds.h"
#include "options/KeyBindMenu.h"
#include "options/OptionsMenu.h"
#include "platform/net/SharedObject.h"
#include "tests/source/menus/MenuFixture.h"
#include "tests/source/options/OwnSlot.h"

using flixel::FlxG;
using Binding = KeyBindMenu::Binding;

namespace {

constexpr uint32_t TAB = 9, BACKSPACE = 8, SPACE = 32, KEY_J = 74, KEY_S = 83, NUMPADONE = 97;
// The save fields: four for the keyboard, then four for the pad, each in the order left, down, up,
// right that also indexes keys and gpKeys.
const char* kAll[] = {"leftBind",   "downBind",   "upBind",   "rightBind",
                      "gpleftBind", "gpdownBind", "gpupBind", "gprightBind"};

// The screen over the options screen, on a save slot whose flushes reach a file.
class KeyBindTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The mode outlives the screen, so a test that switched it would otherwise change the next
        // one.
        KeyBinds::gamepad = false;
        // Erased before binding, so that no bindings left in an old file are loaded.
        OwnSlot::erase();
        ASSERT_TRUE(OwnSlot::bind());
        host = show(std::make_shared<OptionsMenu>());
    }
    void TearDown() override {
        KeyBinds::gamepad = false;
        MenuFixture::TearDown();
        // Erased last, so a file written while the fixture shuts down goes too.
        OwnSlot::erase();
    }
    // Opens the screen; the save file is then removed, so what the screen writes shows alone.
    std::shared_ptr<KeyBindMenu> open() {
        auto menu = std::make_shared<KeyBindMenu>();
        host->openSubState(menu);
        // One frame lets the options screen take up the substate before a test looks at it.
        game.frame(17);
        std::filesystem::remove(storeFile());
        return menu;
    }
    static platform::Dynamic onDisk() { return OwnSlot::onDisk(); }
    static std::string storeFile() { return OwnSlot::file(); }
    // Gives "null" for an absent field, so a cleared binding can be compared as plain text.
    static std::string onDiskText(const platform::Dynamic& record, const char* key) {
        const auto& v = record.get(key);
        return v.isNull() ? "null" : v.toString();
    }
    std::shared_ptr<OptionsMenu> host;
};

TEST_F(KeyBindTest, OpensOverTheOptionsWithDefaultsForEmptyBindings) {
    set("leftBind", std::string("J"));
    set("upBind", std::string("UP"));
    auto menu = open();
    // Left and up come from the save; down and right have no entry and show S and D.
    EXPECT_EQ(menu->keys, (std::array<Binding, 4>{"J", "S", "UP", "D"})) << "empty entries take the defaults";
    EXPECT_EQ(menu->gpKeys[0], Binding("DPAD_LEFT"));
    EXPECT_TRUE(FlxG::save->data.get("downBind").isNull()) << "defaults are shown, not written";
    EXPECT_FALSE(host->acceptInput) << "the options below take no input";
    // A lane bound to its own arrow lists it once: "UP: UP ARROW", where the others show the key
    // and then the arrow.
    EXPECT_EQ(
        menu->keyTextDisplay->text,
        "\n\n> LEFT: J / LEFT ARROW\n  DOWN: S / DOWN ARROW\n  UP: UP ARROW\n  RIGHT: D / RIGHT ARROW\n");
    EXPECT_EQ(menu->infoText->text, KeyBindMenu::modeText(false));
    EXPECT_DOUBLE_EQ(menu->blackBox->alpha, 0);
    // Long enough for the fade-in to end; the backdrop stops at 0.7 while the texts become opaque.
    seconds(1.5);
    EXPECT_NEAR(menu->blackBox->alpha, 0.7, 1e-9);
    EXPECT_DOUBLE_EQ(menu->keyTextDisplay->alpha, 1);
    EXPECT_DOUBLE_EQ(menu->infoText->alpha, 1);
}

TEST_F(KeyBindTest, ModeTextSaysWhatTheKeysDo) {
    EXPECT_EQ(
        KeyBindMenu::modeText(false),
        "Current Mode: KEYBOARD. Press TAB to switch\n(Escape to save, Backspace to restore the keyboard "
        "defaults. )");
    EXPECT_EQ(
        KeyBindMenu::modeText(true),
        "Current Mode: GAMEPAD. Press TAB to switch\n(LEFT Trigger to save, RIGHT Trigger to restore the "
        "keyboard defaults. START To change a keybind)");
}

// Keyboard scripts from the default bindings: the keys pressed, then what the list and the save
// file hold in the same frame.
TEST_F(KeyBindTest, KeyboardRebindingScripts) {
    // One script and its outcome. A nullopt in keys is a direction left without a key, which the
    // file holds as null.
    struct Case {
        const char* what;
        std::vector<uint32_t> script;
        std::array<Binding, 4> keys;
        std::vector<std::string> sounds;  // after the opening
    };
    // In the first case DOWN selects index 1, ENTER starts waiting and J lands in keys[1], with
    // one scrollMenu for each press. A refused key makes no sound and leaves the direction empty
    // instead of bringing the old key back, so {ENTER, SPACE} gives one sound and an empty left.
    const Case cases[] = {
        {"binds the pressed key",
         {DOWN, ENTER, KEY_J},
         {"A", "J", "W", "D"},
         {"scrollMenu", "scrollMenu", "scrollMenu"}},
        {"takes the key from another direction",
         {ENTER, KEY_S},
         {"S", std::nullopt, "W", "D"},
         {"scrollMenu", "scrollMenu"}},
        {"refuses SPACE", {ENTER, SPACE}, {std::nullopt, "S", "W", "D"}, {"scrollMenu"}},
        {"refuses TAB", {ENTER, TAB}, {std::nullopt, "S", "W", "D"}, {"scrollMenu"}},
        {"refuses BACKSPACE", {ENTER, BACKSPACE}, {std::nullopt, "S", "W", "D"}, {"scrollMenu"}},
        {"refuses the keypad",
         {UP, ENTER, NUMPADONE},
         {"A", "S", "W", std::nullopt},
         {"scrollMenu", "scrollMenu"}},
        {"ENTER while waiting gives the default",
         {ENTER, KEY_J, ENTER, ENTER},
         {"A", "S", "W", "D"},
         {"scrollMenu", "scrollMenu", "scrollMenu", "scrollMenu"}},
        {"binds the arrow of its own lane",
         {UP, UP, ENTER, UP},
         {"A", "S", "UP", "D"},
         {"scrollMenu", "scrollMenu", "scrollMenu", "scrollMenu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto menu = open();
        // Drops the requests made while opening, so the sounds below belong to the script.
        requested.clear();
        for (uint32_t k : c.script) press(k);
        EXPECT_EQ(menu->state, "select");
        EXPECT_EQ(menu->keys, c.keys);
        const auto disk = onDisk();
        const char* names[] = {"leftBind", "downBind", "upBind", "rightBind"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(onDiskText(disk, names[i]), c.keys[i].value_or("null")) << names[i];
        std::vector<std::string> sounds;
        // Cuts "assets/sounds/scrollMenu.ogg" down to "scrollMenu".
        for (const auto& id : requested) sounds.push_back(std::filesystem::path(id).stem().string());
        EXPECT_EQ(sounds, c.sounds);
        // Closed directly instead of with ESCAPE, which would save. All eight fields are then
        // emptied, because a rebinding writes the whole set, and the next case starts from the
        // defaults again.
        host->closeSubState();
        game.frame(17);
        for (const char* k : kAll) set(k, platform::Dynamic());
    }
}

TEST_F(KeyBindTest, SelectionWrapsAndTheListRedraws) {
    auto menu = open();
    // UP from entry 0 wraps to 3, and DOWN from 3 wraps back to 0.
    press(UP);
    EXPECT_EQ(menu->curSelected, 3);
    EXPECT_NE(menu->keyTextDisplay->text.find("> RIGHT: D / RIGHT ARROW"), std::string::npos);
    press(DOWN);
    EXPECT_EQ(menu->curSelected, 0);
    auto pad = connect();
    pad->setButton(Button::DPAD_UP, true);
    game.frame(17);
    EXPECT_EQ(menu->curSelected, 3);
    EXPECT_NE(menu->keyTextDisplay->text.find("> RIGHT"), std::string::npos) << "the pad redraws at once";
}

TEST_F(KeyBindTest, CancelPutsTheOldBindingBackAndWritesNothing) {
    auto menu = open();
    press(ENTER);
    // "?" marks the entry that waits for a key; it stands in the list itself, so a cancel has to
    // put the old value back.
    EXPECT_EQ(menu->keys[0], Binding("?"));
    EXPECT_NE(menu->keyTextDisplay->text.find("LEFT: ? / LEFT ARROW"), std::string::npos);
    requested.clear();
    // While waiting, ESCAPE cancels the rebinding; in "select" the same key saves and leaves.
    press(ESCAPE);
    EXPECT_EQ(menu->keys[0], Binding("A"));
    EXPECT_EQ(menu->state, "select");
    EXPECT_EQ(requested, std::vector<std::string>{"assets/sounds/confirmMenu.ogg"});
    EXPECT_TRUE(onDisk().isNull()) << "nothing written by a cancel";
}

TEST_F(KeyBindTest, LeavingSavesOnceAndClosesAfterTheFade) {
    auto menu = open();
    seconds(1.5);  // the screen's own fade-in is over
    press(ESCAPE);
    EXPECT_EQ(menu->state, "exiting");
    EXPECT_TRUE(host->acceptInput) << "the options take input again at once";
    const auto disk = onDisk();
    // Nothing was stored beforehand, so leaving fills in all eight fields with the defaults shown.
    for (const char* k : kAll) EXPECT_FALSE(disk.get(k).isNull()) << k;
    EXPECT_EQ(onDiskText(disk, "gpupBind"), "DPAD_UP");
    EXPECT_EQ(host->subState, menu) << "still fading";
    // The options screen below stays still through the fade: a key pressed then is not its.
    const int32_t before = host->curSelected;
    // The options already accept input, but they do not update under the open substate, so the
    // selection must not move.
    press(DOWN);
    EXPECT_EQ(host->curSelected, before);
    EXPECT_FALSE(host->persistentUpdate);
    // The texts are gone after 1 s, the backdrop after 1.1 s, and the screen closes with it.
    seconds(1.0);
    EXPECT_EQ(menu->keyTextDisplay->alpha, 0);
    EXPECT_EQ(menu->infoText->alpha, 0);
    EXPECT_GT(menu->blackBox->alpha, 0);
    EXPECT_EQ(host->subState, menu) << "the backdrop is still fading";
    // Carries the clock past the end of the backdrop's fade, which is what closes the substate.
    seconds(0.1);
    EXPECT_NE(host->subState, menu) << "closed once the backdrop faded";
    press(DOWN);
    EXPECT_EQ(host->curSelected, before + 1) << "the options take keys once it has closed";
}

TEST_F(KeyBindTest, LeavingWithNothingChangedDoesNotRewriteTheFile) {
    // Every field gets the up default first, and the lines below overwrite the other directions.
    // The save then holds exactly the eight defaults, so leaving finds no difference; with empty
    // fields it would write them.
    for (const char* k : kAll) set(k, std::string(k[0] == 'g' ? "DPAD_UP" : "W"));
    set("leftBind", std::string("A"));
    set("downBind", std::string("S"));
    set("rightBind", std::string("D"));
    set("gpleftBind", std::string("DPAD_LEFT"));
    set("gpdownBind", std::string("DPAD_DOWN"));
    set("gprightBind", std::string("DPAD_RIGHT"));
    auto menu = open();
    press(ESCAPE);
    EXPECT_TRUE(onDisk().isNull()) << "the stored bindings are the same";
}

TEST_F(KeyBindTest, BackspaceRestoresOnlyTheKeyboardDefaults) {
    set("leftBind", std::string("J"));
    set("gpleftBind", std::string("X"));
    auto menu = open();
    // In "select" BACKSPACE restores, saves and starts leaving in one press.
    press(BACKSPACE);
    EXPECT_EQ(menu->state, "exiting");
    const auto disk = onDisk();
    EXPECT_EQ(onDiskText(disk, "leftBind"), "A");
    // The pad entry keeps its stored X although the whole set was written.
    EXPECT_EQ(onDiskText(disk, "gpleftBind"), "X");
}

TEST_F(KeyBindTest, TabSwitchesTheModeWhichOutlivesTheScreen) {
    auto menu = open();
    press(TAB);
    EXPECT_TRUE(KeyBinds::gamepad);
    EXPECT_EQ(menu->infoText->text, KeyBindMenu::modeText(true));
    EXPECT_EQ(menu->keyTextDisplay->text,
              "\n\n> LEFT: DPAD_LEFT\n  DOWN: DPAD_DOWN\n  UP: DPAD_UP\n  RIGHT: DPAD_RIGHT\n");
    // The menu object is gone after this; the mode survives in the static alone.
    host->closeSubState();
    game.frame(17);
    auto again = open();
    EXPECT_EQ(again->infoText->text, KeyBindMenu::modeText(true));
}

TEST_F(KeyBindTest, GamepadRebinding) {
    KeyBinds::gamepad = true;
    auto pad = connect();
    auto menu = open();
    // Pressed right after opening, when START is still ignored. Without that, a START still held
    // from the screen before could begin a rebinding.
    pad->setButton(Button::START, true);
    game.frame(17);
    pad->setButton(Button::START, false);
    game.frame(17);
    EXPECT_EQ(menu->state, "select") << "START is held back for the first updates";
    // Enough updates for START to count; the same press now begins the rebinding.
    frames(10);
    pad->setButton(Button::START, true);
    game.frame(17);
    pad->setButton(Button::START, false);
    frames(2);
    EXPECT_EQ(menu->state, "waiting");
    EXPECT_EQ(menu->gpKeys[0], Binding("?"));
    // A button the pad's mapping has no name for is no binding: the entry keeps waiting.
    pad->setButton(Button::GUIDE, true);
    game.frame(17);
    pad->setButton(Button::GUIDE, false);
    game.frame(17);
    EXPECT_EQ(menu->state, "waiting");
    EXPECT_TRUE(onDisk().isNull());
    pad->setButton(Button::X, true);
    game.frame(17);
    pad->setButton(Button::X, false);
    game.frame(17);
    EXPECT_EQ(menu->state, "select");
    EXPECT_EQ(menu->gpKeys[0], Binding("X"));
    EXPECT_EQ(menu->keys, (std::array<Binding, 4>{"A", "S", "W", "D"})) << "the keyboard list is not touched";
    EXPECT_EQ(onDiskText(onDisk(), "gpleftBind"), "X");
    // Saving a pad button writes the keyboard fields too, here with their defaults.
    EXPECT_EQ(onDiskText(onDisk(), "leftBind"), "A");
}

TEST_F(KeyBindTest, GamepadStartWhileWaitingGivesTheDefault) {
    KeyBinds::gamepad = true;
    set("gpdownBind", std::string("Y"));
    auto pad = connect();
    auto menu = open();
    // The keyboard still moves the selection and starts a rebinding in gamepad mode.
    press(DOWN);
    press(ENTER);
    // Gets past the updates in which START is ignored.
    frames(12);
    pad->setButton(Button::START, true);
    game.frame(17);
    pad->setButton(Button::START, false);
    game.frame(17);
    // The default replaces the entry; the stored Y is not brought back, as a cancel would do.
    EXPECT_EQ(menu->gpKeys[1], Binding("DPAD_DOWN"));
    EXPECT_EQ(onDiskText(onDisk(), "gpdownBind"), "DPAD_DOWN");
}

// With gamepad mode on and no pad, a rebinding waits for one; keyboard keys never bind anything
// and "?" is never saved. ESCAPE cancels.
TEST_F(KeyBindTest, GamepadModeWithoutAPadWaitsAndNeverSavesTheMarker) {
    KeyBinds::gamepad = true;
    set("gpleftBind", std::string("B"));
    auto menu = open();
    press(ENTER);
    // ENTER gives no default here, unlike in keyboard mode: the entry waits for pad input alone.
    for (uint32_t k : {ENTER, KEY_J, SPACE}) press(k);
    EXPECT_EQ(menu->state, "waiting");
    EXPECT_EQ(menu->keys, (std::array<Binding, 4>{"A", "S", "W", "D"}));
    EXPECT_TRUE(onDisk().isNull());
    // The first ESCAPE cancels and the second, now in "select", saves and leaves.
    press(ESCAPE);
    EXPECT_EQ(menu->state, "select");
    EXPECT_EQ(menu->gpKeys[0], Binding("B"));
    EXPECT_EQ(menu->keys[0], Binding("A")) << "the old pad value never reaches the keyboard list";
    press(ESCAPE);
    EXPECT_EQ(onDiskText(onDisk(), "gpleftBind"), "B");
    EXPECT_EQ(onDiskText(onDisk(), "leftBind"), "A");
}

TEST_F(KeyBindTest, TriggersSaveOrRestoreAndAreRefusedAsBindings) {
    KeyBinds::gamepad = true;
    auto pad = connect();
    auto menu = open();
    frames(12);
    pad->setButton(Button::START, true);
    game.frame(17);
    pad->setButton(Button::START, false);
    frames(2);
    // Pulled while waiting, so the trigger counts as a refused binding: the entry is emptied and
    // the screen stays open. It is let go again before the next step.
    pad->setAxis(Axis::TRIGGER_LEFT, 1);
    game.frame(17);
    pad->setAxis(Axis::TRIGGER_LEFT, 0);
    game.frame(17);
    EXPECT_EQ(menu->gpKeys[0], std::nullopt) << "the screen's own trigger is refused";
    EXPECT_EQ(menu->state, "select");
    set("leftBind", std::string("J"));
    // Both the save and the open menu's list now hold J, so the A found later can come only from
    // the restore.
    menu->keys[0] = std::string("J");
    // Back in "select", where the right trigger acts as BACKSPACE does.
    pad->setAxis(Axis::TRIGGER_RIGHT, 1);
    game.frame(17);
    EXPECT_EQ(menu->state, "exiting");
    EXPECT_EQ(onDiskText(onDisk(), "leftBind"), "A") << "the right trigger restores the keyboard defaults";
}

TEST_F(KeyBindTest, LeftTriggerLeaves) {
    auto pad = connect();
    auto menu = open();
    // The mode is still keyboard here, and the trigger works without it. It also needs no settling
    // frames, unlike START.
    pad->setAxis(Axis::TRIGGER_LEFT, 1);
    game.frame(17);
    EXPECT_EQ(menu->state, "exiting");
    EXPECT_EQ(onDiskText(onDisk(), "leftBind"), "A");
}

}  // namespace
