#pragma once

#include <optional>
#include <string>

namespace platform {

// The kit's blend modes, in its order. The GL renderer and bitmap drawing (BitmapData::blend, which
// holds the formulas) composite every mode but LAYER and SHADER, which draw as NORMAL, on
// premultiplied colours. ADD, MULTIPLY, SCREEN, SUBTRACT, LIGHTEN, DARKEN, ERASE and ALPHA are
// fixed-function blending in GL; DIFFERENCE, OVERLAY, HARDLIGHT and INVERT sample a copy of the
// destination taken before each batch, so pieces of one batch that overlap see the background
// as it was before the batch. ERASE and ALPHA act on whatever is drawn below (no layers).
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
