// Chart editor benchmark on the shipped content, at 120 frames per second on a manual clock: a
// chart of 2,000 notes in 125 sections is played through with hit sounds on (the grid following
// the music from section to section), then scrolled with the mouse wheel a step per frame, then
// notes are placed by clicks on empty cells with the autosave on (each note's chart stored and its
// write queued on the save slot's worker thread). Reported per phase: the update and draw
// submission of a frame (median, 95th percentile, longest), the frames that changed section (two
// grid rebuilds each), the click frames, and every frame of the placing phase and a pause after it.
//
// Target: every frame under 16 ms, the placing phase's included.
//
//   bench_editor [--gl] [--smallest]   (--gl renders every frame on an offscreen GL context;
//                                       --smallest: a few frames of each, for the check)

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "editor/ChartingState.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "platform/events/MouseEvent.h"
#include "platform/media/OggEncoder.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundAssets.h"
#include "play/SongSession.h"

using flixel::FlxG;

namespace {

constexpr int kSections = 125, kNotesPerSection = 16;

platform::Dynamic benchChart() {
    platform::Dynamic song = platform::Dynamic::record();
    song.set("song", "Bench Chart");
    song.set("bpm", 150);
    song.set("needsVoices", true);
    song.set("speed", 1);
    song.set("player1", "bf");
    song.set("player2", "dad");
    platform::Dynamic sections = platform::Dynamic::array();
    for (int s = 0; s < kSections; ++s) {
        platform::Dynamic sec = platform::Dynamic::record();
        sec.set("lengthInSteps", 16);
        sec.set("bpm", 150);
        sec.set("changeBPM", false);
        sec.set("mustHitSection", s % 2 == 0);
        sec.set("typeOfSection", 0);
        sec.set("altAnim", false);
        platform::Dynamic notes = platform::Dynamic::array();
        for (int n = 0; n < kNotesPerSection; ++n)
            notes.push(
                platform::Dynamic::array({s * 1600.0 + n * 100.0, (n * 3 + s) % 8, n % 4 == 0 ? 200 : 0}));
        sec.set("sectionNotes", notes);
        sections.push(sec);
    }
    song.set("notes", sections);
    return song;
}

struct Stats {
    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }
    double at(double q) const {
        if (ms.empty()) return 0;
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s[std::min(s.size() - 1, static_cast<size_t>(q * static_cast<double>(s.size())))];
    }
    double max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    void print(const char* name) const {
        std::printf("%-34s %7zu %9.3f %9.3f %9.3f\n", name, ms.size(), at(0.5), at(0.95), max());
    }
};

void mouse(platform::Stage& stage, const char* type, double x, double y, int delta = 0) {
    stage.setMousePosition(x, y);
    platform::MouseEvent e(type, true, false);
    e.delta = delta;
    stage.dispatchEvent(e);
}

}  // namespace

