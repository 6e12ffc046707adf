#include "platform/media/SoundAssets.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unordered_map>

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

std::filesystem::path assetsFolder() {
    const char* env = std::getenv("QVG_ASSETS");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path("assets");
}

// Ids with ".." parts or absolute paths are refused, so an id never reaches outside the folder.
bool fileFor(const std::string& id, std::filesystem::path& out) {
    std::string rel = id.rfind("assets/", 0) == 0 ? id.substr(7) : id;
    std::filesystem::path p(rel);
    if (rel.empty() || p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    out = assetsFolder() / p;
    return true;
}

bool isOgg(const std::filesystem::path& p) {
    return p.extension() == ".ogg";
}

}  // namespace

bool SoundAssets::exists(const std::string& id, Type type) {
    Registry& r = registry();
    if (r.provider.exists) return r.provider.exists(id, type);
    std::filesystem::path file;
    std::error_code ec;
    return fileFor(id, file) && isOgg(file) && std::filesystem::is_regular_file(file, ec);
}

std::shared_ptr<Sound> SoundAssets::getSound(const std::string& id, bool useCache) {
    Registry& r = registry();
    if (r.provider.getSound) return r.provider.getSound(id, useCache);
    if (useCache) {
        auto it = r.cache.find(id);
        if (it != r.cache.end()) return it->second;
    }
    if (!exists(id, Type::SOUND)) return nullptr;
    std::filesystem::path file;
    fileFor(id, file);
    auto sound = Sound::fromFile(file.string());
    if (useCache) r.cache[id] = sound;
    return sound;
}

std::vector<std::string> SoundAssets::list(Type type) {
    Registry& r = registry();
    if (r.provider.list) return r.provider.list(type);
    std::vector<std::string> ids;
    const auto root = assetsFolder();
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) return ids;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && isOgg(it->path()))
            ids.push_back("assets/" + std::filesystem::relative(it->path(), root, ec).generic_string());
    }
    return ids;
}

void SoundAssets::setProvider(Provider provider) {
    registry().provider = std::move(provider);
}

void SoundAssets::clearCache() {
    registry().cache.clear();
}

}  // namespace platform
