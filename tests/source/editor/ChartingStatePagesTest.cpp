// The chart editor's pages: the widgets each page shows and where, the events by stepper name and
// by check-box label with their guards, the buttons, the drop-downs over the content lists, the
// section operations and the refreshes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "content/ContentTable.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUIDropDownMenu.h"
#include "engine/addons/ui/FlxUIInputText.h"
#include "engine/addons/ui/FlxUINumericStepper.h"
#include "engine/addons/ui/FlxUITabMenu.h"
#include "engine/core/FlxCamera.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxButton.h"
#include "engine/ui/FlxButtonEvent.h"
#include "platform/assets/ModOverlay.h"
#include "tests/support/TestSupport.h"
#include "util/CoolUtil.h"

using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUIDropDownMenu;
using flixel::addons::ui::FlxUINumericStepper;
using platform::Dynamic;

namespace {

// The helpers find widgets the way a user would, by page and by name, text or place, because a
// page hands out its members only as a mixed list. A failed lookup calls ADD_FAILURE, which does
// not end the test, and returns null, so a test that must not go on checks the pointer with
// ASSERT_TRUE.
class ChartPagesTest : public EditorFixture {
protected:
    // Filters the page's members by dynamic_pointer_cast and keeps their order. The order matters:
    // stepper() counts through it to tell apart steppers that share a name. Objects of a class
    // derived from W match as well.
    template <class W>
    std::vector<std::shared_ptr<W>> all(const std::string& page) const {
        std::vector<std::shared_ptr<W>> out;
        for (const auto& m : editor->page(page)->get_members())
            if (auto w = std::dynamic_pointer_cast<W>(m)) out.push_back(w);
        return out;
    }
    std::shared_ptr<FlxUINumericStepper> stepper(const std::string& page, const std::string& name,
                                                 size_t nth = 0) const {
        // The && makes nth count down on name matches only. For "song_shiftnotems" with nth 1, the
        // first match compares 1 with 0 and leaves nth at 0, and the second match compares 0 with
        // 0 and is returned.
        for (const auto& s : all<FlxUINumericStepper>(page))
            if (s->name == name && nth-- == 0) return s;
        ADD_FAILURE() << "no stepper " << name;
        return nullptr;
    }
    std::shared_ptr<FlxUICheckBox> box(const std::string& page, const std::string& text) const {
        for (const auto& b : all<FlxUICheckBox>(page))
            if (b->get_text() == text) return b;
        ADD_FAILURE() << "no check box " << text;
        return nullptr;
    }
    std::shared_ptr<flixel::ui::FlxButton> button(const std::string& page, const std::string& text) const {
        for (const auto& b : all<flixel::ui::FlxButton>(page))
            if (b->get_text() == text) return b;
        ADD_FAILURE() << "no button " << text;
        return nullptr;
    }
    std::shared_ptr<flixel::text::FlxText> label(const std::string& page, const std::string& text) const {
        for (const auto& t : all<flixel::text::FlxText>(page))
            if (t->text == text) return t;
        ADD_FAILURE() << "no label " << text;
        return nullptr;
    }
    // The drop-down at (x, y) of the assets page.
    std::shared_ptr<FlxUIDropDownMenu> menuAt(double x, double y) const {
        // Widget coordinates include the page's own place, so the page's corner is taken off
        // before comparing. The match is exact, with no tolerance, so x and y must be the same
        // figures the page was laid out with.
        const auto& p = *editor->page("Assets");
        for (const auto& m : all<FlxUIDropDownMenu>("Assets"))
            if (m->x - p.x == x && m->y - p.y == y) return m;
        ADD_FAILURE() << "no drop-down at " << x << "," << y;
        return nullptr;
    }
    // A value typed into a stepper: it reports the change as the stepper does.
    void change(const std::shared_ptr<FlxUINumericStepper>& s, double value) {
        s->set_value(value);
        // The event carries the number as typed, not one read back from the stepper, and goes
        // straight to the editor's handler. That lets a test send a value below the stepper's
        // minimum, such as 0 for a speed that starts at 0.1.
        editor->getEvent(FlxUINumericStepper::CHANGE_EVENT, s.get(), Dynamic(value));
    }
    // Where a widget sits on its page.
    static std::pair<double, double> at(const flixel::FlxSprite& w, const flixel::FlxSprite& page) {
        return {w.x - page.x, w.y - page.y};
    }
    int tabIndex(const std::string& name) const {
        // Tabs are addressed by position in the box, so the name is looked up among the groups; -1
        // means no tab has it.
        for (int i = 0; i < editor->UI_box->get_numTabs(); ++i)
            if (editor->UI_box->getTabGroup(std::nullopt, i)->name == name) return i;
        return -1;
    }
};

}  // namespace

