/*
 * Loads charts through the asset library and checks which file a chart and folder name lead to,
 * what the record holds and which inputs raise ChartError. The fixture tests put their files in
 * place, then write and load a manifest, and only then ask Song for a chart. The test of the
 * shipped charts has no fixture: it points the global asset state at the real content and resets
 * it at the end. The last test compares allocation counts to show that a mod's chart is parsed
 * once.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "chart/Song.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "platform/assets/ModOverlay.h"
#include "scoring/Highscore.h"
#include "support/AllocationCounter.h"
#include "tests/platform/assets/ContentFixture.h"

using platform::Dynamic;

namespace {

// The smallest chart these tests load; its tempo of 120 is what a successful load is recognised
// by.
const char* kChart = R"({"song":{"song":"T","notes":[],"bpm":120}})";

class SongLoadTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The current level is shared state that outlives a test, so it is cleared on both sides
        // to keep one test's level out of another's path lookup.
        Paths::currentLevel.reset();
    }
    void TearDown() override {
        Paths::currentLevel.reset();
        ContentFixture::TearDown();
    }
    // Call it after the put calls, so that the files exist when the manifest is written.
    void loadDefault() {
        writeManifest("default");
        load("default");
    }
};

// Both names are put in lower case, but only the folder turns spaces into dashes: "Big Song" leads
// to big-song/big song.json. Some folders have a fixed short form, matched after the dashes are
// in, so "Night Market" and "Night-Market" both give nightmarket, while two spaces give
// night--market.
TEST_F(SongLoadTest, FolderAndChartNameRules) {
    struct Case {
        const char* chart;
        const char* folder;
        const char* file;  // below assets/
    };
    const Case cases[] = {
        {"paper-kite-hard", "Paper Kite", "data/paper-kite/paper-kite-hard.json"},
        {"Copper-Wire-Easy", "copper wire", "data/copper-wire/copper-wire-easy.json"},
        {"big song", "Big Song", "data/big-song/big song.json"},
        {"nightmarket", "Night Market", "data/nightmarket/nightmarket.json"},
        {"signal-hard", "Signal Fire", "data/signal/signal-hard.json"},
        {"night-market", "Night-Market", "data/nightmarket/night-market.json"},
        {"nightmarket", "Night  Market", "data/night--market/nightmarket.json"},
    };
    for (const auto& c : cases) put(c.file, kChart);
    loadDefault();
    for (const auto& c : cases) {
        log.clear();
        Dynamic song;
        ASSERT_NO_THROW(song = Song::loadFromJson(c.chart, c.folder)) << c.file;
        EXPECT_EQ(song.get("bpm").asInt(), 120);
        // The next checks index entries 0 and 1, so a shorter log has to stop the test here.
        ASSERT_GE(log.size(), 2u);
        EXPECT_NE(log[0].find(std::string(": ") + c.chart), std::string::npos) << log[0];
        const std::string file = c.file;
        // Cuts "data/" from the front and ".json" from the end, five characters each:
        // data/signal/signal-hard.json becomes signal/signal-hard.
        EXPECT_NE(log[1].find("loading " + file.substr(5, file.size() - 10)), std::string::npos) << log[1];
    }
}

TEST_F(SongLoadTest, TextAroundTheChartAndMissingOrBadFiles) {
    put("data/a/a.json", "\n\t  {\"song\":{\"song\":\"A\",\"validScore\":false}}\r\n<<end of file>>\n");
    put("data/b/b.json", "no chart here");
    put("data/c/c.json", R"({"notsong":{}})");
    // Lists nested 20000 deep have to end in a ChartError, not in exhausted stack space.
    put("data/d/d.json", "{\"song\":{\"notes\":" + std::string(20000, '[') + std::string(20000, ']') + "}}");
    loadDefault();

    const Dynamic a = Song::loadFromJson("a", "a");
    EXPECT_EQ(a.get("song").asString(), "A");
    // The loader sets validScore to true although the file says false, while needsVoices, which
    // the file does not have, stays absent.
    EXPECT_TRUE(a.get("validScore").asBool());
    EXPECT_FALSE(a.has("needsVoices"));

    try {
        // The message must name the path that was looked for, with the folder and chart rules
        // already applied.
        Song::loadFromJson("missing-hard", "Missing");
        FAIL() << "a missing chart loaded";
    } catch (const ChartError& e) {
        EXPECT_NE(std::string(e.what()).find("assets/data/missing/missing-hard.json"), std::string::npos)
            << e.what();
    }
    // Each name serves as chart and folder. Text without JSON, a record without "song", too much
    // nesting and a name with ".." all raise the same type as a missing file, so callers need one
    // handler.
    for (const char* name : {"b", "c", "d", "../a/a"})
        EXPECT_THROW(Song::loadFromJson(name, name), ChartError) << name;
}

// The charts the game ships: every song of the content table at every difficulty, read the way
// the menus read them.
TEST(ContentCharts, EveryShippedChartLoads) {
    namespace fs = std::filesystem;
    // An unset variable fails the test instead of skipping it.
    const char* root = std::getenv("QVG_ASSETS");
    ASSERT_NE(root, nullptr);
    // The committed manifest of the default library, as the game registers it.
    platform::ContentPaths::setRoot(root);
    platform::Assets::reset();
    platform::Assets::setLibraryPath("default",
                                     (fs::path(root) / ".." / "manifest" / "default.json").string());
    auto loading = platform::Assets::loadLibrary("default");
    // Pending main-thread work is run while waiting, so callbacks queued there can finish the
    // load. An error also ends the wait, and the assertion below then reports it.
    testsupport::waitUntil([&] { return loading.isComplete() || loading.isError(); },
                           [] { platform::MainThread::runPending(); });
    ASSERT_TRUE(loading.isComplete());
    platform::setTraceSink([](const std::string&) {});

    int charts = 0;
    for (const auto& shipped : content::kShippedSongs) {
        const std::string title(shipped.title);
        for (int diff = 0; diff < 3; ++diff) {
            // The file name is built from the song's folder and the difficulty, while the loader
            // gets the title and derives the folder itself.
            const std::string name = Highscore::formatSong(Paths::songFolder(title), diff);
            Dynamic song;
            ASSERT_NO_THROW(song = Song::loadFromJson(name, title)) << name;
            EXPECT_EQ(song.get("song").asString(), title) << name;
            EXPECT_GT(song.get("notes").size(), 0u) << name;
            EXPECT_TRUE(song.get("validScore").asBool());
            ++charts;
        }
    }
    EXPECT_EQ(charts, static_cast<int>(content::kShippedSongs.size()) * 3);

    // These are global settings, so they are undone for the tests that follow in the same process.
    platform::setTraceSink({});
    platform::Assets::reset();
    platform::MainThread::clear();
    platform::ContentPaths::reset();
}

// A mod's chart is read once: the read that sees whether it reads at all is the one the loader
// takes (a large chart read twice costs seconds). The loader makes about as many blocks as one
// parse of its text does, and the chart is the mod's.
TEST_F(SongLoadTest, AModsChartIsReadOnce) {
    std::string notes;
    // Notes lie 10 ms apart, from 0 to 29990, enough for the parse to outweigh the loader's fixed
    // costs.
    for (int i = 0; i < 3000; ++i)
        notes += (i ? "," : "") + std::string("[") + std::to_string(i * 10) + ",1,0]";
    const std::string chart =
        R"({"song":{"song":"M","bpm":120,"notes":[{"mustHitSection":true,"sectionNotes":[)" + notes + "]}]}}";
    // The base game has a chart at the same path, titled "T" and without notes, so the title "M"
    // and 3000 notes below can only come from the mod.
    put("data/m/m.json", kChart);
    loadDefault();
    const auto mod = base / "mod";
    std::filesystem::create_directories(mod / "data/m");
    std::ofstream(mod / "data/m/m.json", std::ios::binary) << chart;
    ASSERT_TRUE(platform::ModOverlay::mount(mod));

    // Counting covers just the load, then just a parse of the same text, so building the chart
    // string and mounting the mod stay out of both numbers.
    testsupport::AllocationCounter::start();
    const LoadedChart loaded = Song::load("m", "m");
    const long loading = testsupport::AllocationCounter::stop();
    testsupport::AllocationCounter::start();
    Song::parse(chart);
    const long parsing = testsupport::AllocationCounter::stop();
    // Unmounted before the expectations, so the overlay is gone whatever they find.
    platform::ModOverlay::reset();

    EXPECT_EQ(loaded.chart.noteCount, 3000u);
    EXPECT_EQ(loaded.record.get("song").asString(), "M");
    EXPECT_TRUE(loaded.record.get("validScore").asBool());
    // The bound lies between one read and two: if a parse takes 10000 blocks, a load must stay
    // below 15000, and reading twice would take about 20000.
    EXPECT_LT(loading, parsing * 3 / 2) << loading << " blocks to load, " << parsing << " to parse";
}

}  // namespace
