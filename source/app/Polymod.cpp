#include "app/Polymod.h"

#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"

namespace polymod {

namespace {

std::optional<std::filesystem::path> gFolder;

}  // namespace

void Polymod::init(const Params& params) {
    gFolder.reset();
    if (!platform::ContentPaths::isPlainName(params.modRoot) || params.dirs.size() != 1 ||
        !platform::ContentPaths::isPlainName(params.dirs[0])) {
        TRACE("Mod overlay not started: the mod root and folder must be plain folder names");
        return;
    }
    gFolder = std::filesystem::current_path() / params.modRoot / params.dirs[0];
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
}

}  // namespace polymod
