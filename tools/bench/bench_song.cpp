// Song screen benchmark on the shipped content, headless (without --gl no window and no GL: the
// draw pass builds the cameras' draw lists only; with --gl each frame's stage is also rendered on
// an offscreen GL context, inside the frame's times):
//  - scene build: the frame that switches to a new song screen (construction, create, the first
//    update and draw), cold (first in the process: nothing cached), again (the engine empties its
//    graphics cache on a switch) and warm (the graphics of the build before kept in the cache);
//  - song frame: one update plus draw submission, played by the bot from the count-in to the
//    end, over the shipped chart and over the same scene with a dense chart of its own (every
//    16th on both sides, about 60 live notes); the frame that ends the song (scores and replay
//    saved, the next screen built) is reported on its own, and the longest of the two seconds
//    after it (the next screen's first frames);
// with heap allocations per frame (the music mixed before each frame, which the game does on its
// audio thread, is counted apart).
//
//   bench_song [--gl] [song title]   (default: the first week's first song)
//   bench_song [--gl] --results      (the default song, each ending on the results screen)
//   bench_song [--gl] --all          (every shipped song once, the shipped chart played through:
//                                     its longest frame against the target)
//   bench_song --smallest            (the check's run: one cold build and four seconds of the song)
//
// Targets: no frame of a song longer than 8.33 ms of main-thread CPU (without GL), nothing loaded
// inside a song.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "BenchGame.h"
#include "CountingNew.h"
#include "ShippedContent.h"
#include "app/GameHooks.h"
#include "app/MarroEngineData.h"
#include "chart/Song.h"
#include "content/ContentTable.h"
#include "content/ManifestResources.h"
#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/util/FlxSave.h"
#include "input/PlayerSettings.h"
#include "platform/Dynamic.h"
#include "platform/Trace.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/app/MainThread.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/Stage.h"
#include "platform/media/AudioMixer.h"
#include "play/PlayState.h"
#include "scoring/Highscore.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"

using flixel::FlxG;
using platform::Dynamic;

