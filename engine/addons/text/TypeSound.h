#pragma once

#include <memory>

namespace platform {
class Sound;
}

namespace flixel::addons::text {

// The built-in typing click: a short mono Ogg Vorbis clip drawn by tools/ogg into the engine's
// sounds, decoded once and shared.
class TypeSound {
public:
    static constexpr const char* resourceName = "__ASSET__:sound_flixel_addons_text_TypeSound";
    static constexpr const char* assetKey = "flixel/sounds/type.ogg";

    // A ready sound; one without data (it plays nothing) when the asset is missing, with a log line.
    static std::shared_ptr<platform::Sound> create();
};

}  // namespace flixel::addons::text