TEST_F(ChartPagesTest, SongPageWidgetsStandWhereTheyBelongAndStartFromTheChart) {
    // The speed and the voice flag are set before open() because the page takes its starting
    // values from the chart then. An untouched chart() shows the voice box checked, so a cleared
    // box here proves that the chart was read.
    platform::Dynamic song = chart(1);
    song.set("speed", 2.3);
    song.set("needsVoices", false);
    open(song);
    const auto& p = *editor->page("Song");
    using Pos = std::pair<double, double>;
    EXPECT_EQ(at(*editor->typingShit, p), Pos(10, 10));
    EXPECT_EQ(editor->typingShit->text, "Test Song");
    EXPECT_EQ(at(*box("Song", "Has voice track"), p), Pos(10, 25));
    EXPECT_FALSE(box("Song", "Has voice track")->get_checked());
    EXPECT_EQ(at(*box("Song", "Mute Instrumental (in editor)"), p), Pos(10, 200));
    EXPECT_EQ(at(*box("Song", "Play hitsounds"), p), Pos(10, 170));
    const auto save = button("Song", "Save");
    EXPECT_EQ(at(*save, p), Pos(110, 8));
    // The second column starts 10 pixels right of the Save button. Its width is read from the
    // button itself, so the expected place follows the button's real size instead of a fixed
    // number.
    EXPECT_EQ(at(*button("Song", "Reload Audio"), p), Pos(110 + save->get_width() + 10, 8));
    EXPECT_EQ(at(*button("Song", "Reload JSON"), p), Pos(110 + save->get_width() + 10, 38));
    EXPECT_EQ(at(*button("Song", "load autosave"), p), Pos(110 + save->get_width() + 10, 68));
    EXPECT_EQ(at(*button("Song", "Reset Chart"), p), Pos(10, 140));
    EXPECT_EQ(at(*button("Song", "Shift"), p), Pos(10, 335));

    // One row for each stepper with its label: nth picks among steppers of the same name, x and y
    // place the stepper, and lx and ly place its label, all measured from the page's corner. The
    // two "song_shiftnotems" rows differ in nth and in decimals, 0 for steps and 2 for
    // milliseconds.
    struct StepperRow {
        const char* name;
        size_t nth;
        double x, y, value, min, max;
        int32_t decimals;
        const char* label;
        double lx, ly;
    };
    const StepperRow rows[] = {
        {"song_bpm", 0, 10, 65, 150, 1, 5000, 1, "BPM", 74, 65},
        {"song_speed", 0, 10, 80, 2.3, 0.1, 10, 1, "Scroll Speed", 74, 80},
        {"song_vocalvol", 0, 10, 95, 1, 0.1, 10, 1, "Vocal Volume", 74, 95},
        {"song_instvol", 0, 10, 110, 0.6, 0.1, 10, 1, "Instrumental Volume", 74, 110},
        {"song_shiftnote", 0, 10, 260, 0, -1000, 1000, 0, "Shift Note FWD by (Section)", 10, 245},
        {"song_shiftnotems", 0, 10, 290, 0, -1000, 1000, 0, "Shift Note FWD by (Step)", 10, 275},
        {"song_shiftnotems", 1, 10, 320, 0, -1000, 1000, 2, "Shift Note FWD by (ms)", 10, 305},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.label);
        const auto s = stepper("Song", r.name, r.nth);
        // The fatal check comes before the first use of the pointer. It leaves the whole test, so
        // the rows after a missing stepper are not checked in that run.
        ASSERT_TRUE(s);
        EXPECT_EQ(at(*s, p), Pos(r.x, r.y));
        // Values get a small tolerance, as decimals such as 2.3 and 0.6 have no exact binary form;
        // the limits are compared exactly.
        EXPECT_NEAR(s->get_value(), r.value, 1e-9);
        EXPECT_EQ(s->get_min(), r.min);
        EXPECT_EQ(s->get_max(), r.max);
        EXPECT_EQ(s->get_decimals(), r.decimals);
        EXPECT_EQ(at(*label("Song", r.label), p), Pos(r.lx, r.ly));
    }
    // The box stays put while the camera follows the strum line.
    EXPECT_EQ(editor->UI_box->scrollFactor->get_x(), 0);
    EXPECT_EQ(editor->UI_box->scrollFactor->get_y(), 0);
    EXPECT_EQ(flixel::FlxG::camera->target.get(), editor->strumLine.get());
}

