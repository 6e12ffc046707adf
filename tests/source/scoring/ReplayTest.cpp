/*
 * Checks the life of a replay: a finished run is turned into a record, written as compact JSON
 * under assets/replays, and read back whole or only for the members the list shows. SaveReplay
 * writes before it returns, while saveLater leaves the file to a worker, so those tests wait
 * before they look at the disk. Reading is bounded in file size, list length and memory, and a
 * refused file leaves the default record and a trace. The folder is relative to the working
 * directory, which the fixture changes for each test and restores afterwards. The last test runs
 * in a child process to cover the exit.
 */
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/net/SharedObject.h"
#include "scoring/Highscore.h"
#include "scoring/Replay.h"
#include "support/TestSupport.h"
#include "tests/source/scoring/ScoringFixture.h"
#include "util/RecordField.h"

namespace fs = std::filesystem;
using platform::Dynamic;

namespace {

// Runs each test in a working directory of its own with an empty assets/replays folder.
class ReplayTest : public ScoringTest {
protected:
    // The old directory is noted before the change so that TearDown can return to it. The process
    // id and the test name keep runs apart, and remove_all clears what an aborted run with the
    // same name left. The chart is filled after the base set-up; its speed of 2.2 is the note
    // speed expected where no scroll speed is set.
    void SetUp() override {
        ScoringTest::SetUp();
        previous_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("replay-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "assets" / "replays");
        fs::current_path(dir_);
        Dynamic song = Dynamic::record();
        song.set("song", "Night Market");
        song.set("speed", 2.2);
        chart = song;
    }
    // The working directory is left before it is deleted, so the process never stands in a folder
    // that no longer exists.
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(dir_);
        ScoringTest::TearDown();
    }

