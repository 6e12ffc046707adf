#include <gtest/gtest.h>

#include "engine/core/FlxG.h"
#include "engine/system/FlxVersion.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/LogFrontEnd.h"
#include "tests/engine/reflect/ByNameTable.h"

using namespace bynametable;

namespace {

// The version's static revision and the debugger's settings are globals: put back after each test.
struct SystemGlobals : ::testing::Test {
    SystemGlobals() : sha(flixel::system::FlxVersion::sha) {}
    ~SystemGlobals() override { flixel::system::FlxVersion::sha = sha; }
    std::string sha;
};

}  // namespace

TEST_F(SystemGlobals, VersionAndFrontEndsByName) {
    const std::vector<Row> rows = {
        {"flixel.system.FlxVersion",
         "new",
         Op::New,
         {4, 9, 0},
         rec({{"major", 4}, {"minor", 9}, {"patch", 0}})},
        {"flixel.system.FlxVersion", "minor", Op::Set, {10}, 10, nullptr, {4, 9, 0}},
        {"flixel.system.FlxVersion", "toString", Op::Call, {}, "Zephyr 4.9.0", nullptr, {4, 9, 0}},
        {"flixel.system.FlxVersion", "sha", Op::StaticSet, {"abcdef0123"}, "abcdef0123"},
        {"flixel.system.FlxVersion",
         "new",
         Op::New,
         {4, 9},
         {},
         "flixel.system.FlxVersion.new: expected 3 arguments, got 2"},
        {"flixel.system.FlxVersion",
         "major",
         Op::Set,
         {"four"},
         {},
         "\"major\" of flixel.system.FlxVersion: expected Int, got String",
         {4, 9, 0}},
        {"flixel.system.frontEnds.DebuggerFrontEnd", "drawDebug", Op::Set, {true}, true},
        {"flixel.system.frontEnds.DebuggerFrontEnd", "visible", Op::Set, {true}, true},
        {"flixel.system.frontEnds.DebuggerFrontEnd", "precision", Op::Set, {5}, 5},
        {"flixel.system.frontEnds.DebuggerFrontEnd", "track", Op::Call, {rec({}), "x"}, Dynamic()},
        {"flixel.system.frontEnds.DebuggerFrontEnd", "addButton", Op::Call, {0, nullptr, nullptr}, Dynamic()},
        {"flixel.system.frontEnds.DebuggerFrontEnd",
         "setLayout",
         Op::Call,
         {},
         {},
         "flixel.system.frontEnds.DebuggerFrontEnd.setLayout: expected 1 argument, got 0"},
        {"flixel.system.frontEnds.LogFrontEnd", "add", Op::Call, {"hello"}, Dynamic()},
        {"flixel.system.frontEnds.LogFrontEnd", "advanced", Op::Call, {"hello", nullptr, true}, Dynamic()},
        {"flixel.system.frontEnds.WatchFrontEnd", "addQuick", Op::Call, {"fps", 60}, Dynamic()},
        {"flixel.system.frontEnds.WatchFrontEnd",
         "addQuick",
         Op::Call,
         {60, 60},
         {},
         "argument 1: expected String"},
        {"flixel.system.frontEnds.ConsoleFrontEnd", "autoPause", Op::Set, {false}, false},
        {"flixel.system.frontEnds.ConsoleFrontEnd", "registerClass", Op::Call, {"Main"}, Dynamic()},
        {"flixel.system.frontEnds.BitmapLogFrontEnd", "clearAt", Op::Call, {}, Dynamic()},
        {"flixel.system.replay.MouseRecord", "new", Op::New, {1, 2, 3, 4}, rec({{"x", 1}, {"wheel", 4}})},
        {"flixel.system.replay.CodeValuePair", "new", Op::New, {65, 2}, rec({{"code", 65}, {"value", 2}})},
        {"flixel.system.scaleModes.RatioScaleMode", "new", Op::New, {true}, rec({{"fillScreen", true}})},
        {"flixel.system.FlxSoundGroup", "new", Op::New, {0.5}, rec({{"volume", 0.5}})},
        {"flixel.system.FlxSoundGroup", "volume", Op::Set, {0.25}, 0.25},
        {"flixel.system.FlxSound", "volume", Op::Set, {0.5}, 0.5},
        {"flixel.system.FlxSound", "time", Op::Set, {1500}, 1500},
        {"flixel.system.FlxSound",
         "play",
         Op::Call,
         {"now"},
         {},
         "flixel.system.FlxSound.play: argument 1: expected Bool"},
        {"flixel.text.FlxTextAlign", "CENTER", Op::StaticGet, {}, "center"},
        {"flixel.FlxG", "overlap", Op::StaticCall, {}, false},  // nothing to overlap without a state
        {"flixel.FlxG",
         "switchState",
         Op::StaticCall,
         {},
         {},
         "flixel.FlxG.switchState: expected 1 argument, got 0"},
        {"flixel.FlxG",
         "switchState",
         Op::StaticCall,
         {3},
         {},
         "flixel.FlxG.switchState: argument 1: expected object"},
    };
    runTable(rows);
    EXPECT_EQ(ObjectRef::ofClass("flixel.system.FlxVersion").get("sha").dynamic(), Dynamic("abcdef0123"));
}

TEST(SystemProperties, TheLogRedirectsTracesThroughItsSetter) {
    ObjectRef log = Registry::findClass("flixel.system.frontEnds.LogFrontEnd")->create({});
    auto front = log.as<flixel::system::frontEnds::LogFrontEnd>();
    ASSERT_TRUE(front);
    log.set("redirectTraces", true);
    EXPECT_TRUE(front->get_redirectTraces());
    log.set("redirectTraces", false);  // restores the program's trace function
    EXPECT_FALSE(front->get_redirectTraces());
    EXPECT_THROW(log.set("redirectTraces", 1), platform::Error);
}
