#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Dynamic.h"

// A chart as the song plays it: typed, read once from the chart record (the parsed "song" record,
// which stays what scripts read by name and what the editor saves). Numbers the record lacks or
// holds as other values read as 0, switches as false, as the song has always read them.
struct ChartNote {
    // Time in ms, lane code as written (0-3 the section's side, 4-7 the other side; a negative
    // code is in no lane) and hold length in ms.
    double time = 0;
    double lane = 0;
    double sustain = 0;
    // The hold pieces the note makes: one per step at the chart's starting tempo that fits before
    // the chart's end, at most Song::kMaxPiecesPerHold.
    int32_t holdPieces = 0;
};

struct ChartSection {
    std::vector<ChartNote> notes;
    // The player's side: lanes 0-3 are the player's notes.
    bool mustHit = false;
    bool altAnim = false;
    // A tempo change at the section's start (only a usable tempo changes it).
    bool changeBpm = false;
    double bpm = 0;
    // Steps; a section that gives none is Song::kDefaultSectionSteps long.
    double lengthInSteps = 16;
};

// The tempo from a section on: its start in ms and its tempo.
struct TempoChange {
    size_t section = 0;
    double time = 0;
    double bpm = 0;
};

struct Chart {
    std::string song;
    double bpm = 0;
    double speed = 1;
    // The song's switches.
    bool needsVoices = false;
    bool validScore = false;
    std::vector<ChartSection> sections;
    // The starting tempo first, then each usable change.
    std::vector<TempoChange> tempoChanges;

    // Derived when built: where the holds end at the latest (one section of 16 steps at the last
    // tempo after the end of the last section or the latest note, whichever is later), every note counted
    // and all the hold pieces the notes make together.
    double endTime = 0;
    size_t noteCount = 0;
    size_t holdPieceCount = 0;

    // The typed form of a chart record; never fails (Song::checkLimits judges the result).
    static Chart fromRecord(const platform::Dynamic& song);
    // The step at the starting tempo in ms, as the song clock has it, or 0 when that tempo is not
    // usable (the clock then keeps the tempo it had, and the notes' holds are counted there).
    double startStep() const;
};
