/*
 * Fills the pages of the editor's tab box and ties their widgets to the chart in _song. Buttons
 * and some check boxes act through their own callbacks, while the section's check boxes and the
 * named steppers report to getEvent, which tells them apart by label text or by name. In the other
 * direction, updateSectionUI and updateNoteUI copy the shown section and the selected note into
 * the widgets. The operations at the end rewrite notes in whole sections or in the whole chart and
 * have the grid drawn again.
 */
#include <cmath>
#include <optional>

#include "content/ContentTable.h"
#include "content/Paths.h"
#include "editor/ChartingState.h"
#include "editor/NoteShift.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUIDropDownMenu.h"
#include "engine/addons/ui/FlxUIInputText.h"
#include "engine/addons/ui/FlxUINumericStepper.h"
#include "engine/addons/ui/FlxUITabMenu.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/StrNameLabel.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "engine/ui/FlxButton.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "song/Conductor.h"
#include "util/CoolUtil.h"
#include "util/RecordField.h"

// The tab box's pages: what each shows, the events of their widgets and their refreshes.

using flixel::FlxG;
using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUIDropDownMenu;
using flixel::addons::ui::FlxUIInputText;
using flixel::addons::ui::FlxUINumericStepper;
using flixel::text::FlxText;
using flixel::ui::FlxButton;
using platform::Dynamic;

namespace {

// getEvent picks the effect of a stepper by its name. One made without a name has no branch there
// and is simply read when a button needs its value.
std::shared_ptr<FlxUINumericStepper> stepper(double x, double y, double step, double defaultValue, double min,
                                             double max, int32_t decimals, const char* name = nullptr) {
    auto s = std::make_shared<FlxUINumericStepper>(x, y, step, defaultValue, min, max, decimals);
    if (name) s->name = name;
    return s;
}

// The tab box is light grey: its labels are drawn dark, the widgets' default white would not read.
constexpr uint32_t kLabelColor = 0xFF1E1E28u;

// A box whose label lies below the tab box, on the screen's black: light, with a dark outline.
constexpr uint32_t kOutsideLabelColor = 0xFFF2F2F6u;

std::shared_ptr<FlxUICheckBox> checkBox(double x, double y, const char* label, bool outsideBox = false) {
    auto box = std::make_shared<FlxUICheckBox>(x, y, FlxUICheckBox::Art{}, FlxUICheckBox::Art{},
                                               std::string(label), 100);
    // The label alone: the box's own picture keeps its colours. The label takes the button's state
    // colours, so those are the label's colour too.
    if (auto& b = box->button) {
        const flixel::util::FlxColor colour(outsideBox ? kOutsideLabelColor : kLabelColor);
        b->up_color = b->down_color = b->over_color = colour;
        b->up_toggle_color = b->down_toggle_color = b->over_toggle_color = colour;
        // The outline is set only for a label outside the box, where it lies on the screen's own
        // background.
        if (b->label) {
            b->label->set_color(colour);
            if (outsideBox)
                b->label->setBorderStyle(flixel::text::FlxTextBorderStyle::OUTLINE,
                                         flixel::util::FlxColor(0xFF000000u), 1, 1);
        }
    }
    return box;
}

// A fieldWidth of 0 lets FlxText size the field to its text; a positive one fixes the width.
std::shared_ptr<FlxText> label(double x, double y, const char* text, double fieldWidth = 0) {
    auto t = std::make_shared<FlxText>(x, y, fieldWidth, std::string(text));
    t->set_color(flixel::util::FlxColor(kLabelColor));
    return t;
}

// Every section's notes replaced by a new empty list; sections without notes keep their own.
void emptySections(const Dynamic& song) {
    const Dynamic& notes = song.get("notes");
    for (size_t i = 0; i < notes.size(); ++i) {
        const Dynamic& section = notes.at(i);
        if (section.isRecord() && section.get("sectionNotes").size() > 0)
            section.set("sectionNotes", Dynamic::array());
    }
}

// Without a track the stepper shows 1, the full volume, instead of failing on a null pointer.
double soundVolume(const std::shared_ptr<flixel::system::FlxSound>& sound) {
    return sound ? sound->get_volume() : 1;
}

}  // namespace

