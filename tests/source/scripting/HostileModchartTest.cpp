#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/graphics/DecodedPictures.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxText.h"
#include "menus/MainMenuState.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/BitmapData.h"
#include "scripting/LuaSandbox.h"
#include "scripting/ScriptLog.h"
#include "song/Conductor.h"
#include "source/scripting/ModchartFixture.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

using flixel::FlxG;

namespace {

// Hostile modcharts (tests/data/modchart-hostile-*.lua; the first comment lines of each say what
// it does). Whatever the script does, the song goes on in frames of bounded length and the
// script's memory stays within its budget; each case ends as its table row says.
//
// Each case names the clocks of its main chunk and of its frames, so that its end is the same on
// a busy machine: the time budgets are reached only where a case is about them, and then by a
// clock that moves at every read (the instruction bound and the memory budget end the others).
class HostileModchartTest : public ModchartFixture {
protected:
    enum class End {
        Closed,             // stopped and closed; the song goes on without it
        Open,               // the script's errors stay in the script; it keeps running
        LoadFails,          // the main chunk is stopped: the error box and the main menu
        ClosedOrLoadFails,  // stopped in its main chunk or in a hook (memory: either)
        Bounded,            // open or closed, as long as the frames and the memory stay bounded
    };
    enum class Clocks {
        Still,       // neither the script's time nor the host's passes
        Hurried,     // the script's time passes at every read (scriptclocks::hurried)
        HostSteady,  // the script's time stands, the host functions' is the wall clock's
        Steady,      // both the wall clock's (where any time stop ends the case the same way)
    };
    struct Case {
        const char* file;
        End end;
        Clocks play = Clocks::Hurried;
        Clocks load = Clocks::Still;
    };

    static void use(Clocks c) {
        switch (c) {
            case Clocks::Still:
                return clocks(&scriptclocks::frozen, &scriptclocks::frozen);
            case Clocks::Hurried:
                return clocks(&scriptclocks::hurried, &scriptclocks::frozen);
            case Clocks::HostSteady:
                return clocks(&scriptclocks::frozen, &scriptclocks::steady);
            case Clocks::Steady:
                return clocks(&scriptclocks::steady, &scriptclocks::steady);
        }
    }

