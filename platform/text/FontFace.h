#pragma once

// FreeType internals of a font, shared by Font.cpp and GlyphAtlas.cpp only.
#include <ft2build.h>

#include <cstdint>
#include <vector>
#include FT_FREETYPE_H

#include "platform/text/Font.h"

namespace platform {

struct Font::Face {
    std::vector<uint8_t> bytes;  // FreeType reads the face from this memory for its whole life
    FT_Face ft = nullptr;
    std::vector<FT_Size> sizes;  // one per atlas of an outline face
    ~Face();
};

namespace text {
FT_Library freeType();
}

}  // namespace platform
