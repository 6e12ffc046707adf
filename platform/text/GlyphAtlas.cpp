/*
 * Rasterises the glyphs of a face on demand and packs them into a single coverage sheet. The
 * constructor gives the atlas its own FreeType size and takes the line metrics from it. A glyph
 * not yet known goes through load, which renders it with FreeType, has place copy its pixels into
 * the sheet, and records it under its code point so that the next request is a plain lookup.
 * Atlases of one font share its FT_Face, so an atlas must make its own size active before it loads
 * a glyph.
 */
#include "platform/text/GlyphAtlas.h"

#include <ft2build.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H

#include "platform/Trace.h"
#include "platform/text/FontFace.h"

namespace platform::text {

namespace {

// Sheets stop growing here; glyphs that find no room draw nothing (logged once per atlas).
constexpr int32_t kMaxSheetHeight = 8192;
constexpr int32_t kPad = 1;

// FreeType gives these lengths in 1/64 pixel: 800 is 12.5 pixels and becomes 13, as halves round
// away from zero.
int32_t pixels26(FT_Pos v) {
    return static_cast<int32_t>(std::lround(static_cast<double>(v) / 64.0));
}

}  // namespace

GlyphAtlas::GlyphAtlas(Font& font, int32_t pixelSize, bool synthBold, bool synthItalic)
    : font_(font), pixelSize_(pixelSize), synthBold_(synthBold), synthItalic_(synthItalic) {
    std::fill(std::begin(latin_), std::end(latin_), -1);
    Font::Face& face = *font.face_;
    FT_Face ft = face.ft;
    FT_Size size = nullptr;
    if (FT_New_Size(ft, &size) == 0) {
        // The face owns the size and frees it in its destructor; ftSize_ only borrows it. If
        // FT_New_Size fails, ftSize_ stays null and load records glyphs that draw nothing.
        face.sizes.push_back(size);
        ftSize_ = size;
        FT_Activate_Size(size);
        if (FT_IS_SCALABLE(ft)) {
            FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize));
        } else {
            // The strike nearest the size asked for; on a tie the smaller one.
            int best = 0;
            int bestDiff = 1 << 30;
            for (int i = 0; i < ft->num_fixed_sizes; ++i) {
                int ppem = static_cast<int>(ft->available_sizes[i].y_ppem >> 6);
                if (ppem <= 0) ppem = ft->available_sizes[i].height;
                int diff = std::abs(ppem - pixelSize);
                if (diff < bestDiff) {
                    bestDiff = diff;
                    best = i;
                }
            }
            FT_Select_Size(ft, best);
            strikeIndex_ = best;
        }
        ascent_ = pixels26(ft->size->metrics.ascender);
        descent_ = -pixels26(ft->size->metrics.descender);
        if (ascent_ <= 0 && descent_ <= 0) {
            ascent_ = pixelSize_;
            descent_ = 0;
        }
    } else {
        ascent_ = pixelSize_;
    }
    coverage_.assign(size_t(kWidth) * 64, 0);
    sheetHeight_ = 64;
    glyphs_.reserve(128);
}

const Glyph& GlyphAtlas::load(uint32_t cp) {
    Glyph g;
    Font::Face& face = *font_.face_;
    FT_Face ft = face.ft;
    const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
    if (cp == '\t') {
        // A tab is four spaces wide. This call may itself add the space to glyphs_, so the tab's
        // own index is taken only afterwards, further down.
        g.advance = glyph(' ').advance * 4;
    } else if (!control && ftSize_) {
        activate();
        FT_UInt index = FT_Get_Char_Index(ft, cp);
        const FT_Int32 flags = FT_LOAD_DEFAULT | (FT_IS_SCALABLE(ft) ? FT_LOAD_TARGET_NORMAL : 0);
        if (FT_Load_Glyph(ft, index, flags) == 0) {
            FT_GlyphSlot slot = ft->glyph;
            // Index 0 is the face's missing-glyph shape: its advance is used, but it is neither
            // styled nor drawn.
            if (index != 0) {
                if (synthItalic_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Oblique(slot);
                if (synthBold_) FT_GlyphSlot_Embolden(slot);
            }
            g.advance = pixels26(slot->advance.x);
            if (index != 0 && slot->format != FT_GLYPH_FORMAT_BITMAP)
                FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL);
            const FT_Bitmap& bm = slot->bitmap;
            const bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
            if (index != 0 && bm.buffer && bm.width > 0 && bm.rows > 0 &&
                (mono || bm.pixel_mode == FT_PIXEL_MODE_GRAY)) {
                g.left = static_cast<int16_t>(std::clamp(slot->bitmap_left, -4096, 4096));
                g.top = static_cast<int16_t>(std::clamp(slot->bitmap_top, -4096, 4096));
                place(g, bm.buffer, bm.pitch, static_cast<int32_t>(bm.width), static_cast<int32_t>(bm.rows),
                      mono);
            }
        }
    }
    // Failures are recorded as well, so a code point that cannot be drawn is not tried again. The
    // returned reference holds only until the next glyph is added, since glyphs_ may reallocate.
    const int32_t i = static_cast<int32_t>(glyphs_.size());
    glyphs_.push_back(g);
    if (cp < 256)
        latin_[cp] = i;
    else
        others_.emplace(cp, i);
    return glyphs_.back();
}

void GlyphAtlas::activate() {
    if (ftSize_) FT_Activate_Size(static_cast<FT_Size>(ftSize_));
}

void GlyphAtlas::place(Glyph& g, const uint8_t* rows, int32_t pitch, int32_t w, int32_t h, bool mono) {
    if (w > kWidth - 2 * kPad || h > kMaxSheetHeight / 4) return;
    // Glyphs sit side by side on a shelf as high as its tallest one. When the width runs out, a
    // new shelf starts below: if the tallest glyph on the first shelf has 10 rows, shelfH_ is 11,
    // shelfY_ becomes 12 and the next glyphs start at row 13.
    if (shelfX_ + w + kPad > kWidth) {
        shelfY_ += shelfH_ + kPad;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h + kPad > sheetHeight_) {
        int32_t grown = sheetHeight_;
        while (shelfY_ + h + kPad > grown) grown *= 2;
        if (grown > kMaxSheetHeight) {
            if (sheetHeight_ < kMaxSheetHeight)
                TRACE("Glyph atlas full; further glyphs of this font are not drawn");
            sheetHeight_ = kMaxSheetHeight;
            return;
        }
        // Rows keep their layout: the sheet only grows downwards.
        coverage_.resize(size_t(kWidth) * grown, 0);
        sheetHeight_ = grown;
    }
    g.atlasX = shelfX_ + kPad;
    g.atlasY = shelfY_ + kPad;
    g.width = static_cast<int16_t>(w);
    g.height = static_cast<int16_t>(h);
    for (int32_t y = 0; y < h; ++y) {
        // A negative pitch means the bottom row is stored first: with h 3 and pitch -4, row 0 is
        // read at byte 8.
        const uint8_t* src = pitch >= 0 ? rows + size_t(y) * pitch : rows + (int64_t(h - 1 - y) * -pitch);
        uint8_t* dst = coverage_.data() + size_t(g.atlasY + y) * kWidth + g.atlasX;
        if (mono) {
            // One bit per pixel, the leftmost in the high bit: x 10 tests bit 0x20 of byte 1.
            for (int32_t x = 0; x < w; ++x) dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        } else {
            std::memcpy(dst, src, size_t(w));
        }
    }
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h + kPad);
}

}  // namespace platform::text
