/*
 * Moves the live notes along their lanes and retires those that are done. updateNotes fixes the
 * scroll speed for the pass in _passSpeed, then hands each living note to updateNote, which places
 * it against its strum, clips sustain pieces near the strum line, and plays out an opponent's hit
 * or a player's miss. A true result means the note was taken from the group through dropNote, and
 * the loop relies on that to decide whether to advance.
 */
#include <cmath>
#include <cstdlib>

#include "content/ContentTable.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxRect.h"
#include "engine/system/sound/FlxSound.h"
#include "play/PlayState.h"
#include "play/PlayStateChangeables.h"
#include "song/Conductor.h"
#include "util/RecordField.h"

using flixel::FlxSprite;

namespace {

bool animIs(const FlxSprite& spr, const char* name) {
    const auto& cur = spr.animation->get_curAnim();
    return cur && cur->name == name;
}

FlxSprite* memberAt(const std::shared_ptr<PlayState::StrumGroup>& group, int32_t index) {
    // Both the group's length and its member list bound the index; an empty slot comes back as
    // null too, so callers need a single test.
    if (!group || index < 0 || index >= group->length || index >= static_cast<int32_t>(group->members.size()))
        return nullptr;
    return group->members[static_cast<size_t>(index)].get();
}

constexpr const char* kSing[4] = {"singLEFT", "singDOWN", "singUP", "singRIGHT"};
constexpr const char* kSingAlt[4] = {"singLEFT-alt", "singDOWN-alt", "singUP-alt", "singRIGHT-alt"};

}  // namespace

void PlayState::dropNote(const NotePtr& note, bool destroyIt) {
    // Splicing closes the gap in the list, which updateNotes counts on; destroy comes last, once
    // the group no longer holds the note.
    note->kill();
    notes->remove(note, true);
    if (destroyIt) note->destroy();
}

void PlayState::updateNotes() {
    _passSpeed = flixel::math::FlxMath::roundDecimal(songSpeed(), 2);
    // A note that leaves the group moves the next one into its slot: stay on the slot, so every
    // note is placed in the frame it is due.
    int32_t i = 0;
    // The bounds are read again on each turn because handling a note can shorten the group.
    while (notes && i < notes->length && i < static_cast<int32_t>(notes->members.size())) {
        const NotePtr& slot = notes->members[static_cast<size_t>(i)];
        if (!slot || !slot->exists || !slot->alive) {
            ++i;
            continue;
        }
        const NotePtr daNote = slot;  // the slot's entry may go while the note is handled
        if (!updateNote(daNote)) ++i;
    }
}

