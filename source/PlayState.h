#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Analysis.h"
#include "platform/Dynamic.h"

class Replay;

// The in-song screen. For now it holds the program-wide statics that charts, scoring and replays
// read and write; the screen itself grows around them.
class PlayState {
public:
    // The chart to play: the parsed "song" record of a chart file (null until one is loaded).
    static platform::Dynamic SONG;
    static bool isStoryMode;
    static int32_t storyWeek;
    static std::vector<std::string> storyPlaylist;
    static int32_t storyDifficulty;
    static int32_t campaignScore;
    static int32_t campaignMisses;

    // Judgement counters of the song (or of the story week so far).
    static int32_t shits;
    static int32_t bads;
    static int32_t goods;
    static int32_t sicks;
    static int32_t misses;
    static int32_t highestCombo;

    // A replay is being played back; rep is that replay or the one being recorded.
    static bool loadRep;
    static std::shared_ptr<Replay> rep;

    // What a play records for its replay: per judged note [time, sustain, lane, offset or safe
    // zone], the judgement of each, and the key presses.
    static std::vector<std::array<double, 4>> saveNotes;
    static std::vector<std::string> saveJudge;
    static Analysis replayAna;

    // Back to the start-up values (for tests and a fresh run).
    static void resetStatics();
};
