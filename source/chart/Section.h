#pragma once

#include <cstdint>
#include <vector>

// One section of a chart as a plain class. Charts in use are parsed records with these members
// (and "bpm", "changeBPM", "altAnim" where a chart has them); this class gives their defaults.
class Section {
public:
    // Each note: time in ms, lane code, sustain length in ms.
    std::vector<std::vector<double>> sectionNotes;
    int32_t lengthInSteps = 16;
    int32_t typeOfSection = 0;
    bool mustHitSection = true;

    explicit Section(int32_t lengthInSteps = 16);
};
