#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/assets/AssetType.h"

namespace flixel::graphics::frames {
class FlxAtlasFrames;
}

// Turns short asset keys into asset ids: "assets/<path>" for the default library, or
// "<lib>:assets/<lib>/<path>" for a named one. Without a library, a lookup tries the current
// week's library, then "shared", then falls back to the default form without testing it.
class Paths {
public:
    using AssetType = platform::AssetType;
    using Library = std::optional<std::string>;

    static constexpr const char* SOUND_EXT = "ogg";
    // Library of the current week, lower case; none until setCurrentLevel.
    static std::optional<std::string> currentLevel;

    static void setCurrentLevel(const std::string& name);

    static std::string getPath(const std::string& file, AssetType type,
                               const Library& library = std::nullopt);
    static std::string file(const std::string& file, AssetType type = AssetType::TEXT,
                            const Library& library = std::nullopt);
    // "preload", "default" and no library give "assets/<file>"; other libraries the library form.
    static std::string getLibraryPath(const std::string& file,
                                      const Library& library = std::string("preload"));
    static std::string getLibraryPathForce(const std::string& file, const std::string& library);
    static std::string getPreloadPath(const std::string& file);

    static std::string txt(const std::string& key, const Library& library = std::nullopt);
    static std::string xml(const std::string& key, const Library& library = std::nullopt);
    static std::string json(const std::string& key, const Library& library = std::nullopt);
    static std::string lua(const std::string& key, const Library& library = std::nullopt);
    static std::string luaImage(const std::string& key, const Library& library = std::nullopt);
    static std::string image(const std::string& key, const Library& library = std::nullopt);
    static std::string sound(const std::string& key, const Library& library = std::nullopt);
    // sound(key + a random integer from min to max, both included).
    static std::string soundRandom(const std::string& key, int32_t min, int32_t max,
                                   const Library& library = std::nullopt);
    static std::string music(const std::string& key, const Library& library = std::nullopt);
    static std::string inst(const std::string& song);
    static std::string voices(const std::string& song);
    static std::string video(const std::string& key, const Library& library = std::nullopt);
    // Fonts live in the default library only: "assets/fonts/<key>".
    static std::string font(const std::string& key);

    static std::shared_ptr<flixel::graphics::frames::FlxAtlasFrames> getSparrowAtlas(
        const std::string& key, const Library& library = std::nullopt);
    static std::shared_ptr<flixel::graphics::frames::FlxAtlasFrames> getPackerAtlas(
        const std::string& key, const Library& library = std::nullopt);

    // The folder of a song's audio: blanks to "-", lower case, with the two built-in exceptions.
    static std::string songFolder(const std::string& song);
};
