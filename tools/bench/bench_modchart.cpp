// Modchart benchmark on the shipped content: the song with a modchart (Lumen) played by the
// bot until its music runs, then, against its open Lua state:
//  - the frame exchange the song screen makes each frame (three globals set, "update" called, five
//    globals read back) with an empty "update";
//  - the same with a typical "update": eight strum arrows moved by setActorX and setActorY and read
//    by getActorX (24 host calls);
//  - one host call (setActorX on a strum arrow) inside a Lua loop, the loop's own cost taken off;
// with C++ heap allocations per exchange (Lua's own memory goes through its budgeted allocator,
// not operator new, and is reported apart as the state's size). The same three are measured on a
// stock LuaJIT state (every library, no budgets) whose host functions only store and read numbers:
// what the binding is compared with. The stock state runs twice, with the compiler on and with it
// off: the song's state has it off (its count hook needs the interpreter), so the second is the
// comparison of like with like.
//
//   bench_modchart [--smallest]   (--smallest: a hundredth of the exchanges, for the check)

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "CountingNew.h"
#include "app/GameHooks.h"
#include "chart/Song.h"
#include "content/ContentTable.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/Dynamic.h"
#include "play/PlayState.h"
#include "scoring/Highscore.h"
#include "scripting/LuaSandbox.h"
#include "scripting/ModchartState.h"
#include "song/Conductor.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <luajit.h>
#include <lualib.h>
}

using flixel::FlxG;
using platform::Dynamic;

