#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "scripting/ScriptLog.h"

struct lua_State;

// A Lua state for scripts that come from outside: only the base, string, table, math, bit and
// coroutine libraries (no files, processes, raw memory, debug hooks or the compiler's controls),
// text chunks only (bytecode is refused everywhere), `require` limited to "<name>.lua" inside one
// content folder, a memory budget and a time budget per frame.
//
// Time: every entry into the script in one frame (hooks, global reads and writes, tween
// completions) shares one wall-clock budget and one instruction budget. The clock is read from the
// count hook (every kCheckEvery instructions, and after every instruction once a stretch of them
// ran slow), from host functions, every megabyte or every few dozen allocations, and inside the
// library functions that can run long in C (pattern matching, sorting, collections), which this
// state replaces by its own. The collector's settings are clamped, so no allocation runs a whole
// collection. The JIT compiler is off, so the count hook sees every instruction. A call past the
// budget is stopped with an error, and stopped again at the next check when the script catches
// the first one with pcall.
//
// Host functions (HostCall) are told apart from the script: the time a call takes past its first
// millisecond (kHostCallGrace) is not the script's, it is drawn from a host allowance instead
// (kHostAllowance, refilled by a quarter of the time between frames). A host call starts only
// while the allowance has time left, and always finishes: one slow call (a character swap, a
// picture decoded) never stops the script, a loop of slow calls stops it once the allowance is
// spent, and a loop of quick ones spends the frame's budget. Host functions whose work is small
// by nature (Work::Quick) read no clock at all and are the script's time whole, which only ever
// counts more against the script, never less. A script whose host calls keep holding the frame
// (kMaxHeldFrames frames in which they took past kLongHostCall together, while the song plays)
// is stopped.
//
// Memory: the Lua heap plus what the host made for the script (chargeHost) stays within
// kMemoryBudget; past it allocations fail as Lua's "not enough memory".
//
// C stack: calls from C back into Lua (coroutines resumed inside coroutines, gsub callbacks,
// sort comparisons, __tostring) end with "C stack overflow" once they use kMaxCStack, and
// coroutines resumed inside coroutines once they are kMaxResumeDepth deep.
//
// The main chunk runs under the load budget (newLoad), every later call under the frame's.
//
// What the script prints goes to the game's log through log() (escaped, cut, bounded).
//
// After a stop (time or memory) the owner should close the state (stopped() says which,
// stopMessage() in words).
class LuaSandbox {
public:
    using Clock = std::chrono::steady_clock;
    using ClockRead = Clock::time_point (*)();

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
    // Time host functions may take for the script: the allowance holds this much at most, and
    // refills by 1/kHostShare of the time between two frames.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr std::chrono::microseconds kHostAllowance{1'500'000};
#else
    static constexpr std::chrono::microseconds kHostAllowance{250'000};
#endif
    static constexpr int kHostShare = 4;
    // A frame whose host calls took past kLongHostCall together (one call the bounds of what a
    // script may load did not keep short: a slow disk, a character built from a big atlas; or a
    // burst of calls each within them) is held by the script; a script that held kMaxHeldFrames
    // frames while the song played is stopped. The song's loading (the main chunk) does not count.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr std::chrono::microseconds kLongHostCall{600'000};
#else
    static constexpr std::chrono::microseconds kLongHostCall{100'000};
#endif
    static constexpr int kMaxHeldFrames = 3;
    // The first kHostCallGrace of each host call is the script's own time (quick calls in a loop
    // spend the frame's budget as any work does); what a call takes past it is the host's.
    static constexpr std::chrono::microseconds kHostCallGrace{1000};
    // A script's main chunk runs while the song loads, not in a played frame: it may take this
    // long (and eight times the instructions) to set itself up.
    static constexpr std::chrono::microseconds kLoadBudget{250'000};
    static constexpr int64_t kLoadInstructionBudget = 8 * kInstructionBudget;
    // Coroutines resumed inside coroutines, at most (the depth of C calls Lua itself allows).
    static constexpr int kMaxResumeDepth = 200;
    // How often (in VM instructions) the count hook looks at the budget: often, because one
    // instruction (a concatenation of big strings) can take milliseconds. After a stretch that
    // took longer than kSlowStretch the hook looks after every instruction until the call ends.
    static constexpr int kCheckEvery = 16;
    static constexpr std::chrono::microseconds kSlowStretch{1000};
    // The collector's settings a script may give (collectgarbage "setpause" and "setstepmul"):
    // a pause of kMinPause..kMaxPause percent, a step multiplier of kMinStepMul..kMaxStepMul.
    static constexpr int kMinPause = 100;
    static constexpr int kMaxPause = 400;
    static constexpr int kMinStepMul = 100;
    static constexpr int kMaxStepMul = 1000;
    // C stack that calls from C into Lua may take below the outermost entry.
    static constexpr std::size_t kMaxCStack = std::size_t(1) << 20;

    // Time: its own time or the host's allowance spent; HostHeld: its host calls held frames
    // too often (kMaxHeldFrames).
    enum class Stop { None, Time, Memory, HostHeld };

    // The clocks the budgets read: `script` for the script's own time, `host` for the time host
    // functions take. The steady clock both (through quickNow), unless a test gives its own (one
    // it drives, or one that stands still so that a test of another guard never races the clock).
    static void useClocks(ClockRead script, ClockRead host);
    static void useSteadyClocks();
    // The steady clock's time, read cheaply where the processor allows: through its time-stamp
    // counter, where that runs at a constant rate and the system's clock reads it too (its rate
    // measured against the steady clock over the first 50 ms of reads); else the steady clock.
    // The count hook and every host call read the clock, and the counter costs less than half.
    static Clock::time_point quickNow();
    // Such a clock: the steady clock's time until its rate is measured (over the first
    // kCalibration of reads), then the steady time at the end of that stretch plus the counter's
    // ticks since, at that rate. quickNow reads the process's one; a test may make its own.
    class QuickClock {
    public:
        static constexpr std::chrono::milliseconds kCalibration{50};
        QuickClock() = default;
        QuickClock(const QuickClock&) = delete;
        QuickClock& operator=(const QuickClock&) = delete;
        Clock::time_point now();

    private:
        void calibrate(Clock::time_point now);

        std::atomic<bool> _ready{false};
        std::atomic<bool> _unusable{false};
        std::mutex _calibrating;
        bool _started = false;
        uint64_t _startTicks = 0;
        Clock::time_point _startTime;
        // Written once, before `_ready`.
        uint64_t _anchorTicks = 0;
        Clock::time_point _anchorTime;
        double _nanosecondsPerTick = 0;
    };

    // A host function's work, from construction to destruction (dispatchers make one): raises the
    // stop when the host allowance is spent; its time is drawn from the allowance, not the frame's
    // budget. A Quick call (one whose work is small by its nature: a member of an actor read or
    // written) reads no clock: its whole time is the script's, as an instruction's is, and the
    // count hook's next look sees it.
    enum class Work { Timed, Quick };
    class HostCall {
    public:
        explicit HostCall(lua_State* L, Work work = Work::Timed);
        ~HostCall();
        HostCall(const HostCall&) = delete;
        HostCall& operator=(const HostCall&) = delete;

    private:
        LuaSandbox& _sandbox;
        Clock::time_point _scriptStart;
        Clock::time_point _hostStart;
        bool _outermost;
        bool _timed;
    };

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
    // Starts the budget of the song's loading (kLoadBudget), for the main chunk; the next frame
    // that beginFrame starts has the frame's budget again.
    void newLoad();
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
    // The stop in words (what the script was told), or null.
    const char* stopMessage() const {
        return _stop == Stop::None ? nullptr : _stopMessage;
    }
    // The current frame's budgets have time and instructions left, and no call was stopped: an
    // entry now would run (the game's quick reads and writes of globals ask this first).
    bool budgetLeft() const {
        return _stop == Stop::None && _frameUsed < _timeBudget && _executed < _instructionBudget;
    }
    // Script time used in the current frame.
    std::chrono::microseconds frameTime() const {
        return _frameUsed;
    }
    // What is left of the host allowance.
    std::chrono::microseconds hostAllowance() const {
        return _hostLeft;
    }
    // Frames whose host calls took past kLongHostCall together while the song played.
    int heldFrames() const {
        return _heldFrames;
    }
    // Between newLoad and the next frame: the song is loading, no frame of it is played yet.
    bool loading() const {
        return _loading;
    }

    // The script's lines in the game's log (print).
    ScriptLog& log() {
        return _log;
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
    static void* allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize);
    static void countHook(lua_State* L, struct lua_Debug* ar);
    static int require(lua_State* L);
    static int loadText(lua_State* L);
    static int print(lua_State* L);
    void openLibraries();
    void enter(const char* stackBase);
    void leave();
    void stop(Stop why, const char* message = nullptr);
    // checkCStack with the sandbox at hand and the caller's frame.
    void checkCStack(lua_State* L, const char* here) const;

    lua_State* _L = nullptr;
    // The registry's reference to the function protect() calls through.
    int _protectRef = -1;
    std::string _requireFolder;
    std::size_t _used = 0;
    std::size_t _hostUsed = 0;
    std::size_t _allocatedSinceCheck = 0;
    int _allocationsSinceCheck = 0;
    int64_t _executed = 0;
    std::chrono::microseconds _timeBudget = kFrameBudget;
    int64_t _instructionBudget = kInstructionBudget;
    int _depth = 0;
    int _requireDepth = 0;
    Stop _stop = Stop::None;
    const char* _stopMessage = nullptr;
    int _hookEvery = kCheckEvery;
    Clock::time_point _lastHook;
    int _hostDepth = 0;
    std::chrono::microseconds _hostLeft = kHostAllowance;
    std::chrono::microseconds _hostInEntry{0};
    int _heldFrames = 0;
    // What the current frame's host calls took together, and whether it counted as held.
    Clock::duration _hostInFrame{};
    bool _frameHeld = false;
    bool _loading = false;
    Clock::time_point _lastFrameAt;
    bool _framed = false;
    ScriptLog _log;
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
