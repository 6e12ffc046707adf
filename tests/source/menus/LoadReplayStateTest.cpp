#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/FlxText.h"
#include "menus/LoadReplayState.h"
#include "options/OptionsMenu.h"
#include "scoring/Replay.h"
#include "tests/source/PlaceholderState.h"
#include "tests/source/menus/MenuFixture.h"
#include "tests/support/Patience.h"
#include "util/RecordField.h"

namespace fs = std::filesystem;
using flixel::FlxG;
using platform::Dynamic;

namespace {

// The replay list in a working directory of the test's own, with an empty assets/replays.
class LoadReplayTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        previous_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("replay-list-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "assets" / "replays");
        fs::current_path(dir_);
        ScreenMakers::song = [] { return std::make_shared<PlaceholderState>("PlayState"); };
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(dir_);
        MenuFixture::TearDown();
    }

    fs::path replays() const { return dir_ / "assets" / "replays"; }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(replays() / name, std::ios::binary) << text;
    }
    // A replay record of the given song, difficulty and version (nullptr: the member is left out).
    void replay(const std::string& name, const char* song, int diff, const char* version = "1.2") const {
        Dynamic r = Dynamic::record();
        r.set("timestamp", "2026-01-02 03:04:05");
        if (version) r.set("replayGameVer", version);
        r.set("songDiff", diff);
        if (song) r.set("songName", song);
        r.set("songNotes", Dynamic::array());
        write(name, r.toJson());
    }
    std::shared_ptr<LoadReplayState> open() { return show(std::make_shared<LoadReplayState>()); }
    static std::vector<std::string> rowTexts(const std::shared_ptr<LoadReplayState>& s) {
        std::vector<std::string> out;
        for (const auto& row : s->grpControls->members) out.push_back(row->text);
        return out;
    }
    std::string placeholderShown() const {
        auto p = std::dynamic_pointer_cast<PlaceholderState>(FlxG::get_state());
        return p ? p->target : std::string();
    }

    fs::path previous_, dir_;
};

TEST_F(LoadReplayTest, ListsEveryEntryInCharacterCodeOrderWithItsText) {
    write("b", "");
    write("C", "");
    write("a", "{\"songDiff\":");  // damaged
    replay("replay-Paper Kite-time1700000000000.marroReplay", "Paper Kite", 2);
    replay("replay-Overtime-time17.marroReplay", "Overtime", 0);
    replay("nodiff.json", "X", 0);
    replay("odd", "X", 7);
    write("nodiff.json", "{\"songName\":\"X\"}");
    fs::create_directory(replays() / "sub");

    auto s = open();
    const std::vector<std::string> names = {"C",
                                            "a",
                                            "b",
                                            "nodiff.json",
                                            "odd",
                                            "replay-Overtime-time17.marroReplay",
                                            "replay-Paper Kite-time1700000000000.marroReplay",
                                            "sub"};
    EXPECT_EQ(s->actualNames, names);
    const std::vector<std::string> texts = {"C NORMAL",
                                            "a NORMAL",
                                            "b NORMAL",
                                            "nodiff.json EASY",
                                            "odd ",
                                            "replay-Over EASY",
                                            "replay-Paper Kite- HARD",
                                            "sub NORMAL"};
    EXPECT_EQ(s->controlsStrings, texts);
    EXPECT_EQ(rowTexts(s), texts);
    EXPECT_TRUE(logged("[")) << "the names are traced";

    for (size_t i = 0; i < names.size(); ++i) {
        const auto& row = s->grpControls->members[i];
        EXPECT_TRUE(row->isMenuItem);
        EXPECT_EQ(row->targetY, static_cast<double>(i));
        EXPECT_DOUBLE_EQ(row->alpha, i == 0 ? 1 : 0.6);
    }
    EXPECT_EQ(timesRequested("assets/sounds/scrollMenu.ogg"), 1) << "opening selects the first entry";
    EXPECT_EQ(s->poggerDetails->text.substr(0, 32), "Replay Details - \nDate Created: ");
    EXPECT_NE(s->poggerDetails->text.find("\nSong: No Song Found\nReplay Version: 1.2 (Latest)\n"),
              std::string::npos)
        << s->poggerDetails->text;
    EXPECT_EQ(s->versionShit->text,
              "Replay Loader (ESCAPE TO GO BACK)\nNOTICE!!!! Replays are in a beta stage, and they are "
              "probably not "
              "100% correct. expect misses and other stuff that isn't there!\n");
    EXPECT_EQ(s->versionShit->x, 5);
    EXPECT_EQ(s->versionShit->y, FlxG::height - 37);
    EXPECT_EQ(s->poggerDetails->y, 34);
    EXPECT_EQ(s->versionShit->get_size(), 16);
    ASSERT_GE(s->members.size(), 4u);
    auto bg = std::dynamic_pointer_cast<flixel::FlxSprite>(s->members[0]);
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->color.bits() & 0xFFFFFF, 0xEA71FDu);
    EXPECT_DOUBLE_EQ(bg->get_width(), 1408) << "1.1 times the 1280-pixel picture";
    EXPECT_DOUBLE_EQ(bg->x, (FlxG::width - 1408) / 2.0);
    EXPECT_EQ(s->members[1], s->grpControls) << "drawn over the background";
    EXPECT_EQ(s->members[2], s->versionShit);
    EXPECT_EQ(s->members[3], s->poggerDetails);
}