TEST_F(ChartPagesTest, SongPageSwitchesAndButtons) {
    open(chart(2));
    const auto voices = box("Song", "Has voice track");
    ASSERT_TRUE(voices->get_checked());
    // The callback runs once with the box checked and once with it cleared. The chart must end on
    // false, which shows that each run stores the state the box has at that moment.
    voices->callback();  // what a click runs after the box toggled
    voices->set_checked(false);
    voices->callback();
    EXPECT_EQ(editor->_song.get("needsVoices"), Dynamic(false));
    EXPECT_TRUE(logged("CHECKED!"));

    const auto mute = box("Song", "Mute Instrumental (in editor)");
    mute->set_checked(true);
    mute->callback();
    EXPECT_EQ(music().get_volume(), 0);
    // The mute box and this stepper both write the music's volume, so the later one decides. The
    // box is not cleared by it: it still reads as checked while the music plays at 0.8.
    change(stepper("Song", "song_instvol"), 0.8);
    EXPECT_NEAR(music().get_volume(), 0.8, 1e-9) << "the stepper's change wins";
    EXPECT_TRUE(mute->get_checked());

    const auto claps = box("Song", "Play hitsounds");
    claps->set_checked(true);
    claps->callback();
    EXPECT_TRUE(editor->playClaps);

    // Reset Chart: every note gone, back to the start; an empty section keeps its own list.
    notesOf(0).push(entry(100, 1));
    // Moving to section 1 first makes the return to section 0 visible; from section 0 the check on
    // curSection would pass even if the reset never moved.
    editor->changeSection(1);
    // A Dynamic copy shares its array, so comparing arrayPtr() later tells whether the section
    // still holds the very same list and not merely another empty one.
    const Dynamic emptyList = notesOf(1);
    // Firing onUp runs the button's handler directly, without a mouse press or the page being the
    // selected tab.
    button("Song", "Reset Chart")->onUp->fire();
    EXPECT_EQ(notesOf(0).size(), 0u);
    EXPECT_EQ(notesOf(1).arrayPtr(), emptyList.arrayPtr());
    EXPECT_EQ(editor->curSection, 0);
}

TEST_F(ChartPagesTest, ShiftTakesTheThreeSteppersTruncated) {
    // Each stepper value is cut toward zero before it is scaled to milliseconds. 1.75 ms adds 1,
    // and -0.5 ms adds 0 where rounding down would give 999. 0.9 of a step adds 0, not 90 ms. One
    // section and two steps add 1600 + 200, so the note at 1000 lands on 2800.
    struct Case {
        double sections, steps, ms;
        double expected;
    };
    // 150 BPM: a beat is 400 ms, a step 100 ms, a section 1600 ms.
    for (const Case& c :
         {Case{0, 0, 1.75, 1001}, Case{0, 0, -0.5, 1000}, Case{1, 2, 0, 2800}, Case{0, 0.9, 0, 1000}}) {
        SCOPED_TRACE(c.ms);
        // Two sections are needed because a shifted note may leave the first one: 2800 lies in the
        // second section, which runs from 1600 to 3200. A new chart and editor for each case keep
        // the shifts from adding up.
        platform::Dynamic song = chart(2);
        song.get("notes").at(0).get("sectionNotes").push(entry(1000, 1));
        open(song);
        stepper("Song", "song_shiftnote")->set_value(c.sections);
        stepper("Song", "song_shiftnotems", 0)->set_value(c.steps);
        stepper("Song", "song_shiftnotems", 1)->set_value(c.ms);
        button("Song", "Shift")->onUp->fire();
        // Both sections are searched, so the check depends on the note's time and not on where it
        // is filed. If the shift lost the note, found stays -1 and matches none of the expected
        // times.
        double found = -1;
        const Dynamic& notes = editor->_song.get("notes");
        for (size_t s = 0; s < notes.size(); ++s)
            for (size_t i = 0; i < notes.at(s).get("sectionNotes").size(); ++i)
                found = notes.at(s).get("sectionNotes").at(i).at(0).asFloat();
        EXPECT_DOUBLE_EQ(found, c.expected);
    }
}

