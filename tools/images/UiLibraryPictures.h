#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// One file of the UI library's defaults: its path under the assets folder and its bytes.
struct UiLibraryFile {
    std::string path;
    std::vector<uint8_t> bytes;
};

// The UI library's default pictures (flixel/flixel-ui/img/) and layout documents
// (flixel/flixel-ui/xml/), drawn and written here; the same bytes on every run.
std::vector<UiLibraryFile> uiLibraryFiles();

}  // namespace tools
