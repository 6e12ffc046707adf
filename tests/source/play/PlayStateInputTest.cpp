/*
 * Drives a song screen with key events and a simulated gamepad and checks which notes are hit,
 * what counts as a miss and what the script and the player's character are told. The tests build
 * their charts through song(), which brings the clock to a chosen time, then press and read the
 * note group and the session's counters. A keyboard press on a lane acts as soon as its event is
 * sent, while the gamepad is read in the next frame, so the order of presses and frames matters.
 * The session and the connected pads are shared by the tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SongFixture.h"
#include "editor/AnimationDebug.h"
#include "input/KeyBinds.h"
#include "platform/input/GameController.h"
#include "platform/input/GameControllerDevice.h"
#include "play/PlayState.h"
#include "song/Conductor.h"

namespace {

class PlayStateInputTest : public SongFixture {
protected:
    // Connected pads outlive a test, so they are cleared both before and after. Model 0 is the
    // accuracy model with fixed points per judgement.
    void SetUp() override {
        SongFixture::SetUp();
        SongSession::current().isStoryMode = true;
        setSaved("accuracyMod", 0);
        platform::GameController::disconnectAll();
    }
    void TearDown() override {
        platform::GameController::disconnectAll();
        SongFixture::TearDown();
    }
    // The note at 60000 ms keeps the song from ending once the tested notes are hit. It is too far
    // off to be in the note group, so the lengths the tests check count the given entries alone.
    std::shared_ptr<PlayState> song(const std::vector<std::array<double, 3>>& entries, double at) {
        SongSession::current().SONG = chart("No Folder", 120, {{true, entries}, {true, {{60000, 0, 0}}}});
        auto s = live(at);
        tick(s);
        return s;
    }
};

TEST_F(PlayStateInputTest, BindsOverrideTheArrowsAndEachPressHitsTheEarliestNote) {
    setSaved("rightBind", "LEFT");  // the left arrow now plays the right lane
    auto s = song({{1000, 0, 0}, {1000, 3, 0}, {1030, 3, 0}}, 1000);
    // The press takes the right lane's note at 1000 and leaves the left one at 1000 and the right
    // one at 1030; the second press below takes that.
    key(37, true);
    key(37, false);
    ASSERT_EQ(s->noteField().notes->length, 2);
    EXPECT_EQ(s->noteField().notes->members[0]->noteData, 0) << "the left lane's note is untouched";
    EXPECT_DOUBLE_EQ(s->noteField().notes->members[1]->strumTime, 1030)
        << "the earlier right note went first";
    key(37, true);
    EXPECT_EQ(s->noteField().notes->length, 1);
    key(37, true, true);
    key(68, true);  // D: its saved lane was rebound, and it names no other: nothing
    EXPECT_EQ(s->noteField().notes->length, 1);
    EXPECT_EQ(SongSession::current().judged.misses, 0) << "a keyboard press on nothing is no miss";
}

TEST_F(PlayStateInputTest, NotesUnderAMillisecondApartGoInGroupOrder) {
    // 1000.4 becomes 1000, so the two notes tie and keep the chart's order. Their times no longer
    // tell them apart, hence the comparison by pointer.
    auto s = song({{1000.4, 1, 0}, {1000, 1, 0}}, 1000);
    ASSERT_DOUBLE_EQ(s->noteField().notes->members[0]->strumTime,
                     1000);  // rounded at creation, sorted stably
    auto first = s->noteField().notes->members[0];
    key(40, true);
    EXPECT_EQ(s->noteField().notes->length, 1);
    EXPECT_NE(s->noteField().notes->members[0], first);
}

TEST_F(PlayStateInputTest, BotPlayReplaysAndPauseLeaveTheKeysAside) {
    auto s = song({{1000, 0, 0}}, 1000);
    s->paused = true;
    key(37, true);
    key(37, false);
    s->paused = false;
    SongSession::current().switches.botPlay = true;
    key(37, true);
    EXPECT_EQ(s->noteField().notes->length, 1);
}

TEST_F(PlayStateInputTest, NumberPadKeysAreLogged) {
    auto s = song({{1000, 0, 0}}, 1000);
    key(97, true, false, 3, '1');
    EXPECT_TRUE(logged("1 NUMPADONE"));
}

TEST_F(PlayStateInputTest, KeyPressesCountHittableNotesWithOneAsTwo) {
    auto none = song({{5000, 0, 0}}, 1000);
    EXPECT_EQ(none->getKeyPresses(nullptr), 0);
    auto one = song({{1000, 0, 0}}, 1000);
    EXPECT_EQ(one->getKeyPresses(nullptr), 2);
    // One hittable note is reported as 2; three stay 3, the one at 1050 being 50 ms ahead and
    // still hittable.
    auto three = song({{1000, 0, 0}, {1000, 1, 0}, {1050, 2, 0}}, 1000);
    EXPECT_EQ(three->getKeyPresses(nullptr), 3);
}

// In gamepad mode the pad is read once a frame: one candidate per lane, stacked copies dropped,
// and with ghost tapping off a press on nothing is a miss.
TEST_F(PlayStateInputTest, GamepadPressesPickOneNotePerLaneAndDropStackedCopies) {
    KeyBinds::gamepad = true;
    setSaved("ghost", false);
    auto pad = platform::GameController::connect("Xbox 360 Controller");
    PlayerSettings::player1->controls->addDefaultGamepad(0);
    frame();
    // Left: 1000 is hit and 1005, 5 ms behind it, is dropped as a copy. Right: 1000 is hit and
    // 1030 stays, since 30 ms apart makes it a note of its own.
    auto s = song({{1000, 0, 0}, {1005, 0, 0}, {1000, 3, 0}, {1030, 3, 0}}, 1000);
    const double clock = Conductor::songPosition;
    pad->setButton(platform::GameControllerButton::DPAD_LEFT, true);
    pad->setButton(platform::GameControllerButton::DPAD_RIGHT, true);
    pad->setButton(platform::GameControllerButton::DPAD_UP, true);
    frame();
    Conductor::songPosition = clock;
    EXPECT_EQ(SongSession::current().judged.sicks, 2) << "one note of each pressed lane";
    EXPECT_EQ(SongSession::current().judged.misses, 1) << "the up lane had nothing";
    ASSERT_EQ(s->noteField().notes->length, 1) << "the copy 5 ms after the left note was dropped";
    EXPECT_DOUBLE_EQ(s->noteField().notes->members[0]->strumTime, 1030) << "left for a later press";
    ASSERT_EQ(SongSession::current().replayAna.anaArray.size(), 3u);
    EXPECT_TRUE(SongSession::current().replayAna.anaArray[0].hit);
    EXPECT_EQ(SongSession::current().replayAna.anaArray[0].hitJudge, "sick");
    // Entries follow the lanes, not the order the buttons were set in: up, lane 2, comes before
    // right, lane 3.
    EXPECT_EQ(SongSession::current().replayAna.anaArray[1].key, 2);
    EXPECT_FALSE(SongSession::current().replayAna.anaArray[1].hit);
    EXPECT_EQ(SongSession::current().replayAna.anaArray[1].hitJudge, "miss");
}

TEST_F(PlayStateInputTest, ScriptHooksSeePressesSingsAndMissesAndThePlayerReturnsToIdle) {
    // Writes down both forms of call in the order they arrive. Without the using line, the
    // overrides would hide the base's other overloads of call.
    struct Hooks : SongScript {
        using SongScript::call;
        std::vector<std::string> calls;
        void call(const std::string& hook, double a, double) override {
            calls.push_back(hook + " " + std::to_string(static_cast<int>(a)));
        }
        void call(const std::string& hook, const std::string& argument) override {
            calls.push_back(hook + " " + argument);
        }
    };
    auto hooks = std::make_shared<Hooks>();
    SongSession::current().luaModchart = hooks;
    auto bf = std::make_shared<RecordingCharacter>();
    SongSession::current().boyfriend = bf;
    auto s = song({{1000, 2, 0}}, 1000);
    key(38, true);  // hits the up note
    s->noteMiss(3, nullptr);
    frame();  // the frame's input pass sees the up press
    EXPECT_EQ(hooks->calls,
              (std::vector<std::string>{"playerOneSing 2", "playerOneMiss 3", "keyPressed up"}));

    // Held past four steps with no lane held: back to idle, but not from a miss animation.
    key(38, false);
    bf->current = "singUP";
    // At 120 BPM a step is 125 ms, so the limit is 125 * 4 * 0.001 = 0.5 s and the timer stands at
    // 0.51.
    bf->holdTimer = Conductor::stepCrochet * 4 * 0.001 + 0.01;
    frame();
    EXPECT_EQ(bf->played.back(), "idle");
    bf->current = "singUPmiss";
    bf->played.clear();
    frame();
    EXPECT_TRUE(bf->played.empty());
}

}  // namespace

TEST_F(PlayStateInputTest, SixAndZeroOpenTheOffsetEditorForEachSideAndLeaveTheSongBehind) {
    struct Dying : SongScript {
        using SongScript::call;
        int deaths = 0;
        void call(const std::string&, double, double) override {}
        void call(const std::string&, const std::string&) override {}
        void die() override { ++deaths; }
    };
    for (const auto& [code, side] : {std::pair{54u, "player2"}, std::pair{48u, "player1"}}) {
        SCOPED_TRACE(side);
        // The last round's characters went with its song.
        SongSession::current().dad = SongSession::current().gf = SongSession::current().boyfriend = nullptr;
        auto script = std::make_shared<Dying>();
        SongSession::current().luaModchart = script;
        auto s = song({{1000, 0, 0}}, 1000);
        // Set after the song has started, and read when the key opens the editor: 6 takes player2,
        // "dad", and 0 takes player1, "bf".
        SongSession::current().SONG.set("player1", std::string("bf"));
        SongSession::current().SONG.set("player2", std::string("dad"));
        key(code, true);
        frame();
        key(code, false);
        EXPECT_EQ(script->deaths, 1);
        EXPECT_FALSE(SongSession::current().luaModchart);
        // The song no longer hears the stage's keys, even before the switch.
        const auto waiting = s->noteField().notes->length;
        key(37, true);
        key(37, false);
        EXPECT_EQ(s->noteField().notes->length, waiting);
        frame();
        auto editor = std::dynamic_pointer_cast<AnimationDebug>(flixel::FlxG::get_state());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->daAnim, SongSession::current().SONG.get(side).asString());
    }
}