TEST_F(ChartPagesTest, SteppersByNameWithTheirGuards) {
    // The number shown in the stepper and the number stored may differ, so shown and check are
    // tested apart. Typing 150.9 as the song tempo leaves 150.9 on display but stores 150, and a
    // vocal volume of 2.5 stays on display while the track plays at 1.
    struct Case {
        const char* name;
        double typed;
        double shown;  // the stepper after the guard
        std::function<void()> check;
    };
    // Builds a check on one field of the current section. The inner lambda captures field and want
    // by value because it runs long after this call has returned.
    const auto sectionField = [this](const char* field, double want) {
        return [this, field, want] { EXPECT_EQ(editor->section().get(field).asFloat(), want) << field; };
    };
    // The table is built before open(), which works because the lambdas reach the editor only when
    // they are called. The cases share one chart and run in order, each starting from what the
    // last one left. A section tempo of 0.1 ends as 1, since cutting it to a whole number alone
    // would give 0.
    const std::vector<Case> cases = {
        {"section_length", 0, 4, sectionField("lengthInSteps", 4)},
        {"section_length", 32, 32, sectionField("lengthInSteps", 32)},
        {"song_speed", 0, 0.1, [this] { EXPECT_EQ(editor->_song.get("speed").asFloat(), 0.1); }},
        {"song_speed", 3.5, 3.5, [this] { EXPECT_EQ(editor->_song.get("speed").asFloat(), 3.5); }},
        {"song_bpm", 150.9, 150.9,
         [this] {
             EXPECT_EQ(editor->tempBpm, 150);
             EXPECT_EQ(Conductor::bpm, 150);
         }},
        {"song_bpm", 0, 1, [this] { EXPECT_EQ(editor->tempBpm, 1); }},
        {"section_bpm", 140.7, 140.7, sectionField("bpm", 140)},
        {"section_bpm", 0, 1, sectionField("bpm", 1)},
        {"section_bpm", 0.1, 1, sectionField("bpm", 1)},
        {"song_vocalvol", 2.5, 2.5, [this] { EXPECT_EQ(editor->vocals->get_volume(), 1); }},
        {"song_vocalvol", 0, 0.1, [this] { EXPECT_NEAR(editor->vocals->get_volume(), 0.1, 1e-9); }},
        {"song_instvol", 0.05, 0.1, [this] { EXPECT_NEAR(music().get_volume(), 0.1, 1e-9); }},
    };
    open(chart(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.typed));
        // The stepper's name tells its page: "section_bpm" and "section_length" are on the Section
        // page, the other names in the table on the Song page.
        const char* page = std::string(c.name).starts_with("section") ? "Section" : "Song";
        const auto s = stepper(page, c.name);
        ASSERT_TRUE(s);
        change(s, c.typed);
        EXPECT_NEAR(s->get_value(), c.shown, 1e-9);
        c.check();
    }
    // The shift steppers wait for the Shift button.
    const std::string before = editor->_song.toJson();
    // The change event is sent here as for the other steppers, and the chart's JSON must stay the
    // same to the last character.
    change(stepper("Song", "song_shiftnote"), 7);
    change(stepper("Song", "song_shiftnotems", 1), 250);
    EXPECT_EQ(editor->_song.toJson(), before);
}

