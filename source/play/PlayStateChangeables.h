#pragma once

#include <cstdint>

// The switches that govern one song. The in-song screen sets them when it is created, from the
// saved settings or partly from a loaded replay; gameplay code reads them for the rest of the song.
class PlayStateChangeables {
public:
    PlayStateChangeables() = delete;

    static bool useDownscroll;
    static bool botPlay;
    static bool Optimize;
    static int32_t safeFrames;
    static double scrollSpeed;

    // Back to the values before the first song (for tests and a fresh run).
    static void reset();
};
