#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dynamic.h"

// One key press of a play: when it happened, the note it hit (time, lane, sustain length) if any,
// and how it was judged.
class Ana {
public:
    double hitTime = 0;
    std::optional<std::array<double, 3>> nearestNote;
    bool hit = false;
    std::string hitJudge;
    int32_t key = 0;

    Ana() = default;
    Ana(double hitTime, std::optional<std::array<double, 3>> nearestNote, bool hit, std::string hitJudge,
        int32_t key);

    // The record a replay file holds: the five fields in declared order.
    platform::Dynamic toDynamic() const;
};

// The key presses of a play, in the order they happened.
class Analysis {
public:
    std::vector<Ana> anaArray;

    Analysis() = default;

    // {"anaArray": [...]} as a replay file holds it.
    platform::Dynamic toDynamic() const;
};
