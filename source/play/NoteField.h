#pragma once

#include <cstdint>
#include <string>

#include "chart/Chart.h"
#include "play/Note.h"

class PlayState;

namespace flixel {
class FlxSprite;
}

// The song screen's note field: the two strum lines, the chart turned into notes, and the live
// notes' life (spawned ahead of their time, scrolled to their strum each frame, clipped at the
// strum while held, dropped when hit or missed) with the opponent's strums lighting up. The
// groups and lists stay the screen's fields, which scripts and tests read; this part fills and
// moves them.
class NoteField {
public:
    explicit NoteField(PlayState& screen) : _screen(screen) {}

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

    PlayState& _screen;
    // The scroll speed of this frame's pass (read from the chart once per frame).
    double _passSpeed = 1;
    // While the chart is turned into notes: the pieces made so far and the entries dropped for a
    // negative lane.
    const Chart* _chart = nullptr;
    size_t _holdPiecesMade = 0;
    size_t _negativeLanes = 0;
};
