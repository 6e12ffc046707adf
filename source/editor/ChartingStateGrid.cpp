/*
 * Runs the chart editor from frame to frame and turns mouse and key input into edits of the
 * section on screen. The chart is the dynamic record _song, and the note sprites are only a
 * picture of it: an edit changes the section's sectionNotes list and then calls updateGrid, which
 * builds the sprites again. curSelectedNote stands for an entry of that list, while lastNote and
 * _lastNoteColumn keep a sprite and its column for undo. The music's clock drives the rest, since
 * update copies it into Conductor::songPosition, from which the strum line gets its place.
 */
#include <algorithm>
#include <cmath>

#include "content/Paths.h"
#include "editor/ChartingState.h"
#include "engine/addons/display/FlxGridOverlay.h"
#include "engine/addons/ui/FlxUIInputText.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxMath.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "platform/Number.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"
#include "play/Note.h"
#include "play/SongSession.h"
#include "song/Conductor.h"
#include "song/ScreenMakers.h"

using flixel::FlxG;
using Keys = flixel::input::keyboard::FlxKeyList;

namespace {

// The key comes in as a pointer to its getter, so one helper serves them all. Without a keyboard
// the answer is false, and callers need no null check.
bool justPressed(bool (Keys::*key)() const) {
    return FlxG::keys && FlxG::keys->justPressed && ((*FlxG::keys->justPressed).*key)();
}
bool pressed(bool (Keys::*key)() const) {
    return FlxG::keys && FlxG::keys->pressed && ((*FlxG::keys->pressed).*key)();
}

// The index is the chart column: key 1 stands for column 0 and key 8 for column 7.
constexpr bool (Keys::*kNumberKeys[8])() const = {&Keys::get_ONE,   &Keys::get_TWO,  &Keys::get_THREE,
                                                  &Keys::get_FOUR,  &Keys::get_FIVE, &Keys::get_SIX,
                                                  &Keys::get_SEVEN, &Keys::get_EIGHT};

// Remainder with the sign of the dividend, as the chart's times and columns are taken apart.
double signedRemainder(double a, double b) {
    // std::fmod keeps the sign of a: -50 over 400 gives -50, so a time before the section's start
    // stays negative instead of wrapping to its end. A zero divisor returns a, where fmod would
    // give NaN.
    return b != 0 ? std::fmod(a, b) : a;
}

// A borrowed pointer, null while no music is loaded. Callers fetch it anew when they need it and
// check it before use.
flixel::system::FlxSound* music() {
    return FlxG::sound && FlxG::sound->music ? FlxG::sound->music.get() : nullptr;
}

}  // namespace

// ---- one frame ----

void ChartingState::update(double elapsed) {
    updateHeads();
    updateTexts();
    curStep = recalculateSteps();
    dropHiddenFocus();
    if (justPressed(&Keys::get_CONTROL)) doSnapShit = !doSnapShit;
    if (auto* m = music()) Conductor::songPosition = m->get_time();
    if (typingShit) {
        // A title that is not a string is replaced by the field's text as well. An equal title is
        // not written again.
        const platform::Dynamic& title = _song.get("song");
        if (!title.isString() || title.asString() != typingShit->text) _song.set("song", typingShit->text);
    }

    numberKeys();

    // The line wraps inside the shown section. With 16 steps of 100 ms and a section start of
    // 3200, position 3300 leaves 100, one step below the top, and position 4900 leaves 100 again.
    strumLine->set_y(getYfromStrum(signedRemainder(Conductor::songPosition - sectionStartTime(),
                                                   Conductor::stepCrochet * shownSteps())));

    hitSounds();
    followMusic();
    mouseClick();
    moveCursor();
    if (justPressed(&Keys::get_ENTER)) leaveForSong();
    if (justPressed(&Keys::get_E)) changeNoteSustain(Conductor::stepCrochet);
    if (justPressed(&Keys::get_Q)) changeNoteSustain(-Conductor::stepCrochet);
    tabKeys();
    // While the title is typed its letters move no section, scrub or play no music and undo
    // nothing; digits, Enter, E, Q, Tab and Control act all the same, in any field.
    if (!titleFocused()) {
        editKeys();
        scrubKeys();
    }

    // Only a change is written: the chart keeps the kind of number it was loaded with.
    if (_song.get("bpm").floatOr(NAN) != tempBpm) _song.set("bpm", tempBpm);

    MusicBeatState::update(elapsed);
}