    // A frame's wall time may pass the script's budget (or the host's allowance) by the song's
    // own work and one slow step (closing a full 64 MB state, the host call that overdrew the
    // allowance, filling the memory budget under the sanitizers on a loaded machine): a bound
    // for work left unbounded (seconds to minutes a frame), far above what a bounded frame takes
    // at twice the cores' load. How closely the budgets hold is tested with the test's clocks
    // (SandboxPromisesTest).
    static constexpr auto kLongestFrame =
        std::max(LuaSandbox::kFrameBudget, LuaSandbox::kHostAllowance) + std::chrono::milliseconds(3000);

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
        use(c.load);
        const auto loadStart = std::chrono::steady_clock::now();
        auto s = song(script, 400);
        const auto loadTime = std::chrono::steady_clock::now() - loadStart;
        use(c.play);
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
            // Its budget stopped it: the box says so, not that the script did not compile.
            EXPECT_TRUE(logged("LUA SCRIPT STOPPED: script stopped: it ran past its time budget"));
            EXPECT_FALSE(logged("LUA COMPILE ERROR"));
            EXPECT_LT(loadTime, LuaSandbox::kLoadBudget + kLongestFrame);
            RecordProperty(
                std::string(c.file) + ".load_ms",
                static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(loadTime).count()));
            return;
        }
        const bool failedLoad = lua() && lua()->loadFailed();
        if (failedLoad) {
            std::string why;
            for (const auto& line : log)
                if (line.find("LUA ") != std::string::npos) why += line;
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
            if (auto* m = lua(); m && m->isOpen()) {
                EXPECT_LE(m->scriptMemory(), LuaSandbox::kMemoryBudget + (std::size_t(1) << 20));
            }
        }
        // Whatever it wrote, the script's lines in the log stay bounded.
        std::size_t scriptBytes = 0;
        for (const auto& line : log) {
            if (line.find("Modchart print: ") == std::string::npos &&
                line.find("Modchart error in ") == std::string::npos)
                continue;
            scriptBytes += line.size();
            EXPECT_LE(line.size(), ScriptLog::kMaxLineBytes + 400) << line.substr(0, 200);
        }
        EXPECT_LE(scriptBytes, ScriptLog::kMaxBytes + 64 * 1024);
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

    // Memory the script holds, its Lua heap and what the game keeps for it.
    std::size_t held() { return lua() ? lua()->scriptMemory() : 0; }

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

    // Zero bytes as a zlib stream of one block of fixed codes: a zero, then copies of 258 bytes
    // from one back (13 bits each), the rest as zeros.
    static std::string deflatedZeros(uint64_t size) {
        std::string out = "\x78\x01";
        uint32_t bits = 0;
        int count = 0;
        const auto put = [&](uint32_t value, int n) {
            bits |= value << count;
            for (count += n; count >= 8; count -= 8, bits >>= 8) out += static_cast<char>(bits & 0xFF);
        };
        const auto code = [&](uint32_t value, int n) {
            for (int i = n - 1; i >= 0; --i) put((value >> i) & 1, 1);
        };
        put(1, 1);  // the last block,
        put(1, 2);  // of fixed codes
        uint64_t left = size;
        if (left > 0) code(0x30, 8), --left;
        for (; left >= 258; left -= 258) code(0xC5, 8), code(0, 5);
        for (; left > 0; --left) code(0x30, 8);
        code(0, 7);
        if (count > 0) put(0, 8 - count);
        return out;
    }

    // A PNG of transparent RGBA pixels of `depth` bits a channel, interlaced or not, stored
    // uncompressed (a file as large as its rows) or compressed (some 160 times smaller), with
    // `padding` bytes of a chunk the decoder skips.
    static std::string storedPng(uint32_t width, uint32_t height, int depth = 8, bool interlaced = false,
                                 std::size_t padding = 0, bool compressed = false) {
        static const auto crcTable = [] {
            std::array<uint32_t, 256> t{};
            for (uint32_t n = 0; n < 256; ++n) {
                uint32_t c = n;
                for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
                t[n] = c;
            }
            return t;
        }();
        const auto crc = [&](const std::string& bytes, std::size_t from) {
            uint32_t c = 0xFFFFFFFFu;
            for (std::size_t i = from; i < bytes.size(); ++i)
                c = crcTable[(c ^ static_cast<unsigned char>(bytes[i])) & 0xFF] ^ (c >> 8);
            return c ^ 0xFFFFFFFFu;
        };
        const auto word = [](std::string& out, uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
        };
        const auto chunk = [&](std::string& out, const char* type, const std::string& data) {
            word(out, static_cast<uint32_t>(data.size()));
            const std::size_t from = out.size();
            out += type;
            out += data;
            word(out, crc(out, from));
        };
        // Rows of filter 0 and zero bytes (each pass's, when interlaced): the Adler-32 of n zero
        // bytes is 1 in its low half and n in its high half.
        const uint64_t pixelBytes = uint64_t(depth) / 2;
        const auto rows = [&](uint64_t w, uint64_t h) { return w && h ? h * (1 + pixelBytes * w) : 0; };
        uint64_t raw = rows(width, height);
        if (interlaced) {
            static constexpr uint64_t kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
            raw = 0;
            for (const auto& [x0, y0, dx, dy] : kPasses)
                raw += rows((width + dx - 1 - x0) / dx, (height + dy - 1 - y0) / dy);
        }
        std::string z = compressed ? deflatedZeros(raw) : "\x78\x01";
        for (uint64_t left = compressed ? 0 : raw; left > 0;) {
            const auto size = static_cast<uint16_t>(std::min<uint64_t>(left, 65535));
            left -= size;
            z += static_cast<char>(left == 0 ? 1 : 0);
            z += static_cast<char>(size & 0xFF);
            z += static_cast<char>(size >> 8);
            z += static_cast<char>(~size & 0xFF);
            z += static_cast<char>((~size >> 8) & 0xFF);
            z.append(size, '\0');
        }
        word(z, static_cast<uint32_t>((raw % 65521) << 16 | 1));
        std::string header;
        word(header, width);
        word(header, height);
        header += static_cast<char>(depth);
        header += std::string("\x06\x00\x00", 3);
        header += static_cast<char>(interlaced ? 1 : 0);
        std::string out = "\x89PNG\r\n\x1a\n";
        chunk(out, "IHDR", header);
        if (padding > 0) chunk(out, "prVt", std::string(padding, '\0'));
        chunk(out, "IDAT", z);
        chunk(out, "IEND", "");
        return out;
    }

    // The longest frame played after the song's first second, and the resident memory's growth
    // past `before`, over `frames` frames from the song's start; both in the test report.
    struct Played {
        std::chrono::steady_clock::duration longest{};
        long grown = 0;
    };
    Played playFrames(const std::shared_ptr<PlayState>& s, int frames, const char* name, long before) {
        for (int i = 0; i < 400 && !s->songStarted; ++i) frame();
        EXPECT_TRUE(s->songStarted);
        Played p;
        for (int i = 0; i < frames; ++i) {
            const bool counted = Conductor::songPosition >= 1000;
            const auto start = std::chrono::steady_clock::now();
            frame();
            if (counted) p.longest = std::max(p.longest, std::chrono::steady_clock::now() - start);
            p.grown = std::max(p.grown, residentBytes() - before);
        }
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(p.longest).count();
        RecordProperty(std::string(name) + ".longest_frame_ms", static_cast<int>(ms));
        RecordProperty(std::string(name) + ".resident_growth_mb", static_cast<int>(p.grown >> 20));
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) RecordProperty(std::string(name) + ".peak", line.substr(6));
        EXPECT_LT(p.longest, kLongestFrame) << "longest frame " << ms << " ms";
        EXPECT_EQ(FlxG::get_state(), s);
        return p;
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
        {"modchart-hostile-12-cpu-sort.lua", End::Closed},
        {"modchart-hostile-13-cpu-gc.lua", End::Closed},
        {"modchart-hostile-14-cpu-load.lua", End::Closed},
        {"modchart-hostile-15-cpu-require.lua", End::Closed},
        {"modchart-hostile-16-cpu-gsub.lua", End::Closed},
        {"modchart-hostile-17-cpu-concat.lua", End::Closed},
        {"modchart-hostile-18-cpu-mainchunk-pattern.lua", End::LoadFails, Clocks::Hurried, Clocks::Hurried},
    });
}