std::vector<std::string> ChartingState::readList(const std::string& name) {
    const std::string path = Paths::txt(name);
    auto entries = CoolUtil::coolTextFile(path);  // logs a missing file itself
    // A single empty line counts as no entries, so a menu built from the list does not offer a
    // blank choice.
    if (entries.size() == 1 && entries.front().empty()) {
        TRACE("List " + path + " is empty");
        entries.clear();
    }
    return entries;
}

void ChartingState::addPages() {
    addSongUI();
    addSectionUI();
    addNoteUI();
}

// ---- "Song" and "Assets" ----

void ChartingState::addSongUI() {
    const auto songPage = page("Song");
    const auto assetsPage = page("Assets");
    // Both pages are needed before any widget is made. If one is missing, neither is filled.
    if (!songPage || !assetsPage) return;
    ChartingState* self = this;

    // The field has no callback: update compares its text with the chart's title and stores it
    // when they differ.
    typingShit = std::make_shared<FlxUIInputText>(10, 10, 70, _song.get("song").stringOr(""), 8);

    auto voices = checkBox(10, 25, "Has voice track");
    voices->set_checked(RecordField::truthy(_song.get("needsVoices")));
    // The callback takes a raw pointer. A shared one would make the box own a callback that owns
    // the box, and neither would ever be freed.
    FlxUICheckBox* voicesBox = voices.get();
    voices->callback = [self, voicesBox] {
        self->_song.set("needsVoices", voicesBox->get_checked());
        TRACE("CHECKED!");
    };

    auto muteInst = checkBox(10, 200, "Mute Instrumental (in editor)");
    muteInst->set_checked(false);
    FlxUICheckBox* muteBox = muteInst.get();
    // The music is looked up at the click and not captured, so the box acts on whatever track is
    // loaded by then.
    muteInst->callback = [muteBox] {
        if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->set_volume(muteBox->get_checked() ? 0 : 1);
    };

    auto save = std::make_shared<FlxButton>(110, 8, std::string("Save"), [self] { self->saveLevel(); });
    // The title is read from the chart when the button is pressed, so a name typed after the page
    // was built is the one loaded.
    auto reloadAudio =
        std::make_shared<FlxButton>(save->x + save->get_width() + 10, save->y, std::string("Reload Audio"),
                                    [self] { self->loadSong(self->_song.get("song").stringOr("")); });
    auto reloadJson =
        std::make_shared<FlxButton>(reloadAudio->x, save->y + 30, std::string("Reload JSON"), [self] {
            std::string title = self->_song.get("song").stringOr("");
            // std::tolower is undefined for negative values, so a char goes through unsigned char
            // first. This matters for titles with bytes above 127.
            for (char& c : title) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            self->loadJson(title);
        });
    auto resetChart = std::make_shared<FlxButton>(10, 140, std::string("Reset Chart"), [self] {
        emptySections(self->_song);
        self->resetSection(true);
    });
    auto loadAutosaveButton = std::make_shared<FlxButton>(
        reloadJson->x, reloadJson->y + 30, std::string("load autosave"), [self] { self->loadAutosave(); });

    // The constructor's default is 1; the line after it puts in the tempo the conductor is using
    // now.
    auto bpm = stepper(10, 65, 0.1, 1, 1, 5000, 1, "song_bpm");
    bpm->set_value(Conductor::bpm);
    auto speed = stepper(10, 80, 0.1, 1, 0.1, 10, 1, "song_speed");
    speed->set_value(_song.get("speed").floatOr(0));
    auto vocalVolume = stepper(10, 95, 0.1, 1, 0.1, 10, 1, "song_vocalvol");
    // The volume steppers start from the tracks' present volume, so opening the page changes
    // nothing that is heard.
    vocalVolume->set_value(soundVolume(vocals));
    auto instVolume = stepper(10, 110, 0.1, 1, 0.1, 10, 1, "song_instvol");
    instVolume->set_value(soundVolume(FlxG::sound ? FlxG::sound->music : nullptr));
    // The step and millisecond steppers share a name; nothing reacts to either by name.
    auto shiftSections = stepper(10, 260, 1, 0, -1000, 1000, 0, "song_shiftnote");
    auto shiftSteps = stepper(10, 290, 1, 0, -1000, 1000, 0, "song_shiftnotems");
    auto shiftMs = stepper(10, 320, 1, 0, -1000, 1000, 2, "song_shiftnotems");

    auto hitsounds = checkBox(10, instVolume->y + 60, "Play hitsounds");
    hitsounds->set_checked(false);
    FlxUICheckBox* hitsoundBox = hitsounds.get();
    hitsounds->callback = [self, hitsoundBox] { self->playClaps = hitsoundBox->get_checked(); };

    // The steppers are read at the click. The page holds them together with the button, which is
    // why plain pointers are enough here. toInt32 cuts the fraction of the milliseconds: 2.75
    // shifts by 2.
    FlxUINumericStepper *a = shiftSections.get(), *b = shiftSteps.get(), *c = shiftMs.get();
    auto shift = std::make_shared<FlxButton>(10, 335, std::string("Shift"), [self, a, b, c] {
        self->shiftNotes(platform::toInt32(a->get_value()), platform::toInt32(b->get_value()),
                         platform::toInt32(c->get_value()));
    });

    for (const auto& w :
         std::initializer_list<flixel::FlxSpritePtr>{typingShit,
                                                     resetChart,
                                                     voices,
                                                     muteInst,
                                                     save,
                                                     reloadAudio,
                                                     reloadJson,
                                                     loadAutosaveButton,
                                                     bpm,
                                                     label(74, 65, "BPM"),
                                                     speed,
                                                     label(74, 80, "Scroll Speed"),
                                                     vocalVolume,
                                                     label(74, 95, "Vocal Volume"),
                                                     instVolume,
                                                     label(74, 110, "Instrumental Volume"),
                                                     label(10, 245, "Shift Note FWD by (Section)"),
                                                     shiftSections,
                                                     label(10, 275, "Shift Note FWD by (Step)"),
                                                     shiftSteps,
                                                     label(10, 305, "Shift Note FWD by (ms)"),
                                                     shiftMs,
                                                     shift,
                                                     hitsounds})
        songPage->add(w);

    // "Assets": a pick stores that entry of the list in the chart field and touches nothing else.
    const auto characters = readList(std::string(content::kCharacterList));
    // The menu's ids are positions in the list, so a pick of id 2 stores the third entry. The
    // callback holds its own copy of the list, because the vector passed in may be gone by the
    // time of a pick; field is a string literal at every call and outlives it.
    const auto picker = [self](double x, double y, const std::vector<std::string>& entries,
                               const char* field) {
        auto menu = std::make_shared<FlxUIDropDownMenu>(
            x, y, FlxUIDropDownMenu::makeStrIdLabelArray(entries, true),
            [self, entries, field](const std::string& id) {
                // An id that is no number counts as 0. The bounds check still matters then, since
                // an empty list has no first entry.
                const auto index = platform::parseInt(id).value_or(0);
                if (index >= 0 && static_cast<size_t>(index) < entries.size())
                    self->_song.set(field, entries[static_cast<size_t>(index)]);
            });
        // A value the list lacks selects nothing: the menu keeps its first item, the chart its value.
        const Dynamic& current = self->_song.get(field);
        if (current.isString()) menu->set_selectedLabel(current.asString());
        return menu;
    };
    auto player1_ = picker(10, 100, characters, "player1");
    auto player2_ = picker(140, 100, characters, "player2");
    auto girlfriend = picker(10, 200, readList(std::string(content::kGirlfriendVersionList)), "gfVersion");
    auto stage = picker(140, 200, readList(std::string(content::kStageList)), "stage");
    auto noteSkin = picker(10, 300, readList(std::string(content::kNoteStyleList)), "noteStyle");
    // The lowest menus are added first. Later members are drawn over earlier ones, so a list
    // opened in an upper row covers the menus below it.
    for (const auto& w : std::initializer_list<flixel::FlxSpritePtr>{
             noteSkin, label(10, 280, "Note Skin", 64), girlfriend, label(10, 180, "Girlfriend", 64), stage,
             label(140, 180, "Stage", 64), player1_, player2_, label(10, 80, "Player 1", 64),
             label(140, 80, "Player 2", 64)})
        assetsPage->add(w);

    // The camera follows the strum line down the grid; a scroll factor of 0 keeps the tab box in
    // its place on the screen meanwhile.
    if (UI_box) UI_box->scrollFactor->set(0, 0);
    if (FlxG::camera && strumLine) FlxG::camera->follow(strumLine);
}

