/*
 * Opens the chart editor on the session's chart, keeps its instrumental and vocals together, and
 * works out where each section starts in time. The chart is one shared record, _song, and
 * curSection picks the section that the timing, grid and icon code read. create must store the
 * chart and set the note look before the first updateGrid, and load the audio after it. Moving to
 * another section sets curSection first, then seeks the music to sectionStartTime, copies that
 * time to the vocals and recomputes the step. Each editor registers itself in liveEditor, so that
 * an autosave still queued when the game exits is waited for.
 */
#include "editor/ChartingState.h"

#include <cmath>
#include <cstdlib>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "characters/HealthIcon.h"
#include "chart/Song.h"
#include "content/Paths.h"
#include "engine/addons/display/FlxGridOverlay.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxMath.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxSave.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "platform/net/FileReference.h"
#include "play/Note.h"
#include "play/SongSession.h"
#include "song/Conductor.h"
#include "song/ScreenMakers.h"

using flixel::FlxG;

int32_t ChartingState::lastSection = 0;
std::function<std::shared_ptr<flixel::FlxState>()> ChartingState::makeEditor;

void ChartingState::resetStatics() {
    lastSection = 0;
    // With no maker set, the reloads build a plain ChartingState themselves.
    makeEditor = nullptr;
}

namespace {

// A tempo the editor can divide by.
bool usableBpm(const platform::Dynamic& v) {
    // Zero, negative, NaN and infinite tempos all fail here, because sectionStartTime divides by
    // the result and one bad value would spoil every later section's time.
    return v.isNumber() && std::isfinite(v.asFloat()) && v.asFloat() > 0;
}

// The chart a new editor starts from when the song screen holds none.
platform::Dynamic defaultChart() {
    platform::Dynamic song = platform::Dynamic::record();
    song.set("song", "Test");
    // Left empty on purpose: create pushes the first section through addSection.
    song.set("notes", platform::Dynamic::array());
    song.set("bpm", 150);
    song.set("needsVoices", true);
    song.set("player1", "bf");
    song.set("player2", "dad");
    song.set("gfVersion", "gf");
    song.set("noteStyle", "normal");
    song.set("stage", "stage");
    song.set("speed", 1);
    song.set("validScore", false);
    return song;
}

}  // namespace

ChartingState::ChartingState(flixel::addons::transition::TransitionDataPtr transIn_,
                             flixel::addons::transition::TransitionDataPtr transOut_)
    : MusicBeatState(std::move(transIn_), std::move(transOut_)) {
    // Never shown: they only keep time with the beat, as the song's characters do.
    player1 = std::make_shared<Boyfriend>(0, 0, std::string("bf"));
    player2 = std::make_shared<Character>(0, 0, std::string("dad"), false);
}

const platform::Dynamic& ChartingState::section() const {
    // A negative curSection reads section 0; cast straight to size_t, -1 would become a huge
    // index.
    return _song.get("notes").at(static_cast<size_t>(std::max(curSection, 0)));
}

int32_t ChartingState::shownSteps() const {
    // A section shorter than a step still shows (and takes notes on) one row; a very long one
    // shows its first kMaxShownSteps rows, as a taller grid would not fit a picture. Its value stays.
    const platform::Dynamic& steps = section().get("lengthInSteps");
    // A section whose length is missing or not a number counts as 16 steps.
    const double n = steps.isNumber() ? steps.asFloat() : 16;
    // Written as a negated >= so that NaN, which fails every comparison, also gives one row. A
    // length of 0.5 gives 1, and 300 goes on to be capped at 256.
    if (!(n >= 1)) return 1;
    if (n > kMaxShownSteps) {
        // The flag is mutable because this method is const; it limits the log to one line per
        // editor, however often the length is read.
        if (!_longSectionLogged) {
            _longSectionLogged = true;
            TRACE("Section " + std::to_string(curSection) + " is " + platform::formatFloat(n) +
                  " steps long; the grid shows its first " + std::to_string(kMaxShownSteps));
        }
        return kMaxShownSteps;
    }
    return platform::toInt32(n);
}