void ChartingState::updateTexts() {
    // Built in one kept buffer and set only when changed: no allocation in a quiet frame.
    if (snapText) {
        _textScratch.clear();
        _textScratch += "Snap: 1/";
        _textScratch += std::to_string(snap);
        _textScratch += " (";
        _textScratch += doSnapShit ? "Control to disable" : "Snap Disabled, Control to renable";
        _textScratch += ")\nAdd Notes: 1-8 (or click)\n";
        if (snapText->text != _textScratch) snapText->set_text(_textScratch);
    }
    if (bpmTxt) {
        auto* m = music();
        _textScratch.clear();
        // Milliseconds become seconds with two decimals: 61237 is shown as 61.24. The length below
        // is treated alike and reads 0 without music.
        _textScratch +=
            platform::formatFloat(flixel::math::FlxMath::roundDecimal(Conductor::songPosition / 1000, 2));
        _textScratch += " / ";
        _textScratch +=
            platform::formatFloat(flixel::math::FlxMath::roundDecimal((m ? m->get_length() : 0) / 1000, 2));
        _textScratch += "\nSection: ";
        _textScratch += std::to_string(curSection);
        _textScratch += "\nCurStep: ";
        _textScratch += std::to_string(curStep);
        if (!saveMessage.empty()) {
            _textScratch += "\n";
            _textScratch += saveMessage;
        }
        if (bpmTxt->text != _textScratch) bpmTxt->set_text(_textScratch);
    }
}

// A number key works as a switch at the strum line. Notes under the line whose noteData matches a
// pressed key are deleted, and only when nothing was deleted are new notes added at the song
// position. One deletion thus cancels the adding for the whole frame, also for other keys pressed
// at the same moment.
void ChartingState::numberKeys() {
    bool keys[8];
    bool any = false;
    // The assignment sits inside the |=, so all eight keys are read and stored; a short-circuiting
    // || would leave entries of the array unset.
    for (int i = 0; i < 8; ++i) any |= keys[i] = justPressed(kNumberKeys[i]);
    if (!any) return;
    bool deleted = false;
    // deleteNote rebuilds the group: walk a copy.
    std::vector<NotePtr> shown(curRenderedNotes->members.begin(),
                               curRenderedNotes->members.begin() + curRenderedNotes->length);
    for (const NotePtr& note : shown) {
        if (!note || !strumLine->overlaps(note)) continue;
        const int lane = platform::floorInt(std::abs(static_cast<double>(note->noteData)));
        if (lane >= 0 && lane < 8 && keys[lane]) {
            deleteNote(note);
            deleted = true;
            TRACE("deelte note");
        }
    }
    if (deleted) return;
    // The new Note only carries values. It is not in the rendered group, so columnOf falls back on
    // its noteData, and updateGrid makes the sprite that is really shown.
    for (int i = 0; i < 8; ++i)
        if (keys[i]) addNote(std::make_shared<Note>(Conductor::songPosition, i));
}

// A note lies under the strum line for several frames but must sound once, so claps remembers the
// sprites already heard, by address. Pausing with Space or turning the wheel empties it, and the
// same notes can then sound again.
void ChartingState::hitSounds() {
    if (!playClaps) return;
    auto* m = music();
    if (!m || !m->get_playing()) return;
    for (int32_t i = 0; i < curRenderedNotes->length; ++i) {
        Note* note = curRenderedNotes->members[static_cast<size_t>(i)].get();
        if (!note || !strumLine->overlaps(curRenderedNotes->members[static_cast<size_t>(i)])) continue;
        if (std::find(claps.begin(), claps.end(), note) != claps.end()) continue;
        claps.push_back(note);
        if (FlxG::sound) FlxG::sound->play(Paths::sound("SNAP"));
    }
}