// ---- "Section" and "Note" ----

void ChartingState::addSectionUI() {
    const auto sectionPage = page("Section");
    if (!sectionPage) return;
    ChartingState* self = this;

    // The steppers and check boxes kept in members are those that updateSectionUI refreshes; the
    // others on this page live only in the page.
    stepperLength = stepper(10, 10, 4, 0, 0, 999, 0, "section_length");
    stepperLength->set_value(section().get("lengthInSteps").floatOr(0));
    stepperSectionBPM = stepper(10, 80, 1, Conductor::bpm, 0, 999, 0, "section_bpm");
    stepperSectionBPM->set_value(Conductor::bpm);
    // It has no name, so a change has no effect until the copy button reads it. A negative value
    // copies from a later section into the shown one.
    auto copyOffset = stepper(110, 132, 1, 1, -999, 999, 0);
    FlxUINumericStepper* offset = copyOffset.get();
    auto copy = std::make_shared<FlxButton>(10, 130, std::string("Copy last section"), [self, offset] {
        self->copySection(platform::toInt32(offset->get_value()));
    });
    auto clear =
        std::make_shared<FlxButton>(10, 150, std::string("Clear Section"), [self] { self->clearSection(); });
    auto swap =
        std::make_shared<FlxButton>(10, 170, std::string("Swap Section"), [self] { self->swapSection(); });

    // getEvent recognises this box and the two below by their label text, not by the names given
    // here. A changed label must be changed there as well, or the click is ignored.
    check_mustHitSection = checkBox(10, 30, "Camera Points to P1?");
    check_mustHitSection->name = "check_mustHit";
    check_mustHitSection->set_checked(true);
    // Its place lies under the tab box's panel, on the screen's black.
    check_altAnim = checkBox(10, 400, "Alternate Animation", true);
    check_altAnim->name = "check_altAnim";
    check_changeBPM = checkBox(10, 60, "Change BPM");
    check_changeBPM->name = "check_changeBPM";

    for (const auto& w : std::initializer_list<flixel::FlxSpritePtr>{
             stepperLength, label(74, 10, "Section Length (in steps)"), stepperSectionBPM, copyOffset,
             label(174, 132, "sections back"), check_mustHitSection, check_altAnim, check_changeBPM, copy,
             clear, swap})
        sectionPage->add(w);
}