namespace {
// The editor on screen, for the autosave the exit pass writes.
ChartingState* liveEditor = nullptr;
void writeLiveEditorAutosave() {
    try {
        if (liveEditor) liveEditor->flushAutosave();
    } catch (...) {
        // Nothing may escape an exit handler; the autosave before it stays.
    }
}
}  // namespace

void ChartingState::create() {
    liveEditor = this;
    // The static initialiser runs once per process, so opening the editor many times registers one
    // handler. The handler looks up liveEditor when it runs, so it serves whichever editor is open
    // then, or none.
    static const bool exitHook = std::atexit(writeLiveEditorAutosave) == 0;
    (void)exitHook;
    curSection = lastSection;

    // Without a chart the default one is stored at once, so the grid's notes take its look.
    SongSession& session = SongSession::current();
    // Anything that is not a record counts as no chart. The default goes into the session rather
    // than only into _song, so both refer to the same chart from the start.
    if (session.SONG.isNull() || !session.SONG.isRecord()) session.setChart(defaultChart());
    _song = session.SONG;
    // The section code calls push, size and at on this value, so a chart whose notes are missing
    // or malformed gets an empty list here.
    if (!_song.get("notes").isArray()) _song.set("notes", platform::Dynamic::array());
    // The look is shared by all notes, so it starts from a fresh NoteLook; otherwise a pixel look
    // set by an earlier chart would stay on.
    Note::look = NoteLook{};
    Note::look.style = _song.get("noteStyle").stringOr("normal");
    if (Note::look.style == "pixel") Note::look.pixelStage = true;

    // Eight columns by sixteen rows of 40 pixels, so 320 by 640.
    gridBG =
        flixel::addons::display::FlxGridOverlay::create(GRID_SIZE, GRID_SIZE, GRID_SIZE * 8, GRID_SIZE * 16);
    add(gridBG);

    // This box and the snap text are made here but added at the end of create, so they draw over
    // the grid and the notes.
    _blackBox = std::make_shared<flixel::FlxSprite>(60, 10);
    _blackBox->makeGraphic(120, 100, flixel::util::FlxColor(0xFF000000u));
    _blackBox->scrollFactor->set(0, 0);
    _blackBox->set_alpha(0.3);

    snapText = std::make_shared<flixel::text::FlxText>(
        60, 10, 0,
        "Snap: 1/" + std::to_string(snap) +
            " (Press Control to unsnap the cursor)\nAdd Notes: 1-8 (or click)\n",
        14);
    snapText->scrollFactor->set(0, 0);

    // Stands at the middle of the grid, between the four lanes of one side and the four of the
    // other.
    gridBlackLine = std::make_shared<flixel::FlxSprite>(gridBG->x + gridBG->get_width() / 2, 0);
    gridBlackLine->makeGraphic(2, platform::toInt32(gridBG->get_height()),
                               flixel::util::FlxColor(0xFF000000u));
    add(gridBlackLine);

    curRenderedNotes = std::make_shared<flixel::group::FlxTypedGroup<Note>>();
    claps.reserve(64);
    curRenderedSustains = std::make_shared<flixel::group::FlxTypedGroup<flixel::FlxSprite>>();

    // The editor is worked with the mouse, whatever the screen before it left the mouse as (the
    // video gallery's story turns it off for the songs it starts).
    if (FlxG::mouse) {
        FlxG::mouse->set_visible(true);
        FlxG::mouse->enabled = true;
    }
    // The autosave needs a bound slot: while none is bound, slotStore returns null and
    // autosaveSong does nothing.
    if (FlxG::save) FlxG::save->bind("groovix", std::string("quietfox42"));

    tempBpm = _song.get("bpm").floatOr(0);

    // Runs on every opening, so the list holds at least one section from here on and falling back
    // to index 0 below is valid even for an empty chart.
    addSection();
    // The section index lives for the run; a chart without that section opens on its first.
    if (curSection < 0 || static_cast<size_t>(curSection) >= _song.get("notes").size()) curSection = 0;

    updateGrid();

    loadSong(_song.get("song").stringOr(""));
    Conductor::changeBPM(_song.get("bpm").floatOr(0));
    Conductor::mapBPMChanges(_song);

    leftIcon = std::make_shared<HealthIcon>(_song.get("player1").stringOr("bf"));
    rightIcon = std::make_shared<HealthIcon>(_song.get("player2").stringOr("dad"));
    for (const auto& icon : {leftIcon, rightIcon}) {
        icon->scrollFactor->set(1, 1);
        // A width of 0 makes the sprite keep its proportions at a height of 45.
        icon->setGraphicSize(0, 45);
        add(icon);
    }
    // These must match the keys the icons were just built with, since showIcon does nothing while
    // the key is unchanged.
    _leftKey = _song.get("player1").stringOr("bf");
    _rightKey = _song.get("player2").stringOr("dad");
    leftIcon->setPosition(0, -100);
    rightIcon->setPosition(gridBG->get_width() / 2, -100);

    bpmTxt = std::make_shared<flixel::text::FlxText>(1000, 50, 0, "", 16);
    bpmTxt->scrollFactor->set(0, 0);
    add(bpmTxt);

    strumLine = std::make_shared<flixel::FlxSprite>(0, 50);
    strumLine->makeGraphic(FlxG::width / 2, 4);
    add(strumLine);

    dummyArrow = std::make_shared<flixel::FlxSprite>();
    dummyArrow->makeGraphic(GRID_SIZE, GRID_SIZE);
    add(dummyArrow);

    buildTabBox();

    // Groups draw in the order they are added: notes over the grid and cursor, sustains over
    // notes, then the box with its text on top.
    add(curRenderedNotes);
    add(curRenderedSustains);
    add(_blackBox);
    add(snapText);

    MusicBeatState::create();
}