    fs::path replays() const { return dir_ / "assets" / "replays"; }
    // Binary mode keeps the bytes as written for exact comparisons. A missing file gives an empty
    // string and no failure here.
    std::string readBack(const std::string& name) const {
        std::ifstream in(replays() / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& name, const std::string& text) const {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a test reads it.
        std::ofstream(replays() / name, std::ios::binary) << text;
    }

    fs::path previous_, dir_;
};

// The text with each "#" of the pattern standing for one digit.
bool matches(const std::string& text, const std::string& pattern) {
    if (text.size() != pattern.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // holds for bytes above 127.
        if (pattern[i] == '#' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != pattern[i])
            return false;
    }
    return true;
}

TEST_F(ReplayTest, SaveWritesTheRecordCompactInKeyOrderAndReadsItBack) {
    state.storyDifficulty = 2;
    setSaved("downscroll", true);
    Analysis ana;
    // A press without a nearest note must come out as null in the JSON, and the next one, which
    // hit a note, as a list of three numbers.
    ana.anaArray.emplace_back(1490.5, std::nullopt, false, "miss", 1);
    ana.anaArray.emplace_back(1502, std::array<double, 3>{1500, 2, 0}, true, "sick", 2);

    // "na" is the path of a replay that has no file yet; a successful save replaces it with the
    // file name.
    Replay rep("na", state.safeFrames);
    ASSERT_TRUE(
        rep.SaveReplay({{1500, 0, 2, 2, 1502}, {1750, -1, 0, 166, 1916.5}}, {"sick", "miss"}, &ana, state));

    // The thirteen digits are the save time in milliseconds, which changes with each run and can
    // only be matched by shape.
    EXPECT_TRUE(matches(rep.path, "replay-Night Market-time#############.marroReplay")) << rep.path;
    const std::string text = readBack(rep.path);
    EXPECT_TRUE(matches(
        text,
        R"({"timestamp":"####-##-## ##:##:##","noteSpeed":2.2,"replayGameVer":"1.2",)"
        R"("songNotes":[[1500,0,2,2,1502],[1750,-1,0,166,1916.5]],"sf":10,)"
        R"("ana":{"anaArray":[{"hitTime":1490.5,"nearestNote":null,"hit":false,"hitJudge":"miss","key":1},)"
        R"({"hitTime":1502,"nearestNote":[1500,2,0],"hit":true,"hitJudge":"sick","key":2}]},)"
        R"("isDownscroll":true,"songDiff":2,"songName":"Night Market","songJudgements":["sick","miss"]})"))
        << text;

    // This trace shows that a save ends by loading its own file, so the record checked below has
    // been through the JSON text.
    EXPECT_TRUE(traced("loading " + replays().string() + "/" + rep.path + " replay..."));
    EXPECT_TRUE(rep.replay.get("timestamp").isString());
    EXPECT_EQ(rep.replay.get("songJudgements").at(1).asString(), "miss");
    EXPECT_EQ(rep.replay.get("ana").toJson(), ana.toDynamic().toJson());

    // Read again by its name, as the replay list does.
    auto loaded = Replay::LoadReplay(rep.path, state.safeFrames);
    EXPECT_EQ(loaded->replay.get("songNotes").at(1).at(3).asInt(), 166);
    EXPECT_TRUE(traced("basic replay data:\n  | Song Name: Night Market\n  | Song Diff: 2"));
}

TEST_F(ReplayTest, NoteSpeedAndEmptyPlays) {
    struct Case {
        Dynamic scrollSpeed;
        double noteSpeed;
    };
    // A saved scroll speed is used only when it is a number other than 1. Null, 1.0 and the text
    // "3" fall back to the speed of the song, 2.2.
    const Case cases[] = {{Dynamic(), 2.2}, {Dynamic(1.0), 2.2}, {Dynamic(1.3), 1.3}, {Dynamic("3"), 2.2}};
    for (const auto& c : cases) {
        setSaved("scrollSpeed", c.scrollSpeed);
        Replay rep("na", state.safeFrames);
        ASSERT_TRUE(rep.SaveReplay({}, {}, nullptr, state));
        EXPECT_EQ(rep.replay.get("noteSpeed").asFloat(), c.noteSpeed);
        EXPECT_EQ(rep.replay.get("songNotes").size(), 0u);
        EXPECT_EQ(rep.replay.get("songJudgements").size(), 0u);
        // The key must be present with a null value, which get alone could not tell from a missing
        // key.
        EXPECT_TRUE(rep.replay.has("ana"));
        EXPECT_TRUE(rep.replay.get("ana").isNull());  // no analysis given
    }
    Replay rep("na", state.safeFrames);
    // An analysis without presses is still written as an object with an empty list, unlike the
    // null written when none is given.
    Analysis empty;
    ASSERT_TRUE(rep.SaveReplay({}, {}, &empty, state));
    EXPECT_NE(readBack(rep.path).find(R"("ana":{"anaArray":[]})"), std::string::npos);
}

TEST_F(ReplayTest, TitlesThatCouldLeaveTheFolderAreReplacedInTheFileNameOnly) {
    struct Case {
        const char* title;
        const char* name;
    };
    // Slashes, backslashes, control characters and each pair of dots turn into underscores, one
    // per character. In "dots..." the first two dots are a pair and the third stands alone and
    // stays. "../../../" gives nine underscores. Spaces, punctuation and UTF-8 bytes are kept.
    const Case cases[] = {
        {"Paper Kite", "Paper Kite"},
        {"Caf\xc3\xa9 & Co.!", "Caf\xc3\xa9 & Co.!"},
        {"../../../etc/passwd", "_________etc_passwd"},
        {"a\\b", "a_b"},
        {"dots...", "dots__."},
        {"line\nbreak\x7f\t", "line_break__"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Replay::fileNameFor(c.title, 1700000000123.0),
                  std::string("replay-") + c.name + "-time1700000000123.marroReplay")
            << c.title;

    chart.set("song", "../../escape");
    Replay rep("na", state.safeFrames);
    ASSERT_TRUE(rep.SaveReplay({}, {}, nullptr, state));
    EXPECT_TRUE(rep.path.starts_with("replay-______escape-time")) << rep.path;
    EXPECT_TRUE(fs::exists(replays() / rep.path));
    EXPECT_EQ(rep.replay.get("songName").asString(), "../../escape");
    // Counts through the whole test directory, so a second file left anywhere below it would fail
    // the test.
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) files += e.is_regular_file();
    EXPECT_EQ(files, 1u);
}

TEST_F(ReplayTest, FailedWriteReportsFalseAndKeepsTheReplay) {
    // Without the folder the file cannot be created. The object must then still hold its default
    // record and the path "na", so that a caller can go on using it.
    fs::remove_all(replays());
    Replay rep("na", state.safeFrames);
    EXPECT_FALSE(rep.SaveReplay({{1, 2, 3, 4}}, {"sick"}, nullptr, state));
    EXPECT_EQ(rep.path, "na");
    EXPECT_EQ(rep.replay.get("songName").asString(), "No Song Found");
    EXPECT_TRUE(traced("replay not saved"));
}

// The end of a song hands the file to a worker: the record is in memory at once and is what the
// file holds once written. Without a replay folder nothing starts and the replay stays as it was.
TEST_F(ReplayTest, SaveLaterHoldsTheRecordAtOnceAndWritesTheSameOnAWorker) {
    state.storyDifficulty = 2;
    setSaved("downscroll", true);
    Analysis ana;
    ana.anaArray.emplace_back(1502, std::array<double, 3>{1500, 2, 0}, true, "sick", 2);
    std::vector<std::array<double, 5>> notes = {{1500, 0, 2, 2, 1502}, {1750, -1, 0, 166, 1916.5}};
    Replay rep("na", state.safeFrames);
    ASSERT_TRUE(rep.saveLater(notes, {"sick", "miss"}, &ana, state));
    // The path and the record are checked before waiting, because a caller may use both while the
    // worker is still writing.
    EXPECT_TRUE(matches(rep.path, "replay-Night Market-time#############.marroReplay")) << rep.path;
    EXPECT_EQ(rep.replay.get("songJudgements").at(1).asString(), "miss");
    EXPECT_EQ(rep.replay.get("ana").toJson(), ana.toDynamic().toJson());
    // Needed before reading: until the worker is done the file may be missing.
    Replay::waitForWrites();
    const std::string text = readBack(rep.path);
    EXPECT_EQ(text, rep.replay.toJson());
    EXPECT_NE(text.find(R"("songNotes":[[1500,0,2,2,1502],[1750,-1,0,166,1916.5]],"sf":10,)"),
              std::string::npos)
        << text;
    // No temporary file may remain beside the finished one.
    EXPECT_FALSE(fs::exists(replays() / (rep.path + ".tmp")));
    EXPECT_EQ(Replay::LoadReplay(rep.path, state.safeFrames)->replay.toJson(), text);

    fs::remove_all(replays());
    Replay lost("na", state.safeFrames);
    // The missing folder is noticed in the call itself and not on the worker, which is why the
    // result can be false at once.
    EXPECT_FALSE(lost.saveLater(notes, {"sick"}, nullptr, state));
    EXPECT_EQ(lost.path, "na");
    EXPECT_EQ(lost.replay.get("songName").asString(), "No Song Found");
    EXPECT_TRUE(traced("replay not saved: no folder"));
}

TEST_F(ReplayTest, DefaultsOfANewReplay) {
    // The second argument becomes "sf" in the default record.
    Replay rep("na", 7);
    // Only the first 14 characters are compared, up to the opening quote of the value, since the
    // time differs in each run. It also pins "timestamp" as the first key.
    EXPECT_EQ(rep.replay.toJson().substr(0, 14), "{\"timestamp\":\"");
    const Dynamic& r = rep.replay;
    EXPECT_EQ(r.get("noteSpeed").asFloat(), 1.5);
    EXPECT_EQ(r.get("replayGameVer").asString(), "1.2");
    EXPECT_EQ(r.get("sf").asInt(), 7);
    EXPECT_EQ(r.get("ana").get("anaArray").size(), 0u);
    EXPECT_FALSE(r.get("isDownscroll").asBool());
    EXPECT_EQ(r.get("songDiff").asInt(), 1);
    EXPECT_EQ(r.get("songName").asString(), "No Song Found");
}

TEST_F(ReplayTest, BadFilesLeaveTheDefaultsWithATrace) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Three valid values that are no record, two texts that end too early, a number too large for
    // a double, a NaN that JSON does not have, and 20000 nested lists, which could exhaust the
    // stack of a parser that recurses without a limit.
    const Case cases[] = {
        {"null.marroReplay", "null"},
        {"number.marroReplay", "42"},
        {"list.marroReplay", "[{\"songName\":\"x\"}]"},
        {"broken.marroReplay", "{\"songName\":"},
        {"empty.marroReplay", ""},
        {"overflow.marroReplay", "{\"songName\":\"x\",\"sf\":1e400}"},
        {"nan.marroReplay", "{\"songName\":\"y\",\"sf\":NaN}"},
        {"deep.marroReplay",
         "{\"songName\":\"z\",\"ana\":" + std::string(20000, '[') + std::string(20000, ']') + "}"},
    };
    for (const auto& c : cases) write(c.name, c.text);
    {
        std::ofstream(replays() / "huge.marroReplay") << "{}";
        // One byte past the cap, so the size alone has to refuse it.
        fs::resize_file(replays() / "huge.marroReplay", Replay::MAX_FILE_BYTES + 1);
    }

