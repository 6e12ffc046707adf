#pragma once

#include <cstdint>

class ConvertScore {
public:
    ConvertScore() = delete;

    // The score of a hit under the default 166 ms windows.
    static int32_t convertScore(double noteDiff);
};