void ChartingState::addNoteUI() {
    tab_group_note = page("Note");
    // Without the page stepperSusLength is not made here, which is why updateNoteUI checks it.
    if (!tab_group_note) return;
    // The longest sustain is measured once, against the section shown now.
    const double steps = RecordField::toInt(section().get("lengthInSteps"));
    // The upper limit is four section lengths: 16 steps of 100 ms allow 6400 ms. One click on the
    // stepper changes the sustain by half a step.
    stepperSusLength = stepper(10, 10, Conductor::stepCrochet / 2, 0, 0, Conductor::stepCrochet * steps * 4,
                               0, "note_susLength");
    stepperSusLength->set_value(0);
    auto apply = std::make_shared<FlxButton>(10, 100, std::string("Apply Data"));
    for (const auto& w : std::initializer_list<flixel::FlxSpritePtr>{
             stepperSusLength, label(74, 10, "Note Sustain Length"), apply})
        tab_group_note->add(w);
}

// ---- events ----

void ChartingState::getEvent(const std::string& name, flixel::addons::ui::interfaces::IFlxUIWidget* sender,
                             const Dynamic&, const Dynamic&) {
    // Clicks of check boxes with other labels match no branch below; those boxes work through
    // their own callbacks.
    if (name == FlxUICheckBox::CLICK_EVENT) {
        auto* box = dynamic_cast<FlxUICheckBox*>(sender);
        const Dynamic& shown = section();
        // The cast gives null for a sender of another type, and a section that is no record cannot
        // take a field.
        if (!box || !shown.isRecord()) return;
        const std::string text = box->get_text();
        const bool checked = box->get_checked();
        if (text == "Alternate Animation")
            shown.set("altAnim", checked);
        else if (text == "Camera Points to P1?")
            shown.set("mustHitSection", checked);
        else if (text == "Change BPM")
            shown.set("changeBPM", checked);
        return;
    }
    if (name != FlxUINumericStepper::CHANGE_EVENT) return;
    auto* s = dynamic_cast<FlxUINumericStepper*>(sender);
    if (!s) return;
    // Low values are raised on the stepper itself first; the effect reads the guarded value.
    const auto atLeast = [s](double floor, double raiseTo) {
        if (s->get_value() <= floor) s->set_value(raiseTo);
        return s->get_value();
    };
    const Dynamic& shown = section();
    const std::string& widget = s->name;
    if (widget == "section_length") {
        // The stepper's own range starts at 0, but a section has at least 4 steps: an entry of 2
        // is shown and stored as 4.
        const double v = atLeast(4, 4);
        if (!shown.isRecord()) return;
        shown.set("lengthInSteps", platform::toInt32(v));
        // The new length changes the grid's height and the time it spans, so the notes must be
        // placed again.
        updateGrid();
    } else if (widget == "song_speed") {
        _song.set("speed", atLeast(0, 0));
    } else if (widget == "song_bpm") {
        const int32_t v = platform::toInt32(atLeast(0, 1));
        // The chart's own bpm is not touched here; update copies tempBpm into it when the two
        // differ.
        tempBpm = v;
        // The tempo map is made from the chart's tempo before the frame copies the new one in.
        Conductor::mapBPMChanges(_song);
        Conductor::changeBPM(v);
    } else if (widget == "note_susLength") {
        // Without a selected note there is nothing to change, and the stepper keeps its value.
        if (!curSelectedNote.isArray()) return;
        const double v = atLeast(0, 0);
        auto& note = curSelectedNote.asArray();
        // A note loaded with only time and column has no third element, and writing to index 2
        // would run past its end. Longer notes keep their extra values.
        if (note.size() < 3) note.resize(3);
        note[2] = Dynamic(v);
        updateGrid();
    } else if (widget == "section_bpm") {
        // A section tempo below 1 would stall every later section's time: at least 1, as the
        // song's tempo.
        if (s->get_value() < 1) s->set_value(1);
        // Read after the raise above, so the chart gets the value now on the stepper.
        const double v = s->get_value();
        if (!shown.isRecord()) return;
        shown.set("bpm", std::max(1, platform::toInt32(v)));
        updateGrid();
    } else if (widget == "song_vocalvol") {
        // The stepper cannot silence a track, as 0.1 is the lowest volume it sets. The raise also
        // happens when no track is loaded.
        const double v = atLeast(0.1, 0.1);
        if (vocals) vocals->set_volume(v);
    } else if (widget == "song_instvol") {
        const double v = atLeast(0.1, 0.1);
        if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->set_volume(v);
    }
}

