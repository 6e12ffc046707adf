#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Future.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/AssetType.h"

namespace platform {

class BitmapData;
class Font;
class Sound;

// The registry of asset libraries and the lookups by asset id. An id "<lib>:<rest>" asks the
// library <lib> for <rest>; an id without ":" asks the library "default". Ids of unknown or
// unloaded libraries, and ids a library does not list, give nothing.
//
// Libraries are loaded by name from the manifest path recorded with setLibraryPath. Loading reads
// the file on a worker thread and builds the library on the main thread (MainThread::runPending,
// run by the frame loop), where the future completes. A missing or broken manifest is logged with
// the library and the file, fails the future, and leaves the library unregistered.
class Assets {
public:
    using LibraryPtr = std::shared_ptr<AssetLibrary>;

    static void setLibraryPath(const std::string& name, const std::string& manifestPath);
    static std::optional<std::string> getLibraryPath(const std::string& name);

    static LibraryPtr getLibrary(const std::string& name);
    static bool hasLibrary(const std::string& name) { return getLibrary(name) != nullptr; }
    static void registerLibrary(const std::string& name, LibraryPtr library);
    // Forgets the library and the images and sounds cached from it.
    static void unloadLibrary(const std::string& name);
    // An already registered library completes at once; a load under way gives the same future.
    static Future<LibraryPtr> loadLibrary(const std::string& name);

    static bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt);
    static std::optional<std::filesystem::path> getPath(const std::string& id);
    static std::optional<std::string> getText(const std::string& id);
    static std::shared_ptr<BitmapData> getBitmapData(const std::string& id, bool useCache = true);
    static std::shared_ptr<Sound> getSound(const std::string& id, bool useCache = true);
    // The font behind a font id, registered under that id (so text formats may name it).
    static std::shared_ptr<Font> getFont(const std::string& id);
    // Every id of the kind in every registered library, libraries in name order.
    static std::vector<std::string> list(std::optional<AssetType> type = std::nullopt);

    // Gives every library the files the mounted mod adds below its folder, forgets the images and
    // sounds cached so far and registers the fonts of the changed content paths again from their
    // files now (ModOverlay calls it whenever what the mod serves changes).
    static void refreshModFiles(const std::vector<std::string>& changedPaths = {});

    // Makes SoundAssets (the engine's sound lookups) answer from the libraries.
    static void installSoundProvider();

    // Back to the start state: no libraries, paths, caches or loads (waits for running loads).
    static void reset();

    // Splits an id into library name and the rest: "week1:assets/week1/a.png" gives week1 and
    // "assets/week1/a.png"; an id without ":" gives "default" and the whole id.
    static std::pair<std::string, std::string> splitId(const std::string& id);
};

}  // namespace platform
