#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "play/PlayState.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "util/RecordField.h"

// Ties every recorded judgement to the note it judged, once, before the song starts. Files of
// the older four-number entries have no position: a hit was made at note time plus offset, a
// miss when its note left the window (the offset recorded for a miss is that window).
void PlayState::preparePlayback() {
    _played.clear();
    _playedNext = 0;
    if (!_session.loadRep || !_session.rep) return;
    const platform::Dynamic& list = _session.rep->replay.get("songNotes");
    const platform::Dynamic& judgements = _session.rep->replay.get("songJudgements");
    if (!list.isArray()) return;

    // The player's notes by lane and time, to find each entry's note in a few steps.
    std::vector<Note*> mine;
    for (const NotePtr& n : _noteField.songNotes)
        if (n && n->mustPress) mine.push_back(n.get());
    const auto before = [](const Note* a, const Note* b) {
        return a->noteData != b->noteData ? a->noteData < b->noteData : a->strumTime < b->strumTime;
    };
    std::sort(mine.begin(), mine.end(), before);

    _played.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const platform::Dynamic& entry = list.at(i);
        PlayedJudgement p;
        p.time = entry.at(0).floatOr(0);
        p.lane = RecordField::toInt(entry.at(2));
        p.piece = entry.at(1).floatOr(0) == -1;
        p.offset = entry.at(3).floatOr(0);
        p.rating = RecordField::text(judgements.at(i));
        p.miss = p.rating == "miss";
        const platform::Dynamic& at = entry.at(4);
        p.due = at.isNumber() ? at.asFloat() : p.time + p.offset;
        if (!std::isfinite(p.time) || !std::isfinite(p.due)) continue;

        auto it = std::lower_bound(mine.begin(), mine.end(), nullptr, [&](const Note* a, std::nullptr_t) {
            return a->noteData != p.lane ? a->noteData < p.lane : a->strumTime < p.time - kReplaySameTimeMs;
        });
        for (;
             it != mine.end() && (*it)->noteData == p.lane && (*it)->strumTime <= p.time + kReplaySameTimeMs;
             ++it) {
            Note* n = *it;
            // A miss does not say whether it was a hold piece; a hit does.
            if (n->replayEntry >= 0 || (!p.miss && n->isSustainNote != p.piece)) continue;
            n->replayEntry = static_cast<int32_t>(_played.size());
            p.note = n;
            break;
        }
        _played.push_back(std::move(p));
    }
}

// Each recorded judgement is made again, in the recorded order, once the clock reaches the
// moment it was made: the same rating, offset, combo and health as the run, note by note.
void PlayState::playBackJudgements() {
    const auto& notes = _noteField.notes;
    while (_playedNext < _played.size()) {
        const PlayedJudgement& p = _played[_playedNext];
        if (p.due > Conductor::songPosition) return;
        if (p.note) {
            // Its note has not gone live yet (one note goes live per frame): wait for it.
            if (!p.note->exists || !notes || notes->members.empty()) return;
            bool live = false;
            for (int32_t i = 0; i < notes->length && i < static_cast<int32_t>(notes->members.size()); ++i)
                if (notes->members[static_cast<size_t>(i)].get() == p.note) {
                    live = true;
                    break;
                }
            if (!live) {
                if (!p.note->wasGoodHit && p.note->alive) return;
                ++_playedNext;
                continue;
            }
            const NotePtr note = std::static_pointer_cast<Note>(p.note->shared_from_this());
            ++_playedNext;
            if (p.miss) {
                _noteField.missPassed(note);
            } else {
                _applying = &p;
                goodNoteHit(note);
                _applying = nullptr;
                if (_session.boyfriend) _session.boyfriend->holdTimer = note->sustainLength;
            }
        } else {
            ++_playedNext;
            // A press that hit nothing and cost a miss.
            if (p.miss) noteMiss(p.lane, nullptr);
        }
    }
}
