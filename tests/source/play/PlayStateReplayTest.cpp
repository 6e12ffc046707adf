#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SongFixture.h"
#include "chart/Song.h"
#include "engine/core/FlxG.h"
#include "engine/text/FlxText.h"
#include "play/PlayState.h"
#include "play/ResultsScreen.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "tests/source/HeldDecode.h"

namespace {

// What a run ends with, and how each of the player's notes went.
struct Figures {
    int32_t sicks = 0, goods = 0, bads = 0, shits = 0, misses = 0, highestCombo = 0, score = 0;
    double accuracy = 0, health = 0;
    std::vector<std::string> notes;  // per player note in chart order: its rating, or "-" unhit
};

void expectSame(const Figures& run, const Figures& back) {
    EXPECT_EQ(back.sicks, run.sicks);
    EXPECT_EQ(back.goods, run.goods);
    EXPECT_EQ(back.bads, run.bads);
    EXPECT_EQ(back.shits, run.shits);
    EXPECT_EQ(back.misses, run.misses);
    EXPECT_EQ(back.highestCombo, run.highestCombo);
    EXPECT_EQ(back.score, run.score);
    EXPECT_DOUBLE_EQ(back.accuracy, run.accuracy);
    EXPECT_NEAR(back.health, run.health, 1e-9);
    EXPECT_EQ(back.notes, run.notes);
}

class PlayStateReplayTest : public SongFixture {
protected:
    void SetUp() override {
        SongFixture::SetUp();
        home_ = std::filesystem::temp_directory_path() / ("qvg-replay-" + std::to_string(::getpid()));
        std::filesystem::create_directories(home_ / "assets" / "replays");
        oldCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(home_);
    }
    void TearDown() override {
        std::filesystem::current_path(oldCwd_);
        std::filesystem::remove_all(home_);
        SongFixture::TearDown();
    }

    struct Press {
        double at;
        uint32_t keyCode;
        bool down;
    };

    // Runs the song screen to its end with these presses, and reads the figures. The presses
    // start once the scene is built: the clock of a screen still waiting for its pictures is
    // not yet the song's.
    Figures runToEnd(const std::shared_ptr<PlayState>& song, const std::vector<Press>& script) {
        untilBuilt(song);
        size_t next = 0;
        EXPECT_TRUE(untilEnded(song, [&] {
            while (next < script.size() && Conductor::songPosition >= script[next].at) {
                key(script[next].keyCode, script[next].down);
                ++next;
            }
            frame();
        }));
        Figures f{SongSession::current().judged.sicks,
                  SongSession::current().judged.goods,
                  SongSession::current().judged.bads,
                  SongSession::current().judged.shits,
                  SongSession::current().judged.misses,
                  SongSession::current().highestCombo,
                  song->songScore,
                  song->accuracy,
                  song->health,
                  {}};
        for (const auto& n : song->noteField().songNotes)
            if (n->mustPress) f.notes.push_back(n->wasGoodHit ? n->rating : "-");
        return f;
    }

    // A song screen of its own characters (play() keeps characters left in the statics).
    std::shared_ptr<PlayState> playFresh() {
        SongSession::current().dad.reset();
        SongSession::current().gf.reset();
        SongSession::current().boyfriend.reset();
        return play();
    }

    // The same switched to while a picture of the song is still being decoded on a worker, which
    // goes on for two seconds of frames: the screen waits, its clock where the last song left it,
    // then builds its scene once the picture is done.
    std::shared_ptr<PlayState> playFreshWhileDecoding() {
        SongSession::current().dad.reset();
        SongSession::current().gf.reset();
        SongSession::current().boyfriend.reset();
        std::shared_ptr<PlayState> song;
        {
            testsupport::HeldDecode held;
            const double lastSongsClock = Conductor::songPosition;
            song = switchToSong();
            for (int i = 0; i < 120; ++i) frame();
            EXPECT_FALSE(song->generatedMusic) << "nothing built while the pictures decode";
            EXPECT_EQ(Conductor::songPosition, lastSongsClock) << "the clock waits with the scene";
        }
        untilBuilt(song);
        EXPECT_TRUE(song->generatedMusic);
        return song;
    }

