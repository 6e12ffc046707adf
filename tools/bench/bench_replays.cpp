// Replay list benchmark on the shipped content: the list opened on a replay folder holding the
// hostile files (64 MiB of zeros as notes, 64 MiB and 32 MiB of empty objects, one forged title),
// then moved through; each frame on a manual clock of 1/60 s, paced at 60 a second of wall time so
// a worker has the time it would have in the game. Reported: the frame that opens the list, each
// move's frame, the longest frame of the first five seconds, when the last row got its text, and
// the process's peak memory above what it held before the list opened.
//
//   bench_replays [--smallest | --many N | --accept]
//     --smallest: three small replays instead
//     --many N:   N replays of about 1 KB with 200-letter names (moves, then up from the first
//                 to the last and back)
//     --accept:   a 60 MiB replay of note entries and two hostile files, Enter on the first row
//                 at the list's second frame (its file still being read) and on each row after
//
// Target: no frame over 50 ms whatever the folder holds.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchGame.h"
#include "app/GameHooks.h"
#include "engine/core/FlxG.h"
#include "menus/LoadReplayState.h"
#include "scoring/Replay.h"

namespace fs = std::filesystem;
using flixel::FlxG;

namespace {

constexpr uint32_t kDown = 40, kUp = 38, kEnter = 13;

// The reproducer's shape: {"songNotes":[unit,unit,...]} of about `size` bytes.
void fill(const fs::path& file, const std::string& unit, size_t size) {
    const std::string head = "{\"songNotes\":[", tail = "]}";
    const size_t n = std::max<size_t>(1, (size - head.size() - tail.size() + 1) / (unit.size() + 1));
    std::ofstream out(file, std::ios::binary);
    out << head << unit;
    std::string block;
    for (int i = 0; i < 4096; ++i) block += "," + unit;
    size_t left = n - 1;
    for (; left >= 4096; left -= 4096) out << block;
    for (; left > 0; --left) out << "," << unit;
    out << tail;
}

long rssKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

long peakKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

BenchGame::Time pacedFrame(BenchGame& g) {
    const auto start = std::chrono::steady_clock::now();
    const BenchGame::Time t = g.frame();
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    return t;
}

// A name of 200 letters, different for each i.
std::string longName(size_t i) {
    std::string name = "replay-";
    for (size_t k = 0; name.size() < 170; ++k) name += static_cast<char>('a' + (i / (k % 5 + 1) + k) % 26);
    return name + "-time" + std::to_string(1700000000000 + i) + ".marroReplay";
}

int acceptRun(BenchGame& g, LoadReplayState& list) {
    double longest = 0, longestCpu = 0;
    std::vector<double> accepts;
    for (int frame = 0; frame < 300; ++frame) {
        const bool enter = frame == 0 || (frame % 40 == 20 && frame < 200);
        const bool down = frame % 40 == 39 && frame < 200;
        if (enter) g.key(kEnter, true);
        if (down) g.key(kDown, true);
        const BenchGame::Time t = pacedFrame(g);
        const double ms = t.wall;
        longestCpu = std::max(longestCpu, t.cpu);
        if (enter) g.key(kEnter, false), accepts.push_back(ms);
        if (down) g.key(kDown, false);
        longest = std::max(longest, ms);
        if (FlxG::get_state().get() != &list) break;
    }
    std::printf("enter frames:");
    for (double m : accepts) std::printf(" %.1f", m);
    std::printf(
        " ms\nlongest frame with the accepts: %.1f ms (the most main-thread CPU in a frame: %.1f ms)\n",
        longest, longestCpu);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool smallest = argc > 1 && std::strcmp(argv[1], "--smallest") == 0;
    const bool accept = argc > 1 && std::strcmp(argv[1], "--accept") == 0;
    const size_t many = argc > 2 && std::strcmp(argv[1], "--many") == 0 ? std::stoul(argv[2]) : 0;
    const fs::path dir = fs::temp_directory_path() / ("bench-replays-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "assets" / "replays");
    const fs::path replays = dir / "assets" / "replays";
    constexpr size_t MiB = size_t(1) << 20;
    if (many) {
        for (size_t i = 0; i < many; ++i) {
            std::ofstream out(replays / longName(i));
            out << R"({"timestamp":"2026-01-01 00:00:00","replayGameVer":"1.2","songNotes":[)";
            for (int n = 0; n < 30; ++n) out << (n ? "," : "") << "[" << 1500 + n * 100 << ",0,2,2,1502]";
            out << R"(],"songDiff":2,"songName":"Warmup"})";
        }
    } else if (accept) {
        // First in the folder: 60 MiB of note entries in lists the reader takes, read whole at
        // accept and then refused (it names no song); then the hostile files.
        std::ofstream out(replays / "replay-0-60MiB-notes.marroReplay", std::ios::binary);
        const std::string entry = "[123456.789,-1,2,-12.3456789,123470.125]";
        out << "{\"replayGameVer\":\"1.2\",\"songNotes\":[[" << entry;
        size_t written = 40;
        for (size_t n = 1; written < 60 * MiB; ++n, written += entry.size() + 1)
            out << (n % 500000 ? "," : "],[") << entry;
        out << "]]}";
        out.close();
        fill(replays / "replay-64MiB-zeros.marroReplay", "0", 64 * MiB - 40);
        fill(replays / "replay-64MiB-empty-objects.marroReplay", "{}", 64 * MiB - 40);
    } else if (smallest) {
        for (const char* name :
             {"replay-a-time1.marroReplay", "replay-b-time2.marroReplay", "replay-c-time3.marroReplay"})
            std::ofstream(replays / name)
                << R"({"timestamp":"2026-01-01 00:00:00","replayGameVer":"1.2",)"
                   R"("songNotes":[[1500,0,2,2,1502]],"songDiff":2,"songName":"Warmup"})";
    } else {
        fill(replays / "replay-64MiB-zeros.marroReplay", "0", 64 * MiB - 40);
        fill(replays / "replay-64MiB-empty-objects.marroReplay", "{}", 64 * MiB - 40);
        fill(replays / "replay-32MiB-empty-objects.marroReplay", "{}", 32 * MiB);
        std::ofstream(replays / "replay-forged-song-name.marroReplay")
            << R"({"songName":"x\nplatform/assets/ModOverlay.cpp:611: FORGED LINE\u001b[2J",)"
               R"("songDiff":"\nSECOND FORGED LINE","songNotes":[]})";
    }
    const fs::path previous = fs::current_path();
    int status = 0;
    {
        BenchGame g(false, "week1");
        installGameHooks();
        fs::current_path(dir);
        for (int i = 0; i < 10; ++i) pacedFrame(g);
        const long before = rssKiB();
        auto list = std::make_shared<LoadReplayState>();
        FlxG::switchState(list);
        const auto opened = std::chrono::steady_clock::now();
        const BenchGame::Time open = pacedFrame(g);
        const double openMs = open.wall;
        std::printf("open: %.1f ms, %.1f ms of it on the main thread's CPU (%zu rows)\n", openMs, open.cpu,
                    list->controlsStrings.size());
        if (accept) {
            status = acceptRun(g, *list);
            std::printf("peak memory: %.0f MB above %.0f MB before opening\n", (peakKiB() - before) / 1024.0,
                        before / 1024.0);
            fs::current_path(previous);
            fs::remove_all(dir);
            return status;
        }
        std::vector<std::string> rows = list->controlsStrings;
        double lastRowS = 0, longest = openMs;
        std::vector<double> moves;
        for (int frame = 0; frame < 300; ++frame) {
            // Six moves down; with many rows then up from the first to the last, and down back.
            const bool move = frame >= 30 && frame % 20 == 10 && moves.size() < (many ? 8 : 6);
            const bool up = many && moves.size() == 6;
            if (move && moves.size() == 6) {
                // Back to the first row first: six ups, one a frame (their frames counted too).
                for (int k = 0; k < 6; ++k) {
                    g.key(kUp, true);
                    longest = std::max(longest, pacedFrame(g).wall);
                    g.key(kUp, false);
                    longest = std::max(longest, pacedFrame(g).wall);
                }
            }
            if (move) g.key(up ? kUp : kDown, true);
            const double ms = pacedFrame(g).wall;
            if (move) {
                g.key(up ? kUp : kDown, false);
                moves.push_back(ms);
            }

            longest = std::max(longest, ms);
            if (list->controlsStrings != rows) {
                rows = list->controlsStrings;
                lastRowS = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
            }
        }
        std::printf("moves:");
        for (double m : moves) std::printf(" %.1f", m);
        std::printf(" ms\nlongest frame: %.1f ms\nlast row filled in: %.2f s after opening\n", longest,
                    lastRowS);
        std::printf("peak memory: %.0f MB above %.0f MB before opening\n", (peakKiB() - before) / 1024.0,
                    before / 1024.0);
        if (many) {
            std::printf("selected: %d\n", list->curSelected);
            fs::current_path(previous);
            fs::remove_all(dir);
            return moves.size() == 8 ? 0 : 1;
        }
        for (const auto& r : rows) std::printf("  row: %s\n", r.c_str());
        // What accepting an entry reads: the whole file, refused or taken.
        for (const std::string& name : list->actualNames) {
            const auto start = std::chrono::steady_clock::now();
            const auto rep = Replay::LoadReplay(name, 10);
            std::printf(
                "  whole read of %s: %.1f ms, %s\n", name.c_str(),
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                rep->replay.get("songName").toString().substr(0, 40).c_str());
        }
        std::printf("peak memory after the whole reads: %.0f MB above %.0f MB\n",
                    (peakKiB() - before) / 1024.0, before / 1024.0);
        if (moves.size() != 6 || rows.empty()) status = 1;
        fs::current_path(previous);
    }
    fs::remove_all(dir);
    return status;
}
