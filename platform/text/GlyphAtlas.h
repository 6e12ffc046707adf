#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform {
class Font;
}

namespace platform::text {

// One glyph in an atlas: its coverage rectangle, the offset of that rectangle from the pen
// position on the baseline (x right, y down) and the advance in whole pixels.
struct Glyph {
    int32_t atlasX = 0;
    int32_t atlasY = 0;
    int16_t width = 0;
    int16_t height = 0;
    int16_t left = 0;
    int16_t top = 0;  // rows above the baseline (the rectangle starts at baseline - top)
    int32_t advance = 0;
};

// The glyphs of one face at one pixel size, rasterised on first use into one 8-bit coverage
// sheet of fixed width that grows downwards, and kept for the life of the font.
class GlyphAtlas {
public:
    static constexpr int32_t kWidth = 1024;

    GlyphAtlas(Font& font, int32_t pixelSize, bool synthBold, bool synthItalic);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    int32_t pixelSize() const { return pixelSize_; }
    bool synthBold() const { return synthBold_; }
    bool synthItalic() const { return synthItalic_; }
    // Line metrics in whole pixels: ascent above the baseline, descent below it.
    int32_t ascent() const { return ascent_; }
    int32_t descent() const { return descent_; }

    // The glyph of a code point. A code point the face lacks draws nothing and advances by the
    // face's missing-glyph advance.
    const Glyph& glyph(uint32_t codePoint) {
        if (codePoint < 256) {
            int32_t i = latin_[codePoint];
            if (i >= 0) return glyphs_[size_t(i)];
        } else {
            auto it = others_.find(codePoint);
            if (it != others_.end()) return glyphs_[size_t(it->second)];
        }
        return load(codePoint);
    }

    const uint8_t* coverage() const { return coverage_.data(); }
    int32_t sheetHeight() const { return sheetHeight_; }
    // Glyphs rasterised so far (each once).
    size_t rasterised() const { return glyphs_.size(); }

private:
    const Glyph& load(uint32_t codePoint);
    void activate();
    void place(Glyph& g, const uint8_t* rows, int32_t pitch, int32_t w, int32_t h, bool mono);

    Font& font_;
    int32_t pixelSize_;
    bool synthBold_;
    bool synthItalic_;
    int32_t ascent_ = 0;
    int32_t descent_ = 0;
    int32_t strikeIndex_ = -1;
    void* ftSize_ = nullptr;  // this atlas's FT_Size of the face
    std::vector<Glyph> glyphs_;
    int32_t latin_[256];
    std::unordered_map<uint32_t, int32_t> others_;
    std::vector<uint8_t> coverage_;
    int32_t sheetHeight_ = 0;
    int32_t shelfX_ = 0;
    int32_t shelfY_ = 0;
    int32_t shelfH_ = 0;
};

}  // namespace platform::text
