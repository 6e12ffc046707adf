/*
 * Resolves font names to font files through one map shared by the whole program: add fills it, fix
 * reads it, and both call init first, so neither depends on earlier set-up.
 */
#include "engine/addons/ui/FontFixer.h"

#include "engine/system/FlxAssets.h"
#include "platform/text/Font.h"

namespace flixel::addons::ui {

std::optional<std::map<std::string, std::string>> FontFixer::name2File;

void FontFixer::init() {
    if (!name2File) name2File.emplace();
}

std::string FontFixer::add(const std::string& file, const std::string& name) {
    init();
    if (!name.empty()) {
        auto it = name2File->find(name);
        if (it != name2File->end()) return it->second;
    }
    if (!system::FlxAssets::existsFont(file)) return file;
    std::shared_ptr<platform::Font> font = system::FlxAssets::getFont(file);
    if (!font) return file;
    (*name2File)[name.empty() ? font->fontName : name] = file;
    // The lookup in fix skips text holding ".ttf", so "a.ttf" comes straight back.
    return fix(file);
}

std::string FontFixer::fix(const std::string& font) {
    init();
    if (font.find(".ttf") == std::string::npos) {
        auto it = name2File->find(font);
        if (it != name2File->end()) return it->second;
    }
    return font;
}

}  // namespace flixel::addons::ui
