#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct lua_State;

// A Lua state for scripts that come from outside: only the base, string, table, math, bit and
// coroutine libraries (no files, processes, raw memory, debug hooks or the compiler's controls),
// text chunks only (bytecode is refused everywhere), `require` limited to "<name>.lua" inside one
// content folder, a memory budget and a time budget per frame.
//
// Time: every entry into the script in one frame (hooks, global reads and writes, tween
// completions) shares one wall-clock budget and one instruction budget. The clock is read from the
// count hook, from host functions, every few megabytes of allocation and inside the library
// functions that can run long in C (pattern matching, sorting, collections), which this state
// replaces by its own. The JIT compiler is off, so the count hook sees every instruction. A call
// past the budget is stopped with an error, and stopped again at the next check when the script
// catches the first one with pcall.
//
// Memory: the Lua heap plus what the host made for the script (chargeHost) stays within
// kMemoryBudget; past it allocations fail as Lua's "not enough memory".
//
// C stack: calls from C back into Lua (coroutines resumed inside coroutines, gsub callbacks,
// sort comparisons, __tostring) end with "C stack overflow" once they use kMaxCStack.
//
// After a stop (time or memory) the owner should close the state (stopped() says which).
class LuaSandbox {
public:
    static constexpr std::size_t kMemoryBudget = std::size_t(64) << 20;
    // Script time a frame may take, all entries together (host functions run a few times slower
    // under the sanitizers, so those builds allow for it).
#if defined(__SANITIZE_ADDRESS__)
    static constexpr std::chrono::microseconds kFrameBudget{250'000};
#else
    static constexpr std::chrono::microseconds kFrameBudget{30'000};
#endif
    // About 30 ms of the interpreter on this machine: the same bound where the clock is coarse.
    static constexpr int64_t kInstructionBudget = 10'000'000;
    // How often (in VM instructions) the count hook looks at the budget: often, because one
    // instruction (a concatenation of big strings) can take milliseconds.
    static constexpr int kCheckEvery = 100;
    // C stack that calls from C into Lua may take below the outermost entry.
    static constexpr std::size_t kMaxCStack = std::size_t(1) << 20;

    enum class Stop { None, Time, Memory };

    // `requireFolder` is the content folder (such as "data/my-song") that `require` reads from.
    explicit LuaSandbox(std::string requireFolder);
    ~LuaSandbox();
    LuaSandbox(const LuaSandbox&) = delete;
    LuaSandbox& operator=(const LuaSandbox&) = delete;

    // Null once closed (or when the state could not be made).
    lua_State* state() const {
        return _L;
    }
    bool isOpen() const {
        return _L != nullptr;
    }

    // Starts the budget of a new frame when `frame` differs from the last one given.
    void beginFrame(uint64_t frame);
    // Starts the budget of a new frame.
    void newFrame();
    // Compiles a text chunk and leaves the function on the stack (status 0), or the error text.
    int load(std::string_view text, const std::string& chunkName);
    // lua_pcall under the budgets.
    int pcall(int nargs, int nresults);
    // Runs `function(L)` with `data` as its only argument (a light userdata) under the budgets,
    // as lua_cpcall does: the status, with the error on the stack when it is not 0.
    int protect(int (*function)(lua_State*), void* data);
    // Why the last protected call was stopped (kept until the next outermost call).
    Stop stopped() const {
        return _stop;
    }
    // Script time used in the current frame.
    std::chrono::microseconds frameTime() const {
        return _frameUsed;
    }

    // Raises a Lua error when the call is over its budgets or too deep on the C stack; for host
    // functions and the library functions that run long in C.
    static void check(lua_State* L);
    // Raises "C stack overflow" when a call from C into Lua would go past kMaxCStack.
    static void checkCStack(lua_State* L);

    // Memory the host holds for the script: false (and the call stopped) when it would pass the
    // budget.
    bool chargeHost(std::size_t bytes);
    bool fits(std::size_t bytes) const {
        return _used + _hostUsed + bytes <= kMemoryBudget;
    }
    void releaseHost(std::size_t bytes);
    std::size_t hostMemory() const {
        return _hostUsed;
    }

    void close();
    std::size_t memoryUsed() const {
        return _used;
    }

    static LuaSandbox& of(lua_State* L);

private:
    using Clock = std::chrono::steady_clock;

    static void* allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize);
    static void countHook(lua_State* L, struct lua_Debug* ar);
    static int require(lua_State* L);
    static int loadText(lua_State* L);
    void openLibraries();
    void enter(const char* stackBase);
    void leave();
    void stop(Stop why);
    bool pastDeadline() const {
        return _depth > 0 && Clock::now() > _deadline;
    }

    lua_State* _L = nullptr;
    std::string _requireFolder;
    std::size_t _used = 0;
    std::size_t _hostUsed = 0;
    std::size_t _allocatedSinceCheck = 0;
    int64_t _executed = 0;
    int _depth = 0;
    int _requireDepth = 0;
    Stop _stop = Stop::None;
    uint64_t _frame = 0;
    std::chrono::microseconds _frameUsed{0};
    Clock::time_point _entered;
    Clock::time_point _deadline;
    const char* _stackBase = nullptr;
};

// The library functions the sandbox puts in place of Lua's (LuaLibrary.cpp): the same behaviour,
// with the budget checked as they run.
namespace sandboxlib {
void install(lua_State* L);
}