    std::vector<std::string> names = {"missing.marroReplay", "huge.marroReplay", "../outside.marroReplay",
                                      "a/b.marroReplay"};
    for (const auto& c : cases) names.push_back(c.name);
    // This file does exist one folder up and would load, so the defaults for
    // "../outside.marroReplay" show that the name was refused and not that the file was missing.
    write("../outside.marroReplay", "{\"songName\":\"outside\"}");
    for (const auto& name : names) {
        lines.clear();
        auto rep = Replay::LoadReplay(name, state.safeFrames);
        const Dynamic& r = rep->replay;
        EXPECT_EQ(r.get("songName").asString(), "No Song Found") << name;
        EXPECT_EQ(r.get("songDiff").asInt(), 1) << name;
        // A failed load traces exactly three lines: the loading message, the failure, and the
        // summary, which then shows the defaults.
        ASSERT_EQ(lines.size(), 3u) << name;
        EXPECT_NE(lines[1].find("failed!\n"), std::string::npos) << name;
        EXPECT_NE(lines[2].find("basic replay data:\n  | Song Name: No Song Found\n  | Song Diff: 1"),
                  std::string::npos);
    }
}

// A loaded record replaces the default one as a whole. Keys missing from the file stay missing and
// are not filled in, so readers of a replay have to cope with null, as the summary does for the
// difficulty.
TEST_F(ReplayTest, AFileWithMissingKeysLoadsAsItIs) {
    write("partial.marroReplay", R"({"songName":"Paper Kite","sf":12.9})");
    auto rep = Replay::LoadReplay("partial.marroReplay", state.safeFrames);
    EXPECT_FALSE(rep->replay.has("songDiff"));
    EXPECT_FALSE(rep->replay.has("songNotes"));
    EXPECT_EQ(RecordField::toInt(rep->replay.get("sf")), 12);
    EXPECT_TRUE(traced("Song Name: Paper Kite\n  | Song Diff: null"));
}

// A replay holds what one run can record: a list longer than a run's note entries is refused where
// it passes the bound, however little each item takes, and the record is left as it was.
TEST_F(ReplayTest, WhatNoRunRecordsIsRefusedWithTheLineAndColumn) {
    auto list = [](const std::string& item, size_t count) {
        std::string out = "{\"songName\":\"x\",\n\"songNotes\":[";
        out.reserve(out.size() + count * (item.size() + 1) + 2);
        for (size_t i = 0; i < count; ++i) out += (i ? "," : "") + item;
        return out + "]}";
    };
    // That many items in lists of at most the bound each.
    auto lists = [](const std::string& item, size_t count) {
        std::string out = "{\"songName\":\"x\",\n\"songNotes\":[[";
        out.reserve(out.size() + count * (item.size() + 1) + count / Replay::MAX_NOTE_ENTRIES * 3 + 4);
        // At each multiple of the bound the inner list is closed and a new one opened, so no
        // single list is too long and only the total can be refused.
        for (size_t i = 0; i < count; ++i)
            out += (i == 0 ? "" : i % Replay::MAX_NOTE_ENTRIES ? "," : "],[") + item;
        return out + "]]}";
    };
    // The smallest count that has to be refused.
    const size_t past = Replay::MAX_NOTE_ENTRIES + 1;
    const struct Case {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"zeros.marroReplay", list("0", past),
         "an array of more than 600000 items at line 2, column 1200013"},
        {"empty-objects.marroReplay", list("{}", past), "an array of more than 600000 items at line 2"},
        {"judgements.marroReplay", list("\"sick\"", past), "an array of more than 600000 items at line 2"},
        // No list past the bound, but more values than such a run's record takes: each empty
        // object costs at least a value and a record.
        {"memory.marroReplay",
         lists("{}",
               Replay::readLimits().maxMemory / (sizeof(Dynamic) + sizeof(platform::DynamicRecord)) + 1),
         "of memory at line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.text);
        lines.clear();
        auto rep = Replay::LoadReplay(c.name, state.safeFrames);
        EXPECT_EQ(rep->replay.get("songName").asString(), "No Song Found");
        EXPECT_TRUE(traced(c.why)) << (lines.size() > 1 ? lines[1] : "");
        // The list view uses the other reader, which must refuse the same files, or a replay could
        // be listed that then fails to load.
        EXPECT_EQ(Replay::readDetails(c.name).get("songName").asString(), "No Song Found")
            << "the list agrees";
    }

    // A run's own record at the bound reads, within the memory the bound allows for it.
    std::vector<std::array<double, 5>> notes(3000, {123456.789, -1, 2, -12.3456789, 123470.125});
    std::vector<std::string> judge(notes.size(), "sick");
    Analysis ana;
    for (int i = 0; i < 2000; ++i)
        ana.anaArray.emplace_back(123456.789 + i, std::array<double, 3>{123456.789, 2, 450.5}, true, "sick",
                                  i % 4);
    Replay rep("na", state.safeFrames);
    ASSERT_TRUE(rep.SaveReplay(notes, judge, &ana, state));
    // The memory limit is scaled down to 3000 notes and 2000 presses, with 4096 bytes for the
    // remaining members. A small record can so prove that the per-entry costs are large enough,
    // without building one of 600000 notes. If an entry grows, this parse throws first.
    platform::JsonLimits scaled = Replay::readLimits();
    scaled.maxMemory =
        notes.size() * Replay::NOTE_ENTRY_MEMORY + ana.anaArray.size() * Replay::PRESS_MEMORY + 4096;
    EXPECT_NO_THROW(platform::parseJson(readBack(rep.path), scaled));
    EXPECT_EQ(Replay::readLimits().maxItems, Replay::MAX_NOTE_ENTRIES);
    // The limit worked out from the entries may not exceed what the largest accepted file is
    // allowed by its size.
    EXPECT_LE(Replay::readLimits().maxMemory, Replay::MAX_FILE_BYTES * platform::JsonLimits::MEMORY_PER_BYTE);
}

// The size cap comes before any byte is read: a file far larger than memory is refused at once by
// both readers (read whole first, it would not fit).
TEST_F(ReplayTest, AFileLargerThanMemoryIsRefusedBeforeItIsRead) {
    {
        std::ofstream(replays() / "sparse.marroReplay") << "{\"songName\":\"x\",\"songNotes\":[";
        fs::resize_file(replays() / "sparse.marroReplay", std::uintmax_t(1) << 40);  // 1 TiB, sparse
    }
    auto rep = Replay::LoadReplay("sparse.marroReplay", state.safeFrames);
    EXPECT_EQ(rep->replay.get("songName").asString(), "No Song Found");
    // The cap in the message is 64 MiB, 64 * 1024 * 1024 bytes.
    EXPECT_TRUE(traced("is larger than 67108864 bytes"));
    lines.clear();
    EXPECT_EQ(Replay::readDetails("sparse.marroReplay").get("songName").asString(), "No Song Found");
    EXPECT_TRUE(traced("is larger than 67108864 bytes"));
    fs::remove(replays() / "sparse.marroReplay");
}

// What the list shows of a file is what the whole read gives of those members, read without the
// rest; anything the whole read refuses shows the defaults.
TEST_F(ReplayTest, DetailsAreTheShownMembersOfTheWholeRead) {
    state.storyDifficulty = 2;
    Analysis ana;
    ana.anaArray.emplace_back(1502, std::array<double, 3>{1500, 2, 0}, true, "sick", 2);
    Replay saved("na", state.safeFrames);
    ASSERT_TRUE(saved.SaveReplay({{1500, 0, 2, 2, 1502}}, {"sick"}, &ana, state));
    // The spaced case has a byte order mark, brackets inside strings, and "songName" twice, the
    // first time with its N written as an escape; the last one wins. The partial case shows that
    // members of an unexpected type are passed on as they are. Most refused cases have their error
    // outside the shown members, so the short reader has to check the rest of the text as well.
    const struct Case {
        const char* name;
        std::string text;  // empty: the saved replay
        bool read;
    } cases[] = {
        {"saved", "", true},
        {"spaced.marroReplay",
         "\xEF\xBB\xBF {\n \"songDiff\" : 0 , \"ana\":{\"a\":[[1,{\"}\":\"]\"}]]},\n"
         "\"song\\u004eame\":\"Paper \\\"Kite\\\"\",\"songName\":\"Last\\u00e9\"}\n",
         true},
        {"partial.marroReplay", "{\"songName\":[1,2],\"timestamp\":null}", true},
        {"empty.marroReplay", "{}", true},
        {"list.marroReplay", "[{\"songName\":\"x\"}]", false},
        {"broken.marroReplay", "{\"songName\":\"x\",\"songNotes\":[1,2", false},
        {"after.marroReplay", "{\"songName\":\"x\"} {}", false},
        {"bad-value.marroReplay", "{\"songDiff\":01}", false},
        {"long-name.marroReplay", "{\"songName\":\"" + std::string(5000, 'n') + "\"}", false},
        // What a reader that only looks for the shown members would pass over.
        {"unchecked.marroReplay", "{\"ana\":[1 2],\"songName\":\"x\"}", false},
        {"deep.marroReplay",
         "{\"songName\":\"x\",\"ana\":" + std::string(512, '[') + std::string(512, ']') + "}", false},
        {"escape.marroReplay", "{\"ana\":\"\\q\",\"songName\":\"x\"}", false},
        {"utf8.marroReplay", "{\"ana\":\"\xC0\xAF\",\"songName\":\"x\"}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.text.empty() ? saved.path : c.name;
        if (!c.text.empty()) write(name, c.text);
        lines.clear();
        const Dynamic details = Replay::readDetails(name);
        // A refusal must be traced and a successful read must not be, so both directions are
        // compared at once.
        EXPECT_EQ(traced("not read"), !c.read);
        // For a refused file the expected values come from a newly made replay, which holds the
        // defaults.
        const Dynamic expected =
            c.read ? Replay::LoadReplay(name, state.safeFrames)->replay : Replay(name, 0).replay;
        for (const char* key : {"timestamp", "replayGameVer", "songDiff", "songName"}) {
            if (!c.read && std::string(key) == "timestamp") continue;  // the moment of each default
            // Presence is compared apart from the value, since a missing key and a stored null
            // both give null.
            EXPECT_EQ(details.has(key), expected.has(key)) << key;
            EXPECT_EQ(details.get(key).toJson(), expected.get(key).toJson()) << key;
        }
        if (std::string(c.name) == "spaced.marroReplay")
            EXPECT_EQ(details.get("songName").asString(), "Last\u00e9");
    }

    // A read asked to stop gives the defaults at once, without a line.
    std::atomic<bool> stop{true};
    {
        std::ofstream out(replays() / "big.marroReplay");
        out << "{\"songNotes\":[0";
        for (int i = 0; i < 200000; ++i) out << ",0";
        out << "],\"songName\":\"Late\"}";
    }
    // Read without the flag first, to prove that the file is good and that its title, placed after
    // 200001 items, is reached.
    EXPECT_EQ(Replay::readDetails("big.marroReplay").get("songName").asString(), "Late");
    lines.clear();
    EXPECT_EQ(Replay::readDetails("big.marroReplay", &stop).get("songName").asString(), "No Song Found");
    EXPECT_TRUE(lines.empty());
}

// A replay's texts reach the log escaped: no line of its own, no terminal control.
TEST_F(ReplayTest, TextsOfAReplayFileWriteNoLogLineOfTheirOwn) {
    // The doubled backslashes leave JSON escapes in the file, so the line breaks and control
    // characters appear only once the text is decoded. The second text sits in "songDiff", where a
    // number is normal, because the summary prints that value too.
    write("forged.marroReplay",
          "{\"songName\":\"x\\nplatform/assets/ModOverlay.cpp:611: FORGED LINE\\u001b[2J\\u202e\","
          "\"songDiff\":\"\\nSECOND FORGED LINE\",\"songNotes\":[]}");
    // The file name carries a line break and an escape character as well, and it appears in the
    // messages of both readers.
    write("bad\nname\x1b[2J.marroReplay", "{");
    Replay::LoadReplay("forged.marroReplay", state.safeFrames);
    Replay::LoadReplay("bad\nname\x1b[2J.marroReplay", state.safeFrames);
    Replay::readDetails("bad\nname\x1b[2J.marroReplay");
    // The line breaks of the summary itself stay real, while those from the file are written as a
    // backslash and an n.
    EXPECT_TRUE(traced(
        "Song Name: x\\nplatform/assets/ModOverlay.cpp:611: FORGED LINE\\x1B[2J\\u202E\n  | Song Diff: "
        "\\nSECOND FORGED LINE"));
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
        // These three bytes are U+202E in UTF-8, which reverses the direction of the text after
        // it.
        EXPECT_EQ(line.find("\xE2\x80\xAE"), std::string::npos) << line;
        EXPECT_EQ(line.find("\nplatform/"), std::string::npos) << line;
        EXPECT_EQ(line.find("\nSECOND"), std::string::npos) << line;
        EXPECT_EQ(line.find("bad\nname"), std::string::npos) << line;
    }
    EXPECT_TRUE(traced("bad\\nname\\x1B[2J.marroReplay"));
}

// A game that quits right after a song ended still finds its replay and its scores on disk: the exit
// pass waits for the writers.
TEST(SongEndWrites, AreOnDiskWhenTheGameQuitsRightAfter) {
    // The folder and slot names are made before the child process starts, since the child writes
    // under them and the checks below read them.
    const fs::path dir = fs::temp_directory_path() / ("song-end-exit-" + testsupport::runId());
    const std::string slot = "songend" + testsupport::runId();
    fs::remove_all(dir);
    // saveLater starts nothing without this folder.
    fs::create_directories(dir / "assets" / "replays");
    // The block runs in a child process, so its change of directory and its save object do not
    // touch this one. It never waits for the writers itself: std::exit runs the exit handlers, and
    // the files can only be complete if the wait happens there.
    EXPECT_EXIT(
        {
            fs::current_path(dir);
            flixel::FlxG::save = std::make_shared<flixel::util::FlxSave>();
            flixel::FlxG::save->bind(slot, std::string("songend-test"));
            Dynamic chart = Dynamic::record();
            chart.set("song", "Exit Song");
            chart.set("speed", 2.5);
            SongState song;
            song.chart = &chart;
            {
                Highscore::WriteLater later;
                Highscore::saveScore("exit-song", 4321, 1);
                Highscore::saveCombo("exit-song", "(FC) A", 1);
            }
            Replay rep("na", 10);
            rep.saveLater({{1500, 0, 2, 2, 1502}}, {"sick"}, nullptr, song);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir / "assets" / "replays")) files.push_back(e.path());
    // Exactly one file: the replay arrived and no temporary one was left beside it.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].filename().string().starts_with("replay-Exit Song-time")) << files[0];
    std::ifstream in(files[0], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(R"("songNotes":[[1500,0,2,2,1502]])"), std::string::npos) << text.str();
    // This process has not used the slot before, so the values can only come from what the child
    // put on disk.
    auto store = platform::SharedObject::getLocal(slot, std::string("songend-test"));
    EXPECT_EQ(store->data.get("songScores").get("exit-song").asInt(), 4321);
    EXPECT_EQ(store->data.get("songCombos").get("exit-song").asString(), "FC");
    store->clear();
    fs::remove_all(dir);
}

}  // namespace
