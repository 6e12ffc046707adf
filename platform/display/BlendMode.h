#pragma once

#include <optional>
#include <string>

namespace platform {

// The kit's blend modes, in its order. The GL renderer composites NORMAL, ADD, MULTIPLY, SCREEN,
// SUBTRACT, LIGHTEN, DARKEN, ERASE, ALPHA and INVERT (exact for white sources) on premultiplied
// colours; DIFFERENCE, OVERLAY, HARDLIGHT, LAYER and SHADER draw as NORMAL there. Bitmap drawing
// (BitmapData::draw) also has DIFFERENCE.
enum class BlendMode {
    ADD,
    ALPHA,
    DARKEN,
    DIFFERENCE,
    ERASE,
    HARDLIGHT,
    INVERT,
    LAYER,
    LIGHTEN,
    MULTIPLY,
    NORMAL,
    OVERLAY,
    SCREEN,
    SHADER,
    SUBTRACT,
};

// The kit's lower-case names ("add", "multiply", ...); fromString gives nullopt for unknown names.
const char* blendModeToString(BlendMode mode);
std::optional<BlendMode> blendModeFromString(const std::string& name);

}  // namespace platform
