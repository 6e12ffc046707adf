#include "scripting/LuaSandbox.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <utility>

#if defined(__x86_64__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

#include "platform/Error.h"
#include "platform/assets/ContentPaths.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <luajit.h>
#include <lualib.h>
}

namespace {

// Room above the budget for the host's own work between calls (globals set by the song), so a
// script that filled its budget cannot make an unprotected host operation fail.
constexpr std::size_t kHostReserve = std::size_t(1) << 20;
constexpr int kMaxRequireDepth = 16;
constexpr std::size_t kMaxModuleName = 128;
constexpr const char* kLoadedKey = "quillon.sandbox.loaded";
constexpr std::size_t kClockEveryBytes = std::size_t(1) << 20;
// Many small allocations in a row can hide the collector's steps between two instructions.
constexpr int kClockEveryAllocations = 64;
constexpr const char* kTimeMessage = "script stopped: it ran past its time budget";
constexpr const char* kHostTimeMessage =
    "script stopped: the host functions it called ran past their time allowance";
constexpr const char* kMemoryMessage = "script stopped: it ran past its memory budget";
constexpr const char* kHostHeldMessage =
    "script stopped: the host functions it called held the game's frame too often";
constexpr const char* kCStackMessage = "C stack overflow";

// Letters, digits, "_" and "-", with "." between folder names; nothing else.
bool validModuleName(std::string_view name) {
    if (name.empty() || name.size() > kMaxModuleName || name.front() == '.' || name.back() == '.')
        return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

LuaSandbox::ClockRead scriptClock = &LuaSandbox::quickNow;
LuaSandbox::ClockRead hostClock = &LuaSandbox::quickNow;

int panic(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    throw platform::Error(std::string("Lua state failed outside a protected call: ") +
                          (message ? message : "(no message)"));
}

}  // namespace

namespace {

struct Protected {
    int (*function)(lua_State*);
    void* data;
};

// lua_cpcall without its cost: that makes a new closure for every call, this one function is made
// once. Calls `function` with `data` as its only argument, as lua_cpcall does.
int callProtected(lua_State* L) {
    const auto* call = static_cast<const Protected*>(lua_touserdata(L, 1));
    lua_pushlightuserdata(L, call->data);
    lua_replace(L, 1);
    return call->function(L);
}

}  // namespace

void LuaSandbox::useClocks(ClockRead script, ClockRead host) {
    scriptClock = script ? script : &quickNow;
    hostClock = host ? host : &quickNow;
}

void LuaSandbox::useSteadyClocks() {
    useClocks(nullptr, nullptr);
}

namespace {

using Clock = LuaSandbox::Clock;

#if defined(__x86_64__)
// A counter at a constant rate that the system's own clock reads too (so it is kept in step
// between processors): what the steady clock reads, without its cost.
bool counterKeepsTime() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(0x80000007, &a, &b, &c, &d) || !(d & (1u << 8))) return false;
    std::ifstream source("/sys/devices/system/clocksource/clocksource0/current_clocksource");
    std::string name;
    return source >> name && name == "tsc";
}

// The counter's ticks with the steady clock's time read between them: false when the read was
// interrupted (the two ticks far apart).
bool readTogether(uint64_t& ticks, Clock::time_point& time) {
    const uint64_t before = __rdtsc();
    time = Clock::now();
    const uint64_t after = __rdtsc();
    ticks = before + (after - before) / 2;
    return after - before < 100'000;
}
#endif

}  // namespace

#if defined(__x86_64__)
void LuaSandbox::QuickClock::calibrate(Clock::time_point now) {
    if (!_started) {
        _started = true;
        if (!counterKeepsTime() || !readTogether(_startTicks, _startTime)) _unusable = true;
        return;
    }
    if (now - _startTime < kCalibration) return;
    uint64_t ticks = 0;
    Clock::time_point time;
    if (!readTogether(ticks, time)) return;
    const double nanoseconds = std::chrono::duration<double, std::nano>(time - _startTime).count();
    const double perTick = nanoseconds / static_cast<double>(ticks - _startTicks);
    // Between 100 MHz and 20 GHz, or not a counter to trust.
    if (!(perTick > 0.05 && perTick < 10)) {
        _unusable = true;
        return;
    }
    _anchorTicks = ticks;
    _anchorTime = time;
    _nanosecondsPerTick = perTick;
    _ready.store(true, std::memory_order_release);
}
#endif

