#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "chart/Song.h"
#include "engine/core/FlxState.h"
#include "engine/core/GameFixture.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxSave.h"
#include "platform/app/MainThread.h"
#include "platform/net/SharedObject.h"
#include "tests/source/ScreenCheck.h"
#include "tests/source/editor/EditorFixture.h"

using flixel::FlxG;
using Choice = platform::FileReference::Choice;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Same keys in the same order, numbers equal by value, everything else equal as text.
::testing::AssertionResult sameRecord(const platform::Dynamic& a, const platform::Dynamic& b,
                                      const std::string& at) {
    if (a.isNumber() && b.isNumber()) {
        if (a.asFloat() == b.asFloat()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << at << ": " << a.toString() << " != " << b.toString();
    }
    if (a.type() != b.type()) return ::testing::AssertionFailure() << at << ": kinds differ";
    if (a.isArray()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": lengths differ";
        for (size_t i = 0; i < a.size(); ++i)
            if (auto r = sameRecord(a.at(i), b.at(i), at + "[" + std::to_string(i) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a.isRecord()) {
        if (a.asRecord().keys() != b.asRecord().keys())
            return ::testing::AssertionFailure() << at << ": keys differ";
        for (const auto& k : a.asRecord().keys())
            if (auto r = sameRecord(a.get(k), b.get(k), at + "." + k); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a.toJson() == b.toJson()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << at << ": " << a.toJson() << " != " << b.toJson();
}

class ChartFilesTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        charts = home / "chosen";
    }
    // The chooser answers with this choice and remembers the name it was offered.
    void answer(Choice choice) {
        platform::FileReference::setChooser([this, choice](const std::string& name) {
            offered.push_back(name);
            return choice;
        });
    }
    fs::path charts;
    std::vector<std::string> offered;
};

// ---- chart text ----

TEST_F(ChartFilesTest, EveryShippedChartReadsBackWithItsKeysAndNumbers) {
    int checked = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(std::getenv("QVG_ASSETS")) / "data")) {
        if (e.path().extension() != ".json") continue;
        const std::string text = slurp(e.path());
        platform::Dynamic song;
        try {
            song = Song::parseJSONshit(text, e.path().string());
        } catch (const ChartError&) {
            continue;  // not a chart
        }
        const std::string written = ChartingState::chartTextOf(song);
        const platform::Dynamic back = Song::parseJSONshit(written);
        EXPECT_TRUE(sameRecord(song, back, e.path().filename().string()));
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(ChartFilesTest, ChartTextIsCompactKeepsUnknownKeysAndExactNumbers) {
    platform::Dynamic song = chart(1);
    song.set("composer", "someone");
    song.get("notes").at(0).get("sectionNotes").push(entry(0.1 + 0.2, 4, 1234.5678901234567));
    const std::string text = ChartingState::chartTextOf(song);
    EXPECT_EQ(text.find_first_of(" \n\t"), text.find("Test Song") + 4) << "no white space but the title's";
    EXPECT_EQ(text.rfind("{\"song\":{", 0), 0u);
    const platform::Dynamic back = Song::parseJSONshit(text);
    EXPECT_EQ(back.get("composer").stringOr(""), "someone");
    EXPECT_EQ(back.get("notes").at(0).get("sectionNotes").at(0).at(0).floatOr(0), 0.1 + 0.2);
    EXPECT_EQ(back.get("notes").at(0).get("sectionNotes").at(0).at(2).floatOr(0), 1234.5678901234567);
}

TEST_F(ChartFilesTest, DefaultFileNames) {
    // The title in lower case with ".json", spaces and all.
    const std::pair<const char*, const char*> plain[] = {{"my song", "my song.json"},
                                                         {"My Song", "my song.json"},
                                                         {"MY SONG", "my song.json"},
                                                         {"a_b_c", "a_b_c.json"},
                                                         {"", ""},
                                                         {".", ""},
                                                         {"..", ""}};
    for (const auto& [title, expected] : plain)
        EXPECT_EQ(ChartingState::defaultFileName(title), expected) << title;
    // A title no file system takes as a name gives the bounded form: "_" for the characters no
    // name may hold (C1 controls too), cut to fit, and the title's hash, so such titles never
    // share a file (the two titles of "song/" share their first 32 bits of it).
    struct Bounded {
        std::string title;
        std::string stem;  // what the name starts with
    };
    std::string accents;
    while (accents.size() < 300) accents += "\xc3\xa9";  // two bytes a character
    const Bounded bounded[] = {{"a/b\\c", "a_b_c-"},
                               {"a\\b/c", "a_b_c-"},
                               {"../up", ".._up-"},
                               {"a\nb", "a_b-"},
                               {"A\tB\x7f", "a_b_-"},
                               {"a\xc2\x80"
                                "b\xc2\x85"
                                "c\xc2\x9f"
                                "\xc2\xa0",
                                "a_b_c_\xc2\xa0-"},
                               {"song/XXxxXXXXxxXXXXxxxx", "song_xxxxxxxxxxxxxxxxxx-"},
                               {"song/xXxXxxXxxxXXxxXxxx", "song_xxxxxxxxxxxxxxxxxx-"},
                               {std::string("a\0b_c", 5), "a_b_c-"},
                               {std::string(10000, 'x'), std::string(178, 'x') + "-"},
                               {std::string(10000, 'X'), std::string(178, 'x') + "-"},
                               {accents, accents.substr(0, 178) + "-"}};
    std::set<std::string> names = {"my song.json", "a_b_c.json"};
    for (const Bounded& b : bounded) {
        const std::string name = ChartingState::defaultFileName(b.title);
        SCOPED_TRACE(name);
        EXPECT_EQ(name.rfind(b.stem, 0), 0u);
        ASSERT_EQ(name.size(), b.stem.size() + 16 + 5);
        EXPECT_LE(name.size(), 200u);
        for (size_t i = b.stem.size(); i < name.size() - 5; ++i)
            EXPECT_TRUE(name[i] >= 'A' && name[i] <= 'P');
        for (unsigned char c : name) EXPECT_TRUE(c >= 0x20 && c != 0x7f && c != '/' && c != '\\');
        for (size_t i = 0; i + 1 < name.size(); ++i)
            EXPECT_FALSE(name[i] == '\xc2' && (name[i + 1] & 0xE0) == 0x80) << "a C1 control at " << i;
        EXPECT_TRUE(names.insert(name).second) << "two titles share a file";
        EXPECT_EQ(ChartingState::defaultFileName(b.title), name) << "the same title, the same name";
    }
    // The names saved before the hash grew are the start of today's: "-JBJIHIHI.json" then.
    EXPECT_EQ(ChartingState::defaultFileName("song/XXxxXXXXxxXXXXxxxx")
                  .rfind("song_xxxxxxxxxxxxxxxxxx-JBJIHIHI", 0),
              0u);
}

// ---- saving ----

TEST_F(ChartFilesTest, EachSaveEndsWithExactlyOneOutcome) {
    struct Case {
        const char* name;
        Choice choice;
        const char* outcome;
    };
    const Case cases[] = {
        {"chosen", {Choice::Kind::Path, (charts / "out.json").string()}, "complete"},
        {"cancelled", {Choice::Kind::Cancel, ""}, "cancel"},
        {"failed", {Choice::Kind::Error, "disk full"}, "ioError"},
        {"unwritable", {Choice::Kind::Path, (home / "blocker" / "out.json").string()}, "ioError"},
    };
    std::ofstream(home / "blocker") << "a file where a folder would be";
    auto e = open(chart(1, 150, "My Song"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.choice);
        e->lastSaveOutcome.clear();
        e->saveLevel();
        ASSERT_TRUE(e->_file) << "open until the outcome arrives";
        e->saveLevel();
        EXPECT_TRUE(logged("this save is refused"));
        platform::MainThread::runPending();
        EXPECT_EQ(e->lastSaveOutcome, c.outcome);
        EXPECT_FALSE(e->_file);
        platform::MainThread::runPending();
        game.frame(17);
        EXPECT_EQ(e->lastSaveOutcome, c.outcome) << "one outcome";
    }
    EXPECT_EQ(offered, std::vector<std::string>(4, "my song.json"))
        << "the dialog offers the lower-cased title";
    const platform::Dynamic written = Song::parseJSONshit(slurp(charts / "out.json"));
    EXPECT_EQ(written.get("song").stringOr(""), "My Song");
    EXPECT_TRUE(logged("Chart not saved: disk full"));
    EXPECT_NE(e->bpmTxt->text.find("Save failed"), std::string::npos) << "the reason is shown";
    EXPECT_EQ(e->_song.get("notes").size(), 2u) << "the chart stays";
}

TEST_F(ChartFilesTest, HeadlessTheFileGoesToTheChartsFolderUnderTheUserData) {
    auto e = open(chart(1, 150, "fall back"));
    e->saveLevel();
    platform::MainThread::runPending();
    EXPECT_EQ(e->lastSaveOutcome, "complete");
    const fs::path file = fs::path(platform::SharedObject::storeRoot()) / "charts" / "fall back.json";
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(Song::parseJSONshit(slurp(file)).get("song").stringOr(""), "fall back");
    // The info text tells where: the path, broken over lines that fit the window's corner.
    game.frame(17);
    const std::string info = e->bpmTxt->text;
    const size_t at = info.find("Saved to\n");
    ASSERT_NE(at, std::string::npos) << info;
    std::string shown;
    size_t longest = 0, from = at + 9;
    while (from < info.size()) {
        const size_t end = std::min(info.find('\n', from), info.size());
        longest = std::max(longest, end - from);
        shown += info.substr(from, end - from);
        from = end + 1;
    }
    EXPECT_EQ(shown, file.string());
    EXPECT_LE(longest, 26u);
    EXPECT_LE(e->bpmTxt->x + e->bpmTxt->get_width(), 1280) << info;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no temporary left";
    fs::remove(file);
}

// With no dialog, titles that lower-casing folds together meet in one file name: a file holding
// another title's chart is never written over; the chart goes to its title's own name, and the
// info text says so. A title that no file system takes as a name is saved under the bounded one.
TEST_F(ChartFilesTest, HeadlessASaveNeverWritesOverAnotherTitlesChart) {
    const fs::path folder = fs::path(platform::SharedObject::storeRoot()) / "charts";
    fs::remove_all(folder);
    struct Case {
        std::string title;
        std::string file;  // where it goes
        bool told;         // the info text says another chart was kept
    };
    const std::string longTitle(10000, 'l');
    const Case cases[] = {
        {"SONG", "song.json", false},
        {"Song", "", true},  // its own name, with the hash
        {"SONG", "song.json", false},
        {"Song", "", true},
        {"a\nb", ChartingState::defaultFileName("a\nb"), false},
        {longTitle, ChartingState::defaultFileName(longTitle), false},
    };
    std::string ownOfSong;
    auto e = open(chart(1, 150, "any"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.substr(0, 20));
        e->_song.set("song", c.title);
        e->saveLevel();
        platform::MainThread::runPending();
        ASSERT_EQ(e->lastSaveOutcome, "complete") << e->saveMessage;
        game.frame(17);
        const size_t told = e->bpmTxt->text.find("\n(song.json holds another \nchart)");
        EXPECT_EQ(told != std::string::npos, c.told) << e->bpmTxt->text;
        if (c.told) screencheck::expectLaidOut(screencheck::texts(*FlxG::get_state()), 1280, 720);
        std::string file = c.file;
        if (file.empty()) {
            EXPECT_TRUE(logged("song.json holds another chart, which is kept"));
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().filename() != "song.json" &&
                    entry.path().filename().string().rfind("song-", 0) == 0)
                    file = entry.path().filename().string();
            ASSERT_FALSE(file.empty());
            if (ownOfSong.empty()) ownOfSong = file;
            EXPECT_EQ(file, ownOfSong) << "the same title, the same file";
        }
        EXPECT_EQ(Song::parseJSONshit(slurp(folder / file)).get("song").stringOr(""), c.title);
    }
    EXPECT_EQ(Song::parseJSONshit(slurp(folder / "song.json")).get("song").stringOr(""), "SONG");
    fs::remove_all(folder);
}

TEST_F(ChartFilesTest, ATitleWithoutAFileNameIsRefused) {
    auto e = open(chart(1, 150, ".."));
    e->saveLevel();
    EXPECT_FALSE(e->_file);
    EXPECT_TRUE(logged("gives no file name"));
}

// ---- autosave and reloads ----

// The autosave is written off the click's frame, once a second has passed without another edit.
TEST_F(ChartFilesTest, APlacedNoteIsAutosavedAfterAPauseAndLoadsAfterARestart) {
    open(chart(1, 150, "Kept"));
    FlxG::save->data.set("autosave", platform::Dynamic());
    clickAt(100, 100);
    ASSERT_EQ(notesOf(0).size(), 1u);
    const std::string expected = editor->chartText();
    EXPECT_TRUE(editor->autosaveWaiting());
    EXPECT_TRUE(FlxG::save->data.get("autosave").isNull()) << "written on the click's frame";
    for (int i = 0; i < 50; ++i) game.frame(17);
    EXPECT_TRUE(editor->autosaveWaiting()) << "written before a second without an edit";
    for (int i = 0; i < 10; ++i) game.frame(17);
    EXPECT_FALSE(editor->autosaveWaiting());

    // A new run: the store is read again from its file.
    platform::SharedObject::forgetAll();
    FlxG::save = std::make_shared<flixel::util::FlxSave>();
    ASSERT_TRUE(FlxG::save->bind("groovix", std::string("quietfox42")));
    ASSERT_TRUE(FlxG::save->data.get("autosave").isString());
    EXPECT_EQ(FlxG::save->data.get("autosave").asString(), expected);
    SongSession::current().SONG = chart(3, 150, "Other");
    editor = show(std::make_shared<ChartingState>());
    editor->loadAutosave();
    game.frame(17);
    auto reopened = std::dynamic_pointer_cast<ChartingState>(FlxG::get_state());
    ASSERT_TRUE(reopened);
    ASSERT_NE(reopened, editor);
    editor = reopened;
    EXPECT_EQ(editor->_song.get("song").stringOr(""), "Kept");
    EXPECT_EQ(notesOf(0).size(), 1u);
}

// Leaving the editor before the pause writes the waiting autosave at once.
TEST_F(ChartFilesTest, LeavingTheEditorWritesTheWaitingAutosave) {
    open(chart(1, 150, "Left"));
    clickAt(100, 100);
    ASSERT_TRUE(editor->autosaveWaiting());
    const std::string expected = editor->chartText();
    FlxG::switchState(std::make_shared<flixel::FlxState>());
    game.frame(17);
    EXPECT_FALSE(editor->autosaveWaiting());
    platform::SharedObject::forgetAll();
    FlxG::save = std::make_shared<flixel::util::FlxSave>();
    ASSERT_TRUE(FlxG::save->bind("groovix", std::string("quietfox42")));
    EXPECT_EQ(FlxG::save->data.get("autosave").stringOr(""), expected);
}

// A chart too large for the save slot is autosaved to a file of its own, through a temporary name:
// the slot, and the settings in it, stay as small as they were and read back after a restart.
TEST_F(ChartFilesTest, ALargeChartIsAutosavedApartAndTheSettingsSurvive) {
    FlxG::save = std::make_shared<flixel::util::FlxSave>();
    ASSERT_TRUE(FlxG::save->bind("groovix", std::string("quietfox42")));
    for (const bool onTheWorker : {true, false}) {
        SCOPED_TRACE(onTheWorker ? "after a pause" : "on leaving");
        FlxG::save->data.set("keptSetting",
                             platform::Dynamic::array({platform::Dynamic("A"), platform::Dynamic("D")}));
        FlxG::save->data.set("autosave", "{\"song\":{\"song\":\"Older\"}}");
        FlxG::save->flush();
        platform::Dynamic song = chart(1, 150, "Large");
        // Quotes are written escaped: 12 MB of chart text, twice that in the slot.
        song.set("composer", std::string(6u << 20, '"'));
        open(song);
        clickAt(100, 100);
        const std::string expected = editor->chartText();
        ASSERT_GT(expected.size(), 12u << 20);
        if (onTheWorker) {
            for (int i = 0; i < 70; ++i) game.frame(17);
            ASSERT_FALSE(editor->autosaveWaiting());
        }
        editor->flushAutosave();
        FlxG::save->flush();  // after the slot's own write on the worker
        const std::string apart = ChartingState::autosaveFile();
        ASSERT_FALSE(apart.empty());
        EXPECT_EQ(slurp(apart), expected);
        for (const auto& entry : fs::directory_iterator(fs::path(apart).parent_path()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
                << "no temporary left";
        EXPECT_LT(fs::file_size(FlxG::save->filePath()), 1u << 20) << "the slot holds no chart";

        platform::SharedObject::forgetAll();
        FlxG::save = std::make_shared<flixel::util::FlxSave>();
        ASSERT_TRUE(FlxG::save->bind("groovix", std::string("quietfox42")));
        EXPECT_EQ(FlxG::save->data.get("keptSetting").at(1).stringOr(""), "D") << "the settings read back";
        EXPECT_TRUE(FlxG::save->data.get("autosave").isNull()) << "no older chart to load instead";
        SongSession::current().SONG = chart(3, 150, "Other");
        editor = show(std::make_shared<ChartingState>());
        editor->loadAutosave();
        game.frame(17);
        auto reopened = std::dynamic_pointer_cast<ChartingState>(FlxG::get_state());
        ASSERT_TRUE(reopened);
        ASSERT_NE(reopened, editor);
        editor = reopened;
        EXPECT_EQ(editor->_song.get("song").stringOr(""), "Large");
        EXPECT_EQ(editor->_song.get("composer").stringOr("").size(), 6u << 20);

        // A small chart goes back into the slot, and the large one's file goes.
        editor->_song.set("composer", "someone");
        editor->autosaveSong();
        editor->flushAutosave();
        EXPECT_FALSE(fs::exists(apart));
        EXPECT_EQ(FlxG::save->data.get("autosave").stringOr(""), editor->chartText());
    }
}

// The autosave moves between the slot and its own file as the chart grows past a few megabytes or
// shrinks below them. A kill at any point of the move (a write stopped after each of its steps)
// leaves one to load after a restart: the old one until the new one is on disk, then the new; and
// the temporaries of the killed write are gone at the restart.
TEST_F(ChartFilesTest, AKillAtAnyPointOfTheAutosavesMoveLeavesOneToLoad) {
    struct Killed {};
    struct Case {
        const char* name;
        bool grows;     // from the slot to its own file
        int stopAfter;  // the write steps done before the kill (-1: none, it ends)
        const char* loads;
    };
    // Growing: the file's temporary, the file in place, the slot's temporary, the slot in place.
    // Shrinking: the slot's temporary, the slot in place, then the old file goes.
    const Case cases[] = {
        {"growing, the file's temporary written", true, 0, "Old"},
        {"growing, the file in place", true, 1, "Old"},
        {"growing, the slot's temporary written", true, 2, "Old"},
        {"growing, the slot in place", true, 3, "New"},
        {"growing, not stopped", true, -1, "New"},
        {"shrinking, the slot's temporary written", false, 0, "Old"},
        {"shrinking, the slot in place", false, 1, "New"},
        {"shrinking, not stopped", false, -1, "New"},
    };
    const pid_t gone = [] {
        for (pid_t pid = 4000000; pid > 1000; --pid)
            if (::kill(pid, 0) != 0 && errno == ESRCH) return pid;
        return pid_t(0);
    }();
    ASSERT_GT(gone, 0);
    auto sized = [](const char* title, bool large) {
        platform::Dynamic song = chart(1, 150, title);
        if (large) song.set("composer", std::string(5u << 20, 'c'));
        return song;
    };
    auto rebind = [] {
        platform::SharedObject::forgetAll();
        FlxG::save = std::make_shared<flixel::util::FlxSave>();
        return FlxG::save->bind("groovix", std::string("quietfox42"));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(rebind());
        const std::string apart = ChartingState::autosaveFile();
        const fs::path folder = fs::path(apart).parent_path();
        fs::remove(apart);
        // The old autosave: in the slot when the chart grows, in its own file when it shrinks.
        const std::string old = ChartingState::chartTextOf(sized("Old", !c.grows));
        FlxG::save->data.set("autosave", c.grows ? platform::Dynamic(old) : platform::Dynamic());
        FlxG::save->flush();
        if (!c.grows) platform::SharedObject::writeFile(apart, old);

        if (!editor) open(chart(1));
        editor->_song = sized("New", c.grows);
        editor->autosaveSong();
        FlxG::save->flush();  // nothing under way when the hook is set
        int steps = 0;
        bool killed = false;
        {
            struct Unhook {
                ~Unhook() { platform::SharedObject::writeHook = nullptr; }
            } unhook;
            platform::SharedObject::writeHook = [&](const std::string&, const char*) {
                if (steps++ == c.stopAfter) throw Killed{};
            };
            try {
                editor->flushAutosave();
            } catch (const Killed&) {
                killed = true;
            }
        }
        EXPECT_EQ(killed, c.stopAfter >= 0);
        // The killed process is gone: its temporaries carry a pid no process has.
        const std::string own = ".tmp" + std::to_string(::getpid());
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().string();
            if (name.size() > own.size() && name.compare(name.size() - own.size(), own.size(), own) == 0)
                fs::rename(name, name.substr(0, name.size() - own.size()) + ".tmp" + std::to_string(gone));
        }

        // A new run: the store is read again from its file.
        ASSERT_TRUE(rebind());
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
                << "left by the killed write: " << entry.path();
        editor->_song = chart(3, 150, "Other");
        editor->loadAutosave();
        game.frame(17);
        auto reopened = std::dynamic_pointer_cast<ChartingState>(FlxG::get_state());
        ASSERT_TRUE(reopened) << "no autosave to load";
        ASSERT_NE(reopened, editor) << "no autosave to load";
        EXPECT_EQ(reopened->_song.get("song").stringOr(""), c.loads);
        editor = reopened;
        if (c.stopAfter < 0) EXPECT_EQ(fs::exists(apart), c.grows) << "the old autosave's file went";
        fs::remove(apart);
    }
}

TEST_F(ChartFilesTest, ReloadsThatFindNoChartKeepTheCurrentOne) {
    struct Case {
        const char* name;
        platform::Dynamic autosave;
        const char* line;
    };
    const Case cases[] = {{"none", platform::Dynamic(), "No autosave to load"},
                          {"corrupt", "{\"song\": [", "The autosave cannot be loaded"},
                          {"notAChart", "{\"other\": 1}", "The autosave cannot be loaded"}};
    auto e = open(chart(2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlxG::save->data.set("autosave", c.autosave);
        e->loadAutosave();
        game.frame(17);
        EXPECT_EQ(FlxG::get_state(), e);
        EXPECT_TRUE(logged(c.line));
    }
    e->loadJson("no such song");
    game.frame(17);
    EXPECT_EQ(FlxG::get_state(), e);
    EXPECT_TRUE(logged("Reload JSON"));
    EXPECT_EQ(SongSession::current().SONG, e->_song);
}

TEST_F(ChartFilesTest, ReloadJsonDropsTheEditsForTheShippedChart) {
    platform::Dynamic song = Song::loadFromJson("warmup", "warmup");
    const size_t sections = song.get("notes").size();
    open(song);
    clickAt(100, 100);
    editor->loadJson("Warmup");
    game.frame(17);
    auto reopened = std::dynamic_pointer_cast<ChartingState>(FlxG::get_state());
    ASSERT_TRUE(reopened);
    ASSERT_NE(reopened, editor);
    EXPECT_EQ(reopened->_song.get("notes").size(), sections + 1)
        << "the file's sections and the appended one";
}

}  // namespace
