#include <gtest/gtest.h>

#include <memory>

#include "engine/input/FlxInput.h"
#include "engine/input/FlxSwipe.h"
#include "engine/input/mouse/FlxMouseButton.h"
#include "engine/math/FlxPoint.h"
#include "tests/engine/reflect/ByNameTable.h"

using namespace bynametable;

TEST(InputProperties, InputsButtonsAndSticksByName) {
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
    ASSERT_NE(cls, nullptr);
    ObjectRef swipe = cls->createWith({Value(-1), Value(ObjectRef(FlxPoint::get(0, 0))),
                                       Value(ObjectRef(FlxPoint::get(3, 4))), Value(1000)});
    ASSERT_TRUE(swipe.as<flixel::input::FlxSwipe>());
    swipe.set("_endTimeInTicks", 1500);
    EXPECT_EQ(swipe.get("distance").toNumber(), 5);
    EXPECT_EQ(swipe.get("duration").toNumber(), 0.5);
    EXPECT_EQ(swipe.call("get_duration").toNumber(), 0.5);
    EXPECT_EQ(swipe.get("endPosition").asObject().get("y").toNumber(), 4);
    EXPECT_THROW(cls->create({-1, 0, 0, 1000}), platform::Error);  // numbers are not points

    // A button remembers its press by name as directly.
    ObjectRef button = Registry::findClass("flixel.input.mouse.FlxMouseButton")->create({-1});
    button.set("justPressedTimeInTicks", 20);
    button.call("press");
    EXPECT_EQ(button.get("justPressed").dynamic(), Dynamic(true));
    button.call("update");  // the step that sees the press stamps it (no game: tick 0)
    EXPECT_EQ(button.get("justPressedTimeInTicks").toNumber(), 0);
    button.call("update");
    EXPECT_EQ(button.get("current").toNumber(), 1);
    EXPECT_EQ(button.get("pressed").dynamic(), Dynamic(true));
}
