/*
 * Lets a test load named asset libraries as if synchronously: each is pointed at its JSON
 * manifest, then main-thread work is run until its load settles.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/app/MainThread.h"
#include "platform/assets/Assets.h"
#include "support/Patience.h"

namespace testsupport {

// Loads the pack's asset libraries of these names from their manifests (beside QVG_ASSETS).
inline void loadAssetLibraries(std::initializer_list<const char*> names) {
    const std::filesystem::path manifests =
        std::filesystem::path(std::getenv("QVG_ASSETS")) / ".." / "manifest";
    for (const char* lib : names) {
        platform::Assets::setLibraryPath(lib, (manifests / (std::string(lib) + ".json")).string());
        auto f = platform::Assets::loadLibrary(lib);
        // Stops on error as well as completion, so a failed load reaches the assertion.
        waitUntil([&] { return f.isComplete() || f.isError(); }, [] { platform::MainThread::runPending(); });
        // A failure returns from this helper only: later names stay unloaded and the caller
        // continues.
        ASSERT_TRUE(f.isComplete()) << lib;
    }
}

}  // namespace testsupport
