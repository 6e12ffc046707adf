#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/AssetManifest.h"

namespace platform {

class BitmapData;
class Font;
class Sound;

// One asset library: the files its manifest lists, found by id. A named library L answers the ids
// "assets/L/<path>"; the library "default" answers "assets/<path>" (and the bare "<path>" the
// engine's own ids use). Files are found through the content store, so an entry never reaches a
// file outside the content root; a listed file that is missing reads as nothing.
class AssetLibrary {
public:
    static std::shared_ptr<AssetLibrary> fromManifest(const AssetManifest& manifest);

    const std::string& get_name() const { return name_; }

    // `id` is the part after "<library>:" (or the whole id for the default library).
    bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt) const;
    std::optional<AssetType> getType(const std::string& id) const;
    // The file behind an id: nothing when the id is not listed or its file is not in the store.
    std::optional<std::filesystem::path> getPath(const std::string& id) const;
    std::optional<std::string> getText(const std::string& id) const;
    // Null for an id not listed as an image or a file that does not decode (logged).
    std::shared_ptr<BitmapData> getBitmapData(const std::string& id) const;
    std::shared_ptr<Sound> getSound(const std::string& id) const;
    // A font file of the library, registered with the font registry under `registeredId` (the
    // full asset id) the first time it is asked for.
    std::shared_ptr<Font> getFont(const std::string& id, const std::string& registeredId) const;
    // Bytes of the listed files that are in the store (summed once, on the first call).
    uint64_t get_byteSize() const;
    // Listed ids of the kind (every id without a kind), in manifest order, then the mod's own.
    std::vector<std::string> list(std::optional<AssetType> type = std::nullopt) const;
    // The files a mounted mod adds to this library, as paths below the library's folder; they
    // replace the ones set before. Files the manifest lists already are not added twice.
    void setModFiles(const std::vector<std::string>& paths);

private:
    struct Entry {
        std::string contentId;  // "assets/..." as the content store names the file
        AssetType type;
        bool fromMod = false;  // found only in the mounted mod
    };
    const Entry* find(const std::string& id, std::optional<AssetType> type) const;

    std::string name_;
    std::vector<std::string> order_;
    std::unordered_map<std::string, Entry> entries_;
    mutable std::optional<uint64_t> byteSize_;
};

}  // namespace platform