// Moves on when the music has passed the shown section. Section 2 is left once curStep is at least
// 48 and curBeat is a multiple of four.
void ChartingState::followMusic() {
    if (curBeat % 4 != 0 || curStep < 16 * (curSection + 1)) return;
    TRACE(std::to_string(curStep));
    TRACE(platform::formatFloat(section().get("lengthInSteps").floatOr(16) * (curSection + 1)));
    TRACE("DUMBSHIT");
    // At the last section a new one is appended first, so that changeSection has an entry to go
    // to.
    if (static_cast<size_t>(curSection) + 1 >= _song.get("notes").size()) addSection();
    changeSection(curSection + 1, false);
}

void ChartingState::mouseClick() {
    if (!FlxG::mouse || !FlxG::mouse->get_justPressed()) return;
    // Notes come before the empty grid: a click on a note ends at the return below and never adds
    // another one under it.
    if (FlxG::mouse->overlaps(curRenderedNotes)) {
        // Hits are gathered first because selectNote and deleteNote both rebuild the group this
        // loop walks. The shared pointers keep the sprites alive after the group has dropped them.
        std::vector<NotePtr> hit;
        for (int32_t i = 0; i < curRenderedNotes->length; ++i) {
            const NotePtr& note = curRenderedNotes->members[static_cast<size_t>(i)];
            if (note && FlxG::mouse->overlaps(note)) hit.push_back(note);
        }
        const bool control = pressed(&Keys::get_CONTROL);
        for (const NotePtr& note : hit) {
            if (control)
                selectNote(note);
            else
                deleteNote(note);
        }
        return;
    }
    const double mx = FlxG::mouse->x, my = FlxG::mouse->y;
    if (mx > gridBG->x && mx < gridBG->x + gridBG->get_width() && my > gridBG->y &&
        my < gridBG->y + GRID_SIZE * shownSteps())
        addNote();
}

// Outside the grid the box keeps its last place. Inside, its column is always snapped: with cells
// of 40, x 130 gives 120.
void ChartingState::moveCursor() {
    if (!FlxG::mouse) return;
    const double mx = FlxG::mouse->x, my = FlxG::mouse->y;
    if (!(mx > gridBG->x && mx < gridBG->x + gridBG->get_width() && my > gridBG->y &&
          my < gridBG->y + GRID_SIZE * shownSteps()))
        return;
    dummyArrow->set_x(std::floor(mx / GRID_SIZE) * GRID_SIZE);
    dummyArrow->set_y(cursorRow(my));
}

// Shift leaves y as it is, which allows a note between two steps. The cursor box and addNote both
// use this, so a click lands on the row the box would show.
double ChartingState::cursorRow(double y) {
    return pressed(&Keys::get_SHIFT) ? y : std::floor(y / GRID_SIZE) * GRID_SIZE;
}

void ChartingState::leaveForSong() {
    // The song screen builds every path from the title's folder: a title that is no plain folder
    // name would be refused there and drop the player to the menu. Said here, and the chart stays.
    const platform::Dynamic& title = _song.get("song");
    const std::string folder = title.isString() ? Paths::songFolder(title.asString()) : std::string();
    if (!title.isString() || !platform::ContentPaths::isPlainName(folder)) {
        // updateTexts has already run in this frame, so the message appears with the next one.
        saveMessage = kUnplayableTitle;
        TRACE("Not played: the chart's song name is not a plain folder name: " +
              platform::printable(title.stringOr("")));
        return;
    }
    lastSection = curSection;
    // The edited record itself is played (and saved again when the editor comes back).
    SongSession::current().setChart(_song);
    stopMusic();
    leaveFor(ScreenMakers::song());
}

void ChartingState::tabKeys() {
    if (!justPressed(&Keys::get_TAB) || !UI_box) return;
    int32_t index = selectedTab();
    // Tab goes 0, 1, 2 and back to 0; with Shift it runs the other way and 0 leads to 2.
    if (pressed(&Keys::get_SHIFT)) {
        if (--index < 0) index = 2;
    } else {
        if (++index >= 3) index = 0;
    }
    selectTab(index);
}

