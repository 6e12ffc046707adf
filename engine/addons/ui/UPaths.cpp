// U's asset paths: graphics, sounds and fonts named by short ids in layouts.
#include <algorithm>

#include "engine/addons/ui/FontFixer.h"
#include "engine/addons/ui/U.h"
#include "engine/addons/ui/UText.h"
#include "engine/system/FlxAssets.h"

namespace flixel::addons::ui {

// The folders join in order up to the first empty one, and get_gfx then adds the root and
// extension. Only the id is lower-cased, but dashes become underscores in the folders too:
// gfx("My-Button", "ui") gives "ui/my_button" and returns "assets/gfx/ui/my_button.png".
std::string U::gfx(const std::string& id, const std::string& dir1, const std::string& dir2,
                   const std::string& dir3, const std::string& dir4, bool) {
    std::string name = strings::lower(id);
    std::string prefix;
    // The first empty folder ends the chain.
    for (const std::string* dir : {&dir1, &dir2, &dir3, &dir4}) {
        if (dir->empty()) break;
        prefix += *dir + "/";
    }
    name = prefix + name;
    if (!name.starts_with("raw:")) std::replace(name.begin(), name.end(), '-', '_');
    return get_gfx(name);
}

std::string U::get_gfx(const std::string& id) {
    std::string name = id;
    const std::string extension = strings::contains(name, ".jpg") ? ".jpg" : ".png";
    // Both extensions are four characters long, so cutting four strips either; the later steps can
    // then append the extension exactly once.
    if (name.size() > 4 && strings::contains(name, extension)) name.resize(name.size() - 4);
    std::string result;
    if (name.starts_with("raw:") || name.starts_with("RAW:")) {
        // A raw name skips the graphics root: "raw:mods/a.jpg" gives "mods/a.jpg".
        name = name.substr(4);
        result = name + extension;
    }
    // A name that already carries the root must not get it twice.
    if (name.starts_with("assets/gfx/")) result = name + extension;
    if (result.empty()) result = "assets/gfx/" + name + extension;
    // Stitch descriptions keep their own extension.
    return strings::replaceAll(result, ".stitch.txt" + extension, ".stitch.txt");
}

std::string U::sfx(const std::string& id) {
    if (id.starts_with("RAW:")) return id.substr(4) + ".ogg";
    return "assets/sfx/" + id + ".ogg";
}

std::string U::fontStyleLetter(const std::string& style) {
    static const std::pair<const char*, const char*> kLetters[] = {
        {"b", "b"},          {"bold", "b"}, {"bi", "z"},     {"bold-italic", "z"}, {"boldi", "z"},
        {"bolditalic", "z"}, {"ib", "z"},   {"ibold", "z"},  {"italic-bold", "z"}, {"italicbold", "z"},
        {"z", "z"},          {"i", "i"},    {"italic", "i"},
    };
    const std::string word = strings::lower(style);
    for (const auto& [w, letter] : kLetters)
        if (word == w) return letter;
    // An unknown or empty style adds no letter, so fontStr yields the plain face; "verdana" with
    // "bold" yields "assets/fonts/verdanab".
    return "";
}

std::string U::fontStr(const std::string& str, const std::string& style) {
    const std::string letter = fontStyleLetter(style);
    std::string path = str.starts_with("assets/fonts/") ? str : "assets/fonts/" + str;
    return path + letter;
}

std::string U::font(const std::string& str, const std::string& style, const std::string& extension) {
    std::string path = fontStr(str, style);
    if (!strings::contains(path, extension)) path += extension;
    const std::string candidate = FontFixer::add(path);
    if (system::FlxAssets::existsFont(candidate)) return candidate;
    if (extension == ".ttf") {
        // The retry passes ".otf", so it cannot recurse again. If neither file exists, the caller
        // still gets the first candidate, so a returned path is no proof that the font exists.
        std::string otf = font(str, style, ".otf");
        if (system::FlxAssets::existsFont(otf)) return otf;
    }
    return candidate;
}

std::string U::fixSlash(const std::string& path) {
    // Whichever slash is not the configured one gets replaced.
    const std::string wrong = slash == "/" ? "\\" : "/";
    return strings::replaceAll(path, wrong, slash);
}

}  // namespace flixel::addons::ui
