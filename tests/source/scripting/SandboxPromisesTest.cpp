#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "menus/MainMenuState.h"
#include "platform/display/BitmapData.h"
#include "scripting/LuaSandbox.h"
#include "source/scripting/ModchartFixture.h"
#include "source/scripting/ScriptClocks.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

using flixel::FlxG;

namespace {

// Each promise of the sandbox, tested so that the test fails when the promise is broken: real
// files, valid bytecode, many small allocations, loops the compiler would run past the hook.
// Each guard is tested alone, with clocks the test gives: one that stands still where the time
// budget must not be reached, one that moves at every read or only when the test says where it
// is the guard under test.

// Runs a chunk in the sandbox as one frame: its first result as text, or "error: <message>".
std::string eval(LuaSandbox& sandbox, const std::string& code, uint64_t frame = 1) {
    lua_State* L = sandbox.state();
    sandbox.beginFrame(frame);
    if (sandbox.load(code, "=test") != 0 || sandbox.pcall(0, 1) != 0) {
        const char* message = lua_tostring(L, -1);
        std::string out = std::string("error: ") + (message ? message : "?");
        lua_settop(L, 0);
        return out;
    }
    std::string out;
    switch (lua_type(L, -1)) {
        case LUA_TNIL:
            out = "nil";
            break;
        case LUA_TBOOLEAN:
            out = lua_toboolean(L, -1) ? "true" : "false";
            break;
        default:
            out = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
    }
    lua_settop(L, 0);
    return out;
}

// Valid bytecode of `return 42`, made by a stock state (which loads it back, so it is valid).
std::string bytecode() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    EXPECT_EQ(luaL_dostring(L, "return string.dump(function() return 42 end)"), 0);
    size_t size = 0;
    const char* bytes = lua_tolstring(L, -1, &size);
    std::string out(bytes, size);
    lua_settop(L, 0);
    EXPECT_EQ(luaL_loadbuffer(L, out.data(), out.size(), "=bytecode"), 0);
    EXPECT_EQ(lua_pcall(L, 0, 1, 0), 0);
    EXPECT_EQ(lua_tonumber(L, -1), 42);
    lua_close(L);
    return out;
}

constexpr const char* kWrongMode = "attempt to load chunk with wrong mode";