void ChartingState::editKeys() {
    const bool control = pressed(&Keys::get_CONTROL);
    // Control+Z switches the last note off and on. deleteNote leaves the removed sprite and its
    // column in lastNote and _lastNoteColumn, from which addNote can restore it. That restored
    // entry becomes the selection, and updateGrid points lastNote at its new sprite, so the next
    // press deletes it again.
    if (control && justPressed(&Keys::get_Z) && lastNote) {
        const bool shown = curRenderedNotes->indexOf(lastNote) >= 0;
        TRACE(shown ? "delete note" : "add note");
        if (shown)
            deleteNote(lastNote);
        else
            addNote(lastNote);
    }
    const int32_t step = pressed(&Keys::get_SHIFT) ? 4 : 1;
    if (!control) {
        if (justPressed(&Keys::get_RIGHT) || justPressed(&Keys::get_D)) changeSection(curSection + step);
        if (justPressed(&Keys::get_LEFT) || justPressed(&Keys::get_A)) changeSection(curSection - step);
    }
    if (justPressed(&Keys::get_SPACE)) {
        auto* m = music();
        if (m && m->get_playing()) {
            m->pause();
            if (vocals) vocals->pause();
            claps.clear();
        } else {
            if (vocals) vocals->play();
            if (m) m->play();
        }
    }
    if (justPressed(&Keys::get_R)) resetSection(pressed(&Keys::get_SHIFT));
}

void ChartingState::scrubKeys() {
    auto* m = music();
    // The scrubbing below may set a time before the start; the next call brings it back to zero
    // here.
    if (m && (m->get_time() < 0 || curStep < 0)) m->set_time(0);
    const int32_t wheel = FlxG::mouse ? FlxG::mouse->wheel : 0;
    if (wheel != 0) {
        pauseBoth();
        claps.clear();
        // With snapping on, a notch is measured from the start of the current step, not from the
        // present time. Without it a notch moves 0.4 of a step from where the music stands: 40 ms
        // for steps of 100. A positive wheel goes back in time.
        const double from = curStep * Conductor::stepCrochet;
        TRACE(platform::formatFloat(Conductor::stepCrochet / snap));
        if (m) {
            if (doSnapShit)
                m->set_time(from - wheel * Conductor::stepCrochet / snap);
            else
                m->set_time(m->get_time() - wheel * Conductor::stepCrochet * 0.4);
            TRACE(platform::formatFloat(from) + " + " + platform::formatFloat(Conductor::stepCrochet / snap) +
                  " -> " + platform::formatFloat(m->get_time()));
            // The time is read back from the music, so both tracks get the position it really has.
            if (vocals) vocals->set_time(m->get_time());
        }
    }
    // With Shift, a press of W or S jumps two steps. Without it the keys act while held, at 700 ms
    // of song per second; FlxG::elapsed keeps that speed the same at any frame rate.
    if (pressed(&Keys::get_SHIFT)) {
        const bool w = justPressed(&Keys::get_W), s = justPressed(&Keys::get_S);
        if (w || s) {
            pauseBoth();
            if (m) {
                m->set_time(m->get_time() + (w ? -2 : 2) * Conductor::stepCrochet);
                if (vocals) vocals->set_time(m->get_time());
            }
        }
    } else {
        const bool w = pressed(&Keys::get_W), s = pressed(&Keys::get_S);
        if (w || s) {
            pauseBoth();
            claps.clear();
            if (m) {
                m->set_time(m->get_time() + (w ? -700 : 700) * FlxG::elapsed);
                if (vocals) vocals->set_time(m->get_time());
            }
        }
    }
}

// ---- the grid ----

