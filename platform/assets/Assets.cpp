/*
 * Keeps the registered libraries and the image and sound caches in one process-wide registry, and
 * answers an asset id by splitting off the library name and asking that library for the rest. A
 * load goes from loadLibrary to a worker thread that only reads the manifest, then to a callback
 * on the main thread that parses it, registers the library and settles the future. The registry
 * has no lock and the worker does not touch it, so its maps belong to the main thread. Replacing
 * or unloading a library drops its cached images and sounds, and a mod change empties both caches.
 */
#include "platform/assets/Assets.h"

#include <atomic>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "platform/Trace.h"
#include "platform/app/MainThread.h"
#include "platform/assets/ContentPaths.h"
#include "platform/assets/ModOverlay.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundAssets.h"
#include "platform/text/Font.h"

namespace platform {

namespace {

struct Worker {
    std::thread thread;
    // Shared between the registry and the running thread, which sets it as its last step. Holding
    // it by pointer also keeps Worker movable inside the vector, which an atomic member would not.
    std::shared_ptr<std::atomic<bool>> done;
};

struct Registry {
    Registry() { MainThread::clear(); }  // the queue is made first, so it outlives the workers
    ~Registry() { joinAll(); }

    // Manifest path by library name. Unloading a library leaves its path here, so it can be loaded
    // again.
    std::map<std::string, std::string> paths;
    std::map<std::string, Assets::LibraryPtr> libraries;
    // Holds a name from the start of its load until the main-thread callback takes the entry out.
    std::unordered_map<std::string, Future<Assets::LibraryPtr>> loading;
    std::unordered_map<std::string, std::shared_ptr<BitmapData>> bitmaps;
    std::unordered_map<std::string, std::shared_ptr<Sound>> sounds;
    std::vector<Worker> workers;

