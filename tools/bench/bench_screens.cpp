// Screen switch benchmark on the shipped content, as a player meets it: from the accept key on
// one screen to the first frame of the next screen that takes input (built, shown, with no
// transition over it), frame by frame on a manual clock of 1/60 s, every frame rendered on an
// offscreen GL context (the no-op driver unless --llvmpipe), so pictures become textures as in
// the game. Frames come at most 60 a second of wall time, as on a display: what worker threads do
// while the player looks at a screen (the highlighted song's pictures decoded) has the time it
// would have in the game. A song is entered as a player who knows it does: the highlight moved
// onto it and held 0.15 s, then accept; first entry, then the same again.
//
// It starts where a player does: a fresh start (no level set, nothing decoded), the title with
// its intro and its transitions installed, and from there the main menu and free play the title
// leads to, each screen's own delays as they are. The story menu's first entry starts afresh too
// (no level, nothing decoded or cached), and its song is played through by the bot into the
// week's second song (a week goes on to its next song once the gallery's story has been started,
// as it is here): timed from the frame that ends the first.
//
// The screens' own delays (flickers, timers, fades, the story menu's second before the switch)
// pass as game time. What a player waits beyond them is reported per switch: the time the frames
// take past their 1/60 s, plus every frame spent waiting where the design has none (the old
// screen kept after its switch was due, or the new one shown but not built yet); with the longest
// frame, and the longest of the next screen's frames (its build).
//
//   bench_screens [--llvmpipe]
//
// Targets: title to main menu 100 ms beyond the delays; entering a song, first time or again, or
// the week's next one, 100 ms beyond them with no frame over 50 ms. A switch that never arrives,
// or a song screen that drew nothing through GL, fails the run.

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
#include "engine/graphics/DecodedPictures.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "options/OptionsMenu.h"
#include "play/PlayState.h"
#include "play/SongPreload.h"
#include "play/SongSession.h"

using flixel::FlxG;

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr uint32_t kEnter = 13, kDown = 40;
// The highlight held before accept, in frames (0.15 s).
constexpr int kHighlightFrames = 9;
// The title's default transition: a screen left fades out this long before the switch.
constexpr double kFadeS = 0.7;

struct Switch {
    const char* name;
    // The first screen; none: the one the last switch arrived at.
    std::function<std::shared_ptr<flixel::FlxState>()> from;
    std::vector<uint32_t> keys;  // pressed on the first screen, the last one accepts; none: the
                                 // song shown is played through to the next one
    std::function<bool(const flixel::FlxState&)> arrived;
    double targetMs = 0;       // time beyond the delays; 0: none
    double longestMs = 0;      // the longest frame; 0: none
    double switchAfterS = -1;  // when the design switches after the accept; below 0: not timed
    bool fresh = false;        // as at the game's start: no level, nothing decoded or cached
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
    double excessMs = 0, longestMs = 0, longestCpuMs = 0, buildMs = 0, gameSeconds = 0;
    int frames = 0, waited = 0;
    size_t decodedWhileWaiting = 0;  // pictures a screen's build decoded itself
    bool arrived = false;
};

void count(Result& r, const BenchGame::Time& t) {
    ++r.frames;
    r.excessMs += std::max(0.0, t.wall - kFrameMs);
    if (t.wall > r.longestMs) {
        r.longestMs = t.wall;
        r.longestCpuMs = t.cpu;
    }
}

// A frame, then the rest of its 1/60 s of wall time waited out.
BenchGame::Time pacedFrame(BenchGame& g) {
    const auto start = std::chrono::steady_clock::now();
    const BenchGame::Time t = g.frame();
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    return t;
}

// The song shown played by the bot to its end, unpaced until its last notes are out (the decode
// ahead of the next screen starts then), paced from there; false if it never ended. `end` is the
// frame that ended it (which may switch to the next screen), `decodedBefore` the count of
// pictures decoded while waited for before that frame.
bool playToTheEnd(BenchGame& g, BenchGame::Time& end, size_t& decodedBefore) {
    auto song = std::dynamic_pointer_cast<PlayState>(FlxG::get_state());
    if (!song) return false;
    for (int i = 0; i < 60 * 600 && !song->get_songEnded() && FlxG::get_state() == song; ++i) {
        decodedBefore = flixel::graphics::DecodedPictures::decodedWhileWaiting();
        end = song->noteField().unspawnNotes.empty() ? pacedFrame(g) : g.frame();
    }
    return song->get_songEnded();
}