LuaSandbox::Clock::time_point LuaSandbox::QuickClock::now() {
#if defined(__x86_64__)
    if (_ready.load(std::memory_order_acquire)) {
        const auto ticks = static_cast<int64_t>(__rdtsc() - _anchorTicks);
        return _anchorTime + std::chrono::nanoseconds(
                                 static_cast<int64_t>(static_cast<double>(ticks) * _nanosecondsPerTick));
    }
    const auto now = Clock::now();
    if (_unusable.load(std::memory_order_relaxed)) return now;
    const std::unique_lock lock(_calibrating, std::try_to_lock);
    if (lock) calibrate(now);
    return now;
#else
    return Clock::now();
#endif
}

LuaSandbox::Clock::time_point LuaSandbox::quickNow() {
    static QuickClock clock;
    return clock.now();
}

LuaSandbox::LuaSandbox(std::string requireFolder) : _requireFolder(std::move(requireFolder)) {
    _L = lua_newstate(&LuaSandbox::allocate, this);
    if (!_L) return;
    lua_atpanic(_L, panic);
    openLibraries();
    // Interpreter only: compiled traces would not see the count hook. After the libraries, since
    // opening the compiler's library is what switches it on.
    luaJIT_setmode(_L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    // Interned for good, so raising them never needs memory (past the budget, none is given).
    for (const char* text :
         {kTimeMessage, kHostTimeMessage, kMemoryMessage, kHostHeldMessage, kCStackMessage}) {
        lua_pushstring(_L, text);
        lua_setfield(_L, LUA_REGISTRYINDEX, text);
    }
    lua_pushcfunction(_L, callProtected);
    _protectRef = luaL_ref(_L, LUA_REGISTRYINDEX);
    lua_sethook(_L, &LuaSandbox::countHook, LUA_MASKCOUNT, kCheckEvery);
}

LuaSandbox::~LuaSandbox() {
    close();
}

void LuaSandbox::close() {
    if (!_L) return;
    lua_State* L = std::exchange(_L, nullptr);
    lua_sethook(L, nullptr, 0, 0);
    lua_close(L);
    _hostUsed = 0;
}

LuaSandbox& LuaSandbox::of(lua_State* L) {
    void* ud = nullptr;
    lua_getallocf(L, &ud);
    return *static_cast<LuaSandbox*>(ud);
}

void* LuaSandbox::allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize) {
    auto& self = *static_cast<LuaSandbox*>(ud);
    if (nsize == 0) {
        if (ptr) self._used -= osize;
        std::free(ptr);
        return nullptr;
    }
    const std::size_t old = ptr ? osize : 0;
    if (nsize > old) {
        if (self._depth > 0) {
            // A stopped call gets nothing more: it ends at its next instruction.
            if (self._stop != Stop::None) return nullptr;
            // Big strings and tables are made in C without many instructions, and the collector
            // steps between allocations: the clock is read every megabyte and every few dozen
            // allocations too (not in a host function, whose time is not the script's).
            self._allocatedSinceCheck += nsize - old;
            if ((self._allocatedSinceCheck >= kClockEveryBytes ||
                 ++self._allocationsSinceCheck >= kClockEveryAllocations) &&
                self._hostDepth == 0) {
                self._allocatedSinceCheck = 0;
                self._allocationsSinceCheck = 0;
                if (scriptClock() > self._deadline) {
                    self.stop(Stop::Time);
                    return nullptr;
                }
            }
        }
        const std::size_t limit = kMemoryBudget + (self._depth > 0 ? 0 : kHostReserve);
        if (self._used + self._hostUsed - old + nsize > limit) {
            if (self._depth > 0) self.stop(Stop::Memory);
            return nullptr;
        }
    }
    void* out = std::realloc(ptr, nsize);
    if (out) self._used = self._used - old + nsize;
    return out;
}

void LuaSandbox::stop(Stop why, const char* message) {
    if (_stop == Stop::None) {
        _stop = why;
        _stopMessage = message ? message : why == Stop::Memory ? kMemoryMessage : kTimeMessage;
    }
    // From now on every instruction fails, so a pcall (or a coroutine) that catches the stop
    // is stopped again by its caller's very next instruction.
    if (_L) lua_sethook(_L, &LuaSandbox::countHook, LUA_MASKCOUNT, 1);
}

namespace {

[[noreturn]] void raiseInterned(lua_State* L, const char* interned) {
    lua_pushstring(L, interned);
    lua_error(L);
    std::abort();
}

}  // namespace