TEST(SandboxPromises, LibrariesThatReachOutsideAreAbsent) {
    LuaSandbox sandbox("data/none");
    for (const char* name : {"io", "os", "package", "debug", "ffi", "jit", "dofile", "loadfile", "newproxy",
                             "module", "string.dump"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(eval(sandbox, std::string("return type(") + name + ")"), "nil");
    }
    // What stays, for contrast.
    EXPECT_EQ(eval(sandbox, "return type(string.format) .. type(coroutine.create) .. type(bit.band)"),
              "functionfunctionfunction");
}

TEST(SandboxPromises, BytecodeIsRefusedByLoadAndLoadstring) {
    const std::string code = bytecode();
    LuaSandbox sandbox("data/none");
    lua_State* L = sandbox.state();
    lua_pushlstring(L, code.data(), code.size());
    lua_setglobal(L, "code");
    for (const char* loader : {"load", "loadstring"}) {
        SCOPED_TRACE(loader);
        EXPECT_EQ(eval(sandbox, std::string("local f, e = ") + loader + "(code) return f and 'loaded' or e"),
                  kWrongMode);
    }
    // The sandbox's own loader too.
    EXPECT_NE(sandbox.load(code, "=direct"), 0);
    EXPECT_STREQ(lua_tostring(L, -1), kWrongMode);
    lua_settop(L, 0);
}

// The compiler is off: a loop it would compile (and run past the count hook) is stopped by the
// budget within the frame. (Opening the compiler's library without switching it off again makes
// this loop run for seconds.) The time budget alone (a clock that moves at every read), then the
// instruction bound alone (a clock that stands).
TEST(SandboxPromises, ATightLoopIsStoppedWithinTheBudget) {
    {
        const scriptclocks::Use clocks(&scriptclocks::stepping, &scriptclocks::frozen);
        LuaSandbox sandbox("data/none");
        EXPECT_EQ(eval(sandbox, "local x = 0 for i = 1, 3e9 do x = x + i end return x"),
                  "error: script stopped: it ran past its time budget");
        EXPECT_EQ(sandbox.stopped(), LuaSandbox::Stop::Time);
        EXPECT_LE(sandbox.frameTime(), LuaSandbox::kFrameBudget + std::chrono::milliseconds(2));
    }
    const scriptclocks::Use clocks(&scriptclocks::frozen, &scriptclocks::frozen);
    LuaSandbox sandbox("data/none");
    EXPECT_EQ(eval(sandbox, "n = 0 while true do n = n + 1 end"),
              "error: script stopped: it ran past its time budget");
    EXPECT_EQ(sandbox.stopped(), LuaSandbox::Stop::Time);
    // About three instructions a turn.
    const double turns = std::stod(eval(sandbox, "return n", 2));
    EXPECT_GT(turns, LuaSandbox::kInstructionBudget / 5);
    EXPECT_LT(turns, LuaSandbox::kInstructionBudget / 2);
}

// The memory budget is the total: many small allocations, each far below it, kept over frames
// (the clock stands: no time budget is reached), stop the script once they pass 64 MB together.
TEST(SandboxPromises, ManySmallAllocationsPastTheBudgetStopTheScript) {
    const scriptclocks::Use clocks(&scriptclocks::frozen, &scriptclocks::frozen);
    LuaSandbox sandbox("data/none");
    ASSERT_EQ(eval(sandbox, "t = {} n = 0 return n"), "0");
    bool stopped = false;
    for (uint64_t frame = 2; frame < 40 && !stopped; ++frame) {
        const std::string r = eval(
            sandbox, "for i = 1, 2000 do n = n + 1 t[n] = string.rep('x', 2000) .. n end return n", frame);
        stopped = sandbox.stopped() == LuaSandbox::Stop::Memory;
        if (!stopped) ASSERT_EQ(r.rfind("error", 0), std::string::npos) << r;
    }
    EXPECT_TRUE(stopped);
    EXPECT_LE(sandbox.memoryUsed(), LuaSandbox::kMemoryBudget + (std::size_t(1) << 20));
    EXPECT_GT(sandbox.memoryUsed(), LuaSandbox::kMemoryBudget - (std::size_t(4) << 20));
}

// A function for the script that moves the test's clock on by its argument in milliseconds: as
// the script's own work (`spend`), or as a host function's (`slowHost`).
int spend(lua_State* L) {
    scriptclocks::advance(std::chrono::milliseconds(static_cast<int>(luaL_checknumber(L, 1))));
    return 0;
}
int slowHost(lua_State* L) {
    const LuaSandbox::HostCall host(L);
    scriptclocks::advance(std::chrono::milliseconds(static_cast<int>(luaL_checknumber(L, 1))));
    return 0;
}

int quickHost(lua_State* L) {
    const LuaSandbox::HostCall host(L, LuaSandbox::Work::Quick);
    scriptclocks::advance(std::chrono::milliseconds(static_cast<int>(luaL_checknumber(L, 1))));
    return 0;
}

constexpr int millis(std::chrono::microseconds t) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(t).count());
}

// The frame's budget is shared by its entries: short calls in one frame are stopped once they
// add up, and a new frame has its own (the test's clock: each call takes 5 ms).
TEST(SandboxPromises, EntriesOfOneFrameShareItsBudget) {
    const scriptclocks::Use clocks(&scriptclocks::manual, &scriptclocks::manual);
    LuaSandbox sandbox("data/none");
    lua_register(sandbox.state(), "spend", spend);
    ASSERT_EQ(eval(sandbox, "function burn() spend(5) end return 1"), "1");
    int calls = 0;
    lua_State* L = sandbox.state();
    sandbox.beginFrame(7);
    for (; calls < 1000 && sandbox.stopped() == LuaSandbox::Stop::None; ++calls) {
        lua_getglobal(L, "burn");
        sandbox.pcall(0, 0);
        lua_settop(L, 0);
    }
    EXPECT_EQ(sandbox.stopped(), LuaSandbox::Stop::Time);
    // Those that fit, and the one stopped at its start.
    EXPECT_EQ(calls, millis(LuaSandbox::kFrameBudget) / 5 + 1);
    EXPECT_EQ(sandbox.frameTime(), LuaSandbox::kFrameBudget);
    EXPECT_EQ(eval(sandbox, "burn() return 'next frame'", 8), "next frame");
}

