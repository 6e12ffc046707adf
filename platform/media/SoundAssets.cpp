/*
 * Finds sounds by asset id and lists the ids there are. Each lookup first tries the matching
 * function of the installed provider and otherwise falls back to .ogg files that ContentPaths
 * resolves. The provider and the cache of loaded sounds sit in one registry that every call
 * shares. The registry takes no lock, so calls must not overlap across threads.
 */
#include "platform/media/SoundAssets.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "platform/assets/ContentPaths.h"
#include "platform/assets/ModOverlay.h"
#include "platform/media/Sound.h"

namespace platform {

namespace {

struct Registry {
    SoundAssets::Provider provider;
    std::unordered_map<std::string, std::shared_ptr<Sound>> cache;
};

Registry& registry() {
    static Registry r;
    return r;
}

bool isOgg(const std::filesystem::path& p) {
    return p.extension() == ".ogg";
}

std::optional<std::filesystem::path> oggFor(const std::string& id) {
    auto file = ContentPaths::resolve(id);
    if (file && !isOgg(*file)) file.reset();
    return file;
}

}  // namespace

bool SoundAssets::exists(const std::string& id, Type type) {
    Registry& r = registry();
    if (r.provider.exists) return r.provider.exists(id, type);
    return oggFor(id).has_value();
}

std::shared_ptr<Sound> SoundAssets::getSound(const std::string& id, bool useCache) {
    Registry& r = registry();
    if (r.provider.getSound) return r.provider.getSound(id, useCache);
    if (useCache) {
        auto it = r.cache.find(id);
        if (it != r.cache.end()) return it->second;
    }
    auto file = oggFor(id);
    if (!file) {
        ContentPaths::reportMissing(id);
        return nullptr;
    }
    auto sound = Sound::fromFile(file->string());
    // A file that does not decode is cached too, so its empty Sound comes back until clearCache().
    // A missing id is not cached and is resolved again on the next call.
    if (useCache) r.cache[id] = sound;
    return sound;
}

std::vector<std::string> SoundAssets::list(Type type) {
    Registry& r = registry();
    if (r.provider.list) return r.provider.list(type);
    std::vector<std::string> ids;
    const auto root = ContentPaths::root();
    std::error_code ec;
    if (root.empty()) return ids;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!isOgg(it->path())) continue;
        const std::string rel = std::filesystem::relative(it->path(), root, ec).generic_string();
        if (!ec && ContentPaths::resolve(rel)) ids.push_back("assets/" + rel);
    }
    // Sounds only a mounted mod has.
    for (const auto& rel : ModOverlay::files()) {
        if (!isOgg(rel)) continue;
        std::string id = "assets/" + rel;
        // A mod file whose path was already found under the root is not listed twice.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
    }
    return ids;
}

// Replaces all three functions at once; one left empty falls back to the files. Sounds already
// cached stay.
void SoundAssets::setProvider(Provider provider) {
    registry().provider = std::move(provider);
}

void SoundAssets::clearCache() {
    registry().cache.clear();
}

}  // namespace platform
