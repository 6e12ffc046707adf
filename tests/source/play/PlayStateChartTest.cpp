#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SongFixture.h"
#include "chart/Song.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"
#include "play/PlayState.h"
#include "song/Conductor.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using PlayStateChartTest = SongFixture;

struct Made {
    double time;
    int32_t lane;
    bool player;
    bool sustain;
};

// Every note of the chart in order: the live ones, then those still waiting.
std::vector<NotePtr> ordered(const PlayState& s) {
    std::vector<NotePtr> out;
    for (const auto& n : s.noteField().notes->members)
        if (n) out.push_back(n);
    out.insert(out.end(), s.noteField().unspawnNotes.begin(), s.noteField().unspawnNotes.end());
    return out;
}

std::vector<Made> made(const PlayState& s) {
    std::vector<Made> out;
    // The countdown starts five beats early, so the first notes may be live already.
    for (const auto& n : s.noteField().notes->members)
        if (n) out.push_back({n->strumTime, n->noteData, n->mustPress, n->isSustainNote});
    for (const auto& n : s.noteField().unspawnNotes)
        out.push_back({n->strumTime, n->noteData, n->mustPress, n->isSustainNote});
    return out;
}

TEST_F(PlayStateChartTest, EntriesBecomeSortedNotesWithOffsetsSidesAndHoldPieces) {
    setSaved("offset", 10);
    // 120 bpm: 125 ms steps. The shipped songs' markers say 0; this title has no folder at all.
    SongSession::current().SONG =
        chart("No Folder", 120,
              {{true, {{1000, 5, 0}, {-50, 0, 0}, {900, 2, 250}, {2000, 1, 124}, {1000, 3, 0}}},
               {false, {{1000, 1, 0}, {3000, 6, 125}}}});
    auto s = play();
    const std::vector<Made> expected = {
        {0, 0, true, false},      // -50 + 10 below zero: 0
        {910, 2, true, false},    // a hold of two whole steps: two pieces
        {1010, 1, false, false},  // lane 5 in a player section: the opponent's lane 1
        {1010, 3, true, false},   // equal times keep their chart order
        {1010, 1, false, false}, {1035, 2, true, true},
        {1160, 2, true, true},   {2010, 1, true, false},  // 124 ms is less than a step: no piece
        {3010, 2, true, false},  // lane 6 in an opponent section: the player's lane 2
        {3135, 2, true, true},
    };
    const auto got = made(*s);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].time, expected[i].time) << i;
        EXPECT_EQ(got[i].lane, expected[i].lane) << i;
        EXPECT_EQ(got[i].player, expected[i].player) << i;
        EXPECT_EQ(got[i].sustain, expected[i].sustain) << i;
    }
    // Player notes sit on the right half of the screen.
    const auto all = ordered(*s);
    EXPECT_DOUBLE_EQ(all[0]->x, 50 + 640);
    EXPECT_DOUBLE_EQ(all[2]->x, 50 + 112);
    EXPECT_EQ(all[5]->prevNote, all[1].get()) << "a piece links to the note made before it";
    EXPECT_EQ(all[6]->prevNote, all[5].get());
    EXPECT_TRUE(s->generatedMusic);
    EXPECT_EQ(s->curSong, "No Folder");
    EXPECT_TRUE(logged("loaded vocals"));
}

// Charts that once ran the song screen out of memory or made notes no key can hit.
TEST_F(PlayStateChartTest, FuzzedChartsMakeBoundedHittableNotes) {
    // One note holding for 1e9 ms: the hold ends a section after the chart's one section of 16
    // steps, 125 ms each.
    SongSession::current().SONG = Song::parseJSONshit(testsupport::testData("chart-hold-1e9-oom.json"));
    auto s = play();
    auto all = ordered(*s);
    ASSERT_EQ(all.size(), 33u);
    EXPECT_FALSE(all[0]->isSustainNote);
    EXPECT_DOUBLE_EQ(all.back()->strumTime, 4000);

    // Lanes -1, -3 and -2147483649 give no notes, and one log line.
    SongSession::current().SONG = Song::parseJSONshit(testsupport::testData("chart-negative-lanes.json"));
    log.clear();
    s = play();
    EXPECT_TRUE(ordered(*s).empty());
    EXPECT_TRUE(logged("Chart x: 3 notes with a negative lane dropped (lanes are 0 to 7)"));
}

// A chart the editor sends straight to the song screen is not read through the chart limits: the
// screen's own budget of hold pieces holds for the chart as a whole, not for each hold.
TEST_F(PlayStateChartTest, HoldPiecesStayWithinOneBudgetForTheWholeChart) {
    // 120 bpm: 125 ms steps; 1000 sections of 2 s give each hold the room of its 4096 pieces, and
    // 25 holds ask for 102,400.
    std::vector<SectionPlan> sections(1000, SectionPlan{true, {}});
    for (int i = 0; i < 25; ++i) sections[0].notes.push_back({double(i), double(i % 4), 1e9});
    SongSession::current().SONG = chart("Long Holds", 120, sections);
    log.clear();
    auto s = play();
    size_t pieces = 0, heads = 0;
    for (const auto& n : ordered(*s)) (n->isSustainNote ? pieces : heads) += 1;
    EXPECT_EQ(heads, 25u);
    EXPECT_EQ(pieces, Song::kMaxHoldPieces);
    EXPECT_TRUE(logged("Chart Long Holds: holds cut at 100000 pieces"));
}