// Instructions that each take long (a join of big strings that exist already allocates nothing
// and reads no clock) are watched one by one once a stretch of them ran slow: the frame ends
// within a step or two of its budget. (The test's clock: each `spend(2)` is a 2 ms instruction.)
TEST(SandboxPromises, SlowInstructionsAreWatchedOneByOne) {
    const scriptclocks::Use clocks(&scriptclocks::manual, &scriptclocks::manual);
    LuaSandbox sandbox("data/none");
    lua_register(sandbox.state(), "spend", spend);
    EXPECT_EQ(eval(sandbox, "while true do spend(2) end"),
              "error: script stopped: it ran past its time budget");
    EXPECT_GE(sandbox.frameTime(), LuaSandbox::kFrameBudget);
    EXPECT_LE(sandbox.frameTime(), LuaSandbox::kFrameBudget + std::chrono::milliseconds(4));
}

// Host functions' time past a call's first millisecond is not the script's: it is drawn from the
// host allowance, which one call may overdraw but a call finding it spent is refused; it refills
// by a quarter of the time between frames. (The test's clock: each slowHost takes what it is given.)
TEST(SandboxPromises, HostCallsDrawOnTheirOwnAllowance) {
    const scriptclocks::Use clocks(&scriptclocks::manual, &scriptclocks::manual);
    LuaSandbox sandbox("data/none");
    lua_register(sandbox.state(), "slowHost", slowHost);
    const int allowance = millis(LuaSandbox::kHostAllowance);
    const int budget = millis(LuaSandbox::kFrameBudget);

    // One call longer than the frame's budget, and longer than the whole allowance: the script
    // goes on, and the frame's script time has only the call's first millisecond.
    const auto grace = LuaSandbox::kHostCallGrace;
    EXPECT_EQ(eval(sandbox, "slowHost(" + std::to_string(allowance + budget) + ") return 'after'", 1),
              "after");
    EXPECT_EQ(sandbox.stopped(), LuaSandbox::Stop::None);
    EXPECT_EQ(sandbox.frameTime(), grace);
    EXPECT_EQ(sandbox.hostAllowance(), -LuaSandbox::kFrameBudget + grace);
    // Spent: the next call (in the same frame) is refused, as a stop for time.
    EXPECT_EQ(eval(sandbox, "slowHost(1) return 'after'", 1),
              "error: script stopped: the host functions it called ran past their time allowance");
    EXPECT_EQ(sandbox.stopped(), LuaSandbox::Stop::Time);

    // Refilled by a quarter of the time between frames (the slow call's included), up to the
    // allowance.
    sandbox.beginFrame(3);
    const auto refilled = sandbox.hostAllowance();
    EXPECT_EQ(refilled, -LuaSandbox::kFrameBudget + grace +
                            (LuaSandbox::kHostAllowance + LuaSandbox::kFrameBudget) / 4);
    scriptclocks::advance(std::chrono::milliseconds(160));
    sandbox.beginFrame(4);
    EXPECT_EQ(sandbox.hostAllowance(),
              std::min<std::chrono::microseconds>(LuaSandbox::kHostAllowance,
                                                  refilled + std::chrono::milliseconds(40)));
    scriptclocks::advance(std::chrono::hours(1));
    sandbox.beginFrame(5);
    EXPECT_EQ(sandbox.hostAllowance(), LuaSandbox::kHostAllowance);

    // A loop of slow calls ends once the allowance is spent: those that fit, the one that
    // overdrew it, then the refusal (each 50 ms the host's, 1 ms the script's).
    EXPECT_EQ(eval(sandbox, "n = 0 while true do slowHost(51) n = n + 1 end", 6),
              "error: script stopped: the host functions it called ran past their time allowance");
    EXPECT_EQ(eval(sandbox, "return n", 7), std::to_string(allowance / 50));
    // A loop of quick calls spends the frame's budget, as the script's own work does.
    scriptclocks::advance(std::chrono::hours(1));
    EXPECT_EQ(eval(sandbox, "while true do slowHost(1) end", 8),
              "error: script stopped: it ran past its time budget");
    EXPECT_EQ(sandbox.hostAllowance(), LuaSandbox::kHostAllowance);
    // The script's own time is still its budget's.
    scriptclocks::advance(std::chrono::hours(1));
    lua_register(sandbox.state(), "spend", spend);
    EXPECT_EQ(eval(sandbox, "slowHost(1) spend(" + std::to_string(budget + 1) + ") for i = 1, 100 do end", 9),
              "error: script stopped: it ran past its time budget");
}

