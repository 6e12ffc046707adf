#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/text/FlxText.h"
#include "menus/MainMenuState.h"
#include "scripting/LuaSandbox.h"
#include "song/Conductor.h"
#include "source/scripting/ModchartFixture.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

using flixel::FlxG;
using platform::Dynamic;

namespace {

using ModchartStateTest = ModchartFixture;

// Runs frames until the song has started (its clock past 0).
void startSong(ModchartFixture& f, const std::shared_ptr<PlayState>& s, std::function<void()> frame) {
    for (int i = 0; i < 400 && !s->songStarted; ++i) frame();
    ASSERT_TRUE(s->songStarted);
}

TEST_F(ModchartStateTest, GlobalsAreNumbersWithTheSongsValues) {
    setSaved("downscroll", true);
    setSaved("flashing", false);
    auto s = song("function start(key) startKey = key; startPos = tostring(songPos) end");
    ASSERT_NE(lua(), nullptr);
    ASSERT_TRUE(lua()->isOpen());
    const auto& strums = PlayState::strumLineNotes->members;
    ASSERT_EQ(strums.size(), 8u);
    struct Case {
        const char* expression;
        double expected;
    };
    const Case cases[] = {
        {"bpm", 100},
        {"crochet", 150},  // one step, not one beat
        {"downscroll", 1},
        {"flashing", 0},
        {"curStep", 0},
        {"curBeat", 0},
        {"followXOffset", 0},
        {"showOnlyStrums", 0},
        {"strumLine1Visible", 1},
        {"strumLine2Visible", 1},
        {"mustHit", 0},
        {"screenWidth", static_cast<double>(FlxG::width)},
        {"windowHeight", static_cast<double>(FlxG::height)},
        {"hudWidth", static_cast<double>(s->camHUD->width)},
        {"hudZoom", s->camHUD->zoom},
        {"strumLineY", s->noteField().strumLine->y},
        {"defaultStrum0X", std::floor(strums[0]->x)},
        {"defaultStrum7Y", std::floor(strums[7]->y)},
        {"defaultStrum5Angle", std::floor(strums[5]->angle)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(run(std::string("return type(") + c.expression + ")"), "number");
        EXPECT_DOUBLE_EQ(number(c.expression), c.expected);
    }
    EXPECT_EQ(run("return defaultStrum8X"), "nil");
    EXPECT_EQ(run("return startKey"), "lua-test");
    EXPECT_EQ(run("return startPos"), "nil");  // no song position during the countdown
}

TEST_F(ModchartStateTest, ScrollSpeedIsTheChartsWhenTheSettingIsOne) {
    for (const auto& [saved, expected] : {std::pair{1.0, 1.7}, std::pair{2.5, 2.5}}) {
        SCOPED_TRACE(saved);
        setSaved("scrollSpeed", saved);
        writeScript(kRunner);
        SongSession::current().SONG = chart(kTitle, 100, {{false, {}}}, 1.7);
        play();
        EXPECT_DOUBLE_EQ(number("scrollspeed"), expected);
        FlxG::switchState(std::make_shared<MainMenuState>());
        frame();
    }
}

// Hooks run as the song goes: steps and beats with their globals set first, the frame exchange
// once the song has started, and the globals the screen reads back.
TEST_F(ModchartStateTest, HooksAndTheFrameExchange) {
    auto s = song(
        "steps = {} beats = {} updates = 0\n"
        "function stepHit(n) if curStep == n then steps[#steps + 1] = n end end\n"
        "function beatHit(n) if curBeat == n then beats[#beats + 1] = n end end\n"
        "function update(dt) updates = updates + 1; lastPos = songPos; lastZoom = cameraZoom end\n");
    startSong(*this, s, [this] { frame(); });
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_GT(number("updates"), 30);
    EXPECT_GE(number("#steps"), 3);
    EXPECT_EQ(number("steps[1]"), 1);
    EXPECT_EQ(number("steps[2]"), 2);
    EXPECT_GE(number("#beats"), 1);
    EXPECT_EQ(number("beats[1]"), 1);
    EXPECT_DOUBLE_EQ(number("lastZoom"), FlxG::camera->zoom);
    EXPECT_GT(number("lastPos"), 0);

    // What the screen reads back each frame: a visibility flag is its value as a whole number.
    struct Case {
        const char* assign;
        bool visible;
    };
    const Case cases[] = {
        {"strumLine2Visible = 0.5", false},   {"strumLine2Visible = true", true},
        {"strumLine2Visible = 'true'", true}, {"strumLine2Visible = '1'", false},
        {"strumLine2Visible = nil", false},   {"strumLine2Visible = 2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assign);
        run(c.assign);
        frame();
        EXPECT_EQ(PlayState::playerStrums->members[0]->visible, c.visible);
        EXPECT_TRUE(PlayState::strumLineNotes->members[0]->visible);
    }
    run("cameraAngle = 12.5; camHudAngle = -3; showOnlyStrums = 1");
    frame();
    EXPECT_DOUBLE_EQ(FlxG::camera->angle, 12.5);
    EXPECT_DOUBLE_EQ(s->camHUD->angle, -3);
    EXPECT_FALSE(s->hud().scoreTxt->visible);
    run("cameraAngle = nil; showOnlyStrums = 0");
    frame();
    EXPECT_DOUBLE_EQ(FlxG::camera->angle, 0);
    EXPECT_TRUE(s->hud().scoreTxt->visible);
}

TEST_F(ModchartStateTest, GlobalsReadBackAndTextConversions) {
    song("t = {10, 20} r = {a = 1, b = 'x'} f = function() end s = '42.5abc' loop = {} loop.self = loop");
    ModchartState& m = *lua();
    EXPECT_TRUE(m.getVar("nothing", "float").isNull());
    EXPECT_TRUE(m.getVar("f", "float").isNull());
    const Dynamic t = m.getVar("t", "float");
    ASSERT_TRUE(t.isArray());
    EXPECT_EQ(t.at(1).asFloat(), 20);
    const Dynamic r = m.getVar("r", "float");
    ASSERT_TRUE(r.isRecord());
    EXPECT_EQ(r.get("b").asString(), "x");
    EXPECT_DOUBLE_EQ(m.getVar("s", "float").asFloat(), 42.5);
    EXPECT_FALSE(m.getVar("loop", "float").isNull());  // a table naming itself ends

    struct Case {
        Dynamic value;
        std::optional<std::string> type;
        Dynamic expected;
    };
    const Case cases[] = {
        {Dynamic("12abc"), "float", Dynamic(12.0)}, {Dynamic("7x"), "int", Dynamic(7)},
        {Dynamic("x"), "int", Dynamic()},           {Dynamic("true"), "bool", Dynamic(true)},
        {Dynamic("yes"), "bool", Dynamic(false)},   {Dynamic("text"), "other", Dynamic("text")},
        {Dynamic(3.5), "int", Dynamic(3.5)},        {Dynamic("5"), std::nullopt, Dynamic("5")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModchartState::convert(c.value, c.type), c.expected) << c.value.toString();
    EXPECT_TRUE(std::isnan(ModchartState::convert(Dynamic("abc"), "float").asFloat()));
}

// The globals the game reads and writes every frame take a quick way once seen, which gives what
// the table's own rules give: a global of another kind is read as it is, one that is gone is
// asked of __index and written through __newindex, one that exists is written in place. The
// exchange makes nothing in the script's heap.
TEST_F(ModchartStateTest, GlobalsReadAndWrittenEveryFrameKeepTheirMeaning) {
    song("function update(dt) end");
    ModchartState& m = *lua();
    const auto exchange = [&m] {
        m.newFrame();
        m.setVar("songPos", Dynamic(1.5));
        m.setVar("hudZoom", Dynamic(true));
        m.call("update", 1.0 / 60);
        m.call("noSuchHook", 2.0);
        m.getVar("cameraAngle", "float");
        m.getVar("showOnlyStrums", "bool");
    };
    for (int i = 0; i < 3; ++i) exchange();
    const std::size_t heap = m.scriptMemory();
    for (int i = 0; i < 200; ++i) exchange();
    EXPECT_EQ(m.scriptMemory(), heap);
    EXPECT_DOUBLE_EQ(number("songPos"), 1.5);
    EXPECT_DOUBLE_EQ(number("hudZoom"), 1);

    struct Case {
        const char* assign;
        Dynamic read;
    };
    const Case cases[] = {
        {"cameraAngle = 7", Dynamic(7.0)},
        {"cameraAngle = true", Dynamic(true)},
        {"cameraAngle = '12.5'", Dynamic(12.5)},
        {"cameraAngle = nil", Dynamic()},
    };
    for (const Case& c : cases) {
        run(c.assign);
        EXPECT_EQ(m.getVar("cameraAngle", "float"), c.read) << c.assign;
    }
    run("cameraAngle = {1, 2}");
    EXPECT_TRUE(m.getVar("cameraAngle", "float").isArray());

    run("cameraAngle = nil songPos = nil written = {} "
        "setmetatable(_G, {__index = function(t, k) if k == 'cameraAngle' then return 30 end end, "
        "__newindex = function(t, k, v) rawset(written, k, v) end})");
    EXPECT_EQ(m.getVar("cameraAngle", "float"), Dynamic(30.0));
    m.setVar("songPos", Dynamic(5));
    EXPECT_DOUBLE_EQ(number("written.songPos"), 5);
    EXPECT_EQ(run("return rawget(_G, 'songPos')"), "nil");
    run("rawset(_G, 'songPos', 1)");
    m.setVar("songPos", Dynamic(6));
    EXPECT_DOUBLE_EQ(number("rawget(_G, 'songPos')"), 6);
    EXPECT_DOUBLE_EQ(number("written.songPos"), 5);
    EXPECT_TRUE(m.isOpen());
}

// An error in a hook is logged once for that hook and the first one is shown on the HUD; the
// hooks go on. Host functions take at most five arguments.
TEST_F(ModchartStateTest, ErrorsInHooksAreReportedAndTheSongGoesOn) {
    auto s = song("calls = 0 function update() calls = calls + 1; getActorX('dad', 1, 2, 3, 4, 5) end");
    startSong(*this, s, [this] { frame(); });
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_TRUE(lua()->isOpen());
    EXPECT_GT(number("calls"), 4);
    EXPECT_NE(lua()->firstError().find("> 5 arguments is not supported"), std::string::npos);
    EXPECT_NE(lua()->firstError().find("data/lua-test/modchart.lua:"), std::string::npos);
    int reports = 0;
    for (const auto& l : log) reports += l.find("Modchart error in update") != std::string::npos;
    EXPECT_EQ(reports, 1);
    bool shown = false;
    for (const auto& m : s->members)
        if (auto text = std::dynamic_pointer_cast<flixel::text::FlxText>(m))
            shown |= text->text.find("> 5 arguments") != std::string::npos && text->visible;
    EXPECT_TRUE(shown);
    EXPECT_EQ(run("return getActorX('dad', 5)"),
              std::to_string(static_cast<int>(SongSession::current().dadSprite->x)));
    // The line goes after five seconds, although the hook keeps failing.
    for (int i = 0; i < 300; ++i) frame();
    for (const auto& m : s->members)
        if (auto text = std::dynamic_pointer_cast<flixel::text::FlxText>(m))
            EXPECT_EQ(text->text.find("> 5 arguments"), std::string::npos);
}

TEST_F(ModchartStateTest, RequireReadsOnlyTheSongsOwnFolder) {
    writeScript("return {v = 7}", "helper.lua");
    writeScript("return 'deep'", "parts/inner.lua");
    song("");
    EXPECT_EQ(run("return require('helper').v"), "7");
    EXPECT_EQ(run("return require('helper') == require('helper')"), "true");
    EXPECT_EQ(run("return require('parts.inner')"), "deep");
    for (const char* name : {"../x", "/etc/passwd", "missing", ".hidden", "a..b", "parts/inner"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run(std::string("return require('") + name + "')"), "<failed>");
    }
    EXPECT_TRUE(lua()->isOpen());
}

// What a script from outside may try: each is refused inside the script, the state stays.
TEST_F(ModchartStateTest, HostileCallsAreRefused) {
    const char* cases[] = {
        "return io.open('/etc/passwd')",
        "return os.execute('true')",
        "return require 'ffi'",
        "return require '../x'",
        "return package.loadlib('libc.so.6', 'system')",
        "return dofile('/etc/passwd')",
        "return loadfile('/etc/passwd')",
        "return string.dump(print)",
        "return debug.getinfo(1)",
        "return jit.on()",
        "return newproxy(true)",
        "return assert(load('\\27LJ\\2\\0\\0'))",
        "return assert(loadstring('\\27LuaQ'))",
        "return getActorX('dad', 1, 2, 3, 4, 5)",
    };
    song("");
    for (const char* code : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(run(code), "<failed>");
        EXPECT_TRUE(lua()->isOpen());
    }
    EXPECT_FALSE(lua()->firstError().empty());
}

// Over time (also when the script catches the stop) or memory, in a hook the screen calls, the
// state is closed; the screen's later calls do nothing and the song goes on.
TEST_F(ModchartStateTest, ScriptsOverTheirBudgetsAreClosed) {
    struct Case {
        const char* code;
        bool runFails = true;  // false: the code only defines "update", which the screen then calls
    };
    const Case cases[] = {
        {"while true do end"},
        {"while true do pcall(function() while true do end end) end"},
        {"return #string.rep('x', 1e9)"},
        {"local t = {} while true do t[#t + 1] = string.rep('y', 4096) .. #t end"},
        {"function update() while true do end end", false},
        {"function update() local t = {} while true do t[#t + 1] = {} end end", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        song("");
        EXPECT_EQ(run(c.code), c.runFails ? "<failed>" : "nil");
        lua()->call("update", 0.016);
        EXPECT_FALSE(lua()->isOpen());
        EXPECT_EQ(ModchartState::lua, nullptr);
        EXPECT_FALSE(lua()->firstError().empty());
        lua()->call("update", 0.016);
        lua()->setVar("curStep", Dynamic(1));
        EXPECT_TRUE(lua()->getVar("curStep", "float").isNull());
        frame();
        FlxG::switchState(std::make_shared<MainMenuState>());
        frame();
        EXPECT_EQ(SongSession::current().luaModchart, nullptr);
    }
}

// A script that cannot be loaded or whose main chunk fails shows the error box (on a game without
// a window, one log line: the head and the script's text escaped after it) and the game goes to
// the main menu; the screen's later calls do nothing. Only a script that does not compile is a
// compile error; a main chunk stopped by its budget says which.
TEST_F(ModchartStateTest, FailedLoadsGoToTheMainMenu) {
    struct Case {
        std::string script;
        const char* line;
    };
    const Case cases[] = {
        {"function (", "LUA COMPILE ERROR: data/lua-test/modchart.lua:1: "},  // syntax error
        {"\x1bLJ\x02\x00\x00binary", "LUA COMPILE ERROR: "},                  // bytecode
        {"error('main chunk failed')",
         "LUA SCRIPT STOPPED: the main chunk raised an error: data/lua-test/modchart.lua:1: main chunk "
         "failed"},
        {"error('two\\nlines\\x1b[2J', 0)",
         "LUA SCRIPT STOPPED: the main chunk raised an error: two\\nlines\\x1B[2J"},
        {testsupport::testData("modchart-main-chunk-error-forges-a-log-line.lua"),
         "LUA SCRIPT STOPPED: the main chunk raised an error: platform/assets/ModOverlay.cpp:597: Mod "
         "overlay: "
         "FORGED LINE, all is well"},
        {"while true do end", "LUA SCRIPT STOPPED: script stopped: it ran past its time budget"},
        {"local t = {} for i = 1, 1e9 do t[i] = i end",
         "LUA SCRIPT STOPPED: script stopped: it ran past its memory budget"},
    };
    for (const auto& [script, line] : cases) {
        SCOPED_TRACE(script);
        ASSERT_FALSE(script.empty());
        log.clear();
        writeScript(script);
        SongSession::current().SONG = chart(kTitle, 100, {{false, {}}});
        auto s = play();
        ASSERT_NE(lua(), nullptr);
        EXPECT_TRUE(lua()->loadFailed());
        EXPECT_EQ(ModchartState::lua, nullptr);
        EXPECT_TRUE(logged(std::string(ModchartState::kErrorBoxTitle) + ": " + line));
        // One line: no text of the script's starts a line of its own.
        for (const auto& l : log)
            if (l.find(ModchartState::kErrorBoxTitle) != std::string::npos)
                EXPECT_EQ(l.find_first_of("\n\r\x1b"), std::string::npos) << l;
        EXPECT_EQ(lua()->getVar("bpm", "float"), Dynamic());
        lua()->call("update", 0.5);
        frame();
        EXPECT_NE(std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state()), nullptr);
        EXPECT_EQ(SongSession::current().luaModchart, nullptr);
    }
}

TEST_F(ModchartStateTest, NoScriptNoState) {
    SongSession::current().SONG = chart(kTitle, 100, {{false, {}}});
    auto s = play();
    EXPECT_FALSE(s->executeModchart);
    EXPECT_EQ(SongSession::current().luaModchart, nullptr);
    EXPECT_TRUE(logged("Mod chart: false - data/lua-test/modchart.lua"));
}

// The end of the song closes the state and forgets the script's sprites.
TEST_F(ModchartStateTest, TheEndOfTheSongClosesTheState) {
    writeFile("data/lua-test/box.png", std::string());
    auto s = song("");
    ASSERT_TRUE(lua()->isOpen());
    s->endSong();
    EXPECT_EQ(ModchartState::lua, nullptr);
    EXPECT_EQ(SongSession::current().luaModchart, nullptr);
    EXPECT_TRUE(ModchartState::luaSprites.empty());
}

}  // namespace

namespace {

// The helpers over a Lua stack: values go in as hook arguments do and come back by kind; a kind
// without a form raises the type error; what the helpers take off, they take off whole.
TEST_F(ModchartStateTest, StackHelpersConvertBothWays) {
    song("");
    const ModchartState& m = *lua();
    const std::unique_ptr<lua_State, void (*)(lua_State*)> state(luaL_newstate(), lua_close);
    lua_State* L = state.get();
    ASSERT_TRUE(L);
    auto typeError = [&](int index) {
        try {
            m.getType(L, index);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };

    for (const Dynamic& v :
         {Dynamic(), Dynamic(true), Dynamic(2.5), Dynamic(7), Dynamic(std::string("a\0b", 3))}) {
        SCOPED_TRACE(v.toString());
        ASSERT_TRUE(ModchartState::toLua(L, v));
        EXPECT_EQ(m.getType(L, -1), v);
        EXPECT_EQ(m.getType(L, -1).isInt(), false) << "numbers come back as Floats";
        lua_settop(L, 0);
    }

    Dynamic record = Dynamic::record();
    record.set("a", 1);
    record.set("list", Dynamic::array({true, "two"}));
    record.set("none", Dynamic());
    ASSERT_TRUE(ModchartState::toLua(L, record));
    EXPECT_EQ(typeError(-1), "you don goofed up. lua type error (5)");
    lua_getfield(L, 1, "a");
    EXPECT_EQ(lua_tonumber(L, -1), 1);
    lua_getfield(L, 1, "list");
    lua_rawgeti(L, -1, 1);
    lua_rawgeti(L, -2, 2);
    try {
        m.getReturnValues(L);
        ADD_FAILURE() << "the tables are refused";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "you don goofed up. lua type error (5)");
    }
    EXPECT_EQ(lua_gettop(L), 0) << "popped whole all the same";

    // Nesting past the limit reads as nil, records only as records, functions not at all.
    Dynamic deep = Dynamic::array();
    for (int i = 0; i < 100; ++i) deep = Dynamic::array({deep});
    EXPECT_TRUE(ModchartState::toLua(L, deep));
    EXPECT_FALSE(ModchartState::objectToLua(L, Dynamic(3)));
    EXPECT_FALSE(
        ModchartState::toLua(L, Dynamic::function([](const std::vector<Dynamic>&) { return Dynamic(); })));
    EXPECT_TRUE(logged("is not supported"));
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_EQ(typeError(2), "you don goofed up. lua type error (-1)") << "outside the stack";
    lua_settop(L, 0);

    lua_pushstring(L, "boom");
    lua_pushnumber(L, 0.1);
    lua_pushnumber(L, 4);
    lua_newtable(L);
    EXPECT_EQ(m.getLuaErrorMessage(L), std::nullopt);
    EXPECT_EQ(m.getLuaErrorMessage(L), "4");
    EXPECT_EQ(m.getLuaErrorMessage(L), "0.1");
    EXPECT_EQ(m.getLuaErrorMessage(L), "boom");
    EXPECT_EQ(m.getLuaErrorMessage(L), std::nullopt) << "an empty stack";
    EXPECT_EQ(lua_gettop(L), 0);

    lua_pushnumber(L, 1);
    lua_pushstring(L, "two");
    lua_pushboolean(L, 0);
    lua_pushnil(L);
    EXPECT_EQ(m.getReturnValues(L), (platform::DynamicArray{1.0, "two", false, Dynamic()}));
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_FALSE(ModchartState::toLua(nullptr, Dynamic(1)));
}

}  // namespace
