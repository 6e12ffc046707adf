#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chart/Song.h"
#include "content/ContentTable.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxSave.h"
#include "menus/LoadingState.h"
#include "play/DialogueBox.h"
#include "play/GameOverSubstate.h"
#include "play/HitGraph.h"
#include "play/NoteField.h"
#include "play/PauseSubState.h"
#include "play/PlayState.h"
#include "play/ResultsScreen.h"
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

// Each kind of run started after each kind on one session: the new run sees only what its own
// start hands it, whatever the last run set or left (a story's playlist and totals, a replay, an
// offset test, the records and the camera target). The gallery's flag and the highest combo live on.
TEST(SongSession, EachKindOfRunStartsAfreshAfterEachKind) {
    using Kind = SongStart::Kind;
    const Kind kinds[] = {Kind::freeplay, Kind::story, Kind::gallery, Kind::replay, Kind::offsetTest};
    const char* names[] = {"free play", "story", "gallery", "replay", "offset test"};
    const auto story = [](Kind k) { return k == Kind::story || k == Kind::gallery; };
    const auto startOf = [](Kind kind, double bpm, int32_t week, std::vector<std::string> playlist,
                            std::shared_ptr<Replay> replay) {
        return SongStart{.kind = kind,
                         .chart = loaded(bpm),
                         .difficulty = week % 3,
                         .week = week,
                         .playlist = std::move(playlist),
                         .replay = std::move(replay)};
    };
    for (size_t a = 0; a < std::size(kinds); ++a)
        for (size_t b = 0; b < std::size(kinds); ++b) {
            SCOPED_TRACE(std::string(names[a]) + ", then " + names[b]);
            const Kind first = kinds[a], next = kinds[b];
            SongSession s;
            auto oldReplay = std::make_shared<Replay>("old", 10);
            s.start(startOf(first, 90, 5, {"Old", "Older"}, oldReplay));
            // What the first run's songs leave behind.
            s.judged = {.sicks = 3, .goods = 2, .bads = 1, .shits = 1, .misses = 4};
            s.highestCombo = 12;
            s.campaignScore = 900;
            s.campaignMisses = 4;
            s.saveNotes = {{500, 0, 1, 12, 512}};
            s.saveJudge = {"sick"};
            s.replayAna.anaArray.emplace_back();
            s.repPresses = 4;
            s.repReleases = 3;
            s.prevCamFollow = std::make_shared<flixel::FlxObject>();
            if (first != Kind::replay) s.rep = std::make_shared<Replay>("na", 10);

            auto newReplay = std::make_shared<Replay>("new", 10);
            s.start(startOf(next, 150, 4, {"Run", "Next"}, newReplay));
            EXPECT_EQ(s.SONG.get("song").stringOr(""), "Run");
            EXPECT_DOUBLE_EQ(s.chart().bpm, 150);
            EXPECT_EQ(s.storyDifficulty, 1);
            EXPECT_EQ(s.storyWeek, 4);
            EXPECT_EQ(s.isStoryMode, story(next));
            const std::vector<std::string> playlist =
                story(next) ? std::vector<std::string>{"Run", "Next"} : std::vector<std::string>{};
            EXPECT_EQ(s.storyPlaylist, playlist);
            EXPECT_EQ(s.campaignScore, 0);
            EXPECT_EQ(s.campaignMisses, 0);
            EXPECT_EQ(s.judged.sicks + s.judged.goods + s.judged.bads + s.judged.shits + s.judged.misses, 0);
            EXPECT_EQ(s.loadRep, next == Kind::replay);
            EXPECT_EQ(s.rep, next == Kind::replay ? newReplay : nullptr);
            EXPECT_EQ(s.switches.botPlay, next == Kind::replay) << "only a replay is played by the bot";
            EXPECT_EQ(s.offsetTesting, next == Kind::offsetTest);
            EXPECT_EQ(s.quillonthingidk, first == Kind::gallery || next == Kind::gallery);
            EXPECT_EQ(s.highestCombo, 12);
            EXPECT_TRUE(s.saveNotes.empty() && s.saveJudge.empty() && s.replayAna.anaArray.empty());
            EXPECT_EQ(s.repPresses + s.repReleases, 0);
            EXPECT_EQ(s.prevCamFollow, nullptr);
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

// The pause menu, the game-over screen, the results, the hit graph, the dialogue box and the
// loading screen read the run of the song screen that opened them, not the installed one.
TEST_F(SongSessionSwitches, TheScreensASongOpensReadTheSessionTheyAreHanded) {
    SongSession& installed = SongSession::current();
    installed.SONG = chart("Installed", 120, {}, 1);
    installed.songOffset = 3;
    installed.judged.sicks = 1;
    SongSession handed;
    handed.SONG = chart("Handed", 120, {}, 1);
    handed.storyDifficulty = 2;
    handed.songOffset = 7;
    handed.curStage = "school";
    handed.judged.sicks = 9;
    handed.storyWeek = 3;

    auto pause = std::make_shared<PauseSubState>(0, 0, handed);
    EXPECT_NE(pause->perSongOffset->text.find(": 7 -"), std::string::npos) << pause->perSongOffset->text;
    EXPECT_NE(PauseSubState::offsetFolder(handed).find("handed"), std::string::npos);
    pause->destroy();

    const auto savedCharacter = GameOverSubstate::makeCharacter;
    GameOverSubstate::makeCharacter = [](double x, double y, const std::string&) {
        return std::make_shared<flixel::FlxSprite>(x, y);
    };
    EXPECT_EQ(std::make_shared<GameOverSubstate>(0, 0, handed)->daBf, "bf-pixel-dead");
    GameOverSubstate::makeCharacter = savedCharacter;

    const ResultsScreen results(handed);
    EXPECT_NE(results.comboLine(0, 100).find("Sicks - 9"), std::string::npos);
    EXPECT_NE(results.settingsLine().find("Played on Handed HARD"), std::string::npos)
        << results.settingsLine();

    // The hit graph reads the handed run's replay (ten safe frames: 166 ms), the dialogue box the
    // handed run's song (the school week's first; the installed one plays no school song).
    installed.rep = std::make_shared<Replay>("installed.marroReplay", 10);
    installed.rep->replay = platform::Dynamic::parseJson(R"({"sf": 2})");
    handed.rep = std::make_shared<Replay>("handed.marroReplay", 10);
    handed.rep->replay = platform::Dynamic::parseJson(R"({"sf": 10})");
    EXPECT_DOUBLE_EQ(HitGraph(0, 0, 495, 240, handed).maxValue, 166 + 95);
    handed.SONG.set("song", platform::Dynamic(std::string(content::kWeeks[6].songs[0])));
    EXPECT_EQ(DialogueBox(handed).song(), 0);
    EXPECT_EQ(DialogueBox(installed).song(), -1);
    handed.SONG.set("song", platform::Dynamic(std::string("Handed")));

    auto song = std::make_shared<PlayState>(handed);
    EXPECT_EQ(LoadingState::getSongPath(handed), Paths::inst("Handed"));
    const auto level = Paths::currentLevel;
    EXPECT_EQ(LoadingState::getNextState(song, handed), song);
    EXPECT_EQ(Paths::currentLevel, "week3");
    Paths::currentLevel = level;
}

}  // namespace
