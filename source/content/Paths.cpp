/*
 * Builds asset ids from short keys by adding a folder, an extension and, where needed, a library
 * prefix. Most helpers end in getPath, which tries the current level's library, then "shared",
 * then falls back to the plain "assets/" form. currentLevel is state shared by all callers, so the
 * same key can give different ids before and after setCurrentLevel or inside a LevelScope. Song
 * and font ids are built directly and do not depend on the level.
 */
#include "content/Paths.h"

#include <algorithm>
#include <cctype>

#include "content/ContentTable.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxRandom.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "platform/assets/Assets.h"

std::optional<std::string> Paths::currentLevel;

namespace {

std::string lower(std::string s) {
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// For example, "images/a.png" in "week1" becomes "week1:assets/week1/images/a.png".
std::string libraryForm(const std::string& file, const std::string& library) {
    return library + ":assets/" + library + "/" + file;
}

}  // namespace

void Paths::setCurrentLevel(const std::string& name) {
    // Lower case makes "Week1" match the library name "week1".
    currentLevel = lower(name);
}

std::string Paths::getPath(const std::string& file, AssetType type, const Library& library) {
    // A library given by the caller wins outright: neither the level nor the asset's existence is
    // checked.
    if (library) return getLibraryPath(file, library);
    // "shared" is tried only while a level is set; without one the result is the plain path.
    if (currentLevel) {
        std::string levelPath = libraryForm(file, *currentLevel);
        if (platform::Assets::exists(levelPath, type)) return levelPath;
        levelPath = libraryForm(file, "shared");
        if (platform::Assets::exists(levelPath, type)) return levelPath;
    }
    // This last resort is returned unchecked, so an id coming back does not prove that the asset
    // exists.
    return getPreloadPath(file);
}

std::string Paths::file(const std::string& file, AssetType type, const Library& library) {
    return getPath(file, type, library);
}

std::string Paths::getLibraryPath(const std::string& file, const Library& library) {
    // No library, "preload" and "default" all lead to the same unprefixed path.
    const std::string name = library.value_or("preload");
    return name == "preload" || name == "default" ? getPreloadPath(file) : libraryForm(file, name);
}

// Skips the special names, so "default" here really gives "default:assets/default/" and the file.
std::string Paths::getLibraryPathForce(const std::string& file, const std::string& library) {
    return libraryForm(file, library);
}

std::string Paths::getPreloadPath(const std::string& file) {
    return "assets/" + file;
}

std::string Paths::txt(const std::string& key, const Library& library) {
    return getPath("data/" + key + ".txt", AssetType::TEXT, library);
}
std::string Paths::xml(const std::string& key, const Library& library) {
    return getPath("data/" + key + ".xml", AssetType::TEXT, library);
}
std::string Paths::json(const std::string& key, const Library& library) {
    return getPath("data/" + key + ".json", AssetType::TEXT, library);
}
std::string Paths::lua(const std::string& key, const Library& library) {
    return getPath("data/" + key + ".lua", AssetType::TEXT, library);
}
std::string Paths::luaImage(const std::string& key, const Library& library) {
    return getPath("data/" + key + ".png", AssetType::IMAGE, library);
}
std::string Paths::image(const std::string& key, const Library& library) {
    return getPath("images/" + key + ".png", AssetType::IMAGE, library);
}
std::string Paths::sound(const std::string& key, const Library& library) {
    return getPath("sounds/" + key + "." + SOUND_EXT, AssetType::SOUND, library);
}

std::string Paths::soundRandom(const std::string& key, int32_t min, int32_t max, const Library& library) {
    // The number is appended straight to the key, so "miss" with 2 asks for "sounds/miss2". Each
    // call takes a draw from the engine's shared generator, which shifts the numbers later callers
    // get.
    const int32_t n = flixel::FlxG::random->int_(min, max);
    return sound(key + std::to_string(n), library);
}

std::string Paths::music(const std::string& key, const Library& library) {
    return getPath("music/" + key + "." + SOUND_EXT, AssetType::MUSIC, library);
}

std::string Paths::songFolder(const std::string& song) {
    return content::songFolder(song);
}

std::string Paths::inst(const std::string& song) {
    // The folder comes from the same songFolder call as in voices, so both tracks of a song are
    // looked for side by side.
    return "songs:assets/songs/" + songFolder(song) + "/Inst." + SOUND_EXT;
}

std::string Paths::voices(const std::string& song) {
    return "songs:assets/songs/" + songFolder(song) + "/Voices." + SOUND_EXT;
}

std::string Paths::video(const std::string& key, const Library& library) {
    // The trace shows the plain path, whichever library the lookup below picks.
    TRACE("assets/videos/" + platform::printable(key, 1024) + ".mp4");
    return getPath("videos/" + key + ".mp4", AssetType::BINARY, library);
}

std::string Paths::font(const std::string& key) {
    // The key includes its extension: "vcr.ttf" gives "assets/fonts/vcr.ttf", the id under which
    // ManifestResources registers that font.
    return "assets/fonts/" + key;
}

std::shared_ptr<flixel::graphics::frames::FlxAtlasFrames> Paths::getSparrowAtlas(const std::string& key,
                                                                                 const Library& library) {
    // Image and description are looked up separately, so a level that overrides only one of them
    // is paired with the other from "shared" or the plain path.
    const std::string image = getPath("images/" + key + ".png", AssetType::IMAGE, library);
    const std::string description = getPath("images/" + key + ".xml", AssetType::TEXT, library);
    return flixel::graphics::frames::FlxAtlasFrames::fromSparrow(image, description);
}

std::shared_ptr<flixel::graphics::frames::FlxAtlasFrames> Paths::getPackerAtlas(const std::string& key,
                                                                                const Library& library) {
    const std::string image = getPath("images/" + key + ".png", AssetType::IMAGE, library);
    // The packer's text description lies beside the image under images, not under data where txt
    // looks.
    const std::string description = getPath("images/" + key + ".txt", AssetType::TEXT, library);
    return flixel::graphics::frames::FlxAtlasFrames::fromSpriteSheetPacker(image, description);
}
