/*
 * Checks how the names in the save slot become key and button bindings: a missing name or one that
 * names no input is replaced by its default, and the others are looked up whatever their case.
 * Constructing Controls runs both the check and the load, so a test fills the slot first and
 * builds the set afterwards. A set that already exists keeps its bindings until it is told to
 * reload, which the last test covers for player one.
 */
#include <gtest/gtest.h>

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/keyboard/FlxKey.h"
#include "input/KeyBinds.h"
#include "tests/source/input/ControlsFixture.h"

using flixel::input::gamepad::FlxGamepadInputID;
using flixel::input::keyboard::FlxKey;
using V = std::vector<int32_t>;
using Lines = std::vector<std::string>;

namespace {

class KeyBindsTest : public ControlsFixture {};

TEST_F(KeyBindsTest, AnEmptySlotGetsEveryDefaultWithItsTraceLine) {
    KeyBinds::keyCheck();
    // The closing summary is written after the repairs, so it already shows the defaults, in the
    // order left, down, up, right.
    EXPECT_EQ(log, (Lines{"No UP", "No DOWN", "No LEFT", "No RIGHT", "No GUP", "No GDOWN", "No GLEFT",
                          "No GRIGHT", "No KILL", "A-S-W-D"}));
    const std::pair<const char*, const char*> defaults[] = {
        {"upBind", "W"},
        {"downBind", "S"},
        {"leftBind", "A"},
        {"rightBind", "D"},
        {"killBind", "R"},
        {"gpupBind", "DPAD_UP"},
        {"gpdownBind", "DPAD_DOWN"},
        {"gpleftBind", "DPAD_LEFT"},
        {"gprightBind", "DPAD_RIGHT"},
    };
    for (const auto& [key, value] : defaults) EXPECT_EQ(data().get(key).toString(), value) << key;

    Controls controls("player0");
    // Each direction gets its saved key first and the matching arrow key second, while accept,
    // back and pause have no entry in the slot and use fixed keys. ENTER and ESCAPE each serve two
    // controls.
    EXPECT_EQ(controls.getInputsFor(Control::UP, Device::Keys()), (V{FlxKey::W, FlxKey::UP}));
    EXPECT_EQ(controls.getInputsFor(Control::DOWN, Device::Keys()), (V{FlxKey::S, FlxKey::DOWN}));
    EXPECT_EQ(controls.getInputsFor(Control::LEFT, Device::Keys()), (V{FlxKey::A, FlxKey::LEFT}));
    EXPECT_EQ(controls.getInputsFor(Control::RIGHT, Device::Keys()), (V{FlxKey::D, FlxKey::RIGHT}));
    EXPECT_EQ(controls.getInputsFor(Control::RESET, Device::Keys()), V{FlxKey::R});
    EXPECT_EQ(controls.getInputsFor(Control::ACCEPT, Device::Keys()),
              (V{FlxKey::Z, FlxKey::SPACE, FlxKey::ENTER}));
    EXPECT_EQ(controls.getInputsFor(Control::BACK, Device::Keys()), (V{FlxKey::BACKSPACE, FlxKey::ESCAPE}));
    EXPECT_EQ(controls.getInputsFor(Control::PAUSE, Device::Keys()),
              (V{FlxKey::P, FlxKey::ENTER, FlxKey::ESCAPE}));
    EXPECT_EQ(controls.getInputsFor(Control::UP, Device::Gamepad(0)), V{FlxGamepadInputID::DPAD_UP});
    EXPECT_EQ(controls.getInputsFor(Control::ACCEPT, Device::Gamepad(0)), V{FlxGamepadInputID::A});
    EXPECT_EQ(controls.getInputsFor(Control::PAUSE, Device::Gamepad(0)), V{FlxGamepadInputID::START});
    // The kill bind covers the keyboard alone. Y resets only through the default gamepad layout,
    // which the saved binds do not add.
    EXPECT_TRUE(controls.getInputsFor(Control::RESET, Device::Gamepad(0)).empty());
    EXPECT_TRUE(controls._cheat->inputs->empty());
}

TEST_F(KeyBindsTest, SavedNamesAreRepairedOrLookedUpInAnyCase) {
    struct Case {
        const char* saveKey;
        const char* saved;
        const char* after;  // the slot's value after the check
        bool traced;        // a "No ..." line for this bind
        Control control;
        int32_t bound;  // the saved key or button as bound
    };
    // The first two rows differ in case only: the upper-case NUMPADEIGHT is swapped for W without
    // a trace line, while the lower-case spelling is kept and binds the numpad key.
    const Case cases[] = {
        {"upBind", "NUMPADEIGHT", "W", false, Control::UP, FlxKey::W},
        {"upBind", "numpadeight", "numpadeight", false, Control::UP, FlxKey::NUMPADEIGHT},
        {"leftBind", "j", "j", false, Control::LEFT, FlxKey::J},
        // A name that is no key would bind -1, which fires while nothing is held: repaired.
        {"rightBind", "NOT A KEY", "D", true, Control::RIGHT, FlxKey::D},
        {"killBind", "NONE", "R", true, Control::RESET, FlxKey::R},
        {"gpleftBind", "PADDLE", "DPAD_LEFT", true, Control::LEFT, FlxGamepadInputID::DPAD_LEFT},
        {"gpupBind", "a", "a", false, Control::UP, FlxGamepadInputID::A},
    };
    for (const auto& c : cases) {
        flixel::FlxG::save->data = platform::Dynamic::record();
        // Fill in all nine defaults first, so that the one name changed below is the only
        // candidate for repair.
        KeyBinds::resetBinds();  // no player yet: only writes
        data().set(c.saveKey, c.saved);
        log.clear();
        Controls controls("player0");
        EXPECT_EQ(data().get(c.saveKey).toString(), c.after) << c.saveKey << " " << c.saved;
        // A check with nothing to repair still logs its summary line, so a repair shows as more
        // than one line.
        const bool traced = log.size() > 1;
        EXPECT_EQ(traced, c.traced) << c.saveKey << " " << c.saved;
        const bool gamepad = std::string(c.saveKey).starts_with("gp");
        auto bound = controls.getInputsFor(c.control, gamepad ? Device::Gamepad(0) : Device::Keys());
        ASSERT_FALSE(bound.empty());
        // The saved bind comes before the fixed arrow key, so the front entry is the one under
        // test.
        EXPECT_EQ(bound.front(), c.bound) << c.saveKey << " " << c.saved;
    }
}

TEST_F(KeyBindsTest, ABindThatNamesNoKeyNoLongerFiresWhileNothingIsHeld) {
    KeyBinds::resetBinds();
    data().set("rightBind", "NOT A KEY");
    Controls controls("player0");
    tick();
    tick();
    EXPECT_FALSE(controls.get_RIGHT());
    // D is the default for right, so this shows that the bad name was replaced and not merely
    // dropped.
    key(FlxKey::D, true);
    tick();
    EXPECT_TRUE(controls.get_RIGHT());
}

TEST_F(KeyBindsTest, RepeatedNamesBindTwice) {
    KeyBinds::resetBinds();
    data().set("upBind", "UP");
    data().set("gpupBind", "A");
    Controls controls("player0");
    // The saved name equals the fixed arrow key, and the repeat is kept.
    EXPECT_EQ(controls.getInputsFor(Control::UP, Device::Keys()), (V{FlxKey::UP, FlxKey::UP}));
    // Saving A for up does not take it from accept: one button then drives both controls.
    EXPECT_EQ(controls.getInputsFor(Control::UP, Device::Gamepad(0)), V{FlxGamepadInputID::A});
    EXPECT_EQ(controls.getInputsFor(Control::ACCEPT, Device::Gamepad(0)), V{FlxGamepadInputID::A});
}

TEST_F(KeyBindsTest, ResetWritesTheDefaultsAndReloadsPlayerOne) {
    // The player must exist before resetBinds(), which otherwise writes the slot and has no set to
    // reload.
    PlayerSettings::init();
    data().set("upBind", "I");
    PlayerSettings::player1->controls->loadKeyBinds();
    EXPECT_EQ(PlayerSettings::player1->controls->getInputsFor(Control::UP, Device::Keys()),
              (V{FlxKey::I, FlxKey::UP}));
    KeyBinds::resetBinds();
    EXPECT_EQ(data().get("upBind").toString(), "W");
    EXPECT_EQ(PlayerSettings::player1->controls->getInputsFor(Control::UP, Device::Keys()),
              (V{FlxKey::W, FlxKey::UP}));
}

}  // namespace
