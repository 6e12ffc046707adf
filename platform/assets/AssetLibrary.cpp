/*
 * Maps asset ids to files in the content store and loads them as text, images, sounds or fonts.
 * The entries come from a manifest and, later, from a mounted mod; order_ and entries_ hold the
 * same ids, one for sequence and one for lookup, and must change together. The loaders go through
 * find, which checks the id and kind, and then resolve the file, so a listed but absent file gives
 * an empty result.
 */
#include "platform/assets/AssetLibrary.h"

#include "platform/Error.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"

namespace platform {

namespace {

// The trace names the id the caller asked for, which may be the bare form and differ from
// contentId.
std::optional<std::string> readText(const std::string& contentId, const std::string& id) {
    std::string error;
    auto text = ContentPaths::readText(contentId, &error);
    if (!text) TRACE(id + ": " + error);
    return text;
}

}  // namespace

std::shared_ptr<AssetLibrary> AssetLibrary::fromManifest(const AssetManifest& manifest) {
    auto library = std::make_shared<AssetLibrary>();
    library->name_ = manifest.name;
    const bool isDefault = manifest.name == "default";
    // The library "shared" with the path "a.png" gives "assets/shared/a.png"; the default library
    // gives "assets/a.png".
    const std::string prefix = isDefault ? "assets/" : "assets/" + manifest.name + "/";
    library->order_.reserve(manifest.assets.size());
    for (const auto& entry : manifest.assets) {
        if (!AssetManifest::isSafePath(entry.path)) continue;
        const std::string id = prefix + entry.path;
        // A path listed twice keeps its first type, and order_ gets the id just once because it
        // grows only when the insertion succeeds.
        if (library->entries_.emplace(id, Entry{id, entry.type}).second) library->order_.push_back(id);
    }
    return library;
}

uint64_t AssetLibrary::get_byteSize() const {
    if (!byteSize_) {
        uint64_t sum = 0;
        for (const auto& id : order_) {
            std::error_code ec;
            if (auto path = ContentPaths::resolve(id)) {
                // The error_code overload keeps a file that vanishes or cannot be measured from
                // throwing; it adds nothing to the sum.
                const auto size = std::filesystem::file_size(*path, ec);
                if (!ec) sum += size;
            }
        }
        // Kept until setModFiles clears it, so files that change on disk in between do not show.
        byteSize_ = sum;
    }
    return *byteSize_;
}

// The pointer refers into entries_ and is valid until setModFiles removes that entry, so callers
// use it at once and do not keep it.
const AssetLibrary::Entry* AssetLibrary::find(const std::string& id, std::optional<AssetType> type) const {
    auto it = entries_.find(id);
    // The default library also answers the engine's bare ids ("flixel/sounds/beep.ogg").
    if (it == entries_.end() && name_ == "default" && !id.starts_with("assets/"))
        it = entries_.find("assets/" + id);
    // A listed id of the wrong kind looks the same to the caller as an unknown one.
    if (it == entries_.end() || !assetTypeMatches(type, it->second.type)) return nullptr;
    return &it->second;
}

bool AssetLibrary::exists(const std::string& id, std::optional<AssetType> type) const {
    return find(id, type) != nullptr;
}

std::optional<AssetType> AssetLibrary::getType(const std::string& id) const {
    const Entry* e = find(id, std::nullopt);
    return e ? std::optional<AssetType>(e->type) : std::nullopt;
}

std::optional<std::filesystem::path> AssetLibrary::getPath(const std::string& id) const {
    const Entry* e = find(id, std::nullopt);
    return e ? ContentPaths::resolve(e->contentId) : std::nullopt;
}

std::optional<std::string> AssetLibrary::getText(const std::string& id) const {
    const Entry* e = find(id, AssetType::TEXT);
    if (!e) return std::nullopt;
    // Resolving first makes a missing file a quiet nothing; a trace line is left for a file that
    // is there but fails to read.
    return ContentPaths::resolve(e->contentId) ? readText(e->contentId, id) : std::nullopt;
}

std::shared_ptr<BitmapData> AssetLibrary::getBitmapData(const std::string& id) const {
    const Entry* e = find(id, AssetType::IMAGE);
    if (!e) return nullptr;
    auto file = ContentPaths::resolve(e->contentId);
    if (!file) return nullptr;
    // Only platform Error is turned into null here; other exceptions reach the caller.
    try {
        return BitmapData::fromFile(file->string());
    } catch (const Error& error) {
        TRACE(id + ": " + error.what());
        return nullptr;
    }
}

std::shared_ptr<Sound> AssetLibrary::getSound(const std::string& id) const {
    const Entry* e = find(id, AssetType::SOUND);
    if (!e) return nullptr;
    auto file = ContentPaths::resolve(e->contentId);
    return file ? Sound::fromFile(file->string()) : nullptr;
}

std::shared_ptr<Font> AssetLibrary::getFont(const std::string& id, const std::string& registeredId) const {
    const Entry* e = find(id, AssetType::FONT);
    if (!e) return nullptr;
    // The registry is asked after the listing check, so an id this library does not list as a font
    // gives null even if registeredId is registered. A hit skips the file lookup.
    if (auto font = Font::get(registeredId)) return font;
    auto file = ContentPaths::resolve(e->contentId);
    return file ? Font::registerFont(registeredId, file->string()) : nullptr;
}

void AssetLibrary::setModFiles(const std::vector<std::string>& paths) {
    // order_ has to be filtered first: its test looks up entries_.at(id), which would throw once
    // the mod entries were gone.
    std::erase_if(order_, [this](const std::string& id) { return entries_.at(id).fromMod; });
    std::erase_if(entries_, [](const auto& item) { return item.second.fromMod; });
    const std::string prefix = name_ == "default" ? "assets/" : "assets/" + name_ + "/";
    for (const auto& path : paths) {
        if (!AssetManifest::isSafePath(path)) continue;
        const std::string id = prefix + path;
        // A mod has no manifest, so the type comes from the path. Where the id is already listed,
        // the insertion fails and the manifest's entry and type stay.
        if (entries_.emplace(id, Entry{id, AssetManifest::typeOf(path), true}).second) order_.push_back(id);
    }
    // The set of files has changed, so the next get_byteSize must sum again.
    byteSize_.reset();
}

// Walks order_ because the hash map has no stable order; at() finds each id as long as both
// containers are kept in step.
std::vector<std::string> AssetLibrary::list(std::optional<AssetType> type) const {
    std::vector<std::string> ids;
    for (const auto& id : order_)
        if (assetTypeMatches(type, entries_.at(id).type)) ids.push_back(id);
    return ids;
}

}  // namespace platform