void LuaSandbox::countHook(lua_State* L, lua_Debug* ar) {
    (void)ar;
    auto& self = of(L);
    if (self._stop != Stop::None) raiseInterned(L, self._stopMessage);
    self._executed += self._hookEvery;
    const auto now = scriptClock();
    if (self._executed > self._instructionBudget || now > self._deadline) {
        self.stop(Stop::Time);
        raiseInterned(L, self._stopMessage);
    }
    // Instructions that each take long (joining big strings that exist already, which allocates
    // nothing): from now on every one is followed by a look at the clock.
    if (self._hookEvery > 1 && now - self._lastHook > kSlowStretch) {
        self._hookEvery = 1;
        lua_sethook(L, &LuaSandbox::countHook, LUA_MASKCOUNT, 1);
    }
    self._lastHook = now;
    self.checkCStack(L, static_cast<const char*>(__builtin_frame_address(0)));
}

void LuaSandbox::check(lua_State* L) {
    auto& self = of(L);
    if (self._depth == 0) return;
    if (self._stop != Stop::None) raiseInterned(L, self._stopMessage);
    if (self._hostDepth == 0 && scriptClock() > self._deadline) {
        self.stop(Stop::Time);
        raiseInterned(L, self._stopMessage);
    }
    checkCStack(L);
}

LuaSandbox::HostCall::HostCall(lua_State* L, Work work)
    : _sandbox(of(L)), _outermost(_sandbox._hostDepth == 0), _timed(work == Work::Timed) {
    if (!_timed) {
        // The checks that need no clock; the time is the script's.
        if (_sandbox._depth == 0) return;
        if (_sandbox._stop != Stop::None) raiseInterned(L, _sandbox._stopMessage);
        if (_outermost && _sandbox._hostLeft <= std::chrono::microseconds(0)) {
            _sandbox.stop(Stop::Time, kHostTimeMessage);
            raiseInterned(L, kHostTimeMessage);
        }
        _sandbox.checkCStack(L, static_cast<const char*>(__builtin_frame_address(0)));
        return;
    }
    if (!_outermost) {
        check(L);
        ++_sandbox._hostDepth;
        return;
    }
    // One reading of each clock serves the budget's check and the call's start (one reading for
    // both where they are the same clock, as they are outside tests).
    _scriptStart = scriptClock();
    _hostStart = hostClock == scriptClock ? _scriptStart : hostClock();
    if (_sandbox._depth > 0) {
        if (_sandbox._stop != Stop::None) raiseInterned(L, _sandbox._stopMessage);
        if (_scriptStart > _sandbox._deadline) {
            _sandbox.stop(Stop::Time);
            raiseInterned(L, _sandbox._stopMessage);
        }
        _sandbox.checkCStack(L, static_cast<const char*>(__builtin_frame_address(0)));
        if (_sandbox._hostLeft <= std::chrono::microseconds(0)) {
            _sandbox.stop(Stop::Time, kHostTimeMessage);
            raiseInterned(L, kHostTimeMessage);
        }
    }
    ++_sandbox._hostDepth;
}

LuaSandbox::HostCall::~HostCall() {
    if (!_timed) return;
    --_sandbox._hostDepth;
    if (!_outermost) return;
    // Past its grace not the script's time: its deadline moves by that, the frame's count leaves
    // it out, and the allowance pays for it.
    using std::chrono::microseconds;
    const auto past = [](Clock::duration spent) {
        return std::max(microseconds(0), std::chrono::duration_cast<microseconds>(spent) - kHostCallGrace);
    };
    const Clock::time_point scriptEnd = scriptClock();
    const Clock::time_point hostEnd = hostClock == scriptClock ? scriptEnd : hostClock();
    const microseconds scriptSpent = past(scriptEnd - _scriptStart);
    _sandbox._deadline += scriptSpent;
    _sandbox._hostInEntry += scriptSpent;
    _sandbox._hostLeft -= past(hostEnd - _hostStart);
    _sandbox._lastHook = scriptEnd;
    // The frame is held by what its host calls take together, one long call or a burst of short
    // ones; it counts once. The script sees the stop at its next instruction: this call has finished.
    _sandbox._hostInFrame += hostEnd - _hostStart;
    if (_sandbox._hostInFrame > kLongHostCall && !_sandbox._frameHeld && !_sandbox._loading &&
        _sandbox._depth > 0) {
        _sandbox._frameHeld = true;
        if (++_sandbox._heldFrames >= kMaxHeldFrames) _sandbox.stop(Stop::HostHeld, kHostHeldMessage);
    }
}

void LuaSandbox::checkCStack(lua_State* L) {
    of(L).checkCStack(L, static_cast<const char*>(__builtin_frame_address(0)));
}

