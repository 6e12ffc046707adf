/*
 * Gives the platform layer the locations of the game's manifests and fonts, and builds the
 * manifests from the assets tree. At start-up init picks the root, settles the content folder,
 * registers the fonts and then sorts the libraries into the two preload lists, in that order
 * because each step relies on the one before. scanLibrary and writeManifests work the other way,
 * from files on disk to manifest text. The provider pair connects the engine's lookups to the
 * libraries and disconnects them again.
 */
#include "content/ManifestResources.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/system/FlxAssets.h"
#include "platform/Error.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentPaths.h"
#include "platform/media/SoundAssets.h"
#include "platform/text/Font.h"

const std::vector<std::string> ManifestResources::LIBRARIES = {
    "songs", "shared", "week0", "week1", "week2", "week3", "week4", "week5", "week6", "default"};

const std::vector<std::string> ManifestResources::FONTS = {"assets/fonts/pixel.otf", "assets/fonts/vcr.ttf"};

std::vector<std::shared_ptr<platform::AssetLibrary>> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;
std::string ManifestResources::rootPath;

namespace {

// The family names the game's texts ask for besides the asset ids; the files are free faces
// whose own family names are different.
std::string familyOf(const std::string& id) {
    if (id == "assets/fonts/vcr.ttf") return "VCR OSD Mono";
    if (id == "assets/fonts/pixel.otf") return "Pixel Arial 11 Bold";
    // Any other id registers with an empty family name, so it needs an entry here to get one.
    return "";
}

// The game's fonts are registered under their asset ids and family names, which text formats name.
void registerFont(const std::string& id) {
    // A font that cannot be resolved is reported and skipped, so the remaining fonts still
    // register.
    auto file = platform::ContentPaths::resolve(id);
    if (!file) {
        platform::ContentPaths::reportMissing(id);
        return;
    }
    platform::Font::registerFont(id, file->string(), familyOf(id));
}

}  // namespace

void ManifestResources::registerFonts() {
    for (const auto& font : FONTS) registerFont(font);
    // The engine's default font and its debugger's face.
    flixel::system::FlxAssets::registerDefaultFonts();
}

void ManifestResources::useContentBeside(const std::string& root) {
    const char* named = std::getenv("QVG_ASSETS");
    // A variable that is set but empty counts as unset.
    if (named && *named) return;
    std::error_code ec;
    // The absolute path keeps the content root fixed even if the working directory changes later.
    const std::filesystem::path folder =
        std::filesystem::absolute(std::filesystem::path(root) / "assets", ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) return;
    // The default manifest stands for the whole manifest folder; the other libraries' manifests
    // are not checked here.
    if (!std::filesystem::is_regular_file(std::filesystem::path(root) / "manifest" / "default.json", ec))
        return;
    platform::ContentPaths::setRoot(folder);
}

void ManifestResources::init(const platform::Dynamic& config) {
    // Both lists are rebuilt from nothing, so a second init leaves no duplicates.
    preloadLibraries.clear();
    preloadLibraryNames.clear();
    // A missing or null "rootPath" means the working directory.
    const bool given = config.isRecord() && config.has("rootPath") && !config.get("rootPath").isNull();
    rootPath = given ? config.get("rootPath").toString() : "./";
    // This has to come before registerFonts, which resolves the font files through the content
    // root.
    useContentBeside(rootPath);

    registerFonts();

    // The parts are joined as plain text, so rootPath must bring its own trailing slash: "./"
    // gives "./manifest/songs.json".
    for (const auto& name : LIBRARIES)
        platform::Assets::setLibraryPath(name, rootPath + "manifest/" + name + ".json");
    // Each library lands in exactly one list: the object if it is already registered, otherwise
    // its name.
    for (const auto& name : LIBRARIES) {
        if (auto library = platform::Assets::getLibrary(name))
            preloadLibraries.push_back(library);
        else
            preloadLibraryNames.push_back(name);
    }
}

platform::AssetManifest ManifestResources::scanLibrary(const std::filesystem::path& assetsFolder,
                                                       const std::string& library) {
    // A named library is scanned from its own folder, so "week1" covers assets/week1; "default"
    // starts at the assets folder itself.
    if (library != "default") return platform::AssetManifest::scan(assetsFolder / library, library);
    std::vector<std::string> skip(LIBRARIES.begin(), LIBRARIES.end());
    skip.push_back("replays");
    return platform::AssetManifest::scan(assetsFolder, library, skip);
}

std::vector<std::string> ManifestResources::writeManifests(const std::filesystem::path& assetsFolder,
                                                           const std::filesystem::path& manifestFolder) {
    std::vector<std::string> written;
    std::filesystem::create_directories(manifestFolder);
    for (const auto& library : LIBRARIES) {
        const auto file = manifestFolder / (library + ".json");
        const std::string text = scanLibrary(assetsFolder, library).toJson();
        std::string old;
        // If nothing can be read, old stays empty and any non-empty text counts as changed.
        if (auto current = platform::ContentPaths::readFile(file, platform::AssetManifest::MAX_BYTES))
            old = *current;
        if (old == text) continue;
        // Written beside and renamed over, so a reader never sees half a manifest.
        const auto temp = file.string() + ".tmp";
        {
            // Binary mode stops newline translation, so the bytes on disk match the text that the
            // next run compares. The inner block closes the stream before the rename.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << text;
            // Throwing here leaves this library's old manifest in place, while libraries earlier
            // in the order may already have been replaced.
            if (!out) throw platform::Error("cannot write " + temp);
        }
        std::filesystem::rename(temp, file);
        written.push_back(file.string());
    }
    return written;
}

void ManifestResources::installProviders() {
    flixel::system::FlxAssets::Provider provider;
    provider.exists = [](const std::string& id) { return platform::Assets::exists(id); };
    provider.getText = [](const std::string& id) { return platform::Assets::getText(id); };
    // The engine's bitmap cache keeps what it loads; the libraries need not keep a second copy.
    provider.getBitmapData = [](const std::string& id) { return platform::Assets::getBitmapData(id, false); };
    flixel::system::FlxAssets::setProvider(std::move(provider));
    platform::Assets::installSoundProvider();
}

void ManifestResources::uninstallProviders() {
    // Image and text lookups share one provider and sounds have their own, so both must be reset.
    flixel::system::FlxAssets::clearProvider();
    platform::SoundAssets::setProvider({});
}
