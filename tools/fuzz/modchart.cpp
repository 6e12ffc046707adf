// The modchart sandbox: any script text is compiled as text only and run under the frame's time
// budget and the memory budget, then its "update" hook is called for a few frames as the song
// screen calls it; whatever it does, each frame ends within its budget (plus one slow library
// call), the state's memory stays within its budget and the state closes cleanly.
#include <chrono>
#include <cstdint>
#include <string_view>

#include "scripting/LuaSandbox.h"
#include "tools/fuzz/FuzzTarget.h"

extern "C" {
#include <lua.h>
}

namespace {

// What one frame may overrun its budget by: the slowest single step between two checks (one
// allocation of up to the whole budget, one garbage-collection step), with room for a loaded
// machine.
constexpr std::chrono::milliseconds kOverrun{500};

// The budgets' clock here: the wall clock plus a millisecond for every read so far, so that a
// frame ends after at most as many reads as its budget has milliseconds on a busy machine too
// (and never later than the wall clock says); what runs long between two reads still shows.
std::chrono::steady_clock::time_point hurried() {
    static int64_t reads = 0;
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(++reads);
}

void checkFrame(LuaSandbox& sandbox, std::chrono::steady_clock::time_point start) {
    const auto took = std::chrono::steady_clock::now() - start;
    if (took > LuaSandbox::kFrameBudget + kOverrun)
        fuzz::fail("a frame of the script ran past its time budget");
    if (sandbox.memoryUsed() > LuaSandbox::kMemoryBudget + (std::size_t(1) << 20))
        fuzz::fail("the script's memory went past its budget");
}

// The hook call as the song screen makes it: the look-up too runs protected (the globals may have
// a metatable of the script's).
int callUpdate(lua_State* L) {
    lua_getglobal(L, "update");
    if (lua_type(L, -1) != LUA_TFUNCTION) return 0;
    lua_pushnumber(L, 1.0 / 60);
    lua_call(L, 1, 0);
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LuaSandbox::useClocks(&hurried, &hurried);
    LuaSandbox sandbox("data/fuzz");
    if (!sandbox.isOpen()) fuzz::fail("no Lua state");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    lua_State* L = sandbox.state();
    uint64_t frame = 1;
    sandbox.beginFrame(frame);
    auto start = std::chrono::steady_clock::now();
    bool stopped = true;
    if (sandbox.load(text, "@modchart.lua") == 0) {
        stopped = sandbox.pcall(0, 0) != 0 && sandbox.stopped() != LuaSandbox::Stop::None;
        checkFrame(sandbox, start);
    }
    lua_settop(L, 0);
    // A few frames of the song: the update hook when the script made one.
    for (int i = 0; i < 3 && !stopped; ++i) {
        sandbox.beginFrame(++frame);
        start = std::chrono::steady_clock::now();
        stopped = sandbox.protect(callUpdate, nullptr) != 0 && sandbox.stopped() != LuaSandbox::Stop::None;
        lua_settop(L, 0);
        checkFrame(sandbox, start);
    }
    sandbox.close();
    if (sandbox.memoryUsed() != 0) fuzz::fail("memory left after the state closed");
    return 0;
}
