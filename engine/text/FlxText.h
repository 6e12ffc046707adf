#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxTextAlign.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "engine/text/FlxTextFormat.h"
#include "engine/text/FlxTextFormatMarkerPair.h"
#include "engine/util/FlxColor.h"
#include "engine/util/FlxRange.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace platform {
class BitmapData;
class ColorTransform;
}  // namespace platform

namespace flixel::graphics::atlas {
class FlxAtlas;
}

namespace flixel::text {

// A sprite that shows text. It owns a text field, lets the field lay the text out and renders it
// into the sprite's own bitmap, so text is drawn, scaled, rotated and batched like any sprite.
//
// Rendering is lazy: a change of text, font, size, colour, alignment, width or border only raises
// _regen, and the bitmap is rebuilt at the next draw or size query. Borders are drawn by
// rendering the field several times at small offsets in the border colour, under the text.
class FlxText : public FlxSprite {
public:
    // Pixels added to the laid-out text height to get the bitmap height.
    static constexpr int32_t VERTICAL_GUTTER = 4;

    std::string text;                                           // written through set_text
    FlxTextBorderStyle borderStyle = FlxTextBorderStyle::NONE;  // written through set_borderStyle
    util::FlxColor borderColor = util::FlxColor(0u);            // written through set_borderColor
    double borderSize = 1;                                      // written through set_borderSize
    double borderQuality = 1;                                   // written through set_borderQuality
    std::shared_ptr<platform::TextField> textField;
    math::FlxPointPtr shadowOffset;

    FlxText(double x = 0, double y = 0, double fieldWidth = 0,
            const std::optional<std::string>& text = std::nullopt, int32_t size = 8,
            bool embeddedFont = true);
    ~FlxText() override;

    void destroy() override;
    void draw() override;
    double get_width() const override;
    double get_height() const override;
    void updateHitbox() override;
    void drawFrame(bool force = false) override;
    void calcFrame(bool runOnCpp = false) override;
    void updateColorTransform() override;
    util::FlxColor set_color(util::FlxColor color) override;
    FlxGraphicPtr set_graphic(const FlxGraphicPtr& value) override;
    FlxFramesCollectionPtr set_frames(const FlxFramesCollectionPtr& frames) override;

    // Sets the text to `input` without its markers and adds one range format per marked span.
    // Does nothing when rules is empty.
    virtual FlxText& applyMarkup(const std::string& input,
                                 const std::vector<FlxTextFormatMarkerPairPtr>& rules);
    virtual const std::string& set_text(const std::string& value);
    virtual int32_t set_size(int32_t value);

    FlxText& addFormat(const FlxTextFormatPtr& format, int32_t start = -1, int32_t end = -1);
    FlxText& removeFormat(const FlxTextFormatPtr& format, std::optional<int32_t> start = std::nullopt,
                          std::optional<int32_t> end = std::nullopt);
    FlxText& clearFormats();
    void applyFormats(platform::TextFormat& formatAdjusted, bool useBorderColor = false);

    FlxText& setFormat(const std::optional<std::string>& font = std::nullopt, int32_t size = 8,
                       util::FlxColor color = util::FlxColor(0xFFFFFFFFu),
                       const std::optional<std::string>& alignment = std::nullopt,
                       std::optional<FlxTextBorderStyle> borderStyle = std::nullopt,
                       util::FlxColor borderColor = util::FlxColor(0u), bool embeddedFont = true);
    FlxText& setBorderStyle(FlxTextBorderStyle style, util::FlxColor color = util::FlxColor(0u),
                            double size = 1, double quality = 1);
    void regenGraphic();
    // Packs the text's pixels into the atlas and shows them from there; false when it did not fit.
    bool stampOnAtlas(graphics::atlas::FlxAtlas* atlas);
    void drawTextFieldTo(platform::BitmapData& bitmap);
    static void copyTextFormat(const platform::TextFormat& from, platform::TextFormat& to,
                               bool withAlign = true);
    platform::TextFormat dtfCopy() const;

    int32_t get_size() const;
    const std::string& get_font() const { return _font; }
    const std::string& set_font(const std::optional<std::string>& font);
    bool get_embedded() const;
    std::string get_systemFont() const;
    std::string set_systemFont(const std::string& font);
    bool get_bold() const;
    bool set_bold(bool value);
    bool get_italic() const;
    bool set_italic(bool value);
    bool get_wordWrap() const;
    bool set_wordWrap(bool value);
    std::string get_alignment() const;
    std::string set_alignment(const std::optional<std::string>& alignment);
    bool get_autoSize() const;
    bool set_autoSize(bool value);
    double get_fieldWidth() const;
    double set_fieldWidth(double value);
    FlxTextBorderStyle set_borderStyle(FlxTextBorderStyle style);
    util::FlxColor set_borderColor(util::FlxColor color);
    double set_borderSize(double value);
    double set_borderQuality(double value);

    // The range formats in the order they are applied (for tests and subclasses).
    struct FlxTextFormatRange {
        util::FlxRange<int32_t> range;
        FlxTextFormatPtr format;
        FlxTextFormatRange(FlxTextFormatPtr format_, int32_t start, int32_t end)
            : range(start, end), format(std::move(format_)) {}
    };
    const std::vector<FlxTextFormatRange>& formatRanges() const { return _formatRanges; }
    bool regenPending() const { return _regen; }

protected:
    void updateDefaultFormat();
    void applyBorderStyle();
    void applyBorderTransparency();

    platform::TextFormat _defaultFormat;
    platform::TextFormat _formatAdjusted;
    // What applyFormats writes over each range: kept apart from the format it is given, so a
    // range without a font does not throw away that format's font string at every rebuild.
    platform::TextFormat _rangeFormat;
    std::vector<FlxTextFormatRange> _formatRanges;
    std::string _font;
    bool _regen = true;
    BitmapDataPtr _borderPixels;
    std::shared_ptr<platform::ColorTransform> _borderColorTransform;
    bool _hasBorderAlpha = false;
};

using FlxTextPtr = std::shared_ptr<FlxText>;

}  // namespace flixel::text
