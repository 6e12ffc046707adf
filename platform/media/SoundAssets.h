#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Sound;

// Sound lookups by asset id, as the engine's sound objects make them ("assets/sounds/x.ogg",
// "flixel/sounds/beep.ogg"). Without an installed provider an id names an .ogg file that
// platform::ContentPaths resolves (inside the content root only; a missing id is logged once).
// The asset libraries, or a test, install a provider to take the lookups over.
class SoundAssets {
public:
    enum class Type { SOUND, MUSIC };

    struct Provider {
        std::function<bool(const std::string& id, Type type)> exists;
        std::function<std::shared_ptr<Sound>(const std::string& id, bool useCache)> getSound;
        std::function<std::vector<std::string>(Type type)> list;
    };

    static bool exists(const std::string& id, Type type);
    // Null when there is no such asset; a file that does not decode gives a Sound without data.
    static std::shared_ptr<Sound> getSound(const std::string& id, bool useCache = true);
    // Every sound id; without a provider, the .ogg files under the assets folder.
    static std::vector<std::string> list(Type type);

    static void setProvider(Provider provider);
    static void clearCache();
};

}  // namespace platform
