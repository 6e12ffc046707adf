/*
 * Drives engine classes by their string names through the reflection registry: constructs them,
 * reads and writes their members, calls their methods, and checks the error text when arguments
 * are wrong. Two tests pass tables of rows to runTable and then read one changed static back. The
 * others keep an ObjectRef and run a sequence on it, often casting back with as<> so that a result
 * reached by name is compared with the C++ object itself. Some of the state touched outlives a
 * test, so such writes are undone, either by the SystemGlobals fixture or by the test's own steps.
 */
#include <gtest/gtest.h>

#include "engine/core/FlxG.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/FlxBasePreloader.h"
#include "engine/system/FlxVersion.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/LogFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "tests/engine/reflect/ByNameTable.h"

using namespace bynametable;

namespace {

// The version's static revision, the default font's name and the debugger's settings are globals:
// put back after each test.
struct SystemGlobals : ::testing::Test {
    // GoogleTest builds a new fixture object for each TEST_F, so these copies are taken just
    // before that test's body. A test that writes another static has to add it here or put it back
    // itself.
    SystemGlobals() : sha(flixel::system::FlxVersion::sha), font(flixel::system::FlxAssets::FONT_DEFAULT) {}
    // Runs even when a failed ASSERT leaves the test body early, so the two strings are restored
    // on failure too.
    ~SystemGlobals() override {
        flixel::system::FlxVersion::sha = sha;
        flixel::system::FlxAssets::FONT_DEFAULT = font;
    }
    // Held by value: a write to the static during the test must not change the saved text.
    std::string sha;
    std::string font;
};

// Keeps the order and any duplicates, so comparing the result with an expected vector checks the
// sequence as well as the names.
std::vector<std::string> namesOf(const std::vector<flixel::reflect::Property>& list) {
    std::vector<std::string> names;
    for (const auto& p : list) names.push_back(p.name);
    return names;
}
std::vector<std::string> namesOf(const std::vector<flixel::reflect::Method>& list) {
    std::vector<std::string> names;
    for (const auto& m : list) names.push_back(m.name);
    return names;
}

}  // namespace

// Needs the fixture because the sha row leaves "abcdef0123" in a static that later tests would
// see.
TEST_F(SystemGlobals, VersionAndFrontEndsByName) {
    // A row gives class, member, operation, arguments and expected result, then optionally an
    // error text and the arguments that build the instance. Setting minor to 10, for example,
    // works on a version made from {4, 9, 0}, with nullptr filling the unused error slot. Rows
    // that expect an error leave the result as {}. Argument positions in error texts count from 1.
    // An expected record need not name each constructor argument: MouseRecord gets four and the
    // row lists x and wheel.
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
    // Reads the static again through a new class handle: the row compared the outcome of the
    // write, this shows that the value stayed in place after the table finished.
    EXPECT_EQ(ObjectRef::ofClass("flixel.system.FlxVersion").get("sha").dynamic(), Dynamic("abcdef0123"));
}

TEST(SystemProperties, TheLogRedirectsTracesThroughItsSetter) {
    ObjectRef log = Registry::findClass("flixel.system.frontEnds.LogFrontEnd")->create({});
    // The cast reaches the same object that the handle refers to, so a write made by name can be
    // observed through the C++ getter.
    auto front = log.as<flixel::system::frontEnds::LogFrontEnd>();
    ASSERT_TRUE(front);
    // Switching this on reaches beyond the object to the program's trace function, so the test has
    // to switch it off again. The check in between is an EXPECT, which lets the body go on to that
    // step even when it fails.
    log.set("redirectTraces", true);
    EXPECT_TRUE(front->get_redirectTraces());
    log.set("redirectTraces", false);  // restores the program's trace function
    EXPECT_FALSE(front->get_redirectTraces());
    // Values are not converted to fit: an Int 1 is refused for a Bool property instead of counting
    // as true.
    EXPECT_THROW(log.set("redirectTraces", 1), platform::Error);
}

