/*
 * Keeps a text field and a default format as the source of a sprite's picture and renders them
 * lazily. Setters change the field or the format and raise _regen; drawing, size queries and
 * hitbox updates then go through regenGraphic, which redraws and lowers the flag. One redraw
 * restyles the same field twice, first in border colours and then in fill colours, while _matrix
 * carries the offset of each stamp. Markup is turned into plain text plus format ranges, which are
 * applied over the default format during that redraw.
 */
#include "engine/text/FlxText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/ColorTransform.h"
#include "platform/text/Font.h"
#include "platform/text/Utf8.h"

namespace flixel::text {

using platform::TextFormat;
using util::FlxDestroyUtil;

FlxText::FlxText(double x_, double y_, double fieldWidth, const std::optional<std::string>& text_,
                 int32_t size, bool embeddedFont)
    : FlxSprite(x_, y_) {
    // Comes first because set_font below looks the default font up among the registered ones.
    system::FlxAssets::registerDefaultFonts();
    std::string fieldText;
    if (!text_ || text_->empty()) {
        // There is no text field yet, so set_text just stores the string here; the field receives
        // its content further down.
        set_text("");
        // One space, so that the first layout has a line height.
        fieldText = " ";
    } else {
        set_text(*text_);
        fieldText = *text_;
    }
    textField = std::make_shared<platform::TextField>();
    textField->selectable = false;
    textField->set_multiline(true);
    textField->set_wordWrap(true);
    _defaultFormat = TextFormat(std::nullopt, size, 0xFFFFFF);
    set_font(system::FlxAssets::FONT_DEFAULT);
    _formatAdjusted = TextFormat();
    textField->set_defaultTextFormat(_defaultFormat);
    textField->set_text(fieldText);
    // Has the last word on wrapping: a width of zero or less turns off the word wrap set above.
    set_fieldWidth(fieldWidth);
    // Must follow set_font, which switches embedFonts on and would overwrite the argument.
    textField->embedFonts = embeddedFont;
    textField->sharpness = 100;
    textField->set_height(10);
    set_allowCollisions(NONE);
    set_moves(false);
    drawFrame(true);
    // Taken from the point pool; destroy gives it back.
    shadowOffset = math::FlxPoint::get(1, 1);
}

FlxText::~FlxText() = default;

// Once the field is gone, regenGraphic and calcFrame return at once, and the property setters skip
// their work on the field, so late calls do no rendering.
void FlxText::destroy() {
    textField = nullptr;
    _font.clear();
    _defaultFormat = TextFormat();
    _formatAdjusted = TextFormat();
    shadowOffset = FlxDestroyUtil::put(shadowOffset);
    FlxSprite::destroy();
}

// ---- lazy regeneration points ----

void FlxText::draw() {
    regenGraphic();
    // Unsmoothed glyphs drawn at a fractional position are sampled on their texels' edges, where
    // rounding drops one column here and doubles one there: a one-pixel stem vanishes and a letter
    // reads cut on its left. Such a text is drawn at whole pixels unless its owner chose.
    const bool snap = !antialiasing && !pixelPerfectRender.has_value();
    // The override lasts for this one draw. Resetting it afterwards restores "no choice made", so
    // the next draw decides again from antialiasing.
    if (snap) pixelPerfectRender = true;
    FlxSprite::draw();
    if (snap) pixelPerfectRender.reset();
}

// The size is known only after rendering, so a pending change is rendered first. That modifies the
// object, hence the cast in a const getter.
double FlxText::get_width() const {
    const_cast<FlxText*>(this)->regenGraphic();
    return FlxObject::get_width();
}

double FlxText::get_height() const {
    const_cast<FlxText*>(this)->regenGraphic();
    return FlxObject::get_height();
}

void FlxText::updateHitbox() {
    regenGraphic();
    FlxSprite::updateHitbox();
}

void FlxText::drawFrame(bool force) {
    // An unforced call keeps a redraw that is already pending; force can raise the flag but not
    // lower it.
    _regen = _regen || force;
    FlxSprite::drawFrame(_regen);
}

void FlxText::calcFrame(bool runOnCpp) {
    if (!textField) return;
    // With tile rendering, a call that does not ask for runOnCpp ends before any picture is made,
    // and _regen stays as it was.
    if (FlxG::renderTile && !runOnCpp) return;
    regenGraphic();
    FlxSprite::calcFrame(runOnCpp);
}

void FlxText::updateColorTransform() {
    if (!colorTransform) colorTransform = std::make_shared<platform::ColorTransform>();
    // The text colour lives in the text format; only alpha goes through the colour transform.
    if (alpha != 1) {
        colorTransform->alphaMultiplier = alpha;
        useColorTransform = true;
    } else {
        colorTransform->alphaMultiplier = 1;
        useColorTransform = false;
    }
    dirty = true;
}

FlxSprite::FlxGraphicPtr FlxText::set_graphic(const FlxGraphicPtr& value) {
    // Remembered before the base setter replaces it. Each change of picture size makes a graphic
    // under a new unique key, so the previous one is offered to the cache for removal instead of
    // piling up there.
    FlxGraphicPtr old = graphic;
    FlxSprite::set_graphic(value);
    if (old && old != value && FlxG::bitmap) FlxG::bitmap->removeIfNoUse(old);
    return value;
}

FlxSprite::FlxFramesCollectionPtr FlxText::set_frames(const FlxFramesCollectionPtr& value) {
    FlxSprite::set_frames(value);
    // Frames handed in, such as the atlas node's in stampOnAtlas, count as the current picture, so
    // a pending redraw is dropped. The next property change raises the flag again.
    _regen = false;
    return value;
}

bool FlxText::stampOnAtlas(graphics::atlas::FlxAtlas* atlas) {
    // Renders pending changes first, so that the atlas receives the current pixels.
    regenGraphic();
    if (!atlas || !graphic) return false;
    graphics::atlas::FlxNodePtr node = atlas->addNode(graphic->bitmap, graphic->key);
    if (!node) return false;
    if (auto frame_ = node->getImageFrame()) set_frames(frame_);
    return true;
}

// ---- properties ----

void FlxText::updateDefaultFormat() {
    if (textField) {
        // The default format serves text that is set later, while setTextFormat restyles the
        // characters already in the field.
        textField->set_defaultTextFormat(_defaultFormat);
        textField->setTextFormat(_defaultFormat);
    }
    _regen = true;
}

const std::string& FlxText::set_text(const std::string& value) {
    text = value;
    if (textField) {
        // Compared with the field and before it is overwritten. The field can differ from the
        // stored text, since the constructor gives it a single space when there is no text.
        const bool differs = textField->get_text() != value;
        textField->set_text(value);
        if (differs) _regen = true;
    }
    return text;
}

int32_t FlxText::get_size() const {
    return _defaultFormat.size ? static_cast<int32_t>(*_defaultFormat.size) : 0;
}

int32_t FlxText::set_size(int32_t value) {
    _defaultFormat.size = value;
    updateDefaultFormat();
    return value;
}

// Selects embedded fonts, the opposite of set_systemFont. Both write the same font entry of
// _defaultFormat, so the later call decides what is drawn.
const std::string& FlxText::set_font(const std::optional<std::string>& value) {
    if (textField) textField->embedFonts = true;
    std::string name;
    if (value) {
        name = *value;
        // A font asset id stands for its family; any other name goes in unchanged.
        if (auto font = platform::Font::get(*value)) name = font->fontName;
    } else {
        name = system::FlxAssets::FONT_DEFAULT;
    }
    _defaultFormat.font = name;
    updateDefaultFormat();
    _font = *_defaultFormat.font;
    return _font;
}

bool FlxText::get_embedded() const {
    return textField && textField->embedFonts;
}

std::string FlxText::get_systemFont() const {
    return _defaultFormat.font.value_or("");
}

std::string FlxText::set_systemFont(const std::string& value) {
    if (textField) textField->embedFonts = false;
    _defaultFormat.font = value;
    updateDefaultFormat();
    return value;
}

bool FlxText::get_bold() const {
    return _defaultFormat.bold.value_or(false);
}

bool FlxText::set_bold(bool value) {
    // An unset flag reads as false, so assigning false to it leaves it unset and causes no redraw.
    if (value != get_bold()) {
        _defaultFormat.bold = value;
        updateDefaultFormat();
    }
    return value;
}

bool FlxText::get_italic() const {
    return _defaultFormat.italic.value_or(false);
}

bool FlxText::set_italic(bool value) {
    if (value != get_italic()) {
        _defaultFormat.italic = value;
        updateDefaultFormat();
    }
    return value;
}

bool FlxText::get_wordWrap() const {
    return textField && textField->get_wordWrap();
}

bool FlxText::set_wordWrap(bool value) {
    if (textField && textField->get_wordWrap() != value) {
        textField->set_wordWrap(value);
        _regen = true;
    }
    return value;
}

std::string FlxText::get_alignment() const {
    return FlxTextAlign::fromOpenFL(_defaultFormat.align);
}

std::string FlxText::set_alignment(const std::optional<std::string>& value) {
    _defaultFormat.align = FlxTextAlign::toOpenFL(value);
    updateDefaultFormat();
    return value.value_or(FlxTextAlign::LEFT);
}

bool FlxText::get_autoSize() const {
    return textField && textField->get_autoSize() != platform::TextFieldAutoSize::NONE;
}

bool FlxText::set_autoSize(bool value) {
    if (textField) {
        textField->set_autoSize(value ? platform::TextFieldAutoSize::LEFT
                                      : platform::TextFieldAutoSize::NONE);
        _regen = true;
    }
    return value;
}

double FlxText::get_fieldWidth() const {
    return textField ? textField->get_width() : 0;
}

double FlxText::set_fieldWidth(double value) {
    if (!textField) return value;
    // Zero or less selects a box that sizes itself to unwrapped text; a positive value selects a
    // fixed width with wrapping. The value itself reaches the field only in the second mode.
    if (value <= 0) {
        set_wordWrap(false);
        set_autoSize(true);
    } else {
        set_autoSize(false);
        set_wordWrap(true);
        textField->set_width(value);
    }
    _regen = true;
    return value;
}

util::FlxColor FlxText::set_color(util::FlxColor c) {
    // The alpha byte is left out of the text format: 0x80FF0000 becomes 0xFF0000. Transparency of
    // the text goes through alpha and updateColorTransform.
    const uint32_t rgb = c.bits() & 0xFFFFFFu;
    if (_defaultFormat.color && *_defaultFormat.color == rgb) return c;
    _defaultFormat.color = rgb;
    color = c;
    updateDefaultFormat();
    return c;
}

FlxTextBorderStyle FlxText::set_borderStyle(FlxTextBorderStyle style) {
    if (style != borderStyle) _regen = true;
    return borderStyle = style;
}

util::FlxColor FlxText::set_borderColor(util::FlxColor c) {
    // Without a border the colour is not visible, so it is just stored. Switching a style on later
    // raises _regen itself and the redraw then picks the colour up.
    if (c.bits() != borderColor.bits() && borderStyle != FlxTextBorderStyle::NONE) _regen = true;
    // Any alpha byte below 0xFF sends the border through its own buffer: 0x80 gives about 0.502,
    // 0xFF gives exactly 1 and draws directly.
    _hasBorderAlpha = (c.bits() >> 24) / 255.0 < 1;
    return borderColor = c;
}

double FlxText::set_borderSize(double value) {
    if (value != borderSize && borderStyle != FlxTextBorderStyle::NONE) _regen = true;
    return borderSize = value;
}

double FlxText::set_borderQuality(double value) {
    // Clamped before the comparison, so that 1.5 on top of a current quality of 1 is no change and
    // costs no redraw.
    value = std::clamp(value, 0.0, 1.0);
    if (value != borderQuality && borderStyle != FlxTextBorderStyle::NONE) _regen = true;
    return borderQuality = value;
}

FlxText& FlxText::setFormat(const std::optional<std::string>& font, int32_t size, util::FlxColor c,
                            const std::optional<std::string>& alignment,
                            std::optional<FlxTextBorderStyle> style, util::FlxColor borderColor_,
                            bool embeddedFont) {
    const FlxTextBorderStyle s = style.value_or(FlxTextBorderStyle::NONE);
    // An embedded request without a font name falls back to the default font; a system font
    // request without one keeps the present font.
    if (embeddedFont)
        set_font(font);
    else if (font)
        set_systemFont(*font);
    set_size(size);
    set_color(c);
    if (alignment) set_alignment(alignment);
    // Passing two arguments lets the border size and quality return to the defaults of
    // setBorderStyle, replacing values set earlier.
    setBorderStyle(s, borderColor_);
    updateDefaultFormat();
    return *this;
}

FlxText& FlxText::setBorderStyle(FlxTextBorderStyle style, util::FlxColor c, double size, double quality) {
    set_borderStyle(style);
    set_borderColor(c);
    set_borderSize(size);
    set_borderQuality(quality);
    return *this;
}

// Without withAlign the target keeps its own alignment, which applyFormats relies on. Underline,
// link and target are not carried over.
void FlxText::copyTextFormat(const TextFormat& from, TextFormat& to, bool withAlign) {
    to.font = from.font;
    to.bold = from.bold;
    to.italic = from.italic;
    to.size = from.size;
    to.color = from.color;
    if (withAlign) to.align = from.align;
}

TextFormat FlxText::dtfCopy() const {
    const TextFormat d = textField ? textField->get_defaultTextFormat() : TextFormat();
    return TextFormat(d.font, d.size, d.color, d.bold, d.italic, d.underline, d.url, d.target, d.align);
}

// ---- regeneration ----

void FlxText::drawTextFieldTo(platform::BitmapData& bitmap) {
    // Draws at wherever _matrix stands, so callers place a stamp by moving the matrix first.
    bitmap.draw(*textField, &_matrix);
}

namespace {

// The most pixels a text's picture has; a larger text is cut.
constexpr int64_t kMaxTextPixels = int64_t(1) << 24;

// A size as whole pixels a picture can take: 0 for none or not a number, at most the side limit.
int32_t clampSide(double v) {
    // Written as a negated test because a comparison with NaN is false, which makes it end up here
    // along with zero and negative sizes.
    if (!(v > 0)) return 0;
    // The limit is tested before the cast, since converting a double that does not fit into
    // int32_t is undefined. Fractions are cut off: 0.5 gives 0.
    return v >= platform::BitmapData::kMaxSide ? platform::BitmapData::kMaxSide : static_cast<int32_t>(v);
}

// Cut texts are logged, the first few of a run: one a frame would flood the log.
void reportCut(double width, double height, int32_t cutWidth, int32_t cutHeight) {
    static int told = 0;
    if (told >= 8) return;
    ++told;
    TRACE("FlxText: a text of " + platform::formatFloat(width) + " x " + platform::formatFloat(height) +
          " px is cut to " + std::to_string(cutWidth) + " x " + std::to_string(cutHeight));
}

}  // namespace

void FlxText::regenGraphic() {
    if (!textField || !_regen) return;
    // With no graphic yet, an empty text still gets the gutter as its height.
    double oldWidth = 0, oldHeight = VERTICAL_GUTTER;
    if (graphic) {
        oldWidth = graphic->width;
        oldHeight = graphic->height;
    }
    const double newWidth = textField->get_width();
    const double textHeight = textField->get_textHeight();
    // An empty text keeps the old height, so the sprite does not collapse.
    const double newHeight = textHeight == 0 ? oldHeight : textHeight + VERTICAL_GUTTER;
    // A text too large for one picture is cut to what a picture can hold (its width first, then
    // its height to the pixel budget): a long text never fails to draw.
    const int32_t width = clampSide(newWidth);
    // The divisor is at least 1, so a zero width cannot divide by zero. A width of 4096, for
    // example, leaves a budget of 16777216 / 4096 = 4096 rows.
    const int32_t height =
        std::min(clampSide(newHeight), static_cast<int32_t>(kMaxTextPixels / std::max<int64_t>(width, 1)));

    // A picture of unchanged size is wiped and reused, which spares a new graphic and cache key.
    // _flashRect was set when that picture was made.
    if (graphic && graphic->bitmap && oldWidth == width && oldHeight == height) {
        graphic->bitmap->fillRect(_flashRect, 0);
        if (_hasBorderAlpha) {
            // A buffer left from an earlier size would clip the border: make it again then.
            if (!_borderPixels || _borderPixels->width() != frameWidth ||
                _borderPixels->height() != frameHeight)
                _borderPixels = std::make_shared<platform::BitmapData>(frameWidth, frameHeight, true, 0);
            else
                _borderPixels->fillRect(_flashRect, 0);
        }
    } else {
        if (width < newWidth || height < newHeight) reportCut(newWidth, newHeight, width, height);
        set_height(height);
        // A key of its own keeps the bitmap private to this text; with a shared key, one text
        // could draw over the picture of another.
        const std::string key = FlxG::bitmap->getUniqueKey("text");
        makeGraphic(width, height, util::FlxColor(0u), false, key);
        if (_hasBorderAlpha && graphic && graphic->bitmap) _borderPixels = graphic->bitmap->clone();
        // The base getter is called on purpose: the override in this class would enter
        // regenGraphic again while _regen is still set, and recurse without end.
        frameHeight = static_cast<int32_t>(FlxObject::get_height());
        textField->set_height(FlxObject::get_height() * 1.2);
        _flashRect.setTo(0, 0, width, height);
    }

    // An empty text skips the drawing and keeps the transparent picture prepared above.
    if (graphic && graphic->bitmap && !textField->get_text().empty()) {
        // Alignment is copied here, once per redraw, because both applyFormats passes leave it
        // alone.
        copyTextFormat(_defaultFormat, _formatAdjusted, true);
        _matrix.identity();
        // The order makes the layers: border stamps, then the border buffer if there is one, then
        // the fill on top. The second applyFormats call is needed because the border pass left the
        // field in border colours.
        applyBorderStyle();
        applyBorderTransparency();
        applyFormats(_formatAdjusted, false);
        drawTextFieldTo(*graphic->bitmap);
    }
    // Lowered before resetFrame, so that a size query made from there finds nothing pending and
    // does not start another redraw.
    _regen = false;
    resetFrame();
}

void FlxText::applyBorderStyle() {
    if (borderStyle == FlxTextBorderStyle::NONE) return;
    // Quality trades stamps for speed. Size 3 at quality 1 gives 3 steps of 1 pixel; at quality
    // 0.5 it gives 1.5, cut to 1 step of 3 pixels. At least one step is made, which also keeps the
    // division below valid.
    int32_t iterations = static_cast<int32_t>(borderSize * borderQuality);
    if (iterations <= 0) iterations = 1;
    const double delta = borderSize / iterations;
    applyFormats(_formatAdjusted, true);
    // The stamps overlap, so translucent ones would add up to uneven opacity. They are drawn
    // opaque into a separate buffer, which applyBorderTransparency then fades as a whole.
    platform::BitmapData& target = _hasBorderAlpha && _borderPixels ? *_borderPixels : *graphic->bitmap;
    auto copyAt = [&](double dx, double dy) {
        // Offsets accumulate: each one counts from the previous stamp, not from the text's origin.
        // Every style must therefore move the matrix back before the fill is drawn.
        _matrix.translate(dx, dy);
        drawTextFieldTo(target);
    };
    switch (borderStyle) {
        case FlxTextBorderStyle::SHADOW:
            // Size 2 at quality 1 stamps at (1, 1) and (2, 2), which gives a solid diagonal trail.
            for (int32_t i = 0; i < iterations; ++i) copyAt(delta, delta);
            // With a shadow offset of (1, 1) this undoes the whole trail, since the steps add up
            // to borderSize.
            _matrix.translate(-shadowOffset->get_x() * borderSize, -shadowOffset->get_y() * borderSize);
            break;
        case FlxTextBorderStyle::OUTLINE: {
            double d = delta;
            // Each round walks a square ring: (-d, -d), (0, -d), (d, -d), (d, 0), (d, d), (0, d),
            // (-d, d), (-d, 0). The closing translate by d returns to the origin, and the next
            // ring is wider by delta.
            for (int32_t i = 0; i < iterations; ++i) {
                copyAt(-d, -d);  // upper-left
                copyAt(d, 0);    // upper-middle
                copyAt(d, 0);    // upper-right
                copyAt(0, d);    // middle-right
                copyAt(0, d);    // lower-right
                copyAt(-d, 0);   // lower-middle
                copyAt(-d, 0);   // lower-left
                copyAt(0, -d);   // middle-left
                _matrix.translate(d, 0);
                d += delta;
            }
            break;
        }
        case FlxTextBorderStyle::OUTLINE_FAST: {
            double d = delta;
            // Stamps just the four corners of each ring, half the draws of OUTLINE. The last
            // corner is (-d, d), so the closing translate by (d, -d) returns to the origin.
            for (int32_t i = 0; i < iterations; ++i) {
                copyAt(-d, -d);     // upper-left
                copyAt(2 * d, 0);   // upper-right
                copyAt(0, 2 * d);   // lower-right
                copyAt(-2 * d, 0);  // lower-left
                _matrix.translate(d, -d);
                d += delta;
            }
            break;
        }
        default:
            break;
    }
}

void FlxText::applyBorderTransparency() {
    if (!_hasBorderAlpha || !_borderPixels) return;
    if (!_borderColorTransform) _borderColorTransform = std::make_shared<platform::ColorTransform>();
    // The alpha byte becomes a factor between 0 and 1, applied once to the finished buffer.
    _borderColorTransform->alphaMultiplier = (borderColor.bits() >> 24) / 255.0;
    _borderPixels->colorTransform(_borderPixels->rect(), *_borderColorTransform);
    graphic->bitmap->draw(*_borderPixels);
}

// ---- range formats ----

void FlxText::applyFormats(TextFormat& formatAdjusted, bool useBorderColor) {
    if (!textField) return;
    // The whole field gets the base format first, which wipes the range colours left by the
    // previous pass. Ranges are then laid over it.
    copyTextFormat(_defaultFormat, formatAdjusted, false);
    formatAdjusted.color =
        useBorderColor ? std::optional<uint32_t>(borderColor.bits() & 0xFFFFFFu) : _defaultFormat.color;
    textField->setTextFormat(formatAdjusted);
    const int32_t length = textField->get_length();
    for (const FlxTextFormatRange& r : _formatRanges) {
        // Sorted by start: nothing after this one starts inside the text.
        if (r.range.start > length - 1) break;
        // _rangeFormat is reused for every range. Alignment is taken from the text as a whole,
        // since the range copy below leaves it out.
        _rangeFormat.align = formatAdjusted.align;
        copyTextFormat(r.format->format, _rangeFormat, false);
        _rangeFormat.color = useBorderColor
                                 ? std::optional<uint32_t>(r.format->borderColor.bits() & 0xFFFFFFu)
                                 : r.format->format.color;
        // The end is exclusive and cut to the text: a range 3 to 100 on ten characters covers 3 to
        // 10. Where ranges overlap, the one applied later wins.
        textField->setTextFormat(_rangeFormat, r.range.start, std::min(r.range.end, length));
    }
}

FlxText& FlxText::addFormat(const FlxTextFormatPtr& format, int32_t start, int32_t end) {
    _formatRanges.emplace_back(format, start, end);
    // A stable sort keeps ranges with equal starts in the order they were added, so the newer one
    // is applied last and shows.
    std::stable_sort(_formatRanges.begin(), _formatRanges.end(),
                     [](const FlxTextFormatRange& a, const FlxTextFormatRange& b) {
                         return a.range.start < b.range.start;
                     });
    _regen = true;
    return *this;
}

FlxText& FlxText::removeFormat(const FlxTextFormatPtr& format, std::optional<int32_t> start,
                               std::optional<int32_t> end) {
    // Walking backwards lets an entry be erased without shifting the ones still to be visited.
    for (size_t n = _formatRanges.size(); n-- > 0;) {
        if (_formatRanges[n].format != format) continue;
        // Unless both bounds are given, every entry holding this format goes. Entries match by
        // pointer, so an equal but separate format object does not count.
        if (!start || !end) {
            _formatRanges.erase(_formatRanges.begin() + static_cast<std::ptrdiff_t>(n));
            continue;
        }
        const int32_t s = _formatRanges[n].range.start, e = _formatRanges[n].range.end;
        // Bounds that merely touch do not overlap: for an entry 2 to 10, removing 10 to 12 changes
        // nothing.
        if (*start >= e || *end <= s) continue;
        // A cut strictly inside splits the entry: removing 4 to 6 from 2 to 10 leaves 2 to 4 and 6
        // to 10.
        if (s < *start && *end < e) {
            // Ends are exclusive, so the tail starts at End itself. It sorts after index n, so
            // the backward walk does not meet it and the entry keeps its index.
            addFormat(format, *end, e);
            _formatRanges[n].range.end = *start;
        } else if (*start <= s && *end < e) {
            _formatRanges[n].range.start = *end;
        } else if (s < *start && e <= *end) {
            // The cut reaches the end of the entry, so only its head stays: removing 6 to 12 from
            // 2 to 10 leaves 2 to 6.
            _formatRanges[n].range.end = *start;
        } else {
            _formatRanges.erase(_formatRanges.begin() + static_cast<std::ptrdiff_t>(n));
        }
    }
    _regen = true;
    return *this;
}

FlxText& FlxText::clearFormats() {
    _formatRanges = {};
    // Emptying the list does not restyle the field, so the default format is laid over the
    // characters again; this also requests the redraw.
    updateDefaultFormat();
    return *this;
}

FlxText& FlxText::applyMarkup(const std::string& input,
                              const std::vector<FlxTextFormatMarkerPairPtr>& rules) {
    // Without rules the call does nothing: the present text and its formats stay.
    if (rules.empty()) return *this;
    // Ranges from earlier markup hold positions in the old text and must not carry over to the new
    // one.
    clearFormats();

    // Positions are counted in code points, not bytes, so a letter that takes two bytes in UTF-8
    // advances them by one.
    std::vector<uint32_t> in;
    platform::text::decodeUtf8(input, in);
    std::vector<std::vector<uint32_t>> markers(rules.size());
    for (size_t r = 0; r < rules.size(); ++r)
        if (rules[r] && rules[r]->marker) platform::text::decodeUtf8(*rules[r]->marker, markers[r]);

    auto matchesAt = [](const std::vector<uint32_t>& s, size_t k, const std::vector<uint32_t>& m) {
        // The length test comes first and keeps the comparison from reading past the end.
        return k + m.size() <= s.size() &&
               std::equal(m.begin(), m.end(), s.begin() + static_cast<std::ptrdiff_t>(k));
    };

    // Blocks between pairs of markers, in positions of the input as given.
    std::vector<int32_t> starts, ends;
    // Parallel to starts and ends: entry i of the three lists describes one block, and this one
    // tells which rule made it.
    std::vector<size_t> blockRule;
    for (size_t r = 0; r < rules.size(); ++r) {
        const auto& rule = rules[r];
        // An empty marker would match everywhere and mark nothing sensible: skipped as missing.
        if (!rule || !rule->marker || !rule->format || markers[r].empty()) continue;
        bool open = false, found = false;
        for (size_t k = 0; k < in.size(); ++k) {
            if (!matchesAt(in, k, markers[r])) continue;
            found = true;
            // Opening and closing markers look the same, so occurrences of a rule's marker
            // alternate between the two roles.
            if (!open) {
                starts.push_back(static_cast<int32_t>(k));
                blockRule.push_back(r);
            } else {
                ends.push_back(static_cast<int32_t>(k));
            }
            open = !open;
        }
        // A marker left open still gets an entry, which keeps the lists equally long. The value -1
        // stands for no closing marker.
        if (open) ends.push_back(-1);
        (void)found;
    }

    // The text without markers: each rule's occurrences go, left to right, rule by rule.
    std::vector<uint32_t> cleaned = in, next;
    for (size_t r = 0; r < rules.size(); ++r) {
        const auto& m = markers[r];
        if (!rules[r] || m.empty()) continue;
        next.clear();
        for (size_t k = 0; k < cleaned.size();) {
            if (matchesAt(cleaned, k, m)) {
                k += m.size();
            } else {
                next.push_back(cleaned[k++]);
            }
        }
        cleaned.swap(next);
    }

    // Move the positions onto the cleaned text; each step reads what the steps before it left.
    for (size_t i = 0; i < starts.size(); ++i) {
        // Example: "a*b*c" with marker "*" starts at 1 and ends at 3. Removing the opening marker
        // moves the end to 2, nothing lies beyond that, and the block 1 to 2 of "abc" is "b".
        const int32_t len = static_cast<int32_t>(markers[blockRule[i]].size());
        const int32_t p = starts[i];
        for (size_t j = 0; j < starts.size(); ++j) {
            // The test is strict because a marker's own position stays valid: once it is removed,
            // the character behind it stands there. An end of -1 is below every position and is
            // never moved.
            if (starts[j] > p) starts[j] -= len;
            if (ends[j] > p) ends[j] -= len;
        }
        // Read after the shift above, so that it is in the same coordinates as the positions it is
        // compared with.
        const int32_t q = ends[i];
        if (q != -1) {
            for (size_t j = 0; j < starts.size(); ++j) {
                if (starts[j] > q) starts[j] -= len;
                if (ends[j] > q) ends[j] -= len;
            }
        }
    }

    std::string out;
    platform::text::encodeUtf8(cleaned.data(), cleaned.size(), out);
    set_text(out);
    // Just records the ranges; the field is styled with them in the next regenGraphic, when the
    // cleaned text is already in place.
    for (size_t i = 0; i < starts.size(); ++i) addFormat(rules[blockRule[i]]->format, starts[i], ends[i]);
    return *this;
}

}  // namespace flixel::text