ChartingState::~ChartingState() {
    // The comparison matters when a newer editor has already registered itself: the old one going
    // away must not clear its entry.
    if (liveEditor == this) liveEditor = nullptr;
}

void ChartingState::destroy() {
    flushAutosave();
    if (liveEditor == this) liveEditor = nullptr;
    // The music outlives the screen: its end must not call back into it.
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->onComplete = nullptr;
    // The save dialog may still answer; it must find no screen.
    if (_file) {
        _file->removeEventListeners(platform::FileReference::COMPLETE);
        _file->removeEventListeners(platform::FileReference::CANCEL);
        _file->removeEventListeners(platform::FileReference::IO_ERROR);
    }
    _file = nullptr;
    MusicBeatState::destroy();
}

// ---- audio ----

void ChartingState::loadSong(const std::string& daSong) {
    // Without a sound front end vocals stays null, which is why the other methods test it before
    // use.
    if (!FlxG::sound) return;
    if (FlxG::sound->music) FlxG::sound->music->stop();
    FlxG::sound->playMusic(Paths::inst(daSong), 0.6);

    // The previous track leaves the list first, so loading again does not keep two vocal tracks
    // there.
    if (vocals && FlxG::sound->list) FlxG::sound->list->remove(vocals, true);
    vocals = std::make_shared<flixel::system::FlxSound>();
    vocals->loadEmbedded(Paths::voices(daSong), false, false);
    // A sound without a file counts as free; the editor's vocals must stay its own.
    vocals->set_exists(true);
    if (FlxG::sound->list) FlxG::sound->list->add(vocals);

    // playMusic has already started the instrumental; the editor opens with both tracks paused.
    pauseBoth();

    if (FlxG::sound->music) {
        ChartingState* self = this;
        // The callback holds a raw pointer to this screen, so it may not outlive it: destroy and
        // stopMusic both clear it. At the song's end it pauses and rewinds both tracks, then
        // changeSection with its defaults returns to section 0.
        FlxG::sound->music->onComplete = [self] {
            if (self->vocals) {
                self->vocals->pause();
                self->vocals->set_time(0);
            }
            if (FlxG::sound && FlxG::sound->music) {
                FlxG::sound->music->pause();
                FlxG::sound->music->set_time(0);
            }
            self->changeSection();
        };
    }
}

void ChartingState::pauseBoth() {
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->pause();
    if (vocals) vocals->pause();
}

void ChartingState::stopMusic() {
    if (FlxG::sound && FlxG::sound->music) {
        // Dropped before the stop, so the end-of-song handler cannot rewind and change section
        // while the music is being shut down.
        FlxG::sound->music->onComplete = nullptr;
        FlxG::sound->music->stop();
    }
    if (vocals) vocals->stop();
}

// ---- section times ----

