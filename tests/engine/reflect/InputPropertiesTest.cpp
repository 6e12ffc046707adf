/*
 * Checks by-name access to input classes: buttons, mouse, touches, gamepads, mappings, actions and
 * the Steam bridge, together with the flicker effect. Simple cases are written as tables of Row
 * entries handed to runTable; cases that need several steps on one object are spelled out with
 * handles. Many expected values are taken from a direct C++ call on the same object, so the tests
 * compare two ways of access. Two fixtures isolate the tests from global state, one replacing the
 * global camera and the other clearing the connected controllers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/effects/FlxFlicker.h"
#include "engine/input/FlxInput.h"
#include "engine/input/FlxSwipe.h"
#include "engine/input/actions/FlxActionDigital.h"
#include "engine/input/actions/FlxActionInputAnalogMouseMotion.h"
#include "engine/input/actions/FlxSteamController.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/mouse/FlxMouseButton.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/display/Sprite.h"
#include "platform/input/GameController.h"
#include "tests/engine/reflect/ByNameTable.h"

using namespace bynametable;

TEST(InputProperties, InputsButtonsAndSticksByName) {
    // A row gives the class, the member, the operation, its arguments, the expected result, the
    // expected error text if the call must fail, and the arguments for constructing the object it
    // runs on. A rec names the fields expected of an object. The states used throughout are
    // visible here: 0 is released, 1 is pressed and 2 is just pressed. The error rows fix the
    // exact wording, including the argument's position and the types, so changing a message means
    // changing its row.
    const std::vector<Row> rows = {
        {"flixel.input.FlxInput", "new", Op::New, {7}, rec({{"ID", 7}, {"current", 0}, {"released", true}})},
        {"flixel.input.FlxInput", "press", Op::Call, {}, Dynamic(), nullptr, {1}},
        {"flixel.input.FlxInput", "hasState", Op::Call, {0}, true, nullptr, {1}},
        {"flixel.input.FlxInput", "current", Op::Set, {2}, 2, nullptr, {1}},
        {"flixel.input.FlxInput",
         "pressed",
         Op::Set,
         {true},
         {},
         "\"pressed\" of flixel.input.FlxInput is read-only",
         {1}},
        {"flixel.input.FlxInput",
         "hasState",
         Op::Call,
         {},
         {},
         "flixel.input.FlxInput.hasState: expected 1 argument, got 0",
         {1}},
        {"flixel.input.FlxInput",
         "new",
         Op::New,
         {},
         {},
         "flixel.input.FlxInput.new: expected 1 argument, got 0"},
        {"flixel.input.FlxInputState", "JUST_PRESSED", Op::StaticGet, {}, 2},
        {"flixel.input.mouse.FlxMouseButton",
         "new",
         Op::New,
         {-3},
         rec({{"ID", -3}, {"justPressedTimeInTicks", -1}})},
        {"flixel.input.mouse.FlxMouseButton", "RIGHT", Op::StaticGet, {}, -3},
        {"flixel.input.mouse.FlxMouseButton",
         "getByID",
         Op::StaticCall,
         {"left"},
         {},
         "flixel.input.mouse.FlxMouseButton.getByID: argument 1: expected Int, got String"},
        {"flixel.input.gamepad.FlxGamepadButton", "new", Op::New, {4}, rec({{"ID", 4}, {"value", 0}})},
        {"flixel.input.gamepad.FlxGamepadButton", "value", Op::Set, {0.75}, 0.75, nullptr, {4}},
        {"flixel.input.gamepad.FlxGamepadButton", "press", Op::Call, {}, Dynamic(), nullptr, {4}},
        {"flixel.input.gamepad.FlxGamepadAnalogStick",
         "new",
         Op::New,
         {0, 1},
         rec({{"x", 0}, {"y", 1}, {"rawUp", -1}, {"digitalThreshold", 0.5}})},
        {"flixel.input.gamepad.FlxGamepadAnalogStick",
         "new",
         Op::New,
         {0, 1, rec({{"up", 11}, {"down", 12}, {"threshold", 0.25}, {"mode", 1}})},
         rec({{"rawUp", 11}, {"rawDown", 12}, {"rawLeft", -1}, {"digitalThreshold", 0.25}, {"mode", 1}})},
        {"flixel.input.gamepad.FlxGamepadAnalogStick",
         "new",
         Op::New,
         {0, 1, 5},
         {},
         "flixel.input.gamepad.FlxGamepadAnalogStick.new: expected Record, got Int"},
        {"flixel.input.gamepad.FlxGamepadAnalogStick", "mode", Op::Set, {2}, 2, nullptr, {0, 1}},
        {"flixel.input.gamepad.FlxAnalogToDigitalMode", "ONLY_ANALOG", Op::StaticGet, {}, 2},
        {"flixel.input.gamepad.FlxGamepadDeadZoneMode", "CIRCULAR", Op::StaticGet, {}, 1},
        {"flixel.input.gamepad.FlxGamepadAttachment", "NONE", Op::StaticGet, {}, 2},
        {"flixel.input.gamepad.FlxGamepadInputID", "START", Op::StaticGet, {}, 7},
        {"flixel.input.gamepad.FlxGamepadInputID", "fromString", Op::StaticCall, {"dpad_up"}, 11},
        {"flixel.input.gamepad.FlxGamepadInputID", "toString", Op::StaticCall, {-1}, Dynamic()},
        {"flixel.input.gamepad.mappings.PS4Mapping", "new", Op::New, {}, rec({{"supportsMotion", true}})},
        {"flixel.input.gamepad.mappings.WiiRemoteMapping",
         "new",
         Op::New,
         {1},
         rec({{"attachment", 1}})},  // through set_attachment
        {"flixel.input.keyboard.FlxKey", "ENTER", Op::StaticGet, {}, 13},
        {"flixel.input.gamepad.id.PS4ID", "CIRCLE", Op::StaticGet, {}, 7},
        {"flixel.input.gamepad.id.PS4ID",
         "LEFT_ANALOG_STICK",
         Op::StaticGet,
         {},
         rec({{"x", 0}, {"y", 1}, {"rawUp", 22}})},
        {"flixel.input.actions.FlxActionDigital",
         "new",
         Op::New,
         {"jump"},
         rec({{"name", "jump"}, {"triggered", false}})},
        {"flixel.input.actions.FlxActionDigital", "addKey", Op::Call, {32, 2}, rec({{"name", ""}})},
        {"flixel.input.actions.FlxActionDigital", "check", Op::Call, {}, false},
        {"flixel.input.actions.FlxActionDigital",
         "addKey",
         Op::Call,
         {"space", 2},
         {},
         "flixel.input.actions.FlxActionDigital.addKey: argument 1: expected Int, got String"},
        {"flixel.input.actions.FlxActionInputDigitalKeyboard",
         "new",
         Op::New,
         {32, 1},
         rec({{"inputID", 32}, {"trigger", 1}, {"destroyed", false}})},
        {"flixel.input.actions.FlxActionSet",
         "new",
         Op::New,
         {"menu"},
         rec({{"name", "menu"}, {"active", true}})},
        {"flixel.input.actions.FlxActionManager", "getSetIndex", Op::Call, {"none"}, -1},
        {"flixel.input.keyboard.FlxKey", "fromString", Op::StaticCall, {"space"}, 32},
        {"flixel.input.keyboard.FlxKey", "toString", Op::StaticCall, {65}, "A"},
        {"flixel.input.keyboard.FlxKey",
         "fromString",
         Op::StaticCall,
         {65},
         {},
         "flixel.input.keyboard.FlxKey.fromString: argument 1: expected String, got Int"},
    };
    runTable(rows);
}

TEST(InputProperties, SwipesByName) {
    using flixel::math::FlxPoint;
    const flixel::reflect::ClassInfo* cls = Registry::findClass("flixel.input.FlxSwipe");
    // Asserted because the class pointer is dereferenced directly below.
    ASSERT_NE(cls, nullptr);
    // The arguments are an id, the start point, the end point and the start tick. Points are
    // objects, so they are wrapped as handles and passed through createWith.
    ObjectRef swipe = cls->createWith({Value(-1), Value(ObjectRef(FlxPoint::get(0, 0))),
                                       Value(ObjectRef(FlxPoint::get(3, 4))), Value(1000)});
    ASSERT_TRUE(swipe.as<flixel::input::FlxSwipe>());
    // Replaces the end tick with a fixed one, so that the duration can be predicted: (1500 - 1000)
    // / 1000 = 0.5 seconds.
    swipe.set("_endTimeInTicks", 1500);
    // From (0, 0) to (3, 4) the distance is the square root of 9 + 16, which is 5.
    EXPECT_EQ(swipe.get("distance").toNumber(), 5);
    EXPECT_EQ(swipe.get("duration").toNumber(), 0.5);
    // The getter can be called under its own name too and agrees with the property.
    EXPECT_EQ(swipe.call("get_duration").toNumber(), 0.5);
    EXPECT_EQ(swipe.get("endPosition").asObject().get("y").toNumber(), 4);
    EXPECT_THROW(cls->create({-1, 0, 0, 1000}), platform::Error);  // numbers are not points

    // A button remembers its press by name as directly.
    ObjectRef button = Registry::findClass("flixel.input.mouse.FlxMouseButton")->create({-1});
    // A value other than 0 is written first, so the 0 read after the update can come from the
    // stamp alone.
    button.set("justPressedTimeInTicks", 20);
    button.call("press");
    EXPECT_EQ(button.get("justPressed").dynamic(), Dynamic(true));
    button.call("update");  // the step that sees the press stamps it (no game: tick 0)
    EXPECT_EQ(button.get("justPressedTimeInTicks").toNumber(), 0);
    // The second step turns just pressed (2) into pressed (1).
    button.call("update");
    EXPECT_EQ(button.get("current").toNumber(), 1);
    EXPECT_EQ(button.get("pressed").dynamic(), Dynamic(true));

    // A release in the frame of the press waits for the step that sees the press.
    ObjectRef tap = Registry::findClass("flixel.input.FlxInput")->create({1});
    tap.call("press");
    // The release is noted as pending and the state stays just pressed. A tap that begins and ends
    // between two steps is thereby still reported once as pressed before it is reported as
    // released.
    tap.call("releaseWhenSeen");
    EXPECT_EQ(tap.get("releasePending").dynamic(), Dynamic(true));
    EXPECT_EQ(tap.get("justPressed").dynamic(), Dynamic(true));
    tap.call("update");  // this step sees the press
    EXPECT_EQ(tap.get("justPressed").dynamic(), Dynamic(true));
    // The pending release takes effect here, one step after the press was seen, without passing
    // through the held state.
    tap.call("update");  // and this one the release
    EXPECT_EQ(tap.get("justReleased").dynamic(), Dynamic(true));
}

namespace {

// A camera of its own as FlxG.camera (the pointers' positions are read through it), put back after.
class PointerByName : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the former camera alive as well as remembering it, since the global pointer is
        // about to be replaced.
        savedCamera = flixel::FlxG::camera;
        flixel::FlxG::camera = std::make_shared<flixel::FlxCamera>(0, 0, 640, 480, 1);
    }
    void TearDown() override {
        // The swipe list is global, so swipes left by one test would be seen by the next.
        flixel::FlxG::swipes.clear();
        flixel::FlxG::camera = savedCamera;
    }
    std::shared_ptr<flixel::FlxCamera> savedCamera;
};

}  // namespace

TEST_F(PointerByName, MouseRecordsAndPlaysBackByName) {
    using flixel::input::mouse::FlxMouse;
    auto container = std::make_shared<platform::Sprite>();
    auto mouse = std::make_shared<FlxMouse>(container);
    ObjectRef m(mouse);
    // The identity of a handle is the address of its object, so it can be compared with a raw
    // pointer without a second handle.
    EXPECT_EQ(m.get("cursorContainer").asObject().identity(), container.get());
    EXPECT_EQ(m.get("_rightButton").asObject().get("ID").toNumber(), -3);
    // The mouse's own button cannot be replaced or cleared by name.
    EXPECT_THROW(m.set("_leftButton", Value()), platform::Error);

    // Nothing moved since the last record: null; a move of the global position gives a record.
    EXPECT_TRUE(m.call("record").isNull());
    // Writes the stored position directly, standing in for a move event. The record compares this
    // with the last recorded position.
    m.set("_globalScreenX", 12);
    ObjectRef rec = m.call("record").asObject();
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec.get("x").toNumber(), 12);
    // Making a record also moves the last recorded position on to 12, which is why the next call
    // finds no change and answers null.
    EXPECT_EQ(m.get("_lastX").toNumber(), 12);
    EXPECT_TRUE(m.call("record").isNull());

    // The record's arguments are x, y, button state and wheel: 30, 40, 1 and 2. The checks after
    // the playback find the last three again in the mouse.
    ObjectRef pressed = Registry::findClass("flixel.system.replay.MouseRecord")->create({30, 40, 1, 2});
    m.callWith("playback", {Value(pressed)});
    EXPECT_EQ(m.get("_lastLeftButtonState").toNumber(), 1);
    EXPECT_EQ(m.get("pressed").dynamic(), Dynamic(true));
    EXPECT_EQ(m.get("wheel").toNumber(), 2);
    EXPECT_EQ(m.get("_globalScreenY").toNumber(), 40);
    // A plain number is no record, so the call is refused.
    EXPECT_THROW(m.call("playback", {5}), platform::Error);

    // Setting the previous position one away from the current one makes the two differ whatever
    // the current position is, so justMoved must be true.
    m.set("_prevX", m.get("x").toNumber() + 1);
    EXPECT_EQ(m.get("justMoved").dynamic(), Dynamic(true));
    // The wheel still holds the 2 from the playback. With this flag down, the next step clears it
    // to 0.
    m.set("_wheelUsed", false);
    m.call("update");
    EXPECT_EQ(m.get("wheel").toNumber(), 0);  // no wheel event since the last step
    mouse->destroy();

    // The default cursor is a bitmap of its own class.
    ObjectRef cursor = Registry::findClass("flixel.input.mouse._FlxMouse.GraphicCursor")->create({});
    EXPECT_EQ(cursor.get("width").toNumber(), 24);
    EXPECT_EQ(cursor.get("height").toNumber(), 32);
    EXPECT_EQ(Registry::findClass("flixel.input.mouse._FlxMouse.GraphicCursor")->base()->name(),
              "openfl.display.BitmapData");
}

TEST_F(PointerByName, TouchesFollowTheirHandlersByName) {
    using flixel::input::touch::FlxTouchManager;
    auto manager = std::make_shared<FlxTouchManager>();
    ObjectRef t(manager);
    // The arguments are the touch id and the position. The fraction in 10.7 is there to show the
    // truncation.
    t.call("handleTouchBegin", {5, 10.7, 20});
    ObjectRef list = t.get("list").asObject();
    // Asserted so that reading element 0 below is valid.
    ASSERT_EQ(list.get("length").toNumber(), 1);
    ObjectRef touch = list.call("get", {0}).asObject();
    EXPECT_EQ(touch.get("touchPointID").toNumber(), 5);
    EXPECT_EQ(touch.get("input").asObject().get("current").toNumber(), 2);  // just pressed
    EXPECT_EQ(touch.get("screenX").toNumber(), 10);                         // truncated
    // Both calls answer a list handle that is filtered by state, so an empty result has length 0
    // and is not null.
    EXPECT_EQ(t.call("justStarted").asObject().get("length").toNumber(), 1);
    EXPECT_EQ(t.call("justReleased").asObject().get("length").toNumber(), 0);

    t.call("handleTouchMove", {5, 30, 40});
    EXPECT_EQ(touch.get("screenY").toNumber(), 40);
    t.call("handleTouchMove", {6, 99, 99});  // no such touch: nothing happens
    EXPECT_EQ(list.get("length").toNumber(), 1);
    // Ending a touch changes its state and leaves it in the list. That is why the handle taken
    // earlier still shows it as just released.
    t.call("handleTouchEnd", {5});
    EXPECT_EQ(touch.get("justReleased").dynamic(), Dynamic(true));
    EXPECT_EQ(t.call("justReleased").asObject().get("length").toNumber(), 1);

    // The point is a member held by value. Its handle refers into the touch and not to a copy, so
    // the write is visible from C++.
    touch.get("flashPoint").asObject().set("x", 3.5);
    EXPECT_EQ(manager->list[0]->flashPoint.x, 3.5);  // the touch's own point
    EXPECT_THROW(touch.set("input", Value()), platform::Error);

    t.call("reset");
    // The reset empties the list and moves the one touch to the inactive ones, where the next
    // check finds it.
    EXPECT_EQ(t.get("list").asObject().get("length").toNumber(), 0);
    EXPECT_EQ(t.get("_inactiveTouches").asObject().get("length").toNumber(), 1);
    manager->destroy();
}

TEST(InputProperties, FlickerCallbacksAreWrittenByName) {
    using flixel::effects::FlxFlicker;
    auto timers = std::make_shared<flixel::util::FlxTimerManager>();
    // The flicker's timer runs in the global manager, so the manager has to be set before flicker
    // is called.
    flixel::util::FlxTimer::globalManager = timers;
    auto object = std::make_shared<flixel::FlxObject>();
    // It lasts 0.1 s and toggles every 0.05 s, which makes two toggles: at 0.05 s and at 0.1 s.
    FlxFlicker* flicker = FlxFlicker::flicker(object, 0.1, 0.05);
    ASSERT_NE(flicker, nullptr);
    // The flicker comes as a raw pointer, so the handle cannot share ownership of it. It is used
    // here just while the flicker is registered.
    ObjectRef f = ObjectRef::borrow(flicker);
    // The callbacks capture these counters by reference, so they must outlive the flicker.
    int completed = 0, progressed = 0;
    f.set("completionCallback", Dynamic::function([&](const std::vector<Dynamic>&) {
              ++completed;
              return Dynamic();
          }));
    f.set("progressCallback", Dynamic::function([&](const std::vector<Dynamic>&) {
              ++progressed;
              return Dynamic();
          }));
    EXPECT_TRUE(f.get("completionCallback").dynamic().isFunction());
    ObjectRef statics = ObjectRef::ofClass("flixel.effects.FlxFlicker");
    EXPECT_EQ(statics.call("registeredCount").toNumber(), 1);
    // Two steps of 0.05 s should be enough. The limit of four leaves room for rounding when the
    // steps are summed, and still ends the loop if completion does not come.
    for (int i = 0; i < 4 && !completed; ++i) timers->update(0.05);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(progressed, 2);
    // A finished flicker is taken off the register.
    EXPECT_EQ(statics.call("registeredCount").toNumber(), 0);

    // A restart by name replaces the running timer: the old one's toggle at 0.05 s does not come.
    FlxFlicker* again = FlxFlicker::flicker(object, 1, 0.05);
    // The arguments are the object, a duration of 2 s, an interval of 0.1 s and the visibility at
    // the end.
    ObjectRef::borrow(again).callWith("start", {Value(ObjectRef(object)), 2, 0.1, false});
    EXPECT_EQ(again->duration, 2);
    const bool visible = object->visible;
    // At 0.05 s the first timer would have toggled; the new interval of 0.1 s has not passed, so
    // the visibility stays.
    timers->update(0.05);
    EXPECT_EQ(object->visible, visible);
    // The steps now sum to 0.1 s, and the new timer makes its first toggle.
    timers->update(0.05);
    EXPECT_NE(object->visible, visible);
    // Ends the flicker that is still running, so that it is gone before its timers are destroyed.
    statics.call("resetAll");
    EXPECT_EQ(statics.call("registeredCount").toNumber(), 0);
    timers->destroy();
    // Leaves no destroyed manager behind in the global for later tests.
    flixel::util::FlxTimer::globalManager = nullptr;
}

namespace {

// A gamepad manager of its own over a controller plugged in through the platform service.
class GamepadByName : public ::testing::Test {
protected:
    void SetUp() override {
        // The controller service is shared by the whole process, so controllers left by another
        // test are removed before the manager is made.
        platform::GameController::disconnectAll();
        manager = std::make_shared<flixel::input::gamepad::FlxGamepadManager>();
    }
    void TearDown() override {
        // The manager goes first, so it is no longer there to respond when the controllers are
        // disconnected.
        manager->destroy();
        platform::GameController::disconnectAll();
    }
    std::shared_ptr<flixel::input::gamepad::FlxGamepadManager> manager;
};

}  // namespace

TEST_F(GamepadByName, ManagerAndGamepadAnswerByName) {
    using ID = flixel::input::gamepad::FlxGamepadInputID;
    using platform::GameControllerButton;
    // Connected after the manager was made, so the manager has to learn of it through the
    // platform's notice and not by a scan at its start.
    auto device = platform::GameController::connect("Xbox 360 Controller");
    ObjectRef m(manager);
    // Asserted, since element 0 is read from the gamepad list below.
    ASSERT_EQ(m.get("numActiveGamepads").toNumber(), 1);
    EXPECT_EQ(m.call("getFirstActiveGamepadID").toNumber(), -1);  // connected, untouched
    ObjectRef pad = m.get("_gamepads").asObject().call("get", {0}).asObject();
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad.get("id").toNumber(), 0);
    EXPECT_EQ(pad.get("manager").asObject().identity(), manager.get());
    EXPECT_EQ(pad.get("_device").asObject().get("name").dynamic(), Dynamic("Xbox 360 Controller"));
    EXPECT_THROW(pad.set("id", 4), platform::Error);

    device->setButton(GameControllerButton::A, true);
    // The manager picks up the device's button in its update; before that the gamepad counts as
    // untouched.
    m.call("update");
    EXPECT_EQ(m.call("getFirstActiveGamepadID").toNumber(), 0);
    EXPECT_EQ(m.call("getActiveGamepads").asObject().get("length").toNumber(), 1);
    EXPECT_EQ(m.call("getActiveGamepadIDs").dynamic().toString(), "[0]");
    // The ids are added to the array given.
    EXPECT_EQ(
        m.call("getActiveGamepadIDs", {Dynamic(platform::DynamicArray{Dynamic(7)})}).dynamic().toString(),
        "[7,0]");
    // The raw number depends on the mapping of this controller model, so it is looked up and not
    // written out.
    const int32_t raw = manager->_gamepads[0]->mapping->getRawID(ID::A);
    EXPECT_EQ(pad.call("firstJustPressedID").toNumber(), ID::A);
    EXPECT_EQ(pad.call("firstPressedID").toNumber(), ID::A);
    EXPECT_EQ(pad.call("firstPressedRawID").toNumber(), raw);
    // Nothing has been released, and -1 stands for no button.
    EXPECT_EQ(pad.call("firstJustReleasedRawID").toNumber(), -1);
    EXPECT_EQ(pad.call("getButton", {raw}).asObject().get("pressed").dynamic(), Dynamic(true));
    // The list read by name hands out the same button objects as the C++ vector. The raw number is
    // cast because it indexes that vector.
    EXPECT_EQ(pad.get("buttons").asObject().call("get", {raw}).asObject().identity(),
              manager->_gamepads[0]->buttons[static_cast<size_t>(raw)].get());
    // A negative raw number gives null.
    EXPECT_TRUE(pad.call("getButton", {-1}).isNull());
    // B is not down and A is, and the answer is true: one match in the list is enough, even when
    // it is not the first entry. The 1 asks for the pressed state, which a button that has just
    // been pressed also satisfies.
    EXPECT_EQ(pad.call("checkButtonArrayState", {platform::DynamicArray{Dynamic(ID::B), Dynamic(ID::A)}, 1})
                  .dynamic(),
              Dynamic(true));
    device->setAxis(platform::GameControllerAxis::LEFT_X, 0.5);
    m.call("update");
    // Compared with a tolerance, because the axis value may have been rounded on the way from the
    // device.
    EXPECT_NEAR(pad.call("getAxisRaw", {0}).toNumber(), 0.5, 1e-6);
    device->setAxis(platform::GameControllerAxis::LEFT_X, 0.1);  // inside the dead zone
    m.call("update");
    // A value inside the dead zone is reported as exactly 0 and not merely as something small.
    EXPECT_EQ(pad.call("getAxisRaw", {0}).toNumber(), 0);
    EXPECT_EQ(pad.call("isAxisForAnalogStick", {0}).dynamic(), Dynamic(true));
    // The stick is found through either of its axes; the one that uses axis 0 has it as its x
    // axis.
    EXPECT_EQ(pad.call("getAnalogStickByAxis", {0}).asObject().get("x").toNumber(), 0);

    // The lists are views of their gamepad.
    ObjectRef pressedList = pad.get("pressed").asObject();
    // The list watches state 1, which is pressed.
    EXPECT_EQ(pressedList.get("status").toNumber(), 1);
    EXPECT_EQ(pressedList.get("gamepad").asObject().identity(), manager->_gamepads[0].get());

    // A gamepad made by id takes the first free slot; the device is taken out and put back by name.
    ObjectRef made = m.call("createByID", {3}).asObject();
    EXPECT_EQ(made.get("id").toNumber(), 3);
    EXPECT_EQ(m.get("numActiveGamepads").toNumber(), 2);
    ObjectRef dev = pad.get("_device").asObject();
    // A method can be held as a class handle and a name and called later; here the static is asked
    // which slot holds the device, and it answers 0.
    EXPECT_EQ(MethodRef(ObjectRef::ofClass("flixel.input.gamepad.FlxGamepadManager"), "findGamepadIndex")
                  .callWith({Value(dev)})
                  .toNumber(),
              0);
    // Takes out the controller's gamepad. The one made by id stays, so the count drops from 2 to
    // 1.
    m.callWith("removeGamepad", {Value(dev)});
    EXPECT_EQ(m.get("numActiveGamepads").toNumber(), 1);
    // The slot is emptied and the list is not closed up, so the remaining gamepads keep their
    // places.
    EXPECT_TRUE(m.get("_activeGamepads").asObject().call("get", {0}).isNull());
    // The device returns to the free slot 0, which is why getByID with 0 finds a gamepad at the
    // end.
    m.callWith("addGamepad", {Value(dev)});
    EXPECT_EQ(m.get("numActiveGamepads").toNumber(), 2);
    // The device event handlers give the same counts as the direct remove and add calls above.
    m.callWith("onDeviceRemoved", {Value(dev)});
    EXPECT_EQ(m.get("numActiveGamepads").toNumber(), 1);
    m.callWith("onDeviceAdded", {Value(dev)});
    EXPECT_EQ(m.get("numActiveGamepads").toNumber(), 2);
    EXPECT_EQ(m.call("getByID", {0}).asObject().get("id").toNumber(), 0);
    // A number is not a device, so the argument is refused.
    EXPECT_THROW(m.call("addGamepad", {1}), platform::Error);
}

TEST(InputProperties, MappingsTranslateByName) {
    using ID = flixel::input::gamepad::FlxGamepadInputID;
    using flixel::input::gamepad::FlxGamepadAttachment;
    using flixel::input::gamepad::mappings::FlxGamepadMapping;
    using flixel::input::gamepad::mappings::WiiRemoteMapping;
    // The attachment decides which table the general lookups use.
    auto wii = FlxGamepadMapping::create<WiiRemoteMapping>(FlxGamepadAttachment::WII_NUNCHUCK);
    ObjectRef w(wii);
    // Taken from a direct call, so the checks do not depend on the numbers in the tables.
    const int32_t nunchukRaw = wii->getRawNunchuk(ID::A);
    EXPECT_EQ(w.call("getRawID", {ID::A}).toNumber(), nunchukRaw);  // the attachment's table
    EXPECT_EQ(w.call("getRawNunchuk", {ID::A}).toNumber(), nunchukRaw);
    EXPECT_EQ(w.call("getRawDefault", {ID::A}).toNumber(), wii->getRawDefault(ID::A));
    EXPECT_EQ(w.call("getRawClassicController", {ID::A}).toNumber(), wii->getRawClassicController(ID::A));
    // The reverse lookup of that raw number returns to A, both through the attachment and through
    // the nunchuk table by name.
    EXPECT_EQ(w.call("getID", {nunchukRaw}).toNumber(), ID::A);
    EXPECT_EQ(w.call("getIDNunchuk", {nunchukRaw}).toNumber(), ID::A);
    EXPECT_EQ(w.call("getIDDefault", {nunchukRaw}).toNumber(), wii->getIDDefault(nunchukRaw));
    EXPECT_EQ(w.call("getIDClassicController", {nunchukRaw}).toNumber(),
              wii->getIDClassicController(nunchukRaw));
    EXPECT_EQ(w.call("getRawControl", {nunchukRaw}).toNumber(), wii->getRawControl(nunchukRaw));
    EXPECT_EQ(w.call("getControlRawID", {6}).toNumber(), wii->getControlRawID(6));
    // The field is an optional: it starts empty and reads as null, then holds 1, and an empty
    // Value clears it again.
    EXPECT_TRUE(w.get("manufacturer").isNull());
    w.set("manufacturer", 1);
    EXPECT_EQ(w.get("manufacturer").toNumber(), 1);
    w.set("manufacturer", Value());
    EXPECT_FALSE(wii->manufacturer.has_value());

    // Turns an optional label into what a by-name call answers: the string itself, or null when
    // there is no label.
    auto label = [](std::optional<std::string> s) { return s ? Dynamic(*s) : Dynamic(); };
    // The label rows expect whatever the direct C++ call returns, so they hold if the label texts
    // change. Enum arguments are passed by name as plain integers: the 0 in the getWiiInputLabel
    // row is matched with WII_NUNCHUCK in the direct call. An id without an entry, such as -1 for
    // getID, gives NONE.
    const std::vector<Row> rows = {
        {"flixel.input.gamepad.mappings.WiiRemoteMapping",
         "getLabelNunchuk",
         Op::StaticCall,
         {ID::A},
         label(WiiRemoteMapping::getLabelNunchuk(ID::A))},
        {"flixel.input.gamepad.mappings.WiiRemoteMapping",
         "getLabelClassicController",
         Op::StaticCall,
         {ID::A},
         label(WiiRemoteMapping::getLabelClassicController(ID::A))},
        {"flixel.input.gamepad.mappings.WiiRemoteMapping",
         "getLabelDefault",
         Op::StaticCall,
         {ID::A},
         label(WiiRemoteMapping::getLabelDefault(ID::A))},
        {"flixel.input.gamepad.mappings.WiiRemoteMapping",
         "getWiiInputLabel",
         Op::StaticCall,
         {ID::BACK, 0},
         label(WiiRemoteMapping::getWiiInputLabel(ID::BACK, FlxGamepadAttachment::WII_NUNCHUCK))},
        {"flixel.input.gamepad.mappings.FlxGamepadMapping",
         "baseLabel",
         Op::StaticCall,
         {ID::A},
         label(FlxGamepadMapping::baseLabel(ID::A))},
        {"flixel.input.gamepad.mappings.Manufacturer", "Unknown", Op::StaticGet, {}, 2},
        {"flixel.input.gamepad.FlxGamepad",
         "createMappingForModel",
         Op::StaticCall,
         {2},
         rec({{"supportsMotion", true}})},  // PS4
        {"flixel.input.gamepad.mappings.PS4Mapping", "getID", Op::Call, {-1}, ID::NONE},
    };
    runTable(rows);
}

TEST(InputProperties, ActionsSetsAndTheRegisterByName) {
    const flixel::reflect::ClassInfo* setClass = Registry::findClass("flixel.input.actions.FlxActionSet");
    ObjectRef manager = Registry::findClass("flixel.input.actions.FlxActionManager")->create({});
    ObjectRef menu = setClass->create({"menu"});
    ObjectRef game = setClass->create({"game"});
    ObjectRef jump = Registry::findClass("flixel.input.actions.FlxActionDigital")->create({"jump"});
    menu.callWith("add", {Value(jump)});
    EXPECT_EQ(menu.get("digitalActions").asObject().get("length").toNumber(), 1);
    // Adding a set answers its index, so the menu gets 0 and the game set gets 1. The later calls
    // refer to the sets by these numbers.
    EXPECT_EQ(manager.callWith("addSet", {Value(menu)}).toNumber(), 0);
    EXPECT_EQ(manager.callWith("addSet", {Value(game)}).toNumber(), 1);
    EXPECT_EQ(manager.get("numSets").toNumber(), 2);
    EXPECT_EQ(manager.get("sets").asObject().call("get", {1}).asObject(), game);
    // Actions added from a list handle land in the set named by its number.
    manager.callWith("addActions", {menu.get("digitalActions"), Value(1)});
    EXPECT_EQ(game.get("digitalActions").asObject().get("length").toNumber(), 1);

    ObjectRef reg = manager.get("register").asObject();
    // No set has been activated for the keyboard yet, which is shown as -1.
    EXPECT_EQ(reg.get("keyboardSet").toNumber(), -1);
    // The arguments are the set's index, the device kind and the device id. Kind 3 is the
    // keyboard, as the next checks show.
    manager.call("activateSet", {1, 3, -1});  // the keyboard on "game"
    EXPECT_EQ(reg.get("keyboardSet").toNumber(), 1);
    EXPECT_EQ(manager.call("getSetActivatedForDevice", {3}).asObject(), game);
    // A kind of device without an active set answers null.
    EXPECT_TRUE(manager.call("getSetActivatedForDevice", {1}).isNull());

    int called = 0;
    // The function captures a local counter by reference, so the action must not call it after
    // this test ends.
    jump.set("callback", Dynamic::function([&](const std::vector<Dynamic>&) {
                 ++called;
                 return Dynamic();
             }));
    auto digital = jump.as<flixel::input::actions::FlxActionDigital>();
    ASSERT_TRUE(digital->callback);
    // Called from C++ with the action as its argument, which shows that the function given by name
    // became a native callback.
    digital->callback(digital.get());
    EXPECT_EQ(called, 1);

    // The rows include derived values. A pixelsPerUnit of 0 is not kept and reads back as 1. The
    // checksum of {1, 2} is 3 | (4 << 8) = 1027, which fits a running sum of 1, then 3, in the low
    // byte and the total of those sums, 1 + 3 = 4, in the next. A mouse wheel input made with
    // false has the sign -1.
    const std::vector<Row> rows = {
        {"flixel.input.actions.FlxActionDigital", "steamHandle", Op::Get, {}, -1},
        {"flixel.input.actions.FlxActionDigital", "_x", Op::Set, {0.5}, 0.5},
        {"flixel.input.actions.FlxActionInputAnalogMouseMotion",
         "pixelsPerUnit",
         Op::Set,
         {0},
         1,
         nullptr,
         {1}},
        {"flixel.input.actions.FlxActionInputAnalogMouseMotion",
         "updateValues",
         Op::Call,
         {0.5, 0},
         Dynamic(),
         nullptr,
         {1}},
        {"flixel.input.actions.FlxActionInputDigitalMouseWheel",
         "sign",
         Op::Get,
         {},
         -1,
         nullptr,
         {false, 2}},
        {"flixel.input.actions.FlxActionInputDigitalGamepad",
         "input",
         Op::Get,
         {},
         rec({{"ID", 7}}),
         nullptr,
         {7, 2}},
        {"flixel.input.actions._FlxActionManager.ActionSetRegister",
         "setActivate",
         Op::Call,
         {0, 1},
         Dynamic()},
        {"flixel.input.actions._FlxActionManager.ActionSetRegister",
         "cheapChecksum",
         Op::StaticCall,
         {Dynamic(platform::DynamicArray{Dynamic(1), Dynamic(2)})},
         3 | (4 << 8)},
        {"flixel.input.actions.FlxInputDeviceObject",
         "toString",
         Op::Call,
         {},
         "{device:GAMEPAD,id:2,model:ps4}",
         nullptr,
         {4, 2, "ps4"}},
    };
    runTable(rows);

    // The origins are written into the array given and handed back: none here.
    EXPECT_EQ(
        jump.call("getSteamOrigins", {Dynamic(platform::DynamicArray{Dynamic(3)})}).dynamic().toString(),
        "[3]");

    // An analog input's movement states follow its values.
    ObjectRef motion =
        Registry::findClass("flixel.input.actions.FlxActionInputAnalogMouseMotion")->create({1});
    // The x value goes from 0 to 0.5 while y stays at 0, so just the x axis counts as moved.
    motion.call("updateValues", {0.5, 0});
    EXPECT_EQ(motion.get("x").toNumber(), 0.5);
    // The movement is tracked like a button, and 2 is just pressed: the axis began to move in this
    // step.
    EXPECT_EQ(motion.get("xMoved").asObject().get("current").toNumber(), 2);
    // True asks about x and false about y, and the 2 asks for the just-pressed state.
    EXPECT_EQ(motion.call("checkAxis", {true, 2}).dynamic(), Dynamic(true));
    EXPECT_EQ(motion.call("checkAxis", {false, 2}).dynamic(), Dynamic(false));
}

TEST(InputProperties, SteamBridgeAnswersAsWithoutAController) {
    // The bridge answers with fixed empty values when there is no controller: no controllers at
    // most, handles of -1 and action data with both flags false. The default device id differs
    // between the input kinds, -2 for the digital one and -1 for the analog one.
    const std::vector<Row> rows = {
        {"flixel.input.actions.FlxSteamController", "MAX_CONTROLLERS", Op::StaticGet, {}, 0},
        {"flixel.input.actions.FlxSteamController", "CONTROLLER_CONNECT_POLL_TIME", Op::StaticGet, {}, 0.25},
        {"flixel.input.actions.FlxSteamController", "getActionSetHandle", Op::StaticCall, {"menu"}, -1},
        {"flixel.input.actions.FlxSteamController",
         "getDigitalActionData",
         Op::StaticCall,
         {0, 1},
         rec({{"bActive", false}, {"bState", false}})},
        {"flixel.input.actions.FlxActionInputDigitalSteam",
         "new",
         Op::New,
         {5, 1},
         rec({{"inputID", 5}, {"deviceID", -2}})},
        {"flixel.input.actions.FlxActionInputDigitalSteam",
         "steamInput",
         Op::Get,
         {},
         rec({{"ID", 5}}),
         nullptr,
         {5, 1}},
        {"flixel.input.actions.FlxActionInputDigitalSteam",
         "getSteamControllerData",
         Op::Call,
         {-2},
         false,
         nullptr,
         {5, 1}},
        {"flixel.input.actions.FlxActionInputAnalogSteam",
         "new",
         Op::New,
         {5, 1},
         rec({{"axis", 3}, {"deviceID", -1}, {"device", 5}})},
        {"flixel.input.actions._FlxSteamController.DigitalActionData",
         "new",
         Op::New,
         {true, false},
         rec({{"bActive", true}, {"bState", false}})},
        {"flixel.input.actions._FlxSteamController.FlxSteamControllerMetadata",
         "new",
         Op::New,
         {},
         rec({{"handle", -1}, {"active", false}})},
        {"flixel.input.actions._FlxSteamController.FlxSteamUpdater", "controllerTime", Op::Set, {1.5}, 1.5},
    };
    runTable(rows);

    // The digital input reads its state through the bridge: never pressed here.
    ObjectRef steam = Registry::findClass("flixel.input.actions.FlxActionInputDigitalSteam")->create({5, 1});
    // The state is refreshed before it is checked, as in a normal step. The check is given a null
    // action.
    steam.call("update");
    EXPECT_EQ(steam.callWith("check", {Value()}).dynamic(), Dynamic(false));

    ObjectRef bridge = ObjectRef::ofClass("flixel.input.actions.FlxSteamController");
    EXPECT_EQ(bridge.call("getConnectedControllers").dynamic().toString(), "[]");
    using flixel::input::actions::FlxSteamController;
    ObjectRef statics = bridge;
    statics.set("onControllerConnect",
                Dynamic::function([](const std::vector<Dynamic>&) { return Dynamic(); }));
    // The static is a function object, and its conversion to bool tells whether a function is set;
    // the cast makes that explicit.
    EXPECT_TRUE(static_cast<bool>(FlxSteamController::onControllerConnect));
    // Null empties the callback. This also keeps the function from staying in the static for later
    // tests.
    statics.set("onControllerConnect", Value());
    EXPECT_FALSE(static_cast<bool>(FlxSteamController::onControllerConnect));
}