// The global access point lists its statics as its declaration orders them: the fields, then the
// computed properties, then the operations.
TEST(SystemProperties, TheGlobalAccessPointListsItsStaticsInDeclarationOrder) {
    const auto* g = Registry::findClass("flixel.FlxG");
    // Stops here when the class is not registered, since the pointer is dereferenced below.
    ASSERT_NE(g, nullptr);
    // The whole sequence is compared, so adding, removing, renaming or moving a static of FlxG
    // needs the same change in this list. Computed properties such as "fullscreen" and "state"
    // share the list with plain fields and stand at its end.
    const std::vector<std::string> fields = {
        "autoPause",     "fixedTimestep", "timeScale",  "worldDivisions",
        "camera",        "VERSION",       "game",       "updateFramerate",
        "drawFramerate", "renderMethod",  "renderBlit", "renderTile",
        "elapsed",       "maxElapsed",    "width",      "height",
        "scaleMode",     "worldBounds",   "save",       "random",
        "mouse",         "touches",       "swipes",     "keys",
        "gamepads",      "inputs",        "console",    "log",
        "bitmapLog",     "watch",         "debugger",   "vcr",
        "bitmap",        "cameras",       "plugins",    "initialWidth",
        "initialHeight", "initialZoom",   "sound",      "signals",
        "fullscreen",    "stage",         "state",      "onMobile"};
    EXPECT_EQ(namesOf(g->statics()), fields);
    // Methods are kept in a list of their own, apart from the properties, and their order counts
    // as well.
    const std::vector<std::string> operations = {"init",        "reset",          "initRenderMethod",
                                                 "overlap",     "collide",        "pixelPerfectOverlap",
                                                 "switchState", "resetState",     "resetGame",
                                                 "resizeGame",  "resizeWindow",   "addChildBelowMouse",
                                                 "removeChild", "addPostProcess", "removePostProcess",
                                                 "openURL"};
    EXPECT_EQ(namesOf(g->staticMethods()), operations);
    EXPECT_TRUE(g->properties().empty() && g->methods().empty()) << "FlxG has statics only";
}

// Uses the fixture because the first row replaces the default font's name for the whole program.
TEST_F(SystemGlobals, AssetsAndTextAlignmentsByName) {
    // Null is a legal argument in several rows and the answer depends on the method: resolveKey
    // and resolveBitmapData give null back, toOpenFL gives 3 and fromOpenFL gives "left". A number
    // passed to resolveKey is an error instead, as it is none of the accepted source types.
    const std::vector<Row> rows = {
        {"flixel.system.FlxAssets", "FONT_DEFAULT", Op::StaticSet, {"Mono"}, "Mono"},
        {"flixel.system.FlxAssets", "FONT_DEFAULT_ID", Op::StaticGet, {}, "flixel/fonts/default.ttf"},
        // A key given is the key; a string source is its own key; nothing resolves to nothing.
        {"flixel.system.FlxAssets", "resolveKey", Op::StaticCall, {"a.png", "mine"}, "mine"},
        {"flixel.system.FlxAssets", "resolveKey", Op::StaticCall, {"a.png"}, "a.png"},
        {"flixel.system.FlxAssets", "resolveKey", Op::StaticCall, {nullptr}, Dynamic()},
        {"flixel.system.FlxAssets", "resolveBitmapData", Op::StaticCall, {nullptr}, Dynamic()},
        {"flixel.system.FlxAssets", "exists", Op::StaticCall, {"no/such/asset.png"}, false},
        {"flixel.system.FlxAssets",
         "resolveKey",
         Op::StaticCall,
         {3},
         {},
         "expected String, flixel.graphics.FlxGraphic or openfl.display.BitmapData, got Int"},
        {"flixel.system.GraphicVirtualInput",
         "assetKey",
         Op::StaticGet,
         {},
         "flixel/images/ui/virtual-input.png"},
        {"flixel.system.VirtualInputData",
         "assetKey",
         Op::StaticGet,
         {},
         "flixel/images/ui/virtual-input.txt"},
        // The display kit's codes: CENTER is 0, RIGHT 4; anything else is left.
        {"flixel.text.FlxTextAlign", "toOpenFL", Op::StaticCall, {"center"}, 0},
        {"flixel.text.FlxTextAlign", "toOpenFL", Op::StaticCall, {nullptr}, 3},
        {"flixel.text.FlxTextAlign", "fromOpenFL", Op::StaticCall, {4}, "right"},
        {"flixel.text.FlxTextAlign", "fromOpenFL", Op::StaticCall, {nullptr}, "left"},
    };
    runTable(rows);
    // Looks at the C++ variable directly, which proves that the write by name reached the static
    // and not a copy.
    EXPECT_EQ(flixel::system::FlxAssets::FONT_DEFAULT, "Mono");
}