Result run(BenchGame& g, const Switch& sw) {
    if (sw.fresh) {
        Paths::currentLevel.reset();
        SongPreload::cancel();
        flixel::graphics::DecodedPictures::clear();
        if (FlxG::bitmap) FlxG::bitmap->clearCache();
    }
    if (sw.from) FlxG::switchState(sw.from());
    Result r;
    if (sw.keys.empty()) {
        const auto* const first = FlxG::get_state().get();
        BenchGame::Time end{};
        size_t decodedBefore = 0;
        if (!playToTheEnd(g, end, decodedBefore)) return r;
        // From the frame that ended the song to the next song shown.
        for (int i = 0; i < 60 * 20; ++i) {
            const BenchGame::Time t = i == 0 ? end : pacedFrame(g);
            const double ms = t.wall;
            count(r, t);
            r.decodedWhileWaiting = flixel::graphics::DecodedPictures::decodedWhileWaiting() - decodedBefore;
            auto now = FlxG::get_state();
            if (now && now.get() != first) r.buildMs = std::max(r.buildMs, ms);
            if (now && now.get() != first && sw.arrived(*now)) {
                r.arrived = true;
                break;
            }
            if (now && now.get() != first && dynamic_cast<const PlayState*>(now.get()) && now->length == 0)
                ++r.waited;
        }
        r.excessMs += r.waited * kFrameMs;
        r.gameSeconds = r.frames * 0.017;
        return r;
    }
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
    g.key(sw.keys.back(), true);
    const size_t decodedBefore = flixel::graphics::DecodedPictures::decodedWhileWaiting();
    for (int i = 0; i < 60 * 20; ++i) {
        const BenchGame::Time t = pacedFrame(g);
        const double ms = t.wall;
        if (i == 0) g.key(sw.keys.back(), false);
        count(r, t);
        auto state = FlxG::get_state();
        // Decodes of the next screen's build (the first screen's own loads are not the switch's).
        if (state && state.get() != first)
            r.decodedWhileWaiting = flixel::graphics::DecodedPictures::decodedWhileWaiting() - decodedBefore;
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
        // No level: the first song's entry sets it, as in the game.
        BenchGame g(true, "");
        // Free play enters the list's second song (the first week's), the story menu the third
        // week: neither shares its opponent or stage with what the screens before decoded.
        const auto freePlay = [] { return std::make_shared<FreeplayState>(); };
        const auto storyMenu = [] { return std::make_shared<StoryMenuState>(); };
        const std::vector<Switch> switches = {
            // The first Enter ends the intro, the second accepts.
            {"title -> main menu",
             [] { return std::make_shared<TitleState>(); },
             {kEnter, kEnter},
             shownAlone<MainMenuState>,
             100},
            {"main menu -> free play", nullptr, {kDown, kEnter}, shownAlone<FreeplayState>},
            {"free play -> song", nullptr, {kDown, kEnter}, songShown, 100, 50, kFadeS},
            {"free play -> song again", freePlay, {kDown, kEnter}, songShown, 100, 50, kFadeS},
            {"main menu -> options",
             [] { return std::make_shared<MainMenuState>(); },
             {kDown, kDown, kDown, kEnter},
             shownAlone<OptionsMenu>},
            {"story menu -> song", storyMenu, {kDown, kDown, kEnter}, songShown, 100, 50, 1 + kFadeS, true},
            {"story menu -> song again", storyMenu, {kDown, kDown, kEnter}, songShown, 100, 50, 1 + kFadeS},
            {"song -> week's next song", nullptr, {}, songShown, 100, 50},
        };
        std::printf("%-26s %7s %7s %10s %8s %9s %7s %8s %9s %7s %7s\n", "switch", "frames", "waited",
                    "beyond ms", "target", "longest", "its CPU", "target", "build ms", "game s", "decoded");
        int over = 0;
        for (const auto& sw : switches) {
            // The bot plays the week (the title binds the save slot the settings are read from).
            FlxG::save->data.set("botplay", true);
            FlxG::save->data.set("scoreScreen", false);
            // A week from the story menu goes on to its next song once the gallery's story has
            // been started, as here.
            SongSession::current().quillonthingidk = true;
            const Result r = run(g, sw);
            if (!r.arrived) rc = 1;  // that switch measured nothing
            char target[16] = "-", longest[16] = "-";
            if (sw.targetMs > 0) std::snprintf(target, sizeof target, "<= %.0f", sw.targetMs);
            if (sw.longestMs > 0) std::snprintf(longest, sizeof longest, "<= %.0f", sw.longestMs);
            if ((sw.targetMs > 0 && r.excessMs > sw.targetMs) ||
                (sw.longestMs > 0 && r.longestMs > sw.longestMs))
                ++over;
            std::printf("%-26s %7d %7d %10.1f %8s %9.1f %7.1f %8s %9.1f %7.2f %7zu%s\n", sw.name, r.frames,
                        r.waited, r.excessMs, target, r.longestMs, r.longestCpuMs, longest, r.buildMs,
                        r.gameSeconds, r.decodedWhileWaiting, r.arrived ? "" : "  (never took input)");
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