void LuaSandbox::checkCStack(lua_State* L, const char* here) const {
    if (!_stackBase || _depth == 0) return;
    const std::size_t used =
        here < _stackBase ? std::size_t(_stackBase - here) : std::size_t(here - _stackBase);
    if (used > kMaxCStack) raiseInterned(L, kCStackMessage);
}

bool LuaSandbox::chargeHost(std::size_t bytes) {
    if (_used + _hostUsed + bytes > kMemoryBudget) {
        if (_depth > 0) stop(Stop::Memory);
        return false;
    }
    _hostUsed += bytes;
    return true;
}

void LuaSandbox::releaseHost(std::size_t bytes) {
    _hostUsed -= std::min(bytes, _hostUsed);
}

void LuaSandbox::beginFrame(uint64_t frame) {
    if (frame == _frame) return;
    _frame = frame;
    newFrame();
}

void LuaSandbox::newFrame() {
    // The host allowance refills by a share of the time since the last frame.
    const auto now = hostClock();
    if (_framed) {
        const auto refill =
            std::chrono::duration_cast<std::chrono::microseconds>(now - _lastFrameAt) / kHostShare;
        _hostLeft = std::min(kHostAllowance, _hostLeft + refill);
    }
    _framed = true;
    _loading = false;
    _lastFrameAt = now;
    _hostInFrame = Clock::duration::zero();
    _frameHeld = false;
    _frameUsed = std::chrono::microseconds(0);
    _executed = 0;
    _timeBudget = kFrameBudget;
    _instructionBudget = kInstructionBudget;
}

void LuaSandbox::newLoad() {
    newFrame();
    _loading = true;
    _timeBudget = std::max(kLoadBudget, kFrameBudget);
    _instructionBudget = kLoadInstructionBudget;
}

void LuaSandbox::enter(const char* stackBase) {
    if (_depth == 0) {
        _stop = Stop::None;
        _stopMessage = nullptr;
        _stackBase = stackBase;
        _allocatedSinceCheck = 0;
        _allocationsSinceCheck = 0;
        _hostDepth = 0;
        _hostInEntry = std::chrono::microseconds(0);
        _entered = scriptClock();
        _lastHook = _entered;
        _deadline = _entered + (_timeBudget - _frameUsed);
        _hookEvery = kCheckEvery;
        lua_sethook(_L, &LuaSandbox::countHook, LUA_MASKCOUNT, kCheckEvery);
        // The frame's budget is spent: this call ends at its first instruction.
        if (_frameUsed >= _timeBudget || _executed >= _instructionBudget) stop(Stop::Time);
    }
    ++_depth;
}

void LuaSandbox::leave() {
    if (--_depth > 0) return;
    _frameUsed +=
        std::chrono::duration_cast<std::chrono::microseconds>(scriptClock() - _entered) - _hostInEntry;
    _stackBase = nullptr;
}

void LuaSandbox::openLibraries() {
    static const std::pair<const char*, lua_CFunction> libraries[] = {
        {"", luaopen_base},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_TABLIBNAME, luaopen_table},
        {LUA_MATHLIBNAME, luaopen_math},
        {LUA_BITLIBNAME, luaopen_bit},
    };
    for (const auto& [name, open] : libraries) {
        lua_pushcfunction(_L, open);
        lua_pushstring(_L, name);
        lua_call(_L, 1, 0);
    }
    // Files, raw memory and finalizers (which could run unbounded while the state closes).
    for (const char* name : {"dofile", "loadfile", "newproxy", "module"}) {
        lua_pushnil(_L);
        lua_setglobal(_L, name);
    }
    lua_getglobal(_L, "string");
    lua_pushnil(_L);
    lua_setfield(_L, -2, "dump");
    lua_pop(_L, 1);
    for (const char* name : {"load", "loadstring"}) {
        lua_pushcfunction(_L, &LuaSandbox::loadText);
        lua_setglobal(_L, name);
    }
    lua_pushcfunction(_L, &LuaSandbox::require);
    lua_setglobal(_L, "require");
    lua_pushcfunction(_L, &LuaSandbox::print);
    lua_setglobal(_L, "print");
    lua_newtable(_L);
    lua_setfield(_L, LUA_REGISTRYINDEX, kLoadedKey);
    sandboxlib::install(_L);
}

int LuaSandbox::load(std::string_view text, const std::string& chunkName) {
    if (!_L) return LUA_ERRRUN;
    return luaL_loadbufferx(_L, text.data(), text.size(), chunkName.c_str(), "t");
}

int LuaSandbox::pcall(int nargs, int nresults) {
    if (!_L) return LUA_ERRRUN;
    enter(static_cast<const char*>(__builtin_frame_address(0)));
    const int status = lua_pcall(_L, nargs, nresults, 0);
    leave();
    return status;
}