    // One note in each lane, two at once, then a hold: every kind of judgement a run can record.
    static platform::Dynamic sevenNotes(const std::string& title) {
        return chart(title, 120,
                     {{true,
                       {{1000, 0, 0},
                        {1500, 1, 0},
                        {2000, 2, 0},
                        {2500, 3, 0},
                        {3000, 0, 0},
                        {3000, 3, 0},
                        {3500, 0, 500}}}});
    }

    std::filesystem::path home_, oldCwd_;
};

constexpr uint32_t L = 37, D = 40, U = 38, R = 39;

// Every run is recorded, read back from its file and played back: the same counts, combo,
// score, both accuracy models, health, and the same judgement for every note. A case per
// accuracy model.
class EveryRunPlaysBack : public PlayStateReplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryRunPlaysBack, ToTheSameResults) {
    struct Case {
        const char* name;
        std::vector<Press> presses;
        bool bot = false;
        double scrollSpeed = 1;
        int32_t safeFrames = 10;
    };
    auto tap = [](double at, uint32_t k) { return std::vector<Press>{{at, k, true}, {at + 30, k, false}}; };
    auto join = [](std::initializer_list<std::vector<Press>> parts) {
        std::vector<Press> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        std::sort(all.begin(), all.end(), [](const Press& a, const Press& b) { return a.at < b.at; });
        return all;
    };
    const std::vector<Case> cases = {
        {"all hit", join({tap(1000, L),
                          tap(1500, D),
                          tap(2000, U),
                          tap(2500, R),
                          tap(3000, L),
                          tap(3000, R),
                          {{3500, L, true}, {4200, L, false}}})},
        {"early and late of every rating", join({tap(1000 - 20, L),
                                                 tap(1500 + 60, D),
                                                 tap(2000 - 70, U),
                                                 tap(2500 + 115, R),
                                                 tap(3000 - 120, L),
                                                 tap(3000 + 150, R),
                                                 {{3500 - 150, L, true}, {4200, L, false}}})},
        {"misses", join({tap(1000, L), tap(2000, U), tap(3000, R)})},
        {"a dropped hold", join({tap(1000, L),
                                 tap(1500, D),
                                 tap(2000, U),
                                 tap(2500, R),
                                 tap(3000, L),
                                 tap(3000, R),
                                 {{3500, L, true}, {3650, L, false}}})},
        {"bot", {}, true},
        {"scroll speed and safe frames",
         join({tap(1000 + 40, L),
               tap(1500 - 40, D),
               tap(2000, U),
               tap(2500 + 70, R),
               tap(3000, L),
               {{3500, L, true}, {4200, L, false}}}),
         false, 2.4, 6},
    };
    const int accuracyMod = GetParam();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " accuracy model " + std::to_string(accuracyMod));
        for (const auto& f : std::filesystem::directory_iterator(home_ / "assets" / "replays"))
            std::filesystem::remove(f.path());
        PlayState::resetStatics();
        SongSession::current().SONG = sevenNotes("Replay Run");
        setSaved("accuracyMod", accuracyMod);
        setSaved("botplay", c.bot);
        setSaved("scrollSpeed", c.scrollSpeed);
        setSaved("frames", c.safeFrames);
        Conductor::safeFrames = c.safeFrames;
        Conductor::recalculateTimings();
        const Figures run = runToEnd(playFresh(), c.presses);
        ASSERT_TRUE(SongSession::current().rep);
        const std::string file = SongSession::current().rep->path;
        ASSERT_NE(file, "na") << "the run was written";

        // Played back from the file, with the settings of a different player.
        setSaved("botplay", false);
        setSaved("scrollSpeed", 1);
        setSaved("frames", 10);
        Conductor::safeFrames = 10;
        Conductor::recalculateTimings();
        Replay::waitForWrites();  // the run's file is written on a worker, as the results screen waits
        SongSession::current().rep = Replay::LoadReplay(file, Conductor::safeFrames);
        SongSession::current().loadRep = true;
        const Figures back = runToEnd(playFresh(), {});
        expectSame(run, back);
        const auto unhit = std::count(run.notes.begin(), run.notes.end(), "-");
        const std::string name = c.name;
        if (name == "all hit" || name == "bot") EXPECT_EQ(unhit, 0);
        if (name == "misses" || name == "a dropped hold") EXPECT_GT(unhit, 0);
        Conductor::safeFrames = 10;
        Conductor::recalculateTimings();
    }
}

