#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dynamic.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/AssetManifest.h"

// Registers the game's asset libraries at start-up: where each library's manifest lies (below
// rootPath, "./" unless the configuration names another), where the content they list lies, and
// which libraries are already registered or must be loaded by name before the first screen.
class ManifestResources {
public:
    // The libraries in registration order; "week0" is the introductory week's.
    static const std::vector<std::string> LIBRARIES;
    // The game's two fonts, registered before the engine's default font.
    static const std::vector<std::string> FONTS;

    static std::vector<std::shared_ptr<platform::AssetLibrary>> preloadLibraries;
    static std::vector<std::string> preloadLibraryNames;
    static std::string rootPath;

    static void init(const platform::Dynamic& config = nullptr);
    // The content the manifests below `root` list is the "assets" folder beside them: when `root`
    // holds both (a game run from its own folder), that folder becomes the content root, unless
    // $QVG_ASSETS names another. Otherwise the root stays "assets" beside the executable (part of
    // init).
    static void useContentBeside(const std::string& root);
    // Registers the game's fonts under their ids and family names, then the engine's default
    // (part of init; tests that draw the game's texts without it call it).
    static void registerFonts();

    // The manifest of a library as the assets tree holds it now (the default library leaves out
    // the named libraries' folders and the replays written at run time).
    static platform::AssetManifest scanLibrary(const std::filesystem::path& assetsFolder,
                                               const std::string& library);
    // Writes manifest/<library>.json for every library whose text changed; returns those files.
    static std::vector<std::string> writeManifests(const std::filesystem::path& assetsFolder,
                                                   const std::filesystem::path& manifestFolder);

    // Makes the engine's image, text and sound lookups answer from the asset libraries.
    static void installProviders();
    // Undoes installProviders (tests).
    static void uninstallProviders();
};
