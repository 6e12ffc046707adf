#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace polymod {

// The mod overlay. init takes the one mod folder ("<mod root>/<dir>" below the working
// directory) and mounts it over the content (platform::ModOverlay), so every asset query sees its
// files, its append folder and its merge folder; each call reads the folder again, and when what
// it serves changed, the cached pictures and fonts of the paths it touches are dropped. resolve
// finds a file inside the folder by the content resolver's rules (no "..", no absolute paths, no
// links leaving the folder).
class Polymod {
public:
    Polymod() = delete;

    struct Params {
        std::string modRoot;
        std::vector<std::string> dirs;
    };

    // Only a single plain folder name per part is taken; anything else leaves the overlay off.
    static void init(const Params& params);
    // The mod file for a relative path, or nothing.
    static std::optional<std::filesystem::path> resolve(const std::string& relative);
    static const std::optional<std::filesystem::path>& folder();
    static void reset();
};

}  // namespace polymod
