#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/InteractiveObject.h"
#include "platform/text/TextFieldAutoSize.h"
#include "platform/text/TextFormat.h"

namespace platform {

class Font;
namespace text {
class GlyphAtlas;
struct Glyph;
}  // namespace text

// A box of laid-out text: word wrap at the field's width, explicit line breaks when multiline,
// paragraph alignment, formats over spans of characters and a 2-pixel gutter on every side.
//
// Character positions (length, setTextFormat, getTextFormat) count code points of the UTF-8 text.
// Layout is lazy and kept until something that moves glyphs changes; a change of colour alone
// only redraws. Glyphs come from the shared glyph atlases of the registered fonts (Font.h).
class TextField : public InteractiveObject {
public:
    static constexpr double GUTTER = 2;

    TextField();
    ~TextField() override;

    const std::string& get_text() const { return text_; }
    // Replaces the text; every character takes the default format.
    void set_text(const std::string& value);
    // Adds text at the end in the default format, keeping the formats of the text before it.
    void appendText(const std::string& value);
    // Code points in the text.
    int32_t get_length() const { return static_cast<int32_t>(chars_.size()); }

    // The field's box. With autoSize on, the width follows the text (unless it wraps) and the
    // height always does.
    double get_width() const;
    void set_width(double value);
    double get_height() const;
    void set_height(double value);
    // Size of the laid-out text without the gutter; 0 by 0 for an empty text.
    double get_textWidth() const;
    double get_textHeight() const;
    int32_t get_numLines() const;
    // For a text on one line in one style: widths[i] = the textWidth the first i + 1 characters
    // alone would have, and height = the textHeight of the first character, from one layout.
    // False (nothing written) for wrapped, broken or mixed-style text.
    bool prefixTextWidths(std::vector<double>& widths, double& height) const;

    bool get_wordWrap() const { return wordWrap_; }
    void set_wordWrap(bool value);
    bool get_multiline() const { return multiline_; }
    void set_multiline(bool value);
    TextFieldAutoSize get_autoSize() const { return autoSize_; }
    void set_autoSize(TextFieldAutoSize value);
    bool get_displayAsPassword() const { return displayAsPassword_; }
    void set_displayAsPassword(bool value);

    // Kept for the callers that set them; glyphs come from registered fonts either way.
    bool embedFonts = false;
    bool selectable = true;
    double sharpness = 0;
    int32_t scrollH = 0;

    // The format text set later takes. Setting it merges: unset attributes keep their value.
    TextFormat get_defaultTextFormat() const { return defaultFormat_; }
    void set_defaultTextFormat(const TextFormat& format);
    // Applies the attributes the format sets to characters [begin, end); a negative begin means
    // the start of the text, a negative end its end.
    void setTextFormat(const TextFormat& format, int32_t begin = -1, int32_t end = -1);
    // The attributes shared by every character of [begin, end) (others unset).
    TextFormat getTextFormat(int32_t begin = -1, int32_t end = -1) const;
    uint32_t get_textColor() const;
    // Colours the whole text and the default format.
    void set_textColor(uint32_t rgb);

    // Renders the text through the matrix (a translation draws glyphs straight into the target).
    void drawToBitmap(BitmapData& target, const Matrix& matrix, const ColorTransform& colorTransform,
                      std::optional<BlendMode> blendMode, const Rectangle* clipRect,
                      bool smoothing) const override;
    void collectBounds(const Matrix& m, std::optional<Rectangle>& r) const override;

    // The field as the stage shows it: width x height pixels, redrawn only after a change.
    const std::shared_ptr<BitmapData>& renderedBitmap() const;
    // Changes whenever what the field shows changes.
    uint64_t version() const { return version_; }

private:
    // The resolved look of characters. Characters hold an index into styles_.
    struct Style {
        uint32_t font = 0;  // index into the process-wide table of font names (fontName())
        double size = 12;
        uint32_t color = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        TextFormatAlign align = TextFormatAlign::LEFT;
        double leftMargin = 0;
        double rightMargin = 0;
        double indent = 0;
        double leading = 0;
        double letterSpacing = 0;
        std::string url;
        std::string target;
        // Resolved at layout.
        std::shared_ptr<Font> face;
        text::GlyphAtlas* atlas = nullptr;
    };
    struct Line {
        int32_t start = 0;
        int32_t end = 0;  // excluding the line break
        int32_t width = 0;
        int32_t ascent = 0;
        int32_t descent = 0;
        int32_t leading = 0;
        int32_t x = 0;
        int32_t y = 0;
        bool paragraphEnd = true;
    };
    struct Placed {
        int32_t x = 0;  // pen position on the baseline, field space
        int32_t y = 0;
        int32_t advance = 0;
        int32_t index = 0;  // the character; its style gives the colour at draw time
        text::GlyphAtlas* atlas = nullptr;
        int16_t width = 0;
        int16_t height = 0;
        int16_t left = 0;
        int16_t top = 0;
        int32_t atlasX = 0;
        int32_t atlasY = 0;
    };

    static uint32_t internFont(const std::string& name);
    static const std::string& fontName(uint32_t id);
    static bool sameLayout(const Style& a, const Style& b);
    static void applyTo(Style& style, const TextFormat& format);
    uint16_t internStyle(const Style& style);
    void compactStyles();
    void changed(bool layout);
    void resetChars(size_t from);
    void ensureLayout() const;
    void layout();
    void resolveStyles();
    void renderInto(BitmapData& target, int32_t ox, int32_t oy, const ColorTransform& ct,
                    std::optional<BlendMode> blendMode, const Rectangle* clipRect) const;

    std::string text_;
    std::vector<uint32_t> chars_;
    std::vector<uint16_t> charStyle_;
    std::vector<Style> styles_;
    TextFormat defaultFormat_;
    double width_ = 100;
    double height_ = 100;
    bool wordWrap_ = false;
    bool multiline_ = false;
    bool displayAsPassword_ = false;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::NONE;
    uint64_t version_ = 1;

    // Layout, rebuilt lazily.
    bool layoutDirty_ = true;
    uint64_t fontGeneration_ = 0;
    double textWidth_ = 0;
    double textHeight_ = 0;
    std::vector<Line> lines_;
    std::vector<Placed> placed_;
    std::vector<int32_t> advances_;

    // Scratch of drawing, kept between draws.
    mutable std::vector<uint32_t> styleArgb_;
    mutable std::shared_ptr<BitmapData> scratch_;
    mutable std::shared_ptr<BitmapData> rendered_;
    mutable uint64_t renderedVersion_ = 0;
};

}  // namespace platform