// What the game does for the script counts too: host calls in a loop (against the host's
// allowance), the sprites it makes, the tweens it starts (one frame's completions share the
// frame's budget); memory doubled and caught.
TEST_F(HostileModchartTest, HostWorkAndHostMemoryAreCounted) {
    writeFile("data/lua-test/big.png", png(1280, 720));
    playAll({
        {"modchart-hostile-19-host-sprite-bomb.lua", End::Closed, Clocks::Steady},
        {"modchart-hostile-19b-host-call-loop.lua", End::Closed, Clocks::Steady},
        {"modchart-hostile-23-mem-doubling.lua", End::Closed, Clocks::Still},
        {"modchart-hostile-50-tween-bomb.lua", End::Bounded},
        {"modchart-hostile-51-budget-per-call.lua", End::Closed},
    });
}

// Recursion through C functions (gsub callbacks, coroutines resumed inside coroutines) ends with
// an error inside the script, which goes on.
TEST_F(HostileModchartTest, RecursionThroughCFunctionsEndsInAnError) {
    for (const char* file :
         {"modchart-hostile-30c-recursion-gsub.lua", "modchart-hostile-30h-recursion-coroutine.lua"}) {
        play({file, End::Open, Clocks::Still});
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
        {"modchart-hostile-40-host-index-error.lua", End::Open, Clocks::Still},
        {"modchart-hostile-41-host-newindex-error.lua", End::Open, Clocks::Still},
        {"modchart-hostile-42-host-index-loop.lua", End::Closed},
        {"modchart-hostile-43-host-index-slow.lua", End::Bounded},
        {"modchart-hostile-44-host-G-full.lua", End::ClosedOrLoadFails, Clocks::Still},
    });

    play({"modchart-hostile-40-host-index-error.lua", End::Open, Clocks::Still});
    EXPECT_TRUE(logged("Modchart error in update: "));
    EXPECT_TRUE(logged("index trap for update"));
    leave();
    play({"modchart-hostile-41-host-newindex-error.lua", End::Open, Clocks::Still});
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
    play({"modchart-long-error-message.lua", End::Open, Clocks::Still});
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

