// Screen switch benchmark on the shipped content: from the accept key on one screen to the first
// frame of the next screen that takes input (shown, with no transition over it), frame by frame
// on a manual clock of 1/60 s. The screens' own delays (flickers, timers, fades) pass as game
// time; what a player waits beyond them is the time the frames take past their 1/60 s, reported
// per switch with the longest frame and the frame that builds the next screen. Frames come at most
// 60 a second of wall time, as on a display: what worker threads do while the player looks at a
// screen (the highlighted song's pictures decoded) has the time it would have in the game.
//
//   bench_screens [--gl]   (--gl renders every frame on an offscreen GL context)
//
// Targets (time beyond the delays): title to main menu 100 ms, the first entry into a song 150 ms,
// the same song again 20 ms.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchGame.h"
#include "app/GameHooks.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "options/OptionsMenu.h"
#include "play/PlayState.h"

using flixel::FlxG;

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr uint32_t kEnter = 13, kDown = 40;

struct Switch {
    const char* name;
    std::function<std::shared_ptr<flixel::FlxState>()> from;
    std::vector<uint32_t> keys;  // pressed on the first screen, the last one accepts
    std::function<bool(const flixel::FlxState&)> arrived;
    double targetMs = 0;  // 0: none
};

// The screen takes input: it is current and nothing (a transition) is open over it.
template <class S>
bool shownAlone(const flixel::FlxState& s) {
    return dynamic_cast<const S*>(&s) && !s.subState;
}

struct Result {
    double excessMs = 0, longestMs = 0, buildMs = 0, gameSeconds = 0;
    int frames = 0;
    bool arrived = false;
};

// A frame, then the rest of its 1/60 s of wall time waited out.
BenchGame::Time pacedFrame(BenchGame& g) {
    const auto start = std::chrono::steady_clock::now();
    const BenchGame::Time t = g.frame();
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    return t;
}

Result run(BenchGame& g, const Switch& sw) {
    FlxG::switchState(sw.from());
    // Settle the first screen: its own fades in and its entries in place.
    for (int i = 0; i < 240; ++i) pacedFrame(g);
    for (size_t k = 0; k + 1 < sw.keys.size(); ++k) {
        g.key(sw.keys[k], true);
        pacedFrame(g);
        g.key(sw.keys[k], false);
        for (int i = 0; i < 10; ++i) pacedFrame(g);
    }
    const auto* before = FlxG::get_state().get();
    Result r;
    g.key(sw.keys.back(), true);
    for (int i = 0; i < 60 * 20; ++i) {
        const double ms = pacedFrame(g).wall;
        if (i == 0) g.key(sw.keys.back(), false);
        ++r.frames;
        r.excessMs += std::max(0.0, ms - kFrameMs);
        r.longestMs = std::max(r.longestMs, ms);
        auto now = FlxG::get_state();
        if (now && now.get() != before) {
            // The first frame of each new screen builds it (the loading screen builds the song's).
            if (r.buildMs == 0 || sw.arrived(*now)) r.buildMs = std::max(r.buildMs, ms);
            before = now.get();
        }
        if (now && sw.arrived(*now)) {
            r.arrived = true;
            break;
        }
    }
    r.gameSeconds = r.frames * 0.017;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const bool gl = argc > 1 && std::string(argv[1]) == "--gl";
    // The title screen makes a replay folder and binds a save slot: run in a folder of our own.
    const auto home =
        std::filesystem::temp_directory_path() / ("qvg-bench-screens-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    std::filesystem::current_path(home);
    int rc = 0;
    // The song screen and the screens it opens come through the game's makers.
    installGameHooks();
    {
        BenchGame g(gl, "week1");
        TitleState::initialized = true;
        MainMenuState::firstStart = false;
        MainMenuState::finishedFunnyMove = true;
        StoryMenuState::weekUnlocked = {true, true, true, true, true, true, true};
        const std::vector<Switch> switches = {
            {"title -> main menu",
             [] { return std::make_shared<TitleState>(); },
             {kEnter},
             shownAlone<MainMenuState>,
             100},
            {"main menu -> free play",
             [] { return std::make_shared<MainMenuState>(); },
             {kDown, kEnter},
             shownAlone<FreeplayState>},
            {"main menu -> options",
             [] { return std::make_shared<MainMenuState>(); },
             {kDown, kDown, kDown, kEnter},
             shownAlone<OptionsMenu>},
            {"free play -> song",
             [] { return std::make_shared<FreeplayState>(); },
             {kEnter},
             shownAlone<PlayState>,
             150},
            {"free play -> song again",
             [] { return std::make_shared<FreeplayState>(); },
             {kEnter},
             shownAlone<PlayState>,
             20},
            {"story menu -> song",
             [] { return std::make_shared<StoryMenuState>(); },
             {kEnter},
             shownAlone<PlayState>},
        };
        std::printf("%-26s %8s %10s %8s %10s %10s %8s\n", "switch", "frames", "beyond ms", "target",
                    "longest", "build ms", "game s");
        for (const auto& sw : switches) {
            const Result r = run(g, sw);
            if (!r.arrived) rc = 1;  // that switch measured nothing
            char target[16] = "-";
            if (sw.targetMs > 0) std::snprintf(target, sizeof target, "<= %.0f", sw.targetMs);
            std::printf("%-26s %8d %10.1f %8s %10.1f %10.1f %8.2f%s\n", sw.name, r.frames, r.excessMs, target,
                        r.longestMs, r.buildMs, r.gameSeconds, r.arrived ? "" : "  (never took input)");
        }
        FlxG::switchState(std::make_shared<flixel::FlxState>());
        g.frame();
    }
    std::filesystem::current_path(home.parent_path());
    std::filesystem::remove_all(home);
    return rc;
}
