/*
 * Turns key events and polled controls into note hits, misses and strum animations for the four
 * lanes. Keyboard presses arrive one event at a time in handleInput and go straight to
 * goodNoteHit, while keyShit polls the controls and handles held sustains, gamepad presses, the
 * bot and replay playback. The two paths share the note field, and keyShit passes its press and
 * hold arrays to the helpers, indexed by lane. Within a keyShit pass, hits come first, then the
 * idle check, then the strums.
 */
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/text/FlxText.h"
#include "input/Controls.h"
#include "input/KeyBinds.h"
#include "platform/Trace.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/text/Utf8.h"
#include "play/PlayState.h"
#include "scoring/Ratings.h"
#include "song/Conductor.h"
#include "util/RecordField.h"

using flixel::FlxG;
using flixel::FlxSprite;

namespace {

// Sizes are compared first, so the loop can index both strings safely. The unsigned char casts
// matter because std::tolower is undefined for negative values other than EOF.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Fills out even when it returns false, so callers must test the result before using the note. The
// index is not checked here; the loops bound it by both length and members.size().
bool liveAt(const std::shared_ptr<PlayState::NoteGroup>& notes, int32_t i, NotePtr& out) {
    out = notes->members[static_cast<size_t>(i)];
    return out && out->exists && out->alive;
}

bool animIs(const FlxSprite& spr, const char* name) {
    const auto& cur = spr.animation->get_curAnim();
    return cur && cur->name == name;
}

// Lane order is left 0, down 1, up 2, right 3. The press and hold arrays, noteData and the strum
// IDs all index by it, so reordering one table alone would cross lanes.
constexpr const char* kLaneNames[4] = {"left", "down", "up", "right"};
constexpr const char* kBindKeys[4] = {"leftBind", "downBind", "upBind", "rightBind"};

}  // namespace

void PlayState::handleInput(platform::KeyboardEvent& evt) {
    // A held key's auto-repeat is not a new press.
    if (evt.repeat) return;
    if (_session.switches.botPlay || _session.loadRep || paused) return;

    const auto& names = flixel::input::keyboard::FlxKey::toStringMap();
    const auto named = names.find(static_cast<int32_t>(evt.keyCode));
    // Stays null for a key code with no name; such a key can then only match a lane through the
    // arrow codes below.
    const std::string* key = named == names.end() ? nullptr : &named->second;

    int32_t data = -1;
    switch (evt.keyCode) {
        case 37:
            data = 0;
            break;
        case 40:
            data = 1;
            break;
        case 38:
            data = 2;
            break;
        case 39:
            data = 3;
            break;
        default:
            break;
    }
    // Runs after the arrow defaults so that a saved bind wins: if Up (lane 2) is saved as
    // leftBind, data ends as 0. If two lanes share a key, the higher lane is kept.
    if (key)
        for (int32_t i = 0; i < 4; ++i)
            if (sameIgnoringCase(RecordField::text(RecordField::saved(kBindKeys[i])), *key)) data = i;

    if (evt.keyLocation == 3) {
        std::string line;
        const uint32_t code = evt.charCode;
        platform::text::encodeUtf8(&code, 1, line);
        TRACE(line + " " + (key ? *key : std::string("null")));
    }
    if (data == -1) return;
    if (const NotePtr note = _noteField.earliestHittable(data)) goodNoteHit(note);
}

