#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SongFixture.h"
#include "chart/Song.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSubState.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "menus/FreeplayState.h"
#include "play/GameOverSubstate.h"
#include "play/PlayState.h"
#include "play/ResultsScreen.h"
#include "scoring/Highscore.h"
#include "scoring/Ratings.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"

namespace {

using PlayStateSongTest = SongFixture;

// The bot plays the shipped introductory song from create to its end on the frame clock: the
// countdown sounds one beat apart before the start, every player note "sick", every hold piece
// counted, the score line, the replay written with an entry per judged note, the high score
// saved, and the results asked for. At every delivered step the clock stays on the music.
TEST_F(PlayStateSongTest, BotPlaysTheShippedSongFromCreateToItsEnd) {
    const auto home = std::filesystem::temp_directory_path() / ("qvg-song-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "assets" / "replays");
    const auto oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(home);
    Highscore::reset();
    SongSession::current().SONG = Song::loadFromJson("warmup", "Warmup");
    setSaved("botplay", true);
    setSaved("accuracyMod", 0);
    setSaved("scoreScreen", true);

    int32_t heads = 0, pieces = 0;
    const double step = 60000.0 / SongSession::current().SONG.get("bpm").asFloat() / 4;
    const auto& sections = SongSession::current().SONG.get("notes");
    for (size_t s = 0; s < sections.size(); ++s) {
        const bool mustHit = sections.at(s).get("mustHitSection").asBool();
        const auto& entries = sections.at(s).get("sectionNotes");
        for (size_t e = 0; e < entries.size(); ++e) {
            const auto& n = entries.at(e);
            if ((n.at(1).asFloat() > 3) != mustHit) {
                ++heads;
                pieces += static_cast<int32_t>(std::floor(n.at(2).asFloat() / step));
            }
        }
    }
    ASSERT_GT(heads, 20);
    ASSERT_GT(pieces, 0);

    auto song = play();
    EXPECT_TRUE(song->startedCountdown);
    std::vector<double> tickAt;
    int32_t lastStep = song->curStep;
    double worstGap = 0;
    for (int i = 0; i < 6000 && !song->get_songEnded(); ++i) {
        const int32_t ticks = song->countdownTicks;
        frame();
        if (song->countdownTicks != ticks) tickAt.push_back(Conductor::songPosition);
        const auto music = flixel::FlxG::sound->music;
        if (song->curStep != lastStep && music && music->get_playing())
            worstGap = std::max(worstGap, std::abs(Conductor::songPosition - music->get_time()));
        lastStep = song->curStep;
    }
    ASSERT_TRUE(song->get_songEnded());
    ASSERT_EQ(tickAt.size(), 5u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(tickAt[i], -(4.0 - i) * Conductor::crochet, 20) << "countdown tick " << i;
    EXPECT_LE(worstGap, 20 + 1000.0 / 60) << "the vocals and clock follow the music";
    RecordProperty("largestClockToMusicGapMs", std::to_string(worstGap));
    EXPECT_GT(Conductor::songPosition, 60000) << "the song ran to the end of its music";
    EXPECT_EQ(SongSession::current().judged.sicks, heads);
    EXPECT_EQ(SongSession::current().judged.goods + SongSession::current().judged.bads +
                  SongSession::current().judged.shits + SongSession::current().judged.misses,
              0);
    EXPECT_EQ(song->songScore, 350 * heads);
    EXPECT_EQ(song->totalPlayed, heads + pieces);
    EXPECT_DOUBLE_EQ(song->accuracy, 100);
    EXPECT_EQ(song->hud().scoreTxt->text,
              Ratings::CalculateRanking(song->songScore, song->songScoreDef, song->nps, song->maxNPS,
                                        song->accuracy, SongSession::current().songState()));
    EXPECT_EQ(SongSession::current().saveNotes.size(), static_cast<size_t>(heads + pieces));
    EXPECT_EQ(Highscore::getScore("Warmup", 1), 0) << "bot play sets no high score";
    EXPECT_TRUE(logged("results screen requested"));
    size_t replays = 0;
    for (const auto& f : std::filesystem::directory_iterator(home / "assets" / "replays")) {
        ++replays;
        const auto written = Replay::LoadReplay(f.path().filename().string(), Conductor::safeFrames);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->replay.get("songNotes").size(), static_cast<size_t>(heads + pieces));
    }
    EXPECT_EQ(replays, 1u);
    frame();
    EXPECT_TRUE(std::dynamic_pointer_cast<ResultsScreen>(song->subState)) << "the results open over the song";
    std::filesystem::current_path(oldCwd);
    std::filesystem::remove_all(home);
    Highscore::reset();
}

// The shipped introductory song played by hand, every 7th note let pass: the results count the
// passed notes and the pieces of a passed hold as combo breaks, and the highest combo is the longest
// run of hits.
TEST_F(PlayStateSongTest, AHandPlayedSongSkippingEverySeventhNoteShowsItsResults) {
    const auto home = std::filesystem::temp_directory_path() / ("qvg-hand-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "assets" / "replays");
    const auto oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(home);
    Highscore::reset();
    SongSession::current().SONG = Song::loadFromJson("warmup", "Warmup");
    setSaved("accuracyMod", 0);
    setSaved("scoreScreen", true);
    auto song = play();

    struct Press {
        double at;
        int32_t lane;
        bool down;
    };
    std::vector<Press> script;
    int32_t head = 0;
    for (const auto& n : song->noteField().unspawnNotes) {
        if (!n->mustPress || n->isSustainNote) continue;
        if (head++ % 7 == 6) continue;
        const int32_t lane = n->noteData;
        // Held through its hold; a press in a lane still held lets go first.
        script.push_back({n->strumTime, lane, true});
        script.push_back({n->strumTime + n->sustainLength + 40, lane, false});
    }
    std::stable_sort(script.begin(), script.end(),
                     [](const Press& a, const Press& b) { return a.at < b.at; });
    std::array<bool, 4> down{};
    constexpr uint32_t kKeys[4] = {37, 40, 38, 39};
    size_t next = 0;
    for (int i = 0; i < 6000 && !song->get_songEnded(); ++i) {
        while (next < script.size() && Conductor::songPosition >= script[next].at) {
            const Press& p = script[next++];
            if (p.down && down[size_t(p.lane)]) key(kKeys[p.lane], false);
            if (!p.down && !down[size_t(p.lane)]) continue;
            key(kKeys[p.lane], p.down);
            down[size_t(p.lane)] = p.down;
        }
        frame();
    }
    ASSERT_TRUE(song->get_songEnded());
    frame();
    auto results = std::dynamic_pointer_cast<ResultsScreen>(song->subState);
    ASSERT_TRUE(results);
    frame();
    const std::string& text = results->comboText->text;
    EXPECT_NE(text.find("Sicks - 68\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Combo Breaks: 17\n"), std::string::npos) << text;
    // A passed note breaks the combo only once it leaves the window, so a note hit at the same
    // time as a passed one still joins the run before it: the longest run is 7.
    EXPECT_NE(text.find("Highest Combo: 7\n"), std::string::npos) << text;
    std::filesystem::current_path(oldCwd);
    std::filesystem::remove_all(home);
    Highscore::reset();
}

// Scripted arrow keys against a small chart (no audio: the clock runs on the frame time). Each
// press is made once the clock has reached its time, so its offset is known to within a frame.
TEST_F(PlayStateSongTest, ScriptedKeysScoreEveryJudgementExactly) {
    setSaved("accuracyMod", 0);
    setSaved("ghost", false);  // a keyboard press on nothing still costs nothing
    // No replay folder where the song runs: the replay cannot be written, the score still is.
    const auto home = std::filesystem::temp_directory_path() / ("qvg-keys-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    const auto oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(home);
    Highscore::reset();
    SongSession::current().SONG = chart("Key Practice", 120,
                                        {{true,
                                          {{1000, 0, 0},
                                           {2000, 1, 0},
                                           {3000, 2, 250},
                                           {4000, 3, 0},
                                           {5000, 0, 0},
                                           {6000, 1, 0},
                                           {7000, 0, 0},
                                           {7120, 0, 0}}}});
    SongSession::current().SONG.set("validScore", true);
    struct Press {
        double at;
        uint32_t keyCode;
        bool down;
        bool repeat = false;
    };
    const std::vector<Press> script = {
        {500, 39, true},   {520, 39, false},        // nothing there: no miss on the keyboard
        {1000, 37, true},  {1050, 37, false},       // sick
        {2000, 40, true},  {2050, 40, false},       // sick
        {3000, 38, true},  {3400, 38, false},       // sick, and both hold pieces
        {5100, 37, true},  {5150, 37, false},       // 100 ms late: bad
        {5930, 40, true},  {5980, 40, false},       // 70 ms early: good
        {7000, 37, true},  {7120, 37, true, true},  // sick; the auto-repeat hits nothing
        {7200, 37, false},
    };
    auto song = play();
    size_t next = 0;
    for (int i = 0; i < 1200 && !song->get_songEnded(); ++i) {
        while (next < script.size() && Conductor::songPosition >= script[next].at) {
            key(script[next].keyCode, script[next].down, script[next].repeat);
            ++next;
        }
        frame();
    }
    ASSERT_TRUE(song->get_songEnded());
    EXPECT_EQ(next, script.size());
    EXPECT_EQ(SongSession::current().judged.sicks, 4);
    EXPECT_EQ(SongSession::current().judged.goods, 1);
    EXPECT_EQ(SongSession::current().judged.bads, 1);
    EXPECT_EQ(SongSession::current().judged.shits, 0);
    EXPECT_EQ(SongSession::current().judged.misses, 2) << "the unpressed note and the one after the repeat";
    EXPECT_EQ(song->songScore, 4 * 350 + 200 + 0 - 2 * 10);
    EXPECT_EQ(song->songScoreDef, 4 * 350 + 200);
    EXPECT_EQ(song->totalPlayed, 6 + 2 + 2);
    EXPECT_DOUBLE_EQ(song->totalNotesHit, 4 + 0.75 + 0.5 + 2);
    EXPECT_DOUBLE_EQ(song->accuracy, 72.5);
    EXPECT_NEAR(song->health, 1 + 4 * 0.1 + 0.04 - 0.06 - 2 * (0.075 + 0.04), 1e-9);
    EXPECT_EQ(song->combo, 0);
    EXPECT_EQ(SongSession::current().highestCombo, 2)
        << "the longest run of hits less one: raised before each hit adds";
    ASSERT_EQ(SongSession::current().saveJudge.size(), 10u);
    EXPECT_EQ(
        std::count(SongSession::current().saveJudge.begin(), SongSession::current().saveJudge.end(), "miss"),
        2);
    EXPECT_TRUE(logged("Replay not saved"));
    EXPECT_EQ(Highscore::getScore("Key-Practice", 1), song->songScore);
    std::filesystem::current_path(oldCwd);
    std::filesystem::remove_all(home);
    Highscore::reset();
}

}  // namespace

namespace {

// Nobody plays: the notes pass as misses until the health runs out and the game-over screen
// opens over the frozen song.
TEST_F(PlayStateSongTest, WithNoInputTheMissesEndInGameOver) {
    SongSession::current().SONG = Song::loadFromJson("warmup", "Warmup");
    auto song = play();
    for (int i = 0; i < 6000 && !logged("game over requested"); ++i) frame();
    EXPECT_TRUE(logged("game over requested"));
    EXPECT_GT(SongSession::current().judged.misses, 0);
    EXPECT_TRUE(song->paused);
    EXPECT_TRUE(SongSession::current().boyfriend->stunned);
    frame();
    EXPECT_TRUE(std::dynamic_pointer_cast<GameOverSubstate>(song->subState));
    EXPECT_FALSE(flixel::FlxG::sound->music && flixel::FlxG::sound->music->get_playing());
}

}  // namespace

namespace {

// Frames of 8 to 25 ms in an uneven order, the music mixed for exactly as long as each frame
// lasted: at every delivered step the clock is within the resync margin (20 ms) plus that frame
// of the music, however the frame times vary.
TEST_F(PlayStateSongTest, UnevenFramesKeepTheClockOnTheMusic) {
    SongSession::current().SONG = Song::loadFromJson("warmup", "Warmup");
    setSaved("botplay", true);
    auto song = play();
    uint32_t seed = 12345;
    double owedSamples = 0, worstGap = 0;
    int32_t lastStep = song->curStep, steps = 0;
    for (int i = 0; i < 4000 && !song->get_songEnded() && Conductor::songPosition < 30000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const int32_t ms = 8 + static_cast<int32_t>((seed >> 16) % 18);
        owedSamples += ms * kRate / 1000.0;
        const int samples = static_cast<int>(owedSamples);
        owedSamples -= samples;
        platform::AudioMixer::render(samples);
        platform::AudioMixer::update();
        game.frame(ms);
        const auto music = flixel::FlxG::sound->music;
        if (song->curStep != lastStep && music && music->get_playing()) {
            const double gap = std::abs(Conductor::songPosition - music->get_time());
            EXPECT_LE(gap, 20 + ms) << "step " << song->curStep << " after a " << ms << " ms frame";
            worstGap = std::max(worstGap, gap);
            ++steps;
        }
        lastStep = song->curStep;
    }
    EXPECT_GE(Conductor::songPosition, 30000);
    EXPECT_GT(steps, 150);
    RecordProperty("largestUnevenClockToMusicGapMs", std::to_string(worstGap));
}

// ONE during the countdown ends the song before its music starts, and the music stays silent.
TEST_F(PlayStateSongTest, OneDuringTheCountdownEndsTheSongInSilence) {
    const auto savedResults = PlayState::makeResults;
    PlayState::makeResults = [] { return std::make_shared<flixel::FlxSubState>(); };
    SongSession::current().SONG = Song::loadFromJson("warmup", "Warmup");
    auto song = play();
    frame();
    ASSERT_TRUE(song->startingSong);
    key(49, true);
    frame();
    key(49, false);
    EXPECT_TRUE(song->get_songEnded());
    const int32_t ticks = song->countdownTicks;
    for (int i = 0; i < 400; ++i) frame();  // well past the count-in
    EXPECT_EQ(song->countdownTicks, ticks) << "the count-in stops with the song";
    EXPECT_FALSE(song->songStarted);
    const auto music = flixel::FlxG::sound->music;
    EXPECT_FALSE(music && music->get_playing());
    EXPECT_FALSE(song->vocals && song->vocals->get_playing());
    PlayState::makeResults = savedResults;
}

}  // namespace
