#pragma once

#include <chrono>
#include <thread>

namespace testsupport {

// How long a test waits for work of another thread or process (a library load, a server's
// answer, a decoder, a script run) before it gives up. Far beyond what the work takes on a
// machine loaded to twice its cores, so a passing test never depends on it: it only ends a wait
// that would not end. Time-outs a test hands to the code under test, where it is not the time-out
// being tested, take it too.
inline constexpr std::chrono::milliseconds kPatience{60000};
inline constexpr int kPatienceMs = static_cast<int>(kPatience.count());

// Runs `step` until `done` holds, pausing `pause` after each step; false when kPatience passed
// first.
template <class Done, class Step>
bool waitUntil(Done&& done, Step&& step, std::chrono::milliseconds pause = std::chrono::milliseconds(1)) {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        step();
        std::this_thread::sleep_for(pause);
    }
    return true;
}

}  // namespace testsupport
