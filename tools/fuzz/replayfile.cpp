// The replay reader on a file dropped into the replay folder, followed by what the replay list
// makes of it: the record is an object afterwards (the file's or the default one), and the row
// text, the details and the song key can be formed from it; then the results screen's hit graph
// of it, drawn.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "menus/LoadReplayState.h"
#include "platform/Trace.h"
#include "platform/display/BitmapData.h"
#include "play/HitGraph.h"
#include "play/ResultsScreen.h"
#include "play/SongSession.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "tools/fuzz/FuzzTarget.h"
#include "util/RecordField.h"

namespace fs = std::filesystem;

namespace {
fs::path workDir;
void removeWorkDir() {
    std::error_code ec;
    fs::remove_all(workDir, ec);
}

// Inside the run's folder for one input only: the caller's relative paths keep their meaning.
struct InWorkDir {
    fs::path previous = fs::current_path();
    InWorkDir() { fs::current_path(workDir); }
    ~InWorkDir() { fs::current_path(previous); }
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setTraceSink([](const std::string&) {});
    // The reader looks in <working dir>/assets/replays/: a folder of this run's own.
    workDir = fs::temp_directory_path() / ("qvg-fuzz-replay-" + std::to_string(::getpid()));
    fs::create_directories(workDir / "assets" / "replays");
    std::atexit(removeWorkDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const InWorkDir here;
    const std::string name = "input.marroReplay";
    {
        std::ofstream out(Replay::folder() + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto rep = Replay::LoadReplay(name, Conductor::safeFrames);
    if (!rep->replay.isRecord()) fuzz::fail("replay record is not an object");
    const std::string row = LoadReplayState::entryText(name, rep->replay);
    if (!row.starts_with("input.marroReplay ")) fuzz::fail("row text does not start with the name: " + row);
    const std::string details = RecordField::text(rep->replay.get("timestamp")) +
                                RecordField::text(rep->replay.get("songName")) +
                                RecordField::text(rep->replay.get("replayGameVer"));
    (void)details;
    (void)LoadReplayState::songKeyOf(RecordField::text(rep->replay.get("songName")));

    SongSession& session = SongSession::current();
    session.rep = rep;
    HitGraph graph(1280 - 500, 45, 495, 240, session);
    ResultsScreen::addReplayToGraph(graph, rep->replay);
    graph.update();
    platform::BitmapData shown(495, 240, true, 0);
    shown.draw(graph);
    SongSession::current().rep = nullptr;
    return 0;
}
