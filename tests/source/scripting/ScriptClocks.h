#pragma once

#include <chrono>
#include <cstdint>

#include "scripting/LuaSandbox.h"

// Clocks for the sandbox's budgets that a test controls, so that no test's outcome rests on the
// wall clock winning or losing a race on a busy machine.
namespace scriptclocks {

using Clock = LuaSandbox::Clock;

// Stands still: no time budget is ever reached (the instruction bound still holds).
inline Clock::time_point frozen() {
    return Clock::time_point{};
}

// The test's own time: moves only when the test moves it.
inline Clock::duration& manualTime() {
    static Clock::duration time{};
    return time;
}
inline Clock::time_point manual() {
    return Clock::time_point{} + manualTime();
}
inline void advance(std::chrono::microseconds by) {
    manualTime() += by;
}

// The wall clock plus a millisecond for every read so far: a budget is spent after at most as
// many reads as it has milliseconds, however slow the machine, and never later than the wall
// clock says.
inline Clock::time_point hurried() {
    static int64_t reads = 0;
    return Clock::now() + std::chrono::milliseconds(++reads);
}

// A millisecond further at every read, and nothing else: how far past its budget a call ran is
// counted in reads, whatever the machine's load.
inline Clock::time_point stepping() {
    static int64_t reads = 0;
    return Clock::time_point{} + std::chrono::milliseconds(++reads);
}

// The wall clock, read as the game's own budgets read it (LuaSandbox::quickNow).
inline Clock::time_point steady() {
    return LuaSandbox::quickNow();
}

// The clocks for the life of the object; the steady clocks again afterwards.
class Use {
public:
    Use(LuaSandbox::ClockRead script, LuaSandbox::ClockRead host) { LuaSandbox::useClocks(script, host); }
    ~Use() { LuaSandbox::useSteadyClocks(); }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
};

}  // namespace scriptclocks