namespace {

// The shipped game with the bot playing and no results screen; the allocations of each frame's
// mixing are counted apart.
struct Game : BenchGame {
    explicit Game(bool gl) : BenchGame(gl, "week1") {
        FlxG::save->data.set("botplay", true);
        FlxG::save->data.set("scoreScreen", false);
    }
    int64_t mixAllocations = 0;  // of the last frame's mixing
    Time frame() {
        const int64_t beforeMix = gAllocations.load();
        platform::AudioMixer::render(735);
        mixAllocations = gAllocations.load() - beforeMix;
        platform::AudioMixer::update();
        return step();
    }
};

struct Build {
    Game::Time time;
    int64_t allocations;
    std::shared_ptr<PlayState> state;
};

Build build(Game& g, const Dynamic& chart) {
    FlxG::switchState(std::make_shared<flixel::FlxState>());
    g.frame();
    PlayState::resetStatics();
    SongSession::current().SONG = chart;
    auto state = std::make_shared<PlayState>();
    FlxG::switchState(state);
    int64_t before = gAllocations.load();
    Game::Time time = g.frame();
    // A screen switched to while another song's pictures still decode builds its scene at the
    // first frame that finds its own done: that frame is the build, not one of the song's.
    for (int i = 0; i < 6000 && state->length == 0 && FlxG::get_state() == state; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        before = gAllocations.load();
        time = g.frame();
    }
    return {time, gAllocations.load() - before, state};
}

struct Frames {
    std::vector<double> ms;  // CPU time of the main thread
    std::vector<double> wall;
    std::vector<int64_t> allocations;
    std::vector<int64_t> mixAllocations;
    std::vector<int32_t> live;
    std::vector<int32_t> steps;  // the song's step after the frame
    Game::Time end{};            // the frame that ended the song
    int64_t endAllocations = 0;
    // The frames after it, while the next screen comes in (its build, its first two seconds): the
    // longest, which frame it was (1 = the first after the end) and its allocations.
    Game::Time after{};
    int32_t afterAt = 0;
    int64_t afterAllocations = 0;
    int32_t maxLive = 0;
    double msAtMaxLive = 0;
};

// Frames played through at most (the check's run plays a few seconds).
int gMaxFrames = 30000;

// Frames played after the song's end (the next screen's build and its first seconds).
int gFramesAfterEnd = 120;

void playAfterEnd(Game& g, Frames& out) {
    for (int k = 1; k <= gFramesAfterEnd; ++k) {
        const int64_t before = gAllocations.load();
        const Game::Time t = g.frame();
        const int64_t allocations = gAllocations.load() - before - g.mixAllocations;
        if (t.cpu > out.after.cpu) {
            out.after = t;
            out.afterAt = k;
            out.afterAllocations = allocations;
        }
    }
}

Frames playThrough(Game& g, const std::shared_ptr<PlayState>& s) {
    Frames out;
    for (int i = 0; i < gMaxFrames && !s->get_songEnded() && FlxG::get_state() == s; ++i) {
        const int64_t before = gAllocations.load();
        const Game::Time t = g.frame();
        const double ms = t.cpu;
        const int64_t allocations = gAllocations.load() - before - g.mixAllocations;
        if (s->get_songEnded() || FlxG::get_state() != s) {
            out.end = t;
            out.endAllocations = allocations;
            if (gFramesAfterEnd > 0) playAfterEnd(g, out);
            break;
        }
        // The first two seconds warm the caches (count-in images, first notes and ratings).
        if (i < 120) continue;
        out.ms.push_back(ms);
        out.wall.push_back(t.wall);
        out.allocations.push_back(allocations);
        out.mixAllocations.push_back(g.mixAllocations);
        const int32_t live = s->noteField().notes ? s->noteField().notes->length : 0;
        out.live.push_back(live);
        out.steps.push_back(s->curStep);
        if (live > out.maxLive) {
            out.maxLive = live;
            out.msAtMaxLive = ms;
        }
    }
    return out;
}

template <typename T>
T percentile(std::vector<T> v, double p) {
    if (v.empty()) return T{};
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

void report(const char* name, const Frames& f) {
    // The frames with the most notes on the way (at least nine tenths of the most).
    std::vector<double> busy;
    for (size_t i = 0; i < f.ms.size(); ++i)
        if (f.live[i] * 10 >= f.maxLive * 9) busy.push_back(f.ms[i]);
    std::printf(
        "%s: %zu frames, update+draw CPU median %.3f ms, p95 %.3f ms, max %.3f ms (wall median %.3f ms, "
        "max %.3f ms); most live notes %d (that frame %.3f ms CPU); allocations per frame median %lld, "
        "p95 %lld\n",
        name, f.ms.size(), percentile(f.ms, 0.5), percentile(f.ms, 0.95), percentile(f.ms, 1.0),
        percentile(f.wall, 0.5), percentile(f.wall, 1.0), f.maxLive, f.msAtMaxLive,
        static_cast<long long>(percentile(f.allocations, 0.5)),
        static_cast<long long>(percentile(f.allocations, 0.95)));
    std::printf("  %zu frames with %d or more live notes: CPU median %.3f ms, p95 %.3f ms\n", busy.size(),
                (f.maxLive * 9 + 9) / 10, percentile(busy, 0.5), percentile(busy, 0.95));
    std::printf(
        "  the frame that ends the song: CPU %.3f ms (wall %.3f ms), %lld allocations; mixing apart: "
        "allocations per frame median %lld, p95 %lld\n",
        f.end.cpu, f.end.wall, static_cast<long long>(f.endAllocations),
        static_cast<long long>(percentile(f.mixAllocations, 0.5)),
        static_cast<long long>(percentile(f.mixAllocations, 0.95)));
    if (gFramesAfterEnd > 0)
        std::printf(
            "  the %d frames after it (the next screen): longest CPU %.3f ms (wall %.3f ms) at frame +%d, "
            "%lld allocations\n",
            gFramesAfterEnd, f.after.cpu, f.after.wall, f.afterAt,
            static_cast<long long>(f.afterAllocations));
}

// The chart's scene with notes of its own: every 16th on both sides for the chart's length.
Dynamic denseChart(const Dynamic& chart) {
    Dynamic dense = Dynamic::record();
    for (const char* key :
         {"song", "bpm", "speed", "needsVoices", "player1", "player2", "stage", "gfVersion"})
        if (!chart.get(key).isNull()) dense.set(key, chart.get(key));
    const double step = 60000.0 / chart.get("bpm").asFloat() / 4;
    auto sections = Dynamic::array();
    for (size_t s = 0; s < chart.get("notes").size(); ++s) {
        auto entries = Dynamic::array();
        for (int k = 0; k < 16; ++k) {
            for (int side = 0; side < 2; ++side) {
                auto e = Dynamic::array();
                e.push((static_cast<double>(s) * 16 + k) * step);
                e.push(static_cast<double>(side * 4 + k % 4));
                e.push(0.0);
                entries.push(e);
            }
        }
        auto section = Dynamic::record();
        section.set("sectionNotes", entries);
        section.set("mustHitSection", true);
        section.set("lengthInSteps", 16);
        sections.push(section);
    }
    dense.set("notes", sections);
    return dense;
}

}  // namespace

constexpr double kLongestFrameTargetMs = 8.33;

// Every shipped song once: the longest frame of its shipped chart, played by the bot.
int runAll(Game& g) {
    std::vector<std::string> titles;
    for (const auto& s : content::kShippedSongs) titles.emplace_back(s.title);
    for (const auto& s : content::kEditionSongs) titles.emplace_back(s.title);
    std::printf("%-14s %7s %12s %12s %8s  (target: longest frame < %.2f ms CPU)\n", "song", "frames",
                "median ms", "longest ms", "at step", kLongestFrameTargetMs);
    int over = 0;
    for (const auto& title : titles) {
        Dynamic chart;
        try {
            chart = Song::loadFromJson(Highscore::formatSong(content::scoreKey(title), 1), title);
        } catch (const std::exception& e) {
            std::printf("%-14s no chart: %s\n", title.c_str(), e.what());
            continue;
        }
        const Build b = build(g, chart);
        const Frames f = playThrough(g, b.state);
        size_t at = 0;
        for (size_t i = 0; i < f.ms.size(); ++i)
            if (f.ms[i] > f.ms[at]) at = i;
        const double longest = f.ms.empty() ? 0 : f.ms[at];
        over += longest >= kLongestFrameTargetMs;
        std::printf("%-14s %7zu %12.3f %12.3f %8d  %s\n", title.c_str(), f.ms.size(), percentile(f.ms, 0.5),
                    longest, f.steps.empty() ? 0 : f.steps[at],
                    longest < kLongestFrameTargetMs ? "ok" : "OVER");
    }
    std::printf("%d song(s) over the target\n", over);
    return 0;
}

int main(int argc, char** argv) {
    const bool gl = argc > 1 && std::string(argv[1]) == "--gl";
    const int first = gl ? 2 : 1;
    const bool all = argc > first && std::string(argv[first]) == "--all";
    const bool smallest = argc > first && std::string(argv[first]) == "--smallest";
    const bool results = argc > first && std::string(argv[first]) == "--results";
    const std::string title = argc > first && !all && !smallest && !results
                                  ? argv[first]
                                  : std::string(content::kShippedSongs[1].title);
    if (smallest) gMaxFrames = 240;
    // The end of each song writes its replay under the working folder: a folder of the run's own.
    const auto home = std::filesystem::temp_directory_path() / "qvg-bench-song";
    std::filesystem::create_directories(home / "assets" / "replays");
    std::filesystem::current_path(home);
    // The screens the song opens (results, free play) and its modchart come through the game's makers.
    installGameHooks();
    Game g(gl);
    if (results) FlxG::save->data.set("scoreScreen", true);
    if (all) {
        const int rc = runAll(g);
        FlxG::switchState(std::make_shared<flixel::FlxState>());
        g.frame();
        Replay::waitForWrites();
        std::filesystem::remove_all(home);
        return rc;
    }
    Dynamic chart;
    try {
        chart = Song::loadFromJson(Highscore::formatSong(content::scoreKey(title), 1), title);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_song: no chart for %s: %s\n", title.c_str(), e.what());
        return 1;
    }

    const Build cold = build(g, chart);
    if (!cold.state->hud().healthBar) {
        std::fprintf(stderr, "bench_song: the scene of %s was not built\n", title.c_str());
        return 1;
    }
    if (smallest) {
        const Frames f = playThrough(g, cold.state);
        std::printf("%s: cold build %.3f ms CPU; %zu frames played, median %.3f ms CPU\n", title.c_str(),
                    cold.time.cpu, f.ms.size(), percentile(f.ms, 0.5));
        FlxG::switchState(std::make_shared<flixel::FlxState>());
        g.frame();
        Replay::waitForWrites();
        std::filesystem::remove_all(home);
        if (f.ms.empty()) {
            std::fprintf(stderr, "bench_song: the song played no frame\n");
            return 1;
        }
        return 0;
    }
    // The switch releases the song's graphics; their decoded pictures stay for the same song again.
    const Build again = build(g, chart);
    // Warm: the pictures of the song before are still in the graphics cache.
    flixel::graphics::FlxGraphic::defaultPersist = true;
    build(g, chart);
    const Build warm = build(g, chart);
    flixel::graphics::FlxGraphic::defaultPersist = false;
    const auto line = [](const char* name, const Build& b) {
        std::printf("  %-44s wall %8.3f ms, main-thread CPU %8.3f ms, %lld allocations\n", name, b.time.wall,
                    b.time.cpu, static_cast<long long>(b.allocations));
    };
    std::printf("%s scene build (the switch frame: construction, create, first update and draw):\n",
                title.c_str());
    line("cold (first in the process)", cold);
    line("again (graphics released by the switch)", again);
    line("warm (graphics cache kept)", warm);

    const Frames shipped = playThrough(g, warm.state);
    report("shipped chart", shipped);
    std::printf("  longest frame %.3f ms CPU (target < %.2f ms)\n", percentile(shipped.ms, 1.0),
                kLongestFrameTargetMs);
    const Build dense = build(g, denseChart(chart));
    report("dense chart", playThrough(g, dense.state));
    FlxG::switchState(std::make_shared<flixel::FlxState>());
    g.frame();
    Replay::waitForWrites();
    std::filesystem::remove_all(home);
    return 0;
}
