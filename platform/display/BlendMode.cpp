/*
 * Converts blend modes to their lower-case names and back through one table indexed by the enum's
 * value.
 */
#include "platform/display/BlendMode.h"

namespace platform {

namespace {
// Must stay in BlendMode's declaration order, because both functions use the position as the
// value: ADD is 0, SUBTRACT 14.
constexpr const char* kNames[] = {"add",       "alpha",   "darken", "difference", "erase",
                                  "hardlight", "invert",  "layer",  "lighten",    "multiply",
                                  "normal",    "overlay", "screen", "shader",     "subtract"};
}

const char* blendModeToString(BlendMode mode) {
    auto i = static_cast<size_t>(mode);
    return i < std::size(kNames) ? kNames[i] : "normal";
}

std::optional<BlendMode> blendModeFromString(const std::string& name) {
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (name == kNames[i]) return static_cast<BlendMode>(i);
    }
    return std::nullopt;
}

}  // namespace platform
