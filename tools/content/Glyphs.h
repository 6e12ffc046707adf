#pragma once

// Lettering from the DejaVu fonts through FreeType: single glyphs for the menu atlas text and
// short words for the rating pictures and logos.

#include <memory>
#include <string>

#include "platform/display/BitmapData.h"

namespace content_tool {

enum class Face { SansBold, SansBoldOblique, SerifBold };

struct Lettering {
    Face face = Face::SansBold;
    int pixels = 64;             // em size
    uint32_t fill = 0xFFFFFFFF;  // top colour
    uint32_t fillBottom = 0;     // 0: flat fill, else a vertical gradient to this colour
    int outline = 0;             // outline width in pixels (0: none)
    uint32_t outlineColour = 0xFF101018;
    int shadow = 0;  // drop shadow offset (0: none)
};

// The text drawn on a transparent bitmap just large enough for it (plus outline and shadow).
// The baseline sits at baseline() pixels from the top of the returned bitmap.
struct Rendered {
    std::shared_ptr<platform::BitmapData> bitmap;
    int baseline = 0;
};
Rendered renderText(const std::string& text, const Lettering& style);

// Draws `src` onto `dst` with its top-left at (x, y), blending by alpha.
void stamp(platform::BitmapData& dst, const platform::BitmapData& src, int x, int y);

const char* fontPath(Face face);

}  // namespace content_tool