void ChartingState::updateGrid() {
    const int32_t steps = shownSteps();
    // A grid of the same size is the same picture: only a new height makes a new one.
    if (!gridBG || platform::toInt32(gridBG->get_height()) != GRID_SIZE * steps) {
        auto grid = flixel::addons::display::FlxGridOverlay::create(GRID_SIZE, GRID_SIZE, GRID_SIZE * 8,
                                                                    GRID_SIZE * steps);
        if (gridBG) remove(gridBG);
        gridBG = grid;
        add(gridBG);

        // The line stands at half the width, between columns 3 and 4. It has the grid's height, so
        // it is made anew together with it, and it is added afterwards to be drawn on top.
        auto line = std::make_shared<flixel::FlxSprite>(gridBG->x + gridBG->get_width() / 2, 0);
        line->makeGraphic(2, platform::toInt32(gridBG->get_height()), flixel::util::FlxColor(0xFF000000u));
        if (gridBlackLine) remove(gridBlackLine);
        gridBlackLine = line;
        add(gridBlackLine);
    }

    // These are emptied together because _renderedColumns runs parallel to the notes group: entry
    // i is the column of member i. Adding to one without the other would make columnOf answer for
    // the wrong note.
    curRenderedNotes->clear();
    curRenderedSustains->clear();
    _renderedColumns.clear();

    // The section's tempo is set before span reads Conductor::stepCrochet.
    Conductor::changeBPM(sectionBpm());

    const platform::Dynamic& entries = section().get("sectionNotes");
    const double start = sectionStartTime();
    const double span = steps * Conductor::stepCrochet;
    for (size_t i = 0; i < entries.size(); ++i) {
        const platform::Dynamic& entry = entries.at(i);
        // An entry is a list of time, column and sustain length. Anything else gets neither a
        // sprite nor a column, so the two lists stay in step.
        if (!entry.isArray()) continue;
        const double t = entry.at(0).floatOr(0);
        const double c = entry.at(1).floatOr(0);
        const double s = entry.at(2).floatOr(0);
        // The sprite holds only the direction: columns 2 and 6 both give 2. The full column
        // decides the x position below and is kept in _renderedColumns.
        auto note = std::make_shared<Note>(t, platform::toInt32(c) % 4, nullptr, false, true);
        note->sustainLength = s;
        note->setGraphicSize(GRID_SIZE, GRID_SIZE);
        note->updateHitbox();
        note->set_x(std::floor(c * GRID_SIZE));
        note->set_y(std::floor(getYfromStrum(signedRemainder(t - start, span))));
        // The rebuild made the earlier sprite useless, so lastNote is moved to the new sprite at
        // the selected time. NAN equals nothing, so a selection without a time matches no note.
        if (!curSelectedNote.isNull() && curSelectedNote.at(0).floatOr(NAN) == note->strumTime) {
            lastNote = note;
            _lastNoteColumn = c;
        }
        curRenderedNotes->add(note);
        _renderedColumns.push_back(c);
        if (s > 0) {
            auto bar = std::make_shared<flixel::FlxSprite>(note->x + GRID_SIZE / 2, note->y + GRID_SIZE);
            // A sustain of 800 ms in a span of 1600 takes half the grid's height. The cap is
            // applied before the conversion to an integer, so a huge length cannot overflow it,
            // and the bar is at least one pixel high.
            const double length_ =
                std::floor(flixel::math::FlxMath::remapToRange(s, 0, span, 0, gridBG->get_height()));
            bar->makeGraphic(8, std::max(1, platform::toInt32(std::min(length_, double(kMaxSustainBar)))));
            curRenderedSustains->add(bar);
        }
    }
}

// Looks in the rendered group first, then at the remembered column of an undone note, and last at
// noteData. The order matters because noteData on a rendered sprite has lost the half of the grid
// it belongs to.
double ChartingState::columnOf(const NotePtr& n) const {
    const int32_t index = curRenderedNotes->indexOf(n);
    if (index >= 0 && static_cast<size_t>(index) < _renderedColumns.size())
        return _renderedColumns[static_cast<size_t>(index)];
    if (n == lastNote) return _lastNoteColumn;
    return n->noteData;
}