// A loading screen by name: made, fed a frame, finished once its load counts as done.
TEST(SystemProperties, PreloadersRunTheirProtocolByName) {
    // The 0 is the minimum display time; the single-frame finish below depends on it.
    ObjectRef p = Registry::findClass("flixel.system.FlxBasePreloader")->create({0});
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(p.get("_loaded").dynamic(), Dynamic(true));  // counts as loaded from the start
    EXPECT_EQ(p.get("_percent").toNumber(), 1);
    // Reading a name that the instance lacks gives null and does not throw. The constant is found
    // on the class handle of DefaultPreloader instead.
    EXPECT_EQ(p.get("UNLOAD").dynamic(), Dynamic());  // a static, not an instance field
    EXPECT_EQ(ObjectRef::ofClass("flixel.system._FlxBasePreloader.DefaultPreloader").get("UNLOAD").dynamic(),
              Dynamic("unload"));
    // Both conditions for finishing already hold, loaded and no time left to wait, so a single
    // frame is enough to set _destroyed.
    p.call("onEnterFrame");
    EXPECT_EQ(p.get("_destroyed").dynamic(), Dynamic(true));  // no minimum time: done on the first frame
    // The handle still works after the preloader has finished, and the field is then checked on
    // the C++ object.
    p.set("minDisplayTime", 2);
    EXPECT_EQ(p.as<flixel::system::FlxBasePreloader>()->minDisplayTime, 2);

    ObjectRef screen = Registry::findClass("flixel.system.FlxPreloader")->create({});
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(screen.get("_buffer").isNull());  // nothing drawn before create
    // destroy is called without a create before it, so it has to cope with parts that were never
    // made.
    screen.call("destroy");
    EXPECT_TRUE(screen.get("_logoGlow").isNull());
    EXPECT_THROW(screen.set("_text", 3), platform::Error);
}

