/*
 * Checks the replay list: which files it shows, what it says about them, and how a chosen file is
 * read, refused or played. The fixture works in a temporary directory, because the screen looks
 * for assets/replays under the current one. Tests write replay files there first, then open the
 * screen, run frames and read its rows, details text and log. Small files are read while the list
 * is built and large ones on a worker, so tests that involve the worker keep running frames until
 * a result appears. An accepted replay fills the shared song session and switches to a placeholder
 * play state.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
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
#include "tests/source/menus/ScreenFixture.h"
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
        // Has to be saved before the change of directory below, since TearDown returns to it.
        previous_ = fs::current_path();
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("replay-list-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same name may have left, so a test starts with an
        // empty list.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "assets" / "replays");
        fs::current_path(dir_);
        ScreenMakers::song = [] { return std::make_shared<PlaceholderState>("PlayState"); };
    }
    void TearDown() override {
        // Step out of the directory before deleting it, so the process is not left with a working
        // directory that no longer exists.
        fs::current_path(previous_);
        fs::remove_all(dir_);
        MenuFixture::TearDown();
    }

    fs::path replays() const { return dir_ / "assets" / "replays"; }
    void write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a screen is opened on it. Binary mode keeps line ends and control characters as given.
        std::ofstream(replays() / name, std::ios::binary) << text;
    }
    // A replay record of the given song, difficulty and version (nullptr: the member is left out).
    void replay(const std::string& name, const char* song, int diff, const char* version = "1.2") const {
        Dynamic r = Dynamic::record();
        r.set("timestamp", "2026-01-02 03:04:05");
        // A null version or song omits the member altogether, which is not the same as storing an
        // empty text.
        if (version) r.set("replayGameVer", version);
        r.set("songDiff", diff);
        if (song) r.set("songName", song);
        r.set("songNotes", Dynamic::array());
        write(name, r.toJson());
    }
    std::shared_ptr<LoadReplayState> open() { return show(std::make_shared<LoadReplayState>()); }
    // The text of each entry's row ("-" for a row not built).
    static std::vector<std::string> rowTexts(const std::shared_ptr<LoadReplayState>& s) {
        std::vector<std::string> out;
        // Goes by the entries, not by the built rows, so the result has one text per entry and its
        // indexes match actualNames.
        for (size_t i = 0; i < s->controlsStrings.size(); ++i)
            out.push_back(s->row(i) ? s->row(i)->text : "-");
        return out;
    }
    // Accept, and the frames until the chosen file is read and taken or refused.
    void accept(const std::shared_ptr<LoadReplayState>& s) {
        // The key is held for a single frame and released before the wait, so the frames that
        // follow do not accept again.
        key(ENTER, true);
        game.frame(17);
        key(ENTER, false);
        // A failed assertion here returns from this helper alone; the calling test goes on with
        // its own checks.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !s->readingChoice(); }, [&] { game.frame(17); }));
    }
    std::string placeholderShown() const {
        auto p = std::dynamic_pointer_cast<PlaceholderState>(FlxG::get_state());
        // The empty string means that the current state is not a placeholder, so a comparison with
        // a name simply fails.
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
    // Overwrites the record written two lines above, leaving one without a difficulty. It is
    // listed as EASY, whereas a file that cannot be parsed is listed as NORMAL.
    write("nodiff.json", "{\"songName\":\"X\"}");
    // A folder is listed as an entry too, and shows the same defaults as an unreadable file.
    fs::create_directory(replays() / "sub");

    auto s = open();
    // Character code order puts capitals before small letters: "C" is 67 and "a" is 97.
    const std::vector<std::string> names = {"C",
                                            "a",
                                            "b",
                                            "nodiff.json",
                                            "odd",
                                            "replay-Overtime-time17.marroReplay",
                                            "replay-Paper Kite-time1700000000000.marroReplay",
                                            "sub"};
    EXPECT_EQ(s->actualNames, names);
    // The shown name is cut at its first "time", wherever that stands: "replay-Overtime-time17"
    // becomes "replay-Over", because the song's own name contains the word. Difficulty 7 has no
    // name, so "odd" keeps just the space after it.
    const std::vector<std::string> texts = {"C NORMAL",
                                            "a NORMAL",
                                            "b NORMAL",
                                            "nodiff.json EASY",
                                            "odd ",
                                            "replay-Over EASY",
                                            "replay-Paper Kite- HARD",
                                            "sub NORMAL"};
    EXPECT_EQ(s->controlsStrings, texts);
    EXPECT_TRUE(logged("[")) << "the names are traced";

    // The rows near the first entry are built; each entry's row when the selection comes near.
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& row = s->row(i);
        // Entry 0 is selected, so rows exist from 0 up to kRowsAround and the entries beyond have
        // none yet.
        ASSERT_EQ(row != nullptr, i <= static_cast<size_t>(LoadReplayState::kRowsAround));
        if (!row) continue;
        EXPECT_EQ(row->text, texts[i]);
        EXPECT_TRUE(row->isMenuItem);
        EXPECT_EQ(row->targetY, static_cast<double>(i));
        EXPECT_DOUBLE_EQ(row->alpha, i == 0 ? 1 : 0.6);
    }
    EXPECT_EQ(timesRequested("assets/sounds/scrollMenu.ogg"), 1) << "opening selects the first entry";
    // The 32 characters are the 17 of the first line, its line break and the 14 of the date label;
    // the date itself is not compared.
    EXPECT_EQ(s->poggerDetails->text.substr(0, 32), "Replay Details - \nDate Created: ");
    EXPECT_NE(s->poggerDetails->text.find("\nSong: No Song Found\nReplay Version: 1.2 (Latest)\n"),
              std::string::npos)
        << s->poggerDetails->text;
    EXPECT_EQ(s->versionShit->text,
              "Replay Loader (ESCAPE TO GO BACK)\nNOTICE!!!! Replays are in a beta stage, and they are "
              "probably not "
              "100% correct. expect misses and other stuff that isn't there!\n");
    EXPECT_EQ(s->versionShit->x, 5);
    EXPECT_EQ(s->versionShit->y, FlxG::height - 34);
    EXPECT_EQ(s->poggerDetails->y, 34);
    EXPECT_EQ(s->versionShit->get_size(), 16);
    ASSERT_GE(s->members.size(), 4u);
    auto bg = std::dynamic_pointer_cast<flixel::FlxSprite>(s->members[0]);
    ASSERT_TRUE(bg);
    // The mask drops the alpha byte, so just red, green and blue are compared.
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
    EXPECT_DOUBLE_EQ(s->row(1)->alpha, 1);
    EXPECT_DOUBLE_EQ(s->row(0)->alpha, 0.6);
    // A row's target is its distance from the selection: with entry 1 selected, entry 0 stands at
    // 0 - 1 = -1.
    EXPECT_EQ(s->row(0)->targetY, -1);
    press(DOWN);
    EXPECT_EQ(s->curSelected, 0) << "down on the last selects the first";

    requested.clear();
    // Both keys go down in one frame, and both moves are made: the selection returns to 0, yet the
    // scroll sound is requested twice.
    key(UP, true);
    key(DOWN, true);
    game.frame(17);
    EXPECT_EQ(s->curSelected, 0);
    EXPECT_EQ(timesRequested("assets/sounds/scrollMenu.ogg"), 2);
}

TEST_F(LoadReplayTest, AnEmptyOrMissingFolderShowsNoReplays) {
    // The order matters, since the second pass deletes the folder that the first one needs empty.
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
        // One request comes from opening the list and one from each of the two presses, although
        // the selection has nowhere to go.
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
    // The letters in front fix the order of the list, so entry i meets reasons[i] below.
    replay("a-outdated", "Paper Kite", 1, "1.1");
    replay("b-noversion", "Paper Kite", 1, nullptr);
    replay("c-nosong", nullptr, 1);
    write("d-damaged", "{{{");
    replay("e-unknown", "Not A Song", 1);
    auto s = open();
    // The first two entries are refused for their version, and for them only the "loading" line is
    // checked.
    const char* reasons[] = {nullptr, nullptr, "names no song", "cannot be played", "cannot be played"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(s->actualNames[static_cast<size_t>(i)]);
        log.clear();
        accept(s);
        EXPECT_FALSE(SongSession::current().rep);
        EXPECT_FALSE(SongSession::current().loadRep);
        EXPECT_TRUE(SongSession::current().SONG.isNull());
        EXPECT_TRUE(logged("loading " + s->actualNames[static_cast<size_t>(i)]));
        if (reasons[i]) EXPECT_TRUE(logged(reasons[i]));
        frames(2);
        EXPECT_EQ(FlxG::get_state(), s);
        // Moves on to the next file for the next pass; after the fifth it wraps to the first.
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
        // Empties the folder, so that "r" is the sole entry and is selected as soon as the list
        // opens.
        fs::remove_all(replays());
        fs::create_directories(replays());
        replay("r", c.song, c.diff);
        PlayState::resetStatics();
        SongSession::current().isStoryMode = true;
        // A week other than the expected 0, so the check below proves that accepting wrote the
        // value.
        SongSession::current().storyWeek = 5;
        auto s = open();
        accept(s);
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
    // Used without create(), so the song table holds just what the calls below add.
    LoadReplayState s;
    // Without character keys the songs get "bf"; a single key is shared by the whole week; several
    // keys are dealt out one per song. The songs take indexes 0 to 2, 3 to 4 and 5 to 7, so
    // songs[4] is "D" with the shared "x" and songs[7] is "G", the third song of a week with two
    // keys.
    s.addWeek({"A", "B", "C"}, 1);
    s.addWeek({"B", "D"}, 4, std::vector<std::string>{"x"});
    s.addWeek({"E", "F", "G"}, 2, std::vector<std::string>{"p", "q"});
    EXPECT_EQ(s.getWeekNumbFromSong("B"), 4) << "the last match decides";
    EXPECT_EQ(s.getWeekNumbFromSong("A"), 1);
    // The lookup respects case, and an unknown song gives 0, which cannot be told from a real week
    // 0.
    EXPECT_EQ(s.getWeekNumbFromSong("a"), 0);
    EXPECT_EQ(s.getWeekNumbFromSong("Z"), 0);
    EXPECT_EQ(s.songs[0].songCharacter, "bf");
    EXPECT_EQ(s.songs[4].songCharacter, "x");
    EXPECT_EQ(s.songs[6].songCharacter, "q");
    EXPECT_EQ(s.songs[7].songCharacter, "") << "past the end of the keys";

    // Two titles have short keys of their own, found with a space or a hyphen and in the listed
    // spellings. Other titles just have spaces turned into hyphens, which is why the all-capitals
    // one becomes "NIGHT-MARKET" and not the short key.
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

// Opening the list reads what is small before the first frame, each file's own size counted
// against the read ahead; larger files are read on a worker and their rows and details filled in
// as they are read. A file no run could record shows the defaults, as one that cannot be read
// does, and its names reach the log escaped.
TEST_F(LoadReplayTest, LargeFilesAreReadBesideTheFramesAndShownWhenRead) {
    {
        // The stream lives in its own block so that it is closed, and the file complete, before a
        // list is built.
        std::ofstream out(replays() / "a-zeros", std::ios::binary);
        // The file of the hostile sets, first in the folder: 64 MiB of zeros, 33 million notes.
        std::string block;
        // A block is 2^19 times two characters, so 1 MiB; 63 of them make 33,030,144 further
        // notes. The text is closed properly below, so the file is refused for its number of items
        // and not for being damaged.
        for (int i = 0; i < (1 << 19); ++i) block += ",0";
        out << "{\"songNotes\":[0";
        for (int i = 0; i < 63; ++i) out << block;
        out << "]}";
    }
    // This gives 200,001 notes: under the reader's limit of 600,000 items, yet too large to be
    // read before the first frame. Difficulty and song name follow the notes, so they are known
    // only once the array has been passed.
    std::string zeros = "0";
    for (int i = 0; i < 200000; ++i) zeros += ",0";
    write("b-big-time1.marroReplay",
          "{\"timestamp\":\"2026-01-02 03:04:05\",\"replayGameVer\":\"1.2\",\"songNotes\":[" + zeros +
              "],\"songDiff\":2,\"songName\":\"Paper Kite\"}");
    // The name holds an escape character and a line break. The row keeps them as they are, while
    // the log must show them as \x1B and \n.
    replay("c-small\x1b[2J\n", "Copper Wire", 0);
    {
        // What the list holds when it is built, before its first frame: the small file only.
        auto built = std::make_shared<LoadReplayState>();
        // Called directly instead of through open(), so no frame runs and the worker's results are
        // not yet shown.
        built->create();
        // An entry still to be read shows its name and a space with no difficulty, and the details
        // say "none".
        EXPECT_EQ(built->controlsStrings,
                  (std::vector<std::string>{"a-zeros ", "b-big- ", "c-small\x1b[2J\n EASY"}));
        EXPECT_EQ(built->poggerDetails->text, "Replay Details - \nnone");
        built->destroy();
    }
    auto s = open();
    // Both texts must lose their unfinished form; frames have to keep running meanwhile, because
    // results are taken up during them.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return rowTexts(s)[0] != "a-zeros " && rowTexts(s)[1] != "b-big- "; }, [&] { frames(1); }));
    frames(1);
    EXPECT_EQ(rowTexts(s),
              (std::vector<std::string>{"a-zeros NORMAL", "b-big- HARD", "c-small\x1b[2J\n EASY"}));
    EXPECT_EQ(s->controlsStrings, rowTexts(s));
    // The refused file is still selected, so the details fall back to the defaults instead of
    // staying at "none".
    EXPECT_NE(s->poggerDetails->text.find("Song: No Song Found"), std::string::npos)
        << s->poggerDetails->text;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s->row(i)->targetY, static_cast<double>(i));
        EXPECT_DOUBLE_EQ(s->row(i)->alpha, i == 0 ? 1 : 0.6);
    }
    press(DOWN);
    EXPECT_NE(
        s->poggerDetails->text.find("2026-01-02 03:04:05\nSong: Paper Kite\nReplay Version: 1.2 (Latest)\n"),
        std::string::npos)
        << s->poggerDetails->text;
    EXPECT_TRUE(logged("an array of more than 600000 items"));
    EXPECT_TRUE(logged("c-small\\x1B[2J\\n"));
    EXPECT_FALSE(logged("c-small\x1b"));

    // Leaving while a file is still being read ends the read.
    auto again = open();
    press(ESCAPE);
    frames(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<OptionsMenu>(FlxG::get_state()));
}

// A chosen file is read on a worker: the frame of the accept does not wait for it (a 64 MiB file
// takes far longer), a second accept meanwhile chooses nothing, and a file the reader refuses
// leaves the list as it was.
TEST_F(LoadReplayTest, AChosenFileIsReadBesideTheFrames) {
    {
        std::ofstream out(replays() / "a-zeros", std::ios::binary);
        std::string block;
        for (int i = 0; i < (1 << 19); ++i) block += ",0";
        out << "{\"songNotes\":[0";
        for (int i = 0; i < 63; ++i) out << block;
        out << "]}";
    }
    replay("b", "Paper Kite", 2);
    auto s = open();
    // The key is worked by hand because accept() would wait for the reading to end, and this test
    // looks at the state in between.
    key(ENTER, true);
    game.frame(17);
    key(ENTER, false);
    EXPECT_TRUE(s->readingChoice()) << "the accept's frame read the file";
    // Moving is still possible during the read, so the second accept falls on "b", the playable
    // file. Had it counted, a replay would be set and "loading b" logged.
    press(DOWN);
    press(ENTER);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !s->readingChoice(); }, [&] { frames(1); }));
    frames(2);
    EXPECT_EQ(FlxG::get_state(), s);
    EXPECT_FALSE(SongSession::current().rep) << "the second accept chose nothing";
    EXPECT_FALSE(logged("loading b"));
    // The selection was left on "b" by the earlier press, so the same file is accepted now that
    // nothing is being read.
    accept(s);
    frames(2);
    EXPECT_EQ(placeholderShown(), "PlayState");
    EXPECT_EQ(SongSession::current().rep->path, "b");
}

// A folder of many entries: only the rows near the selection are built, each starting where it
// would be had every row been there, and those the selection leaves behind are let go. An entry
// read while its row is not built shows its text once the row is.
TEST_F(LoadReplayTest, OnlyTheRowsNearTheSelectionAreBuilt) {
    constexpr size_t kEntries = 40;
    for (size_t i = 0; i < kEntries; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "r%02zu", i);
        // Difficulties repeat 0, 1, 2 along the entries; the last one, 39, has 39 % 3 = 0 and so
        // reads EASY below.
        replay(name, "Paper Kite", static_cast<int>(i % 3));
    }
    auto s = open();
    const auto k = static_cast<size_t>(LoadReplayState::kRowsAround);
    auto built = [&] {
        std::vector<size_t> out;
        for (size_t i = 0; i < kEntries; ++i)
            if (s->row(i)) out.push_back(i);
        return out;
    };
    // Gives the indexes from the first up to, but not including, the second, in the form that
    // built() returns.
    auto range = [](size_t from, size_t to) {
        std::vector<size_t> out;
        for (size_t i = from; i < to; ++i) out.push_back(i);
        return out;
    };
    auto members = [&] {
        // Empty slots are left out of the count, so it equals the number of rows only if rows let
        // go have also left the group.
        return std::count_if(s->grpControls->members.begin(), s->grpControls->members.end(),
                             [](const auto& m) { return m != nullptr; });
    };
    EXPECT_EQ(built(), range(0, k + 1));
    EXPECT_EQ(members(), static_cast<std::ptrdiff_t>(k + 1));
    // Waits for the last entry's text while its row does not exist, so the row built later has to
    // take the text from the stored strings.
    ASSERT_TRUE(testsupport::waitUntil([&] { return s->controlsStrings[kEntries - 1] != "r39 "; },
                                       [&] { frames(1); }));
    seconds(1.5);

    press(UP);
    EXPECT_EQ(s->curSelected, static_cast<int32_t>(kEntries - 1)) << "up on the first selects the last";
    // From entry 39 the range reaches back kRowsAround entries and has nothing after it, so again
    // kRowsAround + 1 rows remain.
    EXPECT_EQ(built(), range(kEntries - 1 - k, kEntries));
    EXPECT_EQ(members(), static_cast<std::ptrdiff_t>(k + 1));
    EXPECT_EQ(s->row(kEntries - 1)->text, "r39 EASY");
    seconds(1.5);
    for (const size_t i : built()) {
        SCOPED_TRACE(i);
        // The place is 0 for the selected row and negative above it. Entry 38 has -1, so it rests
        // 1.3 * 120 = 156 pixels higher and 20 pixels further left, at x 70.
        const double place = static_cast<double>(i) - static_cast<double>(kEntries - 1);
        EXPECT_NEAR(s->row(i)->y, place * 1.3 * 120 + FlxG::height * 0.48, 0.01);
        EXPECT_NEAR(s->row(i)->x, place * 20 + 90, 0.01);
        EXPECT_EQ(s->row(i)->targetY, place);
        EXPECT_DOUBLE_EQ(s->row(i)->alpha, place == 0 ? 1 : 0.6);
        EXPECT_EQ(s->row(i)->text, s->controlsStrings[i]);
    }

    // Rows built on the way glide in step with the rest.
    for (int i = 0; i < 5; ++i) press(UP);
    // Five presses lead from 39 to 34, so the range starts at 34 - kRowsAround. It still ends at
    // the last entry as long as kRowsAround is at least 5.
    EXPECT_EQ(built(), range(kEntries - 6 - k, kEntries));
    for (size_t i = kEntries - 6 - k; i + 1 < kEntries; ++i) {
        SCOPED_TRACE(i);
        // No time is given to settle, so the rows may still be moving; an even gap of 156 pixels
        // shows that newly built ones did not start out of line.
        EXPECT_NEAR(s->row(i + 1)->y - s->row(i)->y, 1.3 * 120, 1e-6);
        EXPECT_NEAR(s->row(i + 1)->x - s->row(i)->x, 20, 1e-6);
    }
}

// The help text stands 34 px above the bottom of the game area, as drawn.
class LoadReplayScreen : public ScreenFixture {};

TEST_F(LoadReplayScreen, HelpTextStandsThirtyFourPixelsUp) {
    auto s = show(std::make_shared<LoadReplayState>());
    frames(2);
    if (FlxG::mouse) FlxG::mouse->set_visible(false);
    EXPECT_DOUBLE_EQ(s->versionShit->y, kHeight - 34);
    // Two pictures are taken that differ just in the visibility of the help text, so the pixels
    // that changed are the ones it covers.
    game.game->draw();
    const auto with = headless->render();
    s->versionShit->set_visible(false);
    game.game->draw();
    const auto without = headless->render();
    s->versionShit->set_visible(true);
    // The box starts inside out and grows with the differing pixels found. If there are none, x1
    // stays at -1 and the assertion below reports it.
    int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (with[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] !=
                without[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)])
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    ASSERT_GE(x1, 0) << "the help text is drawn";
    EXPECT_GE(y0, kHeight - 34) << "nothing of it above its place";
    // Four pixels are allowed for the gap between the top of the text field and the first drawn
    // pixel of its letters.
    EXPECT_LE(y0, kHeight - 34 + 4) << "its first line from its place on";
    EXPECT_GT(x0, 0);
    look("replay-list");
}

}  // namespace
