#include "play/NoteField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <system_error>

#include "characters/CharacterLook.h"
#include "characters/SongCharacter.h"
#include "chart/Song.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxRect.h"
#include "engine/reflect/Registry.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/util/FlxSort.h"
#include "platform/Number.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"
#include "play/SongSession.h"  // complete type: the screen's session, read by member
#include "play/StrumArrow.h"
#include "scoring/SongScore.h"
#include "song/Conductor.h"
#include "util/RecordField.h"

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::FlxSprite;
using Indices = flixel::animation::FlxAnimationController::Indices;
using platform::Dynamic;

namespace {

struct PixelLane {
    int32_t staticFrame;
    std::array<int32_t, 2> pressed;
    std::array<int32_t, 2> confirm;
    double confirmRate;
};
// The up lane's confirm runs at 12 frames a second, the others at 24.
constexpr PixelLane kPixelLanes[4] = {
    {0, {4, 8}, {12, 16}, 24},
    {1, {5, 9}, {13, 17}, 24},
    {2, {6, 10}, {14, 18}, 12},
    {3, {7, 11}, {15, 19}, 24},
};

// The up lane shows the atlas's fourth static frame and the right lane its third.
constexpr StrumLanes kSongStrums{
    nullptr,
    {{{"green", "arrow static instance 1"},
      {"blue", "arrow static instance 2"},
      {"purple", "arrow static instance 3"},
      {"red", "arrow static instance 4"}}},
    {{{"arrow static instance 1", "left press instance 1", "left confirm instance 1"},
      {"arrow static instance 2", "down press instance 1", "down confirm instance 1"},
      {"arrow static instance 4", "up press instance 1", "up confirm instance 1"},
      {"arrow static instance 3", "right press instance 1", "right confirm instance 1"}}},
};

void pixelArrow(FlxSprite& arrow, int32_t i) {
    arrow.loadGraphic(Paths::image("weeb/pixelUI/arrows-pixels"), true, 17, 17);
    arrow.animation->add("green", Indices{6});
    arrow.animation->add("red", Indices{7});
    arrow.animation->add("blue", Indices{5});
    arrow.animation->add("purplel", Indices{4});
    arrow.setGraphicSize(static_cast<int32_t>(arrow.get_width() * CharacterLook::pixelZoom));
    arrow.updateHitbox();
    arrow.set_antialiasing(false);

    const PixelLane& lane = kPixelLanes[i];
    arrow.set_x(arrow.x + Note::swagWidth * i);
    arrow.animation->add("static", Indices{lane.staticFrame});
    arrow.animation->add("pressed", Indices{lane.pressed[0], lane.pressed[1]}, 12, false);
    arrow.animation->add("confirm", Indices{lane.confirm[0], lane.confirm[1]}, lane.confirmRate, false);
}

// Outside story mode the arrows drop in one after another.
void fadeIn(const std::shared_ptr<FlxSprite>& arrow, int32_t i) {
    const double finalY = arrow->y;
    arrow->set_y(arrow->y - 10);
    arrow->set_alpha(0);
    flixel::tweens::TweenOptions options;
    options.ease = flixel::tweens::FlxEase::circOut;
    options.startDelay = 0.5 + 0.2 * i;
    flixel::tweens::FlxTween::tween(arrow, flixel::reflect::record({{"y", finalY}, {"alpha", 1.0}}), 1,
                                    std::move(options));
}

// A player's note a press can hit now.
bool hittable(const Note& n) {
    return n.canBeHit && n.mustPress && !n.tooLate && !n.wasGoodHit;
}

bool animIs(const FlxSprite& spr, const char* name) {
    const auto& cur = spr.animation->get_curAnim();
    return cur && cur->name == name;
}

// The strum lane of a note; its lane can be written by name with any Int.
int32_t laneOf(const Note& n) {
    return static_cast<int32_t>(
        std::min<int64_t>(std::abs(int64_t{n.noteData}), std::numeric_limits<int32_t>::max()));
}

FlxSprite* memberAt(const std::shared_ptr<NoteField::StrumGroup>& group, int32_t index) {
    if (!group || index < 0 || index >= group->length || index >= static_cast<int32_t>(group->members.size()))
        return nullptr;
    return group->members[static_cast<size_t>(index)].get();
}

constexpr const char* kSing[4] = {"singLEFT", "singDOWN", "singUP", "singRIGHT"};
constexpr const char* kSingAlt[4] = {"singLEFT-alt", "singDOWN-alt", "singUP-alt", "singRIGHT-alt"};

}  // namespace