// A saved note offset that is no finite number counts as none.
TEST_F(PlayStateChartTest, ASavedOffsetThatIsNoFiniteNumberCountsAsNone) {
    for (double offset : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        setSaved("offset", offset);
        SongSession::current().SONG = chart("No Folder", 120, {{true, {{1000, 0, 0}, {1500, 1, 0}}}});
        auto s = play();
        const auto got = made(*s);
        ASSERT_EQ(got.size(), 2u) << offset;
        EXPECT_DOUBLE_EQ(got[0].time, 1000) << offset;
        EXPECT_DOUBLE_EQ(got[1].time, 1500) << offset;
    }
}

TEST_F(PlayStateChartTest, OptimizedModeDropsTheOpponentsNotesAndArrows) {
    setSaved("optimize", true);
    SongSession::current().SONG =
        chart("No Folder", 120, {{true, {{1000, 0, 0}, {1000, 4, 500}}}, {false, {{2000, 1, 300}}}});
    auto s = play();
    ASSERT_EQ(ordered(*s).size(), 1u);
    EXPECT_TRUE(ordered(*s)[0]->mustPress);
    EXPECT_EQ(PlayState::cpuStrums->length, 0);
    EXPECT_EQ(PlayState::strumLineNotes->length, 4);
}

TEST_F(PlayStateChartTest, StrumArrowsStandAtTheirLanesAndFadeIn) {
    SongSession::current().SONG = chart("No Folder", 120, {{true, {}}});
    auto s = play();
    ASSERT_EQ(PlayState::strumLineNotes->length, 8);
    const double xs[8] = {50, 162, 274, 386, 690, 802, 914, 1026};
    for (int i = 0; i < 8; ++i) {
        const auto& a = PlayState::strumLineNotes->members[static_cast<size_t>(i)];
        EXPECT_DOUBLE_EQ(a->x, xs[i]) << i;
        EXPECT_EQ(a->ID, i % 4);
        EXPECT_EQ(a->animation->get_curAnim()->name, "static");
    }
    EXPECT_EQ(PlayState::cpuStrums->members[0], PlayState::strumLineNotes->members[0]);
    EXPECT_EQ(PlayState::playerStrums->members[0], PlayState::strumLineNotes->members[4]);
    const auto& last = PlayState::playerStrums->members[3];
    EXPECT_DOUBLE_EQ(last->y, 40) << "ten pixels up, waiting";
    EXPECT_DOUBLE_EQ(last->alpha, 0);
    for (int i = 0; i < 60; ++i) frame();  // about 1 s: lane 3 has not started yet
    EXPECT_DOUBLE_EQ(last->alpha, 0);
    for (int i = 0; i < 75; ++i) frame();  // past 2.1 s: in place
    EXPECT_DOUBLE_EQ(last->y, 50);
    EXPECT_DOUBLE_EQ(last->alpha, 1);
}

TEST_F(PlayStateChartTest, StoryModeShowsArrowsAtOnceAndOptimizedModeMovesThePlayersLeft) {
    SongSession::current().isStoryMode = true;
    setSaved("optimize", true);
    SongSession::current().SONG = chart("No Folder", 120, {{true, {}}});
    play();
    const double xs[4] = {415, 527, 639, 751};
    for (int i = 0; i < 4; ++i) {
        const auto& a = PlayState::playerStrums->members[static_cast<size_t>(i)];
        EXPECT_DOUBLE_EQ(a->x, xs[i]);
        EXPECT_DOUBLE_EQ(a->y, 50);
        EXPECT_DOUBLE_EQ(a->alpha, 1);
    }
}

TEST_F(PlayStateChartTest, PixelArrowsConfirmTheUpLaneAtTwelveFramesASecond) {
    SongSession::current().SONG = chart("No Folder", 120, {{true, {}}});
    SongSession::current().SONG.set("noteStyle", std::string("pixel"));
    Paths::setCurrentLevel("week6");  // the arrows are looked up at the week's level
    play();
    for (int i = 0; i < 4; ++i) {
        const auto& a = PlayState::playerStrums->members[static_cast<size_t>(i)];
        EXPECT_EQ(a->frameWidth, 17);
        EXPECT_DOUBLE_EQ(a->animation->getByName("confirm")->frameRate, i == 2 ? 12 : 24) << i;
        EXPECT_FALSE(a->antialiasing);
    }
}

