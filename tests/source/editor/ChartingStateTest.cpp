/*
 * Drives the chart editor like a user, through key presses, mouse clicks, wheel turns and frames,
 * then checks the chart data, the drawn grid and the music. Most tests build a chart, change its
 * raw records, open the editor on it and read the results back through the same records, because
 * the editor works on the session's chart and not on a copy. Changes to a chart or to the
 * missing-audio list therefore come before the opening. Expected numbers follow from 150 BPM and
 * 40-pixel cells: a step is 100 ms and one row, a 16-step section 1600 ms and 640 pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/HealthIcon.h"
#include "engine/addons/ui/FlxUIInputText.h"
#include "engine/addons/ui/FlxUITabMenu.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/GameFixture.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/text/FlxText.h"
#include "platform/events/TextEvent.h"
#include "tests/source/editor/EditorFixture.h"

using flixel::FlxG;

namespace {

class ChartEditorTest : public EditorFixture {};

// ---- opening ----

TEST_F(ChartEditorTest, WithoutAChartItOpensOnTheTestChartStoredInTheSongAtOnce) {
    // A null song makes the editor fall back to its own test chart, so the title, the tempo and
    // the single section checked below come from the editor and not from the fixture.
    auto e = open(platform::Dynamic());
    EXPECT_EQ(e->_song.get("song").stringOr(""), "Test");
    EXPECT_EQ(e->_song.get("bpm").floatOr(0), 150);
    ASSERT_EQ(e->_song.get("notes").size(), 1u) << "the section every opening appends";
    const platform::Dynamic& s = e->section();
    EXPECT_EQ(s.get("lengthInSteps").intOr(0), 16);
    EXPECT_TRUE(s.get("mustHitSection").boolOr(false));
    EXPECT_EQ(s.get("sectionNotes").size(), 0u);
    EXPECT_TRUE(SongSession::current().SONG.isRecord());
    // Comparing the addresses of the two records proves identity; equal contents alone would also
    // pass for a copy, and edits would then be lost to the session.
    EXPECT_EQ(&SongSession::current().SONG.asRecord(), &e->_song.asRecord())
        << "the song holds the edited chart itself";
    EXPECT_EQ(e->leftIcon->animation->get_name(), "bf");
    EXPECT_EQ(e->rightIcon->animation->get_name(), "dad");
}

TEST_F(ChartEditorTest, EveryOpeningAppendsOneSectionToTheSameChart) {
    platform::Dynamic song = chart(3);
    open(song);
    EXPECT_EQ(&editor->_song.asRecord(), &song.asRecord()) << "no copy";
    // Shows a second editor without going through open(), which would replace the session's song.
    // The chart of 3 sections becomes 4 on the first opening and 5 here, so index 4 is the newest
    // section.
    show(std::make_shared<ChartingState>());
    EXPECT_EQ(song.get("notes").size(), 5u);
    const platform::Dynamic& added = song.get("notes").at(4);
    // The vectors compare element by element, so the order of the keys is checked along with their
    // names.
    EXPECT_EQ(added.asRecord().keys(),
              (std::vector<std::string>{"lengthInSteps", "bpm", "changeBPM", "mustHitSection", "sectionNotes",
                                        "typeOfSection", "altAnim"}));
}

TEST_F(ChartEditorTest, GridGeometryIconsAndAudio) {
    auto e = open(chart(2));
    // Eight columns of 40 pixels give 320 and sixteen rows give 640. The black line and the right
    // icon at 160 mark the border between the two halves of four columns.
    EXPECT_EQ(e->gridBG->get_width(), 320);
    EXPECT_EQ(e->gridBG->get_height(), 640);
    EXPECT_EQ(e->gridBlackLine->x, 160);
    EXPECT_EQ(e->gridBlackLine->get_height(), 640);
    EXPECT_EQ(e->rightIcon->x, 160);
    EXPECT_EQ(e->leftIcon->y, -100);
    EXPECT_EQ(timesRequested("songs:assets/songs/test-song/Inst.ogg"), 1);
    EXPECT_EQ(timesRequested("songs:assets/songs/test-song/Voices.ogg"), 1);
    ASSERT_TRUE(FlxG::sound->music);
    EXPECT_DOUBLE_EQ(music().get_volume(), 0.6);
    EXPECT_TRUE(music().looped);
    EXPECT_FALSE(music().get_playing());
    EXPECT_FALSE(e->vocals->get_playing());
    EXPECT_EQ(music().get_time(), 0);
}

TEST_F(ChartEditorTest, IconsFollowTheSectionsMustHitFlag) {
    platform::Dynamic song = chart(2);
    // Section 0 keeps the flag set and section 1 has it cleared, so moving right has to swap the
    // icons; with equal flags the test could not tell a refresh from icons left alone.
    song.get("notes").at(1).set("mustHitSection", false);
    auto e = open(song);
    press(RIGHT);
    game.frame(17);
    EXPECT_EQ(e->curSection, 1);
    EXPECT_EQ(e->leftIcon->animation->get_name(), "dad");
    EXPECT_EQ(e->rightIcon->animation->get_name(), "bf");
}

TEST_F(ChartEditorTest, AMissingSectionIndexOpensTheFirstAndAShortSectionShowsOneRow) {
    // The remembered section is static and outlives an editor. Here it points at 9 while the
    // opened chart has two sections, 0 and the appended 1, so the editor has to fall back to 0.
    ChartingState::lastSection = 9;
    platform::Dynamic song = chart(1);
    song.get("notes").at(0).set("lengthInSteps", 0);
    auto e = open(song);
    EXPECT_EQ(e->curSection, 0);
    EXPECT_EQ(e->gridBG->get_height(), 40) << "one row";
    EXPECT_EQ(e->section().get("lengthInSteps").intOr(-1), 0) << "the value is kept";
    // The point lies in column 0 of the single 40-pixel row, which shows that a section of zero
    // steps still accepts a note although its stored length stays 0.
    clickAt(20, 20);
    EXPECT_EQ(notesOf(0).size(), 1u) << "the row takes notes";
}

TEST_F(ChartEditorTest, AHugeSectionAndSustainStayDrawable) {
    platform::Dynamic song = chart(1);
    // At 40 pixels a step this section would be 2,621,440 pixels tall. The grid is cut to its
    // first 256 steps, 10,240 pixels, while the stored length must stay 65536, as the last check
    // confirms.
    song.get("notes").at(0).set("lengthInSteps", 65536);
    song.get("notes").at(0).get("sectionNotes").push(entry(0, 1, 1e12));
    auto e = open(song);
    EXPECT_EQ(e->gridBG->get_height(), 40 * ChartingState::kMaxShownSteps);
    EXPECT_TRUE(logged("the grid shows its first 256"));
    ASSERT_EQ(e->curRenderedSustains->length, 1);
    EXPECT_LE(e->curRenderedSustains->members[0]->get_height(), ChartingState::kMaxSustainBar);
    EXPECT_EQ(e->section().get("lengthInSteps").intOr(0), 65536);
}

// ---- section times ----

struct StartCase {
    const char* name;
    // The section whose start is asked for; the tempos of the sections before it decide the
    // result, its own does not.
    int section;
    int changed;  // the section with a tempo of its own, -1 for none
    platform::Dynamic bpm;
    bool changeBPM;
    double expected;
};

class SectionStartTime : public EditorFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SectionStartTime, SumsFourBeatsPerSectionAtTheTempoInForce) {
    const StartCase& c = GetParam();
    platform::Dynamic song = chart(5);
    // Section 1 is made twice as long on purpose. The expected times still count four beats for
    // it, so the third-section case gives 3 * 1600 = 4800 ms and not 6400.
    song.get("notes").at(1).set("lengthInSteps", 32);
    if (c.changed >= 0) {
        song.get("notes").at(static_cast<size_t>(c.changed)).set("bpm", c.bpm);
        song.get("notes").at(static_cast<size_t>(c.changed)).set("changeBPM", c.changeBPM);
    }
    auto e = open(song);
    e->curSection = c.section;
    const double t = e->sectionStartTime();
    EXPECT_TRUE(std::isfinite(t));
    EXPECT_DOUBLE_EQ(t, c.expected);
    // Selects the cases with a flagged but unusable tempo. The number test comes first so that
    // asFloat is not asked of text. The extra call repeats the calculation, so a message written
    // on each pass would be counted more than once.
    if (c.changed >= 0 && !(c.bpm.isNumber() && c.bpm.asFloat() > 0) && c.changeBPM) {
        e->sectionStartTime();
        int lines = 0;
        for (const auto& l : log) lines += l.find("tempo that is not a positive number") != std::string::npos;
        EXPECT_EQ(lines, 1) << "logged once";
    }
}

// With section 1 at 100 BPM a beat takes 600 ms, so section 2 starts at 1600 + 4 * 600 = 4000.
// Section 1 itself still starts at 1600. Without the flag the tempo is ignored and section 2
// starts at 3200. Zero, negative and text tempos leave 150 BPM in force, which gives 4800 for
// section 3.
INSTANTIATE_TEST_SUITE_P(Tempos, SectionStartTime,
                         ::testing::Values(StartCase{"first", 0, -1, 0, false, 0},
                                           StartCase{"third", 3, -1, 0, false, 4800},
                                           StartCase{"changed", 2, 1, 100, true, 4000},
                                           StartCase{"theChangedOne", 1, 1, 100, true, 1600},
                                           StartCase{"unflagged", 2, 1, 100, false, 3200},
                                           StartCase{"zero", 3, 1, 0, true, 4800},
                                           StartCase{"negative", 3, 1, -5, true, 4800},
                                           StartCase{"text", 3, 1, "fast", true, 4800}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartEditorTest, AChartTempoThatIsNoNumberIsNeverDividedBy) {
    // The chart's tempo is 0, so a plain 60000 / bpm would be infinite and would spread into
    // section starts, note times and the strum line's position.
    auto e = open(chart(3, 0));
    e->curSection = 2;
    EXPECT_TRUE(std::isfinite(e->sectionStartTime()));
    clickAt(60, 100);
    ASSERT_EQ(notesOf(2).size(), 1u);
    // NAN as the fallback makes a time that is missing or not a number fail the check instead of
    // passing as some finite default.
    EXPECT_TRUE(std::isfinite(notesOf(2).at(0).at(0).floatOr(NAN)));
    EXPECT_TRUE(std::isfinite(e->strumLine->y));
}

TEST_F(ChartEditorTest, ALongSectionIsTallButKeepsSixteenStepsPerGridHeight) {
    platform::Dynamic song = chart(1);
    song.get("notes").at(0).set("lengthInSteps", 32);
    // The grid's height stands for 1600 ms whatever the section's length. At 32 steps it is 1280
    // pixels tall, so 800 ms lands at 800 / 1600 * 1280 = 640; in a 16-step section the same note
    // would sit at 320.
    song.get("notes").at(0).get("sectionNotes").push(entry(800, 2));
    auto e = open(song);
    EXPECT_EQ(e->gridBG->get_height(), 1280);
    EXPECT_EQ(rendered(0)->y, 640);
}

// ---- navigation ----

TEST_F(ChartEditorTest, SectionKeysStopAtTheEndsAndShiftSkipsFour) {
    auto e = open(chart(5));  // six sections with the appended one
    press(LEFT);
    EXPECT_EQ(e->curSection, 0);
    EXPECT_TRUE(logged("bro wtf I AM NULL"));
    chord(SHIFT, RIGHT);
    EXPECT_EQ(e->curSection, 4);
    EXPECT_EQ(music().get_time(), 4 * 1600);
    chord(SHIFT, 68);  // D: section 8 does not exist, no clamping
    EXPECT_EQ(e->curSection, 4);
    press(65);  // A
    EXPECT_EQ(e->curSection, 3);
    EXPECT_EQ(music().get_time(), 3 * 1600);
    press(82);  // R
    EXPECT_EQ(music().get_time(), 3 * 1600);
    chord(SHIFT, 82);
    EXPECT_EQ(e->curSection, 0);
    EXPECT_EQ(music().get_time(), 0);
    EXPECT_FALSE(music().get_playing());
}

struct ScrubCase {
    const char* name;
    bool snapped;
    // Wheel units, where a positive value moves back in time and a negative one forward.
    int wheel;
    double expected;
};

class Scrubbing : public EditorFixture, public ::testing::WithParamInterface<ScrubCase> {};

TEST_P(Scrubbing, TheWheelMovesWholeStepsOrFortyMillisecondsPerUnit) {
    const ScrubCase& c = GetParam();
    auto e = open(chart(2));
    // 1030 ms lies 30 ms into step 10, so the two modes give different results. The frame is
    // needed because the snapped move counts from curStep, which is brought up to date there.
    music().set_time(1030);
    game.frame(17);  // curStep 10
    ASSERT_EQ(e->curStep, 10);
    if (!c.snapped) press(CONTROL);
    ASSERT_EQ(e->doSnapShit, c.snapped);
    wheel(c.wheel);
    EXPECT_NEAR(music().get_time(), c.expected, 1e-9);
    EXPECT_EQ(e->vocals->get_time(), music().get_time());
    EXPECT_FALSE(music().get_playing());
}

// Snapped moves start from the whole step: (10 - 1) * 100 = 900 and (10 + 2) * 100 = 1200,
// dropping the odd 30 ms. Free moves start from the exact time: 1030 - 40 = 990 and 1030 + 80 =
// 1110.
INSTANTIATE_TEST_SUITE_P(Wheel, Scrubbing,
                         ::testing::Values(ScrubCase{"snappedBack", true, 1, 900},
                                           ScrubCase{"snappedForward", true, -2, 1200},
                                           ScrubCase{"freeBack", false, 1, 990},
                                           ScrubCase{"freeForward", false, -2, 1110}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartEditorTest, WAndSScrubByTimeHeldAndShiftJumpsTwoSteps) {
    open(chart(2));
    music().set_time(1000);
    key(87, true);  // W, held for 30 frames of 17 ms
    for (int i = 0; i < 30; ++i) game.frame(17);
    key(87, false);
    game.frame(17);
    // Thirty frames of 17 ms make 0.51 s, so about 357 ms are scrubbed. The tolerance of 12 ms
    // covers one frame more or less, which is worth 700 * 0.017 = 11.9 ms.
    EXPECT_NEAR(1000 - music().get_time(), 700 * 0.51, 12) << "700 ms per second held";
    const double before = music().get_time();
    chord(SHIFT, 83);  // S
    EXPECT_NEAR(music().get_time(), before + 200, 1e-9);
}

TEST_F(ChartEditorTest, ScrubbingBeforeTheStartComesBackToZero) {
    open(chart(2));
    // Shift with W asks for two steps back, which from time 0 would be -200 ms; the frame after it
    // gives the editor time to bring the music back to 0.
    chord(SHIFT, 87);
    game.frame(17);
    EXPECT_EQ(music().get_time(), 0);
}

// ---- notes ----

struct ClickCase {
    const char* name;
    bool shift;
    double y;
    double expected;
};

class ClickToAdd : public EditorFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickToAdd, AClickAddsAtTheCursorRowAndMouseColumn) {
    const ClickCase& c = GetParam();
    auto e = open(chart(3));
    press(RIGHT);
    press(RIGHT);
    ASSERT_EQ(e->curSection, 2);
    // Shift is held before the pointer moves and released after the click, because the free
    // position must apply both to the hover frame and to the click.
    if (c.shift) key(SHIFT, true);
    clickAt(250, c.y);
    if (c.shift) key(SHIFT, false);
    ASSERT_EQ(notesOf(2).size(), 1u);
    EXPECT_EQ(notesOf(2).at(0).toJson(), entry(c.expected, 6).toJson());
    EXPECT_EQ(e->curSelectedNote, notesOf(2).at(0)) << "the new note is selected";
    ASSERT_EQ(e->curRenderedNotes->length, 1);
    EXPECT_EQ(rendered(0)->x, 240);
}

// Section 2 starts at 3200. Snapped, y = 130 falls in row 3, so the note is at 3200 + 300 = 3500.
// Free, it is at 3200 + 130 / 640 * 1600 = 3525. In both cases x = 250 is column 6, drawn at 240.
INSTANTIATE_TEST_SUITE_P(Rows, ClickToAdd,
                         ::testing::Values(ClickCase{"snapped", false, 130, 3500},
                                           ClickCase{"free", true, 130, 3525}),
                         [](const auto& info) { return std::string(info.param.name); });

// A player moves and clicks within one frame: the click's own position picks the cell, not the
// cursor square still standing where the pointer was; a click on a cell's right half stays in it.
TEST_F(ChartEditorTest, AQuickMoveAndClickAddsInTheClickedCell) {
    open(chart(1));
    platform::Dynamic want = platform::Dynamic::array();
    for (int column = 0; column < 8; ++column) {
        hover(5, 5);
        // For column 3 this is x = 155 and y = 190: column 3, row 4, so 400 ms. Rounding to the
        // nearest cell instead of cutting off would give column 4 and row 5.
        const double x = column * 40 + 35, y = (column + 1) * 40 + 30;
        const auto [sx, sy] = onScreen(x, y);
        click(sx, sy);
        want.push(entry((column + 1) * 100, column));
    }
    EXPECT_EQ(notesOf(0).toJson(), want.toJson());
}

TEST_F(ChartEditorTest, ClicksOutsideTheGridDoNothing) {
    open(chart(1));
    // The first three points lie exactly on the right, left and bottom edges, so these edges count
    // as outside; the last one is well clear of the grid.
    for (auto [x, y] : {std::pair{320.0, 100.0}, {0.0, 100.0}, {100.0, 640.0}, {500.0, 300.0}}) clickAt(x, y);
    EXPECT_EQ(notesOf(0).size(), 0u);
}

struct KeyCase {
    const char* name;
    double position;
    uint32_t key;
    // Each inner pair is a time in ms and a column; the sustain is 0 throughout.
    std::vector<std::vector<double>> before, after;
};

class NumberKeys : public EditorFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(NumberKeys, AddAtTheSongPositionOrDeleteUnderTheStrumLine) {
    const KeyCase& c = GetParam();
    platform::Dynamic song = chart(1);
    for (const auto& n : c.before) song.get("notes").at(0).get("sectionNotes").push(entry(n[0], n[1]));
    open(song);
    music().set_time(c.position);
    game.frame(17);
    press(c.key);
    platform::Dynamic want = platform::Dynamic::array();
    for (const auto& n : c.after) want.push(entry(n[0], n[1]));
    EXPECT_EQ(notesOf(0).toJson(), want.toJson());
}

// Keys 50, 54 and 56 are the digits 2, 6 and 8, which stand for columns 1, 5 and 7. With a note in
// column 5 at 300 ms, key 2 removes it, since 5 and 1 are the same lane modulo 4, while key 6 adds
// a second equal entry.
INSTANTIATE_TEST_SUITE_P(Lanes, NumberKeys,
                         ::testing::Values(KeyCase{"roundsDown", 1234.4, 50, {}, {{1234, 1}}},
                                           KeyCase{"roundsUp", 1234.5, 50, {}, {{1235, 1}}},
                                           KeyCase{"eightIsTheLastColumn", 300, 56, {}, {{300, 7}}},
                                           KeyCase{"twoDeletesUnderTheLine", 300, 50, {{300, 5}}, {}},
                                           KeyCase{
                                               "sixAddsBesideIt", 300, 54, {{300, 5}}, {{300, 5}, {300, 5}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartEditorTest, DeletingANoteKeepsTheOtherHalfsNoteAtTheSameTime) {
    platform::Dynamic song = chart(1);
    // Two equal entries in column 1 surround one in column 5. A single click removes both equal
    // entries, and the column 5 note stays although it shares their lane modulo 4.
    for (double c : {1.0, 5.0, 1.0}) song.get("notes").at(0).get("sectionNotes").push(entry(400, c));
    open(song);
    clickAt(50, 170);  // column 1, row 4 = 400 ms
    EXPECT_EQ(notesOf(0).toJson(), platform::Dynamic::array({entry(400, 5)}).toJson());
}

TEST_F(ChartEditorTest, ControlZRestoresADeletedNoteInItsOwnColumnAndTogglesIt) {
    platform::Dynamic song = chart(1);
    // Column 6 is used because it differs from its lane, 6 % 4 = 2: an undo that restored the lane
    // would put the note in the wrong half.
    song.get("notes").at(0).get("sectionNotes").push(entry(400, 6, 0));
    auto e = open(song);
    clickAt(250, 170);
    EXPECT_EQ(notesOf(0).size(), 0u);
    chord(CONTROL, 90);
    ASSERT_EQ(notesOf(0).size(), 1u);
    EXPECT_EQ(notesOf(0).at(0).toJson(), entry(400, 6).toJson());
    chord(CONTROL, 90);
    EXPECT_EQ(notesOf(0).size(), 0u) << "the second undo removes it again";
    EXPECT_TRUE(e->doSnapShit) << "each Control press toggled the snap, twice";
}

TEST_F(ChartEditorTest, ControlClickSelectsAndEAndQChangeTheSustainByAStep) {
    platform::Dynamic song = chart(1);
    song.get("notes").at(0).get("sectionNotes").push(entry(400, 2, 50));
    auto e = open(song);
    key(CONTROL, true);
    clickAt(90, 170);
    key(CONTROL, false);
    game.frame(17);
    EXPECT_EQ(e->curSelectedNote, notesOf(0).at(0));
    EXPECT_EQ(notesOf(0).size(), 1u) << "selected, not deleted";
    // A step is 100 ms, so 50 - 100 would be negative and is held at 0. E then adds a full step to
    // that 0 and gives 100, not 50.
    press(81);  // Q
    EXPECT_EQ(notesOf(0).at(0).at(2).floatOr(-1), 0) << "not below zero";
    press(69);  // E
    EXPECT_EQ(notesOf(0).at(0).at(2).floatOr(-1), 100);
}

TEST_F(ChartEditorTest, ARemovedSelectedNoteNoLongerTakesSustainChanges) {
    platform::Dynamic song = chart(1);
    song.get("notes").at(0).get("sectionNotes").push(entry(400, 2, 0));
    auto e = open(song);
    key(CONTROL, true);
    clickAt(90, 170);
    key(CONTROL, false);
    game.frame(17);
    // Keeps a handle on the entry, since the editor's own selection becomes null once the note is
    // deleted. The later check on it shows that E no longer reaches the removed note.
    const platform::Dynamic selected = e->curSelectedNote;
    ASSERT_FALSE(selected.isNull());
    clickAt(90, 170);
    EXPECT_TRUE(e->curSelectedNote.isNull());
    press(69);
    EXPECT_EQ(selected.at(2).floatOr(-1), 0);
    e->addNote();
    e->clearSection();
    EXPECT_TRUE(e->curSelectedNote.isNull());
}

struct SustainCase {
    const char* name;
    int steps;
};

class SustainBars : public EditorFixture, public ::testing::WithParamInterface<SustainCase> {};

TEST_P(SustainBars, ABarTakesFortyPixelsPerStepOfSustain) {
    platform::Dynamic song = chart(1);
    song.get("notes").at(0).set("lengthInSteps", GetParam().steps);
    // 800 ms are 8 steps, so 8 * 40 = 320 pixels. The same height is expected at 32 steps, where
    // the grid is twice as tall. The bar starts one cell below the note's top, at the middle of
    // column 3: 120 + 20.
    song.get("notes").at(0).get("sectionNotes").push(entry(0, 3, 800));
    auto e = open(song);
    ASSERT_EQ(e->curRenderedSustains->length, 1);
    const auto& bar = e->curRenderedSustains->members[0];
    EXPECT_EQ(bar->get_width(), 8);
    EXPECT_EQ(bar->get_height(), 320);
    EXPECT_EQ(bar->x, 120 + 20);
    EXPECT_EQ(bar->y, 40);
}

INSTANTIATE_TEST_SUITE_P(Lengths, SustainBars,
                         ::testing::Values(SustainCase{"sixteen", 16}, SustainCase{"thirtyTwo", 32}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartEditorTest, ControlTogglesTheSnapAndItsText) {
    auto e = open(chart(1));
    EXPECT_NE(e->snapText->text.find("(Control to disable)"), std::string::npos);
    press(CONTROL);
    game.frame(17);
    EXPECT_FALSE(e->doSnapShit);
    EXPECT_NE(e->snapText->text.find("(Snap Disabled, Control to renable)"), std::string::npos);
}

// ---- the tab box ----

TEST_F(ChartEditorTest, TheTabBoxHasFourTabsInNameOrderAndOpensOnAssets) {
    auto e = open(chart(1));
    ASSERT_TRUE(e->UI_box);
    EXPECT_EQ(e->UI_box->x, 640);
    EXPECT_EQ(e->UI_box->y, 20);
    ASSERT_EQ(e->UI_box->get_numTabs(), 4);
    std::vector<std::string> names;
    for (const auto& tab : e->UI_box->_tabs) {
        names.push_back(flixel::addons::ui::FlxUITabMenu::nameOf(*tab));
        EXPECT_EQ(tab->get_width(), 75);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Assets", "Note", "Section", "Song"}));
    EXPECT_EQ(e->UI_box->get_selected_tab_id(), "Assets");
    for (const char* page : {"Song", "Section", "Note", "Assets"}) EXPECT_TRUE(e->page(page)) << page;
}

TEST_F(ChartEditorTest, TabCyclesTheFirstThreeTabs) {
    struct Case {
        int from;
        bool shift;
        int to;
    };
    // Steps wrap within tabs 0 to 2, so Tab from 2 gives 0 and Shift with Tab from 0 gives 2. Tab
    // 3 is not a stop on the way, but starting there leads back to 0, or to 2 with Shift.
    const Case cases[] = {{0, false, 1}, {1, false, 2}, {2, false, 0}, {0, true, 2},
                          {2, true, 1},  {3, false, 0}, {3, true, 2}};
    auto e = open(chart(1));
    for (const Case& c : cases) {
        e->selectTab(c.from);
        if (c.shift)
            chord(SHIFT, TAB);
        else
            press(TAB);
        EXPECT_EQ(e->selectedTab(), c.to) << c.from << (c.shift ? " with Shift" : "");
    }
}

// ---- playback ----

TEST_F(ChartEditorTest, PlaybackFollowsTheMusicIntoAnAppendedSectionAndSnapsPassedNotes) {
    platform::Dynamic song = chart(0);
    auto e = open(song);  // the appended section is the only one
    e->playClaps = true;
    e->section().get("sectionNotes").push(entry(300, 1));
    // The note was pushed straight into the chart data, so the drawn notes have to be rebuilt
    // before playback can pass it and play its snap.
    e->updateGrid();
    press(SPACE);
    ASSERT_TRUE(music().get_playing());
    ASSERT_TRUE(e->vocals->get_playing());
    // 1.9 seconds carry the music beyond the note at 300 ms and the section's end at 1600 ms, but
    // not to the end of the following section at 3200 ms.
    play(1.9);
    EXPECT_EQ(e->curSection, 1);
    EXPECT_EQ(song.get("notes").size(), 2u) << "a 16-step section appended";
    EXPECT_TRUE(music().get_playing()) << "the music goes on";
    EXPECT_EQ(timesRequested("assets/sounds/SNAP.ogg"), 1);
    press(SPACE);
    EXPECT_FALSE(music().get_playing());
    EXPECT_FALSE(e->vocals->get_playing());
}

TEST_F(ChartEditorTest, TheMusicsEndGoesBackToTheFirstSection) {
    auto e = open(chart(3));
    press(RIGHT);
    press(SPACE);
    ASSERT_TRUE(music().onComplete);
    // Calls the end handler directly instead of playing the thirty-second tone to its end. Moving
    // to section 1 beforehand makes the return to 0 visible.
    music().onComplete();
    EXPECT_EQ(e->curSection, 0);
    EXPECT_FALSE(e->vocals->get_playing());
    EXPECT_EQ(e->vocals->get_time(), 0);
}

TEST_F(ChartEditorTest, MissingAudioLeavesAWorkingEditor) {
    // These ids make the sound provider return null, so they must be listed before the editor
    // opens and requests its audio. The input that follows touches play, seek, scrub and note
    // entry in turn.
    silent = {"songs:assets/songs/test-song/Inst.ogg", "songs:assets/songs/test-song/Voices.ogg"};
    auto e = open(chart(2));
    press(SPACE);
    press(RIGHT);
    wheel(1);
    clickAt(50, 50);
    EXPECT_EQ(e->curSection, 1);
    EXPECT_EQ(notesOf(1).size(), 1u);
}

}  // namespace
