#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SongFixture.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/system/sound/FlxSound.h"
#include "play/PlayState.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"

using platform::Dynamic;

namespace {

class PlayStateNotesTest : public SongFixture {
protected:
    void SetUp() override {
        SongFixture::SetUp();
        SongSession::current().isStoryMode = true;  // arrows in place at once
        dad = std::make_shared<RecordingCharacter>();
        SongSession::current().dad = dad;
    }
    std::shared_ptr<RecordingCharacter> dad;
};

TEST_F(PlayStateNotesTest, NotesScrollAtPointFortyFiveTimesTheRoundedSpeed) {
    struct Case {
        bool downscroll;
        double saved;
        double expectedY;  // of a player note 1000 ms ahead
    };
    // Chart speed 1.234 scrolls at 1.23; any saved speed but 1 replaces it.
    for (const Case& c :
         {Case{false, 1, 50 + 450 * 1.23}, Case{true, 1, 555 - 450 * 1.23}, Case{false, 2, 50 + 900}}) {
        setSaved("downscroll", c.downscroll);
        setSaved("scrollSpeed", c.saved);
        SongSession::current().SONG = chart("No Folder", 120, {{true, {{2000, 0, 0}}}}, 1.234);
        auto s = live(1000);
        s->noteField().updateNotes();
        ASSERT_EQ(s->noteField().notes->length, 1);
        EXPECT_NEAR(s->noteField().notes->members[0]->y, c.expectedY, 1e-9) << c.downscroll << " " << c.saved;
        EXPECT_DOUBLE_EQ(s->noteField().notes->members[0]->x, PlayState::playerStrums->members[0]->x);
        Conductor::songPosition = 2000;
        s->noteField().updateNotes();
        EXPECT_DOUBLE_EQ(s->noteField().notes->members[0]->y, c.downscroll ? 555 : 50)
            << "at its time it sits on the strum";
    }
}

// A chart may leave its speed out: its notes then scroll at 1, and a saved speed still replaces it.
TEST_F(PlayStateNotesTest, AChartWithoutASpeedScrollsAtOne) {
    for (double saved : {1.0, 2.0}) {
        setSaved("scrollSpeed", saved);
        SongSession::current().SONG = chart("No Folder", 120, {{true, {{2000, 0, 0}}}});
        ASSERT_TRUE(SongSession::current().SONG.asRecord().remove("speed"));
        auto s = live(1000);
        s->noteField().updateNotes();
        ASSERT_EQ(s->noteField().notes->length, 1);
        EXPECT_NEAR(s->noteField().notes->members[0]->y, 50 + 450 * saved, 1e-9) << saved;
    }
}

// A note removed during the pass moves the next one into its slot; that one is not visited in
// that frame (its place lags one frame) and is placed in the next.
TEST_F(PlayStateNotesTest, TheNoteAfterOneThatLeavesWaitsForTheNextFrame) {
    SongSession::current().SONG = chart("No Folder", 120, {{false, {{1000, 0, 0}, {1500, 2, 0}}}});
    auto s = live(1000);
    tick(s);
    ASSERT_TRUE(s->noteField().notes->members[0]->wasGoodHit);
    auto second = s->noteField().notes->members[1];
    const double y = second->y, x = second->x;
    s->noteField().updateNotes();
    ASSERT_EQ(s->noteField().notes->length, 1);
    EXPECT_DOUBLE_EQ(second->y, y) << "skipped this frame";
    EXPECT_DOUBLE_EQ(second->x, x);
    s->noteField().updateNotes();
    EXPECT_DOUBLE_EQ(second->y, 50 + 500 * 0.45);
    EXPECT_DOUBLE_EQ(second->x, PlayState::cpuStrums->members[2]->x);
}

TEST_F(PlayStateNotesTest, TheOpponentSingsItsNotesWithAltAnimationsAndLitStrums) {
    setSaved("cpuStrums", true);
    SongSession::current().SONG = chart("No Folder", 120, {{false, {{1000, 3, 0}}, true}});
    auto s = live(1000);
    tick(s);
    dad->holdTimer = 5;
    auto note = s->noteField().notes->members[0];
    s->noteField().updateNotes();
    EXPECT_EQ(dad->played, (std::vector<std::string>{"singRIGHT-alt!"}));
    EXPECT_DOUBLE_EQ(dad->holdTimer, 0);
    EXPECT_TRUE(s->camZooming);
    EXPECT_EQ(s->noteField().notes->length, 0);
    EXPECT_EQ(note->scale, nullptr) << "a sung note is destroyed";
    const auto& strum = PlayState::cpuStrums->members[3];
    EXPECT_EQ(strum->animation->get_curAnim()->name, "confirm");
    EXPECT_DOUBLE_EQ(strum->offset->get_x(), 0.5 * (strum->frameWidth - strum->get_width()) - 13);
    EXPECT_EQ(PlayState::cpuStrums->members[0]->animation->get_curAnim()->name, "static");

    // The introductory song does not switch on the camera's zooming.
    SongSession::current().SONG = chart("Warmup", 120, {{false, {{1000, 0, 0}}}});
    auto tutorial = live(1000);
    tick(tutorial);
    tutorial->noteField().updateNotes();
    EXPECT_FALSE(tutorial->camZooming);
    EXPECT_EQ(dad->played.back(), "singLEFT!");
}

TEST_F(PlayStateNotesTest, APassedNoteIsAMissAndIsKilledNotDestroyed) {
    setSaved("accuracyMod", 1);
    SongSession::current().SONG = chart("No Folder", 120, {{true, {{1000, 2, 0}}}});
    auto s = live(1200);
    tick(s);
    auto note = s->noteField().notes->members[0];
    ASSERT_TRUE(note->tooLate);
    s->noteField().updateNotes();
    EXPECT_EQ(s->noteField().notes->length, 0);
    EXPECT_FALSE(note->alive);
    EXPECT_FALSE(note->exists);
    EXPECT_FALSE(note->visible);
    EXPECT_NE(note->scale, nullptr) << "missed notes are killed, not destroyed";
    EXPECT_NE(note->animation, nullptr);
    EXPECT_NEAR(s->health, 1 - 0.075 - 0.04, 1e-12);
    EXPECT_EQ(SongSession::current().judged.misses, 1);
    EXPECT_EQ(s->songScore, -10);
    EXPECT_DOUBLE_EQ(s->totalNotesHit, -1);
    EXPECT_DOUBLE_EQ(s->accuracy, 0) << "never below 0";
    EXPECT_DOUBLE_EQ(s->vocals->get_volume(), 0);
    ASSERT_EQ(SongSession::current().saveNotes.size(), 1u);
    EXPECT_EQ(SongSession::current().saveNotes[0],
              (std::array<double, 5>{1000, 0, 2, 166, Conductor::songPosition}));
    EXPECT_EQ(SongSession::current().saveJudge, (std::vector<std::string>{"miss"}));
}

// During playback a hold piece without a judgement of its own that passes where the replay has an
// entry at its time counts as hit; like a miss it is killed and taken out of play, not destroyed.
TEST_F(PlayStateNotesTest, DuringPlaybackAPassingPieceWithAnEntryAtItsTimeCountsAsHit) {
    SongSession::current().loadRep = true;
    SongSession::current().rep = std::make_shared<Replay>("test", Conductor::safeFrames);
    SongSession::current().SONG = chart("No Folder", 120, {{true, {{1000, 0, 250}}}});
    auto s = live(1000);
    std::shared_ptr<Note> head, piece;
    for (const auto& n : s->noteField().notes->members) {
        if (n && !n->isSustainNote && !head) head = n;
        if (n && n->isSustainNote && (!piece || n->strumTime < piece->strumTime)) piece = n;
    }
    ASSERT_TRUE(head && piece);
    head->wasGoodHit = true;  // held: only the piece passes
    // An entry in another lane at the piece's time: found by time, tied to no note of lane 0.
    SongSession::current().rep->replay.set("songNotes",
                                           Dynamic::array({Dynamic::array({piece->strumTime, 0, 1, 0})}));
    Conductor::songPosition = piece->strumTime + 200;  // past its window, not the next piece's
    tick(s);
    ASSERT_TRUE(piece->tooLate);
    ASSERT_LT(piece->replayEntry, 0);
    const double hitBefore = s->totalNotesHit;
    const int32_t missesBefore = SongSession::current().judged.misses;
    s->noteField().updateNotes();
    EXPECT_DOUBLE_EQ(s->totalNotesHit, hitBefore + 1);
    EXPECT_EQ(SongSession::current().judged.misses, missesBefore) << "not a miss";
    EXPECT_FALSE(piece->alive);
    EXPECT_FALSE(piece->visible);
    EXPECT_NE(piece->scale, nullptr) << "killed, not destroyed";
    for (const auto& n : s->noteField().notes->members) EXPECT_NE(n, piece);
}

TEST_F(PlayStateNotesTest, HoldPiecesAreClippedAtTheStrumLineOnceTheHeadIsHit) {
    SongSession::current().SONG = chart("No Folder", 120, {{true, {{1000, 1, 500}}}});
    auto s = live(1100);
    tick(s);
    ASSERT_EQ(s->noteField().notes->length, 5);
    s->noteField().notes->members[1]->wasGoodHit = true;  // as if held
    s->noteField().updateNotes();
    const auto& piece = s->noteField().notes->members[1];
    ASSERT_TRUE(piece->isSustainNote);
    ASSERT_TRUE(piece->clipRect);
    EXPECT_DOUBLE_EQ(piece->clipRect->y, std::floor((50 + 56 - piece->y) / piece->scale->get_y() + 0.5));
    EXPECT_FALSE(s->noteField().notes->members[4]->clipRect) << "pieces still below the line are whole";
}

}  // namespace