std::shared_ptr<NoteField::StrumGroup> NoteField::strumLineNotes;
std::shared_ptr<NoteField::StrumGroup> NoteField::playerStrums;
std::shared_ptr<NoteField::StrumGroup> NoteField::cpuStrums;

void NoteField::destroy() {
    for (const auto& n : unspawnNotes) n->destroy();
    unspawnNotes.clear();
    for (const auto& n : songNotes) n->destroy();
    songNotes.clear();
    if (cpuStrums) cpuStrums->destroy();
    if (playerStrums) playerStrums->destroy();
    strumLineNotes.reset();
    playerStrums.reset();
    cpuStrums.reset();
}

// ---- strum lines ----

void NoteField::createStrumLines() {
    strumLine = std::make_shared<FlxSprite>(0, 50);
    strumLine->makeGraphic(FlxG::width, 10);
    strumLine->scrollFactor->set(0, 0);
    if (_screen.session().switches.useDownscroll) strumLine->set_y(FlxG::height - 165);
    strumLine->visible = false;

    strumLineNotes = std::make_shared<StrumGroup>();
    _screen.addToScene(strumLineNotes);
    playerStrums = std::make_shared<StrumGroup>();
    cpuStrums = std::make_shared<StrumGroup>();
}

void NoteField::generateStaticArrows(int32_t player) {
    // No strum lines (before the scene is made, or once it is destroyed): nowhere to put arrows.
    if (!strumLineNotes || !playerStrums || !cpuStrums) return;
    for (int32_t i = 0; i < 4; ++i) {
        if (_screen.session().switches.Optimize && player == 0) continue;
        auto babyArrow = std::make_shared<FlxSprite>(0, strumLine ? strumLine->y : 0);
        if (Note::noteStyle() == "pixel")
            pixelArrow(*babyArrow, i);
        else
            makeStrumArrow(*babyArrow, i, kSongStrums);
        babyArrow->updateHitbox();
        babyArrow->scrollFactor->set(0, 0);
        if (!_screen.session().isStoryMode) fadeIn(babyArrow, i);

        babyArrow->ID = i;
        (player == 0 ? cpuStrums : playerStrums)->add(babyArrow);
        babyArrow->animation->play("static");
        babyArrow->set_x(babyArrow->x + 50 + FlxG::width / 2.0 * player);
        if (_screen.session().switches.Optimize) babyArrow->set_x(babyArrow->x - 275);

        for (const auto& spr : cpuStrums->members)
            if (spr) spr->centerOffsets();

        strumLineNotes->add(babyArrow);
    }
}

// ---- chart to notes ----

int32_t NoteField::sortByShit(const Note& a, const Note& b) {
    if (a.strumTime < b.strumTime) return -1;
    if (a.strumTime > b.strumTime) return 1;
    return 0;
}

