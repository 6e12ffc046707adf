/*
 * Drives the pause menu with key presses over a recording host state, and checks the song offset's
 * file on its own. The menu tests read the rows, the selection and the session's offset after each
 * press. The file tests call the static moveOffsetFile on a temporary folder, without any menu.
 * The last test checks which song names offsetFolder accepts, with the empty string standing for a
 * refusal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/GameFixture.h"
#include "engine/text/FlxText.h"
#include "menus/MainMenuState.h"
#include "platform/assets/ContentPaths.h"
#include "play/PauseSubState.h"
#include "tests/source/menus/MenuFixture.h"
#include "widgets/Alphabet.h"

using flixel::FlxG;
namespace fs = std::filesystem;

namespace {

// Puts a song and its difficulty into the session before the host state is shown. The host is
// needed because the menu opens as its substate.
class PauseTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        auto song = platform::Dynamic::record();
        song.set("song", std::string("Paper Kite"));
        SongSession::current().SONG = song;
        // Difficulty 2 is the one the menu writes as HARD.
        SongSession::current().storyDifficulty = 2;
        host = show(std::make_shared<RecordingState>("song"));
    }
    // Opening is only a request to the host; the frame after it lets the menu come up, so its rows
    // can be read on return.
    std::shared_ptr<PauseSubState> open() {
        auto pause = std::make_shared<PauseSubState>(0, 0);
        host->openSubState(pause);
        game.frame(17);
        return pause;
    }
    static std::vector<std::string> labels(const PauseSubState& p) {
        std::vector<std::string> out;
        // A group can hold empty slots where members were removed, so these are skipped.
        for (const auto& row : p.grpMenuShit->members)
            if (row) out.push_back(row->text);
        return out;
    }
    std::shared_ptr<RecordingState> host;
};

TEST_F(PauseTest, OpensWithThreeRowsTitleDifficultyAndQuietMusic) {
    auto p = open();
    EXPECT_EQ(labels(*p), (std::vector<std::string>{"Resume", "Restart Song", "Exit to menu"}));
    EXPECT_EQ(timesRequested("assets/music/pauseTheme.ogg"), 1);
    ASSERT_TRUE(p->pauseMusic);
    EXPECT_LT(p->pauseMusic->get_volume(), 0.001);
    EXPECT_EQ(p->perSongOffset->text,
              "Additive Offset (Left, Right): 0 - Description - Adds value to global offset, per song.");
    seconds(1);
    EXPECT_NEAR(p->pauseMusic->get_volume(), 0.01, 0.002) << "0.01 a second";
    bool sawDifficulty = false;
    // The difficulty text is found by its content among the menu's members. It stands 20 pixels
    // from the right edge, so its x depends on its own width.
    for (const auto& m : p->members)
        if (auto t = std::dynamic_pointer_cast<flixel::text::FlxText>(m); t && t->text == "HARD") {
            sawDifficulty = true;
            EXPECT_DOUBLE_EQ(t->alpha, 1);
            EXPECT_DOUBLE_EQ(t->y, 52);
            EXPECT_DOUBLE_EQ(t->x, FlxG::width - (t->get_width() + 20));
        }
    EXPECT_TRUE(sawDifficulty);
}

TEST_F(PauseTest, SelectionWrapsAndUpBeatsLeft) {
    auto p = open();
    // Up from row 0 wraps to the last row, 2, and down from there wraps back to 0.
    press(UP);
    EXPECT_EQ(p->curSelected, 2);
    press(DOWN);
    EXPECT_EQ(p->curSelected, 0);
    // Both keys go down before the same frame. Up is taken, moving 0 to 2, and left is ignored, so
    // the offset stays 0.
    key(UP, true);
    key(LEFT, true);
    game.frame(17);
    key(UP, false);
    key(LEFT, false);
    game.frame(17);
    EXPECT_EQ(p->curSelected, 2);
    EXPECT_DOUBLE_EQ(SongSession::current().songOffset, 0) << "one direction a frame";
    EXPECT_FALSE(p->offsetChanged);
}

TEST_F(PauseTest, TheFirstOffsetChangeDropsResumeOnce) {
    // A song name that makes no folder: the offset still moves, the file is left alone.
    auto song = platform::Dynamic::record();
    song.set("song", std::string("../x"));
    SongSession::current().SONG = song;
    auto p = open();
    // Starts from the last row, so that dropping Resume leaves the selected index beyond the two
    // rows that remain.
    press(UP);
    ASSERT_EQ(p->curSelected, 2);
    press(LEFT);
    EXPECT_DOUBLE_EQ(SongSession::current().songOffset, -1);
    EXPECT_TRUE(logged("Song folder name refused for the offset file"));
    EXPECT_EQ(labels(*p), (std::vector<std::string>{"Restart Song", "Exit to menu"}));
    EXPECT_EQ(p->curSelected, 0) << "index 2 is gone";
    EXPECT_NE(p->perSongOffset->text.find("Right): -1 - "), std::string::npos);
    // Keeps the row object itself: a rebuild would show the same labels but make new rows.
    auto firstRow = p->grpMenuShit->members[0];
    press(RIGHT);
    EXPECT_DOUBLE_EQ(SongSession::current().songOffset, 0);
    EXPECT_EQ(p->grpMenuShit->members[0], firstRow) << "not rebuilt again";
    EXPECT_TRUE(p->offsetChanged);
}

TEST_F(PauseTest, ResumeClosesTheMenu) {
    auto p = open();
    press(ENTER);
    EXPECT_FALSE(host->subState);
}

TEST_F(PauseTest, ExitAfterAReplayResetsItsSettings) {
    SongSession::current().loadRep = true;
    set("botplay", true);
    set("scrollSpeed", 2.5);
    set("downscroll", true);
    auto p = open();
    // Up wraps from the first row to the last, Exit to menu.
    press(UP);
    press(ENTER);
    frames(2);
    EXPECT_FALSE(SongSession::current().loadRep);
    // The fallback is the opposite of the expected value, so a setting that is missing fails the
    // check instead of passing it.
    EXPECT_FALSE(FlxG::save->data.get("botplay").boolOr(true));
    EXPECT_DOUBLE_EQ(FlxG::save->data.get("scrollSpeed").floatOr(0), 1);
    EXPECT_FALSE(FlxG::save->data.get("downscroll").boolOr(true));
    EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state()));
}

// Offset files live in a folder of their own for the test.
class OffsetFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test runs at the same time out of each other's folder;
        // what an earlier run left there is removed next.
        dir = fs::temp_directory_path() / ("qvg-offset-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        folder = dir.string() + "/";
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes one byte, so that a touched file can be told from the empty one moveOffsetFile makes.
    void touch(const std::string& name) { std::ofstream(dir / name).put('x'); }
    fs::path dir;
    std::string folder;
};

TEST_F(OffsetFileTest, RenamesCreatesAndReplaces) {
    touch("0.offset");
    EXPECT_TRUE(PauseSubState::moveOffsetFile(folder, 0, -1));
    EXPECT_FALSE(fs::exists(dir / "0.offset"));
    EXPECT_TRUE(fs::exists(dir / "-1.offset"));

    // No file of the old name: the new one is made, so the offset and the file agree.
    EXPECT_TRUE(PauseSubState::moveOffsetFile(folder, 5, 6));
    EXPECT_TRUE(fs::exists(dir / "6.offset"));

    // A file of the new name is replaced.
    touch("7.offset");
    // 6.offset was created empty above and 7.offset holds one byte, so a size of 0 afterwards
    // proves which of them survived.
    EXPECT_TRUE(PauseSubState::moveOffsetFile(folder, 6, 7));
    EXPECT_FALSE(fs::exists(dir / "6.offset"));
    EXPECT_TRUE(fs::exists(dir / "7.offset"));
    EXPECT_EQ(fs::file_size(dir / "7.offset"), 0u) << "the moved file, not the old target";

    // The old name is absent again; a fractional offset is written without padding zeros.
    EXPECT_TRUE(PauseSubState::moveOffsetFile(folder, 0.5, 1.25));
    EXPECT_TRUE(fs::exists(dir / "1.25.offset"));
}

TEST_F(OffsetFileTest, AFailedMoveIsReportedNotThrown) {
    // A folder that isn't empty can't be replaced by renaming a file onto it, which makes the move
    // fail.
    fs::create_directories(dir / "3.offset" / "inside");  // a folder in the way of the new name
    touch("2.offset");
    // Starts as true, so the check below passes only if the call returned and reported the
    // failure.
    bool ok = true;
    EXPECT_NO_THROW(ok = PauseSubState::moveOffsetFile(folder, 2, 3));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(PauseSubState::moveOffsetFile(folder + "missing/", 2, 3)) << "a folder that is not there";
}

TEST(PauseOffsetFolder, StaysInsideTheSongsDataFolder) {
    struct Case {
        const char* song;
        bool accepted;
    };
    const Case cases[] = {
        {"Paper Kite", true}, {"../../etc", false}, {"a/b", false}, {"..", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        auto song = platform::Dynamic::record();
        song.set("song", std::string(c.song));
        SongSession::current().SONG = song;
        const std::string folder = PauseSubState::offsetFolder();
        EXPECT_EQ(!folder.empty(), c.accepted) << folder;
        if (c.accepted) {
            EXPECT_NE(folder.find("/data/paper-kite/"), std::string::npos) << folder;
        }
    }
    // This test has no fixture to clean up after it, so the last song is cleared from the session
    // by hand.
    PlayState::resetStatics();
}

}  // namespace
