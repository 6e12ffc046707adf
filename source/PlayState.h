#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Analysis.h"
#include "MusicBeatState.h"
#include "Note.h"
#include "SongCharacter.h"
#include "engine/group/FlxGroup.h"
#include "platform/Dynamic.h"
#include "platform/events/EventDispatcher.h"

class Replay;

namespace flixel {
class FlxCamera;
namespace system {
class FlxSound;
}
namespace text {
class FlxText;
}
}  // namespace flixel
namespace platform {
class KeyboardEvent;
class Stage;
}

// The in-song screen. Its methods are split by concern: PlayState.cpp (statics, creation and the
// frame), PlayStateStrums.cpp (strum lines), PlayStateChart.cpp (chart to notes),
// PlayStateNotes.cpp (scrolling and the opponent's hits), PlayStateInput.cpp (keys, gamepad, bot
// and replay) and PlayStateJudge.cpp (hits, misses, score and accuracy).
//
// For now the screen plays a loaded chart with strums and notes only: the clock counts from
// -5000 ms, the song starts at 0 and the clock then follows the music.
class PlayState : public MusicBeatState {
public:
    using StrumGroup = flixel::group::FlxTypedGroup<flixel::FlxSprite>;
    using NoteGroup = flixel::group::FlxTypedGroup<Note>;

    // The chart to play: the parsed "song" record of a chart file (null until one is loaded).
    static platform::Dynamic SONG;
    static bool isStoryMode;
    static int32_t storyWeek;
    static std::vector<std::string> storyPlaylist;
    static int32_t storyDifficulty;
    static int32_t campaignScore;
    static int32_t campaignMisses;
    static std::string curStage;
    static constexpr double daPixelZoom = 6;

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

    static bool theFunne;
    static bool offsetTesting;
    static double songOffset;

    // The strum arrows: the opponent's, the player's, and all eight (the opponent's first).
    static std::shared_ptr<StrumGroup> strumLineNotes;
    static std::shared_ptr<StrumGroup> playerStrums;
    static std::shared_ptr<StrumGroup> cpuStrums;

    // The characters the notes make sing (none until the song scene places them) and the
    // song's script (none until scripts are loaded).
    static std::shared_ptr<SongCharacter> dad;
    static std::shared_ptr<SongCharacter> gf;
    static std::shared_ptr<SongCharacter> boyfriend;
    static std::shared_ptr<SongScript> luaModchart;

    // Back to the start-up values (for tests and a fresh run).
    static void resetStatics();

    // The scroll speed of the song: the per-song switch, or the chart's speed when that is
    // exactly 1.
    static double songSpeed();
    // The pixel-art stages share the first word of their keys.
    static bool isPixelStage();

    // ---- instance state ----
    std::shared_ptr<NoteGroup> notes;
    std::vector<NotePtr> unspawnNotes;
    std::shared_ptr<flixel::FlxSprite> strumLine;
    std::shared_ptr<flixel::system::FlxSound> vocals;
    std::string curSong;
    bool generatedMusic = false;

    double health = 1;
    int32_t combo = 0;
    int32_t songScore = 0;
    int32_t songScoreDef = 0;
    double totalNotesHit = 0;
    int32_t totalPlayed = 0;
    double accuracy = 0;
    bool ss = false;

    // Times of the hit heads, newest first (ms since the epoch).
    std::deque<double> notesHitArray;

    std::shared_ptr<flixel::FlxCamera> camHUD;
    bool camZooming = false;
    int32_t curSection = 0;
    std::shared_ptr<flixel::text::FlxText> scoreTxt;
    std::shared_ptr<flixel::text::FlxText> currentTimingShown;
    int32_t timeShown = 0;
    std::vector<double> hits;
    double offsetTest = 0;
    int32_t mashing = 0;
    int32_t mashViolations = 0;
    bool paused = false;
    bool inCutscene = false;
    bool perfectMode = false;

    // Every note the chart made, kept until the screen goes: notes link to the note before them
    // in their chain and read it after it has been hit.
    std::vector<NotePtr> songNotes;

    // demoBot: the start-up screen's demo, played by the bot whatever the saved setting says.
    explicit PlayState(bool demoBot = false);

    void create() override;
    void update(double elapsed) override;
    void destroy() override;
    void beatHit() override;
    void stepHit() override;

    // Sets the per-song switches from the saved settings (a replay overrides some later).
    static void setSongSwitches();
    void startCountdown();
    void startSong();
    void endSong();

    // Strum lines (side 0: the opponent, 1: the player).
    void generateStaticArrows(int32_t player);

    // Chart to notes.
    void generateSong(const std::string& dataPath);
    static int32_t sortByShit(const Note& a, const Note& b);
    // The per-song offset marker of the song's data folder: read it, or write one.
    void readOffsetMarker(const std::string& folder);

    // The first waiting note, when it is less than 3500 ms ahead, goes live.
    void spawnNotes();
    // The per-frame pass over the live notes: every note is visited once.
    void updateNotes();
    // One live note; true when it left the live group.
    bool updateNote(const NotePtr& daNote);
    void lightCpuStrum(flixel::FlxSprite& spr, const Note& note);
    void resetCpuStrum(flixel::FlxSprite& spr);

    // Player input.
    void handleInput(platform::KeyboardEvent& event);
    void keyShit();
    void animateStrum(flixel::FlxSprite& spr, const std::array<bool, 4>& pressArray,
                      const std::array<bool, 4>& holdArray);
    static std::optional<std::string> getKey(int32_t charCode);
    int32_t getKeyPresses(const Note* note) const;

    // Hits, misses and judgement.
    void goodNoteHit(const NotePtr& note, bool resetMashViolation = true);
    void popUpScore(const NotePtr& daNote);
    void noteMiss(int32_t direction = 1, const Note* daNote = nullptr);
    void updateAccuracy();
    // The recorded note of the replay with exactly this time; null when none.
    static const platform::Dynamic* findByTime(double time);
    static int32_t findByTimeIndex(double time);

    bool get_songStarted() const { return _songStarted; }
    bool get_songEnded() const { return _songEnded; }

private:
    // Removes a live note from the group, closing the gap; destroys it when asked.
    void dropNote(const NotePtr& note, bool destroyIt);
    void clearRating(const std::shared_ptr<flixel::FlxSprite>& rating,
                     const std::shared_ptr<flixel::FlxSprite>& comboSpr);

    bool _demoBot = false;
    // The scroll speed of this frame's note pass (read from the chart once per frame).
    double _passSpeed = 1;
    platform::ListenerId _keyListener = 0;
    platform::Stage* _keyStage = nullptr;
    bool _songStarted = false;
    bool _songEnded = false;
    bool _startingSong = false;
    // Scratch lists of the input passes, kept so a frame allocates nothing once warm.
    std::vector<Note*> _candidates;
    std::vector<NotePtr> _removals;
    std::array<Ana, 4> _anas;
};
