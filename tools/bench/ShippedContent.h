#pragma once

// The song benchmarks' common set-up: the shipped libraries loaded as the game loads them, a
// save slot of defaults that never reaches the disk, and the timing windows worked out.

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/MarroEngineData.h"
#include "content/ManifestResources.h"
#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "input/PlayerSettings.h"
#include "platform/Dynamic.h"
#include "platform/app/MainThread.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentPaths.h"
#include "song/Conductor.h"

// Call once the game has run its first frame; `level` is the week the song is reached at (empty:
// none, as at the game's start).
inline void loadShippedContent(const std::string& level) {
    if (!std::getenv("QVG_ASSETS")) platform::ContentPaths::setRoot(QVG_SOURCE_ASSETS);
    const auto manifests = platform::ContentPaths::root() / ".." / "manifest";
    for (const char* lib : {"default", "shared", "songs", "week6"}) {
        platform::Assets::setLibraryPath(lib, (manifests / (std::string(lib) + ".json")).string());
        auto f = platform::Assets::loadLibrary(lib);
        for (int i = 0; i < 10000 && !f.isComplete() && !f.isError(); ++i) {
            platform::MainThread::runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ManifestResources::installProviders();
    if (!level.empty()) Paths::setCurrentLevel(level);
    flixel::FlxG::save = std::make_shared<flixel::util::FlxSave>();
    flixel::FlxG::save->data = platform::Dynamic::record();
    PlayerSettings::init();
    MarroEngineData::initSave();
    Conductor::recalculateTimings();
}