// A chart's song name with a line break, through the song's start (its offset marker, its music):
// the log shows the name escaped, and no line of it starts with the text after the break.
TEST_F(PlayStateChartTest, ASongNameWithALineBreakStartsNoLogLine) {
    const std::string forged = "forged-song-line-from-a-chart";
    SongSession::current().SONG = chart("X\n" + forged, 120, {{true, {{1000, 0, 0}}}});
    log.clear();
    auto s = play();
    bool named = false;
    for (const std::string& message : log) {
        named = named || message.find("x\\n" + forged) != std::string::npos;
        for (std::size_t from = 0, end = 0; end != std::string::npos; from = end + 1) {
            end = message.find('\n', from);
            const std::string line = message.substr(from, end - from);
            EXPECT_NE(line.rfind(forged, 0), 0u) << message;
            // Each site escapes the name whole: the break does not reach the log as one.
            EXPECT_NE(line.rfind(platform::kTraceContinuation + forged, 0), 0u) << message;
        }
    }
    EXPECT_TRUE(named) << "the offset marker's line names the song, escaped";
}

// The offset marker of a song's data folder, on a content root of the test's own.
class OffsetMarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("qvg-marker-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "data");
        platform::ContentPaths::setRoot(root);
        SongSession::current().songOffset = 0;
        platform::setTraceSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        platform::setTraceSink(nullptr);
        platform::ContentPaths::reset();
        SongSession::current().songOffset = 0;
        fs::remove_all(root);
    }
    void files(const std::string& folder, const std::vector<std::string>& names) {
        fs::create_directories(root / "data" / folder);
        for (const auto& n : names) std::ofstream(root / "data" / folder / n) << "";
    }
    std::vector<std::string> listing(const std::string& folder) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(root / "data" / folder))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    int count(const std::string& part) const {
        return static_cast<int>(std::count_if(
            log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

    fs::path root;
    std::vector<std::string> log;
    PlayState state;
};

TEST_F(OffsetMarkerTest, AMarkerAmongOtherFilesIsReadAndNothingIsWritten) {
    files("tune", {"a.json", "12.5.offset", "b.json"});
    state.noteField().readOffsetMarker("tune");
    EXPECT_DOUBLE_EQ(SongSession::current().songOffset, 12.5);
    EXPECT_EQ(count("Found offset file: "), 1);
    EXPECT_EQ(listing("tune").size(), 3u);
    files("minus", {"-8.offset"});
    state.noteField().readOffsetMarker("minus");
    EXPECT_DOUBLE_EQ(SongSession::current().songOffset, -8);
}

TEST_F(OffsetMarkerTest, ASongWithoutMarkerPlaysWithNoOffsetAndGetsAZeroMarker) {
    files("first", {"20.offset", "first.json"});
    state.noteField().readOffsetMarker("first");
    EXPECT_DOUBLE_EQ(SongSession::current().songOffset, 20);
    files("second", {"second.json", "second-hard.json"});
    state.noteField().readOffsetMarker("second");
    EXPECT_DOUBLE_EQ(SongSession::current().songOffset, 0) << "the last song's offset does not carry over";
    EXPECT_EQ(listing("second"), (std::vector<std::string>{"0.offset", "second-hard.json", "second.json"}));
    EXPECT_EQ(count("Offset file not found. Creating one @: "), 1);
    files("empty", {});
    state.noteField().readOffsetMarker("empty");
    EXPECT_TRUE(listing("empty").empty()) << "a folder without files gets no marker";
}

TEST_F(OffsetMarkerTest, AMarkerThatIsNoNumberIsIgnoredWithALogLine) {
    files("odd", {"soon.offset", "odd.json"});
    SongSession::current().songOffset = 30;
    state.noteField().readOffsetMarker("odd");
    EXPECT_DOUBLE_EQ(SongSession::current().songOffset, 0);
    EXPECT_EQ(count("Offset file is not a number, ignored: "), 1);
    EXPECT_EQ(count("Found offset file"), 0);
}

TEST_F(OffsetMarkerTest, FolderNamesThatAreNoPlainNameAreRefused) {
    fs::create_directories(root / "outside");
    std::ofstream(root / "outside" / "x.json") << "";
    for (const std::string bad : {"../outside", "a/b", "..", "a\\b", "/tmp", ""}) {
        log.clear();
        SongSession::current().songOffset = 5;
        state.noteField().readOffsetMarker(bad);
        EXPECT_DOUBLE_EQ(SongSession::current().songOffset, 0) << bad;
        EXPECT_EQ(count("Song folder name refused"), 1) << bad;
    }
    EXPECT_FALSE(fs::exists(root / "outside" / "0.offset"));
    EXPECT_FALSE(fs::exists(root / "0.offset"));
}

TEST_F(OffsetMarkerTest, AFolderThatCannotBeListedIsLogged) {
    state.noteField().readOffsetMarker("missing");
    EXPECT_EQ(count("Offset folder cannot be listed: "), 1);
    EXPECT_DOUBLE_EQ(SongSession::current().songOffset, 0);
}

}  // namespace
