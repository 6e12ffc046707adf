// Modchart benchmark on the shipped content: the song with a modchart (Lumen) played by the
// bot until its music runs, then, against its open Lua state:
//  - the frame exchange the song screen makes each frame (three globals set, "update" called, five
//    globals read back) with an empty "update";
//  - the same with a typical "update": eight strum arrows moved by setActorX and setActorY and read
//    by getActorX (24 host calls);
//  - one host call (setActorX on a strum arrow) inside a Lua loop, the loop's own cost taken off;
// with C++ heap allocations per exchange (Lua's own memory goes through its budgeted allocator,
// not operator new, and is reported apart as the state's size).
//
//   bench_modchart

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
#include "chart/Song.h"
#include "content/ContentTable.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/Dynamic.h"
#include "play/PlayState.h"
#include "scoring/Highscore.h"
#include "scripting/ModchartState.h"
#include "song/Conductor.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

using flixel::FlxG;
using platform::Dynamic;

namespace {

using Clock = std::chrono::steady_clock;

// What PlayState's frame asks of the script, in its order.
void exchange(ModchartState& m, PlayState& s) {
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

void define(const char* code) {
    if (luaL_dostring(ModchartState::lua, code) != 0) {
        std::fprintf(stderr, "bench_modchart: %s\n", lua_tostring(ModchartState::lua, -1));
        std::exit(1);
    }
}

struct Result {
    double microseconds;  // median of the runs, per exchange
    double allocations;   // per exchange
};

Result measure(ModchartState& m, PlayState& s, int perRun) {
    for (int i = 0; i < 2000; ++i) exchange(m, s);
    std::vector<double> runs;
    int64_t allocations = 0;
    for (int r = 0; r < 15; ++r) {
        const int64_t before = gAllocations.load();
        const auto start = Clock::now();
        for (int i = 0; i < perRun; ++i) exchange(m, s);
        const auto end = Clock::now();
        allocations += gAllocations.load() - before;
        runs.push_back(std::chrono::duration<double, std::micro>(end - start).count() / perRun);
    }
    std::sort(runs.begin(), runs.end());
    return {runs[runs.size() / 2], static_cast<double>(allocations) / (15.0 * perRun)};
}

double loopMicroseconds(ModchartState& m, const char* function, double count) {
    std::vector<double> runs;
    for (int r = 0; r < 15; ++r) {
        const auto start = Clock::now();
        m.call(function, count);
        runs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

}  // namespace

int main() {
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

    define("function update(dt) end");
    const Result empty = measure(*m, *song, 20000);
    define(
        "function update(dt)\n"
        "  for i = 0, 7 do\n"
        "    setActorX(getActorX(i), i)\n"
        "    setActorY(_G['defaultStrum' .. i .. 'Y'], i)\n"
        "  end\n"
        "end");
    const Result typical = measure(*m, *song, 5000);
    define(
        "function burst(n) for i = 1, n do setActorX(100, 3) end end\n"
        "function idle(n) for i = 1, n do end end");
    constexpr double kCalls = 200000;
    loopMicroseconds(*m, "burst", kCalls);
    const double one =
        (loopMicroseconds(*m, "burst", kCalls) - loopMicroseconds(*m, "idle", kCalls)) / kCalls;

    std::printf("modchart frame exchange, empty update:   %.3f us  (%.2f C++ allocations)\n",
                empty.microseconds, empty.allocations);
    std::printf("modchart frame exchange, typical update: %.3f us  (%.2f C++ allocations; 24 host calls)\n",
                typical.microseconds, typical.allocations);
    std::printf("one host call (setActorX on a strum):    %.3f us\n", one);
    std::printf("Lua state size: %.1f KB\n", static_cast<double>(lua_gc(ModchartState::lua, LUA_GCCOUNT, 0)));
    FlxG::switchState(std::make_shared<flixel::FlxState>());
    game.frame();
    return 0;
}