// The close rule counts frames: one whose host calls took past kLongHostCall together (one long
// call, or a burst of shorter ones in one entry or in several) is held, once however many calls
// held it, and the script is stopped at kMaxHeldFrames of them; as many calls spread over frames
// hold none. (The test's clock: each slowHost takes what it is given; the allowance is refilled
// before every frame.)
TEST(SandboxPromises, FramesHeldByHostCallsTogetherStopTheScript) {
    const scriptclocks::Use clocks(&scriptclocks::manual, &scriptclocks::manual);
    // Three of these take past the bound together, two do not.
    const std::string third = "slowHost(" + std::to_string(millis(LuaSandbox::kLongHostCall) / 3 + 1) + ") ";
    const std::string past = "slowHost(" + std::to_string(millis(LuaSandbox::kLongHostCall) + 1) + ") ";
    struct Case {
        const char* what;
        std::vector<std::string> entries;  // of each frame
        int frames;
        int held;
    };
    const int most = LuaSandbox::kMaxHeldFrames;
    const Case cases[] = {
        {"one call a frame", {third}, 10, 0},
        {"two calls a frame", {third + third}, 10, 0},
        {"two entries of one call a frame", {third, third}, 10, 0},
        {"three calls in one entry", {third + third + third}, most, most},
        {"three entries of one call", {third, third, third}, most, most},
        {"a long call and more", {past + third + third}, most, most},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LuaSandbox sandbox("data/none");
        lua_register(sandbox.state(), "slowHost", slowHost);
        for (int frame = 1; frame <= c.frames; ++frame) {
            scriptclocks::advance(LuaSandbox::kHostAllowance * LuaSandbox::kHostShare);
            for (const std::string& entry : c.entries) eval(sandbox, entry, frame);
            if (frame < most) ASSERT_NE(sandbox.stopped(), LuaSandbox::Stop::HostHeld) << frame;
        }
        EXPECT_EQ(sandbox.heldFrames(), c.held);
        EXPECT_EQ(sandbox.stopped(),
                  c.held >= LuaSandbox::kMaxHeldFrames ? LuaSandbox::Stop::HostHeld : LuaSandbox::Stop::None);
    }
}

// A quick host function reads no clock: its whole time is the script's, so a loop of them spends
// the frame's budget and never the host allowance, however long each takes; once the allowance
// is spent it is refused as every host function is. (The test's clock: each call takes what it
// is given.)
TEST(SandboxPromises, QuickHostCallsAreTheScriptsTime) {
    const scriptclocks::Use clocks(&scriptclocks::manual, &scriptclocks::manual);
    LuaSandbox sandbox("data/none");
    lua_register(sandbox.state(), "quickHost", quickHost);
    lua_register(sandbox.state(), "slowHost", slowHost);
    EXPECT_EQ(eval(sandbox, "quickHost(5) return 'after'", 1), "after");
    EXPECT_EQ(sandbox.frameTime(), std::chrono::milliseconds(5));
    EXPECT_EQ(sandbox.hostAllowance(), LuaSandbox::kHostAllowance);

    EXPECT_EQ(eval(sandbox, "while true do quickHost(5) end", 2),
              "error: script stopped: it ran past its time budget");
    EXPECT_GE(sandbox.frameTime(), LuaSandbox::kFrameBudget);
    EXPECT_LE(sandbox.frameTime(), LuaSandbox::kFrameBudget + std::chrono::milliseconds(20));
    EXPECT_EQ(sandbox.hostAllowance(), LuaSandbox::kHostAllowance);

    const int allowance = millis(LuaSandbox::kHostAllowance);
    EXPECT_EQ(eval(sandbox, "slowHost(" + std::to_string(allowance + 2) + ") return 'spent'", 3), "spent");
    EXPECT_EQ(eval(sandbox, "quickHost(0) return 'after'", 3),
              "error: script stopped: the host functions it called ran past their time allowance");
}