// A preloader makes a bitmap (or a bitmap data) of a class given by its statics or its name, made
// with 0 and 0, hands it to the callback and answers it; a class that makes no bitmap data gives
// a bitmap over none.
TEST(SystemProperties, PreloadersMakeBitmapsOfAClassByName) {
    ObjectRef p = Registry::findClass("flixel.system.FlxBasePreloader")->create({0});
    // Collects what the callback receives. It is cleared before each call, so a size of 1 proves
    // that the callback ran once for that call.
    std::vector<ObjectRef> handed;
    // The lambda captures the vector by reference, so it must not be called after this test ends.
    // It answers null, which shows that the bitmap returned below does not come from the
    // callback's result.
    const Dynamic keep = Dynamic::function([&](const std::vector<Dynamic>& args) {
        EXPECT_EQ(args.size(), 1u);
        // The EXPECT above does not stop the function, so the empty case needs its own guard
        // before args[0] is read.
        if (!args.empty()) handed.emplace_back(args[0]);
        return Dynamic();
    });
    const Value bitmapData(ObjectRef::ofClass("openfl.display.BitmapData"));
    // Both ways of naming the class, its statics handle and its plain string name, have to give
    // the same results.
    for (const Value& cls : {bitmapData, Value("openfl.display.BitmapData")}) {
        handed.clear();
        const auto bitmap = p.callWith("createBitmap", {cls, Value(keep)}).asObject().as<platform::Bitmap>();
        ASSERT_TRUE(bitmap);
        ASSERT_EQ(handed.size(), 1u);
        EXPECT_EQ(handed[0].as<platform::Bitmap>(), bitmap) << "the callback gets the bitmap";
        ASSERT_TRUE(bitmap->bitmapData);
        EXPECT_EQ(bitmap->bitmapData->get_width(), 0);

        handed.clear();
        const auto data =
            p.callWith("loadBitmapData", {cls, Value(keep)}).asObject().as<platform::BitmapData>();
        ASSERT_TRUE(data);
        ASSERT_EQ(handed.size(), 1u);
        EXPECT_EQ(handed[0].as<platform::BitmapData>(), data);
        EXPECT_EQ(data->get_height(), 0);
    }
    // Point can be constructed but is no bitmap data. createBitmap still answers a bitmap, with
    // nothing inside, while loadBitmapData answers null. The empty Value in second place shows
    // that the callback may be left out.
    const Value point(ObjectRef::ofClass("openfl.geom.Point"));
    const auto over = p.callWith("createBitmap", {point, Value()}).asObject().as<platform::Bitmap>();
    ASSERT_TRUE(over);
    EXPECT_FALSE(over->bitmapData) << "not a bitmap data: none";
    EXPECT_TRUE(p.callWith("loadBitmapData", {point, Value()}).isNull());
    // A number is neither a class handle nor a class name, so it throws.
    EXPECT_THROW(p.callWith("createBitmap", {Value(3), Value()}), platform::Error);
}

// A timer run by name through its manager: its callback is a function value, its manager's list
// and its in-manager flag follow start and the end of its loops.
TEST(SystemProperties, TimersRunThroughTheirManagerByName) {
    ObjectRef manager = Registry::findClass("flixel.util.FlxTimerManager")->create({});
    // createWith takes Values, which can carry an object handle such as the manager; create is
    // used where plain arguments are enough.
    ObjectRef timer = Registry::findClass("flixel.util.FlxTimer")->createWith({Value(manager)});
    ASSERT_FALSE(timer.isNull());
    // The timer belongs to the manager it was given, so updating that manager is what drives it
    // below.
    EXPECT_EQ(timer.get("manager").asObject(), manager);
    int calls = 0;
    const Dynamic count = Dynamic::function([&](const std::vector<Dynamic>&) {
        ++calls;
        return Dynamic();
    });
    EXPECT_TRUE(timer.get("onComplete").isNull());
    // Half a second per loop, the callback, and two loops.
    timer.call("start", {0.5, count, 2});
    EXPECT_TRUE(timer.get("onComplete").dynamic().isFunction());
    EXPECT_EQ(timer.get("_inManager").dynamic(), Dynamic(true));
    ObjectRef list = manager.get("_timers").asObject();
    ASSERT_EQ(list.get("length").toNumber(), 1);
    // Element 0 of the list handle is the timer itself: the handles compare equal because they
    // refer to the same object.
    EXPECT_EQ(MethodRef(list, "get").call({0}).asObject(), timer);
    // Each update advances exactly one loop length. 0.5 is exact in binary, so no rounding can
    // delay a loop: the counter reads 1 after the first update and 2 after the second, which is
    // also the last loop.
    manager.call("update", {0.5});
    EXPECT_EQ(calls, 1);
    manager.call("update", {0.5});
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(timer.get("finished").dynamic(), Dynamic(true));
    EXPECT_EQ(timer.get("_inManager").dynamic(), Dynamic(false));
    // The list is fetched again by name; the finished timer has left it without any call to remove
    // it.
    EXPECT_EQ(manager.get("_timers").asObject().get("length").toNumber(), 0);
    EXPECT_TRUE(ObjectRef::ofClass("flixel.util.FlxTimer").has("globalManager"));
    manager.call("destroy");
}
