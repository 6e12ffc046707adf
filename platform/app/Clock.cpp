/*
 * Measures time as milliseconds since static initialisation, or returns a stored number while
 * manual mode is on.
 */
#include "platform/app/Clock.h"

#include <chrono>

namespace platform {

namespace {
using SteadyClock = std::chrono::steady_clock;
const SteadyClock::time_point startTime = SteadyClock::now();
bool manualMode = false;
double manualMs = 0;
}  // namespace

double Clock::nowMs() {
    if (manualMode) return manualMs;
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - startTime).count();
}

void Clock::setManual(double startMs) {
    manualMode = true;
    manualMs = startMs;
}

// Does nothing on the real clock. Going back to real time resumes from the original start, not
// from the manual value.
void Clock::advance(double ms) {
    if (manualMode) manualMs += ms;
}

void Clock::useReal() {
    manualMode = false;
}

bool Clock::manual() {
    return manualMode;
}

}  // namespace platform
