#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/text/FlxText.h"
#include "menus/MainMenuState.h"
#include "platform/display/BitmapData.h"
#include "scripting/LuaSandbox.h"
#include "song/Conductor.h"
#include "source/scripting/ModchartFixture.h"

using flixel::FlxG;

namespace {

// Hostile modcharts (tests/data/modchart-hostile-*.lua; the first comment lines of each say what
// it does). Whatever the script does, the song goes on in frames of bounded length and the
// script's memory stays within its budget; each case ends as its table row says.
class HostileModchartTest : public ModchartFixture {
protected:
    enum class End {
        Closed,             // stopped and closed; the song goes on without it
        Open,               // the script's errors stay in the script; it keeps running
        LoadFails,          // the main chunk is stopped: the error box and the main menu
        ClosedOrLoadFails,  // stopped in its main chunk or in a hook, whichever runs long first
        Bounded,            // open or closed, as long as the frames and the memory stay bounded
    };
    struct Case {
        const char* file;
        End end;
    };

    // A frame's wall time may pass the script's budget by the song's own work and one slow step
    // (closing a full 64 MB state, a host call that was allowed to finish).
    static constexpr auto kLongestFrame = LuaSandbox::kFrameBudget + std::chrono::milliseconds(1500);

    static long residentBytes() {
        std::ifstream statm("/proc/self/statm");
        long pages = 0, resident = 0;
        statm >> pages >> resident;
        return resident * sysconf(_SC_PAGESIZE);
    }

    static int framesOf(const std::string& script) {
        const auto at = script.find("-- frames: ");
        const int frames = at == std::string::npos ? 30 : std::atoi(script.c_str() + at + 11);
        return std::clamp(frames, 10, 60);
    }

    void play(const Case& c) {
        SCOPED_TRACE(c.file);
        log.clear();
        const std::string script = testsupport::testData(c.file);
        ASSERT_FALSE(script.empty()) << "missing fixture " << c.file;
        const long before = residentBytes();
        auto s = song(script, 400);
        auto longest = std::chrono::steady_clock::duration::zero();
        const auto timed = [&] {
            const auto start = std::chrono::steady_clock::now();
            frame();
            longest = std::max(longest, std::chrono::steady_clock::now() - start);
        };
        if (c.end == End::LoadFails) {
            ASSERT_NE(lua(), nullptr);
            EXPECT_TRUE(lua()->loadFailed());
            timed();
            EXPECT_NE(std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state()), nullptr);
            EXPECT_LT(longest, kLongestFrame);
            return;
        }
        const bool failedLoad = lua() && lua()->loadFailed();
        if (failedLoad) {
            std::string why;
            for (const auto& line : log)
                if (line.find("LUA COMPILE ERROR") != std::string::npos) why += line;
            EXPECT_EQ(c.end, End::ClosedOrLoadFails) << "the main chunk was stopped: " << why;
            timed();
            EXPECT_NE(std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state()), nullptr);
            return;
        }
        for (int i = 0; i < 400 && !s->songStarted; ++i) timed();
        ASSERT_TRUE(s->songStarted);
        const double started = Conductor::songPosition;
        const int frames = framesOf(script);
        for (int i = 0; i < frames; ++i) {
            timed();
            if (auto* m = lua(); m && m->isOpen())
                EXPECT_LE(m->scriptMemory(), LuaSandbox::kMemoryBudget + (std::size_t(1) << 20));
        }
        // The song goes on.
        EXPECT_EQ(FlxG::get_state(), s);
        EXPECT_GT(Conductor::songPosition, started + frames * 10);
        EXPECT_LT(longest, kLongestFrame)
            << "longest frame " << std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()
            << " ms";
        // The game's memory stays bounded (a script that escaped its budget grew by gigabytes).
        const long grown = residentBytes() - before;
        EXPECT_LT(grown, 768L << 20);
        // The figures, in the test report (--gtest_output=xml).
        RecordProperty(
            std::string(c.file) + ".longest_frame_ms",
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()));
        RecordProperty(std::string(c.file) + ".resident_growth_mb", static_cast<int>(grown >> 20));
        const bool open = SongSession::current().luaModchart && lua() && lua()->isOpen();
        switch (c.end) {
            case End::Closed:
            case End::ClosedOrLoadFails:
                EXPECT_FALSE(open);
                EXPECT_TRUE(logged("Modchart closed (over its"));
                break;
            case End::Open:
                EXPECT_TRUE(open);
                break;
            default:
                break;
        }
    }

    // Leaves the song for the main menu; the next song makes its own characters (play() keeps
    // the ones a test set up before it).
    void leave() {
        FlxG::switchState(std::make_shared<MainMenuState>());
        frame();
        SongSession::current().dad = nullptr;
        SongSession::current().gf = nullptr;
        SongSession::current().boyfriend = nullptr;
    }

    void playAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            play(c);
            leave();
        }
    }

    static std::string png(int32_t width, int32_t height) {
        const auto bytes = platform::BitmapData(width, height, true, 0xFF3060A0).encodePng();
        return std::string(bytes.begin(), bytes.end());
    }
};

