#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Dynamic.h"
#include "platform/assets/AssetLibrary.h"

// Registers the game's asset libraries at start-up: where each library's manifest lies (below
// rootPath, "./" unless the configuration names another), and which libraries are already
// registered or must be loaded by name before the first screen.
class ManifestResources {
public:
    // The libraries in registration order; "week0" is the introductory week's.
    static const std::vector<std::string> LIBRARIES;
    // The embedded fonts in registration order: the game's two, then the engine's two.
    static const std::vector<std::string> FONTS;

    static std::vector<std::shared_ptr<platform::AssetLibrary>> preloadLibraries;
    static std::vector<std::string> preloadLibraryNames;
    static std::string rootPath;

    static void init(const platform::Dynamic& config = nullptr);

    // Makes the engine's image, text and sound lookups answer from the asset libraries.
    static void installProviders();
    // Undoes installProviders (tests).
    static void uninstallProviders();
};
