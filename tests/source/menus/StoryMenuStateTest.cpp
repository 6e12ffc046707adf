/*
 * Drives the story menu through simulated keys, pad buttons and frames, then checks what it shows
 * and what it hands to the song session. The two name tests and the score sequence test call
 * static functions and need no running game; the others start from open() on a fixture that swaps
 * the song screen for a recording state. A confirm writes the playlist, difficulty and cleared
 * totals into SongSession, loads one chart and switches about a second later, so the tests look
 * both during that wait and after it. The log and the list of requested assets serve as evidence
 * of side effects, so some tests clear the log first to count from a known point.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/MenuCharacter.h"
#include "chart/Song.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/GameFixture.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "menus/MenuItem.h"
#include "menus/StoryMenuState.h"
#include "platform/text/Font.h"
#include "play/GameOverSubstate.h"
#include "scoring/Highscore.h"
#include "tests/source/menus/MenuFixture.h"

using flixel::FlxG;

namespace {

class StoryMenuTest : public MenuFixture {
protected:
    // The base set-up has to run first, since the song screen maker is replaced on top of it. The
    // maker returns the same target each time, so a test can compare the current state with it by
    // pointer and read how often it was created.
    void SetUp() override {
        MenuFixture::SetUp();
        target = std::make_shared<RecordingState>("song");
        ScreenMakers::song = [this] { return target; };
    }
    void TearDown() override { MenuFixture::TearDown(); }
    // Puts the menu on screen and runs one 17 ms frame, so callers see computed score text and not
    // the initial one.
    std::shared_ptr<StoryMenuState> open() {
        auto s = show(std::make_shared<StoryMenuState>());
        game.frame(17);  // the first update replaces the placeholder score
        return s;
    }
    static std::string anim(const std::shared_ptr<flixel::FlxSprite>& s) { return s->animation->get_name(); }
    // Counts chart loads by their log prefix. It sees everything logged since the last
    // log.clear(), so a test that wants the loads of one action clears the log just before it.
    int loads() const {
        return static_cast<int>(std::count_if(
            log.begin(), log.end(), [](const std::string& l) { return l.starts_with("loading "); }));
    }

    std::shared_ptr<RecordingState> target;
};

// Titles map to charts by two routes. Spaces normally turn into hyphens, so "Paper Kite" on 2
// gives "Paper-Kite-hard", but "Night Market" and "Signal Fire" have names of their own,
// "Nightmarket" and "Signal". Difficulty 0 adds "-easy", 1 adds nothing and 2 adds "-hard".
TEST(StoryMenuNames, ChartNameAndFileByWeekAndDifficulty) {
    struct Case {
        const char* title;
        int difficulty;
        const char* chart;
        const char* file;
    };
    const Case cases[] = {
        {"Warmup", 0, "Warmup-easy", "assets/data/warmup/warmup-easy.json"},
        {"Warmup", 1, "Warmup", "assets/data/warmup/warmup.json"},
        {"Paper Kite", 2, "Paper-Kite-hard", "assets/data/paper-kite/paper-kite-hard.json"},
        {"Night Market", 2, "Nightmarket-hard", "assets/data/nightmarket/nightmarket-hard.json"},
        {"Night Market", 1, "Nightmarket", "assets/data/nightmarket/nightmarket.json"},
        {"Signal Fire", 0, "Signal-easy", "assets/data/signal/signal-easy.json"},
        {"Hollow", 1, "Hollow", "assets/data/hollow/hollow.json"},
        {"High Road", 2, "High-Road-hard", "assets/data/high-road/high-road-hard.json"},
        {"Homeroom", 0, "Homeroom-easy", "assets/data/homeroom/homeroom-easy.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string chart = StoryMenuState::chartName(c.title, c.difficulty);
        EXPECT_EQ(chart, c.chart);
        // The folder and the file both come out in lower case, and only the file carries the
        // difficulty suffix: "Paper-Kite-hard" lies in paper-kite/ as paper-kite-hard.json.
        EXPECT_EQ(Song::chartKey(chart, c.title), c.file);
    }
}

// Each step covers half the remaining distance and drops the fraction: 875 towards 1000 gives 937,
// then 968. Halving alone would stick at 999, because 999.5 cuts back to 999, so the last point
// upwards has to be closed separately. Downwards the cut itself reaches 0 from 1.
TEST(StoryMenuNames, ShownScoreReachesTheStoredScoreBothWays) {
    struct Case {
        int32_t from, to;
        std::vector<int32_t> shown;
    };
    // The repeated last value in the first two rows and the single 7 check that a score already at
    // its target stays there.
    const Case cases[] = {
        {0, 1000, {500, 750, 875, 937, 968, 984, 992, 996, 998, 999, 1000, 1000}},
        {1000, 0, {500, 250, 125, 62, 31, 15, 7, 3, 1, 0, 0}},
        {7, 7, {7}},
    };
    for (const Case& c : cases) {
        int32_t s = c.from;
        std::vector<int32_t> seen;
        // Each result is fed back as the next input, as successive updates would do, so one wrong
        // step shows in all the values after it.
        for (size_t i = 0; i < c.shown.size(); ++i)
            seen.push_back(s = StoryMenuState::nextShownScore(s, c.to));
        EXPECT_EQ(seen, c.shown) << c.from << " -> " << c.to;
    }
}

TEST_F(StoryMenuTest, BuildsTheWeekListOnTheFirstWeekAtNormal) {
    auto s = open();
    ASSERT_EQ(s->grpWeekText->members.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_DOUBLE_EQ(s->grpWeekText->members[i]->alpha, 1) << "no dimming before the first change";
        // The first week holds a single song and the other six hold three each.
        EXPECT_EQ(s->weekData[i].size(), i == 0 ? 1u : 3u);
    }
    EXPECT_TRUE(s->grpLocks->members.empty());
    ASSERT_EQ(s->grpWeekCharacters->members.size(), 3u);
    EXPECT_FALSE(s->grpWeekCharacters->members[0]->visible) << "no opponent in the first week";
    EXPECT_EQ(anim(s->grpWeekCharacters->members[1]), "bf");
    EXPECT_EQ(anim(s->grpWeekCharacters->members[2]), "gf");
    EXPECT_EQ(s->txtTracklist->text, "TRACKS\n\nWARMUP\n");
    EXPECT_EQ(s->scoreText->text, "WEEK SCORE:0");
    EXPECT_EQ(s->txtWeekTitle->text, "");
    EXPECT_EQ(s->curDifficulty, 1);
    EXPECT_EQ(anim(s->sprDifficulty), "normal");
    // The caption pictures differ in width, so each has its own offset: 70 for normal and 20 for
    // easy and hard, as the browsing test also checks.
    EXPECT_DOUBLE_EQ(s->sprDifficulty->offset->get_x(), 70);
    const auto& first = s->grpWeekText->members[0];
    // The selector is laid out as a chain: left arrow 10 px after the first title, caption 130 px
    // after that arrow, right arrow 50 px after the caption's right edge. Moving one part moves
    // those after it.
    EXPECT_DOUBLE_EQ(s->leftArrow->x, first->x + first->get_width() + 10);
    EXPECT_DOUBLE_EQ(s->sprDifficulty->x, s->leftArrow->x + 130);
    EXPECT_DOUBLE_EQ(s->rightArrow->x, s->sprDifficulty->x + s->sprDifficulty->get_width() + 50);
    EXPECT_LE(s->rightArrow->x + 50, FlxG::width) << "the selector fits beside the widest title";
    ASSERT_TRUE(DiscordClient::lastPresence());
    EXPECT_EQ(DiscordClient::lastPresence()->details, "In the Story Mode Menu");
    EXPECT_EQ(timesRequested("assets/music/menuTheme.ogg"), 1);

    // The texts ask for the mono face by family and by file; both find it, neither falls back.
    const auto vcr = platform::Font::get(Paths::font("vcr.ttf"));
    ASSERT_TRUE(vcr);
    EXPECT_EQ(platform::Font::findByName("VCR OSD Mono"), vcr);
    EXPECT_EQ(s->txtTracklist->get_font(), vcr->fontName);
    EXPECT_FALSE(logged("VCR OSD Mono")) << "no fallback line";
}

TEST_F(StoryMenuTest, WeeksAndDifficultiesWrapAndTheCaptionDropsIn) {
    auto s = open();
    struct Case {
        uint32_t key;
        int week, difficulty;
        const char* caption;
        double shift;
    };
    // The rows form one sequence, each starting where the previous one ended. Up from week 0 wraps
    // to 6 and Down from 6 wraps to 0; Right from hard (2) wraps to easy (0) and Left from easy
    // wraps back to hard. Reordering rows changes the expected values.
    const Case cases[] = {
        {UP, 6, 1, "normal", 70},   {DOWN, 0, 1, "normal", 70}, {DOWN, 1, 1, "normal", 70},
        {RIGHT, 1, 2, "hard", 20},  {RIGHT, 1, 0, "easy", 20},  {LEFT, 1, 2, "hard", 20},
        {LEFT, 1, 1, "normal", 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        key(c.key, true);
        // The key stays down for this frame because the arrow shows "press" only while held. The
        // release comes after the checks.
        game.frame(17);
        EXPECT_EQ(s->curWeek, c.week);
        EXPECT_EQ(s->curDifficulty, c.difficulty);
        EXPECT_EQ(anim(s->sprDifficulty), c.caption);
        EXPECT_DOUBLE_EQ(s->sprDifficulty->offset->get_x(), c.shift);
        if (c.key == LEFT || c.key == RIGHT) {
            EXPECT_EQ(anim(c.key == LEFT ? s->leftArrow : s->rightArrow), "press") << "while held";
            EXPECT_LT(s->sprDifficulty->alpha, 1) << "the drop-in starts again";
            EXPECT_LT(s->sprDifficulty->y, s->leftArrow->y);
        }
        key(c.key, false);
        // Six frames are enough for the caption to finish its drop: full alpha, resting 15 px
        // below the top of the arrow.
        frames(6);
        EXPECT_EQ(anim(s->leftArrow), "idle");
        EXPECT_EQ(anim(s->rightArrow), "idle");
        EXPECT_DOUBLE_EQ(s->sprDifficulty->alpha, 1);
        EXPECT_DOUBLE_EQ(s->sprDifficulty->y, s->leftArrow->y + 15);
    }
    for (size_t i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(s->grpWeekText->members[i]->alpha, i == 1 ? 1 : 0.6);
    EXPECT_EQ(s->txtTracklist->text, "TRACKS\n\nPAPER KITE\nCOPPER WIRE\nNIGHT MARKET\n");
    EXPECT_EQ(s->txtWeekTitle->text, "KITE SEASON");
    // The week title is aligned to the right, so its x depends on its width and its right edge
    // ends 10 px before the screen edge.
    EXPECT_NEAR(s->txtWeekTitle->x + s->txtWeekTitle->get_width() + 10, FlxG::width, 1e-9);
    EXPECT_TRUE(s->grpWeekCharacters->members[0]->visible);
    EXPECT_EQ(anim(s->grpWeekCharacters->members[0]), "dad");
    // Up, Down, Down in the table make three; the four difficulty changes request no scroll sound.
    EXPECT_EQ(timesRequested("assets/sounds/scrollMenu.ogg"), 3) << "week changes only";

    // The D-pad does the same, one step a press although the player's controls hold it too.
    auto pad = connect();
    pad->setButton(Button::DPAD_DOWN, true);
    game.frame(17);
    pad->setButton(Button::DPAD_DOWN, false);
    pad->setButton(Button::DPAD_LEFT, true);
    game.frame(17);
    EXPECT_EQ(anim(s->leftArrow), "press");
    pad->setButton(Button::DPAD_LEFT, false);
    game.frame(17);
    // Down moved week 1 to 2, and Left moved normal (1) to easy (0). Two steps from one press
    // would give week 3 or hard instead.
    EXPECT_EQ(s->curWeek, 2);
    EXPECT_EQ(s->curDifficulty, 0);
}

TEST_F(StoryMenuTest, TheScoreChasesTheStoredWeekScore) {
    // The arguments are week, score and difficulty: 1000 points for week 1 on hard. Down and Right
    // from the opening selection reach exactly that pair.
    Highscore::saveWeekScore(1, 1000, 2);
    auto s = open();
    press(DOWN);
    press(RIGHT);
    EXPECT_EQ(s->intendedScore, 1000);
    // From 0 the shown score needs eleven updates to reach 1000, so 14 frames leave a margin.
    frames(14);
    EXPECT_EQ(s->lerpScore, 1000);
    EXPECT_EQ(s->scoreText->text, "WEEK SCORE:1000");
    press(RIGHT);  // easy: nothing stored
    frames(14);
    EXPECT_EQ(s->scoreText->text, "WEEK SCORE:0");
}

TEST_F(StoryMenuTest, LockedWeeksShowLocksAndRefuseAccept) {
    // Week 2 is locked by its false entry. The list has five entries for seven weeks, and an index
    // past its end counts as locked, as do negative ones.
    StoryMenuState::weekUnlocked = {true, true, false, true, true};  // 5 and 6 lie past the list
    EXPECT_FALSE(StoryMenuState::isUnlocked(-1));
    EXPECT_FALSE(StoryMenuState::isUnlocked(7));
    auto s = open();
    std::vector<int> ids;
    for (const auto& lock : s->grpLocks->members) ids.push_back(lock->ID);
    EXPECT_EQ(ids, (std::vector<int>{2, 5, 6}));
    press(DOWN);
    press(DOWN);
    EXPECT_EQ(s->curWeek, 2);
    EXPECT_FALSE(s->difficultySelectors->visible);
    EXPECT_DOUBLE_EQ(s->grpWeekText->members[2]->alpha, 0.6);
    frames(200);  // the titles settle in their rows
    const auto& lock = s->grpLocks->members[0];
    EXPECT_NEAR(lock->y, s->grpWeekText->members[2]->y, 1e-3) << "the lock follows its title";
    EXPECT_NEAR(lock->y, 480, 1e-3);
    EXPECT_DOUBLE_EQ(lock->x, s->grpWeekText->members[2]->x + s->grpWeekText->members[2]->get_width() + 10);
    EXPECT_EQ(anim(lock), "lock");
    press(ENTER);
    // Longer than the one-second wait of an accepted week, so a switch wrongly queued by Enter
    // would have happened by the checks below.
    seconds(1.2);
    EXPECT_FALSE(s->selectedWeek);
    EXPECT_FALSE(SongSession::current().isStoryMode);
    EXPECT_EQ(timesRequested("assets/sounds/confirmMenu.ogg"), 0);
    EXPECT_EQ(FlxG::get_state(), s);
    press(UP);
    EXPECT_TRUE(s->difficultySelectors->visible);
}

TEST_F(StoryMenuTest, ConfirmSetsTheStoryAndSwitchesOnceASecondLater) {
    // Non-zero starting values make the zeros checked after the confirm prove a reset.
    SongSession::current().judged.sicks = SongSession::current().campaignMisses =
        SongSession::current().campaignScore = 9;
    auto s = open();
    press(DOWN);
    press(RIGHT);  // week 1 on hard
    // Dropped here so that loads() counts only what the confirm and the later key presses cause.
    log.clear();
    key(ENTER, true);
    game.frame(17);
    key(ENTER, false);
    EXPECT_TRUE(s->selectedWeek);
    EXPECT_TRUE(s->grpWeekText->members[1]->isFlashing);
    EXPECT_EQ(anim(s->grpWeekCharacters->members[1]), "bfConfirm");
    EXPECT_EQ(SongSession::current().storyPlaylist,
              (std::vector<std::string>{"Paper Kite", "Copper Wire", "Night Market"}));
    EXPECT_TRUE(SongSession::current().isStoryMode);
    EXPECT_EQ(SongSession::current().storyDifficulty, 2);
    EXPECT_EQ(SongSession::current().storyWeek, 1);
    EXPECT_EQ(SongSession::current().judged.sicks, 0);
    EXPECT_EQ(SongSession::current().campaignMisses, 0);
    EXPECT_EQ(SongSession::current().campaignScore, 0);
    // The session holds the chart of the playlist's first song, already loaded at confirm time and
    // not at the switch.
    EXPECT_EQ(SongSession::current().SONG.get("song").stringOr(""), "Paper Kite");
    EXPECT_TRUE(logged("loading paper-kite/paper-kite-hard"));

    // Further accepts, back and browsing change nothing while the switch waits.
    for (int i = 0; i < 3; ++i) press(ENTER);
    press(ESCAPE);
    press(DOWN);
    press(LEFT);
    EXPECT_EQ(loads(), 1) << "one chart load";
    EXPECT_EQ(timesRequested("assets/sounds/confirmMenu.ogg"), 1);
    EXPECT_EQ(timesRequested("assets/sounds/cancelMenu.ogg"), 0);
    EXPECT_EQ(s->curWeek, 1);
    EXPECT_EQ(s->curDifficulty, 2);
    EXPECT_EQ(FlxG::get_state(), s);
    picturesDecoded();
    seconds(1);
    EXPECT_EQ(FlxG::get_state(), target);
    EXPECT_EQ(target->created, 1);
    // Waits past another full delay, so a second queued switch would raise the count to 2.
    seconds(1.5);
    EXPECT_EQ(target->created, 1) << "one switch";
}

TEST_F(StoryMenuTest, AWeekWithoutAChartStaysOnTheMenu) {
    auto s = open();
    // Replaces the songs of week 2 in this menu only. The difficulty is still normal, so the
    // missing file has no suffix in its name.
    s->weekData[2] = {"Unshipped Song"};  // every built-in week ships its charts
    press(DOWN);
    press(DOWN);
    EXPECT_NO_THROW(press(ENTER));
    EXPECT_TRUE(logged("Cannot load the chart assets/data/unshipped-song/unshipped-song.json"));
    EXPECT_FALSE(s->selectedWeek);
    // A failed load must leave no trace: no selected flag, no queued switch and no story mode,
    // otherwise the menu would stop taking input or start a song it cannot play.
    EXPECT_FALSE(s->switchQueued());
    EXPECT_FALSE(SongSession::current().isStoryMode);
    EXPECT_EQ(timesRequested("assets/sounds/confirmMenu.ogg"), 0);
    seconds(1.5);
    EXPECT_EQ(FlxG::get_state(), s);
    press(UP);
    EXPECT_EQ(s->curWeek, 1) << "still browsing";
}

TEST_F(StoryMenuTest, BackReturnsToTheMainMenu) {
    auto s = open();
    press(ESCAPE);
    EXPECT_TRUE(s->movedBack);
    EXPECT_EQ(timesRequested("assets/sounds/cancelMenu.ogg"), 1);
    frames(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state()));
}

// Leaving a story song from the game-over screen comes here.
TEST_F(StoryMenuTest, TheGameOverScreenLeadsHere) {
    // The screen comes back through a general state pointer, so the cast is what proves its type;
    // a null or different state fails the check.
    EXPECT_TRUE(std::dynamic_pointer_cast<StoryMenuState>(GameOverSubstate::storyMenuScreen()));
}

}  // namespace