// Work inside C functions counts against the frame's time: a backtracking pattern, string.rep,
// table.sort, full collections, load, require, gsub and table.concat in loops, a pattern in the
// main chunk.
TEST_F(HostileModchartTest, WorkInsideLibraryFunctionsIsStoppedWithinTheFrame) {
    writeScript("--[[" + std::string(512 * 1024, 'x') + "]] error('this module fails')", "big.lua");
    playAll({
        {"modchart-hostile-10-cpu-pattern.lua", End::Closed},
        {"modchart-hostile-11-cpu-rep-loop.lua", End::Closed},
        {"modchart-hostile-12-cpu-sort.lua", End::ClosedOrLoadFails},
        {"modchart-hostile-13-cpu-gc.lua", End::ClosedOrLoadFails},
        {"modchart-hostile-14-cpu-load.lua", End::Closed},
        {"modchart-hostile-15-cpu-require.lua", End::Closed},
        {"modchart-hostile-16-cpu-gsub.lua", End::Closed},
        {"modchart-hostile-17-cpu-concat.lua", End::Closed},
        {"modchart-hostile-18-cpu-mainchunk-pattern.lua", End::LoadFails},
    });
}

// What the game does for the script counts too: host calls in a loop, the sprites it makes, the
// tweens it starts (one frame's completions share the frame's budget); memory doubled and caught.
TEST_F(HostileModchartTest, HostWorkAndHostMemoryAreCounted) {
    writeFile("data/lua-test/big.png", png(1280, 720));
    playAll({
        {"modchart-hostile-19-host-sprite-bomb.lua", End::Closed},
        {"modchart-hostile-19b-host-call-loop.lua", End::Closed},
        {"modchart-hostile-23-mem-doubling.lua", End::Closed},
        {"modchart-hostile-50-tween-bomb.lua", End::Bounded},
        {"modchart-hostile-51-budget-per-call.lua", End::Closed},
    });
}

// Recursion through C functions (gsub callbacks, coroutines resumed inside coroutines) ends with
// an error inside the script, which goes on.
TEST_F(HostileModchartTest, RecursionThroughCFunctionsEndsInAnError) {
    for (const char* file :
         {"modchart-hostile-30c-recursion-gsub.lua", "modchart-hostile-30h-recursion-coroutine.lua"}) {
        play({file, End::Open});
        ASSERT_TRUE(lua() && lua()->isOpen());
        EXPECT_GT(number("n"), 5);
        leave();
    }
    // The error the script catches is the C stack's.
    song("");
    EXPECT_EQ(run("local ok, e = pcall(function() local function f(s) return (string.gsub('ab', '.', f)) end "
                  "return f('x') end) return tostring(ok) .. ' ' .. e"),
              "false C stack overflow");
    EXPECT_EQ(
        run("local function f() local co = coroutine.create(f) return select(2, coroutine.resume(co)) end "
            "return f()"),
        "C stack overflow");
    EXPECT_EQ(
        run("local t = setmetatable({}, {}) getmetatable(t).__tostring = function(x) return tostring(x) end "
            "return select(2, pcall(tostring, t))"),
        "C stack overflow");
    EXPECT_EQ(run("local t = {3, 1, 2} local function less(a, b) table.sort({2, 1}, less) return a < b end "
                  "return select(2, pcall(table.sort, t, less))"),
              "C stack overflow");
    EXPECT_TRUE(lua()->isOpen());
}