void NoteField::readOffsetMarker(const std::string& folder) {
    // Songs without a marker play with no offset, whatever the song before had.
    double found = 0;
    bool haveMarker = false;

    if (!platform::ContentPaths::isPlainName(folder)) {
        TRACE("Song folder name refused for the offset marker: " + platform::printable(folder));
        _screen.setSongOffset(0);
        return;
    }
    const fs::path root = platform::ContentPaths::root();
    if (root.empty()) {
        _screen.setSongOffset(0);
        return;
    }
    const fs::path directory = root / "data" / folder;
    const std::string dirText = directory.string() + "/";

    std::error_code ec;
    bool anyFile = false;
    fs::directory_iterator it(directory, ec);
    if (ec) {
        TRACE("Offset folder cannot be listed: " + platform::printable(dirText, 1024) + " (" + ec.message() +
              ")");
        _screen.setSongOffset(0);
        return;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code typeError;
        if (it->is_directory(typeError)) continue;
        anyFile = true;
        const std::string name = it->path().filename().string();
        const std::string path = dirText + name;
        if (name.size() < 7 || name.compare(name.size() - 7, 7, ".offset") != 0) continue;
        const double value = platform::parseFloat(std::string_view(name).substr(0, name.find(".off")));
        if (std::isnan(value) || std::isinf(value)) {
            TRACE("Offset file is not a number, ignored: " + platform::printable(path, 1024));
            continue;
        }
        TRACE("Found offset file: " + platform::printable(path, 1024));
        found = value;
        haveMarker = true;
        break;
    }
    if (ec)
        TRACE("Offset folder listing failed: " + platform::printable(dirText, 1024) + " (" + ec.message() +
              ")");

    _screen.setSongOffset(haveMarker ? found : 0);
    if (!haveMarker && anyFile) {
        TRACE("Offset file not found. Creating one @: " + platform::printable(dirText, 1024));
        const fs::path marker = directory / (platform::formatFloat(_screen.session().songOffset) + ".offset");
        std::ofstream out(marker, std::ios::binary | std::ios::trunc);
        if (!out) TRACE("Offset file cannot be written: " + platform::printable(marker.string(), 1024));
    }
}

void NoteField::generateSong(const Chart& chart) {
    Conductor::changeBPM(chart.bpm);
    _screen.loadVocals(chart);

    notes = std::make_shared<NoteGroup>();
    _screen.addToScene(notes);

    readOffsetMarker(Paths::songFolder(chart.song));

    // NaN would hide every note and an infinity pile them at 0: such an offset counts as none.
    const double savedOffset = RecordField::toFinite(RecordField::saved("offset"));
    _holdPiecesMade = 0;
    _negativeLanes = 0;
    _chart = &chart;
    const size_t expected = chart.noteCount + std::min(chart.holdPieceCount, Song::kMaxHoldPieces);
    unspawnNotes.reserve(unspawnNotes.size() + expected);
    songNotes.reserve(songNotes.size() + expected);
    {
        const Note::Batch batch;
        for (const ChartSection& section : chart.sections)
            for (const ChartNote& note : section.notes) addChartNote(note, section.mustHit, savedOffset);
    }
    if (_negativeLanes > 0)
        TRACE("Chart " + chart.song + ": " + std::to_string(_negativeLanes) +
              " notes with a negative lane dropped (lanes are 0 to 7)");
    if (_holdPiecesMade >= Song::kMaxHoldPieces)
        TRACE("Chart " + chart.song + ": holds cut at " + std::to_string(Song::kMaxHoldPieces) + " pieces");

    _chart = nullptr;
    std::stable_sort(unspawnNotes.begin(), unspawnNotes.end(),
                     [](const NotePtr& a, const NotePtr& b) { return sortByShit(*a, *b) < 0; });
    _screen.setNotesGenerated();
}