// The clock the budgets read by default keeps step with the steady clock, also once it reads the
// processor's counter (after its first 50 ms of reads).
TEST(SandboxPromises, TheQuickClockKeepsStepWithTheSteadyClock) {
    using Clock = LuaSandbox::Clock;
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::milliseconds(80)) LuaSandbox::quickNow();
    // Readings never go back, and a stretch of time reads as the same stretch on both clocks. The
    // anchor itself may have drifted a little since it was set (another test may have set it long
    // ago), so only its rough place is checked.
    auto previous = LuaSandbox::quickNow();
    for (int i = 0; i < 10000; ++i) {
        const auto quick = LuaSandbox::quickNow();
        ASSERT_GE(quick, previous);
        previous = quick;
    }
    // Each quick reading is taken between two steady ones: the stretch it reads lies between the
    // inner and the outer steady stretch (whatever the machine's load puts between the reads).
    const auto outerStart = Clock::now();
    const auto quickStart = LuaSandbox::quickNow();
    const auto innerStart = Clock::now();
    while (Clock::now() - innerStart < std::chrono::milliseconds(40)) {
    }
    const auto innerEnd = Clock::now();
    const auto quickEnd = LuaSandbox::quickNow();
    const auto steadyEnd = Clock::now();
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const double quick = ms(quickEnd - quickStart);
    EXPECT_GE(quick, ms(innerEnd - innerStart) * 0.99 - 0.1);
    EXPECT_LE(quick, ms(steadyEnd - outerStart) * 1.01 + 0.1);
    EXPECT_LT(std::chrono::abs(quickEnd - steadyEnd), std::chrono::milliseconds(500));

    // A clock of its own, read through its calibration and just after it: every reading lies
    // between the steady readings around it (a clock that counted its ticks from the start of
    // the calibration instead of its end would run a whole calibration ahead).
    LuaSandbox::QuickClock fresh;
    const auto began = Clock::now();
    while (Clock::now() - began < LuaSandbox::QuickClock::kCalibration * 3) {
        const auto before = Clock::now();
        const auto reading = fresh.now();
        const auto after = Clock::now();
        ASSERT_GE(ms(reading - before), -2) << "behind the steady clock";
        ASSERT_LE(ms(reading - after), 2) << "ahead of the steady clock";
    }
}

