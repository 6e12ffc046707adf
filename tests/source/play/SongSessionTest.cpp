#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/Song.h"
#include "play/SongSession.h"
#include "scoring/Replay.h"

namespace {

LoadedChart loaded(double bpm) {
    return Song::parse(
        R"({"song":{"song":"Run","bpm":)" + std::to_string(bpm) +
        R"(,"notes":[{"lengthInSteps":16,"mustHitSection":true,"sectionNotes":[[500,0,0]]}]}})");
}

TEST(SongSession, OneCallStartsEachKindOfRun) {
    using Kind = SongStart::Kind;
    struct Case {
        Kind kind;
        bool story, gallery, replaying, offsetTest, countersZeroed;
    };
    const Case cases[] = {
        {Kind::freeplay, false, false, false, false, false},
        {Kind::story, true, false, false, false, true},
        {Kind::gallery, true, true, false, false, false},
        {Kind::replay, false, false, true, false, false},
        {Kind::offsetTest, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SongSession s;
        s.judged.sicks = 3;
        s.campaignScore = 900;
        s.storyPlaylist = {"old"};
        auto replay = std::make_shared<Replay>("na", 10);
        s.start({.kind = c.kind,
                 .chart = loaded(150),
                 .difficulty = 2,
                 .week = 4,
                 .playlist = {"Run", "Next"},
                 .replay = replay});
        const auto kind = static_cast<int>(c.kind);
        EXPECT_EQ(s.SONG.get("song").stringOr(""), "Run") << kind;
        EXPECT_DOUBLE_EQ(s.chart().bpm, 150) << kind;
        EXPECT_EQ(s.storyDifficulty, 2) << kind;
        EXPECT_EQ(s.storyWeek, 4) << kind;
        EXPECT_EQ(s.isStoryMode, c.story) << kind;
        EXPECT_EQ(s.quillonthingidk, c.gallery) << kind;
        EXPECT_EQ(s.loadRep, c.replaying) << kind;
        EXPECT_EQ(s.rep == replay, c.replaying) << kind;
        EXPECT_EQ(s.offsetTesting, c.offsetTest) << kind;
        EXPECT_EQ(s.judged.sicks, c.countersZeroed ? 0 : 3) << kind;
        // A story's run starts its playlist and its score afresh.
        const std::vector<std::string> playlist =
            c.story ? std::vector<std::string>{"Run", "Next"} : std::vector<std::string>{"old"};
        EXPECT_EQ(s.storyPlaylist, playlist) << kind;
        EXPECT_EQ(s.campaignScore, c.story ? 0 : 900) << kind;
    }
}

TEST(SongSession, TheLoadersChartIsKeptUntilTheRecordIsReplaced) {
    SongSession s;
    s.setChart(loaded(120));
    const Chart* first = &s.chart();
    EXPECT_DOUBLE_EQ(first->bpm, 120);
    EXPECT_EQ(first->noteCount, 1u);
    EXPECT_TRUE(first->validScore) << "the loader's mark is on the typed chart too";
    EXPECT_EQ(&s.chart(), first) << "asked again, the same chart";

    // A record put in its place (by name, or by the editor) is typed when the song asks for it.
    s.SONG = loaded(90).record;
    EXPECT_DOUBLE_EQ(s.chart().bpm, 90);
    s.setChart(platform::Dynamic(loaded(60).record));
    EXPECT_DOUBLE_EQ(s.chart().bpm, 60);

    // Empty: a chart of nothing, never a failure.
    s.reset();
    EXPECT_TRUE(s.SONG.isNull());
    EXPECT_EQ(s.chart().noteCount, 0u);
}

}  // namespace