TEST_F(LoadReplayTest, MovesWrapAndEveryChangeReadsTheDetails) {
    replay("one", "Paper Kite", 1, "1.1");
    replay("two", "Copper Wire", 2);
    auto s = open();
    EXPECT_NE(s->poggerDetails->text.find("Date Created: 2026-01-02 03:04:05\nSong: Paper Kite\n"
                                          "Replay Version: 1.1 (OUTDATED not useable!)\n"),
              std::string::npos)
        << s->poggerDetails->text;
    press(UP);
    EXPECT_EQ(s->curSelected, 1) << "up on the first selects the last";
    EXPECT_NE(s->poggerDetails->text.find("Copper Wire\nReplay Version: 1.2 (Latest)\n"), std::string::npos);
    EXPECT_DOUBLE_EQ(s->grpControls->members[1]->alpha, 1);
    EXPECT_DOUBLE_EQ(s->grpControls->members[0]->alpha, 0.6);
    EXPECT_EQ(s->grpControls->members[0]->targetY, -1);
    press(DOWN);
    EXPECT_EQ(s->curSelected, 0) << "down on the last selects the first";

    requested.clear();
    key(UP, true);
    key(DOWN, true);
    game.frame(17);
    EXPECT_EQ(s->curSelected, 0);
    EXPECT_EQ(timesRequested("assets/sounds/scrollMenu.ogg"), 2);
}

TEST_F(LoadReplayTest, AnEmptyOrMissingFolderShowsNoReplays) {
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing);
        if (missing) fs::remove_all(replays());
        log.clear();
        requested.clear();
        auto s = open();
        EXPECT_EQ(rowTexts(s), std::vector<std::string>{"No Replays..."});
        EXPECT_TRUE(s->actualNames.empty());
        EXPECT_EQ(logged("cannot list"), missing);
        press(DOWN);
        press(UP);
        EXPECT_EQ(s->curSelected, 0);
        EXPECT_EQ(timesRequested("assets/sounds/scrollMenu.ogg"), 3);
        press(ENTER);
        EXPECT_FALSE(SongSession::current().rep);
        EXPECT_FALSE(SongSession::current().loadRep);
        EXPECT_TRUE(SongSession::current().SONG.isNull());
        frames(2);
        EXPECT_EQ(FlxG::get_state(), s);
    }
}

TEST_F(LoadReplayTest, AcceptRefusesWhatCannotBePlayedAndStays) {
    replay("a-outdated", "Paper Kite", 1, "1.1");
    replay("b-noversion", "Paper Kite", 1, nullptr);
    replay("c-nosong", nullptr, 1);
    write("d-damaged", "{{{");
    replay("e-unknown", "Not A Song", 1);
    auto s = open();
    const char* reasons[] = {nullptr, nullptr, "names no song", "cannot be played", "cannot be played"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(s->actualNames[static_cast<size_t>(i)]);
        log.clear();
        press(ENTER);
        EXPECT_FALSE(SongSession::current().rep);
        EXPECT_FALSE(SongSession::current().loadRep);
        EXPECT_TRUE(SongSession::current().SONG.isNull());
        EXPECT_TRUE(logged("loading " + s->actualNames[static_cast<size_t>(i)]));
        if (reasons[i]) EXPECT_TRUE(logged(reasons[i]));
        frames(2);
        EXPECT_EQ(FlxG::get_state(), s);
        press(DOWN);
    }
}

