#pragma once

namespace platform {

// The one source of time for the platform layer. Real time counts from start-up; tests switch to a
// manual clock that only moves when told to, so frames can run with fixed elapsed times.
class Clock {
public:
    static double nowMs();
    static void setManual(double startMs);
    static void advance(double ms);
    static void useReal();
    static bool manual();
};

}  // namespace platform