    void joinAll() {
        for (auto& w : workers)
            if (w.thread.joinable()) w.thread.join();
        workers.clear();
    }
    // Joins only threads that have set their flag, so a caller does not wait for a manifest still
    // being read.
    void joinFinished() {
        for (auto it = workers.begin(); it != workers.end();) {
            if (it->done->load()) {
                it->thread.join();
                it = workers.erase(it);
            } else {
                ++it;
            }
        }
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

struct ReadResult {
    std::optional<std::string> text;
    std::string error;
};

// Runs on the worker thread, so it reports failure through the result and leaves logging to the
// main-thread callback. Exactly when text is empty the read has failed, and error then holds the
// reason.
ReadResult readManifest(const std::string& file) {
    ReadResult result;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        result.error = "missing";
        return result;
    }
    result.text = ContentPaths::readFile(file, AssetManifest::MAX_BYTES, &result.error);
    return result;
}

// The cache keys of a library's ids begin with "<name>:" (or have no ":" for "default").
void dropCached(const std::string& name) {
    Registry& r = registry();
    auto belongs = [&](const std::string& id) { return Assets::splitId(id).first == name; };
    // erase returns the next element, so the walk goes on without using the iterator it has just
    // invalidated.
    for (auto it = r.bitmaps.begin(); it != r.bitmaps.end();)
        it = belongs(it->first) ? r.bitmaps.erase(it) : ++it;
    for (auto it = r.sounds.begin(); it != r.sounds.end();)
        it = belongs(it->first) ? r.sounds.erase(it) : ++it;
}

// The mod's files below a library's folder: "<lib>/<path>" for a library with a manifest path or
// a registration, any other path for "default".
std::vector<std::string> modFilesOf(const std::string& name) {
    const Registry& r = registry();
    // With "week1" registered, "week1/images/a.png" goes to week1 as "images/a.png" and is kept
    // from default. A top-level "icon.png", or a path under an unknown folder, goes to default
    // with its whole path.
    auto isLibrary = [&r](const std::string& top) {
        return top != "default" && (r.paths.count(top) || r.libraries.count(top));
    };
    std::vector<std::string> out;
    for (auto& path : ModOverlay::files()) {
        const auto slash = path.find('/');
        const std::string top = slash == std::string::npos ? std::string() : path.substr(0, slash);
        if (isLibrary(top)) {
            if (top == name) out.push_back(path.substr(slash + 1));
        } else if (name == "default") {
            out.push_back(std::move(path));
        }
    }
    return out;
}

}  // namespace

// Only the first colon separates: "a:b:c" gives "a" and "b:c".
std::pair<std::string, std::string> Assets::splitId(const std::string& id) {
    const auto colon = id.find(':');
    if (colon == std::string::npos) return {"default", id};
    return {id.substr(0, colon), id.substr(colon + 1)};
}

// Only records the path. A registered library stays as it is, and a load under way keeps the copy
// of the path it started with.
void Assets::setLibraryPath(const std::string& name, const std::string& manifestPath) {
    registry().paths[name] = manifestPath;
}

std::optional<std::string> Assets::getLibraryPath(const std::string& name) {
    auto& paths = registry().paths;
    auto it = paths.find(name);
    return it == paths.end() ? std::nullopt : std::optional<std::string>(it->second);
}

Assets::LibraryPtr Assets::getLibrary(const std::string& name) {
    auto& libs = registry().libraries;
    auto it = libs.find(name);
    return it == libs.end() ? nullptr : it->second;
}

void Assets::registerLibrary(const std::string& name, LibraryPtr library) {
    // Done for a null library too. The lookups ask the caches before the library, so entries left
    // here would go on answering for the old one.
    dropCached(name);
    if (library && ModOverlay::active()) library->setModFiles(modFilesOf(name));
    if (library)
        registry().libraries[name] = std::move(library);
    else
        registry().libraries.erase(name);
}

void Assets::unloadLibrary(const std::string& name) {
    registerLibrary(name, nullptr);
}

Future<Assets::LibraryPtr> Assets::loadLibrary(const std::string& name) {
    Registry& r = registry();
    if (auto lib = getLibrary(name)) return Future<LibraryPtr>::withValue(lib);
    if (auto it = r.loading.find(name); it != r.loading.end()) return it->second;
    const auto path = getLibraryPath(name);
    if (!path) {
        const std::string message = "library \"" + name + "\": no manifest path is registered";
        TRACE(message);
        return Future<LibraryPtr>::withError(message);
    }
    Future<LibraryPtr> future;
    r.loading.emplace(name, future);
    // Finished threads are collected at each new load, so they do not pile up until reset or exit.
    r.joinFinished();
    auto done = std::make_shared<std::atomic<bool>>(false);
    const std::string file = *path;
    std::thread thread([name, file, future, done] {
        auto read = std::make_shared<ReadResult>(readManifest(file));
        // The result travels by shared pointer, so copying the callback does not copy the manifest
        // text.
        MainThread::post([name, file, future, read] {
            Registry& reg = registry();
            auto pending = reg.loading.find(name);
            // A reset since the load began leaves this result unclaimed.
            if (pending == reg.loading.end()) return;
            // Removed before the future settles, so after a failure the next loadLibrary starts a
            // new read instead of returning the failed future.
            reg.loading.erase(pending);
            std::optional<AssetManifest> manifest;
            if (read->text)
                manifest = AssetManifest::parse(*read->text, name, file);
            else
                TRACE("library \"" + name + "\", manifest " + file + ": " + read->error);
            if (!manifest) {
                future.fail("library \"" + name + "\": manifest " + file + " could not be loaded");
                return;
            }
            // The name the library was asked for wins over the one written in the file, so it
            // matches the registry key.
            manifest->name = name;
            auto library = AssetLibrary::fromManifest(*manifest);
            // Registered before the future completes, so whoever waits on it can already look up
            // ids in the library.
            registerLibrary(name, library);
            future.complete(library);
        });
        done->store(true);
    });
    r.workers.push_back({std::move(thread), done});
    return future;
}

bool Assets::exists(const std::string& id, std::optional<AssetType> type) {
    const auto [lib, rest] = splitId(id);
    auto library = getLibrary(lib);
    return library && library->exists(rest, type);
}

std::optional<std::filesystem::path> Assets::getPath(const std::string& id) {
    const auto [lib, rest] = splitId(id);
    auto library = getLibrary(lib);
    return library ? library->getPath(rest) : std::nullopt;
}

std::optional<std::string> Assets::getText(const std::string& id) {
    const auto [lib, rest] = splitId(id);
    auto library = getLibrary(lib);
    auto text = library ? library->getText(rest) : std::nullopt;
    // Text is not cached, so each call asks the library again; reportMissing logs an id once until
    // ContentPaths is reset.
    if (!text) ContentPaths::reportMissing(id);
    return text;
}

std::shared_ptr<BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
    Registry& r = registry();
    // Without useCache the cache is neither read nor written, so an image kept earlier stays for
    // other callers.
    if (useCache) {
        auto it = r.bitmaps.find(id);
        if (it != r.bitmaps.end()) return it->second;
    }
    const auto [lib, rest] = splitId(id);
    auto library = getLibrary(lib);
    auto bitmap = library ? library->getBitmapData(rest) : nullptr;
    if (!bitmap) ContentPaths::reportMissing(id);
    // Failures are not kept, so an id that is missing now is tried again on the next call.
    if (bitmap && useCache) r.bitmaps[id] = bitmap;
    return bitmap;
}

std::shared_ptr<Sound> Assets::getSound(const std::string& id, bool useCache) {
    Registry& r = registry();
    if (useCache) {
        auto it = r.sounds.find(id);
        if (it != r.sounds.end()) return it->second;
    }
    const auto [lib, rest] = splitId(id);
    auto library = getLibrary(lib);
    auto sound = library ? library->getSound(rest) : nullptr;
    if (!sound) ContentPaths::reportMissing(id);
    if (sound && useCache) r.sounds[id] = sound;
    return sound;
}

std::shared_ptr<Font> Assets::getFont(const std::string& id) {
    const auto [lib, rest] = splitId(id);
    auto library = getLibrary(lib);
    auto font = library ? library->getFont(rest, id) : nullptr;
    if (!font) ContentPaths::reportMissing(id);
    return font;
}

std::vector<std::string> Assets::list(std::optional<AssetType> type) {
    std::vector<std::string> ids;
    for (const auto& [name, library] : registry().libraries) {
        // The prefix makes each id one that splitId leads back to the same library: "a.png" in
        // week1 becomes "week1:a.png".
        for (auto& id : library->list(type)) ids.push_back(name == "default" ? id : name + ":" + id);
    }
    return ids;
}

void Assets::refreshModFiles(const std::vector<std::string>& changedPaths) {
    Registry& r = registry();
    for (const auto& [name, library] : r.libraries) library->setModFiles(modFilesOf(name));
    r.bitmaps.clear();
    r.sounds.clear();
    // A font already registered keeps its face until registered again; its family name stays.
    for (const auto& path : changedPaths) {
        if (AssetManifest::typeOf(path) != AssetType::FONT) continue;
        // A font may be registered under several spellings of its id. For "week1/a.ttf" these are
        // "assets/week1/a.ttf", "week1/a.ttf" and "week1:assets/week1/a.ttf"; a path without a
        // folder has only the first two.
        std::vector<std::string> ids{"assets/" + path, path};
        if (const auto slash = path.find('/'); slash != std::string::npos)
            ids.push_back(path.substr(0, slash) + ":assets/" + path);
        for (const auto& id : ids) {
            const auto font = Font::get(id);
            // Spellings with no font behind them are passed over, so a refresh only renews fonts
            // already in use. resolve asks the mod first and then the shipped files, so a font the
            // mod stops replacing gets its shipped file back.
            const auto file = font ? ContentPaths::resolve(path) : std::nullopt;
            if (file) Font::registerFont(id, file->string(), font->fontName);
        }
    }
}

void Assets::installSoundProvider() {
    SoundAssets::Provider provider;
    provider.exists = [](const std::string& id, SoundAssets::Type type) {
        return exists(id, type == SoundAssets::Type::MUSIC ? AssetType::MUSIC : AssetType::SOUND);
    };
    // useCache is passed on, so sounds fetched through SoundAssets share the cache used by
    // getSound.
    provider.getSound = [](const std::string& id, bool useCache) { return getSound(id, useCache); };
    provider.list = [](SoundAssets::Type type) {
        return list(type == SoundAssets::Type::MUSIC ? AssetType::MUSIC : AssetType::SOUND);
    };
    SoundAssets::setProvider(std::move(provider));
}

void Assets::reset() {
    Registry& r = registry();
    // Joined before the maps are emptied, so no thread of an earlier load is still reading when
    // reset returns. The sound provider and registered fonts are left as they are.
    r.joinAll();
    r.paths.clear();
    r.libraries.clear();
    r.loading.clear();
    r.bitmaps.clear();
    r.sounds.clear();
}

}  // namespace platform
