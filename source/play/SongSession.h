#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/Chart.h"
#include "chart/Song.h"
#include "platform/Dynamic.h"
#include "play/SongSwitches.h"
#include "scoring/Analysis.h"
#include "scoring/SongState.h"

class Boyfriend;
class Character;
class Replay;
class SongCharacter;
class SongScript;
namespace flixel {
class FlxObject;
}

// A replay file keeps 15 significant digits, so a hold piece's time may come back this much off.
inline constexpr double kReplaySameTimeMs = 0.01;

// How a run of songs begins: what a menu chose, handed to SongSession::start in one call.
struct SongStart {
    enum class Kind {
        // One song from the list.
        freeplay,
        // A week's songs in order, the counters of the week from zero.
        story,
        // The video gallery's story: its playlist advances as a story week's.
        gallery,
        // One song played back from a replay.
        replay,
        // The offset test's song.
        offsetTest,
    };
    Kind kind = Kind::freeplay;
    // The first song's chart as the loader read and checked it.
    LoadedChart chart;
    int32_t difficulty = 1;
    int32_t week = 0;
    // The story's songs (story and gallery).
    std::vector<std::string> playlist;
    // The replay to play back (replay).
    std::shared_ptr<Replay> replay;
};

// What one run of songs carries from one song screen to the next: the chart (the record and its
// typed form), the story's progress, the stage and the characters, the difficulty, the song's
// switches, the replay and what the play records for it, the judgement counters and the offset.
// The game's start-up owns the one instance and installs it; the menus fill it with start(), the
// song screen is made on it and hands its parts a const view. Scripts, layouts and the console
// reach its members by name as the song screen's statics (`PlayState.SONG`).
class SongSession {
public:
    // The installed session (a spare one until the start-up installs the game's).
    static SongSession& current();
    // Makes `session` the current one; it must outlive every song screen made on it.
    static void install(SongSession& session);

    // A menu starts a run of songs: the chart, the kind of run and what that kind carries. Every
    // run starts afresh: what another kind of run set (a story's playlist and totals, a replay to
    // play back, an offset test) is cleared, the judgement counters are zeroed, the switches are
    // read from the saved settings (a replay's put in), the play's records and the camera target
    // handed on are cleared. What lives on: quillonthingidk (set by the gallery's story) and the
    // highest combo; the song screen sets the stage, the characters, the script and the offset.
    void start(SongStart start);
    // The chart to play next (a story's next song, the editor's test play, a reload): the typed
    // chart is kept when the loader made it, else made when the song screen asks for it.
    void setChart(LoadedChart chart);
    void setChart(const platform::Dynamic& record);
    // The typed form of SONG, made at most once per record: the loader's, or converted here when
    // the record was replaced since (by name, or without the loader).
    const Chart& chart();
    // No replay to play back (one that could not be played).
    void dropReplay();
    // The switches and the scoring settings from the saved settings, as each song begins; then,
    // when a replay is played back, its own switches.
    void readSwitches();
    // The replay's scroll direction, safe frames and note speed, played by the bot (nothing
    // without a replay to play back).
    void useReplaySwitches();
    // The play's records emptied: a fresh record per play.
    void clearRecords();
    // Back to the start-up values (the song screen's resetStatics).
    void reset();

    // The chart to play: the parsed "song" record of a chart file (null until one is loaded).
    platform::Dynamic SONG;
    bool isStoryMode = false;
    int32_t storyWeek = 0;
    std::vector<std::string> storyPlaylist;
    int32_t storyDifficulty = 1;
    int32_t campaignScore = 0;
    int32_t campaignMisses = 0;
    std::string curStage;
    // Set with isStoryMode by the video gallery; the story playlist advances only with both.
    bool quillonthingidk = false;
    int32_t weekSong = 0;
    int32_t weekScore = 0;
    double songRate = 1.5;

    // Judgement counters of the song (or of the story week so far); by name each is reached as
    // the screen's "shits", "bads", "goods", "sicks" and "misses".
    JudgementCounters judged;
    int32_t highestCombo = 0;

    // A replay is being played back; rep is that replay or the one being recorded.
    bool loadRep = false;
    std::shared_ptr<Replay> rep;

    // The switches of the song being played.
    SongSwitches switches;

    // What a play records for its replay: per judged note [note time, sustain length (-1 for a
    // hold piece, 0 for a miss), lane, offset (the safe zone for a miss), song position when
    // judged], the judgement of each, and the key presses; the presses and releases of a song.
    std::vector<std::array<double, 5>> saveNotes;
    std::vector<std::string> saveJudge;
    Analysis replayAna;
    int32_t repPresses = 0;
    int32_t repReleases = 0;
    // The camera target handed from one story song to the next.
    std::shared_ptr<flixel::FlxObject> prevCamFollow;

    bool theFunne = true;
    bool offsetTesting = false;
    // The song's offset in milliseconds, from the marker file beside its chart.
    double songOffset = 0;

    // The characters the notes make sing (none until the song scene places them) and the
    // song's script (none until scripts are loaded).
    std::shared_ptr<SongCharacter> dad;
    std::shared_ptr<SongCharacter> gf;
    std::shared_ptr<SongCharacter> boyfriend;
    std::shared_ptr<SongScript> luaModchart;
    // The same three characters as scene sprites (null when a test stands in for them).
    std::shared_ptr<Character> dadSprite;
    std::shared_ptr<Character> gfSprite;
    std::shared_ptr<Boyfriend> boyfriendSprite;
    std::shared_ptr<Character> fightgf;
    // Puts a sprite in a role: the scene's sprite and the character the notes make sing are then
    // the same one. Everything that places or swaps a character (the stage, a script, a scripted
    // step, a write by name) goes through these, so the two never part.
    void castOpponent(std::shared_ptr<Character> sprite);
    void castGirlfriend(std::shared_ptr<Character> sprite);
    void castPlayer(std::shared_ptr<Boyfriend> sprite);

    // The scroll speed of the song: the per-song switch, or the chart's speed when that is
    // exactly 1.
    double songSpeed() const;
    // The pixel-art stages share the first word of their keys.
    bool isPixelStage() const;
    // The stage key of a chart: its "stage", else the week's default.
    static std::string stageKeyFor(const platform::Dynamic& song, int32_t week);
    // The girlfriend key of a chart: its "gfVersion", else the week's, kept only when known.
    static std::string girlfriendKeyFor(const platform::Dynamic& song, int32_t week);
    // What scoring reads of the song being played: the counters, the replay and bot switches,
    // the clock's windows, the chart and the player's scoring settings.
    SongState songState() const;
    // The replay's first recorded entry (in file order) at a note time, within a hundredth of a
    // millisecond as the file keeps 15 digits, and its index; null and -1 when none. Looked up in
    // an index made once per replay.
    const platform::Dynamic* findByTime(double time) const;
    int32_t findByTimeIndex(double time) const;

private:
    // The typed chart and the record it was made from.
    std::optional<Chart> _chart;
    std::shared_ptr<platform::DynamicRecord> _chartOf;
};
