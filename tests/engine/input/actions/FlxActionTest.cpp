/*
 * Exercises digital and analog actions against simulated keyboard, mouse, wheel, gamepad and
 * wrapped inputs. Most tests change a device, call tick() and only then ask the action, because an
 * action evaluates its inputs at most once per tick and repeats the stored answer until the next
 * one. Where exact values matter, an input is driven directly through its update methods and asked
 * with check(nullptr), which leaves the action and its clock out. Two small local inputs replace
 * real devices, one counting calls and one supplying constant axis values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/FlxInput.h"
#include "engine/input/actions/FlxAction.h"
#include "engine/input/actions/FlxActionAnalog.h"
#include "engine/input/actions/FlxActionDigital.h"
#include "engine/input/actions/FlxActionInputAnalog.h"
#include "engine/input/actions/FlxActionInputAnalogGamepad.h"
#include "engine/input/actions/FlxActionInputAnalogMouseMotion.h"
#include "engine/input/actions/FlxActionInputAnalogMousePosition.h"
#include "engine/input/actions/FlxActionInputDigitalGamepad.h"
#include "engine/input/actions/FlxActionInputDigitalIFlxInput.h"
#include "engine/input/actions/FlxActionInputDigitalKeyboard.h"
#include "engine/input/actions/FlxActionInputDigitalMouse.h"
#include "engine/input/actions/FlxActionInputDigitalMouseWheel.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/mouse/FlxMouseButton.h"
#include "tests/engine/input/actions/ActionFixture.h"

using namespace flixel::input::actions;
using flixel::FlxG;
using GID = flixel::input::gamepad::FlxGamepadInputID;

namespace {

class FlxActionTest : public ActionFixture {};

// An input that counts how often it is sampled and asked.
class CountingInput : public FlxActionInputDigital {
public:
    explicit CountingInput(bool answer)
        : FlxActionInputDigital(FlxInputDevice::OTHER, 0, 1), answer(answer) {}
    void update() override { ++updates; }
    // The action argument is ignored, so the answer is the same whichever action asks.
    bool check(FlxAction*) override {
        ++checks;
        return answer;
    }
    bool answer;
    int updates = 0;
    int checks = 0;
};

// An analog input with fixed values that always passes.
class FixedAnalog : public FlxActionInputAnalog {
public:
    // x and y are inherited, so they are assigned in the body; an initialiser list cannot set
    // members of a base class.
    FixedAnalog(double vx, double vy) : FlxActionInputAnalog(FlxInputDevice::OTHER, 0, 1) {
        x = vx;
        y = vy;
    }
    bool check(FlxAction* action) override {
        // Each axis is written only while it is still empty, so the first input asked wins and
        // later ones leave the values alone. The action is dereferenced without a test and must
        // not be null here.
        if (!action->_x) action->_x = x;
        if (!action->_y) action->_y = y;
        return true;
    }
};

}  // namespace

TEST_F(FlxActionTest, EvaluatesOncePerTick) {
    auto input = std::make_shared<CountingInput>(true);
    FlxActionDigital action("jump");
    action.addGenericInput(input);
    EXPECT_FALSE(action.check());  // tick 0 equals the initial timestamp
    // A cached answer skips sampling too, so the input has not been touched yet.
    EXPECT_EQ(input->updates, 0);
    tick();
    int calls = 0;
    action.callback = [&](FlxActionDigital*) { ++calls; };
    EXPECT_TRUE(action.check());
    EXPECT_TRUE(action.check());
    EXPECT_TRUE(action.check());
    // Three checks in one tick cost one update and one check of the input; the second and third
    // reuse the stored answer.
    EXPECT_EQ(input->updates, 1);
    EXPECT_EQ(input->checks, 1);
    EXPECT_EQ(calls, 3);  // the callback runs on every true answer
    EXPECT_TRUE(action.triggered);
}

TEST_F(FlxActionTest, InputListRules) {
    FlxActionDigital action;
    EXPECT_EQ(action.name, "");
    // Each addKey call makes an input of its own, so equal arguments still give two entries.
    // Adding the same shared pointer twice counts once and a null pointer is not stored, which
    // makes 2 + 1 + 0 = 3 below.
    action.addKey(65, S::PRESSED).addKey(65, S::PRESSED);
    EXPECT_EQ(action.inputs->size(), 2u);
    auto shared = std::make_shared<CountingInput>(false);
    action.add(shared).add(shared);
    action.addGenericInput(nullptr);
    EXPECT_EQ(action.inputs->size(), 3u);
    EXPECT_TRUE(action.checkExists(shared));
    shared->destroy();
    // Without a new tick check() would answer from its cache and never walk the list.
    tick();
    action.check();
    EXPECT_EQ(action.inputs->size(), 2u);  // dropped, not asked
    EXPECT_EQ(shared->checks, 0);
    action.removeAll();
    EXPECT_TRUE(action.inputs->empty());
    action.destroy();
    // destroy() removes the list itself, not just its entries, so a later check() has to cope with
    // an absent list and answers false.
    EXPECT_FALSE(action.inputs.has_value());
    tick();
    EXPECT_FALSE(action.check());

    FlxActionDigital a("x");
    FlxActionAnalog b("x");
    // Matching ignores the kind of action: a digital and an analog action with one name match
    // until their Steam handles differ.
    EXPECT_TRUE(a.match(b));
    b.steamHandle = 3;
    EXPECT_FALSE(a.match(b));
    EXPECT_EQ(a.toString(), "FlxAction(DIGITAL) name:x");
}

TEST_F(FlxActionTest, AnalogValuesComeFromTheNewestPassingInput) {
    FlxActionAnalog action("move");
    action.add(std::make_shared<FixedAnalog>(1, 2)).add(std::make_shared<FixedAnalog>(3, 4));
    tick();
    action.update();
    // An input fills only empty axes, so reading 3,4 and not 1,2 shows that the input added last
    // is asked first.
    EXPECT_EQ(action.get_x(), 3);
    EXPECT_EQ(action.get_y(), 4);
    EXPECT_EQ(action.toString(), "FlxAction(ANALOG) name:move x/y:3,4");
    action.check();  // same tick: cached answer, values cleared
    // The getter turns an empty axis into 0 while toString() prints null, so a 0 from get_x()
    // alone does not tell a centred axis from a missing value.
    EXPECT_EQ(action.get_x(), 0);
    EXPECT_EQ(action.toString(), "FlxAction(ANALOG) name:move x/y:null,null");
}

TEST_F(FlxActionTest, KeyboardInputFollowsTheKey) {
    FlxActionDigital pressed, released, justPressed, anyJust;
    pressed.addKey(65, S::PRESSED);
    released.addKey(65, S::RELEASED);
    justPressed.addKey(65, S::JUST_PRESSED);
    // The id -2 is not tied to one key: the press of key 65 below is enough to satisfy it.
    anyJust.addKey(-2, S::JUST_PRESSED);
    tick();
    EXPECT_FALSE(pressed.check());
    EXPECT_TRUE(released.check());
    key(65, true);
    // The actions have already answered in the current tick, so they would miss the key change
    // without this step.
    tick();
    EXPECT_TRUE(pressed.check());
    EXPECT_TRUE(justPressed.check());
    EXPECT_TRUE(anyJust.check());
    EXPECT_FALSE(released.check());
    // With no new key event this tick ages the key from just pressed to pressed. PRESSED accepts
    // both stages, JUST_PRESSED only the first.
    tick();
    EXPECT_TRUE(pressed.check());
    EXPECT_FALSE(justPressed.check());
    EXPECT_FALSE(anyJust.check());
    key(65, false);
    tick();
    EXPECT_TRUE(released.check());
    EXPECT_FALSE(pressed.check());
}

TEST_F(FlxActionTest, MouseAndWheelInputs) {
    FlxActionDigital left, bad0, bad4;
    // Mouse buttons have negative ids, with -1 for the left one. The ids 0 and -4 name no button
    // and must fail even for RELEASED, which an absent button could otherwise seem to satisfy.
    left.addMouse(-1, S::PRESSED);
    bad0.addMouse(0, S::RELEASED);
    bad4.addMouse(-4, S::RELEASED);
    FlxG::mouse->_leftButton->press();
    tick();
    EXPECT_TRUE(left.check());
    EXPECT_FALSE(bad0.check());
    EXPECT_FALSE(bad4.check());

    FlxActionDigital wheelJust, wheelPressed, wheelJustReleased, wheelReleased, negative;
    wheelJust.addMouseWheel(true, S::JUST_PRESSED);
    wheelPressed.addMouseWheel(true, S::PRESSED);
    wheelJustReleased.addMouseWheel(true, S::JUST_RELEASED);
    wheelReleased.addMouseWheel(true, S::RELEASED);
    // false selects the opposite direction, so a wheel value of +3 leaves this action unsatisfied.
    negative.addMouseWheel(false, S::PRESSED);
    // Every action is asked in every tick: an input only advances when its action is evaluated.
    auto askAll = [&] {
        // Braced elements are evaluated from left to right, so the answers line up with the
        // expected lists: just pressed, pressed, just released, released, opposite direction.
        return std::vector<bool>{wheelJust.check(), wheelPressed.check(), wheelJustReleased.check(),
                                 wheelReleased.check(), negative.check()};
    };
    // The wheel is treated like a button. Values of 3, 0 and 0 over three ticks read as just
    // pressed, just released and released, and the two plain states also cover their "just"
    // stages.
    FlxG::mouse->wheel = 3;
    tick();
    EXPECT_EQ(askAll(), (std::vector<bool>{true, true, false, false, false}));
    FlxG::mouse->wheel = 0;
    tick();
    EXPECT_EQ(askAll(), (std::vector<bool>{false, false, true, true, false}));
    tick();
    EXPECT_EQ(askAll(), (std::vector<bool>{false, false, false, true, false}));
}

TEST_F(FlxActionTest, GamepadInputWithoutPadsIsReleased) {
    FlxActionDigital released, justReleased;
    released.addGamepad(GID::A, S::RELEASED);
    justReleased.addGamepad(GID::A, S::JUST_RELEASED);
    // A missing pad counts as released from the start, so no release edge may appear, neither on
    // the first evaluation nor on a later one.
    for (int i = 0; i < 3; ++i) {
        tick();
        EXPECT_TRUE(released.check());
        EXPECT_FALSE(justReleased.check());
    }
}

TEST_F(FlxActionTest, GamepadInputFollowsItsPad) {
    auto d0 = connect();
    auto d1 = connect();
    FlxActionDigital first, pad0, all, anyReleased, guide;
    // Without a device id the input follows the first active pad. An explicit 0 pins it to that
    // pad, and ALL accepts the button from whichever pad holds it.
    first.addGamepad(GID::A, S::PRESSED);
    pad0.addGamepad(GID::A, S::PRESSED, 0);
    all.addGamepad(GID::B, S::PRESSED, FlxInputDeviceID::ALL);
    anyReleased.addGamepad(GID::ANY, S::RELEASED, 1);
    guide.addGamepad(GID::GUIDE, S::PRESSED, 1);  // the XInput mapping has no guide button
    d1->setButton(Button::B, true);
    // The button really is held, so the false answer for guide comes from the mapping and not from
    // an idle control.
    d1->setButton(Button::GUIDE, true);
    tick();
    EXPECT_TRUE(all.check());
    EXPECT_TRUE(anyReleased.check());  // some button of pad 1 is still up
    EXPECT_FALSE(guide.check());
    EXPECT_FALSE(first.check());  // the first active pad (1) does not hold A
    // This makes pad 0 active as well, and it now comes before pad 1, so the input without a
    // device id switches to it.
    d0->setButton(Button::A, true);
    tick();
    EXPECT_TRUE(first.check());
    EXPECT_TRUE(pad0.check());
}

TEST_F(FlxActionTest, GamepadInputReleasesWhenItsPadGoesAway) {
    auto d0 = connect();
    FlxActionDigital held, justReleased;
    held.addGamepad(GID::X, S::PRESSED, 0);
    justReleased.addGamepad(GID::X, S::JUST_RELEASED, 0);
    d0->setButton(Button::X, true);
    tick();
    // The results are ignored but the calls are needed: they let both inputs see the press.
    // Otherwise there would be no held state for the removal to end.
    held.check();
    justReleased.check();
    tick();
    EXPECT_TRUE(held.check());
    EXPECT_FALSE(justReleased.check());
    platform::GameController::disconnect(d0);
    // Losing the pad works like letting go of the button: PRESSED ends, and the release edge is
    // reported for one evaluation only.
    tick();
    EXPECT_FALSE(held.check());
    EXPECT_TRUE(justReleased.check());
    tick();
    EXPECT_FALSE(held.check());
    EXPECT_FALSE(justReleased.check());
}

TEST_F(FlxActionTest, WrapperAndOutOfRangeTriggers) {
    flixel::input::FlxInput wrapped(0);
    FlxActionDigital released, pressed;
    // The input is passed by address. It is declared before the actions, so it is destroyed after
    // them.
    released.addInput(&wrapped, S::RELEASED);
    pressed.addInput(&wrapped, S::PRESSED);
    tick();
    EXPECT_TRUE(released.check());
    wrapped.press();
    tick();
    EXPECT_TRUE(pressed.check());
    EXPECT_FALSE(released.check());

    // 3 is not an input state, and each kind of digital input has to answer false for it.
    std::vector<std::shared_ptr<FlxActionInput>> inputs = {
        std::make_shared<FlxActionInputDigitalKeyboard>(65, 3),
        std::make_shared<FlxActionInputDigitalMouse>(-1, 3),
        std::make_shared<FlxActionInputDigitalMouseWheel>(true, 3),
        std::make_shared<FlxActionInputDigitalGamepad>(GID::A, 3),
        std::make_shared<FlxActionInputDigitalIFlxInput>(&wrapped, 3),
    };
    for (auto& input : inputs) {
        input->update();
        // The action is null, so these checks must work without dereferencing it.
        EXPECT_FALSE(input->check(nullptr));
    }
    EXPECT_EQ(FlxActionInputDigitalGamepad(GID::A, 1, 0).toString(),
              "FlxActionInputDigitalGamepad{inputID:0,trigger:1,deviceID:0,device:GAMEPAD,type:DIGITAL}");
}

TEST_F(FlxActionTest, AnalogMovementRules) {
    FlxActionInputAnalog in(FlxInputDevice::OTHER, 0, S::PRESSED);
    // Movement is tracked per axis and means a value other than zero, not a change of value:
    // repeating (0.5, 0) keeps x moving and ages it from JUST_PRESSED to PRESSED.
    in.updateValues(0.5, 0);
    EXPECT_EQ(in.xMoved->current, S::JUST_PRESSED);
    EXPECT_EQ(in.yMoved->current, S::RELEASED);
    in.updateValues(0.5, 0);
    EXPECT_EQ(in.xMoved->current, S::PRESSED);

    // With EITHER one axis is enough, so the moving x satisfies PRESSED while the resting y
    // satisfies RELEASED. BOTH needs the two axes to agree. Trigger 3 and axis 4 are unknown
    // values and answer false.
    struct Case {
        int32_t axis, trigger;
        bool expected;
    };
    // x has been moving for a while, y at rest.
    for (const Case& c : std::vector<Case>{{FlxActionInputAnalog::EITHER, S::PRESSED, true},
                                           {FlxActionInputAnalog::EITHER, S::RELEASED, true},
                                           {FlxActionInputAnalog::BOTH, S::RELEASED, false},
                                           {FlxActionInputAnalog::X, S::PRESSED, true},
                                           {FlxActionInputAnalog::Y, S::PRESSED, false},
                                           {FlxActionInputAnalog::EITHER, 3, false},
                                           {4, S::PRESSED, false}}) {
        // No updateValues() call happens in the loop, so each row is judged against the same
        // movement state.
        in.axis = c.axis;
        in.trigger = c.trigger;
        EXPECT_EQ(in.check(nullptr), c.expected) << c.axis << " " << c.trigger;
    }
    // For EITHER the "just" states describe the movement as a whole. It starts when the first axis
    // leaves rest and ends when the last one returns, so (0.5, 0.5) and (0, 0.5) give no edge and
    // (0, 0) does.
    in.axis = FlxActionInputAnalog::EITHER;
    in.trigger = S::JUST_PRESSED;
    in.updateValues(0.5, 0.5);  // y starts while x keeps moving
    EXPECT_FALSE(in.check(nullptr));
    in.trigger = S::JUST_RELEASED;
    in.updateValues(0, 0.5);  // x stops, y still moving
    EXPECT_FALSE(in.check(nullptr));
    in.updateValues(0, 0);  // the last moving axis stops
    EXPECT_TRUE(in.check(nullptr));
}

TEST_F(FlxActionTest, MouseMotionAndPosition) {
    FlxActionInputAnalogMouseMotion motion(S::PRESSED);
    // Motion is measured from the previous position, at first 0,0, and ten pixels make one unit by
    // default: 300 / 10 = 30, then (302 - 300) / 10 = 0.2.
    motion.updateXYPosition(300, 200);
    EXPECT_DOUBLE_EQ(motion.x, 30);
    EXPECT_DOUBLE_EQ(motion.y, 20);
    motion.updateXYPosition(302, 200);
    EXPECT_DOUBLE_EQ(motion.x, 0.2);
    EXPECT_EQ(motion.y, 0);
    motion.updateXYPosition(303, 200);
    EXPECT_DOUBLE_EQ(motion.x, 0.1);  // at the dead zone: passes
    // Pixel counts of zero or below are replaced by 1, which also rules out a division by zero.
    EXPECT_EQ(FlxActionInputAnalogMouseMotion(S::PRESSED, 3, 0).pixelsPerUnit, 1);
    EXPECT_EQ(FlxActionInputAnalogMouseMotion(S::PRESSED, 3, -5).pixelsPerUnit, 1);
    // The first of the two flags flips y: ten pixels on each axis give 1 for x and -1 for y.
    FlxActionInputAnalogMouseMotion inverted(S::PRESSED, 3, 10, 0.1, true, false);
    inverted.updateXYPosition(10, 10);
    EXPECT_DOUBLE_EQ(inverted.x, 1);
    EXPECT_DOUBLE_EQ(inverted.y, -1);

    FlxActionInputAnalogMousePosition position(S::PRESSED);
    // Unlike a stick, a position passes when it has changed since the last update. The repeated
    // (5, 7) counts as rest although x still reads 5.
    position.updateValues(5, 7);
    EXPECT_TRUE(position.check(nullptr));
    position.updateValues(5, 7);
    EXPECT_FALSE(position.check(nullptr));
    EXPECT_EQ(position.x, 5);
}

TEST_F(FlxActionTest, AnalogGamepadInputs) {
    FlxActionInputAnalogGamepad none(GID::LEFT_ANALOG_STICK, S::RELEASED);
    none.update();
    EXPECT_EQ(none.x, 0);
    EXPECT_TRUE(none.check(nullptr));

    auto d = connect();
    FlxActionAnalog stick("stick"), dpad("dpad"), trigger("trigger"), all("all");
    stick.addGamepad(GID::LEFT_ANALOG_STICK, S::PRESSED);
    dpad.addGamepad(GID::DPAD, S::PRESSED, FlxActionInputAnalog::EITHER, 0);
    trigger.addGamepad(GID::RIGHT_TRIGGER, S::PRESSED, FlxActionInputAnalog::X, 0);
    // ALL yields no analog movement: x stays 0 with the stick pushed to 0.7, and RELEASED passes.
    all.addGamepad(GID::LEFT_ANALOG_STICK, S::RELEASED, FlxActionInputAnalog::EITHER, FlxInputDeviceID::ALL);
    d->setAxis(Axis::LEFT_X, 0.7);
    d->setAxis(Axis::LEFT_Y, -0.4);
    d->setAxis(Axis::TRIGGER_RIGHT, 0.9);
    // Opposite directions held together do not cancel out; left and up win, which gives -1 on both
    // axes.
    for (auto b : {Button::DPAD_LEFT, Button::DPAD_RIGHT, Button::DPAD_UP, Button::DPAD_DOWN})
        d->setButton(b, true);
    tick();
    // The values must be read before another check() in this tick, because a cached answer clears
    // them.
    stick.update();
    dpad.update();
    trigger.update();
    all.update();
    EXPECT_DOUBLE_EQ(stick.get_x(), 0.7);
    EXPECT_DOUBLE_EQ(stick.get_y(), -0.4);
    EXPECT_EQ(dpad.get_x(), -1);
    EXPECT_EQ(dpad.get_y(), -1);
    // A trigger has a single value, which is delivered as x.
    EXPECT_DOUBLE_EQ(trigger.get_x(), 0.9);
    EXPECT_TRUE(all.triggered);  // never moves
    EXPECT_EQ(all.get_x(), 0);
}