namespace {

using Clock = std::chrono::steady_clock;

// What PlayState's frame asks of the script, in its order. Each exchange is a frame's: it starts
// the frame's script budget, as the game's clock does (thousands of exchanges in one frame of the
// manual clock would spend the budget, and the state would be closed).
void exchange(ModchartState& m, PlayState& s) {
    m.newFrame();
    m.setVar("songPos", Dynamic(Conductor::songPosition));
    m.setVar("hudZoom", Dynamic(s.camHUD->zoom));
    m.setVar("cameraZoom", Dynamic(FlxG::camera->zoom));
    m.call("update", 1.0 / 60);
    volatile double sink = 0;
    sink = sink + m.getVar("cameraAngle", "float").floatOr(0);
    sink = sink + m.getVar("camHudAngle", "float").floatOr(0);
    sink = sink + m.getVar("showOnlyStrums", "bool").floatOr(0);
    sink = sink + m.getVar("strumLine1Visible", "bool").floatOr(0);
    sink = sink + m.getVar("strumLine2Visible", "bool").floatOr(0);
}

// The state must still be open: a closed one measures nothing.
void expectOpen(const ModchartState& m, const char* when) {
    if (!m.isOpen() || !ModchartState::lua) {
        std::fprintf(stderr, "bench_modchart: the modchart was closed %s (%s)\n", when,
                     m.firstError().c_str());
        std::exit(1);
    }
}

// Runs a chunk in the song's state as the game runs the script's own: a text chunk, under the budgets.
void define(ModchartState& m, const char* code) {
    expectOpen(m, "before a chunk of the bench");
    LuaSandbox& sandbox = LuaSandbox::of(ModchartState::lua);
    m.newFrame();
    if (sandbox.load(code, "=bench") != 0 || sandbox.pcall(0, 0) != 0) {
        std::fprintf(stderr, "bench_modchart: %s\n", lua_tostring(ModchartState::lua, -1));
        std::exit(1);
    }
}

// A stock state with the frame exchange and host functions reduced to plain stores and reads.
class PlainLua {
public:
    explicit PlainLua(bool compiler) : L(luaL_newstate()) {
        luaL_openlibs(L);
        if (!compiler) luaJIT_setmode(L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
        lua_register(L, "setActorX", &setX);
        lua_register(L, "setActorY", &setY);
        lua_register(L, "getActorX", &getX);
        for (int i = 0; i < 8; ++i) {
            lua_pushnumber(L, 50 + i);
            lua_setglobal(L, ("defaultStrum" + std::to_string(i) + "Y").c_str());
        }
    }
    ~PlainLua() { lua_close(L); }
    PlainLua(const PlainLua&) = delete;
    PlainLua& operator=(const PlainLua&) = delete;

    void define(const char* code) {
        if (luaL_dostring(L, code) != 0) {
            std::fprintf(stderr, "bench_modchart (stock state): %s\n", lua_tostring(L, -1));
            std::exit(1);
        }
    }
    void exchange() {
        set("songPos", Conductor::songPosition);
        set("hudZoom", 1);
        set("cameraZoom", 1);
        lua_getglobal(L, "update");
        lua_pushnumber(L, 1.0 / 60);
        if (lua_pcall(L, 1, 0, 0) != 0) fail();
        volatile double sink = 0;
        for (const char* name : {"cameraAngle", "camHudAngle"}) sink = sink + get(name);
        for (const char* name : {"showOnlyStrums", "strumLine1Visible", "strumLine2Visible"}) {
            lua_getglobal(L, name);
            sink = sink + lua_toboolean(L, -1);
            lua_pop(L, 1);
        }
    }
    void call(const char* function, double argument) {
        lua_getglobal(L, function);
        lua_pushnumber(L, argument);
        if (lua_pcall(L, 1, 0, 0) != 0) fail();
    }

private:
    void set(const char* name, double value) {
        lua_pushnumber(L, value);
        lua_setglobal(L, name);
    }
    double get(const char* name) {
        lua_getglobal(L, name);
        const double value = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return value;
    }
    [[noreturn]] void fail() {
        std::fprintf(stderr, "bench_modchart (stock state): %s\n", lua_tostring(L, -1));
        std::exit(1);
    }
    static int strum(lua_State* L) {
        const int i = static_cast<int>(luaL_checknumber(L, 2));
        return i >= 0 && i < 8 ? i : 0;
    }
    static int setX(lua_State* L) {
        strums[strum(L)][0] = luaL_checknumber(L, 1);
        return 0;
    }
    static int setY(lua_State* L) {
        strums[strum(L)][1] = luaL_checknumber(L, 1);
        return 0;
    }
    static int getX(lua_State* L) {
        const int i = static_cast<int>(luaL_checknumber(L, 1));
        lua_pushnumber(L, strums[i >= 0 && i < 8 ? i : 0][0]);
        return 1;
    }
    static inline double strums[8][2] = {};
    lua_State* L;
};

struct Result {
    double microseconds;  // median of the runs, per exchange
    double allocations;   // per exchange
};

// The check runs each benchmark once at its smallest: the counts divided by this.
int gDivisor = 1;

template <class Exchange>
Result measure(Exchange exchange, int perRun) {
    perRun = std::max(1, perRun / gDivisor);
    for (int i = 0; i < 2000 / gDivisor; ++i) exchange();
    std::vector<double> runs;
    int64_t allocations = 0;
    for (int r = 0; r < 15; ++r) {
        const int64_t before = gAllocations.load();
        const auto start = Clock::now();
        for (int i = 0; i < perRun; ++i) exchange();
        const auto end = Clock::now();
        allocations += gAllocations.load() - before;
        runs.push_back(std::chrono::duration<double, std::micro>(end - start).count() / perRun);
    }
    std::sort(runs.begin(), runs.end());
    return {runs[runs.size() / 2], static_cast<double>(allocations) / (15.0 * perRun)};
}

template <class Call>
double loopMicroseconds(Call call, const char* function, double count) {
    std::vector<double> runs;
    for (int r = 0; r < 15; ++r) {
        const auto start = Clock::now();
        call(function, count);
        runs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

constexpr const char* kEmptyUpdate = "function update(dt) end";
constexpr const char* kTypicalUpdate =
    "function update(dt)\n"
    "  for i = 0, 7 do\n"
    "    setActorX(getActorX(i), i)\n"
    "    setActorY(_G['defaultStrum' .. i .. 'Y'], i)\n"
    "  end\n"
    "end";
constexpr const char* kLoops =
    "function burst(n) for i = 1, n do setActorX(100, 3) end end\n"
    "function idle(n) for i = 1, n do end end";
// Within one frame's script budget in the song's state.
constexpr double kCalls = 20000;

struct Figures {
    Result empty, typical;
    double call;  // microseconds
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--smallest") gDivisor = 100;
    // The song screen makes its modchart through the game's makers, as the game's start-up sets them.
    installGameHooks();
    BenchGame game(false, "week2");
    FlxG::save->data.set("botplay", true);
    FlxG::save->data.set("scoreScreen", false);
    const char* title = "Lumen";
    SongSession::current().SONG =
        Song::loadFromJson(Highscore::formatSong(content::scoreKey(title), 1), title);
    auto song = std::make_shared<PlayState>();
    FlxG::switchState(song);
    for (int i = 0; i < 2000 && !song->songStarted; ++i) game.frame();
    auto* m = dynamic_cast<ModchartState*>(SongSession::current().luaModchart.get());
    if (!song->songStarted || !m || !m->isOpen()) {
        std::fprintf(stderr, "bench_modchart: the song did not start with its modchart\n");
        return 1;
    }
    for (int i = 0; i < 60; ++i) game.frame();

    const auto gameExchange = [&] { exchange(*m, *song); };
    const auto gameCall = [&](const char* function, double n) {
        m->newFrame();
        m->call(function, n);
    };
    Figures game_{};
    define(*m, kEmptyUpdate);
    game_.empty = measure(gameExchange, 20000);
    expectOpen(*m, "by the exchanges with an empty update");
    define(*m, kTypicalUpdate);
    game_.typical = measure(gameExchange, 5000);
    expectOpen(*m, "by the exchanges with a typical update");
    define(*m, kLoops);
    loopMicroseconds(gameCall, "burst", kCalls);
    game_.call =
        (loopMicroseconds(gameCall, "burst", kCalls) - loopMicroseconds(gameCall, "idle", kCalls)) / kCalls;
    expectOpen(*m, "by the host call loops");

    const auto measureStock = [](bool compiler) {
        PlainLua plain(compiler);
        const auto plainExchange = [&] { plain.exchange(); };
        const auto plainCall = [&](const char* function, double n) { plain.call(function, n); };
        Figures stock{};
        plain.define(kEmptyUpdate);
        stock.empty = measure(plainExchange, 20000);
        plain.define(kTypicalUpdate);
        stock.typical = measure(plainExchange, 5000);
        plain.define(kLoops);
        loopMicroseconds(plainCall, "burst", kCalls);
        stock.call =
            (loopMicroseconds(plainCall, "burst", kCalls) - loopMicroseconds(plainCall, "idle", kCalls)) /
            kCalls;
        return stock;
    };
    const Figures jit = measureStock(true);
    const Figures interpreter = measureStock(false);

    std::printf("%-42s %10s %10s %7s %10s %7s\n", "", "game", "stock JIT", "ratio", "stock int", "ratio");
    const auto line = [](const char* name, double game, double compiled, double interpreted) {
        std::printf("%-42s %7.3f us %7.3f us %6.1fx %7.3f us %6.1fx\n", name, game, compiled, game / compiled,
                    interpreted, game / interpreted);
    };
    line("frame exchange, empty update", game_.empty.microseconds, jit.empty.microseconds,
         interpreter.empty.microseconds);
    line("frame exchange, typical update (24 calls)", game_.typical.microseconds, jit.typical.microseconds,
         interpreter.typical.microseconds);
    line("one host call (setActorX on a strum)", game_.call, jit.call, interpreter.call);
    std::printf("C++ allocations per exchange: %.2f empty, %.2f typical (target 0)\n",
                game_.empty.allocations, game_.typical.allocations);
    std::printf("Lua state size: %.1f KB; target: each figure within 3x of the stock state's (compiler on)\n",
                static_cast<double>(lua_gc(ModchartState::lua, LUA_GCCOUNT, 0)));
    FlxG::switchState(std::make_shared<flixel::FlxState>());
    game.frame();
    return 0;
}