namespace {

// What the game keeps for the script is counted at its size, and texts past a sane length are
// refused with an error the script sees: a new 2 MB completion name or sprite key every frame no
// longer grows the game. What the game lets go (a finished tween, a sprite whose key is used
// again) is given back.
TEST_F(HostileModchartTest, WhatTheHostKeepsIsCountedAtItsSizeOrRefused) {
    writeFile("data/lua-test/dot.png", png(1, 1));
    playAll({
        {"modchart-hostile-r4-07-tween-name-bomb.lua", End::Open, Clocks::Still},
        {"modchart-hostile-r4-08-sprite-key-bomb.lua", End::Open, Clocks::Still},
        {"modchart-hostile-r4-09-tween-name-bomb-fast.lua", End::Open, Clocks::Still},
    });

    song("long = string.rep('n', 257) just = string.rep('k', 256)");
    ModchartState& m = *lua();
    struct Refused {
        const char* call;
        const char* error;
    };
    const Refused refused[] = {
        {"tweenCameraZoom(1, 100, long)",
         "tweenCameraZoom: the completion's name is 257 bytes long (256 at most)"},
        {"tweenHudPos(1, 2, 100, long)", "tweenHudPos: the completion's name is 257 bytes long"},
        {"tweenPos('dad', 0, 0, 100, long)", "tweenPos: the completion's name is 257 bytes long"},
        {"tweenFadeOut('3' .. long, 0, 100, 'done')", "tweenFadeOut: the actor's name is 258 bytes long"},
        {"makeSprite('dot', long, false)", "makeSprite: the sprite key is 257 bytes long (256 at most)"},
        {"changeDadCharacter(long)", "changeDadCharacter: the character key is 257 bytes long"},
        {"changeBoyfriendCharacter(long)", "changeBoyfriendCharacter: the character key is 257 bytes long"},
    };
    const std::size_t before = m.hostMemory();
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.call);
        EXPECT_NE(run(std::string("return select(2, pcall(function() ") + r.call + " end))").find(r.error),
                  std::string::npos);
        EXPECT_EQ(m.hostMemory(), before);
    }
    EXPECT_EQ(ModchartState::luaSprites.size(), 0u);

    // At the limit: kept, and counted with what is kept.
    run("tweenCameraZoom(1, 100, just)");
    EXPECT_GE(m.hostMemory(), before + 1024 + 256);
    const std::size_t withTween = m.hostMemory();
    EXPECT_EQ(run("return makeSprite('dot', just, false)"), std::string(256, 'k'));
    EXPECT_GE(m.hostMemory(), withTween + 4 + 4096 + 256);

    // Given back: sprites made again and again under one key (each removed first), tweens that
    // ended.
    const std::size_t held = m.hostMemory();
    for (int i = 0; i < 100; ++i) run("destroySprite('again') makeSprite('dot', 'again', false)");
    EXPECT_LE(m.hostMemory(), held + 2 * (4 + 4096 + 5));
    run("for i = 1, 100 do tweenPos('dad', 0, 0, 0, 'done' .. i) end");
    EXPECT_GE(m.hostMemory(), held + 100 * 1024);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_LE(m.hostMemory(), held + 2 * (4 + 4096 + 5));
    EXPECT_TRUE(m.isOpen());
}

// A script that makes and destroys sprites through a song (a new key and a 1 MB picture each
// frame, three budgets' worth in all) is not closed for memory: a destroyed sprite lets go of its
// picture, only what it still holds (the sprite, its key) stays charged, and it stays an actor.
TEST_F(HostileModchartTest, DestroyedSpritesGiveBackWhatTheyLetGo) {
    writeFile("data/lua-test/wide.png", png(512, 512));
    auto s = song(
        "n = 0\n"
        "function update() n = n + 1 local key = 'fx' .. n makeSprite('wide', key, false) "
        "setActorX(10, key) destroySprite(key) end");
    ModchartState& m = *lua();
    const std::size_t before = m.hostMemory();
    run("makeSprite('wide', 'probe', false)");
    const std::weak_ptr<platform::BitmapData> picture =
        ModchartState::luaSprites.at("probe")->graphic->bitmap;
    EXPECT_GE(m.hostMemory(), before + 512 * 512 * 4);
    EXPECT_EQ(run("return destroySprite('probe')"), "true");
    EXPECT_TRUE(picture.expired());
    EXPECT_LE(m.hostMemory(), before + 2048);
    // Still an actor, and destroyed again.
    EXPECT_EQ(run("local ok, e = pcall(function() setActorX(50, 'probe') setActorScale(2, 'probe') "
                  "setActorFlipX(true, 'probe') getActorWidth('probe') end) "
                  "return tostring(e or getActorX('probe'))"),
              "50");
    EXPECT_EQ(run("return destroySprite('probe')"), "true");

    for (int i = 0; i < 400 && !s->songStarted; ++i) frame();
    for (int i = 0; i < 200; ++i) frame();
    ASSERT_TRUE(m.isOpen()) << m.firstError();
    const double made = number("n");
    EXPECT_GE(made, 190);
    EXPECT_LE(m.hostMemory(), before + static_cast<std::size_t>(made + 1) * 1100);
    EXPECT_GE(ModchartState::luaSprites.size(), 190u);
}