int main(int argc, char** argv) {
    bool gl = false, smallest = false;
    for (int i = 1; i < argc; ++i) {
        gl = gl || std::string(argv[i]) == "--gl";
        smallest = smallest || std::string(argv[i]) == "--smallest";
    }
    int rc = 0;
    // The editor binds the game's save slot and autosaves into it: a data folder of our own.
    const auto home =
        std::filesystem::temp_directory_path() / ("qvg-bench-editor-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    {
        BenchGame g(gl, "week1", 120);
        // The song's audio: a tone as long as the chart, so the music really plays through.
        const auto bytes = platform::OggEncoder::encode(
            platform::OggEncoder::tone(205 * 8000, 1, 8000, 220, 0.1, 0.1), 1, 8000);
        const auto song = platform::Sound::fromBytes(bytes, platform::Sound::Mode::Decode, "bench song");
        const auto click = platform::Sound::fromBytes(
            platform::OggEncoder::encode(platform::OggEncoder::tone(400, 1, 8000, 880, 0.2, 0.2), 1, 8000),
            platform::Sound::Mode::Decode, "bench click");
        platform::SoundAssets::setProvider({
            [](const std::string&, platform::SoundAssets::Type) { return true; },
            [song, click](const std::string& id, bool) {
                return id.find("/Inst.") != std::string::npos || id.find("/Voices.") != std::string::npos
                           ? song
                           : click;
            },
            [](platform::SoundAssets::Type) { return std::vector<std::string>{}; },
        });

        SongSession::current().SONG = benchChart();
        auto editor = std::make_shared<ChartingState>();
        FlxG::switchState(editor);
        for (int i = 0; i < 30; ++i) g.frame();
        editor->playClaps = true;

        std::printf("%-34s %7s %9s %9s %9s\n", "frames (ms)", "count", "median", "p95", "max");

        // Playback: Space, then every section in turn.
        Stats play, changes;
        g.key(32, true);
        g.frame();
        g.key(32, false);
        int last = editor->curSection;
        for (int i = 0; i < (smallest ? 240 : 120 * 210) && editor->curSection < kSections; ++i) {
            const double ms = g.frame().wall;
            play.add(ms);
            if (editor->curSection != last) changes.add(ms);
            if (editor->curSection < last) break;  // the music ended and came back to the start
            last = editor->curSection;
        }
        play.print("playback, every frame");
        changes.print("playback, section changes");
        g.key(32, true);
        g.frame();
        g.key(32, false);
        g.frame();

        // Scrolling: the wheel a step forward per frame from the first section.
        editor->changeSection(0);
        Stats scroll;
        for (int i = 0; i < (smallest ? 60 : 120 * 10); ++i) {
            mouse(*g.stage, platform::MouseEvent::MOUSE_WHEEL, 900, 300, -1);
            scroll.add(g.frame().wall);
        }
        scroll.print("wheel scrolling, every frame");

        // Placing notes: a click on an empty cell of the grid (the chart's note of each row sits in
        // column (row * 3 + section) % 8), with the autosave on.
        constexpr int kSection = 10;
        const int kClicks = smallest ? 4 : 60;
        editor->changeSection(kSection);
        for (int i = 0; i < 4; ++i) g.frame();
        const auto notesInSection = [&] {
            return editor->_song.get("notes").at(kSection).get("sectionNotes").size();
        };
        const size_t notesBefore = notesInSection();
        Stats place, placing;
        for (int i = 0; i < kClicks; ++i) {
            const int row = i % 16, column = ((row * 3 + kSection) % 8 + 1 + i / 16) % 8;
            // The cell's centre in the world, on the screen through the camera's scroll and zoom.
            const auto& cam = *FlxG::camera;
            const double x = (20 + column * 40 - cam.scroll->get_x()) * cam.zoom;
            const double y = (20 + row * 40 - cam.scroll->get_y()) * cam.zoom;
            mouse(*g.stage, platform::MouseEvent::MOUSE_MOVE, x, y);
            placing.add(g.frame().wall);
            mouse(*g.stage, platform::MouseEvent::MOUSE_DOWN, x, y);
            const double ms = g.frame().wall;
            place.add(ms);
            placing.add(ms);
            mouse(*g.stage, platform::MouseEvent::MOUSE_UP, x, y);
            placing.add(g.frame().wall);
        }
        // A pause after the last edit.
        for (int i = 0; i < 150; ++i) placing.add(g.frame().wall);
        FlxG::save->flush();  // waits for the worker's write
        const size_t placed = notesInSection() - notesBefore;
        if (placed == 0) {
            std::fprintf(stderr, "bench_editor: no click placed a note\n");
            rc = 1;
        }
        place.print("placing: the click frames");
        placing.print("placing: every frame (autosave on)");
        const platform::Dynamic& saved = FlxG::save->data.get("autosave");
        std::printf(
            "  %zu of %d clicks placed a note; the autosave %s the last one (target: every frame "
            "< 16 ms)\n",
            placed, kClicks,
            saved.isString() && saved.asString() == editor->chartText() ? "holds" : "does NOT hold");

        // Its parts: the chart text alone, and the save slot written to disk.
        Stats text, flush;
        for (int i = 0; i < (smallest ? 3 : 60); ++i) {
            auto t0 = std::chrono::steady_clock::now();
            const std::string chart = editor->chartText();
            auto t1 = std::chrono::steady_clock::now();
            FlxG::save->data.set("autosave", chart);
            FlxG::save->flush();
            auto t2 = std::chrono::steady_clock::now();
            text.add(std::chrono::duration<double, std::milli>(t1 - t0).count());
            flush.add(std::chrono::duration<double, std::milli>(t2 - t1).count());
        }
        text.print("  chart text");
        flush.print("  save slot flush");

        FlxG::switchState(std::make_shared<flixel::FlxState>());
        g.frame();
    }
    std::filesystem::remove_all(home);
    return rc;
}
