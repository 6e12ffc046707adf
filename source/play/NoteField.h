#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chart/Chart.h"
#include "engine/group/FlxGroup.h"
#include "play/Note.h"

class SongScore;
class SongSession;

namespace flixel {
class FlxBasic;
class FlxSprite;
}  // namespace flixel

// What the note field asks of the screen it stands in; the field holds this view, not the screen.
class NoteScreen {
public:
    virtual void addToScene(const std::shared_ptr<flixel::FlxBasic>& basic) = 0;
    // The song's title and vocals, from the chart, before its notes are made.
    virtual void loadVocals(const Chart& chart) = 0;
    // The chart's notes are made (the screen's switch, which scripts may turn back).
    virtual void setNotesGenerated() = 0;
    virtual bool notesGenerated() const = 0;
    virtual int32_t currentStep() const = 0;
    virtual void startCameraZooming() = 0;
    virtual void setVocalsVolume(double volume) = 0;
    virtual SongScore& scoreCore() = 0;
    // A note the player let pass, judged as a miss.
    virtual void judgeMiss(int32_t lane, const Note* note) = 0;
    // The run of songs: the chart, the replay, the characters that sing and the song's script.
    virtual const SongSession& session() const = 0;
    // The song's offset in ms, from the marker file beside its chart.
    virtual void setSongOffset(double offset) = 0;

protected:
    ~NoteScreen() = default;
};

// The song screen's note field: the two strum lines, the chart turned into notes, and the live
// notes' life (spawned ahead of their time, scrolled to their strum each frame, clipped at the
// strum while held, dropped when hit or missed) with the opponent's strums lighting up. It owns
// the notes and the strums; scripts and layouts reach them under the song screen's names.
class NoteField {
public:
    using StrumGroup = flixel::group::FlxTypedGroup<flixel::FlxSprite>;
    using NoteGroup = flixel::group::FlxTypedGroup<Note>;

    explicit NoteField(NoteScreen& screen) : _screen(screen) {}

    // The live notes, the waiting ones (sorted by time) and the strum line marker.
    std::shared_ptr<NoteGroup> notes;
    std::vector<NotePtr> unspawnNotes;
    std::shared_ptr<flixel::FlxSprite> strumLine;
    // Every note the chart made, kept until the screen goes: notes link to the note before them
    // in their chain and read it after it has been hit.
    std::vector<NotePtr> songNotes;
    // The strum arrows: the opponent's, the player's, and all eight (the opponent's first). They
    // outlive a song screen, as scripts and the next screen may still read them.
    static std::shared_ptr<StrumGroup> strumLineNotes;
    static std::shared_ptr<StrumGroup> playerStrums;
    static std::shared_ptr<StrumGroup> cpuStrums;

    // The screen goes: every note is destroyed, and the strums with it.
    void destroy();

    // The strum line marker and the empty strum groups, before the chart is read.
    void createStrumLines();
    // The four arrows of one side (0: the opponent, 1: the player).
    void generateStaticArrows(int32_t player);

    // The song's vocals and every note of its chart, sorted by time.
    void generateSong(const Chart& chart);
    static int32_t sortByShit(const Note& a, const Note& b);
    // The per-song offset marker of the song's data folder: read it, or write one.
    void readOffsetMarker(const std::string& folder);

    // The first waiting note, when it is less than 3500 ms ahead, goes live.
    void spawnNotes();
    // The per-frame pass over the live notes: every note is visited once.
    void updateNotes();
    // One live note; true when it left the live group.
    bool updateNote(const NotePtr& daNote);
    // The one query of the presses: the earliest live note of the lane a press can hit now (by
    // whole milliseconds, a tie to the one first in the group), or null.
    NotePtr earliestHittable(int32_t lane) const;
    // Other hittable notes of the chosen one's lane less than 10 ms from it: stacked copies, dropped
    // unjudged.
    void dropStackedCopies(const Note& chosen);
    // Removes a live note from the group, closing the gap; destroys it when asked.
    void dropNote(const NotePtr& note, bool destroyIt);
    // The note nearest the bottom of the screen first (the top one under downscroll).
    void sortLiveNotes();
    // A player note that passed unhit: health, the miss, and the note goes.
    void missPassed(const NotePtr& daNote);

    void lightCpuStrum(flixel::FlxSprite& spr, const Note& note);
    void resetCpuStrum(flixel::FlxSprite& spr);
    // The frame's part: the opponent's strums whose light has run out go back to rest.
    void resetCpuStrums();

private:
    void addChartNote(const ChartNote& note, bool mustHit, double savedOffset);
    void addSustainPieces(double strumTime, int32_t lane, int32_t pieces, bool mustPress);
    void scrollNote(Note& n, int32_t lane);
    void clipSustain(Note& n, int32_t lane, double strumY);
    void opponentHit(const NotePtr& daNote, int32_t lane);
    void followStrum(Note& n, int32_t lane);
    void missLate(const NotePtr& daNote);

    NoteScreen& _screen;
    // The scroll speed of this frame's pass (read from the chart once per frame).
    double _passSpeed = 1;
    // While the chart is turned into notes: the pieces made so far and the entries dropped for a
    // negative lane.
    const Chart* _chart = nullptr;
    size_t _holdPiecesMade = 0;
    size_t _negativeLanes = 0;
};