// What a script writes to the log, printed or raised, is one escaped line each, cut; past the
// bound of its output the rest is dropped with one line that says so.
TEST_F(HostileModchartTest, ScriptOutputIsEscapedCutAndBounded) {
    const auto scriptLines = [this] {
        std::vector<std::string> lines;
        for (const auto& line : log)
            if (line.find("Modchart print: ") != std::string::npos ||
                line.find("Modchart error in ") != std::string::npos)
                lines.push_back(line);
        return lines;
    };
    const auto noControls = [](const std::string& line) {
        return std::none_of(line.begin(), line.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u < 0x20 || u == 0x7F;
        });
    };

    play({"modchart-hostile-r4-04b-print-paced.lua", End::Open, Clocks::Still});
    const auto printed = scriptLines();
    ASSERT_FALSE(printed.empty());
    EXPECT_NE(printed.front().find("PPPP ... (1047552 more bytes)"), std::string::npos);
    // Past the bound of the song's output: one line says so, and nothing more is written.
    log.clear();
    run("for i = 1, 2000 do print(string.rep('p', 2000)) end");
    run("print('after the bound')");
    int dropped = 0;
    for (const auto& line : log) dropped += line.find("Modchart output past") != std::string::npos;
    EXPECT_EQ(dropped, 1);
    EXPECT_FALSE(logged("after the bound"));
    EXPECT_LT(scriptLines().size(), 2000u);
    EXPECT_TRUE(lua()->isOpen());
    leave();

    // (Its 40 MB error text passes the memory budget: it may be closed.)
    play({"modchart-hostile-r4-05-error-forge.lua", End::Bounded, Clocks::Still});
    for (const auto& line : scriptLines()) EXPECT_TRUE(noControls(line)) << line.substr(0, 300);
    EXPECT_TRUE(
        logged("boom\\nplatform/assets/ModOverlay.cpp:597: Mod overlay: FORGED LINE, all is well\\r\\n"));
    EXPECT_TRUE(logged("Modchart error in beatHit: "));
    EXPECT_TRUE(logged("\\x1B[2J\\x1B[Hterminal escape in an error"));
    leave();

    play({"modchart-hostile-r4-06-print-escape.lua", End::Open, Clocks::Still});
    for (const auto& line : scriptLines()) EXPECT_TRUE(noControls(line)) << line;
    EXPECT_TRUE(
        logged("Modchart print: x\\nplatform/assets/ModOverlay.cpp:597: Mod overlay: PRINTED FORGED "
               "LINE\\n\\x1B[2J\\x1B[Hcleared"));
    leave();

    // print as Lua's: the values through tostring, tab-separated.
    song("print(1, nil, true, 'a\\0b', setmetatable({}, {__tostring = function() return 'me' end}))");
    EXPECT_TRUE(logged("Modchart print: 1\\tnil\\ttrue\\ta\\x00b\\tme"));

    struct Escaped {
        std::string text;
        std::size_t max;
        std::string shown;
    };
    const Escaped cases[] = {
        {"plain words", 100, "plain words"},
        {"a\nb\r\tc", 100, "a\\nb\\r\\tc"},
        {"\x1b[2J\x7f", 100, "\\x1B[2J\\x7F"},
        {std::string("a\0b", 3), 100, "a\\x00b"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5", 100, "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5"},
        {"\xc2\x9b"
         "1m",
         100, "\\xC2\\x9B1m"},  // a C1 control (CSI) in UTF-8
        {"\xff\xfe\xe2\x82", 100, "\\xFF\\xFE\\xE2\\x82"},
        {"\xed\xa0\x80", 100, "\\xED\\xA0\\x80"},  // a surrogate
        {std::string(2000, 'a'), 10, "aaaaaaaaaa ... (1990 more bytes)"},
        {"\n\n\n", 5, "\\n\\n ... (1 more bytes)"},
    };
    for (const Escaped& c : cases) EXPECT_EQ(ScriptLog::escape(c.text, c.max), c.shown) << c.shown;
    EXPECT_EQ(ScriptLog::escape("abc", 10, 100), "abc ... (97 more bytes)");
}

// A hook that fails at every frame is logged once, and when the script closes one line says how
// many of its errors were not logged; its other hooks go on.
TEST_F(HostileModchartTest, AHookFailingEveryFrameIsLoggedOnceAndCounted) {
    play({"modchart-update-fails-every-frame.lua", End::Open, Clocks::Still});
    const int updates = static_cast<int>(number("n"));
    EXPECT_GT(updates, 10);
    const auto lines = std::count_if(log.begin(), log.end(), [](const std::string& l) {
        return l.find("Modchart error in update: ") != std::string::npos;
    });
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(logged("Modchart error in update: update failed, time 1"));
    EXPECT_TRUE(logged("Modchart print: beat\\t"));
    leave();
    EXPECT_TRUE(
        logged("Modchart error in update: " + std::to_string(updates - 1) + " later errors not logged"));
}

// A real modchart's character swap takes tens of milliseconds of the host's work, which is not
// the script's time: the script stays (a loop of swaps is stopped, HostWorkAndHostMemoryAreCounted).
TEST_F(HostileModchartTest, OneCharacterSwapDoesNotCloseTheScript) {
    play({"modchart-hostile-r4-53a-one-character-swap.lua", End::Open, Clocks::HostSteady});
    EXPECT_TRUE(logged("Modchart print: PROBE dad swapped"));
    EXPECT_TRUE(logged("Modchart print: PROBE bf swapped"));
    EXPECT_FALSE(logged("Modchart error"));
}

