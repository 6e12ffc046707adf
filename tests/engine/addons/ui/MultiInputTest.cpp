/*
 * Checks inputs made of one main key, button or stick direction plus optional lists of combos and
 * forbiddens. The tests change the state of a keyboard or an injected controller, advance a frame,
 * and then ask the multi-input objects whether they are pressed, just pressed or just released.
 * Since the answers hold for one frame, the order of state changes and steps is part of each test.
 * Parsing of stick names and comparison of two inputs are covered as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxMultiGamepad.h"
#include "engine/addons/ui/FlxMultiGamepadAnalogStick.h"
#include "engine/addons/ui/FlxMultiKey.h"
#include "engine/core/FlxG.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "tests/engine/input/gamepad/GamepadFixture.h"

using flixel::FlxG;
using flixel::addons::ui::FlxBaseMultiInput;
using flixel::addons::ui::FlxMultiGamepad;
using flixel::addons::ui::FlxMultiGamepadAnalogStick;
using flixel::addons::ui::FlxMultiKey;
using flixel::addons::ui::XY;
using Key = flixel::input::keyboard::FlxKey;
using ID = flixel::input::gamepad::FlxGamepadInputID;
using Inputs = FlxBaseMultiInput::Inputs;

namespace {

// A keyboard of its own beside the injected controllers; step() advances both.
class MultiInputTest : public GamepadFixture {
protected:
    // FlxMultiKey objects are built without a keyboard argument, so the test's keyboard is
    // installed in FlxG::keys. The member keeps a second reference through which the tests drive
    // it.
    void SetUp() override {
        GamepadFixture::SetUp();
        keys = std::make_shared<flixel::input::keyboard::FlxKeyboard>();
        FlxG::keys = keys;
    }
    // Undone in the reverse order of SetUp: the global is cleared before the base fixture is torn
    // down, so no later test finds this keyboard.
    void TearDown() override {
        keys->destroy();
        FlxG::keys = nullptr;
        GamepadFixture::TearDown();
    }
    // Changes the key's state without advancing a frame; tests call stepAll() before they read the
    // result.
    void key(int32_t code, bool down) { keys->updateKeyStates(code, down); }
    void stepAll() {
        keys->update();
        step();
    }

    std::shared_ptr<flixel::input::keyboard::FlxKeyboard> keys;
};

}  // namespace

// Each row tells which keys are held besides TAB and whether TAB then counts. A combo list passes
// when at least one of its keys is held, and a forbidden list blocks when one of its keys is held.
TEST_F(MultiInputTest, KeyChordTruthTable) {
    struct Case {
        const char* name;
        Inputs combos, forbiddens;
        std::vector<int32_t> held;
        bool fires;
    };
    // An absent list and an empty one differ. With nullopt combos TAB fires alone, while an empty
    // combo list demands a match that no key can give, so it never fires. When both lists match,
    // the forbidden wins.
    const Case cases[] = {
        {"combo held", std::vector<int32_t>{Key::SHIFT}, std::nullopt, {Key::SHIFT}, true},
        {"combo not held", std::vector<int32_t>{Key::SHIFT}, std::nullopt, {}, false},
        {"either combo", std::vector<int32_t>{Key::SHIFT, Key::CONTROL}, std::nullopt, {Key::CONTROL}, true},
        {"forbidden held", std::nullopt, std::vector<int32_t>{Key::SHIFT}, {Key::SHIFT}, false},
        {"forbidden not held", std::nullopt, std::vector<int32_t>{Key::SHIFT}, {}, true},
        {"other key beside a forbidden",
         std::nullopt,
         std::vector<int32_t>{Key::SHIFT},
         {Key::CONTROL},
         true},
        {"empty combos never pass", std::vector<int32_t>{}, std::nullopt, {}, false},
        {"no lists", std::nullopt, std::nullopt, {Key::SHIFT}, true},
        {"combo and forbidden",
         std::vector<int32_t>{Key::SHIFT},
         std::vector<int32_t>{Key::CONTROL},
         {Key::SHIFT, Key::CONTROL},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlxMultiKey tab(Key::TAB, c.combos, c.forbiddens);
        // The other keys go down a frame ahead of TAB, so they are already held when TAB arrives
        // and cannot fire the chord by themselves.
        for (int32_t k : c.held) key(k, true);
        stepAll();
        EXPECT_FALSE(tab.justPressed());
        key(Key::TAB, true);
        stepAll();  // the frame that sees the key go down
        EXPECT_EQ(tab.justPressed(), c.fires);
        EXPECT_EQ(tab.pressed(), c.fires);
        // One frame later the key is no longer new: justPressed() drops while pressed() keeps its
        // answer.
        stepAll();
        EXPECT_FALSE(tab.justPressed());
        EXPECT_EQ(tab.pressed(), c.fires);
        // The keyboard is shared by all rows. One frame sees the releases and a second lets the
        // just-released state pass, so the next row starts with idle keys.
        key(Key::TAB, false);
        for (int32_t k : c.held) key(k, false);
        stepAll();
        stepAll();
    }
}

// SHIFT goes up a full frame before TAB does, and the release of TAB is still reported. The combo
// is needed for a press but not for a release.
TEST_F(MultiInputTest, AReleaseCountsAfterTheComboWasLetGo) {
    FlxMultiKey tab(Key::TAB, std::vector<int32_t>{Key::SHIFT});
    key(Key::SHIFT, true);
    stepAll();
    key(Key::TAB, true);
    stepAll();
    key(Key::SHIFT, false);
    stepAll();
    key(Key::TAB, false);
    stepAll();
    EXPECT_TRUE(tab.justReleased());
    // A forbidden still blocks it.
    FlxMultiKey guarded(Key::TAB, std::nullopt, std::vector<int32_t>{Key::CONTROL});
    // Lets the earlier release of TAB pass, so that the next press and release are new ones.
    stepAll();
    key(Key::TAB, true);
    stepAll();
    // CONTROL goes down in the same frame in which TAB comes up.
    key(Key::CONTROL, true);
    key(Key::TAB, false);
    stepAll();
    // The plain TAB input proves that the release did happen in this frame, so the false result
    // below is due to the forbidden key.
    EXPECT_TRUE(FlxMultiKey(Key::TAB).justReleased());
    EXPECT_FALSE(guarded.justReleased());
}

TEST_F(MultiInputTest, GamepadButtonChords) {
    auto device = connect();
    step();
    auto g = pad();
    ASSERT_TRUE(g);
    FlxMultiGamepad a(g, ID::A, std::vector<int32_t>{ID::LEFT_SHOULDER});
    FlxMultiGamepad any(g, ID::ANY);
    FlxMultiGamepad none(g, ID::NONE);
    // NONE counts as pressed as long as no button is down, the opposite of ANY.
    EXPECT_TRUE(none.pressed());
    device->setButton(Button::A, true);
    step();
    // Button A alone does not satisfy the chord, though the input for any button sees it.
    EXPECT_FALSE(a.justPressed());
    EXPECT_TRUE(any.justPressed());
    EXPECT_FALSE(none.pressed());
    // A is let go and pressed again with the shoulder button already down, since a just-press
    // needs a fresh transition of A.
    device->setButton(Button::A, false);
    device->setButton(Button::LEFT_SHOULDER, true);
    step();
    device->setButton(Button::A, true);
    step();
    EXPECT_TRUE(a.justPressed());
    EXPECT_TRUE(a.pressed());

    // An input the model has no raw id for, and no controller at all: never.
    EXPECT_FALSE(FlxMultiGamepad(g, ID::EXTRA_3).pressed());
    FlxMultiGamepad lost(nullptr, ID::A);
    EXPECT_FALSE(lost.pressed());
    EXPECT_FALSE(lost.justPressed());
    // Without a controller both list checks give false, even though this input has neither combos
    // nor forbiddens.
    EXPECT_FALSE(lost.checkCombos(false));
    EXPECT_FALSE(lost.checkForbiddens(false));
}

TEST_F(MultiInputTest, StickDirectionsPassTheDeadZoneStrictly) {
    auto device = connect();
    step();
    auto g = pad();
    ASSERT_TRUE(g);
    // The rows below are written around this value, so the test stops here if the default dead
    // zone differs.
    ASSERT_DOUBLE_EQ(g->get_deadZone(), 0.15);
    FlxMultiGamepadAnalogStick plus(g,
                                    *FlxMultiGamepadAnalogStick::getStickInput("left_analog_stick_x_plus"));
    FlxMultiGamepadAnalogStick minus(g,
                                     *FlxMultiGamepadAnalogStick::getStickInput("LEFT_ANALOG_STICK_X_MINUS"));
    struct Case {
        double v;
        bool plus, minus;
    };
    // A value equal to the dead zone does not count: 0.15 is still at rest, while 0.1501 presses
    // plus and -0.1501 presses minus.
    for (const Case& c : {Case{0.15, false, false}, Case{0.1501, true, false}, Case{-0.1501, false, true},
                          Case{-0.15, false, false}, Case{0.9, true, false}}) {
        SCOPED_TRACE(c.v);
        device->setAxis(Axis::LEFT_X, c.v);
        step();
        EXPECT_EQ(plus.pressed(), c.plus);
        EXPECT_EQ(minus.pressed(), c.minus);
    }
    // Moving onto the stick is a just-press in that frame only.
    device->setAxis(Axis::LEFT_X, 0);
    // The last row left the stick at 0.9, where plus is already held. A frame at rest makes the
    // move to 0.8 a new press.
    step();
    device->setAxis(Axis::LEFT_X, 0.8);
    step();
    EXPECT_TRUE(plus.justPressed());
    EXPECT_FALSE(minus.justPressed());
    step();
    EXPECT_FALSE(plus.justPressed());

    // A plain button id has no axis to read, so such an input is never pressed.
    FlxMultiGamepadAnalogStick notAStick(g, {ID::A, XY::X, true});
    EXPECT_FALSE(notAStick.pressed());
    EXPECT_FALSE(FlxMultiGamepadAnalogStick(nullptr, {ID::LEFT_ANALOG_STICK, XY::X, true}).pressed());
}

TEST_F(MultiInputTest, StickNames) {
    struct Case {
        const char* name;
        int32_t id;
        XY axis;
        bool positive;
    };
    const Case cases[] = {
        {"left_analog_stick_x_minus", ID::LEFT_ANALOG_STICK, XY::X, false},
        {"Left_Analog_Stick_X_Plus", ID::LEFT_ANALOG_STICK, XY::X, true},
        {"LEFT_ANALOG_STICK_Y_MINUS", ID::LEFT_ANALOG_STICK, XY::Y, false},
        {"left_analog_stick_y_plus", ID::LEFT_ANALOG_STICK, XY::Y, true},
        {"right_analog_stick_x_minus", ID::RIGHT_ANALOG_STICK, XY::X, false},
        {"RIGHT_analog_stick_x_plus", ID::RIGHT_ANALOG_STICK, XY::X, true},
        {"right_analog_stick_y_minus", ID::RIGHT_ANALOG_STICK, XY::Y, false},
        {"right_analog_stick_Y_plus", ID::RIGHT_ANALOG_STICK, XY::Y, true},
    };
    for (const Case& c : cases) {
        auto s = FlxMultiGamepadAnalogStick::getStickInput(c.name);
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(s->id, c.id);
        EXPECT_EQ(s->axis, c.axis);
        EXPECT_EQ(s->positive, c.positive);
    }
    // A name must match as a whole apart from its case: the direction may not be left out, z is no
    // axis, and a leading space is not trimmed.
    for (const char* bad : {"", "left_analog_stick", "left_analog_stick_z_plus", " left_analog_stick_x_plus"})
        EXPECT_FALSE(FlxMultiGamepadAnalogStick::getStickInput(bad)) << bad;
}

// The left input equals the right one when every entry of its lists is also in the other's lists;
// extra entries on the right are ignored. So {SHIFT} equals {SHIFT, CONTROL}, but not the other
// way round. An absent list does not equal an empty one.
TEST_F(MultiInputTest, EqualsIsOneSided) {
    const std::vector<int32_t> shift{Key::SHIFT}, both{Key::SHIFT, Key::CONTROL}, none{};
    struct Case {
        const char* name;
        FlxMultiKey a, b;
        bool equal;
    };
    const Case cases[] = {
        {"same", FlxMultiKey(Key::TAB, shift), FlxMultiKey(Key::TAB, shift), true},
        {"fewer combos", FlxMultiKey(Key::TAB, shift), FlxMultiKey(Key::TAB, both), true},
        {"more combos", FlxMultiKey(Key::TAB, both), FlxMultiKey(Key::TAB, shift), false},
        {"null and empty", FlxMultiKey(Key::TAB), FlxMultiKey(Key::TAB, none), false},
        {"other input", FlxMultiKey(Key::TAB), FlxMultiKey(Key::ENTER), false},
        {"forbiddens one-sided", FlxMultiKey(Key::TAB, std::nullopt, shift),
         FlxMultiKey(Key::TAB, std::nullopt, both), true},
        {"forbiddens reversed", FlxMultiKey(Key::TAB, std::nullopt, both),
         FlxMultiKey(Key::TAB, std::nullopt, shift), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.a.equals(&c.b), c.equal) << c.name;
    // Both hold the same number 9, but a key and a gamepad button are different kinds of input and
    // are unequal in either direction.
    FlxMultiKey key9(9);
    FlxMultiGamepad pad9(nullptr, 9);
    EXPECT_FALSE(key9.equals(&pad9));
    EXPECT_FALSE(pad9.equals(&key9));
    EXPECT_FALSE(key9.equals(nullptr));
}
