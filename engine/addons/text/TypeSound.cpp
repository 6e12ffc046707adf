/*
 * Looks up the typing click by its asset key and falls back to an empty sound, so callers get a
 * non-null pointer even without the asset.
 */
#include "engine/addons/text/TypeSound.h"

#include "platform/Trace.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundAssets.h"

namespace flixel::addons::text {

std::shared_ptr<platform::Sound> TypeSound::create() {
    auto sound = platform::SoundAssets::getSound(assetKey, true);
    if (sound) return sound;
    TRACE(std::string("missing engine sound \"") + assetKey + "\"");
    return std::make_shared<platform::Sound>();
}

}  // namespace flixel::addons::text