void NoteField::addChartNote(const ChartNote& note, bool mustHit, double savedOffset) {
    double daStrumTime = note.time + savedOffset + _screen.session().songOffset;
    if (daStrumTime < 0) daStrumTime = 0;
    // The remainder keeps the sign: such a note would sit in no lane a key can hit.
    if (note.lane < 0) {
        ++_negativeLanes;
        return;
    }
    const int32_t daNoteData = RecordField::floatToInt(std::fmod(note.lane, 4.0));
    const bool gottaHitNote = note.lane > 3 ? !mustHit : mustHit;

    const NotePtr oldNote = unspawnNotes.empty() ? nullptr : unspawnNotes.back();
    auto swagNote = std::make_shared<Note>(daStrumTime, daNoteData, oldNote);
    if (!gottaHitNote && _screen.session().switches.Optimize) {
        swagNote->destroy();
        return;
    }
    swagNote->sustainLength = note.sustain;
    swagNote->scrollFactor->set(0, 0);
    unspawnNotes.push_back(swagNote);
    songNotes.push_back(swagNote);

    // A hold ends with the song; past the chart's budget of pieces, holds make none. A chart
    // without a usable tempo plays at the clock's previous one, which its pieces follow.
    const int32_t made = _chart->startStep() > 0 ? note.holdPieces
                                                 : Song::holdPieces(note.time, note.sustain,
                                                                    Conductor::stepCrochet, _chart->endTime);
    const int32_t pieces = static_cast<int32_t>(
        std::min<size_t>(static_cast<size_t>(made), Song::kMaxHoldPieces - _holdPiecesMade));
    _holdPiecesMade += static_cast<size_t>(pieces);
    addSustainPieces(daStrumTime, daNoteData, pieces, gottaHitNote);

    swagNote->mustPress = gottaHitNote;
    if (swagNote->mustPress) swagNote->set_x(swagNote->x + FlxG::width / 2.0);
}

// One hold piece per step of the sustain, each chained to the one before.
void NoteField::addSustainPieces(double strumTime, int32_t lane, int32_t pieces, bool mustPress) {
    const double step = Conductor::stepCrochet;
    for (int32_t i = 0; i < pieces; ++i) {
        const NotePtr previous = unspawnNotes.back();
        auto sustainNote = std::make_shared<Note>(strumTime + step * i + step, lane, previous, true);
        sustainNote->scrollFactor->set(0, 0);
        unspawnNotes.push_back(sustainNote);
        songNotes.push_back(sustainNote);
        sustainNote->mustPress = mustPress;
        if (sustainNote->mustPress) sustainNote->set_x(sustainNote->x + FlxG::width / 2.0);
    }
}

// ---- live notes ----

void NoteField::spawnNotes() {
    if (unspawnNotes.empty() || !notes) return;
    if (unspawnNotes.front()->strumTime - Conductor::songPosition < 3500) {
        notes->add(unspawnNotes.front());
        unspawnNotes.erase(unspawnNotes.begin());
    }
}

NotePtr NoteField::earliestHittable(int32_t lane) const {
    if (!notes) return nullptr;
    Note* best = nullptr;
    for (int32_t i = 0; i < notes->length && i < static_cast<int32_t>(notes->members.size()); ++i) {
        Note* n = notes->members[static_cast<size_t>(i)].get();
        if (!n || !n->exists || !n->alive || n->noteData != lane || !hittable(*n)) continue;
        // By whole milliseconds: a tie keeps the one met first in the group.
        if (!best || static_cast<int32_t>(n->strumTime - best->strumTime) < 0) best = n;
    }
    return best ? std::static_pointer_cast<Note>(best->shared_from_this()) : nullptr;
}

void NoteField::dropStackedCopies(const Note& chosen) {
    if (!notes) return;
    for (int32_t i = 0; i < notes->length && i < static_cast<int32_t>(notes->members.size());) {
        const NotePtr n = notes->members[static_cast<size_t>(i)];
        if (n && n.get() != &chosen && n->exists && n->alive && n->noteData == chosen.noteData &&
            hittable(*n) && std::abs(n->strumTime - chosen.strumTime) < 10) {
            dropNote(n, true);  // the next one moves into this slot
            continue;
        }
        ++i;
    }
}

void NoteField::dropNote(const NotePtr& note, bool destroyIt) {
    note->kill();
    notes->remove(note, true);
    if (destroyIt) note->destroy();
}

void NoteField::updateNotes() {
    _passSpeed = flixel::math::FlxMath::roundDecimal(_screen.session().songSpeed(), 2);
    // Member order, one slot after the other: a note that leaves the group moves the next one into
    // its slot, and that one waits for the next frame (its place lags a frame). Replay playback
    // does not depend on it: recorded judgements are applied by their song time, not by the pass.
    for (int32_t i = 0; notes && i < notes->length && i < static_cast<int32_t>(notes->members.size()); ++i) {
        const NotePtr& slot = notes->members[static_cast<size_t>(i)];
        if (!slot || !slot->exists || !slot->alive) continue;
        const NotePtr daNote = slot;  // the slot's entry may go while the note is handled
        updateNote(daNote);
    }
}