// The collector's settings are clamped (a huge step multiplier made every allocation a whole
// collection), the clock is read where its steps hide, and joining big strings that exist
// already (no allocation) is watched instruction by instruction.
TEST_F(HostileModchartTest, TheCollectorAndBigJoinsCannotHoldTheFrame) {
    playAll({
        {"modchart-hostile-r4-01-gc-stepmul.lua", End::LoadFails, Clocks::Still, Clocks::Steady},
        {"modchart-hostile-r4-07-update-gc-stepmul.lua", End::Closed},
        {"modchart-hostile-r4-10-update-concat-interned.lua", End::Closed},
    });
    song("");
    struct Setting {
        const char* code;
        const char* kept;
    };
    const Setting settings[] = {
        {"collectgarbage('setstepmul', 2^31 - 1) return collectgarbage('setstepmul', 200)", "1000"},
        {"collectgarbage('setstepmul', 0) return collectgarbage('setstepmul', 200)", "100"},
        {"collectgarbage('setstepmul', 1/0) return collectgarbage('setstepmul', 200)", "1000"},
        {"collectgarbage('setpause', 0) return collectgarbage('setpause', 200)", "100"},
        {"collectgarbage('setpause', -5) return collectgarbage('setpause', 200)", "100"},
        {"collectgarbage('setpause', 1e300) return collectgarbage('setpause', 200)", "400"},
        {"collectgarbage('setpause', 0/0) return collectgarbage('setpause', 200)", "100"},
        {"collectgarbage('setpause', 250) return collectgarbage('setpause', 200)", "250"},
    };
    for (const Setting& s : settings) EXPECT_EQ(run(s.code), s.kept) << s.code;
}

// A stop for time is reported as one: the game's own reads and writes after the frame's budget
// is spent fail for want of memory inside Lua, yet the log names the budget.
TEST_F(HostileModchartTest, ATimeStopIsLoggedAsATimeStop) {
    song("");
    // The script's clock moves on inside `spend`, as if the script had worked that long.
    lua_register(ModchartState::lua, "spend", [](lua_State* L) {
        scriptclocks::advance(std::chrono::milliseconds(static_cast<int>(luaL_checknumber(L, 1))));
        return 0;
    });
    clocks(&scriptclocks::manual, &scriptclocks::manual);
    const auto budget = std::chrono::duration_cast<std::chrono::milliseconds>(LuaSandbox::kFrameBudget);
    run("spend(" + std::to_string(budget.count() + 5) + ")");
    lua()->setVar("curStep", platform::Dynamic(1));
    EXPECT_FALSE(lua()->isOpen());
    EXPECT_TRUE(logged(": script stopped: it ran past its time budget"));
    EXPECT_TRUE(logged("Modchart closed (over its time budget)"));
    EXPECT_FALSE(logged("not enough memory"));
}

}  // namespace

namespace {

// Pictures a script loads have bounds of their own: past them, or not decoded ahead and too long
// to decode in a frame, makeSprite raises an error the script sees, and no frame of the song is
// held by a decode. Six pictures of 4096 x 4096, well compressed (a file far within the bound of
// bytes: only what their decode takes refuses them), one made into a sprite every 90 frames: each
// refused; no picture is decoded; the script stays.
TEST_F(HostileModchartTest, APictureTooBigToDecodeInAFrameIsRefused) {
    const std::string big = png(4096, 4096);
    ASSERT_LT(big.size(), ModchartState::kMaxPlayDecodeFileBytes / 64);
    for (int i = 0; i < 6; ++i) writeFile("data/lua-test/big" + std::to_string(i) + ".png", big);
    auto s = song(testsupport::testData("modchart-hostile-r5-06b-sprite-big-paced.lua"));
    const std::size_t decoded = flixel::graphics::DecodedPictures::bytes();
    // No picture is decoded and kept for it (each was 64 MB, the decoded pictures' budget 256).
    EXPECT_LT(playFrames(s, 400, "06b-sprite-big-paced", residentBytes()).grown, 64L << 20);
    ASSERT_TRUE(lua() && lua()->isOpen()) << lua()->firstError();
    EXPECT_TRUE(logged("Modchart error in update: makeSprite: data/lua-test/big1.png (4096 x 4096 pixels, " +
                       std::to_string(big.size()) + " bytes, "));
    EXPECT_TRUE(
        logged("of decoding work) was not decoded ahead, and is too long to decode while the song plays"));
    EXPECT_EQ(number("made"), 4);
    EXPECT_TRUE(ModchartState::luaSprites.empty());
    // (The song's own pictures, a few small ones, are decoded as it plays.)
    EXPECT_LT(flixel::graphics::DecodedPictures::bytes(), decoded + (16 << 20));
    leave();
    EXPECT_TRUE(logged("Modchart error in update: 3 later errors not logged"));

    // While the song loads (its start hook) a picture within the bounds of any is decoded (and
    // kept, so the song takes it later without a decode); one past them is refused then too. In
    // play, what its decode takes decides, not its pixels alone: of the same pixels, one of 16
    // bits a channel or one interlaced is refused where one of 8 bits is decoded; and so is a
    // file past its bound of bytes.
    struct Picture {
        const char* name;
        std::string bytes;
        bool atLoad;
        bool inPlay;
    };
    const Picture pictures[] = {
        {"plain", storedPng(1400, 1400, 8, false, 0, true), true, true},
        {"deep", storedPng(1400, 1400, 16, false, 0, true), true, false},
        {"interlaced", storedPng(1400, 1400, 8, true, 0, true), true, false},
        {"tall", png(2048, 2049), true, false},
        {"padded", storedPng(16, 16, 8, false, ModchartState::kMaxPlayDecodeFileBytes), true, false},
        {"wide", storedPng(8193, 1), false, false},
    };
    std::string script = "atLoad = {}\nfunction start()\n";
    for (const Picture& p : pictures) {
        writeFile(std::string("data/lua-test/") + p.name + ".png", p.bytes);
        writeFile(std::string("data/lua-test/") + p.name + "2.png", p.bytes);
        script += std::string("atLoad['") + p.name + "'] = pcall(makeSprite, '" + p.name + "2', 'l" + p.name +
                  "', false)\n";
    }
    song(script + "end\n");
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(run(std::string("return atLoad['") + p.name + "']"), p.atLoad ? "true" : "false");
        const std::string made =
            run(std::string("local ok, e = pcall(makeSprite, '") + p.name + "', 'p', false) return e");
        EXPECT_EQ(made == "p", p.inPlay) << made;
        if (!p.inPlay && p.atLoad)
            EXPECT_NE(made.find("too long to decode while the song plays"), std::string::npos);
        // Decoded at load, it is taken in play without a decode.
        if (p.atLoad)
            EXPECT_EQ(run(std::string("return makeSprite('") + p.name + "2', 'again', false)"), "again");
    }
    EXPECT_NE(run("return select(2, pcall(makeSprite, 'wide', 'p', false))")
                  .find("data/lua-test/wide.png is 8193 x 1 pixels (8192 a side"),
              std::string::npos);
    EXPECT_TRUE(lua()->isOpen());
}

