#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetType.h"

namespace platform {

// What a library holds: its name and its files, each as a path below the library's folder with
// its kind. The folder is "assets/<name>/" for a named library and "assets/" itself for
// "default". On disk a manifest is JSON:
//
//   {"name": "week1", "assets": [{"path": "images/logo.png", "type": "IMAGE"}, ...]}
//
// written by tools/manifest from the assets tree.
struct AssetManifest {
    struct Entry {
        std::string path;
        AssetType type = AssetType::BINARY;
    };

    std::string name;
    std::vector<Entry> assets;

    // Largest manifest file read.
    static constexpr std::size_t MAX_BYTES = 16u << 20;

    // Reads manifest text for `library`, read from `file` (both name the failure in the log).
    // Text that is not such a manifest gives nothing and one log line; an entry whose path is
    // empty, absolute, holds a ".." or "." part, a backslash or a NUL character (so it could
    // leave the library's folder) is refused with a log line and the rest is kept.
    static std::optional<AssetManifest> parse(const std::string& text, const std::string& library,
                                              const std::string& file);

    // The manifest of what lies under `folder` (the library's folder): every regular file, in
    // path order, skipping names that begin with "." and the top-level folders in `skip` (the
    // default library leaves out the folders of the named libraries).
    static AssetManifest scan(const std::filesystem::path& folder, const std::string& library,
                              const std::vector<std::string>& skip = {});

    // The JSON form, one entry per line, so committed manifests diff well.
    std::string toJson() const;

    // The kind a file gets from its extension (and, for audio, a "music" folder on its path).
    static AssetType typeOf(const std::string& path);
    // Whether a manifest path stays inside its folder (see parse).
    static bool isSafePath(const std::string& path);
};

}  // namespace platform