TEST_F(ChartPagesTest, TheSongTempoReachesTheChartAfterTheTempoMapIsMade) {
    // The second section gets its own tempo so that the tempo map has an entry. The entry's time
    // depends on the first section's tempo: 16 steps of 100 ms at 150 BPM end at 1600, while 120
    // BPM would give 16 x 125 = 2000.
    open(chart(2, 150));
    editor->_song.get("notes").at(1).set("changeBPM", true);
    editor->_song.get("notes").at(1).set("bpm", 200);
    change(stepper("Song", "song_bpm"), 120.5);
    // The map was made from the chart as it stood: the first section still at 150.
    ASSERT_FALSE(Conductor::bpmChangeMap.empty());
    EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap.front().songTime, 1600);
    EXPECT_EQ(editor->_song.get("bpm").asFloat(), 150);
    // The chart's own tempo is written on the next frame, not in the event, and as a whole number:
    // 120.5 becomes 120.
    frames(1);
    EXPECT_EQ(editor->_song.get("bpm").asFloat(), 120);
}

TEST_F(ChartPagesTest, SustainStepperActsOnTheSelectedNoteOnly) {
    platform::Dynamic song = chart(1);
    song.get("notes").at(0).get("sectionNotes").push(entry(400, 1, 100));
    open(song);
    const auto sus = stepper("Note", "note_susLength");
    // The stepper's scale follows the tempo. At this chart's 150 BPM a step is 100 ms, so one
    // click changes the length by 50 ms and the limit is 64 steps, or 6400 ms.
    EXPECT_EQ(sus->stepSize, Conductor::stepCrochet / 2);
    EXPECT_EQ(sus->get_max(), Conductor::stepCrochet * 16 * 4);
    change(sus, 300);
    EXPECT_EQ(notesOf(0).at(0).at(2).asFloat(), 100) << "nothing selected";
    // The selection shares its array with the chart's note, so a length written through
    // curSelectedNote can be read back from notesOf(0).
    editor->curSelectedNote = notesOf(0).at(0);
    change(sus, 300);
    EXPECT_EQ(notesOf(0).at(0).at(2).asFloat(), 300);
    // A negative length is stored as 0, so a note's hold never ends before it starts.
    change(sus, -50);
    EXPECT_EQ(notesOf(0).at(0).at(2).asFloat(), 0);
    // This writes to the note behind the stepper's back; updateNoteUI() then has to bring the
    // stepper in line with the selected note.
    notesOf(0).at(0).asArray()[2] = Dynamic(250);
    editor->updateNoteUI();
    EXPECT_EQ(sus->get_value(), 250);
    const auto apply = button("Note", "Apply Data");
    const std::string before = editor->_song.toJson();
    apply->onUp->fire();
    EXPECT_EQ(editor->_song.toJson(), before);
}

TEST_F(ChartPagesTest, SectionBoxesActByTheirLabel) {
    open(chart(1));
    const double bpm = Conductor::bpm;
    struct Case {
        const char* label;
        const char* field;
    };
    // Each box is flipped from what the section holds now, so the check cannot pass on a value
    // that was already there, whatever chart() starts with.
    for (const Case& c : {Case{"Alternate Animation", "altAnim"},
                          Case{"Camera Points to P1?", "mustHitSection"}, Case{"Change BPM", "changeBPM"}}) {
        SCOPED_TRACE(c.label);
        const auto b = box("Section", c.label);
        const bool was = editor->section().get(c.field).asBool();
        b->set_checked(!was);
        // The event's data is empty, so the handler has to take the new state from the box that
        // sent it. That is why the box is set before the event goes out.
        editor->getEvent(FlxUICheckBox::CLICK_EVENT, b.get(), Dynamic());
        EXPECT_EQ(editor->section().get(c.field), Dynamic(!was));
    }
    EXPECT_EQ(Conductor::bpm, bpm) << "a tempo change waits for the stepper";
    // The song page's boxes act through their callbacks only.
    const std::string before = editor->section().toJson();
    const auto voices = box("Song", "Has voice track");
    // The same event from a box with a label the section does not know must leave the section as
    // it was.
    editor->getEvent(FlxUICheckBox::CLICK_EVENT, voices.get(), Dynamic());
    EXPECT_EQ(editor->section().toJson(), before);
}