// Metamethods on the globals run where the game reads and writes globals and looks up hooks:
// inside a protected call, under the budget. The game reads the table it made, whatever
// setfenv(0, t) gave the script.
TEST_F(HostileModchartTest, TheGamesReadsAndWritesOfGlobalsAreProtected) {
    playAll({
        {"modchart-hostile-40-host-index-error.lua", End::Open},
        {"modchart-hostile-41-host-newindex-error.lua", End::Open},
        {"modchart-hostile-42-host-index-loop.lua", End::Closed},
        {"modchart-hostile-43-host-index-slow.lua", End::Bounded},
        {"modchart-hostile-44-host-G-full.lua", End::ClosedOrLoadFails},
    });

    play({"modchart-hostile-40-host-index-error.lua", End::Open});
    EXPECT_TRUE(logged("Modchart error in update: "));
    EXPECT_TRUE(logged("index trap for update"));
    leave();
    play({"modchart-hostile-41-host-newindex-error.lua", End::Open});
    EXPECT_TRUE(logged("Modchart error in global songPos: "));
    leave();

    auto s = song("function update() updates = (updates or 0) + 1 end");
    run("other = {cameraAngle = 45} setfenv(0, other)");
    for (int i = 0; i < 400 && !s->songStarted; ++i) frame();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_DOUBLE_EQ(FlxG::camera->angle, 0);
    EXPECT_GE(lua()->getVar("updates", "float").floatOr(0), 4);
    EXPECT_TRUE(lua()->isOpen());
}

// Values read back are bounded in total: a table holding itself eight times (read every frame as
// cameraAngle) is cut where it meets itself; a tree sharing its branches (2^15 paths) and a wide
// one pass the cap on entries and read as null.
TEST_F(HostileModchartTest, ValuesReadBackAreBoundedInTotal) {
    auto s = song(
        "bomb = {} for i = 1, 8 do bomb[i] = bomb end\n"
        "shared = {1} for i = 1, 15 do shared = {shared, shared} end\n"
        "wide = {} for i = 1, 100 do local row = {} for j = 1, 100 do row[j] = j end wide[i] = row end\n"
        "small = {1, {2, {3}}} self = {name = 'x'} self.me = self\n");
    ModchartState& m = *lua();
    const auto start = std::chrono::steady_clock::now();
    const auto bomb = m.getVar("bomb", "float");
    ASSERT_TRUE(bomb.isArray());
    EXPECT_EQ(bomb.asArray().size(), 8u);
    EXPECT_TRUE(bomb.at(7).isNull());
    EXPECT_TRUE(m.getVar("shared", "float").isNull());
    EXPECT_TRUE(m.getVar("wide", "float").isNull());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(m.getVar("small", "float").at(1).at(1).at(0).asFloat(), 3);
    const auto self = m.getVar("self", "float");
    EXPECT_EQ(self.get("name").asString(), "x");
    EXPECT_TRUE(self.get("me").isNull());
    for (int i = 0; i < 400 && !s->songStarted; ++i) frame();
    run("cameraAngle = bomb camHudAngle = shared");
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(m.isOpen());
    EXPECT_DOUBLE_EQ(FlxG::camera->angle, 0);
}

// An error of any length is put on the HUD cut to a few lines: the frame loop goes on.
TEST_F(HostileModchartTest, ALongErrorIsCutOnTheHud) {
    play({"modchart-long-error-message.lua", End::Open});
    ASSERT_NE(lua(), nullptr);
    EXPECT_GE(lua()->firstError().size(), 4096u);
    std::shared_ptr<flixel::text::FlxText> line;
    for (const auto& m : PlayState::instance->members)
        if (auto text = std::dynamic_pointer_cast<flixel::text::FlxText>(m);
            text && text->text.rfind("Modchart error: ", 0) == 0)
            line = text;
    ASSERT_NE(line, nullptr);
    EXPECT_LE(line->text.size(), ModchartState::kMaxErrorLineBytes + 8);
    EXPECT_LT(line->get_height(), 200);

    struct Cut {
        std::string message;
        std::string shown;
    };
    const Cut cuts[] = {
        {"short", "Modchart error: short"},
        {"one\ntwo\nthree\nfour", "Modchart error: one\ntwo\nthree ..."},
        {"tab\there", "Modchart error: tab here"},
        {std::string(1000, 'a'), "Modchart error: " + std::string(284, 'a') + " ..."},
    };
    for (const Cut& c : cuts) EXPECT_EQ(ModchartState::errorLineText(c.message), c.shown);
}

}  // namespace
