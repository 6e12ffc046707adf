// Replay list benchmark on the shipped content: the list opened on a replay folder holding the
// hostile files (64 MiB of zeros as notes, 64 MiB and 32 MiB of empty objects, one forged title),
// then moved through; each frame on a manual clock of 1/60 s, paced at 60 a second of wall time so
// a worker has the time it would have in the game. Reported: the frame that opens the list, each
// move's frame, the longest frame of the first five seconds, when the last row got its text, and
// the process's peak memory above what it held before the list opened.
//
//   bench_replays [--smallest]   (--smallest: three small replays instead)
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

constexpr uint32_t kDown = 40;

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

}  // namespace

int main(int argc, char** argv) {
    const bool smallest = argc > 1 && std::strcmp(argv[1], "--smallest") == 0;
    const fs::path dir = fs::temp_directory_path() / ("bench-replays-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "assets" / "replays");
    const fs::path replays = dir / "assets" / "replays";
    constexpr size_t MiB = size_t(1) << 20;
    if (smallest) {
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
        const double openMs = pacedFrame(g).wall;
        std::printf("open: %.1f ms (%zu rows)\n", openMs, list->controlsStrings.size());
        std::vector<std::string> rows = list->controlsStrings;
        double lastRowS = 0, longest = openMs;
        std::vector<double> moves;
        for (int frame = 0; frame < 300; ++frame) {
            const bool move = frame >= 30 && frame % 20 == 10 && moves.size() < 6;
            if (move) g.key(kDown, true);
            const double ms = pacedFrame(g).wall;
            if (move) {
                g.key(kDown, false);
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
