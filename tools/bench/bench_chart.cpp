// Chart size benchmark: a generated chart of N notes (every 16th on alternating sides, a hold of
// two steps on every eighth note) on a shipped song's scene, headless without GL. Reports the
// time to read the chart text, the time and memory of the frame that builds the song screen (its
// notes made from the chart), the frame that leaves it, or the message a chart beyond the limits is refused
// with.
//
//   bench_chart [notes...]      default: 20000 (the target: within 0.5 s and 150 MB)
//
// The song's pictures are decoded on worker threads before the switch, as the menus have them
// decoded while the song is chosen (the frames meanwhile and their longest are reported).
// Memory is the growth of the resident set over the build and the process's peak; run one size
// per process for the peak to mean that size alone. A second line makes the same number of notes
// alone, as the song screen does (in one batch; every fourth head with a hold piece chained to it), on the
// look of the screen just built: the time, heap blocks and heap bytes of one note.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CountingNew.h"
#include "ShippedContent.h"
#include "chart/Song.h"
#include "content/ContentTable.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "platform/Dynamic.h"
#include "platform/Trace.h"
#include "platform/app/Lib.h"
#include "platform/display/Stage.h"
#include "platform/media/AudioMixer.h"
#include "play/Note.h"
#include "play/NoteField.h"  // complete type: the screen's noteField()
#include "play/PlayState.h"
#include "play/SongPreload.h"

using flixel::FlxG;
using platform::Dynamic;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double residentMb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double peakMb() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024;
}

// The chart's text as the chart editor would write it: 16 notes to a 16-step section at 150 bpm.
std::string chartText(const std::string& title, size_t notes) {
    const double step = 100;
    std::string out =
        "{\"song\":{\"song\":\"" + title + "\",\"bpm\":150,\"speed\":2,\"needsVoices\":false,\"notes\":[";
    const size_t sections = (notes + 15) / 16;
    char buf[64];
    for (size_t s = 0; s < sections; ++s) {
        out += s ? ",{" : "{";
        out += "\"lengthInSteps\":16,\"mustHitSection\":" + std::string(s % 2 ? "false" : "true") +
               ",\"sectionNotes\":[";
        for (size_t k = 0; k < 16 && s * 16 + k < notes; ++k) {
            const size_t i = s * 16 + k;
            std::snprintf(buf, sizeof buf, "%s[%.1f,%zu,%d]", k ? "," : "", static_cast<double>(i) * step,
                          i % 8, i % 8 == 0 ? 200 : 0);
            out += buf;
        }
        out += "]}";
    }
    return out + "]}}";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<size_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::strtoull(argv[i], nullptr, 10));
    if (sizes.empty()) sizes.push_back(20000);

    const auto home =
        std::filesystem::temp_directory_path() / ("qvg-bench-chart-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "assets" / "replays");
    std::filesystem::current_path(home);
    platform::setTraceSink([](const std::string&) {});
    platform::Lib::setManualClock(0);
    platform::AudioMixer::useManualLoopback(44100);
    auto stage = std::make_shared<platform::Stage>(1280, 720);
    stage->addChild(platform::Lib::current());
    auto game = std::make_shared<flixel::FlxGame>(1280, 720, nullptr, 1.0, 60, 60, true);
    platform::Lib::current()->addChild(game);
    auto frame = [&] {
        platform::AudioMixer::render(735);
        platform::AudioMixer::update();
        platform::Lib::advanceClock(17);
        game->onEnterFrame();
    };
    frame();
    loadShippedContent("week1");
    FlxG::save->data.set("botplay", true);
    const std::string title(content::kShippedSongs[1].title);

    for (size_t notes : sizes) {
        const std::string text = chartText(title, notes);
        auto start = Clock::now();
        Dynamic chart;
        try {
            chart = Song::parseJSONshit(Song::trimChartText(text), "generated.json");
        } catch (const std::exception& e) {
            std::printf("%zu notes (%.1f MB of text): refused after %.1f ms: %s\n", notes,
                        static_cast<double>(text.size()) / (1 << 20), msSince(start), e.what());
            continue;
        }
        const double readMs = msSince(start);
        FlxG::switchState(std::make_shared<flixel::FlxState>());
        frame();
        const double before = residentMb();
        PlayState::resetStatics();
        SongSession::current().SONG = chart;
        // As the menus do: the song's pictures decoded on workers before the switch, frame by frame.
        start = Clock::now();
        double longestMs = 0;
        int preloadFrames = 0;
        SongPreload::choose(chart, SongSession::current().storyWeek);
        while (!SongPreload::ready()) {
            const auto frameStart = Clock::now();
            frame();
            longestMs = std::max(longestMs, msSince(frameStart));
            ++preloadFrames;
            std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
        }
        const double preloadMs = msSince(start);
        auto state = std::make_shared<PlayState>();
        FlxG::switchState(state);
        start = Clock::now();
        frame();
        const double buildMs = msSince(start);
        const double after = residentMb();
        std::printf(
            "%zu notes (%.1f MB of text): read %.1f ms; song screen build %.1f ms, %zu notes and hold pieces "
            "made, resident +%.1f MB (%.0f bytes a note), peak %.1f MB (targets at 20000 notes: build <= 250 "
            "ms, resident <= 120 MB)\n",
            notes, static_cast<double>(text.size()) / (1 << 20), readMs, buildMs,
            state->noteField().songNotes.size(), after - before,
            (after - before) * (1 << 20) /
                static_cast<double>(std::max<size_t>(1, state->noteField().songNotes.size())),
            peakMb());
        std::printf("  pictures decoded before the switch: %.1f ms over %d frames (longest %.1f ms)\n",
                    preloadMs, preloadFrames, longestMs);

        // The notes alone, on the look the screen left in place.
        const size_t made = state->noteField().songNotes.size();
        std::vector<NotePtr> alone;
        alone.reserve(made);
        const int64_t blocks = gAllocations.load();
        const int64_t bytes = gLiveBytes.load();
        start = Clock::now();
        std::optional<Note::Batch> batch(std::in_place);
        for (size_t i = 0; alone.size() < made; ++i) {
            alone.push_back(
                std::make_shared<Note>(static_cast<double>(i) * 100, static_cast<int32_t>(i % 4)));
            if (i % 4 == 0 && alone.size() < made)
                alone.push_back(std::make_shared<Note>(static_cast<double>(i) * 100 + 50,
                                                       static_cast<int32_t>(i % 4), alone.back(), true));
        }
        batch.reset();
        const double aloneMs = msSince(start);
        const double count = static_cast<double>(std::max<size_t>(1, made));
        std::printf("  %zu notes made alone: %.2f us, %.1f heap blocks and %.0f heap bytes a note\n", made,
                    aloneMs * 1000 / count, static_cast<double>(gAllocations.load() - blocks) / count,
                    static_cast<double>(gLiveBytes.load() - bytes) / count);
        for (const auto& n : alone) n->destroy();
        alone.clear();
        // Leaving the song screen: the frame that destroys and frees it, and its notes.
        state.reset();
        FlxG::switchState(std::make_shared<flixel::FlxState>());
        start = Clock::now();
        frame();
        std::printf("  song screen left in %.1f ms\n", msSince(start));
    }
    platform::Lib::current()->removeChild(game);
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(home);
    return 0;
}
