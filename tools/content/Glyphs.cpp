/*
 * Turns a string into a lettered bitmap with FreeType. The glyphs' coverage is copied out and
 * merged into one mask, the mask is grown for the outline, and shadow, outline and fill are then
 * blended in that order. The FreeType library is a single shared instance started on first use,
 * while a font face is opened and closed within each call. Text is read byte by byte as character
 * codes, so it should be plain single-byte text, not multi-byte UTF-8.
 */
#include "Glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Error.h"

namespace content_tool {

const char* fontPath(Face face) {
    switch (face) {
        case Face::SansBoldOblique:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
        case Face::SerifBold:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
        default:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    }
}

namespace {

struct Library {
    FT_Library lib = nullptr;
    Library() {
        if (FT_Init_FreeType(&lib)) throw platform::Error("FreeType did not start");
    }
    ~Library() { FT_Done_FreeType(lib); }
};

Library& library() {
    // Built on the first call and kept until the program exits. If starting FreeType throws, the
    // next call tries again.
    static Library l;
    return l;
}

uint32_t lerpColour(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int s) {
        double x = ((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t;
        return uint32_t(std::lround(x)) << s;
    };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

}  // namespace

Rendered renderText(const std::string& text, const Lettering& st) {
    FT_Face face = nullptr;
    if (FT_New_Face(library().lib, fontPath(st.face), 0, &face))
        throw platform::Error(std::string("cannot open the font ") + fontPath(st.face) +
                              " (install fonts-dejavu-core)");
    // A width of 0 tells FreeType to use the same size as the height.
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(st.pixels));

    // Coverage mask of the whole text, laid out on one baseline.
    const int ascent = int(face->size->metrics.ascender >> 6),
              descent = int(-face->size->metrics.descender >> 6);
    int width = 0;
    std::vector<std::pair<int, std::vector<uint8_t>>> dummy;
    struct Glyph {
        int x, top, w, h;
        std::vector<uint8_t> cov;
    };
    std::vector<Glyph> glyphs;
    int pen = 0;
    FT_UInt prev = 0;
    for (unsigned char c : text) {
        FT_UInt gi = FT_Get_Char_Index(face, c);
        // Index 0 is the font's missing glyph, so pairs that include it, and the first letter, get
        // no kerning.
        if (prev && gi && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, prev, gi, FT_KERNING_DEFAULT, &k);
            // FreeType gives kerning and advances in 64ths of a pixel, so 640 means 10 px.
            pen += int(k.x >> 6);
        }
        if (FT_Load_Glyph(face, gi, FT_LOAD_RENDER)) continue;
        FT_GlyphSlot g = face->glyph;
        Glyph out{pen + g->bitmap_left, g->bitmap_top, int(g->bitmap.width), int(g->bitmap.rows), {}};
        // The glyph slot is overwritten by the next load, so the coverage is copied. Source rows
        // are stepped by pitch, which can be larger than the glyph's width.
        out.cov.resize(size_t(out.w) * size_t(out.h));
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x)
                out.cov[size_t(y) * out.w + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
        // A letter's ink can reach past its advance, so the ink's right edge is tracked as well as
        // the pen; the pen in turn accounts for trailing spaces.
        width = std::max(width, out.x + out.w);
        pen += int(g->advance.x >> 6);
        glyphs.push_back(std::move(out));
        prev = gi;
    }
    width = std::max(width, pen);
    FT_Done_Face(face);

    // Room on every side for the outline and the shifted shadow: an outline of 6 with a shadow of
    // 3 gives 11, which adds 22 px to the width and height.
    const int pad = st.outline + st.shadow + 2;
    // Empty text still gives a valid bitmap, one pixel wide plus the padding.
    const int W = std::max(1, width) + 2 * pad, H = ascent + descent + 2 * pad;
    std::vector<float> mask(size_t(W) * H, 0.f);
    for (const auto& g : glyphs)
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                int X = pad + g.x + x, Y = pad + ascent - g.top + y;
                if (X < 0 || Y < 0 || X >= W || Y >= H) continue;
                float& m = mask[size_t(Y) * W + X];
                // The larger coverage wins where glyphs overlap, so the mask never exceeds 1.
                m = std::max(m, g.cov[size_t(y) * g.w + x] / 255.f);
            }

    // Outline: the mask grown by a disc of the outline width.
    std::vector<float> grown(mask);
    if (st.outline > 0) {
        const int r = st.outline;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                float best = 0;
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        // The disc has a soft rim. With r = 6, an offset of (6, 0) counts fully,
                        // while (6, 2), at distance 6.32, counts 0.68. The cost per pixel grows
                        // with the square of the width: 169 samples at 6.
                        double d = std::sqrt(double(dx * dx + dy * dy));
                        if (d > r + 0.5) continue;
                        int X = x + dx, Y = y + dy;
                        if (X < 0 || Y < 0 || X >= W || Y >= H) continue;
                        float v = mask[size_t(Y) * W + X] * float(std::min(1.0, r + 0.5 - d + 0.5));
                        best = std::max(best, v);
                    }
                grown[size_t(y) * W + x] = best;
            }
    }

    auto bmd = std::make_shared<platform::BitmapData>(W, H, true, 0);
    auto put = [&](int x, int y, uint32_t colour, float a) {
        if (a <= 0 || x < 0 || y < 0 || x >= W || y >= H) return;
        uint32_t alpha = uint32_t(std::lround(((colour >> 24) & 0xFF) * std::min(1.f, a)));
        bmd->blendPixel(x, y, (alpha << 24) | (colour & 0xFFFFFF), std::nullopt);
    };
    // The shadow is cast by the grown mask, so it follows the outlined shape; without an outline
    // that mask is a copy of the letters.
    if (st.shadow > 0)
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                put(x + st.shadow, y + st.shadow, 0xA0000000, grown[size_t(y) * W + x]);
    if (st.outline > 0)
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) put(x, y, st.outlineColour, grown[size_t(y) * W + x]);
    for (int y = 0; y < H; ++y) {
        // Measured over the text's height without the padding; the clamp keeps the padding rows at
        // the end colours.
        double t = double(y - pad) / std::max(1, ascent + descent);
        uint32_t c = st.fillBottom ? lerpColour(st.fill, st.fillBottom, std::clamp(t, 0.0, 1.0)) : st.fill;
        for (int x = 0; x < W; ++x) put(x, y, c, mask[size_t(y) * W + x]);
    }
    bmd->touch();
    return {bmd, pad + ascent};
}

void stamp(platform::BitmapData& dst, const platform::BitmapData& src, int x, int y) {
    dst.copyPixels(src, platform::Rectangle(0, 0, src.width(), src.height()), platform::Point(x, y), nullptr,
                   nullptr, true);
}

}  // namespace content_tool