void PlayState::keyShit() {
    const auto controls = get_controls();
    // Both arrays start all false, so without controls the rest of the pass sees no input.
    std::array<bool, 4> holdArray{};
    std::array<bool, 4> pressArray{};
    if (controls) {
        holdArray = {controls->get_LEFT(), controls->get_DOWN(), controls->get_UP(), controls->get_RIGHT()};
        pressArray = {controls->get_LEFT_P(), controls->get_DOWN_P(), controls->get_UP_P(),
                      controls->get_RIGHT_P()};
    }

    // Called before the bot clears the arrays, so the script still hears real presses during bot
    // play.
    if (_session.luaModchart)
        for (int32_t i = 0; i < 4; ++i)
            if (pressArray[i]) _session.luaModchart->call("keyPressed", kLaneNames[i]);

    if (_session.switches.botPlay) {
        holdArray.fill(false);
        pressArray.fill(false);
    }

    // Each press starts out recorded as a miss; hitPressedNotes overwrites the record if the lane
    // has a note. This must therefore come before that call.
    for (int32_t i = 0; i < 4; ++i)
        if (pressArray[i]) _anas[i] = Ana(Conductor::songPosition, std::nullopt, false, "miss", i);

    const bool anyHeld = std::find(holdArray.begin(), holdArray.end(), true) != holdArray.end();
    const bool anyPressed = std::find(pressArray.begin(), pressArray.end(), true) != pressArray.end();

    if (anyHeld && generatedMusic && _noteField.notes) hitHeldSustains(holdArray);

    // Keyboard presses are already judged in handleInput. Skipping the gamepad branch whenever any
    // key has just gone down keeps one press from being judged here too.
    const bool keyWentDown = FlxG::keys && FlxG::keys->justPressed->get_ANY();
    if (KeyBinds::gamepad && !keyWentDown) {
        if (anyPressed && generatedMusic && _noteField.notes) hitPressedNotes(pressArray);
        // Pushed after the hits, so that the replay stores the final judgement and not the initial
        // miss.
        if (!_session.loadRep)
            for (int32_t i = 0; i < 4; ++i)
                if (pressArray[i]) _session.replayAna.anaArray.push_back(_anas[i]);
    }

    if (_session.loadRep)
        playBackJudgements();
    else if (_noteField.notes && _noteField.strumLine && _session.switches.botPlay)
        botHits();
    idleAfterHold(anyHeld);

    if (playerStrums)
        for (const auto& spr : playerStrums->members)
            if (spr) animateStrum(*spr, pressArray, holdArray);
}

// Held sustain pieces. A hit takes the note out of the group, so the slot is looked at again.
void PlayState::hitHeldSustains(const std::array<bool, 4>& holdArray) {
    const auto& notes = _noteField.notes;
    int32_t i = 0;
    while (i < notes->length && i < static_cast<int32_t>(notes->members.size())) {
        NotePtr n;
        // The noteData range test has to stay ahead of the holdArray lookup, which it protects.
        if (liveAt(notes, i, n) && n->isSustainNote && n->canBeHit && n->mustPress && n->noteData >= 0 &&
            n->noteData <= 3 && holdArray[static_cast<size_t>(n->noteData)]) {
            goodNoteHit(n);
            if (i < static_cast<int32_t>(notes->members.size()) &&
                notes->members[static_cast<size_t>(i)] != n)
                continue;
        }
        ++i;
    }
}

// The gamepad's presses: the earliest hittable note of each pressed lane (stacked copies of it
// are dropped unjudged), hit earliest first; with ghost tapping off a press on nothing misses.
void PlayState::hitPressedNotes(const std::array<bool, 4>& pressArray) {
    if (_session.boyfriend) _session.boyfriend->holdTimer = 0;

    std::array<NotePtr, 4> candidate{};
    size_t count = 0;
    for (int32_t lane = 0; lane < 4; ++lane) {
        if (!pressArray[static_cast<size_t>(lane)]) continue;
        NotePtr c = _noteField.earliestHittable(lane);
        if (!c) continue;
        _noteField.dropStackedCopies(*c);
        // Earliest first by whole milliseconds; ties keep the lane order.
        size_t at = count++;
        // Insertion sort with a one millisecond threshold: against a candidate at 1000, a note at
        // 998 gives -2 and moves ahead, while 999.5 gives -0.5 and stays behind it.
        for (; at > 0 && c->strumTime - candidate[at - 1]->strumTime <= -1; --at)
            candidate[at] = std::move(candidate[at - 1]);
        candidate[at] = std::move(c);
    }

    // Must run before the hit loop, which moves the notes out of candidate; the lambda
    // dereferences those entries.
    if (!RecordField::truthy(RecordField::saved("ghost")))
        for (int32_t lane = 0; lane < 4; ++lane) {
            if (!pressArray[static_cast<size_t>(lane)]) continue;
            const bool hasNote =
                std::any_of(candidate.begin(), candidate.begin() + static_cast<std::ptrdiff_t>(count),
                            [lane](const NotePtr& c) { return c->noteData == lane; });
            if (!hasNote) noteMiss(lane, nullptr);
        }
    // Converts frames at 60 per second to whole milliseconds: 10 frames give 166.67, floored to
    // 166.
    const double safeZone = std::floor(_session.switches.safeFrames / 60.0 * 1000);
    for (size_t k = 0; k < count; ++k) {
        const NotePtr c = std::move(candidate[k]);
        const auto lane = static_cast<size_t>(c->noteData);
        if (mashViolations != 0) mashViolations--;
        if (_hud.scoreTxt) _hud.scoreTxt->set_color(flixel::util::FlxColor(0xFFFFFFFFu));
        // The record is completed before goodNoteHit runs. A positive difference passed to the
        // rating means the press came after the note's strum time.
        Ana& ana = _anas[lane];
        ana.hit = true;
        ana.hitJudge =
            Ratings::CalculateRating(Conductor::songPosition - c->strumTime, _session.songState(), safeZone);
        ana.nearestNote =
            std::array<double, 3>{c->strumTime, static_cast<double>(c->noteData), c->sustainLength};
        goodNoteHit(c);
    }
}

