#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The one place where a content id becomes a file. Every loader (images, texts, atlas
// descriptions, sounds, fonts, data) asks here, so an id taken from content, a mod or a setting
// can only ever name a regular file inside the content root.
//
// The root is $QVG_ASSETS when set, else the "assets" folder beside the executable (SDL's base
// path), so the game finds its content whatever the working directory.
//
// The root's canonical path and the files ids resolved to under it are kept (a look-up checks
// the kept file with one lstat instead of following every part of the path again); they are
// dropped with each change of generation().
class ContentPaths {
public:
    // Canonical content root; empty when the folder does not exist.
    static std::filesystem::path root();

    // "assets/<path>" and "<path>" both name <root>/<path>. Gives the canonical path of that file
    // when it is a regular file whose canonical path (every symlink followed) lies under the root;
    // nothing for empty ids, absolute paths, ".." parts, NUL characters, folders, devices, missing
    // files and links that leave the root. A mounted mod (ModOverlay) answers first with its own
    // file for the path, taken by the same rules when the mod was read.
    static std::optional<std::filesystem::path> resolve(std::string_view id);
    // The text of a content id: the file resolve gives (read within textCapOf(id)), with the
    // mounted mod's merge and append parts applied. Nothing, and `error` says why, when there is
    // no such file or it cannot be read.
    static std::optional<std::string> readText(std::string_view id, std::string* error = nullptr);
    // The same rules for a relative path under another folder (a mod folder): nothing when the
    // folder does not exist.
    static std::optional<std::filesystem::path> resolveUnder(const std::filesystem::path& folder,
                                                             std::string_view relative);

    // One entry of a folder, never a path: not empty, not "." or "..", and without '/', '\\' or
    // NUL. Names taken from content, charts or settings that pick a file or folder pass this first.
    static bool isPlainName(std::string_view name);

    // Logs "Missing asset: <id>" the first time an id is reported, then stays quiet for it.
    static void reportMissing(std::string_view id);

    // Reads a whole file of at most maxBytes; nothing (and `error` says why) when it cannot be
    // opened, is not a regular file or is larger.
    static std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t maxBytes,
                                               std::string* error = nullptr);
    // Largest text file (descriptions, data) the loaders read whole.
    static constexpr std::size_t MAX_TEXT_BYTES = 64u << 20;
    // Largest chart: a ".json" file in a song's folder under a "data" folder
    // ("data/<song>/<chart>.json", also in a library's folder).
    static constexpr std::size_t MAX_CHART_BYTES = 16u << 20;
    // The size cap of the reader of a content path's text ("assets/" in front or not): the chart
    // cap for a chart, else MAX_TEXT_BYTES. readText and the mod overlay refuse a longer text
    // before anything parses it.
    static std::size_t textCapOf(std::string_view id);

    // Tests point the store at a folder of their own; an empty path returns to the default.
    static void setRoot(const std::filesystem::path& folder);
    // Back to the default root; forgets which missing ids were logged.
    static void reset();

    // Changes whenever what an id may name changes: a new root, a reset, or a mod overlay that
    // serves other files (ModOverlay calls contentChanged). Caches of what was read from content
    // compare it to drop what they keep.
    static uint64_t generation();
    static void contentChanged();
};

}  // namespace platform