int LuaSandbox::protect(int (*function)(lua_State*), void* data) {
    if (!_L) return LUA_ERRRUN;
    // Two slots: at the host's level there are always more than that, and inside a call (a host
    // function's) a failure to grow the stack is raised to the protected call around it.
    if (!lua_checkstack(_L, 2)) return LUA_ERRMEM;
    Protected call{function, data};
    enter(static_cast<const char*>(__builtin_frame_address(0)));
    // Stopped at its start (the frame's budget spent): the host's work would run no instruction
    // that could stop it, so it does not run (the message is interned: pushing it needs no memory).
    if (_stop != Stop::None) {
        lua_pushstring(_L, _stopMessage);
        leave();
        return LUA_ERRRUN;
    }
    lua_rawgeti(_L, LUA_REGISTRYINDEX, _protectRef);
    lua_pushlightuserdata(_L, &call);
    const int status = lua_pcall(_L, 1, 0, 0);
    leave();
    return status;
}

// load(text [, name]) and loadstring(text [, name]): text chunks only.
int LuaSandbox::loadText(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) {
        lua_pushnil(L);
        lua_pushstring(L, "only text chunks can be loaded");
        return 2;
    }
    size_t size = 0;
    const char* text = lua_tolstring(L, 1, &size);
    const char* name = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "=(load)";
    const int status = luaL_loadbufferx(L, text, size, name, "t");
    // Compiling a big chunk is work no instruction counts.
    check(L);
    if (status != 0) {
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    return 1;
}

// print(...): as Lua's (each value through the global tostring, tab-separated), to the log as one
// escaped line; only the first ScriptLog::kMaxLineBytes bytes are kept, the rest only counted.
int LuaSandbox::print(lua_State* L) {
    auto& self = of(L);
    const int count = lua_gettop(L);
    char line[ScriptLog::kMaxLineBytes];
    std::size_t kept = 0, whole = 0;
    const auto add = [&](const char* text, std::size_t size) {
        const std::size_t room = std::min(size, sizeof line - kept);
        std::memcpy(line + kept, text, room);
        kept += room;
        whole += size;
    };
    for (int i = 1; i <= count; ++i) {
        lua_getglobal(L, "tostring");
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        std::size_t size = 0;
        const char* text = lua_tolstring(L, -1, &size);
        if (!text) return luaL_error(L, "'tostring' must return a string to 'print'");
        if (i > 1) add("\t", 1);
        add(text, size);
        lua_pop(L, 1);
    }
    if (!self._log.full()) self._log.write("Modchart print: ", std::string_view(line, kept), whole);
    return 0;
}

// require(name): "<name>.lua" from the song's own folder ("." separates subfolders), run once.
int LuaSandbox::require(lua_State* L) {
    auto& self = of(L);
    size_t size = 0;
    const char* raw = lua_type(L, 1) == LUA_TSTRING ? lua_tolstring(L, 1, &size) : nullptr;
    const std::string_view name = raw ? std::string_view(raw, size) : std::string_view();
    if (!raw || !validModuleName(name))
        return luaL_error(L, "require: refused module name '%s' (letters, digits, _, - and . only)",
                          raw ? raw : "?");
    lua_getfield(L, LUA_REGISTRYINDEX, kLoadedKey);
    lua_pushvalue(L, 1);
    lua_rawget(L, -2);
    if (!lua_isnil(L, -1)) return 1;
    lua_pop(L, 1);
    if (self._requireDepth >= kMaxRequireDepth) return luaL_error(L, "require: modules nest too deep");

    int loaded = 0;
    {
        std::string relative(name);
        for (char& c : relative)
            if (c == '.') c = '/';
        const std::string id = self._requireFolder + "/" + relative + ".lua";
        std::string error;
        const std::optional<std::string> text = platform::ContentPaths::readText(id, &error);
        if (!text) {
            lua_pushfstring(L, "require: no module '%s' in %s", raw, self._requireFolder.c_str());
        } else {
            const std::string chunk = "@" + id;
            loaded = luaL_loadbufferx(L, text->data(), text->size(), chunk.c_str(), "t") == 0 ? 1 : -1;
        }
    }
    if (loaded <= 0) return lua_error(L);
    check(L);
    ++self._requireDepth;
    lua_pushvalue(L, 1);
    const int status = lua_pcall(L, 1, 1, 0);
    --self._requireDepth;
    if (status != 0) return lua_error(L);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushboolean(L, 1);
    }
    lua_pushvalue(L, 1);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    return 1;
}