double ChartingState::sectionStartTime() const {
    const platform::Dynamic& chartBpm = _song.get("bpm");
    double bpm = usableBpm(chartBpm) ? chartBpm.asFloat() : Conductor::bpm;
    bool bad = !usableBpm(chartBpm);
    double t = 0;
    const platform::Dynamic& notes = _song.get("notes");
    // Adds up the sections before the shown one, each counted as four beats, or 240000 / bpm
    // milliseconds. At 150 a section takes 1600 ms; if section 1 changes to 120, section 3 starts
    // at 1600 + 2000 + 2000 = 5600. A change on the shown section itself does not move its own
    // start.
    for (int32_t i = 0; i < curSection; ++i) {
        const platform::Dynamic& s = notes.at(static_cast<size_t>(i));
        if (s.get("changeBPM").boolOr(false)) {
            if (usableBpm(s.get("bpm")))
                bpm = s.get("bpm").asFloat();
            else
                bad = true;
        }
        t += 4 * 60000 / bpm;
    }
    if (bad && !_badBpmLogged) {
        _badBpmLogged = true;
        TRACE("Chart has a tempo that is not a positive number; the tempo in force is kept");
    }
    return t;
}

double ChartingState::sectionBpm() const {
    const platform::Dynamic& shown = section();
    // The shown section's own change wins. Otherwise the last usable change before it holds: with
    // a chart at 150 and a change to 120 in section 1, section 4 gives 120.
    if (shown.get("changeBPM").boolOr(false) && usableBpm(shown.get("bpm")))
        return shown.get("bpm").asFloat();
    const platform::Dynamic& chartBpm = _song.get("bpm");
    double bpm = usableBpm(chartBpm) ? chartBpm.asFloat() : Conductor::bpm;
    const platform::Dynamic& notes = _song.get("notes");
    for (int32_t i = 0; i < curSection; ++i) {
        const platform::Dynamic& s = notes.at(static_cast<size_t>(i));
        if (s.get("changeBPM").boolOr(false) && usableBpm(s.get("bpm"))) bpm = s.get("bpm").asFloat();
    }
    return bpm;
}

double ChartingState::getYfromStrum(double strumTime) const {
    const double top = gridBG ? gridBG->y : 0;
    const double height = gridBG ? gridBG->get_height() : GRID_SIZE * 16;
    // Time 0 is the grid's top, so strumTime counts from the section's start and not the song's.
    // With a stepCrochet of 100 and a grid 640 high, 400 ms lands 160 pixels below the top.
    return flixel::math::FlxMath::remapToRange(strumTime, 0, 16 * Conductor::stepCrochet, top, top + height);
}

double ChartingState::getStrumTime(double yPos) const {
    const double top = gridBG ? gridBG->y : 0;
    const double height = gridBG ? gridBG->get_height() : GRID_SIZE * 16;
    // The inverse of getYfromStrum, with the same 16-step span; the two must change together or
    // notes would be placed and drawn at different times.
    return flixel::math::FlxMath::remapToRange(yPos, top, top + height, 0, 16 * Conductor::stepCrochet);
}

int32_t ChartingState::recalculateSteps() {
    BPMChangeEvent last;
    const double time = FlxG::sound && FlxG::sound->music ? FlxG::sound->music->get_time() : 0;
    for (const BPMChangeEvent& e : Conductor::bpmChangeMap)
        if (time > e.songTime) last = e;
    // Steps up to the last change plus the steps since it: a change at step 64 and 6400 ms, with a
    // stepCrochet of 125, gives 64 + 500 / 125 = 68 at 6900 ms.
    curStep = platform::floorInt(last.stepTime + (time - last.songTime) / Conductor::stepCrochet);
    updateBeat();
    return curStep;
}

// ---- navigation ----