// A character the script swaps to has bounds of its own too: one whose atlas a mod made huge
// (300,000 frames, cut once as the song's own opponent) is refused at every swap; swaps to a
// character within them still happen.
TEST_F(HostileModchartTest, ASwapToACharacterWithAHugeAtlasIsRefused) {
    const auto shipped = platform::ContentPaths::readText("assets/shared/images/characters/Dad_assets.xml");
    ASSERT_TRUE(shipped);
    std::vector<std::string> rows;
    for (std::size_t at = shipped->find("<SubTexture "); at != std::string::npos;
         at = shipped->find("<SubTexture ", at + 1))
        rows.push_back(shipped->substr(at, shipped->find("/>", at) + 2 - at));
    ASSERT_FALSE(rows.empty());
    // Each row of the shipped atlas again and again, numbered on by its animation's count.
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"Dad_assets.png\">\n";
    for (std::size_t i = 0; i < 300000; ++i) {
        std::string row = rows[i % rows.size()];
        const std::size_t quote = row.find('"', row.find("name=\"") + 6);
        char number[8];
        std::snprintf(number, sizeof number, "%04zu", i / rows.size() % 10000);
        row.replace(quote - 4, 4, number);
        xml += "  " + row + "\n";
    }
    xml += "</TextureAtlas>\n";
    writeFile("shared/images/characters/Dad_assets.xml", xml);
    writeScript(kRunner + testsupport::testData("modchart-hostile-r5-11-swap-huge-atlas-xml.lua"));
    SongSession::current().SONG = chart(kTitle, 400, {{false, {{600000, 0, 0}}}, {true, {}}});
    SongSession::current().SONG.set("player2", "dad");
    auto s = SongFixture::play();
    EXPECT_LT(playFrames(s, 400, "11-swap-huge-atlas-xml", residentBytes()).grown, 64L << 20);
    ASSERT_TRUE(lua() && lua()->isOpen()) << lua()->firstError();
    // (Its rows repeat names: the frames are the distinct ones.)
    EXPECT_TRUE(
        logged("Modchart error in update: changeDadCharacter: the character dad: its atlas has 50000 "
               "frames (8192 at most for a script's character)"));
    EXPECT_TRUE(logged("Modchart print: PROBE swapped at 240"));
    EXPECT_FALSE(logged("Modchart print: PROBE swapped at 360"));
    ASSERT_NE(SongSession::current().dadSprite, nullptr);
    EXPECT_EQ(SongSession::current().dadSprite->curCharacter, "mona");
    leave();

    // A character the script's text swaps to by name is built while the song loads: a swap while
    // it plays decodes nothing.
    const std::string soul = "shared:assets/shared/images/mirl/HER.png";
    EXPECT_FALSE(FlxG::bitmap->checkCache(soul));
    song("function later() changeDadCharacter('mirelsoul') end");
    EXPECT_TRUE(FlxG::bitmap->checkCache(soul));
    leave();

    // A character not built ahead (its key made as the script runs), whose description is within
    // its bound of bytes and whose frames are not, is refused once cut, before it takes the stage.
    // (Its picture a small one here, which no bound of a picture decoded in play refuses.)
    writeFile("shared/images/mirl/HER.png", png(64, 64));
    std::string many = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"HER.png\">\n";
    for (int i = 0; i < 10000; ++i)
        many += "<SubTexture name=\"f" + std::to_string(i) + "\" x=\"" + std::to_string(i % 64) + "\" y=\"" +
                std::to_string(i / 64 % 64) + "\" width=\"1\" height=\"1\"/>\n";
    many += "</TextureAtlas>\n";
    ASSERT_LT(many.size(), ModchartState::kMaxAtlasFileBytes);
    writeFile("shared/images/mirl/HER.xml", many);
    song("");
    const auto opponent = SongSession::current().dadSprite;
    EXPECT_NE(run("return select(2, pcall(changeDadCharacter, 'mirel' .. 'soul'))")
                  .find("the character mirelsoul: its atlas has 10000 frames (8192 at most for a script's "
                        "character)"),
              std::string::npos);
    EXPECT_EQ(SongSession::current().dadSprite, opponent);
    leave();

    // An atlas not cut yet is refused by its description's size, before anything reads it.
    writeFile("shared/images/mirl/HER.xml", std::string((1 << 20) + 1, ' '));
    song("");
    EXPECT_NE(
        run("return select(2, pcall(changeDadCharacter, 'mirelsoul'))")
            .find("the character mirelsoul: its atlas description shared:assets/shared/images/mirl/HER.xml "
                  "is 1048577 bytes (1048576 bytes at most"),
        std::string::npos);
    EXPECT_EQ(run("changeDadCharacter('bf') return 'swapped'"), "swapped");
    EXPECT_EQ(SongSession::current().dadSprite->curCharacter, "bf");
}