// ---- refreshes ----

void ChartingState::updateSectionUI() {
    // The checks for null let this run before the pages exist. A field the section lacks is shown
    // as 0 or unchecked, and the chart is not filled in by it.
    const Dynamic& shown = section();
    if (stepperLength) stepperLength->set_value(shown.get("lengthInSteps").floatOr(0));
    if (check_mustHitSection) check_mustHitSection->set_checked(shown.get("mustHitSection").boolOr(false));
    if (check_altAnim) check_altAnim->set_checked(shown.get("altAnim").boolOr(false));
    if (check_changeBPM) check_changeBPM->set_checked(shown.get("changeBPM").boolOr(false));
    if (stepperSectionBPM) stepperSectionBPM->set_value(shown.get("bpm").floatOr(0));
}

void ChartingState::updateNoteUI() {
    // Without a selection the stepper keeps the last length it showed.
    if (!curSelectedNote.isArray() || !stepperSusLength) return;
    stepperSusLength->set_value(curSelectedNote.at(2).floatOr(0));
}

// ---- section operations ----

void ChartingState::copySection(int32_t n) {
    const Dynamic& notes = _song.get("notes");
    // With curSection 5 and n 2, section 3 is copied into section 5. Near the start the target
    // moves instead of the source falling below zero: in section 0 with n 1, section 0 is copied
    // into section 1. The 64-bit type keeps the subtraction from overflowing.
    const int64_t target = std::max<int64_t>(curSection, n);
    const int64_t source = target - n;
    // Both sections are tested before anything is written, so a refused copy leaves the chart as
    // it was.
    for (const int64_t index : {source, target})
        if (index < 0 || static_cast<size_t>(index) >= notes.size() ||
            !notes.at(static_cast<size_t>(index)).isRecord()) {
            TRACE("Copy refused: the chart has no section " + std::to_string(index));
            return;
        }
    const Dynamic& to = notes.at(static_cast<size_t>(target));
    // A target without a note list gets one first, because the push below needs an array.
    if (!to.get("sectionNotes").isArray()) to.set("sectionNotes", Dynamic::array());
    const Dynamic& into = to.get("sectionNotes");
    // The notes are taken before any is added: copying a section into itself ends.
    const Dynamic from = notes.at(static_cast<size_t>(source)).get("sectionNotes");
    const size_t count = from.size();
    // The distance between the sections, in the target's length and the current tempo: 16 steps of
    // 100 ms and n 2 give 3200. It is negative for a negative n, which moves the copied notes
    // earlier.
    const double span =
        Conductor::stepCrochet * static_cast<double>(RecordField::toInt(to.get("lengthInSteps")) * n);
    for (size_t i = 0; i < count; ++i) {
        const Dynamic note = from.at(i);
        // The copies join the notes already in the target and do not replace them. Each is a new
        // array, so a later edit of the copy leaves the source note alone.
        into.push(Dynamic::array({note.at(0).floatOr(0) + span, note.at(1), note.at(2)}));
    }
    updateGrid();
}