TEST_F(ChartPagesTest, AClickOnASectionBoxReachesTheSection) {
    open(chart(1));
    // The Section tab has to be in front before the mouse is used. Unlike the test above, this one
    // sends no event by hand: a single click must toggle the box and carry the change to the
    // chart.
    editor->selectTab(tabIndex("Section"));
    const auto b = box("Section", "Change BPM");
    ASSERT_TRUE(b->visible);
    // The click is aimed at the box's inner button, 5 pixels in from its left edge and at half its
    // height. The tab box does not scroll with the camera, so its coordinates serve as screen
    // positions.
    const auto& hit = *b->button;
    click(hit.x + 5, hit.y + hit.get_height() / 2);
    EXPECT_TRUE(b->get_checked());
    EXPECT_EQ(editor->section().get("changeBPM"), Dynamic(true));
}

TEST_F(ChartPagesTest, AssetsDropDownsOfferTheListsAndStoreOnlyThePickedEntry) {
    platform::Dynamic song = chart(1);
    // These values are set before open() so that each menu has to find its starting item from the
    // chart, including one value that its list does not hold.
    song.set("player2", "lomar");
    song.set("gfVersion", "gf-pixel");
    song.set("stage", "nowhere");
    open(song);
    const auto characters = CoolUtil::coolTextFile(Paths::txt("characterList"));
    struct Case {
        double x, y;
        const char* field;
        std::vector<std::string> entries;
        std::optional<std::string> shown;
    };
    // The place on the page serves as the key for each menu. Every list needs at least two
    // entries, since the loop picks entry 1 and then expects a fall back to entry 0.
    const std::vector<Case> cases = {
        {10, 100, "player1", characters, "bf"},
        {140, 100, "player2", characters, "lomar"},
        {10,
         200,
         "gfVersion",
         {content::kGirlfriendVersions.begin(), content::kGirlfriendVersions.end()},
         "gf-pixel"},
        // Not in the list: the menu keeps its first item and the chart its value.
        {140, 200, "stage", {content::kStageKeys.begin(), content::kStageKeys.end()}, "stage"},
        {10, 300, "noteStyle", {content::kNoteStyles.begin(), content::kNoteStyles.end()}, "normal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const auto menu = menuAt(c.x, c.y);
        ASSERT_TRUE(menu);
        ASSERT_EQ(menu->list.size(), c.entries.size());
        // An item's name is its index as text, and that name is what the callback receives, so a
        // pick is turned back into an entry by number.
        for (size_t i = 0; i < c.entries.size(); ++i) EXPECT_EQ(menu->list[i]->name, std::to_string(i));
        EXPECT_EQ(menu->get_selectedLabel(), c.shown);
        const Dynamic before = editor->_song.get(c.field);
        if (std::string(c.field) == "stage") EXPECT_EQ(before, Dynamic("nowhere"));
        // The copy goes through JSON because a plain Dynamic copy shares its record, and removing
        // the field would then remove it from the live chart.
        const std::string others = [&] {
            Dynamic copy = Dynamic::parseJson(editor->_song.toJson());
            copy.asRecord().remove(c.field);
            return copy.toJson();
        }();
        menu->callback("1");
        EXPECT_EQ(editor->_song.get(c.field), Dynamic(c.entries[1]));
        // Text that is no number counts as index 0 and picks the first entry. An index equal to
        // the list's size is ignored instead, so the chart keeps that first entry.
        menu->callback("not a number");
        EXPECT_EQ(editor->_song.get(c.field), Dynamic(c.entries[0]));
        menu->callback(std::to_string(c.entries.size()));
        EXPECT_EQ(editor->_song.get(c.field), Dynamic(c.entries[0])) << "past the end: nothing";
        Dynamic after = Dynamic::parseJson(editor->_song.toJson());
        after.asRecord().remove(c.field);
        EXPECT_EQ(after.toJson(), others) << "only that field changed";
    }
    EXPECT_EQ(at(*label("Assets", "Player 2"), *editor->page("Assets")), std::make_pair(140.0, 80.0));
}

// A content list of 900 characters (a mod's) once made opening the editor paint a panel past the
// picture side limit and end the game: the pickers show what fits, and the frames go on.
TEST_F(ChartPagesTest, AListOfNineHundredCharactersOpensAndPicks) {
    // The run id in the name keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("qvg-editor-list-" + testsupport::runId());
    // The destructor also runs when an ASSERT leaves the test early. It unmounts before deleting,
    // as the overlay outlives the test and would otherwise point later tests at a folder that is
    // gone.
    struct Undo {
        std::filesystem::path folder;
        ~Undo() {
            platform::ModOverlay::unmount();
            std::filesystem::remove_all(folder);
        }
    } undo{folder};
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");
    std::string list;
    for (int i = 0; i < 900; ++i) list += "character" + std::to_string(i) + "\n";
    // The unnamed stream closes at the end of this statement, so the list is fully on disk before
    // the folder is mounted. Mounting in turn comes before open(), when the menus take their
    // lists.
    std::ofstream(folder / "data/characterList.txt") << list;
    ASSERT_TRUE(platform::ModOverlay::mount(folder));
    open();
    const auto menu = menuAt(140, 100);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->list.size(), 900u);
    menu->showList(true);
    // A few frames of 17 ms run the open list through the game loop, so its size and visible rows
    // are checked as they stand in play.
    for (int i = 0; i < 3; ++i) game.frame(17);
    ASSERT_TRUE(menu->isOpen());
    EXPECT_LE(menu->dropPanel->y + menu->dropPanel->get_height(), flixel::FlxG::height)
        << "the open list fits the game area";
    size_t shown = 0;
    for (const auto& item : menu->list) shown += item->visible ? 1 : 0;
    EXPECT_EQ(shown, menu->shownCount());
    EXPECT_LT(shown, 900u);
    EXPECT_EQ(flixel::FlxG::get_state(), editor);
    // Picking by index reaches the full list of 900, not just the rows on show: "899" is the last
    // entry.
    menu->callback("899");
    EXPECT_EQ(editor->_song.get("player2"), Dynamic("character899"));
}