// The bot hits each of the player's notes once it has crossed the strum line.
void PlayState::botHits() {
    const bool down = _session.switches.useDownscroll;
    const auto& notes = _noteField.notes;
    const auto& strumLine = _noteField.strumLine;
    int32_t i = 0;
    while (i < notes->length && i < static_cast<int32_t>(notes->members.size())) {
        NotePtr n;
        // The strum line is crossed upwards in upscroll and downwards in downscroll, hence the
        // flipped comparison. Accepting tooLate lets the bot still take a note whose hit window
        // has passed.
        if (liveAt(notes, i, n) && (down ? n->y > strumLine->y : n->y < strumLine->y) && n->mustPress &&
            (n->canBeHit || n->tooLate)) {
            goodNoteHit(n);
            if (_session.boyfriend) _session.boyfriend->holdTimer = n->sustainLength;
            // If removal slides the note at index 4 into slot 3, advancing would skip it, so index
            // 3 is tried again. The bounds test covers removal of the last entry.
            if (i < static_cast<int32_t>(notes->members.size()) &&
                notes->members[static_cast<size_t>(i)] != n)
                continue;
        }
        ++i;
    }
}

// Once a sing has been held past four steps, the player idles when no key is held (the bot
// holds none).
void PlayState::idleAfterHold(bool anyHeld) {
    // stepCrochet is scaled from milliseconds to seconds: at 150 per step the limit is 150 * 4 *
    // 0.001 = 0.6.
    if (_session.boyfriend && _session.boyfriend->holdTimer > Conductor::stepCrochet * 4 * 0.001 &&
        (!anyHeld || _session.switches.botPlay)) {
        const std::string& anim = _session.boyfriend->currentAnimation();
        const bool singing = anim.starts_with("sing");
        const bool missing = anim.ends_with("miss");
        if (singing && !missing) _session.boyfriend->playAnim("idle");
    }
}

void PlayState::animateStrum(FlxSprite& spr, const std::array<bool, 4>& pressArray,
                             const std::array<bool, 4>& holdArray) {
    const int32_t lane = spr.ID;
    if (lane >= 0 && lane < 4) {
        // A running "confirm" is not replaced by "pressed", but a lane that is not held goes to
        // "static" whatever was playing.
        if (pressArray[static_cast<size_t>(lane)] && !animIs(spr, "confirm")) spr.animation->play("pressed");
        if (!holdArray[static_cast<size_t>(lane)]) spr.animation->play("static");
    }
    // Recentring first gives the shift below a fresh base; without it the 13 pixels would add up
    // with every call.
    spr.centerOffsets();
    if (animIs(spr, "confirm") && !_session.isPixelStage()) {
        spr.offset->set_x(spr.offset->get_x() - 13);
        spr.offset->set_y(spr.offset->get_y() - 13);
    }
}

// Reverse lookup by linear search. If several names share a code, the first in the map's iteration
// order is returned; an unknown code gives nullopt.
std::optional<std::string> PlayState::getKey(int32_t charCode) {
    for (const auto& [name, code] : flixel::input::keyboard::FlxKey::fromStringMap())
        if (code == charCode) return name;
    return std::nullopt;
}

// Counts the player's live notes that can be hit now, ignoring the argument. A count of one is
// reported as two, so 0, 1, 2, 3 become 0, 2, 2, 3.
int32_t PlayState::getKeyPresses(const Note*) const {
    int32_t possibleNotes = 0;
    const auto& notes = _noteField.notes;
    if (notes)
        for (int32_t i = 0; i < notes->length && i < static_cast<int32_t>(notes->members.size()); ++i) {
            NotePtr n;
            if (liveAt(notes, i, n) && n->canBeHit && n->mustPress && !n->tooLate) ++possibleNotes;
        }
    return possibleNotes == 1 ? 2 : possibleNotes;
}
