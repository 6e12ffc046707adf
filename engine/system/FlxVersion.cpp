/*
 * Builds the version text from the three numbers; the cut to seven characters also accepts a
 * shorter revision.
 */
#include "engine/system/FlxVersion.h"

namespace flixel::system {

std::string FlxVersion::sha = "";

std::string FlxVersion::toString() const {
    std::string revision = sha.empty() ? std::string() : "@" + sha.substr(0, 7);
    return "Zephyr " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch) +
           revision;
}

}  // namespace flixel::system
