// Note benchmark: a song screen with 1,000 live notes (heads and hold pieces of both sides, spread
// over the 3.5 s ahead of the clock), one frame of the note and input passes at a time: each note's
// own window test, the scroll pass (placement, clipping of the held pieces), the per-frame input
// pass with a lane held, and one key press that finds nothing to hit. Nothing is hit or missed,
// so every iteration costs the same. Runs headless on the shipped content.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <thread>

#include "CountingNew.h"
#include "ShippedContent.h"
#include "app/MarroEngineData.h"
#include "content/ManifestResources.h"
#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/util/FlxSave.h"
#include "input/KeyBinds.h"
#include "input/PlayerSettings.h"
#include "platform/Dynamic.h"
#include "platform/Trace.h"
#include "platform/app/Lib.h"
#include "platform/app/MainThread.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/media/AudioMixer.h"
#include "play/PlayState.h"
#include "song/Conductor.h"

using flixel::FlxG;
using platform::Dynamic;

namespace {

struct Game {
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1280, 720);
    std::shared_ptr<flixel::FlxGame> game;

    Game() {
        platform::setTraceSink([](const std::string&) {});
        platform::Lib::setManualClock(0);
        platform::AudioMixer::useManualLoopback(44100);
        stage->addChild(platform::Lib::current());
        game = std::make_shared<flixel::FlxGame>(1280, 720, nullptr, 1.0, 60, 60, true);
        platform::Lib::current()->addChild(game);
        frame();
        loadShippedContent("week0");
    }
    void frame() {
        platform::Lib::advanceClock(17);
        game->onEnterFrame();
    }
};

// 1,000 notes over the 3.5 s ahead of time 0 at 120 bpm: 250 heads, half of them with three
// hold pieces, alternating sides by section.
Dynamic chart1000() {
    auto sections = Dynamic::array();
    int made = 0;
    for (int s = 0; made < 1000; ++s) {
        auto entries = Dynamic::array();
        for (int k = 0; k < 25 && made < 1000; ++k) {
            const int i = made;
            const bool hold = (i / 4) % 2 == 0 && made + 4 <= 1000;
            auto e = Dynamic::array();
            e.push(400.0 + (i % 250) * 10.0);
            e.push(double(i % 4));
            e.push(hold ? 3 * 125.0 + 1 : 0.0);
            entries.push(e);
            made += hold ? 4 : 1;
        }
        auto section = Dynamic::record();
        section.set("sectionNotes", entries);
        section.set("mustHitSection", s % 2 == 0);
        sections.push(section);
    }
    auto song = Dynamic::record();
    song.set("song", std::string("Bench"));
    song.set("bpm", 120.0);
    song.set("speed", 2.0);
    song.set("needsVoices", false);
    song.set("notes", sections);
    return song;
}

void BM_NoteAndInputPasses(benchmark::State& state) {
    // Never destroyed: torn down among the engine's statics at exit, it corrupted the heap.
    static Game& g = *new Game;
    SongSession::current().SONG = chart1000();
    SongSession::current().isStoryMode = true;
    auto play = std::make_shared<PlayState>();
    FlxG::switchState(play);
    g.frame();
    Conductor::songPosition = 0;
    while (!play->noteField().unspawnNotes.empty()) play->noteField().spawnNotes();
    // Held pieces of the player are clipped every frame.
    for (const auto& n : play->noteField().notes->members)
        if (n && n->isSustainNote && n->mustPress) n->wasGoodHit = true;
    // The down lane is held (its pieces are out of reach); each frame presses the up arrow.
    FlxG::keys->updateKeyStates(flixel::input::keyboard::FlxKey::DOWN, true);
    FlxG::keys->update();
    platform::KeyboardEvent press(platform::KeyboardEvent::KEY_DOWN, true, false, 0, 38);

    const double elapsed = 1.0 / 60;
    int64_t frames = 0;
    // Heap allocations made while measuring: the passes should make none once warm.
    const int64_t allocationsBefore = gAllocations.load();
    for (auto _ : state) {
        // The clock wobbles by a frame so every position is computed afresh.
        Conductor::songPosition = (frames & 1) ? -16.0 : 0.0;
        for (const auto& n : play->noteField().notes->members)
            if (n && n->exists && n->active) n->update(elapsed);
        play->noteField().updateNotes();
        play->keyShit();
        play->handleInput(press);
        ++frames;
    }
    const int64_t allocations = gAllocations.load() - allocationsBefore;
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    if (play->noteField().notes->length != 1000) state.SkipWithError("notes were hit or missed");
    state.counters["notes"] = play->noteField().notes->length;
    FlxG::switchState(std::make_shared<flixel::FlxState>());
    g.frame();
}

}  // namespace

BENCHMARK(BM_NoteAndInputPasses)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