INSTANTIATE_TEST_SUITE_P(BothAccuracyModels, EveryRunPlaysBack, ::testing::Values(0, 1));

// A song started, or its replay watched, while the song's pictures are still being decoded (as on
// a slow machine): the run judges as one started at once, and the replay plays its judgements
// back all the same.
TEST_F(PlayStateReplayTest, RunsAndReplaysThatWaitForTheirPicturesJudgeTheSame) {
    const std::vector<Press> presses = {{1000 - 20, L, true},  {1030, L, false},     {1500 + 60, D, true},
                                        {1590, D, false},      {2000 - 70, U, true}, {1960, U, false},
                                        {2500 + 115, R, true}, {2645, R, false},     {3000, L, true},
                                        {3000, R, true},       {3030, L, false},     {3030, R, false},
                                        {3500 - 150, L, true}, {4200, L, false}};
    std::optional<Figures> atOnce;
    for (const bool runWaits : {false, true}) {
        SCOPED_TRACE(runWaits ? "the run waited for its pictures" : "the replay waited for its pictures");
        for (const auto& f : std::filesystem::directory_iterator(home_ / "assets" / "replays"))
            std::filesystem::remove(f.path());
        PlayState::resetStatics();
        SongSession::current().SONG = sevenNotes("Replay Wait");
        Conductor::songPosition = 4321;  // where a song that ended leaves the clock
        const Figures run = runToEnd(runWaits ? playFreshWhileDecoding() : playFresh(), presses);
        if (atOnce)
            expectSame(*atOnce, run);
        else
            atOnce = run;
        EXPECT_GT(run.sicks, 0);
        ASSERT_TRUE(SongSession::current().rep);
        const std::string file = SongSession::current().rep->path;
        ASSERT_NE(file, "na") << "the run was written";

        Replay::waitForWrites();  // the run's file is written on a worker, as the results screen waits
        SongSession::current().rep = Replay::LoadReplay(file, Conductor::safeFrames);
        SongSession::current().loadRep = true;
        const Figures back = runToEnd(runWaits ? playFresh() : playFreshWhileDecoding(), {});
        expectSame(run, back);
    }
}

// The real road: the bot plays the shipped song, the results open over it, F1 plays the replay
// just written through a new song screen to the same results.
TEST_F(PlayStateReplayTest, BotRunThenResultsThenF1ReplaysTheRun) {
    SongSession::current().SONG = Song::loadFromJson("warmup", "Warmup");
    setSaved("botplay", true);
    setSaved("scoreScreen", true);
    auto first = play();
    Figures run = runToEnd(first, {});
    for (int i = 0; i < 5 && !first->subState; ++i) frame();
    auto results = std::dynamic_pointer_cast<ResultsScreen>(first->subState);
    ASSERT_TRUE(results);
    // Up to the rank, which names bot play only for the run itself.
    const std::string summary = results->comboText->text.substr(0, results->comboText->text.find("%"));
    EXPECT_NE(summary.find("Highest Combo: " + std::to_string(run.sicks)), std::string::npos) << summary;
    EXPECT_EQ(run.misses, 0);

    key(112, true);  // F1
    frame();
    key(112, false);
    std::shared_ptr<PlayState> second;
    testsupport::waitUntil(
        [&] {
            auto s = std::dynamic_pointer_cast<PlayState>(flixel::FlxG::get_state());
            if (s && s != first) second = s;
            return second != nullptr;
        },
        [&] { frame(); });
    ASSERT_TRUE(second) << "F1 opens the song again";
    EXPECT_TRUE(SongSession::current().loadRep);
    first.reset();
    const Figures back = runToEnd(second, {});
    expectSame(run, back);
    for (int i = 0; i < 5 && !second->subState; ++i) frame();
    auto again = std::dynamic_pointer_cast<ResultsScreen>(second->subState);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->comboText->text.substr(0, again->comboText->text.find("%")), summary)
        << "the same results";
    EXPECT_FALSE(logged("[9600")) << "no line per replayed note";
}

}  // namespace