// A pattern that backtracks without end inside one string.find is stopped within the frame, and
// still matches as Lua's patterns do.
TEST(SandboxPromises, PatternMatchingIsStoppedAndStillMatches) {
    LuaSandbox sandbox("data/none");
    scriptclocks::Use clocks(&scriptclocks::stepping, &scriptclocks::frozen);
    EXPECT_EQ(eval(sandbox, "return string.find(string.rep('a', 20000), '.-.-.-b')"),
              "error: script stopped: it ran past its time budget");
    EXPECT_LE(sandbox.frameTime(), LuaSandbox::kFrameBudget + std::chrono::milliseconds(2));
    LuaSandbox::useClocks(&scriptclocks::frozen, &scriptclocks::frozen);
    struct Case {
        const char* code;
        const char* expected;
    };
    const Case cases[] = {
        {"return table.concat({string.find('hello world', 'o w')}, ',')", "5,7"},
        {"return table.concat({string.find('hello', 'l+')}, ',')", "3,4"},
        {"return string.match('key = value', '(%w+)%s*=%s*(%w+)')", "key"},
        {"return select(2, string.match('key = value', '(%w+)%s*=%s*(%w+)'))", "value"},
        {"return (string.gsub('hello world', '(%w+)', '<%1>'))", "<hello> <world>"},
        {"return (string.gsub('abc', '%w', function(c) return c:upper() .. '.' end))", "A.B.C."},
        {"return (string.gsub('$name is $age', '%$(%w+)', {name = 'Al', age = 3}))", "Al is 3"},
        {"return select(2, string.gsub('aaa', 'a', 'b', 2))", "2"},
        {"local out = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do out[#out + 1] = k .. v end "
         "return table.concat(out, ';')",
         "a1;b2"},
        {"return string.find('THE (quick) fox', '%((%a+)%)')", "5"},
        {"return string.match(' x ', '^%s*(.-)%s*$')", "x"},
        {"return string.find('a.b', '.', 1, true)", "2"},
        {"return string.find('a+b', '+', 1, true)", "2"},
        {"return string.match('[[x]]', '%b[]')", "[[x]]"},
        {"return string.find('THE END', '%f[%a]%a+$')", "5"},
        {"return string.match('2024-01-02', '(%d+)-(%d+)-(%d+)')", "2024"},
        {"return string.match('aXb', '%u')", "X"},
        {"return tostring(string.find('abc', 'x'))", "nil"},
        {"return select('#', string.gsub('', 'x*', '-'))", "2"},
        {"return (string.gsub('abc', '', '-'))", "-a-b-c-"},
        {"return string.rep('ab', 3, ',')", "ab,ab,ab"},
        {"return pcall(string.find, 'a', '(') and 'ok' or 'refused'", "refused"},
        {"return pcall(string.match, 'a', '%') and 'ok' or 'refused'", "refused"},
        {"local t = {5, 2, 8, 1} table.sort(t) return table.concat(t, ',')", "1,2,5,8"},
        {"local t = {5, 2, 8, 1} table.sort(t, function(a, b) return a > b end) return table.concat(t, ',')",
         "8,5,2,1"},
        {"local t = {'b', 'c', 'a'} table.sort(t) return table.concat(t)", "abc"},
        {"local co = coroutine.wrap(function(a) local b = coroutine.yield(a + 1) return b * 2 end) "
         "return co(1) + co(10)",
         "22"},
        {"local co = coroutine.create(function() error('inside') end) "
         "local ok, e = coroutine.resume(co) return tostring(ok) .. ' ' .. coroutine.status(co)",
         "false dead"},
        {"local co = coroutine.create(function() end) coroutine.resume(co) return select(2, "
         "coroutine.resume(co))",
         "cannot resume dead coroutine"},
        {"return tostring(setmetatable({}, {__tostring = function() return 'me' end}))", "me"},
        {"return tostring(12) .. tostring(nil) .. tostring(true)", "12niltrue"},
        {"collectgarbage() collectgarbage('collect') return type(collectgarbage('count'))", "number"},
        {"return type(collectgarbage('step'))", "boolean"},
    };
    uint64_t frame = 100;
    for (const Case& c : cases) EXPECT_EQ(eval(sandbox, c.code, ++frame), c.expected) << c.code;
}

using SandboxPromisesInTheSong = ModchartFixture;

// require: its own folder only, plain names only, 16 levels at most, text only.
TEST_F(SandboxPromisesInTheSong, RequireKeepsToItsFolderNamesDepthAndText) {
    writeScript("return 'inside'", "mod.lua");
    writeScript("return require('self')", "self.lua");
    writeScript(bytecode(), "bin.lua");
    writeFile("data/outside.lua", "return 'outside'");
    writeFile("data/other-song/mod.lua", "return 'other'");
    song("");
    EXPECT_EQ(run("return require('mod')"), "inside");
    // The folder is the song's: a module of the data folder or of another song is not found.
    EXPECT_EQ(run("return select(2, pcall(require, 'outside'))"),
              "require: no module 'outside' in data/lua-test");
    for (const char* name : {"../other-song/mod", "..other-song.mod", ".mod", "mod.", "a..b", "/etc/passwd",
                             "other-song/mod", "mod lua"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(run(std::string("return select(2, pcall(require, '") + name + "'))")
                      .find("require: refused module name"),
                  std::string::npos);
    }
    EXPECT_NE(run("return select(2, pcall(require, 'self'))").find("require: modules nest too deep"),
              std::string::npos);
    EXPECT_NE(run("return select(2, pcall(require, 'bin'))").find(kWrongMode), std::string::npos);
    EXPECT_TRUE(lua()->isOpen());
}

// The song's modchart.lua as valid bytecode is refused when it is loaded.
TEST_F(SandboxPromisesInTheSong, TheModchartAsBytecodeIsRefused) {
    writeScript(bytecode());
    SongSession::current().SONG = chart(kTitle, 100, {{false, {}}});
    play();
    ASSERT_NE(lua(), nullptr);
    EXPECT_TRUE(lua()->loadFailed());
    EXPECT_TRUE(logged(kWrongMode));
    frame();
    EXPECT_NE(std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state()), nullptr);
}