TEST_F(LoadReplayTest, AcceptLoadsTheChartSetsTheStaticsAndStartsTheSong) {
    struct Case {
        const char* song;
        int diff;
        const char* chartSong;
    };
    const Case cases[] = {
        {"Paper Kite", 2, "Paper Kite"}, {"Night Market", 0, "Night Market"}, {"Warmup", 1, "Warmup"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        fs::remove_all(replays());
        fs::create_directories(replays());
        replay("r", c.song, c.diff);
        PlayState::resetStatics();
        SongSession::current().isStoryMode = true;
        SongSession::current().storyWeek = 5;
        auto s = open();
        press(ENTER);
        ASSERT_TRUE(SongSession::current().rep);
        EXPECT_EQ(SongSession::current().rep->path, "r");
        EXPECT_TRUE(SongSession::current().loadRep);
        EXPECT_EQ(RecordField::text(SongSession::current().SONG.get("song")), c.chartSong);
        EXPECT_FALSE(SongSession::current().isStoryMode);
        EXPECT_EQ(SongSession::current().storyDifficulty, c.diff);
        EXPECT_EQ(SongSession::current().storyWeek, 0) << "the title itself is in no week's key list";
        EXPECT_EQ(Paths::currentLevel, std::optional<std::string>("week0"));
        frames(2);
        EXPECT_EQ(placeholderShown(), "PlayState");
    }
}

TEST_F(LoadReplayTest, BackOpensTheOptions) {
    open();
    press(ESCAPE);
    frames(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<OptionsMenu>(FlxG::get_state()));
}

TEST_F(LoadReplayTest, WeekTableAndSongKeys) {
    LoadReplayState s;
    s.addWeek({"A", "B", "C"}, 1);
    s.addWeek({"B", "D"}, 4, std::vector<std::string>{"x"});
    s.addWeek({"E", "F", "G"}, 2, std::vector<std::string>{"p", "q"});
    EXPECT_EQ(s.getWeekNumbFromSong("B"), 4) << "the last match decides";
    EXPECT_EQ(s.getWeekNumbFromSong("A"), 1);
    EXPECT_EQ(s.getWeekNumbFromSong("a"), 0);
    EXPECT_EQ(s.getWeekNumbFromSong("Z"), 0);
    EXPECT_EQ(s.songs[0].songCharacter, "bf");
    EXPECT_EQ(s.songs[4].songCharacter, "x");
    EXPECT_EQ(s.songs[6].songCharacter, "q");
    EXPECT_EQ(s.songs[7].songCharacter, "") << "past the end of the keys";

    const std::pair<const char*, const char*> keys[] = {
        {"Night Market", "Nightmarket"}, {"night market", "Nightmarket"},
        {"Night-Market", "Nightmarket"}, {"NIGHT MARKET", "NIGHT-MARKET"},
        {"Signal Fire", "Signal"},       {"signal-fire", "Signal"},
        {"Paper Kite", "Paper-Kite"},    {"Warmup", "Warmup"},
    };
    for (auto [title, key] : keys) EXPECT_EQ(LoadReplayState::songKeyOf(title), key) << title;

    auto screen = open();
    ASSERT_EQ(screen->songs.size(), 18u);
    EXPECT_EQ(screen->songs[2].songName, "Nightmarket");
    EXPECT_EQ(screen->songs[7].songName, "Signal");
    EXPECT_EQ(screen->getWeekNumbFromSong("Rooftop"), 3);
    EXPECT_EQ(screen->getWeekNumbFromSong("Nightmarket"), 1);
}

// Opening the list reads what is small before the first frame; larger files are read on a worker
// and their rows and details filled in as they are read. A file no run could record shows the
// defaults, as one that cannot be read does, and its names reach the log escaped.
TEST_F(LoadReplayTest, LargeFilesAreReadBesideTheFramesAndShownWhenRead) {
    std::string zeros = "0";
    for (int i = 0; i < 200000; ++i) zeros += ",0";
    write("a-big-time1.marroReplay",
          "{\"timestamp\":\"2026-01-02 03:04:05\",\"replayGameVer\":\"1.2\",\"songNotes\":[" + zeros +
              "],\"songDiff\":2,\"songName\":\"Paper Kite\"}");
    {
        std::ofstream out(replays() / "b-zeros", std::ios::binary);
        // The file of the hostile sets: 64 MiB of zeros, 33 million notes.
        std::string block;
        for (int i = 0; i < (1 << 19); ++i) block += ",0";
        out << "{\"songNotes\":[0";
        for (int i = 0; i < 63; ++i) out << block;
        out << "]}";
    }
    replay("c-small\x1b[2J\n", "Copper Wire", 0);
    auto s = open();
    // The small file is read at once; the others show their names alone until they are read.
    EXPECT_EQ(rowTexts(s)[2], "c-small\x1b[2J\n EASY");
    EXPECT_TRUE(rowTexts(s)[0] == "a-big- " || rowTexts(s)[0] == "a-big- HARD") << rowTexts(s)[0];
    EXPECT_TRUE(rowTexts(s)[0] == "a-big- HARD" || s->poggerDetails->text == "Replay Details - \nnone");
    ASSERT_TRUE(testsupport::waitUntil([&] { return rowTexts(s)[1] != "b-zeros "; }, [&] { frames(1); }));
    frames(1);
    EXPECT_EQ(rowTexts(s),
              (std::vector<std::string>{"a-big- HARD", "b-zeros NORMAL", "c-small\x1b[2J\n EASY"}));
    EXPECT_EQ(s->controlsStrings, rowTexts(s));
    EXPECT_NE(
        s->poggerDetails->text.find("2026-01-02 03:04:05\nSong: Paper Kite\nReplay Version: 1.2 (Latest)\n"),
        std::string::npos)
        << s->poggerDetails->text;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s->grpControls->members[i]->targetY, static_cast<double>(i));
        EXPECT_DOUBLE_EQ(s->grpControls->members[i]->alpha, i == 0 ? 1 : 0.6);
    }
    press(DOWN);
    EXPECT_NE(s->poggerDetails->text.find("Song: No Song Found"), std::string::npos);
    EXPECT_TRUE(logged("a list of more than 600000 items"));
    EXPECT_TRUE(logged("c-small\\x1B[2J\\n"));
    EXPECT_FALSE(logged("c-small\x1b"));

    // Leaving while a file is still being read ends the read.
    auto again = open();
    press(ESCAPE);
    frames(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<OptionsMenu>(FlxG::get_state()));
}

}  // namespace