bool NoteField::updateNote(const NotePtr& daNote) {
    Note& n = *daNote;
    if (n.tooLate) {
        n.set_active(false);
        n.set_visible(false);
    } else {
        n.set_visible(true);
        n.set_active(true);
    }
    const int32_t lane = laneOf(n);
    if (!n.modifiedByLua) scrollNote(n, lane);
    if (!n.mustPress && n.wasGoodHit) {
        opponentHit(daNote, lane);
        return true;
    }
    if (!n.modifiedByLua) followStrum(n, lane);
    if (n.isSustainNote) n.set_x(n.x + n.get_width() / 2 + 17);
    // During playback a note with a recorded judgement waits for it, whatever the window says.
    if (n.mustPress && n.tooLate && (n.replayEntry < 0 || !_screen.session().loadRep)) {
        missLate(daNote);
        return true;
    }
    return false;
}

// The note's height on the way to its strum, and a hold piece's place on its chain.
void NoteField::scrollNote(Note& n, int32_t lane) {
    const bool down = _screen.session().switches.useDownscroll;
    const double d = (Conductor::songPosition - n.strumTime) * 0.45;
    FlxSprite* strum = memberAt(n.mustPress ? playerStrums : strumLineNotes, lane);
    const double strumY = strum ? strum->y : (strumLine ? strumLine->y : 0);
    n.set_y(down ? strumY + d * _passSpeed : strumY - d * _passSpeed);
    if (!n.isSustainNote) return;
    const auto& cur = n.animation->get_curAnim();
    const bool cap = cur && cur->name.ends_with("end");
    if (cap && n.prevNote && n.prevNote->isSustainNote) {
        // The cap stands where the chain's next piece would, overlapping the last one as the
        // pieces overlap each other: its own height does not grow with the speed as their
        // spacing does, so placed by that height it left a gap (or a band drawn twice) there.
        const double h = n.prevNote->get_height();
        n.set_y(down ? n.y + h * 1.5 - n.get_height() : n.y - h / 2);
    } else if (down) {
        if (cap && n.prevNote)
            n.set_y(n.y + n.prevNote->get_height());
        else
            n.set_y(n.y + n.get_height() / 2);
    } else {
        n.set_y(n.y - n.get_height() / 2);
    }
    clipSustain(n, lane, strumY);
}

// A held piece is cut off where it passes the strum; the note keeps its own rectangle.
void NoteField::clipSustain(Note& n, int32_t lane, double strumY) {
    const bool down = _screen.session().switches.useDownscroll;
    const double limit = (strumLine ? strumLine->y : 0) + Note::swagWidth / 2;
    bool clip = _screen.session().switches.botPlay;
    if (!clip) {
        const bool eligible = !n.mustPress || n.wasGoodHit || (n.prevNote->wasGoodHit && !n.canBeHit);
        const double shift = n.offset->get_y() * n.scale->get_y();
        clip = eligible && (down ? n.y - shift + n.get_height() >= limit : n.y + shift <= limit);
    }
    if (!clip) return;
    FlxSprite* lineStrum = memberAt(strumLineNotes, lane);
    const double s = lineStrum ? lineStrum->y : strumY;
    if (!n.ownClip) n.ownClip = std::make_shared<flixel::math::FlxRect>();
    auto& r = *n.ownClip;
    if (down) {
        r.set(0, 0, n.frameWidth * 2, n.frameHeight * 2);
        r.height = (s + Note::swagWidth / 2 - n.y) / n.scale->get_y();
        r.y = n.frameHeight - r.height;
    } else {
        r.set(0, 0, n.get_width() / n.scale->get_x(), n.get_height() / n.scale->get_y());
        r.y = (s + Note::swagWidth / 2 - n.y) / n.scale->get_y();
        r.height -= r.y;
    }
    n.set_clipRect(n.ownClip);
}

