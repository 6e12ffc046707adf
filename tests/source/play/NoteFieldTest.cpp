#include <gtest/gtest.h>

#include <memory>

#include "play/NoteField.h"
#include "song/Conductor.h"
#include "tests/source/play/FakeSongScreen.h"
#include "tests/source/play/SongFixture.h"

// The note field alone, on a stand-in screen: no song screen is made.
class NoteFieldTest : public SongFixture {
protected:
    void SetUp() override {
        SongFixture::SetUp();
        // The saved scroll speed of 1 plays the chart's own (2).
        view.run.switches.scrollSpeed = 1;
        view.run.setChart(chart(
            "Field", 120, {{true, {{1000, 0, 0}, {1000, 2, 0}, {6000, 1, 0}}}, {false, {{2000, 3, 0}}}}, 2));
        field.createStrumLines();
        field.generateSong(view.run.chart());
    }
    void TearDown() override {
        field.destroy();
        SongFixture::TearDown();
    }
    // The field's frame: notes due go live, each live note has its update and the field's pass.
    void at(double position) {
        Conductor::songPosition = position;
        field.spawnNotes();
        for (const auto& n : field.notes->members)
            if (n && n->exists) n->update(0);
        field.updateNotes();
    }

    FakeSongScreen view;
    NoteField field{view};
};

TEST_F(NoteFieldTest, NotesGoLiveAheadOfTheirTimeOneAtATime) {
    EXPECT_TRUE(view.generated);
    ASSERT_EQ(field.songNotes.size(), 4u);
    // Made sorted by time; none is live before the first spawn.
    EXPECT_EQ(field.notes->length, 0);
    for (size_t i = 1; i < field.unspawnNotes.size(); ++i)
        EXPECT_LE(field.unspawnNotes[i - 1]->strumTime, field.unspawnNotes[i]->strumTime);

    struct Case {
        double position;
        int32_t live;
    };
    // Less than 3500 ms ahead; one note per call.
    for (const Case& c : {Case{-2600, 0}, Case{-2400, 1}, Case{-2400, 2}, Case{-2400, 2}, Case{2600, 3}}) {
        Conductor::songPosition = c.position;
        field.spawnNotes();
        EXPECT_EQ(field.notes->length, c.live) << c.position;
    }
}

TEST_F(NoteFieldTest, NotesScrollToTheStrumLineAtTheChartSpeed) {
    at(0);
    at(0);
    ASSERT_GE(field.notes->length, 2);
    const double strumY = field.strumLine->y;
    for (const auto& n : field.notes->members) {
        if (!n || !n->exists || n->strumTime != 1000) continue;
        // 0.45 px per ms at speed 1, here 2: 1000 ms ahead stands 900 px below the line.
        EXPECT_DOUBLE_EQ(n->y, strumY + 1000 * 0.45 * 2);
    }
    at(500);
    for (const auto& n : field.notes->members)
        if (n && n->exists && n->strumTime == 1000) EXPECT_DOUBLE_EQ(n->y, strumY + 500 * 0.45 * 2);
}

TEST_F(NoteFieldTest, TheEarliestHittableNoteOfALane) {
    at(0);
    at(0);
    EXPECT_EQ(field.earliestHittable(0), nullptr) << "1000 ms ahead is outside the window";
    at(1000 - Conductor::safeZoneOffset / 2);
    const NotePtr left = field.earliestHittable(0);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->strumTime, 1000);
    EXPECT_EQ(field.earliestHittable(2)->strumTime, 1000);
    EXPECT_EQ(field.earliestHittable(1), nullptr) << "the lane's note is 5 s away";
    EXPECT_EQ(field.earliestHittable(3), nullptr) << "the opponent's notes are never the player's to hit";
}

TEST_F(NoteFieldTest, APlayerNoteThatPassesIsAMissAndGoes) {
    at(0);
    at(0);
    const double health = view.score.health;
    // Past the window: the pass judges both player notes of 1000 ms as missed.
    at(1000 + Conductor::safeZoneOffset * Conductor::timeScale + 1);
    at(1000 + Conductor::safeZoneOffset * Conductor::timeScale + 2);
    ASSERT_EQ(view.missed.size(), 2u);
    for (const auto& [lane, time] : view.missed) {
        EXPECT_TRUE(lane == 0 || lane == 2) << lane;
        EXPECT_EQ(time, 1000);
    }
    EXPECT_DOUBLE_EQ(view.score.health, health - 2 * 0.075);
    EXPECT_EQ(view.vocalsVolume, 0) << "the vocals fall silent with a miss";
    for (const auto& n : field.notes->members)
        if (n && n->exists) EXPECT_NE(n->strumTime, 1000) << "a missed note leaves the live notes";
}
