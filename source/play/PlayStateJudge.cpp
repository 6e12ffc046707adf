/*
 * Turns hits and misses into score, animation, sound and replay rows. goodNoteHit settles the
 * offset and rating first, from the recording during playback and from the song clock otherwise,
 * then leaves the offset in _hitDiff for popUpScore, which scores note heads; sustain pieces go to
 * the score core directly. noteMiss is the counterpart for misses, with or without a note at hand.
 * Outside playback both append to saveNotes and saveJudge together, so entries at the same index
 * describe the same event.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "content/Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "play/PlayState.h"
#include "scoring/Ratings.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "util/HelperFunctions.h"
#include "util/RecordField.h"

using flixel::FlxG;

namespace {

constexpr const char* kSing[4] = {"singLEFT", "singDOWN", "singUP", "singRIGHT"};
constexpr const char* kMiss[4] = {"singLEFTmiss", "singDOWNmiss", "singUPmiss", "singRIGHTmiss"};

double nowMs() {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
}

double randomFloat(double lo, double hi) {
    return FlxG::random ? FlxG::random->float_(lo, hi) : lo;
}

}  // namespace

void PlayState::goodNoteHit(const NotePtr& note, bool resetMashViolation) {
    if (mashing != 0) mashing = 0;
    double noteDiff = Conductor::songPosition - note->strumTime;

    // A hit being applied from the recording brings its own offset and rating; the lookup by strum
    // time below serves playback without one.
    if (_session.loadRep && _applying) {
        noteDiff = _applying->offset;
        note->rating = _applying->rating;
    } else if (_session.loadRep) {
        const platform::Dynamic* entry = _session.findByTime(note->strumTime);
        noteDiff = entry ? entry->at(3).floatOr(0) : 0;
        const int32_t index = _session.findByTimeIndex(note->strumTime);
        // A failed search gives a negative index, which becomes SIZE_MAX, a position no list
        // reaches, rather than a real entry.
        const platform::Dynamic& judged =
            _session.rep->replay.get("songJudgements").at(index < 0 ? SIZE_MAX : size_t(index));
        note->rating = RecordField::text(judged);
    } else {
        note->rating = rowOf(Ratings::judgeHit(noteDiff, _session.songState())).name;
    }

    // A judgement recorded as a miss leaves the note to pass the window.
    if (note->rating == "miss") return;

    if (!note->isSustainNote) notesHitArray.push_front(nowMs());

    // A caller passing false works off one mash violation per hit, so 3 become 2.
    if (!resetMashViolation && mashViolations >= 1) mashViolations--;
    if (mashViolations < 0) mashViolations = 0;

    // A note may be reported twice; past this point it is scored, sung and recorded once, because
    // wasGoodHit is set further down.
    if (note->wasGoodHit) return;

    if (!note->isSustainNote) {
        _hitDiff = noteDiff;
        popUpScore(note);
    } else {
        score.judge({.kind = SongScore::Judgement::Kind::piece, .rating = {}, .offset = 0},
                    _session.songState());
    }

    const int32_t lane = note->noteData;
    if (_session.boyfriend && lane >= 0 && lane <= 3) _session.boyfriend->playAnim(kSing[lane], true);
    if (_session.luaModchart) _session.luaModchart->call("playerOneSing", lane, Conductor::songPosition);

    if (!_session.loadRep && note->mustPress) {
        // Columns are strum time, length (-1 for a sustain piece), lane, offset and song position;
        // playback reads the offset back from index 3, so the order is fixed.
        _session.saveNotes.push_back({note->strumTime, note->isSustainNote ? -1.0 : note->sustainLength,
                                      static_cast<double>(lane), noteDiff, Conductor::songPosition});
        _session.saveJudge.push_back(note->rating);
    }

    if (playerStrums)
        for (const auto& spr : playerStrums->members)
            if (spr && std::abs(lane) == spr->ID) spr->animation->play("confirm", true);

    note->wasGoodHit = true;
    if (vocals) vocals->set_volume(1);
    // Last, because the note is destroyed here and the lines above still read it.
    if (_noteField.notes) _noteField.dropNote(note, true);
}

void PlayState::popUpScore(const NotePtr& daNote) {
    // The offset goodNoteHit judged by: the recorded one during playback.
    const double noteDiff = _hitDiff;
    if (vocals) vocals->set_volume(1);
    const SongScore::Outcome hit =
        score.judge({.kind = SongScore::Judgement::Kind::head, .rating = daNote->rating, .offset = noteDiff},
                    _session.songState());

    const bool hidden = _session.switches.botPlay && !_session.loadRep;
    double msTiming = HelperFunctions::truncateFloat(noteDiff, 3);
    // Bot play outside playback shows no timing, and the zero also keeps it out of the offset test
    // below, which starts at 0.03.
    if (hidden) msTiming = 0;
    if (_session.offsetTesting && msTiming >= 0.03) {
        for (int k = 0; k < 3 && !hits.empty(); ++k) hits.erase(hits.begin());
        for (int k = 0; k < 3 && !hits.empty(); ++k) hits.pop_back();
        hits.push_back(msTiming);
        // The value just pushed makes hits non-empty, so the mean has a divisor of at least 1.
        double total = 0;
        for (double h : hits) total += h;
        offsetTest = HelperFunctions::truncateFloat(total / static_cast<double>(hits.size()), 2);
    }
    _popUps.show({hit.rating, daNote->rating, msTiming, hit.combo, _session.isPixelStage(), hidden});
    curSection += 1;
}

void PlayState::preloadPopUps() {
    _popUps.preload(_session.isPixelStage());
}

void PlayState::noteMiss(int32_t direction, const Note* daNote) {
    if (_session.boyfriend && _session.boyfriend->stunned) return;
    const SongScore::Outcome missed = score.judge(
        {.kind = SongScore::Judgement::Kind::miss, .rating = {}, .offset = 0}, _session.songState());
    if (missed.combo > 5 && _session.gf && _session.gf->hasAnimOffset("sad")) _session.gf->playAnim("sad");

    if (!_session.loadRep) {
        // With sf 10 the stored offset is floor(10 / 60 * 1000) = 166; without a replay object it
        // is 0.
        const double sf = _session.rep ? RecordField::toFloat(_session.rep->replay.get("sf")) : 0;
        _session.saveNotes.push_back({daNote ? daNote->strumTime : Conductor::songPosition, 0,
                                      static_cast<double>(direction), std::floor(sf / 60 * 1000),
                                      Conductor::songPosition});
        _session.saveJudge.push_back("miss");
    }

    if (FlxG::sound) FlxG::sound->play(Paths::soundRandom("missnote", 1, 3), randomFloat(0.1, 0.2));

    if (_session.boyfriend && direction >= 0 && direction <= 3)
        _session.boyfriend->playAnim(kMiss[direction], true);
    if (_session.luaModchart) _session.luaModchart->call("playerOneMiss", direction, Conductor::songPosition);
}

void PlayState::updateAccuracy() {
    score.updateAccuracy();
}