TEST_F(ChartPagesTest, AMissingListFileGivesAnEmptyListAndALogLine) {
    // A list that cannot be read is no error for the caller: it gets an empty list, and the log
    // names the list asked for.
    EXPECT_TRUE(ChartingState::readList("noSuchList").empty());
    EXPECT_TRUE(logged("noSuchList"));
}

TEST_F(ChartPagesTest, CopySection) {
    // One copy request: the section on show, the offset passed to copySection, the section that
    // should receive the notes and the note times expected there. A refused request must change
    // nothing and leave a log line.
    struct Case {
        const char* name;
        int shown, offset;
        int target;  // -1: refused
        std::vector<double> targetTimes;
    };
    // Sections of 16 steps at 150 BPM (1600 ms); section 0 holds a note at 100, section 1 one at 1700
    // and section 2 one at 3300.
    const std::vector<Case> cases = {
        {"the one before into the shown section", 1, 1, 1, {1700, 1700}},
        {"past the shown section: from the first into the offset's", 0, 1, 1, {1700, 1700}},
        {"into itself copies once", 1, 0, 1, {1700, 1700}},
        {"a later section moved back", 1, -1, 1, {1700, 1700}},
        {"two back", 2, 2, 2, {3300, 3300}},
        {"no such source", 0, -5, -1, {}},
        {"no such target", 0, 7, -1, {}},
    };
    open(chart(3));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied for each case so that a refusal logged by an earlier one cannot
        // satisfy this one.
        log.clear();
        // Every case gets fresh sections, or copies from earlier cases would add to the counts.
        // The lane equals the section number and only section 0 has a hold of 50, so a copied note
        // shows which section it came from.
        Dynamic sections = chart(3).get("notes");
        for (int s = 0; s < 3; ++s)
            sections.at(s).get("sectionNotes").push(entry(100 + 1600 * s, s, s ? 0 : 50));
        editor->_song.set("notes", sections);
        editor->changeSection(c.shown);
        const std::string before = editor->_song.toJson();
        editor->copySection(c.offset);
        if (c.target < 0) {
            EXPECT_EQ(editor->_song.toJson(), before);
            EXPECT_TRUE(logged("Copy refused"));
            continue;
        }
        const Dynamic& notes = notesOf(c.target);
        // The count must be exactly two before the notes are indexed. It also covers a section
        // copied into itself, where the new note must not be picked up and copied again.
        ASSERT_EQ(notes.size(), 2u);
        // The copy is the source's note moved by offset x the target's length.
        const int source = std::max(c.shown, c.offset) - c.offset;
        const Dynamic& original = notesOf(source).at(0);
        EXPECT_DOUBLE_EQ(notes.at(1).at(0).asFloat(), original.at(0).asFloat() + 1600.0 * c.offset);
        EXPECT_EQ(notes.at(1).at(1), original.at(1));
        EXPECT_EQ(notes.at(1).at(2), original.at(2));
        // The target's own note stays first and unchanged; the copy is added behind it.
        EXPECT_EQ(notes.at(0).at(0).asFloat(), c.targetTimes[0]);
    }
}

