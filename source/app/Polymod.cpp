#include "app/Polymod.h"

#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"

namespace polymod {

namespace {

std::optional<std::filesystem::path> gFolder;

bool plainName(const std::string& s) {
    return !s.empty() && s != "." && s != ".." && s.find_first_of("/\\") == std::string::npos &&
           s.find('\0') == std::string::npos;
}

}  // namespace

void Polymod::init(const Params& params) {
    gFolder.reset();
    if (!plainName(params.modRoot) || params.dirs.size() != 1 || !plainName(params.dirs[0])) {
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
