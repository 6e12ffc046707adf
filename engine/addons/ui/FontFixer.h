#pragma once

#include <map>
#include <optional>
#include <string>

namespace flixel::addons::ui {

// Font names to font files, so a layout can name a font by its family name and the text widgets
// still load the right file. Lives for the whole run and only grows (tests reset it).
class FontFixer {
public:
    FontFixer() = delete;

    static std::optional<std::map<std::string, std::string>> name2File;

    static void init();
    // Registers a font file under a name (the font's own family name when empty) and gives the
    // file to use; a name already known keeps its file, and a file that is no font asset is
    // handed back unchanged without being stored.
    static std::string add(const std::string& file, const std::string& name = "");
    // The file registered for a font name; any text holding ".ttf", or unknown, comes back as is.
    static std::string fix(const std::string& font);
    static void reset() { name2File.reset(); }
};

}  // namespace flixel::addons::ui
