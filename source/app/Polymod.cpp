#include "app/Polymod.h"

#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"
#include "platform/assets/ModOverlay.h"

namespace polymod {

namespace {

std::optional<std::filesystem::path> gFolder;

// The platform drops its own caches and registers changed fonts again when what the mod serves
// changes; the engine's bitmap cache is the game's to refresh. Graphics still in use keep their
// pictures until they are loaded again.
void forgetCached(const std::vector<std::string>& paths) {
    if (!flixel::FlxG::bitmap) return;
    for (const auto& path : paths) {
        const std::string id = "assets/" + path;
        flixel::FlxG::bitmap->removeKey(id);
        flixel::FlxG::bitmap->removeKey(path);
        if (const auto slash = path.find('/'); slash != std::string::npos)
            flixel::FlxG::bitmap->removeKey(path.substr(0, slash) + ":" + id);
    }
}

void mount(const std::optional<std::filesystem::path>& folder) {
    auto paths = platform::ModOverlay::paths();
    const bool changed = folder ? platform::ModOverlay::mount(*folder) : platform::ModOverlay::unmount();
    if (!changed) return;
    const auto now = platform::ModOverlay::paths();
    paths.insert(paths.end(), now.begin(), now.end());
    forgetCached(paths);
}

}  // namespace

void Polymod::init(const Params& params) {
    gFolder.reset();
    if (!platform::ContentPaths::isPlainName(params.modRoot) || params.dirs.size() != 1 ||
        !platform::ContentPaths::isPlainName(params.dirs[0])) {
        TRACE("Mod overlay not started: the mod root and folder must be plain folder names");
        mount(std::nullopt);
        return;
    }
    gFolder = std::filesystem::current_path() / params.modRoot / params.dirs[0];
    mount(gFolder);
}

std::optional<std::filesystem::path> Polymod::resolve(const std::string& relative) {
    if (!gFolder) return std::nullopt;
    return platform::ContentPaths::resolveUnder(*gFolder, relative);
}

const std::optional<std::filesystem::path>& Polymod::folder() {
    return gFolder;
}

void Polymod::reset() {
    gFolder.reset();
    platform::ModOverlay::unmount();
}

}  // namespace polymod
