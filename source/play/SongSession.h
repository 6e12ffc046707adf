#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dynamic.h"
#include "scoring/SongState.h"

class Boyfriend;
class Character;
class Replay;
class SongCharacter;
class SongScript;

// A replay file keeps 15 significant digits, so a hold piece's time may come back this much off.
inline constexpr double kReplaySameTimeMs = 0.01;

// What a run of songs carries from one song screen to the next and what the menus set before they
// open one: the chart, the story's progress, the stage, the replay, the judgement counters, the
// offset and the characters. The song screen inherits it, so these keep their names as the
// screen's statics (`PlayState::SONG`, reached by name as PlayState's too); the song's parts
// (stage, note field, HUD) read it here instead of reaching into the screen.
struct SongSession {
    // The chart to play: the parsed "song" record of a chart file (null until one is loaded).
    static platform::Dynamic SONG;
    static bool isStoryMode;
    static int32_t storyWeek;
    static std::vector<std::string> storyPlaylist;
    static int32_t storyDifficulty;
    static int32_t campaignScore;
    static int32_t campaignMisses;
    static std::string curStage;
    // Set with isStoryMode by the video gallery; the story playlist advances only with both.
    static bool quillonthingidk;
    static int32_t weekSong;
    static int32_t weekScore;
    static double songRate;

    // Judgement counters of the song (or of the story week so far): the fields of `judged`.
    static JudgementCounters judged;
    static int32_t& shits;
    static int32_t& bads;
    static int32_t& goods;
    static int32_t& sicks;
    static int32_t& misses;
    static int32_t highestCombo;

    // A replay is being played back; rep is that replay or the one being recorded.
    static bool loadRep;
    static std::shared_ptr<Replay> rep;

    static bool theFunne;
    static bool offsetTesting;
    // The song's offset in milliseconds, from the marker file beside its chart.
    static double songOffset;

    // The characters the notes make sing (none until the song scene places them) and the
    // song's script (none until scripts are loaded).
    static std::shared_ptr<SongCharacter> dad;
    static std::shared_ptr<SongCharacter> gf;
    static std::shared_ptr<SongCharacter> boyfriend;
    static std::shared_ptr<SongScript> luaModchart;
    // The scale of pixel-art graphics and the fire-mode switch (switched on and off by scripted
    // steps of one song): the fields of CharacterLook, which characters read when built.
    static double& daPixelZoom;
    static bool& firemode;
    // The same three characters as scene sprites (null when a test stands in for them).
    static std::shared_ptr<Character> dadSprite;
    static std::shared_ptr<Character> gfSprite;
    static std::shared_ptr<Boyfriend> boyfriendSprite;
    static std::shared_ptr<Character> fightgf;

    // The scroll speed of the song: the per-song switch, or the chart's speed when that is
    // exactly 1.
    static double songSpeed();
    // The pixel-art stages share the first word of their keys.
    static bool isPixelStage();
    // The stage key of a chart: its "stage", else the week's default.
    static std::string stageKeyFor(const platform::Dynamic& song, int32_t week);
    // The girlfriend key of a chart: its "gfVersion", else the week's, kept only when known.
    static std::string girlfriendKeyFor(const platform::Dynamic& song, int32_t week);
    // What scoring reads of the song being played: the counters, the replay and bot switches,
    // the clock's windows, the chart and the player's scoring settings.
    static SongState songState();
    // The replay's first recorded entry (in file order) at a note time, within a hundredth of a
    // millisecond as the file keeps 15 digits, and its index; null and -1 when none. Looked up in
    // an index made once per replay.
    static const platform::Dynamic* findByTime(double time);
    static int32_t findByTimeIndex(double time);

protected:
    // Back to the start-up values (the song screen's resetStatics).
    static void resetSession();
};
