#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chart/Song.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxSave.h"
#include "play/NoteField.h"
#include "play/SongHud.h"
#include "play/SongSession.h"
#include "scoring/Replay.h"
#include "tests/source/play/FakeSongScreen.h"
#include "tests/source/play/SongFixture.h"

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
        // What the last run recorded and handed on.
        s.saveNotes = {{500, 0, 1, 12, 512}};
        s.saveJudge = {"sick"};
        s.replayAna.anaArray.emplace_back();
        s.repPresses = 4;
        s.repReleases = 3;
        s.prevCamFollow = std::make_shared<flixel::FlxObject>();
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
        // Every run starts with no records and no camera target handed on.
        EXPECT_TRUE(s.saveNotes.empty() && s.saveJudge.empty() && s.replayAna.anaArray.empty()) << kind;
        EXPECT_EQ(s.repPresses + s.repReleases, 0) << kind;
        EXPECT_EQ(s.prevCamFollow, nullptr) << kind;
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

// The session's switches as the song's parts see them through their views, on a stand-in screen.
class SongSessionSwitches : public SongFixture {
protected:
    void save(const char* key, platform::Dynamic value) { flixel::FlxG::save->data.set(key, value); }
};

// A start reads the switches from the saved settings; a replay's run plays with the replay's own
// scroll direction and note speed, by the bot. The note field and the HUD see what the start set.
TEST_F(SongSessionSwitches, TheSwitchesAStartSetsAreWhatThePartsSee) {
    using Kind = SongStart::Kind;
    struct Case {
        const char* name;
        Kind kind;
        bool savedDown, savedOptimize, savedBot;
        double savedSpeed;
        // Expected through the parts.
        bool down, optimize, botLabel;
        double speed;
    };
    const Case cases[] = {
        {"free play, saved settings", Kind::freeplay, true, true, true, 3, true, true, true, 3},
        {"free play, plain", Kind::freeplay, false, false, false, 1, false, false, false, 2},
        {"replay over plain settings", Kind::replay, false, false, false, 3, true, false, false, 2.5},
        {"replay over downscroll", Kind::replay, true, true, true, 1, false, true, false, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save("downscroll", c.savedDown);
        save("optimize", c.savedOptimize);
        save("botplay", c.savedBot);
        save("scrollSpeed", c.savedSpeed);
        auto replay = std::make_shared<Replay>("na", 10);
        // The recorded run's own direction and speed, which a free play run does not read.
        replay->replay.set("isDownscroll", c.down);
        replay->replay.set("noteSpeed", c.speed);
        auto record = chart("Seen", 120, {{true, {{1000, 0, 0}}}}, 2);
        record.set("player1", "bf");
        record.set("player2", "dad");
        FakeSongScreen view;
        view.run.start({.kind = c.kind,
                        .chart = {record, Chart::fromRecord(record)},
                        .difficulty = 1,
                        .week = 0,
                        .playlist = {},
                        .replay = replay});
        EXPECT_EQ(view.run.switches.botPlay, c.savedBot || c.kind == Kind::replay);
        EXPECT_DOUBLE_EQ(view.run.songSpeed(), c.speed) << "a switch of 1 plays the chart's 2";

        NoteField field{view};
        field.createStrumLines();
        field.generateStaticArrows(0);
        field.generateStaticArrows(1);
        EXPECT_DOUBLE_EQ(field.strumLine->y, c.down ? flixel::FlxG::height - 165 : 50);
        EXPECT_EQ(field.cpuStrums->length, c.optimize ? 0 : 4)
            << "the optimised scene has no opponent strums";
        SongHud hud{view};
        hud.build();
        EXPECT_EQ(std::count(view.scene.begin(), view.scene.end(), hud.botPlayState), c.botLabel ? 1 : 0)
            << "BOTPLAY for the player's bot, not for a replay";
        field.destroy();
    }
}

}  // namespace
