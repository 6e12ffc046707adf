/*
 * Checks the score and combo tables of Highscore against the save record they are mirrored to.
 * Saving goes through a key made of song and difficulty, replaces a value only when the new one is
 * better, and then shows in both the static maps and the save data. The tests look at both sides,
 * and two of them bind a real slot to see when the file itself is written. The maps and the save
 * are static state shared by the tests, so the fixture has to give each test a fresh start.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/net/SharedObject.h"
#include "scoring/Highscore.h"
#include "tests/source/GameStatics.h"

using platform::Dynamic;

namespace {

class HighscoreTest : public GameStaticsTest {
protected:
    // Reads the persisted side of a table, so a test can tell a value that only reached the static
    // map from one that also reached the save.
    static const Dynamic& stored(const char* member, const std::string& key) {
        return flixel::FlxG::save->data.get(member).get(key);
    }
};

TEST_F(HighscoreTest, SongAndWeekKeys) {
    // Difficulties 0 and 2 add a suffix and the others leave the name bare, so 1 and 3 share one
    // key.
    EXPECT_EQ(Highscore::formatSong("night-market", 0), "night-market-easy");
    EXPECT_EQ(Highscore::formatSong("night-market", 1), "night-market");
    EXPECT_EQ(Highscore::formatSong("night-market", 2), "night-market-hard");
    EXPECT_EQ(Highscore::formatSong("night-market", 3), "night-market");

    Highscore::saveWeekScore(3, 900, 2);
    EXPECT_EQ(Highscore::songScores.at("week3-hard"), 900);
    // The default arguments mean week 1, score 0 and difficulty 0, which gives the key
    // "week1-easy".
    Highscore::saveWeekScore();
    EXPECT_EQ(Highscore::songScores.at("week1-easy"), 0);
    EXPECT_EQ(Highscore::getWeekScore(3, 2), 900);
}

TEST_F(HighscoreTest, ScoresOnlyWhenBetter) {
    Highscore::saveScore("song", 5000, 1);
    EXPECT_EQ(stored("songScores", "song").asInt(), 5000);
    struct Step {
        int score, kept;
    };
    // An equal, a higher and a lower score in turn, starting from the stored 5000; the last step
    // must leave 5001 in place in both the map and the save.
    for (const Step s : {Step{5000, 5000}, Step{5001, 5001}, Step{4000, 5001}}) {
        Highscore::saveScore("song", s.score, 1);
        EXPECT_EQ(Highscore::getScore("song", 1), s.kept);
        EXPECT_EQ(stored("songScores", "song").asInt(), s.kept);
    }
    Highscore::saveScore("song", -10, 2);  // the first record of a key is always stored
    EXPECT_EQ(Highscore::getScore("song", 2), -10);
}

TEST_F(HighscoreTest, CombosByRank) {
    Highscore::setCombo("song", "FC");
    // The label is the part between the parentheses and the letter after it is dropped. GFC has
    // rank 3 and replaces the FC of rank 2; the FC saved next ranks lower and changes nothing.
    Highscore::saveCombo("song", "(GFC) SS", 1);
    EXPECT_EQ(Highscore::getCombo("song", 1), "GFC");
    Highscore::saveCombo("song", "(FC) S+.", 1);
    EXPECT_EQ(Highscore::getCombo("song", 1), "GFC");
    EXPECT_EQ(stored("songCombos", "song").asString(), "GFC");

    // A key that was read holds the empty label, which a rank-0 label cannot beat; a key never
    // read takes its first label whatever its rank.
    EXPECT_EQ(Highscore::getCombo("read", 1), "");
    Highscore::saveCombo("read", "(Clear) D", 1);
    EXPECT_EQ(Highscore::songCombos.at("read"), "");
    Highscore::saveCombo("fresh", "(Clear) D", 1);
    EXPECT_EQ(Highscore::songCombos.at("fresh"), "Clear");
    // SDCB has rank 1, so it does beat the stored "Clear" of rank 0.
    Highscore::saveCombo("fresh", "(SDCB) A", 1);
    EXPECT_EQ(Highscore::songCombos.at("fresh"), "SDCB");

    struct Case {
        const char* label;
        int rank;
    };
    // Matching is exact: an empty or lower-case label gets rank 0, the same as "Clear".
    for (const Case c : {Case{"MFC", 4}, Case{"GFC", 3}, Case{"FC", 2}, Case{"SDCB", 1}, Case{"Clear", 0},
                         Case{"", 0}, Case{"mfc", 0}})
        EXPECT_EQ(Highscore::getComboInt(c.label), c.rank) << c.label;
}

TEST_F(HighscoreTest, BotPlayStoresNothing) {
    setSaved("botplay", true);
    Highscore::saveScore("song", 100, 1);
    Highscore::saveWeekScore(2, 100, 1);
    // The song score and the week score each trace one line, while the combo save below is refused
    // silently.
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
        EXPECT_NE(line.find(": BotPlay detected. Score saving is disabled."), std::string::npos);
    lines.clear();
    Highscore::saveCombo("song", "(MFC) GOD", 1);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(Highscore::songScores.empty());
    EXPECT_TRUE(Highscore::songCombos.empty());
    EXPECT_FALSE(flixel::FlxG::save->data.has("songScores"));
}

TEST_F(HighscoreTest, ReadingAnUnplayedSongStoresZeroAndWritesTheSlot) {
    // The process id in the slot name keeps test runs going on at the same time from sharing a
    // file.
    const std::string name = "scores" + std::to_string(::getpid());
    ASSERT_TRUE(flixel::FlxG::save->bind(name, std::string("highscore-test")));
    const auto file = platform::SharedObject::getLocal(name, std::string("highscore-test"))->get_filePath();
    // Removed first, so that the file existing later proves that the read wrote it.
    std::filesystem::remove(file);

    EXPECT_EQ(Highscore::getScore("unplayed", 0), 0);
    EXPECT_EQ(stored("songScores", "unplayed-easy").asInt(), 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(Highscore::getCombo("unplayed", 0), "");
    EXPECT_EQ(stored("songCombos", "unplayed-easy").asString(), "");
    flixel::FlxG::save->erase();
    flixel::FlxG::save->destroy();
}

// The end of the outermost WriteLater scope writes the slot to disk by itself, with no normal exit
// to write it: a crash or a kill after a song keeps its scores. An inner scope's end writes nothing.
TEST_F(HighscoreTest, TheOutermostWriteLaterScopePutsTheScoresOnDisk) {
    const std::string name = "later" + std::to_string(::getpid());
    ASSERT_TRUE(flixel::FlxG::save->bind(name, std::string("highscore-test")));
    auto store = platform::SharedObject::getLocal(name, std::string("highscore-test"));
    std::filesystem::remove(store->get_filePath());
    // Waits for a pending write before opening the file, so a null result means that nothing was
    // written and not that the write was still running.
    auto onDisk = [&]() -> Dynamic {
        store->waitForWrite();
        std::ifstream in(store->get_filePath());
        if (!in) return Dynamic();
        std::stringstream text;
        text << in.rdbuf();
        return platform::SharedObject::decode(text.str());
    };
    {
        Highscore::WriteLater outer;
        {
            Highscore::WriteLater inner;
            Highscore::saveScore("later", 4321, 1);
            Highscore::saveCombo("later", "(FC) A", 1);
        }
        // The inner scope has already ended here, with both saves made inside it, and the outer
        // one is still open.
        EXPECT_TRUE(onDisk().isNull()) << "written before the outermost scope ended";
    }
    const Dynamic written = onDisk();
    EXPECT_EQ(written.get("songScores").get("later").intOr(0), 4321);
    EXPECT_EQ(written.get("songCombos").get("later").stringOr(""), "FC");
    flixel::FlxG::save->erase();
    flixel::FlxG::save->destroy();
}

TEST_F(HighscoreTest, LoadTakesStoredMapsAndSkipsMistypedOnes) {
    Dynamic scores = Dynamic::record();
    scores.set("a", 10);
    scores.set("b", 1e300);
    scores.set("c", "twelve");
    setSaved("songScores", scores);
    // Put in the map before loading, to show that a table without a stored member is left alone.
    Highscore::songCombos["kept"] = "FC";
    Highscore::load();
    // "twelve" is skipped as it is no number, while 1e300 is a number and stays as a key with the
    // value 0, so two of the three entries remain.
    EXPECT_EQ(Highscore::songScores.size(), 2u);
    EXPECT_EQ(Highscore::songScores.at("a"), 10);
    EXPECT_EQ(Highscore::songScores.at("b"), 0);        // no arbitrary integer from a huge float
    EXPECT_EQ(Highscore::songCombos.at("kept"), "FC");  // no "songCombos": the map stays
    EXPECT_TRUE(traced("songScores"));

    lines.clear();
    // Emptied before the second load, so anything found in the maps afterwards could only have
    // come from the mistyped members.
    Highscore::reset();
    setSaved("songScores", Dynamic::array({1, 2}));
    setSaved("songCombos", 7);
    Highscore::load();
    EXPECT_TRUE(Highscore::songScores.empty());
    EXPECT_TRUE(Highscore::songCombos.empty());
    EXPECT_TRUE(traced("songScores is not a map"));
    EXPECT_TRUE(traced("songCombos is not a map"));
}

}  // namespace