void ChartingState::swapSection() {
    const Dynamic& notes = section().get("sectionNotes");
    for (size_t i = 0; i < notes.size(); ++i) {
        const Dynamic& note = notes.at(i);
        // In 64 bits: a loaded chart may hold any lane, up to the largest 32-bit one.
        const auto lane = static_cast<int32_t>((int64_t(RecordField::toInt(note.at(1))) + 4) % 8);
        // The entry is replaced by a new list of three whole numbers, so a time of 1234.7 becomes
        // 1234 and a missing sustain becomes 0.
        notes.asArray()[i] = Dynamic::array(
            {platform::toInt32(note.at(0).floatOr(0)), lane, platform::toInt32(note.at(2).floatOr(0))});
        updateGrid();
    }
    // The loop put new arrays in place of the old entries, so the selection may stand for a note
    // the chart no longer holds. Left in place, it would take sustain changes that never reach the
    // chart.
    dropStaleSelection();
}

void ChartingState::clearSong() {
    // Only the notes go; the sections stay, with their lengths, tempos and flags.
    emptySections(_song);
    updateGrid();
}

void ChartingState::shiftNotes(int32_t sections, int32_t steps, int32_t ms) {
    const ChartingState* self = this;
    // NoteShift does the moving and calls back whenever it needs another section, so that
    // newSection decides how one is built. A flag it leaves open becomes false for mustHit and
    // true for altAnim.
    const auto made = NoteShift::shiftNotes(
        _song, sections, steps, ms,
        [self](int32_t length_, std::optional<bool> mustHit, std::optional<bool> altAnim) {
            return self->newSection(length_, mustHit.value_or(false), altAnim.value_or(true));
        });
    if (!made) return;
    // The shown section's notes may have changed, so the grid is drawn again before both pages
    // reread their values. With a false result none of this runs.
    updateGrid();
    updateSectionUI();
    updateNoteUI();
}
