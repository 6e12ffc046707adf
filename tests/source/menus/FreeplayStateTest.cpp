/*
 * Checks the song list screen: moving through songs and difficulties, the score display, starting
 * a song, and the reader for song list lines. The fixture replaces the song screen with a
 * recording state, so accepting a song can be followed up to the state switch without playing it.
 * The tests press keys, let frames pass, then read the screen's public fields together with the
 * recorded log and asset requests. Saved scores and flags are set before the screen opens, and
 * session values are preset so that a change can be told from a default.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ContentTable.h"
#include "engine/core/GameFixture.h"
#include "engine/text/FlxText.h"
#include "menus/FreeplayState.h"
#include "tests/source/menus/MenuFixture.h"
#include "widgets/Alphabet.h"

using flixel::FlxG;

namespace {

class FreeplayTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        target = std::make_shared<RecordingState>("song");
        // The lambda reads the member when it is called, so a test that assigns a new target gets
        // that one at the next switch.
        ScreenMakers::song = [this] { return target; };
    }
    std::shared_ptr<FreeplayState> open() { return show(std::make_shared<FreeplayState>()); }

    std::shared_ptr<RecordingState> target;
};

TEST_F(FreeplayTest, EnteringSelectsTheFirstSongAtNormalWithItsPreview) {
    auto f = open();
    const size_t shipped = content::kShippedSongs.size();
    ASSERT_EQ(f->songs.size(), shipped) << "the shipped list";
    EXPECT_EQ(f->songs[0].songName, "Warmup");
    EXPECT_EQ(f->curSelected, 0);
    EXPECT_EQ(f->diffText->text, "NORMAL");
    EXPECT_EQ(timesRequested("assets/sounds/scrollMenu.ogg"), 1);
    EXPECT_EQ(timesRequested("songs:assets/songs/warmup/Inst.ogg"), 1);
    ASSERT_TRUE(FlxG::sound->music);
    EXPECT_LT(FlxG::sound->music->get_volume(), 0.02) << "starting silent";
    // The wait serves two checks: the music fades up to about 0.7, and the rows glide to their
    // resting places.
    seconds(1.5);
    EXPECT_GE(FlxG::sound->music->get_volume(), 0.7) << "faded in";
    EXPECT_LT(FlxG::sound->music->get_volume(), 0.72);
    ASSERT_EQ(f->grpSongs->members.size(), shipped);
    for (int i = 0; i < static_cast<int>(shipped); ++i) {
        const auto& row = f->grpSongs->members[static_cast<size_t>(i)];
        EXPECT_DOUBLE_EQ(row->targetY, i);
        EXPECT_DOUBLE_EQ(row->alpha, i == 0 ? 1 : 0.6);
        EXPECT_DOUBLE_EQ(f->iconArray[static_cast<size_t>(i)]->alpha, i == 0 ? 1 : 0.6);
    }
    EXPECT_NEAR(f->grpSongs->members[0]->x, 90, 0.5) << "the selected row glides to its slot";
    EXPECT_NEAR(f->grpSongs->members[0]->y, 0.48 * FlxG::height, 0.5);
    EXPECT_NEAR(f->iconArray[0]->x, f->grpSongs->members[0]->x + f->grpSongs->members[0]->get_width() + 10,
                1e-6);
    EXPECT_DOUBLE_EQ(f->scoreText->x, 896);
    ASSERT_TRUE(DiscordClient::lastPresence());
    EXPECT_EQ(DiscordClient::lastPresence()->details, "In the Freeplay Menu");
}

TEST_F(FreeplayTest, SelectionAndDifficultyWrap) {
    auto f = open();
    struct Case {
        uint32_t key;
        int selected;
        const char* difficulty;
    };
    const int last = static_cast<int>(content::kShippedSongs.size()) - 1;
    // The cases are one continuous walk, each starting where the last ended. From song 0 at
    // NORMAL, UP wraps to the last song and DOWN returns to 0; LEFT twice goes to EASY and then
    // wraps to HARD; RIGHT wraps to EASY and goes on to NORMAL.
    const Case cases[] = {
        {UP, last, "NORMAL"}, {DOWN, 0, "NORMAL"},  {LEFT, 0, "EASY"},   {LEFT, 0, "HARD"},
        {RIGHT, 0, "EASY"},   {RIGHT, 0, "NORMAL"}, {DOWN, 1, "NORMAL"},
    };
    for (const Case& c : cases) {
        press(c.key);
        EXPECT_EQ(f->curSelected, c.selected);
        EXPECT_EQ(f->diffText->text, c.difficulty);
    }
    EXPECT_EQ(timesRequested("songs:assets/songs/paper-kite/Inst.ogg"), 1);
    auto pad = connect();
    // The walk ended on song 1 at NORMAL, so one step right gives HARD and one step down gives
    // song 2.
    pad->setButton(Button::DPAD_RIGHT, true);
    game.frame(17);
    EXPECT_EQ(f->diffText->text, "HARD");
    pad->setButton(Button::DPAD_RIGHT, false);
    pad->setButton(Button::DPAD_DOWN, true);
    game.frame(17);
    EXPECT_EQ(f->curSelected, 2);
}

TEST_F(FreeplayTest, PersonalBestCountsUpAndDown) {
    Highscore::songScores["Warmup"] = 1000;
    Highscore::songCombos["Warmup"] = "FC";
    auto f = open();
    std::vector<int> shown;
    for (int i = 0; i < 10; ++i) {
        shown.push_back(f->lerpScore);
        game.frame(17);
    }
    // The first frame ran with the screen's creation.
    EXPECT_EQ(shown, (std::vector<int>{400, 640, 784, 870, 922, 953, 971, 982, 989, 1000}));
    EXPECT_EQ(f->scoreText->text, "PERSONAL BEST:1000");
    EXPECT_EQ(f->comboText->text, "FC\n");
    press(DOWN);  // a song without a score; the key's release frame is the first step down
    shown.clear();
    for (int i = 0; i < 8; ++i) {
        shown.push_back(f->lerpScore);
        game.frame(17);
    }
    // The same rule runs downwards: 1000 - 400 = 600, then 600 - 240 = 360. After 16 the next step
    // would give 9, close enough to 0 to snap.
    EXPECT_EQ(shown, (std::vector<int>{600, 360, 216, 129, 77, 46, 27, 16}));
    game.frame(17);
    EXPECT_EQ(f->lerpScore, 0);
}

TEST_F(FreeplayTest, AcceptLoadsTheChartAndStartsTheSong) {
    struct Case {
        int downs;
        int rights;
        const char* chartKey;
        int week;
        int difficulty;
    };
    // The list opens at difficulty 1, whose chart key has no suffix; one step right makes it 2,
    // and the key gains "-hard".
    const Case cases[] = {
        {0, 0, "Warmup", 0, 1},
        {3, 1, "NightMarket-hard", 1, 2},  // shown "Night Market", stored and loaded under its folding
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chartKey);
        PlayState::resetStatics();
        // Set to true beforehand, so that finding it false afterwards shows that accepting the
        // song cleared it.
        SongSession::current().isStoryMode = true;
        log.clear();
        auto f = open();
        for (int i = 0; i < c.downs; ++i) press(DOWN);
        for (int i = 0; i < c.rights; ++i) press(RIGHT);
        press(ENTER);
        picturesDecoded();
        frames(2);  // the switch asked, then made
        EXPECT_EQ(FlxG::get_state(), target);
        EXPECT_TRUE(logged(c.chartKey));
        EXPECT_TRUE(logged("CUR WEEK" + std::to_string(c.week)));
        EXPECT_FALSE(SongSession::current().isStoryMode);
        EXPECT_EQ(SongSession::current().storyDifficulty, c.difficulty);
        EXPECT_EQ(SongSession::current().storyWeek, c.week);
        EXPECT_EQ(Paths::currentLevel, "week" + std::to_string(c.week));
        ASSERT_TRUE(SongSession::current().SONG.isRecord());
        EXPECT_FALSE(SongSession::current().SONG.get("song").stringOr("").empty());
        // A fresh state for the next case, so that its switch is not confused with the state
        // already reached in this one.
        target = std::make_shared<RecordingState>("song");
    }
}

TEST_F(FreeplayTest, HardOnlySongsStayHardAndAMissingChartStaysOnTheList) {
    auto f = open();
    // Renamed before it is selected, because moving onto the entry is what turns NORMAL into HARD.
    f->songs[1].songName = "Afterparty";  // a hard-only song of the edition, shipped without a chart
    press(DOWN);
    EXPECT_EQ(f->diffText->text, "HARD");
    press(LEFT);
    EXPECT_EQ(f->diffText->text, "HARD");
    press(RIGHT);
    EXPECT_EQ(f->diffText->text, "HARD");
    requested.clear();
    press(ENTER);
    EXPECT_TRUE(logged("Afterparty-hard"));
    EXPECT_TRUE(logged("Cannot load Afterparty-hard"));
    EXPECT_EQ(timesRequested("assets/sounds/cancelMenu.ogg"), 1);
    EXPECT_EQ(FlxG::get_state(), f) << "still on the list";
    press(UP);
    EXPECT_EQ(f->curSelected, 0) << "and still taking input";
}

// The flag is set before the screen is opened. The extra song is appended after the shipped ones,
// so it is found at the back.
TEST_F(FreeplayTest, TheBonusSongNeedsItsSaveFlagAndBackLeaves) {
    set("mirl", true);
    auto f = open();
    ASSERT_EQ(f->songs.size(), content::kShippedSongs.size() + 1);
    EXPECT_EQ(f->songs.back().songName, "Reflection");
    EXPECT_EQ(f->songs.back().week, 8);
    EXPECT_EQ(f->songs.back().songCharacter, "mirl");
    press(ESCAPE);
    EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state()));
}

TEST_F(FreeplayTest, MissingPreviewStaysSilent) {
    silent.push_back("songs:assets/songs/warmup/Inst.ogg");
    auto f = open();
    seconds(0.2);
    EXPECT_EQ(FlxG::get_state(), f);
    // Either outcome is accepted: no music object at all, or one that is not playing.
    EXPECT_TRUE(!FlxG::sound->music || !FlxG::sound->music->get_playing());
}

TEST(FreeplayList, LinesGiveTheirFieldsOrTheDefaults) {
    struct Case {
        const char* line;
        const char* name;
        std::optional<std::string> character;
        int week;
    };
    // A missing character field gives no value, while a present but empty one, as in "Song::3",
    // gives an empty string. The week may be hexadecimal (0x1A = 16 + 10 = 26), falls back to 0
    // when absent or not a number, and fields after it are ignored.
    const Case cases[] = {
        {"Song:dad:2", "Song", "dad", 2},
        {"Song:dad:0x1A", "Song", "dad", 26},
        {"Song", "Song", std::nullopt, 0},
        {"Song:gf", "Song", "gf", 0},
        {"Song:gf:x", "Song", "gf", 0},
        {"Song::3", "Song", "", 3},
        {"Song:gf:4:extra", "Song", "gf", 4},
        {"", "", std::nullopt, 0},
        {":::", "", "", 0},
    };
    for (const Case& c : cases) {
        const auto list = FreeplayState::readSongList({c.line});
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].songName, c.name) << c.line;
        EXPECT_EQ(list[0].songCharacter, c.character) << c.line;
        EXPECT_EQ(list[0].week, c.week) << c.line;
    }
}

}  // namespace