// A song whose folder is no plain name gets no script, although its file is there (the song
// screen does not ask for one; the state refuses it as well).
TEST_F(SandboxPromisesInTheSong, ASongFolderThatIsNoPlainNameIsRefused) {
    writeFile("data/sub/lua-test/modchart.lua", "loaded = true");
    song("");
    SongSession::current().SONG = chart("sub/lua-test", 100, {{false, {}}});
    const auto state = ModchartState::createModchartState(SongSession::current());
    EXPECT_TRUE(state->loadFailed());
    EXPECT_FALSE(state->isOpen());
    EXPECT_TRUE(logged("the song has no plain folder name"));
    frame();
    EXPECT_NE(std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state()), nullptr);
}

// Host functions that take a file name refuse names that leave their folder, although a file is
// there.
TEST_F(SandboxPromisesInTheSong, HostFunctionsRefuseNamesThatLeaveTheirFolder) {
    const auto png = platform::BitmapData(4, 4, true, 0xFF00FF00).encodePng();
    writeFile("data/lua-test/sub/box.png", std::string(png.begin(), png.end()));
    writeFile("data/box.png", std::string(png.begin(), png.end()));
    writeFile("assets/videos/sub/clip.webm", testsupport::testData("video/clip-vp8.webm"));
    writeFile("videos/sub/clip.webm", testsupport::testData("video/clip-vp8.webm"));
    song("");
    struct Case {
        const char* code;
        const char* message;
    };
    const Case cases[] = {
        {"makeSprite('sub/box', 'k', false)", "refused image name"},
        {"makeSprite('../box', 'k', false)", "refused image name"},
        {"initBackgroundVideo('sub/clip')", "refused video name"},
        {"initBackgroundVideo('/sub/clip')", "refused video name"},
        {"initBackgroundVideo('../videos/sub/clip')", "refused video name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_NE(run(std::string("return select(2, pcall(function() ") + c.code + " end))").find(c.message),
                  std::string::npos);
    }
}

// Values read back: a chain deeper than 16 tables is cut at 16; a table met again on its path is
// null there; a value of more than 4096 entries in all is null, and the walk stops at the cap (a
// million entries read in full and then thrown away take about a second here).
TEST_F(SandboxPromisesInTheSong, TableConversionCapsDepthCyclesAndSize) {
    song(
        "deep = {} for i = 1, 1000 do deep = {deep} end\n"
        "loop = {} loop[1] = loop\n"
        "big = {} for i = 1, 5000 do big[i] = i end\n"
        "huge = {} for i = 1, 1000000 do huge[i] = i end\n"
        "fits = {} for i = 1, 4000 do fits[i] = i end\n");
    ModchartState& m = *lua();
    int depth = 0;
    for (auto v = m.getVar("deep", "float"); v.isArray(); v = v.at(0)) ++depth;
    EXPECT_EQ(depth, 16);
    const auto loop = m.getVar("loop", "float");
    ASSERT_TRUE(loop.isArray());
    EXPECT_TRUE(loop.at(0).isNull());
    EXPECT_TRUE(m.getVar("big", "float").isNull());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(m.getVar("huge", "float").isNull());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(m.getVar("fits", "float").asArray().size(), 4000u);
}

}  // namespace
