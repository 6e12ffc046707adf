/*
 * Turns a library's manifest text into a list of paths with kinds, builds such a list from a
 * folder on disk, and writes the list out as JSON. Parsing and scanning both pass a path through
 * isSafePath before it enters the list, and both use typeOf, so a file gets the same kind by
 * either route unless its manifest entry names a known kind itself. One bad entry costs only that
 * entry, while a broken document gives no manifest. Nothing is kept between calls.
 */
#include "platform/assets/AssetManifest.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/Dynamic.h"
#include "platform/DynamicJson.h"
#include "platform/Trace.h"

namespace platform {

namespace {

// Extension (lower case) to kind; audio under a "music" folder becomes MUSIC.
constexpr std::array<std::pair<std::string_view, AssetType>, 24> kExtensions{{
    {"png", AssetType::IMAGE}, {"jpg", AssetType::IMAGE}, {"jpeg", AssetType::IMAGE},
    {"bmp", AssetType::IMAGE}, {"gif", AssetType::IMAGE}, {"ogg", AssetType::SOUND},
    {"wav", AssetType::SOUND}, {"mp3", AssetType::SOUND}, {"ttf", AssetType::FONT},
    {"otf", AssetType::FONT},  {"otb", AssetType::FONT},  {"txt", AssetType::TEXT},
    {"json", AssetType::TEXT}, {"xml", AssetType::TEXT},  {"lua", AssetType::TEXT},
    {"csv", AssetType::TEXT},  {"fnt", AssetType::TEXT},  {"frag", AssetType::TEXT},
    {"vert", AssetType::TEXT}, {"glsl", AssetType::TEXT}, {"sm", AssetType::TEXT},
    {"md", AssetType::TEXT},   {"ini", AssetType::TEXT},  {"cfg", AssetType::TEXT},
}};

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, and bytes above 127 are negative
    // where char is signed, hence the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

AssetType AssetManifest::typeOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder name: "v1.2/readme" has no extension and is
    // BINARY.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return AssetType::BINARY;
    const std::string ext = lower(std::string_view(path).substr(dot + 1));
    for (const auto& [e, type] : kExtensions) {
        if (e != ext) continue;
        // The added slash lets a leading folder match too: "music/a.ogg" is searched as
        // "/music/a.ogg" and gives MUSIC, while "mymusic/a.ogg" stays SOUND. Unlike the extension,
        // the folder name is case-sensitive.
        if (type == AssetType::SOUND && ("/" + path).find("/music/") != std::string::npos)
            return AssetType::MUSIC;
        return type;
    }
    return AssetType::BINARY;
}

bool AssetManifest::isSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // The bound includes size() so that a trailing slash is caught: for "a/" the second round
    // starts at 2, finds an empty part and returns false. For "a", start becomes 2, past the size
    // of 1, and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string_view part(path.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<AssetManifest> AssetManifest::parse(const std::string& text, const std::string& library,
                                                  const std::string& file) {
    const std::string where = "library \"" + library + "\", manifest " + file + ": ";
    Dynamic root;
    try {
        root = parseJson(text, JsonLimits::forCap(MAX_BYTES));
    } catch (const std::exception& e) {
        TRACE(where + "not valid JSON (" + e.what() + ")");
        return std::nullopt;
    }
    const Dynamic& assets = root.get("assets");
    if (!root.isRecord() || !assets.isArray()) {
        TRACE(where + "expected a record with an \"assets\" list");
        return std::nullopt;
    }
    AssetManifest manifest;
    manifest.name = root.get("name").stringOr(library);
    manifest.assets.reserve(assets.size());
    for (size_t i = 0; i < assets.size(); ++i) {
        const Dynamic& item = assets.at(i);
        const Dynamic& path = item.get("path");
        if (!path.isString()) {
            TRACE(where + "entry " + std::to_string(i) + " has no path; skipped");
            continue;
        }
        if (!isSafePath(path.asString())) {
            TRACE(where + "entry \"" + path.asString() + "\" points outside the library's folder; refused");
            continue;
        }
        const Dynamic& type = item.get("type");
        // An absent or unknown kind leaves this empty and the extension decides: "a.png" with the
        // type "image" in lower case still becomes IMAGE.
        auto kind = type.isString() ? assetTypeFromString(type.asString()) : std::nullopt;
        manifest.assets.push_back({path.asString(), kind.value_or(typeOf(path.asString()))});
    }
    return manifest;
}

AssetManifest AssetManifest::scan(const std::filesystem::path& folder, const std::string& library,
                                  const std::vector<std::string>& skip) {
    namespace fs = std::filesystem;
    AssetManifest manifest;
    manifest.name = library;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return manifest;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string leaf = it->path().filename().string();
        const std::string rel = fs::relative(it->path(), folder, ec).generic_string();
        const bool topLevel = rel.find('/') == std::string::npos;
        if (!leaf.empty() && leaf.front() == '.') {
            // Skipping the entry alone would still descend into it, so recursion is turned off for
            // a hidden folder.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        // Tested before is_directory and is_regular_file, which follow links and would answer for
        // the target.
        if (it->is_symlink(ec)) continue;
        if (it->is_directory(ec)) {
            // With "week1" in skip, "week1/a.png" is left out but "images/week1/a.png" is kept.
            if (topLevel && std::find(skip.begin(), skip.end(), rel) != skip.end())
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec) || !isSafePath(rel)) continue;
        manifest.assets.push_back({rel, typeOf(rel)});
    }
    // Directory iteration has no defined order; sorting keeps the output stable for the same tree.
    std::sort(manifest.assets.begin(), manifest.assets.end(),
              [](const Entry& a, const Entry& b) { return a.path < b.path; });
    return manifest;
}

std::string AssetManifest::toJson() const {
    std::string out = "{\n\t\"name\": " + Dynamic(name).toJson() + ",\n\t\"assets\": [";
    for (size_t i = 0; i < assets.size(); ++i) {
        // The separator goes before each entry, so no comma follows the last.
        out += i == 0 ? "\n" : ",\n";
        out += "\t\t{\"path\": " + Dynamic(assets[i].path).toJson() + ", \"type\": \"" +
               toString(assets[i].type) + "\"}";
    }
    out += assets.empty() ? "]\n}\n" : "\n\t]\n}\n";
    return out;
}

}  // namespace platform