void ChartingState::addNote(const NotePtr& n) {
    const platform::Dynamic& entries = section().get("sectionNotes");
    if (!entries.isArray()) return;
    // A given note is written back with its own time, column and sustain; a null one means that
    // the place comes from the mouse.
    if (n) {
        entries.push(platform::Dynamic::array({n->strumTime, columnOf(n), n->sustainLength}));
    } else {
        // The click's own position: the cursor box still stands where the pointer was a frame ago.
        const double row = FlxG::mouse ? cursorRow(FlxG::mouse->y) : dummyArrow->y;
        // getStrumTime gives the time inside the section, and the chart stores times from the
        // start of the song.
        const double time = getStrumTime(row) + sectionStartTime();
        const int32_t column =
            FlxG::mouse ? platform::floorInt(FlxG::mouse->x / static_cast<double>(GRID_SIZE)) : 0;
        entries.push(platform::Dynamic::array({time, column, 0}));
    }
    // The selection is read back from the list, so a later sustain change reaches the chart's own
    // entry. It is set before updateGrid, which looks for its sprite.
    curSelectedNote = entries.at(entries.size() - 1);
    updateGrid();
    if (!curSelectedNote.isNull()) showSustain(curSelectedNote.at(2).floatOr(0));
    autosaveSong();
}

void ChartingState::deleteNote(const NotePtr& n) {
    if (!n) return;
    // The exact column: the other half's note at the same time and direction stays.
    const double column = columnOf(n);
    // Kept for Control+Z, which can put the note back in the same column.
    lastNote = n;
    _lastNoteColumn = column;
    const platform::Dynamic& entries = section().get("sectionNotes");
    if (!entries.isArray()) return;
    auto& list = entries.asArray();
    // Every entry with this time and column goes, so duplicates lying on top of each other vanish
    // together. If the selected entry is among them, the selection is cleared too.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const platform::Dynamic& e) {
                                  const bool match = e.isArray() && e.at(0).floatOr(NAN) == n->strumTime &&
                                                     e.at(1).floatOr(NAN) == column;
                                  if (match && e == curSelectedNote) curSelectedNote = nullptr;
                                  return match;
                              }),
               list.end());
    updateGrid();
}

void ChartingState::selectNote(const NotePtr& n) {
    if (!n) return;
    const double column = columnOf(n);
    const platform::Dynamic& entries = section().get("sectionNotes");
    // With duplicates the last match is selected; without a match the earlier selection stays.
    for (size_t i = 0; i < entries.size(); ++i) {
        const platform::Dynamic& e = entries.at(i);
        if (e.isArray() && e.at(0).floatOr(NAN) == n->strumTime && e.at(1).floatOr(NAN) == column)
            curSelectedNote = e;
    }
    updateGrid();
    if (!curSelectedNote.isNull()) showSustain(curSelectedNote.at(2).floatOr(0));
}

void ChartingState::changeNoteSustain(double value) {
    // A third element that is not null proves that the list is long enough for the index below.
    // The length stops at zero: 50 less 100 gives 0.
    if (!curSelectedNote.isNull() && !curSelectedNote.at(2).isNull()) {
        const double next = std::max(curSelectedNote.at(2).floatOr(0) + value, 0.0);
        curSelectedNote.asArray()[2] = next;
    }
    if (!curSelectedNote.isNull()) showSustain(curSelectedNote.at(2).floatOr(0));
    updateGrid();
}

void ChartingState::clearSection() {
    if (section().isRecord()) section().set("sectionNotes", platform::Dynamic::array());
    // Done before the redraw, because updateGrid still compares the selection's time with the
    // notes it builds.
    dropStaleSelection();
    updateGrid();
}

// The whole chart is searched, not just the shown section, since a note stays selected when the
// user moves to another section.
void ChartingState::dropStaleSelection() {
    if (curSelectedNote.isNull()) return;
    const platform::Dynamic& notes = _song.get("notes");
    for (size_t i = 0; i < notes.size(); ++i) {
        const platform::Dynamic& entries = notes.at(i).get("sectionNotes");
        for (size_t j = 0; j < entries.size(); ++j)
            if (entries.at(j) == curSelectedNote) return;
    }
    curSelectedNote = nullptr;
}