// The opponent sings the note it has hit, and the note goes.
void NoteField::opponentHit(const NotePtr& daNote, int32_t lane) {
    Note& n = *daNote;
    const Dynamic& song = _screen.session().SONG;
    if (song.get("song").stringOr("") != content::kTutorialSong) _screen.startCameraZooming();
    const Dynamic& section =
        song.get("notes").at(static_cast<size_t>(std::max(0, _screen.currentStep() / 16)));
    const bool alt = RecordField::truthy(section.get("altAnim"));
    const auto& dad = _screen.session().dad;
    if (dad && lane <= 3) dad->playAnim(alt ? kSingAlt[lane] : kSing[lane], true);
    if (RecordField::truthy(RecordField::saved("cpuStrums")) && cpuStrums)
        for (const auto& spr : cpuStrums->members)
            if (spr) lightCpuStrum(*spr, n);
    if (_screen.session().luaModchart)
        _screen.session().luaModchart->call("playerTwoSing", lane, Conductor::songPosition);
    if (dad) dad->holdTimer = 0;
    if (RecordField::truthy(song.get("needsVoices"))) _screen.setVocalsVolume(1);
    n.set_active(false);
    dropNote(daNote, true);
}

// A note takes the look and the column of its strum (the opponent's, until it is hit).
void NoteField::followStrum(Note& n, int32_t lane) {
    FlxSprite* follow = n.mustPress ? memberAt(playerStrums, lane)
                                    : (!n.wasGoodHit ? memberAt(strumLineNotes, lane) : nullptr);
    if (!follow) return;
    n.set_visible(follow->visible);
    n.set_x(follow->x);
    if (!n.isSustainNote) n.set_angle(follow->angle);
    n.set_alpha(follow->alpha);
}

void NoteField::missLate(const NotePtr& daNote) {
    Note& n = *daNote;
    if (_screen.session().loadRep && n.isSustainNote && _screen.session().findByTime(n.strumTime)) {
        _screen.scoreCore().totalNotesHit += 1;
        n.set_visible(false);
        dropNote(daNote, false);
        return;
    }
    missPassed(daNote);
}

void NoteField::missPassed(const NotePtr& daNote) {
    Note& n = *daNote;
    _screen.scoreCore().health -= 0.075;
    _screen.setVocalsVolume(0);
    if (_screen.session().theFunne) _screen.judgeMiss(n.noteData, &n);
    n.set_visible(false);
    // Killed and taken out of play, not destroyed: the chart's list keeps every note to the end
    // of the song (replay playback ties its judgements to them), which destroys them all.
    dropNote(daNote, false);
}

void NoteField::sortLiveNotes() {
    if (!_screen.notesGenerated() || !notes) return;
    const int32_t order = _screen.session().switches.useDownscroll ? flixel::util::FlxSort::ASCENDING
                                                                   : flixel::util::FlxSort::DESCENDING;
    notes->sort(
        [](int32_t o, const NotePtr& a, const NotePtr& b) {
            // Empty slots go last, whatever the order.
            if (!a || !b) return a ? -1 : (b ? 1 : 0);
            return flixel::util::FlxSort::byY(o, a, b);
        },
        order);
}

// ---- the opponent's strums ----

void NoteField::lightCpuStrum(FlxSprite& spr, const Note& note) {
    if (laneOf(note) == spr.ID) spr.animation->play("confirm", true);
    spr.centerOffsets();
    if (animIs(spr, "confirm") && !_screen.session().isPixelStage()) {
        spr.offset->set_x(spr.offset->get_x() - 13);
        spr.offset->set_y(spr.offset->get_y() - 13);
    }
}

void NoteField::resetCpuStrum(FlxSprite& spr) {
    if (spr.animation->get_finished()) {
        spr.animation->play("static");
        spr.centerOffsets();
    }
}

void NoteField::resetCpuStrums() {
    if (RecordField::truthy(RecordField::saved("cpuStrums")) && cpuStrums)
        for (const auto& spr : cpuStrums->members)
            if (spr) resetCpuStrum(*spr);
}
