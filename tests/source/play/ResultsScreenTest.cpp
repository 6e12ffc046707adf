/*
 * Opens the results screen over a recording host state and checks what it shows and how it is
 * left. The screen reads its input from shared statics: the session's song, counters and replay,
 * and the key-binding mode. Each test therefore sets those first, then opens the screen, runs
 * frames and reads its members. The layout tests compare texts, graph points and tween end values,
 * while the exit tests press keys and check the state switched to, the session and the saved
 * score.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameFixture.h"
#include "engine/text/FlxText.h"
#include "input/KeyBinds.h"
#include "menus/FreeplayState.h"
#include "play/HitGraph.h"   // complete type: the screen's graph
#include "play/OFLSprite.h"  // complete type: the screen's graphSprite
#include "play/ResultsScreen.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "tests/source/menus/MenuFixture.h"

using flixel::FlxG;
using platform::Dynamic;

namespace {

// Sets up a finished NORMAL run of one song with a four-entry replay, so a test changes only the
// values it is about.
class ResultsTest : public MenuFixture {
protected:
    static constexpr uint32_t F1 = 112, F2 = 113;

    void SetUp() override {
        MenuFixture::SetUp();
        auto song = Dynamic::record();
        song.set("song", std::string("Warmup"));
        SongSession::current().SONG = song;
        SongSession::current().storyDifficulty = 1;
        // The four entries cover a plain hit, a hold piece (second field -1), another hit and a
        // miss. The graph and the mean treat them differently: the hold piece gets no point but
        // still counts in the mean.
        useReplay(R"({"sf": 10, "songName": "Warmup", "songDiff": 1,
                      "songNotes": [[0, 0, 1, 10], [500, -1, 1, -20], [1000, 0, 2, 4], [1500, 0, 3, 166]],
                      "songJudgements": ["sick", "sick", "good", "miss"]})");
        host = show(std::make_shared<RecordingState>("song"));
        again = std::make_shared<RecordingState>("again");
        // The song maker returns this one prepared state, so a test can recognise a replayed song
        // by comparing pointers.
        ScreenMakers::song = [this] { return again; };
    }
    void TearDown() override {
        // This flag is static and the counters table changes it, so it is put back for the tests
        // that follow.
        KeyBinds::gamepad = false;
        MenuFixture::TearDown();
    }
    // Replaces the session's replay with a new one whose record is parsed straight from the given
    // text, so each caller controls exactly what the screen reads.
    static void useReplay(const char* json) {
        SongSession::current().rep = std::make_shared<Replay>("test.marroReplay", Conductor::safeFrames);
        SongSession::current().rep->replay = Dynamic::parseJson(json);
    }
    // Score and accuracy are set before the screen is handed to the host, and one frame then runs,
    // because callers read the texts and graph as soon as this returns. The screen must be closed
    // before the next one is opened on the same host.
    std::shared_ptr<ResultsScreen> open(int32_t score = 1234, double accuracy = 95.5) {
        auto r = std::make_shared<ResultsScreen>();
        r->songScore = score;
        r->songAccuracy = accuracy;
        host->openSubState(r);
        game.frame(17);
        return r;
    }
    std::shared_ptr<RecordingState> host, again;
};

TEST_F(ResultsTest, TextsForATableOfCounters) {
    struct Case {
        bool story;
        bool gamepad;
        int sicks, goods, bads, misses, campaignMisses, highest;
        const char* title;
        const char* breaks;
        const char* ratios;
        const char* hint;
    };
    // The third row covers a half and an even split: 10 sicks over 4 goods is 2.5, shown as 3, and
    // 4 goods over 4 bads is 1.
    const Case cases[] = {
        {false, false, 27, 10, 0, 3, 9, 41, "Song Cleared!", "Combo Breaks: 3\nHighest Combo: 42", "3:1 0:1",
         "ENTER"},
        {true, true, 5, 0, 2, 3, 9, 0, "Week Cleared!", "Combo Breaks: 9\nHighest Combo: 1", "0:1 0:1", "A"},
        {false, false, 10, 4, 4, 0, 0, 7, "Song Cleared!", "Combo Breaks: 0\nHighest Combo: 8", "3:1 1:1",
         "ENTER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::string(" ") + c.ratios);
        SongSession::current().isStoryMode = c.story;
        KeyBinds::gamepad = c.gamepad;
        SongSession::current().judged.sicks = c.sicks;
        SongSession::current().judged.goods = c.goods;
        SongSession::current().judged.bads = c.bads;
        SongSession::current().judged.misses = c.misses;
        // Differs from the song's own misses so that the breaks line reveals which counter was
        // used: 9 in story mode, 3 in the first row outside it.
        SongSession::current().campaignMisses = c.campaignMisses;
        SongSession::current().highestCombo = c.highest;
        auto r = open();
        EXPECT_EQ(r->text->text, c.title);
        EXPECT_NE(r->comboText->text.find(c.breaks), std::string::npos) << r->comboText->text;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // text begins with these lines.
        EXPECT_EQ(
            r->comboText->text.rfind("Judgements:\nSicks - " + std::to_string(c.sicks) + "\nGoods - ", 0),
            0u);
        EXPECT_NE(r->comboText->text.find("\n\nScore: 1234\nAccuracy: 95.5%\n\n"), std::string::npos);
        EXPECT_NE(r->comboText->text.find("\n\nF1 - View replay\nF2 - Replay song\n        "),
                  std::string::npos);
        EXPECT_EQ(r->contText->text, std::string("Press ") + c.hint + " to continue.");
        // The highest combo shows one more than the count. The mean is over every entry, the hold
        // piece (-20) and the miss's window (166) included: (10 - 20 + 4 + 166) / 4 = 40. 27 sicks
        // over 10 goods is 2.7, shown 3; nothing to divide by shows 0.
        EXPECT_EQ(r->settingsText->text, std::string("SF: 10 | Ratio (SA/GA): ") + c.ratios +
                                             " | Mean: 40ms | Played on Warmup NORMAL");
        r->close();
        // Lets the host drop the closed screen before the next row opens another.
        game.frame(17);
    }
}

TEST_F(ResultsTest, BadReplayRecordsShowZeros) {
    struct Case {
        const char* json;
        size_t points;
    };
    // In the last row every entry still gives a point, since none has -1 as its second field, and
    // the text "y" adds nothing to the mean.
    const Case cases[] = {
        {R"({})", 0},                                                       // no lists, no "sf"
        {R"({"songNotes": []})", 0},                                        // no entries: mean 0, not 0/0
        {R"({"songNotes": [[], [5], ["x", 1, 2, "y"]], "sf": "ten"})", 3},  // short entries, non-numbers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        useReplay(c.json);
        auto r = open();
        // The song name and difficulty still appear although these records hold neither; they come
        // from the session. No counters are set here, so both ratios are 0:1.
        EXPECT_EQ(r->settingsText->text,
                  "SF: 0 | Ratio (SA/GA): 0:1 0:1 | Mean: 0ms | Played on Warmup NORMAL");
        ASSERT_TRUE(r->graph);
        EXPECT_EQ(r->graph->history.size(), c.points);
        // The fallback "-" differs from the expected empty text, so a judgement that is not a
        // string fails too.
        for (const auto& entry : r->graph->history) EXPECT_EQ(entry.at(1).stringOr("-"), "") << "drawn white";
        r->close();
        game.frame(17);
    }
}

TEST_F(ResultsTest, SlidesInAndTheMusicRisesFromSilence) {
    auto r = open();
    EXPECT_EQ(timesRequested("assets/music/resultsTheme.ogg"), 1);
    ASSERT_TRUE(r->music);
    EXPECT_LT(r->music->get_volume(), 0.001);
    EXPECT_EQ(r->graph->history.size(), 3u) << "the sustain piece has no point, the miss has";
    // Long enough for the slides and fades to reach their end values, while the music has barely
    // begun to rise.
    seconds(0.6);
    EXPECT_DOUBLE_EQ(r->text->y, 20);
    EXPECT_DOUBLE_EQ(r->comboText->y, 145);
    EXPECT_DOUBLE_EQ(r->contText->y, FlxG::height - 45);
    EXPECT_DOUBLE_EQ(r->settingsText->y, FlxG::height - 35);
    EXPECT_DOUBLE_EQ(r->background->alpha, 0.5);
    EXPECT_DOUBLE_EQ(r->anotherBackground->alpha, 0.6);
    EXPECT_DOUBLE_EQ(r->graphSprite->alpha, 1);
    EXPECT_DOUBLE_EQ(r->graph->alpha, 1);
    EXPECT_EQ(r->graphSprite->frameCount(), 2);
    // About 0.6 s at roughly 0.01 per second gives 0.006.
    EXPECT_NEAR(r->music->get_volume(), 0.006, 0.002);
}

TEST_F(ResultsTest, AcceptWithF1InOneFrameLeavesOnceAndStopsTheMusic) {
    auto r = open();
    // Holds its own reference so the sound can still be checked after the screen is gone.
    auto music = r->music;
    // Both keys go down before a single frame, so the screen sees them in the same update.
    key(ENTER, true);
    key(F1, true);
    game.frame(17);
    key(ENTER, false);
    key(F1, false);
    frames(2);
    EXPECT_FALSE(SongSession::current().rep);
    EXPECT_FALSE(SongSession::current().loadRep) << "F1 did not run on the replay accept cleared";
    EXPECT_TRUE(std::dynamic_pointer_cast<FreeplayState>(FlxG::get_state()));
    EXPECT_EQ(Highscore::getScore("Warmup", 1), 1234);
    EXPECT_FALSE(music->get_playing()) << "stopped with the screen";
}

TEST_F(ResultsTest, F2PlaysTheSongAgainLive) {
    // Story mode, a week and replay loading are all switched on so that the checks below can show
    // F2 clearing them; only the difficulty is kept.
    SongSession::current().isStoryMode = true;
    SongSession::current().storyWeek = 2;
    SongSession::current().storyDifficulty = 2;
    SongSession::current().loadRep = true;
    auto r = open(500, 80);
    press(F2);
    frames(2);
    EXPECT_EQ(FlxG::get_state(), again);
    EXPECT_FALSE(SongSession::current().rep);
    EXPECT_FALSE(SongSession::current().loadRep);
    EXPECT_FALSE(SongSession::current().isStoryMode);
    EXPECT_EQ(SongSession::current().storyWeek, 0);
    EXPECT_EQ(SongSession::current().storyDifficulty, 2);
    EXPECT_EQ(SongSession::current().SONG.get("song").stringOr(""), "Warmup")
        << "the hard chart, loaded afresh";
    // The song record from the set-up has no "notes", so finding an array here proves that the
    // chart was loaded again.
    EXPECT_TRUE(SongSession::current().SONG.get("notes").isArray());
    EXPECT_EQ(Highscore::getScore("Warmup", 2), 500);
}

}  // namespace
