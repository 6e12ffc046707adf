#pragma once

#include <cstdint>

// The switches that govern one song, held by the run of songs (SongSession::switches). They are
// read from the saved settings when a run starts and again as each song begins (a replay then
// puts its own scroll, windows and speed in, and plays by the bot); the song's parts read them
// through their views of the session, and PlayStateChangeables gives them under their statics.
struct SongSwitches {
    bool useDownscroll = false;
    bool botPlay = false;
    bool Optimize = false;
    int32_t safeFrames = 0;
    double scrollSpeed = 0;
};