bool PlayState::updateNote(const NotePtr& daNote) {
    Note& n = *daNote;
    if (n.tooLate) {
        n.set_active(false);
        n.set_visible(false);
    } else {
        n.set_visible(true);
        n.set_active(true);
    }

    const int32_t lane = std::abs(n.noteData);
    const bool down = PlayStateChangeables::useDownscroll;

    if (!n.modifiedByLua) {
        // At 0.45 pixels per millisecond and speed 2, a note due in 1000 ms has d = -450 and sits
        // 900 pixels below its strum, or 900 above it with downscroll.
        const double d = (Conductor::songPosition - n.strumTime) * 0.45;
        FlxSprite* strum = memberAt(n.mustPress ? playerStrums : strumLineNotes, lane);
        const double strumY = strum ? strum->y : (strumLine ? strumLine->y : 0);
        n.set_y(down ? strumY + d * _passSpeed : strumY - d * _passSpeed);

        if (n.isSustainNote) {
            if (down) {
                const auto& cur = n.animation->get_curAnim();
                if (cur && cur->name.ends_with("end") && n.prevNote)
                    n.set_y(n.y + n.prevNote->get_height());
                else
                    n.set_y(n.y + n.get_height() / 2);
            } else {
                n.set_y(n.y - n.get_height() / 2);
            }

            const double limit = (strumLine ? strumLine->y : 0) + Note::swagWidth / 2;
            bool clip = PlayStateChangeables::botPlay;
            if (!clip) {
                const bool eligible = !n.mustPress || n.wasGoodHit || (n.prevNote->wasGoodHit && !n.canBeHit);
                const double shift = n.offset->get_y() * n.scale->get_y();
                clip = eligible && (down ? n.y - shift + n.get_height() >= limit : n.y + shift <= limit);
            }
            if (clip) {
                FlxSprite* lineStrum = memberAt(strumLineNotes, lane);
                const double s = lineStrum ? lineStrum->y : strumY;
                if (!n.ownClip) n.ownClip = std::make_shared<flixel::math::FlxRect>();
                auto& r = *n.ownClip;
                if (down) {
                    r.set(0, 0, n.frameWidth * 2, n.frameHeight * 2);
                    // With the strum's middle at 200, the note at 180 and scale 0.5, the height is
                    // 20 / 0.5 = 40 frame pixels, and y = frameHeight - 40 keeps the last 40 rows.
                    r.height = (s + Note::swagWidth / 2 - n.y) / n.scale->get_y();
                    r.y = n.frameHeight - r.height;
                } else {
                    r.set(0, 0, n.get_width() / n.scale->get_x(), n.get_height() / n.scale->get_y());
                    // With the same numbers the first 40 frame pixels are cut off, and the height
                    // shrinks by 40 so the bottom edge stays put.
                    r.y = (s + Note::swagWidth / 2 - n.y) / n.scale->get_y();
                    r.height -= r.y;
                }
                n.set_clipRect(n.ownClip);
            }
        }
    }

    if (!n.mustPress && n.wasGoodHit) {
        if (SONG.get("song").stringOr("") != content::kTutorialSong) camZooming = true;
        // A section spans 16 steps: step 35 reads section 2, and step -20, which would give -1,
        // reads section 0.
        const platform::Dynamic& section =
            SONG.get("notes").at(static_cast<size_t>(std::max(0, curStep / 16)));
        const bool alt = RecordField::truthy(section.get("altAnim"));
        if (dad && lane <= 3) dad->playAnim(alt ? kSingAlt[lane] : kSing[lane], true);
        if (RecordField::truthy(RecordField::saved("cpuStrums")) && cpuStrums)
            for (const auto& spr : cpuStrums->members)
                if (spr) lightCpuStrum(*spr, n);
        if (luaModchart) luaModchart->call("playerTwoSing", lane, Conductor::songPosition);
        if (dad) dad->holdTimer = 0;
        if (RecordField::truthy(SONG.get("needsVoices")) && vocals) vocals->set_volume(1);
        n.set_active(false);
        dropNote(daNote, true);
        return true;
    }

    if (!n.modifiedByLua) {
        FlxSprite* follow = n.mustPress ? memberAt(playerStrums, lane)
                                        : (!n.wasGoodHit ? memberAt(strumLineNotes, lane) : nullptr);
        if (follow) {
            n.set_visible(follow->visible);
            n.set_x(follow->x);
            if (!n.isSustainNote) n.set_angle(follow->angle);
            n.set_alpha(follow->alpha);
        }
    }

    if (n.isSustainNote) n.set_x(n.x + n.get_width() / 2 + 17);

    if (n.mustPress && n.tooLate) {
        // A recorded sustain piece that runs past during playback counts as hit and costs no
        // health.
        if (loadRep && n.isSustainNote && findByTime(n.strumTime)) {
            totalNotesHit += 1;
        } else {
            health -= 0.075;
            if (vocals) vocals->set_volume(0);
            // noteMiss reads the note's strum time, so it runs before dropNote destroys the note.
            if (theFunne) noteMiss(n.noteData, &n);
        }
        n.set_visible(false);
        // Missed notes are finished with: destroyed, not left to the end of the song.
        dropNote(daNote, true);
        return true;
    }
    return false;
}

void PlayState::lightCpuStrum(FlxSprite& spr, const Note& note) {
    if (std::abs(note.noteData) == spr.ID) spr.animation->play("confirm", true);
    // Recentring first gives the 13 pixel shift a fresh base; otherwise it would add up over
    // repeated hits.
    spr.centerOffsets();
    if (animIs(spr, "confirm") && !isPixelStage()) {
        spr.offset->set_x(spr.offset->get_x() - 13);
        spr.offset->set_y(spr.offset->get_y() - 13);
    }
}

void PlayState::resetCpuStrum(FlxSprite& spr) {
    // A confirm animation plays to its end before the strum goes back to static.
    if (spr.animation->get_finished()) {
        spr.animation->play("static");
        spr.centerOffsets();
    }
}
