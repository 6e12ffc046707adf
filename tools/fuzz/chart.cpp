// A chart file as a player drops it into a song's data folder, read by the chart loader and, when
// it loads, turned into the song screen: the tempo map, the notes and the screen's first frames on
// the shipped content (headless, no GL). Every note made sits in a lane a key can hit, and no more
// notes are made than the chart limits allow.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "chart/Song.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/util/FlxSave.h"
#include "platform/Trace.h"
#include "platform/app/Lib.h"
#include "platform/display/Stage.h"
#include "platform/media/AudioMixer.h"
#include "play/PlayState.h"
#include "tools/bench/ShippedContent.h"
#include "tools/fuzz/FuzzTarget.h"

namespace fs = std::filesystem;
using flixel::FlxG;

namespace {

fs::path workDir;
std::shared_ptr<platform::Stage> stage;
std::shared_ptr<flixel::FlxGame> game;

void removeWorkDir() {
    std::error_code ec;
    fs::remove_all(workDir, ec);
}

void frame() {
    platform::AudioMixer::render(735);
    platform::AudioMixer::update();
    platform::Lib::advanceClock(17);
    game->onEnterFrame();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setTraceSink([](const std::string&) {});
    // A song that ends writes its replay under the working folder: a folder of this run's own.
    workDir = fs::temp_directory_path() / ("qvg-fuzz-chart-" + std::to_string(::getpid()));
    fs::create_directories(workDir / "assets" / "replays");
    fs::current_path(workDir);
    std::atexit(removeWorkDir);
    platform::Lib::setManualClock(0);
    platform::AudioMixer::useManualLoopback(44100);
    stage = std::make_shared<platform::Stage>(1280, 720);
    stage->addChild(platform::Lib::current());
    game = std::make_shared<flixel::FlxGame>(1280, 720, nullptr, 1.0, 60, 60, true);
    platform::Lib::current()->addChild(game);
    frame();
    loadShippedContent("week1");
    FlxG::save->data.set("botplay", true);
    FlxG::save->data.set("scoreScreen", false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Dynamic chart;
    try {
        chart = Song::parseJSONshit(
            Song::trimChartText(std::string(reinterpret_cast<const char*>(data), size)), "input.json");
    } catch (const ChartError&) {
        return 0;
    }
    PlayState::resetStatics();
    SongSession::current().SONG = chart;
    auto state = std::make_shared<PlayState>();
    FlxG::switchState(state);
    for (int i = 0; i < 4; ++i) frame();
    if (state->noteField().songNotes.size() > Song::kMaxNotes + Song::kMaxHoldPieces)
        fuzz::fail("more notes than the limits allow: " +
                   std::to_string(state->noteField().songNotes.size()));
    for (const auto& note : state->noteField().songNotes)
        if (note->noteData < 0 || note->noteData > 3)
            fuzz::fail("a note in lane " + std::to_string(note->noteData));
    FlxG::switchState(std::make_shared<flixel::FlxState>());
    frame();
    return 0;
}
