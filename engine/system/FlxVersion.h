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

    FlxVersion(int32_t major_, int32_t minor_, int32_t patch_)
        : major(major_), minor(minor_), patch(patch_) {}

    // "Zephyr 4.9.0", with "@" and up to seven characters of the revision when one is known.
    std::string toString() const;
};

}  // namespace flixel::system
