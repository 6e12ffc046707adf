#pragma once

#include <cstdint>
#include <string>

namespace flixel::system {

// The engine's version number; its text form names the engine.
class FlxVersion {
public:
    static std::string sha;

    int32_t major;
    int32_t minor;
    int32_t patch;

    FlxVersion(int32_t major, int32_t minor, int32_t patch) : major(major), minor(minor), patch(patch) {}

    // "Zephyr 4.9.0", with "@" and up to seven characters of the revision when one is known.
    std::string toString() const;
};

}  // namespace flixel::system