TEST_F(ChartPagesTest, SwapSectionTradesTheSidesInWholeNumbers) {
    platform::Dynamic song = chart(1);
    song.get("notes").at(0).get("sectionNotes").push(entry(1000.75, 2, 180.5));
    song.get("notes").at(0).get("sectionNotes").push(entry(1200, 6, 0));
    open(song);
    button("Section", "Swap Section")->onUp->fire();
    // Lanes trade sides by adding 4 and taking the remainder by 8: 2 becomes 6, and 6 becomes 10,
    // then 2. Times and lengths lose their fraction, so 1000.75 turns into 1000 and 180.5 into
    // 180.
    EXPECT_EQ(notesOf(0).toJson(), "[[1000,6,180],[1200,2,0]]");
}

TEST_F(ChartPagesTest, SwapSectionTakesAnyLaneALoadedChartHolds) {
    // A lane near 2^31 once overflowed on adding 4 (the chart reader takes any lane).
    platform::Dynamic song = chart(1);
    song.get("notes").at(0).get("sectionNotes").push(entry(100, 2147483647, 0));
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int
    // before the minus sign is applied.
    song.get("notes").at(0).get("sectionNotes").push(entry(200, -2147483647 - 1, 0));
    open(song);
    button("Section", "Swap Section")->onUp->fire();
    // 2147483647 + 4 = 2147483651, which leaves 3 when divided by 8. -2147483648 + 4 = -2147483644
    // leaves -4, since a C++ remainder keeps the sign of the number divided, so a negative lane
    // stays negative.
    EXPECT_EQ(notesOf(0).toJson(), "[[100,3,0],[200,-4,0]]");
}

TEST_F(ChartPagesTest, ClearSongEmptiesEverySectionWithoutRewinding) {
    platform::Dynamic song = chart(2);
    song.get("notes").at(0).get("sectionNotes").push(entry(100, 1));
    song.get("notes").at(1).get("sectionNotes").push(entry(1700, 2));
    open(song);
    // Section 1 is shown first to set clearSong() apart from the Reset Chart button: both empty
    // the notes, but only the button goes back to section 0.
    editor->changeSection(1);
    editor->clearSong();
    EXPECT_EQ(notesOf(0).size() + notesOf(1).size(), 0u);
    EXPECT_EQ(editor->curSection, 1);
}

TEST_F(ChartPagesTest, SectionPageFollowsTheShownSection) {
    platform::Dynamic song = chart(2);
    // This Dynamic shares its record with the song, so the changes below reach the chart that
    // open() gets. They make the second section differ from the first, so a widget left
    // unrefreshed would show the wrong value.
    const Dynamic second = song.get("notes").at(1);
    second.set("lengthInSteps", 8);
    second.set("mustHitSection", false);
    second.set("changeBPM", true);
    second.set("bpm", 180);
    second.asRecord().remove("altAnim");
    open(song);
    EXPECT_EQ(at(*editor->stepperLength, *editor->page("Section")), std::make_pair(10.0, 10.0));
    EXPECT_EQ(at(*editor->check_altAnim, *editor->page("Section")), std::make_pair(10.0, 400.0));
    EXPECT_TRUE(editor->check_mustHitSection->get_checked());
    // No widget is touched by hand here: changing the section must itself refresh the length, the
    // boxes and the tempo from the section now shown.
    editor->changeSection(1);
    EXPECT_EQ(editor->stepperLength->get_value(), 8);
    EXPECT_FALSE(editor->check_mustHitSection->get_checked());
    EXPECT_TRUE(editor->check_changeBPM->get_checked());
    EXPECT_FALSE(editor->check_altAnim->get_checked()) << "a missing flag reads as false";
    EXPECT_EQ(editor->stepperSectionBPM->get_value(), 180);
}