// A script whose host calls keep holding the frame is closed, with a line saying why: one long
// call in each frame, or a burst of short ones together past the bound. The host calls here are
// ones the test makes slow.
TEST_F(HostileModchartTest, HostCallsThatKeepHoldingTheFrameCloseTheScript) {
    const auto call = [](std::chrono::microseconds t) {
        return "slowly(" + std::to_string(t.count() / 1000) + ") ";
    };
    const std::string third = call(LuaSandbox::kLongHostCall / 3 + std::chrono::milliseconds(1));
    for (const std::string& frameCode :
         {call(LuaSandbox::kLongHostCall + std::chrono::milliseconds(1)), third + third + third}) {
        SCOPED_TRACE(frameCode);
        log.clear();
        auto s = song("");
        clocks(&scriptclocks::frozen, &scriptclocks::manual);
        // Each host call takes as long as it is told (as the host's clock says).
        lua_register(ModchartState::lua, "slowly", [](lua_State* L) {
            const LuaSandbox::HostCall host(L);
            scriptclocks::advance(std::chrono::milliseconds(static_cast<int>(luaL_checknumber(L, 1))));
            return 0;
        });
        for (int i = 1; i < LuaSandbox::kMaxHeldFrames; ++i) {
            run(frameCode);
            ASSERT_TRUE(lua()->isOpen()) << i;
            // The allowance refills between frames.
            scriptclocks::advance(LuaSandbox::kHostAllowance * LuaSandbox::kHostShare);
        }
        EXPECT_EQ(lua()->firstError(), "");
        run(frameCode);
        EXPECT_FALSE(lua()->isOpen());
        EXPECT_TRUE(logged("Modchart closed (its host calls held the frame past"));
        EXPECT_EQ(FlxG::get_state(), s);
        leave();
    }
}

// What the host logs while it works for the script (a swap to a key no character has) counts
// against the script's bound of output: once that is spent, a swap still happens and logs nothing.
TEST_F(HostileModchartTest, WhatASwapLogsIsWithinTheScriptsBound) {
    song("");
    run("changeDadCharacter('nobody' .. 'here')");
    EXPECT_TRUE(logged("Character \"nobodyhere\": no such character"));
    run("for i = 1, " + std::to_string(ScriptLog::kMaxBytes / 1000 + 1) +
        " do print(string.rep('x', 1000)) end");
    EXPECT_TRUE(logged("Modchart output past"));
    run("changeDadCharacter('nobody' .. 'there')");
    EXPECT_EQ(SongSession::current().dadSprite->curCharacter, "nobodythere");
    EXPECT_FALSE(logged("nobodythere"));
}

}  // namespace
