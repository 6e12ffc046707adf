// Screen switch benchmark on the shipped content, as a player meets it: from the accept key on
// one screen to the first frame of the next screen that takes input (built, shown, with no
// transition over it), frame by frame on a manual clock of 1/60 s, every frame rendered on an
// offscreen GL context (the no-op driver unless --llvmpipe), so pictures become textures as in
// the game. Frames come at most 60 a second of wall time, as on a display: what worker threads do
// while the player looks at a screen (the highlighted song's pictures decoded) has the time it
// would have in the game. A song is entered as a player who knows it does: the highlight moved
// onto it and held 0.15 s, then accept; first entry, then the same again.
//
// The screens' own delays (flickers, timers, fades, the story menu's second before the switch)
// pass as game time. What a player waits beyond them is reported per switch: the time the frames
// take past their 1/60 s, plus every frame spent waiting where the design has none (the old
// screen kept after its switch was due, or the new one shown but not built yet); with the longest
// frame, and the longest of the next screen's frames (its build).
//
//   bench_screens [--llvmpipe]
//
// Targets: title to main menu 100 ms beyond the delays; entering a song, first time or again, 100
// ms beyond them with no frame over 50 ms. A switch that never arrives, or a song screen that drew
// nothing through GL, fails the run.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
// The highlight held before accept, in frames (0.15 s).
constexpr int kHighlightFrames = 9;

struct Switch {
    const char* name;
    std::function<std::shared_ptr<flixel::FlxState>()> from;
    std::vector<uint32_t> keys;  // pressed on the first screen, the last one accepts
    std::function<bool(const flixel::FlxState&)> arrived;
    double targetMs = 0;       // time beyond the delays; 0: none
    double longestMs = 0;      // the longest frame; 0: none
    double switchAfterS = -1;  // when the design switches after the accept; below 0: not timed
};

// The screen takes input: it is current and nothing (a transition) is open over it.
template <class S>
bool shownAlone(const flixel::FlxState& s) {
    return dynamic_cast<const S*>(&s) && !s.subState;
}

// The song screen built (it has its scene) and shown alone.
bool songShown(const flixel::FlxState& s) {
    return shownAlone<PlayState>(s) && s.length > 0;
}

struct Result {
    double excessMs = 0, longestMs = 0, buildMs = 0, gameSeconds = 0;
    int frames = 0, waited = 0;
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
        const bool last = k + 2 == sw.keys.size();
        for (int i = 1; i < (last ? kHighlightFrames : 10); ++i) pacedFrame(g);
    }
    const auto* const first = FlxG::get_state().get();
    Result r;
    g.key(sw.keys.back(), true);
    for (int i = 0; i < 60 * 20; ++i) {
        const double ms = pacedFrame(g).wall;
        if (i == 0) g.key(sw.keys.back(), false);
        ++r.frames;
        r.excessMs += std::max(0.0, ms - kFrameMs);
        r.longestMs = std::max(r.longestMs, ms);
        auto now = FlxG::get_state();
        // The frames of the next screen: the one that makes it, and any that builds its scene later.
        if (now && now.get() != first) r.buildMs = std::max(r.buildMs, ms);
        if (now && sw.arrived(*now)) {
            r.arrived = true;
            break;
        }
        // Waiting the design does not have: the first screen still there after its switch was due
        // (the frame of the switch itself is due one frame after the timer's), or the song screen
        // current but not built.
        const double gameS = r.frames * 0.017;
        if (sw.switchAfterS >= 0 && now.get() == first && gameS > sw.switchAfterS + 0.034) ++r.waited;
        if (now && dynamic_cast<const PlayState*>(now.get()) && now->length == 0) ++r.waited;
    }
    r.excessMs += r.waited * kFrameMs;
    r.gameSeconds = r.frames * 0.017;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const bool llvmpipe = argc > 1 && std::string(argv[1]) == "--llvmpipe";
    if (!llvmpipe) setenv("GALLIUM_NOOP", "1", 0);
    // The title screen makes a replay folder and binds a save slot: run in a folder of our own.
    const auto home =
        std::filesystem::temp_directory_path() / ("qvg-bench-screens-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    std::filesystem::current_path(home);
    int rc = 0;
    // The song screen and the screens it opens come through the game's makers.
    installGameHooks();
    {
        BenchGame g(true, "week1");
        TitleState::initialized = true;
        MainMenuState::firstStart = false;
        MainMenuState::finishedFunnyMove = true;
        StoryMenuState::weekUnlocked = {true, true, true, true, true, true, true};
        // Free play enters the list's second song (the first week's), the story menu the third
        // week: neither shares its opponent or stage with what the screens before decoded.
        const auto freePlay = [] { return std::make_shared<FreeplayState>(); };
        const auto storyMenu = [] { return std::make_shared<StoryMenuState>(); };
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
            {"free play -> song", freePlay, {kDown, kEnter}, songShown, 100, 50, 0},
            {"free play -> song again", freePlay, {kDown, kEnter}, songShown, 100, 50, 0},
            {"story menu -> song", storyMenu, {kDown, kDown, kEnter}, songShown, 100, 50, 1},
            {"story menu -> song again", storyMenu, {kDown, kDown, kEnter}, songShown, 100, 50, 1},
        };
        std::printf("%-26s %7s %7s %10s %8s %9s %8s %9s %7s\n", "switch", "frames", "waited", "beyond ms",
                    "target", "longest", "target", "build ms", "game s");
        int over = 0;
        for (const auto& sw : switches) {
            const Result r = run(g, sw);
            if (!r.arrived) rc = 1;  // that switch measured nothing
            char target[16] = "-", longest[16] = "-";
            if (sw.targetMs > 0) std::snprintf(target, sizeof target, "<= %.0f", sw.targetMs);
            if (sw.longestMs > 0) std::snprintf(longest, sizeof longest, "<= %.0f", sw.longestMs);
            if ((sw.targetMs > 0 && r.excessMs > sw.targetMs) ||
                (sw.longestMs > 0 && r.longestMs > sw.longestMs))
                ++over;
            std::printf("%-26s %7d %7d %10.1f %8s %9.1f %8s %9.1f %7.2f%s\n", sw.name, r.frames, r.waited,
                        r.excessMs, target, r.longestMs, longest, r.buildMs, r.gameSeconds,
                        r.arrived ? "" : "  (never took input)");
            std::fflush(stdout);
            if (r.arrived && dynamic_cast<const PlayState*>(FlxG::get_state().get())) {
                // The song screen's next frame is drawn through GL: its pictures became textures.
                pacedFrame(g);
                if (g.stage->lastDrawCalls() == 0) {
                    std::printf("  the song screen drew nothing through GL\n");
                    rc = 1;
                }
            }
        }
        std::printf("%d switch(es) over a target\n", over);
        FlxG::switchState(std::make_shared<flixel::FlxState>());
        g.frame();
    }
    std::filesystem::current_path(home.parent_path());
    std::filesystem::remove_all(home);
    return rc;
}