void ChartingState::changeSection(int32_t sec, bool updateMusic) {
    TRACE("changing section" + std::to_string(sec));
    const platform::Dynamic& notes = _song.get("notes");
    // A section outside the chart is refused before anything changes, so the view and the music
    // stay where they were. The sign is tested before the cast to size_t.
    if (sec < 0 || static_cast<size_t>(sec) >= notes.size()) {
        TRACE("bro wtf I AM NULL");
        return;
    }
    TRACE("naw im not null");
    // Must come before the seek below, as sectionStartTime reads curSection.
    curSection = sec;
    updateGrid();
    if (updateMusic) {
        pauseBoth();
        if (FlxG::sound && FlxG::sound->music) {
            FlxG::sound->music->set_time(sectionStartTime());
            // Takes the time read back from the music, not the one requested, so the two tracks
            // stay aligned.
            if (vocals) vocals->set_time(FlxG::sound->music->get_time());
        }
        updateCurStep();
    }
    updateGrid();
    updateSectionUI();
}

void ChartingState::resetSection(bool songBeginning) {
    updateGrid();
    pauseBoth();
    const auto music = FlxG::sound ? FlxG::sound->music : nullptr;
    if (music) music->set_time(sectionStartTime());
    // By default the music returns to the start of the shown section; with songBeginning both the
    // time and the section go to 0. The vocals are set only afterwards, so they follow whichever
    // was chosen.
    if (songBeginning) {
        if (music) music->set_time(0);
        curSection = 0;
    }
    if (vocals && music) vocals->set_time(music->get_time());
    updateCurStep();
    updateGrid();
    updateSectionUI();
}

void ChartingState::addSection(int32_t lengthInSteps) {
    // Passes both flags explicitly because newSection's defaults are the opposite: mustHitSection
    // false and altAnim true.
    _song.get("notes").push(newSection(lengthInSteps, true, false));
}

platform::Dynamic ChartingState::newSection(int32_t lengthInSteps, bool mustHitSection, bool altAnim) const {
    platform::Dynamic sec = platform::Dynamic::record();
    sec.set("lengthInSteps", lengthInSteps);
    // A copy of the chart's tempo that has no effect on timing until changeBPM is turned on.
    sec.set("bpm", _song.get("bpm"));
    sec.set("changeBPM", false);
    sec.set("mustHitSection", mustHitSection);
    sec.set("sectionNotes", platform::Dynamic::array());
    sec.set("typeOfSection", 0);
    sec.set("altAnim", altAnim);
    return sec;
}

// ---- icons and beat ----

void ChartingState::updateHeads() {
    // The icons are made late in create; a call before that has nothing to update.
    if (!leftIcon || !rightIcon) return;
    const bool mustHit = mustHitChecked();
    static const std::string kBf = "bf", kDad = "dad";
    const platform::Dynamic& k1 = _song.get("player1");
    const platform::Dynamic& k2 = _song.get("player2");
    const std::string& p1 = k1.isString() ? k1.asString() : kBf;
    const std::string& p2 = k2.isString() ? k2.asString() : kDad;
    // The left icon shows player1 when the section is a must-hit one and player2 otherwise; the
    // right icon shows the other.
    showIcon(leftIcon, _leftKey, mustHit ? p1 : p2);
    showIcon(rightIcon, _rightKey, mustHit ? p2 : p1);
}

// Icons of different characters may sit on different sheets: an icon that has no animation for
// the key is made again for it, in the same place.
void ChartingState::showIcon(std::shared_ptr<HealthIcon>& icon, std::string& shown, const std::string& key) {
    if (shown == key) return;
    shown = key;
    if (icon->animation->getByName(key)) {
        icon->animation->play(key);
        return;
    }
    auto next = std::make_shared<HealthIcon>(key);
    next->scrollFactor->set(1, 1);
    next->setGraphicSize(0, 45);
    next->setPosition(icon->x, icon->y);
    // The swap needs the old icon to find its place in the group, so it comes before the
    // reassignment. As icon is a reference, that assignment also updates leftIcon or rightIcon
    // itself.
    replace(icon, next);
    icon = next;
}

void ChartingState::beatHit() {
    TRACE("beat");
    MusicBeatState::beatHit();
    // rfind from position 0 tests for a prefix: an animation such as "singLEFT" is left to run,
    // while any other is sent back to "idle" on the beat.
    if (player2 && player2->animation->get_name().rfind("sing", 0) != 0) player2->playAnim("idle");
    if (player1) player1->dance();
}

void ChartingState::leaveFor(std::shared_ptr<flixel::FlxState> next) {
    FlxG::switchState(ScreenMakers::nextState(std::move(next), SongSession::current(), false));
}
