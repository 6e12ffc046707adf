#pragma once

#include <cstdint>

namespace platform {
class Dynamic;
}

// The judgement counters of a song (or of a story week so far).
struct JudgementCounters {
    int32_t sicks = 0;
    int32_t goods = 0;
    int32_t bads = 0;
    int32_t shits = 0;
    int32_t misses = 0;
};

// What the scoring code reads of the song being played. The song screen fills one from its
// statics, the song's switches and the clock (`SongSession::songState()`) and hands it over, so
// scoring never reaches the screen; tests fill their own.
struct SongState {
    JudgementCounters counters;
    // A replay is playing back (the saved "botplay" then counts for nothing).
    bool replaying = false;
    // The song's bot-play switch.
    bool botPlay = false;
    // The clock's safe frames and its windows' scale against the 166 ms default.
    int32_t safeFrames = 10;
    double timeScale = 1;
    // The loaded chart's "song" record (null: none) and its difficulty.
    const platform::Dynamic* chart = nullptr;
    int32_t storyDifficulty = 1;

    // The player's settings that judging and the score line read, taken from the save by the
    // song screen: the saved bot play (every hit "sick" and the rank "BotPlay" while no replay
    // plays back), the accuracy model (0 simple, 1 by the timing curve) and the score line's
    // optional pieces.
    bool savedBotPlay = false;
    int32_t accuracyMod = 0;
    bool npsDisplay = false;
    bool accuracyDisplay = false;

    // The chart, or a null value when there is none.
    const platform::Dynamic& song() const;
};
