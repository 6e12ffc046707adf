#pragma once

#include <cstdint>

#include "scoring/SongState.h"

class ConvertScore {
public:
    ConvertScore() = delete;

    // The score of a hit under the default 166 ms windows (the bot-play rule of the judgement
    // applies).
    static int32_t convertScore(double noteDiff, const SongState& song);
};
