/*
 * Keeps a text with one style index per character, lays it out into lines and placed glyphs, and
 * draws those glyphs into bitmaps. Setters change the text, styles or box and mark the layout
 * stale; the work is done by the next getter or drawing call, which passes through ensureLayout
 * first. Layout resolves styles to font atlases, measures advances, breaks lines, sizes the box
 * and then places glyphs. Drawing reads positions from that result but colours from the current
 * styles. A version number tells the cached bitmap when it must be redrawn.
 */
#include "platform/text/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/display/ArgbPixel.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BoundsUtil.h"
#include "platform/text/Font.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/Utf8.h"

namespace platform {

namespace {

bool isBreak(uint32_t c) {
    return c == '\n' || c == '\r' || c == 0x2029;
}
bool isSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Clamping comes before rounding so that the result fits an int32_t. Halves round away from zero:
// 2.5 gives 3 and -2.5 gives -3. NaN and infinities become 0.
int32_t toPixels(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int32_t>(std::lround(std::clamp(v, -1e6, 1e6)));
}

// Composites colour `rgb` at alpha `a` over a straight-alpha pixel.
inline void cover(uint32_t& d, uint32_t rgb, uint32_t a) {
    if (a == 0) return;
    const uint32_t da = d >> 24;
    // A fully opaque source hides what lies below, and a fully transparent pixel has no colour
    // worth mixing in, so both cases simply store the source.
    if (a == 255 || da == 0) {
        d = (a << 24) | rgb;
        return;
    }
    if ((d & 0xFFFFFFu) == rgb) {
        // Same colour underneath, as where border copies overlap: only the alpha grows.
        d = ((a * 255 + da * (255 - a) + 127) / 255 << 24) | rgb;
        return;
    }
    d = BitmapData::blendOver((a << 24) | rgb, d);
}

}  // namespace

// Font names as small numbers, so styles compare and copy without strings. Names are few and are
// kept for the life of the process.
static std::vector<std::string>& fontNames() {
    // Ids are positions in this vector, so "_sans" is 0 and names must not be removed or
    // reordered.
    static std::vector<std::string> names{"_sans"};
    return names;
}

uint32_t TextField::internFont(const std::string& name) {
    auto& names = fontNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<uint32_t>(i);
    names.push_back(name);
    return static_cast<uint32_t>(names.size() - 1);
}

// The id must come from internFont, as no range is checked. The reference holds only until a new
// name is interned, since that may move the strings.
const std::string& TextField::fontName(uint32_t id) {
    return fontNames()[id];
}

TextField::TextField() {
    Style base;
    base.font = internFont("_sans");
    // Index 0 must exist from the start: layout falls back on styles_[0] when there are no
    // characters.
    styles_.push_back(base);
    defaultFormat_ =
        TextFormat("_sans", 12, 0x000000, false, false, false, "", "", TextFormatAlign::LEFT, 0, 0, 0, 0);
    // With this every character built from the default format has a definite letter spacing, and
    // getTextFormat on an empty field reports one.
    defaultFormat_.letterSpacing = 0;
}

TextField::~TextField() = default;

// ---- text and formats ----

void TextField::changed(bool layout) {
    // The version rises even when only colours change, because renderedBitmap compares it to
    // decide whether its pixels are still current.
    ++version_;
    if (layout) layoutDirty_ = true;
}

// Compares the fields that measuring, line breaking and alignment read. setTextFormat uses the
// result to tell a change of layout from a change of look.
bool TextField::sameLayout(const Style& a, const Style& b) {
    return a.font == b.font && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
           a.align == b.align && a.leftMargin == b.leftMargin && a.rightMargin == b.rightMargin &&
           a.indent == b.indent && a.leading == b.leading && a.letterSpacing == b.letterSpacing;
}

// Fields the format leaves empty keep the style's value, so a format holding only a colour changes
// nothing else. The top byte of a colour is dropped, as styles hold plain RGB and drawing adds the
// alpha.
void TextField::applyTo(Style& s, const TextFormat& f) {
    if (f.font) s.font = internFont(*f.font);
    if (f.size) s.size = *f.size;
    if (f.color) s.color = *f.color & 0xFFFFFFu;
    if (f.bold) s.bold = *f.bold;
    if (f.italic) s.italic = *f.italic;
    if (f.underline) s.underline = *f.underline;
    if (f.url) s.url = *f.url;
    if (f.target) s.target = *f.target;
    if (f.align) s.align = *f.align;
    if (f.leftMargin) s.leftMargin = *f.leftMargin;
    if (f.rightMargin) s.rightMargin = *f.rightMargin;
    if (f.indent) s.indent = *f.indent;
    if (f.leading) s.leading = *f.leading;
    if (f.letterSpacing) s.letterSpacing = *f.letterSpacing;
}

// Returns the index of an equal style or adds a new one, so two equal styles share an index and
// comparing indexes is enough to find runs.
uint16_t TextField::internStyle(const Style& s) {
    for (size_t i = 0; i < styles_.size(); ++i) {
        const Style& o = styles_[i];
        if (o.color == s.color && o.underline == s.underline && sameLayout(o, s) && o.url == s.url &&
            o.target == s.target)
            return static_cast<uint16_t>(i);
    }
    // Indexes are stored in 16 bits, so unused styles are cleared out before the list outgrows
    // them. This renumbers charStyle_, and any index held from before is then stale.
    if (styles_.size() >= 0xFFFF) compactStyles();
    styles_.push_back(s);
    // The copy may carry the pointers of the style it was made from, which had another font or
    // size. Null pointers make layout resolve this style afresh.
    styles_.back().face = nullptr;
    styles_.back().atlas = nullptr;
    return static_cast<uint16_t>(styles_.size() - 1);
}

void TextField::compactStyles() {
    // Keeps only the styles characters still use (index 0, the default, always stays first).
    std::vector<int32_t> remap(styles_.size(), -1);
    std::vector<Style> kept;
    kept.push_back(styles_[0]);
    remap[0] = 0;
    // The first character to use a style gives it its new number, later ones reuse it. If
    // characters use styles 5, 5, 2, they end up with 1, 1, 2.
    for (uint16_t& cs : charStyle_) {
        if (remap[cs] < 0) {
            remap[cs] = static_cast<int32_t>(kept.size());
            kept.push_back(styles_[cs]);
        }
        cs = static_cast<uint16_t>(remap[cs]);
    }
    styles_ = std::move(kept);
    // Placed glyphs hold raw atlas pointers that the dropped styles' faces may have kept alive, so
    // they must be rebuilt before the next drawing.
    layoutDirty_ = true;
}

void TextField::resetChars(size_t from) {
    // Characters from `from` on take the default format.
    Style d;
    // The default format goes onto a fresh Style, so nothing of the previous characters'
    // formatting carries over.
    applyTo(d, defaultFormat_);
    const uint16_t idx = internStyle(d);
    charStyle_.resize(chars_.size());
    std::fill(charStyle_.begin() + static_cast<std::ptrdiff_t>(from), charStyle_.end(), idx);
}

void TextField::set_text(const std::string& value) {
    if (value == text_ && charStyle_.size() == chars_.size()) {
        // Setting the same text still resets its formats, as a new text would.
        bool uniform = true;
        Style d;
        applyTo(d, defaultFormat_);
        // If colour, underline and the layout fields already match the default, the call changes
        // nothing and the present layout and cached bitmap stay valid.
        for (uint16_t cs : charStyle_) {
            const Style& o = styles_[cs];
            if (!(o.color == d.color && o.underline == d.underline && sameLayout(o, d))) {
                uniform = false;
                break;
            }
        }
        if (uniform) return;
    }
    text_ = value;
    // Cleared first because decodeUtf8 adds to the end of the vector, which appendText relies on.
    chars_.clear();
    text::decodeUtf8(text_, chars_);
    // A field whose text and formats change often would gather styles without end. With charStyle_
    // emptied first, compaction keeps only the default style, and resetChars then adds what the
    // new text needs.
    if (styles_.size() > 64) {
        charStyle_.clear();
        compactStyles();
    }
    resetChars(0);
    changed(true);
}

void TextField::appendText(const std::string& value) {
    if (value.empty()) return;
    text_ += value;
    // Taken before decoding, so that only the added characters get the default format and earlier
    // ones keep theirs.
    const size_t from = chars_.size();
    text::decodeUtf8(value, chars_);
    resetChars(from);
    changed(true);
}

void TextField::set_defaultTextFormat(const TextFormat& format) {
    // Characters already present keep their styles, so no layout is needed; the new defaults apply
    // to text set or appended later.
    defaultFormat_.merge(format);
}

void TextField::setTextFormat(const TextFormat& format, int32_t begin, int32_t end) {
    const int32_t len = get_length();
    if (begin < 0) begin = 0;
    // A negative end, or one past the text, means up to the last character; begin is raised to 0
    // in the same way. An empty range changes nothing.
    if (end < 0 || end > len) end = len;
    if (begin >= end) return;
    bool layoutChanged = false, lookChanged = false;
    // No 16-bit style index equals -1, so the first character always takes the branch below.
    int32_t lastOld = -1;
    uint16_t lastNew = 0;
    for (int32_t i = begin; i < end; ++i) {
        const uint16_t old = charStyle_[size_t(i)];
        // Neighbours with the same old style also share the new one. A run of equal characters
        // therefore needs a single internStyle search.
        if (old != lastOld) {
            Style s = styles_[old];
            applyTo(s, format);
            const bool sameLook = s.color == styles_[old].color && s.underline == styles_[old].underline &&
                                  s.url == styles_[old].url && s.target == styles_[old].target;
            const bool sameLay = sameLayout(s, styles_[old]);
            lastNew = (sameLook && sameLay) ? old : internStyle(s);
            if (!sameLay) layoutChanged = true;
            if (!sameLook) lookChanged = true;
            lastOld = old;
        }
        charStyle_[size_t(i)] = lastNew;
    }
    // A change of colour alone raises the version but keeps the lines and positions already
    // computed.
    if (layoutChanged || lookChanged) changed(layoutChanged);
}

TextFormat TextField::getTextFormat(int32_t begin, int32_t end) const {
    const int32_t len = get_length();
    if (begin < 0) begin = 0;
    if (end < 0 || end > len) end = len;
    TextFormat out;
    const Style* first = nullptr;
    if (begin >= end) {
        if (len == 0) return defaultFormat_;
        // An empty range reports one character, the one at begin or else the last. With 5
        // characters and begin 7, the range becomes 4 to 5.
        begin = std::min(begin, len - 1);
        end = begin + 1;
    }
    first = &styles_[charStyle_[size_t(begin)]];
    out = TextFormat(fontName(first->font), first->size, first->color, first->bold, first->italic,
                     first->underline, first->url, first->target, first->align, first->leftMargin,
                     first->rightMargin, first->indent, first->leading);
    out.letterSpacing = first->letterSpacing;
    // Each field compared here starts with the first character's value and is emptied at the first
    // character that differs. Once empty it stays empty, telling the caller that the range is
    // mixed.
    for (int32_t i = begin + 1; i < end; ++i) {
        const Style& s = styles_[charStyle_[size_t(i)]];
        if (out.font && *out.font != fontName(s.font)) out.font.reset();
        if (out.size && *out.size != s.size) out.size.reset();
        if (out.color && *out.color != s.color) out.color.reset();
        if (out.bold && *out.bold != s.bold) out.bold.reset();
        if (out.italic && *out.italic != s.italic) out.italic.reset();
        if (out.underline && *out.underline != s.underline) out.underline.reset();
        if (out.align && *out.align != s.align) out.align.reset();
        if (out.letterSpacing && *out.letterSpacing != s.letterSpacing) out.letterSpacing.reset();
    }
    return out;
}

uint32_t TextField::get_textColor() const {
    // The first character speaks for the whole text; the default colour is reported only while
    // there is none.
    if (!charStyle_.empty()) return styles_[charStyle_[0]].color;
    return defaultFormat_.color.value_or(0);
}

void TextField::set_textColor(uint32_t rgb) {
    TextFormat f;
    f.color = rgb & 0xFFFFFFu;
    // setTextFormat leaves the defaults alone, so they are set here too; otherwise text added
    // later would come in the old colour.
    defaultFormat_.color = f.color;
    setTextFormat(f);
}

// ---- box ----

double TextField::get_width() const {
    // With autoSize on, layout itself writes width_ and height_, so neither can be read before it
    // has run.
    ensureLayout();
    return width_;
}

void TextField::set_width(double value) {
    // Refused before the clamp below, so that NaN or infinity never reaches the layout arithmetic.
    // Negative widths become 0.
    if (!std::isfinite(value)) return;
    value = std::max(0.0, value);
    if (value == width_) return;
    width_ = value;
    changed(true);
}

double TextField::get_height() const {
    ensureLayout();
    return height_;
}

void TextField::set_height(double value) {
    if (!std::isfinite(value)) return;
    value = std::max(0.0, value);
    if (value == height_) return;
    // While autoSize is on, the next layout replaces this value with the height of the text.
    height_ = value;
    changed(true);
}

double TextField::get_textWidth() const {
    ensureLayout();
    return textWidth_;
}

double TextField::get_textHeight() const {
    ensureLayout();
    return textHeight_;
}

int32_t TextField::get_numLines() const {
    ensureLayout();
    return std::max<int32_t>(1, static_cast<int32_t>(lines_.size()));
}

void TextField::set_wordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    changed(true);
}

void TextField::set_multiline(bool value) {
    if (value == multiline_) return;
    multiline_ = value;
    changed(true);
}

void TextField::set_autoSize(TextFieldAutoSize value) {
    if (value == autoSize_) return;
    autoSize_ = value;
    changed(true);
}

void TextField::set_displayAsPassword(bool value) {
    if (value == displayAsPassword_) return;
    displayAsPassword_ = value;
    changed(true);
}

// ---- layout ----

bool TextField::prefixTextWidths(std::vector<double>& widths, double& height) const {
    ensureLayout();
    const size_t n = chars_.size();
    // One pass of sums is right only for unwrapped text on one line in a single style. Otherwise
    // the result is false and both outputs are left untouched.
    if (n == 0 || wordWrap_ || lines_.size() != 1) return false;
    for (size_t i = 1; i < n; ++i)
        if (charStyle_[i] != charStyle_[0]) return false;
    for (size_t i = 0; i < n; ++i)
        if (isBreak(chars_[i])) return false;
    widths.resize(n);
    // A prefix's width leaves out its trailing spaces, as a line's does.
    int32_t total = 0, visible = 0;
    // widths[i] is the width of characters 0 to i. For "a b" with advances 10, 4 and 10 the widths
    // are 10, 10 and 24: the space counts only once something visible follows it.
    for (size_t i = 0; i < n; ++i) {
        total += advances_[i];
        if (!isSpace(chars_[i])) visible = total;
        widths[i] = visible;
    }
    height = textHeight_;
    return true;
}

void TextField::ensureLayout() const {
    // Const getters may run the layout because it only refreshes cached results. Anything that
    // reads lines_, advances_, placed_ or the box size relies on this call having come first.
    if (layoutDirty_ || fontGeneration_ != Font::generation()) const_cast<TextField*>(this)->layout();
}

void TextField::resolveStyles() {
    for (Style& s : styles_) {
        // The shared pointer keeps the face, and with it the atlas, alive even after the registry
        // has replaced or dropped the font.
        s.face = Font::resolve(fontName(s.font), s.bold, s.italic);
        s.atlas = nullptr;
        if (!s.face) continue;
        const int32_t px = std::clamp(toPixels(s.size), 1, 512);
        // Bold or slant is synthesised only where the face found lacks it: a bold request answered
        // by a regular face is thickened, while a true bold face is used as it is.
        s.atlas = &s.face->atlas(px, s.bold && !s.face->isBold(), s.italic && !s.face->isItalic());
    }
    fontGeneration_ = Font::generation();
}

void TextField::layout() {
    layoutDirty_ = false;
    if (fontGeneration_ != Font::generation()) {
        resolveStyles();
        // No setter ran when the registry changed, so the version is raised here; renderedBitmap
        // would otherwise keep showing the old font.
        ++version_;
    } else {
        // A style with neither face nor atlas was added since the last resolve. Finding one is
        // enough, as resolveStyles handles the whole list.
        for (const Style& s : styles_)
            if (!s.atlas && !s.face) {
                resolveStyles();
                break;
            }
    }
    lines_.clear();
    placed_.clear();
    const size_t n = chars_.size();
    advances_.resize(n);

    // Advances, in whole pixels.
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = displayAsPassword_ ? uint32_t('*') : chars_[i];
        const Style& s = styles_[charStyle_[i]];
        // Breaks take no room even in a single-line field, where they stay inside the line. The
        // test reads the real character, so a password's breaks are not measured as asterisks.
        if (isBreak(chars_[i]) || !s.atlas) {
            advances_[i] = 0;
            continue;
        }
        advances_[i] = s.atlas->glyph(c).advance + toPixels(s.letterSpacing);
    }

    const bool wraps = wordWrap_;
    // Stands in where a line has no character of its own to take a style from, as in an empty
    // field or after a final break.
    const Style& first = n ? styles_[charStyle_[0]] : styles_[0];
    const double boxWidth = width_;

    // Lines: paragraphs at explicit breaks when multiline, then greedy word wrap.
    size_t i = 0;
    // Each round handles one paragraph. "a\n" in a multiline field gives two lines, since the
    // round after the break starts at the end of the text and adds an empty one.
    while (true) {
        size_t paraEnd = i;
        while (paraEnd < n && !(multiline_ && isBreak(chars_[paraEnd]))) ++paraEnd;
        bool firstLine = true;
        size_t lineStart = i;
        while (true) {
            // The style of a line's first character decides its margins, indent and alignment. The
            // indent narrows only the first line of a paragraph.
            const Style& ps = lineStart < n ? styles_[charStyle_[lineStart]] : first;
            const double avail =
                boxWidth - 2 * GUTTER - ps.leftMargin - ps.rightMargin - (firstLine ? ps.indent : 0);
            int32_t x = 0;
            size_t k = lineStart;
            size_t lastBreak = 0;  // index after the spaces of the last break opportunity
            bool haveBreak = false;
            size_t end = paraEnd;
            while (k < paraEnd) {
                const uint32_t c = chars_[k];
                if (isSpace(c)) {
                    // Spaces are taken without checking the room, so they may hang past the edge
                    // instead of starting the next line.
                    x += advances_[k];
                    ++k;
                    while (k < paraEnd && isSpace(chars_[k])) x += advances_[k++];
                    lastBreak = k;
                    haveBreak = true;
                    continue;
                }
                // The test k > lineStart gives every line at least one character. Without it a box
                // narrower than one glyph would never let the loop advance.
                if (wraps && k > lineStart && x + advances_[k] > avail) {
                    // The line ends after its last run of spaces, or inside the word if it had
                    // none. With room for 50 and advances of 10, "abc defg" overflows at "e", so
                    // the line ends at index 4 and "defg" starts the next one.
                    end = haveBreak && lastBreak > lineStart ? lastBreak : k;
                    break;
                }
                x += advances_[k];
                ++k;
            }
            if (k >= paraEnd) end = paraEnd;
            Line line;
            line.start = static_cast<int32_t>(lineStart);
            line.end = static_cast<int32_t>(end);
            line.paragraphEnd = end >= paraEnd;
            // Width without trailing spaces.
            size_t visibleEnd = end;
            while (visibleEnd > lineStart && isSpace(chars_[visibleEnd - 1])) --visibleEnd;
            // Trailing spaces are left out so that centred and right-aligned lines line up by what
            // can be seen.
            int32_t w = 0;
            for (size_t q = lineStart; q < visibleEnd; ++q) w += advances_[q];
            line.width = w;
            // Metrics: the tallest face on the line; an empty line takes the style at its position.
            const size_t metricFrom = lineStart < n ? lineStart : (n ? n - 1 : 0);
            // An empty line has no characters to measure, so the range is widened to one: the
            // break at its position, or the last character when the line follows a final break.
            const size_t metricTo = end > lineStart ? end : std::min(n, metricFrom + 1);
            // With no text at all the second condition allows one pass, which measures the default
            // style; the break at the end of the body stops it there.
            for (size_t q = metricFrom; q < metricTo || (q == metricFrom && n == 0); ++q) {
                const Style& s = n ? styles_[charStyle_[q]] : first;
                if (s.atlas) {
                    line.ascent = std::max(line.ascent, s.atlas->ascent());
                    line.descent = std::max(line.descent, s.atlas->descent());
                }
                line.leading = std::max(line.leading, toPixels(s.leading));
                if (n == 0) break;
            }
            line.x = toPixels(GUTTER + ps.leftMargin + (firstLine ? ps.indent : 0));
            lines_.push_back(line);
            firstLine = false;
            if (end >= paraEnd) break;
            lineStart = end;
        }
        if (paraEnd >= n) break;
        i = paraEnd + 1;
        // "\r\n" is one break.
        if (chars_[paraEnd] == '\r' && i < n && chars_[i] == '\n') ++i;
        if (i > n) break;
    }

    // Size of the text.
    int32_t tw = 0, th = 0;
    for (size_t l = 0; l < lines_.size(); ++l) {
        tw = std::max(tw, lines_[l].width);
        // Leading counts between lines only. Two lines with ascent 10, descent 3 and leading 2
        // make 13 + 2 + 13 = 28.
        th += lines_[l].ascent + lines_[l].descent + (l + 1 < lines_.size() ? lines_[l].leading : 0);
    }
    // An empty field still has one line with metrics, yet its text measures 0 by 0.
    if (n == 0) {
        tw = 0;
        th = 0;
    }
    textWidth_ = tw;
    textHeight_ = th;
    if (autoSize_ != TextFieldAutoSize::NONE) {
        // A wrapping field keeps its width, because the lines were just broken to fit it; only its
        // height follows the text.
        if (!wordWrap_) width_ = tw + 2 * GUTTER;
        height_ = th + 2 * GUTTER;
    }

    // Placement: alignment within the box, then each glyph.
    int32_t y = toPixels(GUTTER);
    for (Line& line : lines_) {
        const Style& ps =
            line.start < static_cast<int32_t>(n) ? styles_[charStyle_[size_t(line.start)]] : first;
        const int32_t right = toPixels(width_ - GUTTER - ps.rightMargin);
        // Computed after autoSize has settled width_. It is negative when the line is wider than
        // the box, and the cases below then leave the line at its left edge.
        const int32_t room = right - line.x - line.width;
        int32_t spaceExtra = 0, spaces = 0;
        switch (ps.align) {
            case TextFormatAlign::CENTER:
                line.x += std::max(0, room) / 2;
                break;
            case TextFormatAlign::RIGHT:
            case TextFormatAlign::END:
                line.x += std::max(0, room);
                break;
            case TextFormatAlign::JUSTIFY:
                // The last line of a paragraph is not stretched, and neither is one that already
                // fills the box.
                if (!line.paragraphEnd && room > 0) {
                    int32_t ve = line.end;
                    while (ve > line.start && isSpace(chars_[size_t(ve - 1)])) --ve;
                    // Only spaces between visible characters share the room. If there are none,
                    // spaces stays 0, which also guards the division further down.
                    for (int32_t q = line.start; q < ve; ++q)
                        if (isSpace(chars_[size_t(q)])) ++spaces;
                    spaceExtra = room;
                }
                break;
            default:
                break;
        }
        line.y = y;
        // Glyphs of different sizes on a line share this baseline, set by the tallest ascent among
        // them.
        const int32_t baseline = y + line.ascent;
        int32_t x = line.x;
        int32_t spacesSeen = 0;
        for (int32_t q = line.start; q < line.end; ++q) {
            const size_t qi = size_t(q);
            const Style& s = styles_[charStyle_[qi]];
            if (s.atlas && !isBreak(chars_[qi])) {
                // Copied, since a reference into the atlas holds only until another glyph is
                // rasterised.
                const text::Glyph g = s.atlas->glyph(displayAsPassword_ ? uint32_t('*') : chars_[qi]);
                // A space has no pixels, but under an underlined style it needs an entry, because
                // renderInto draws underlines from placed_.
                if (g.width > 0 || s.underline) {
                    Placed p;
                    p.x = x;
                    p.y = baseline;
                    p.advance = advances_[qi];
                    p.index = q;
                    p.atlas = s.atlas;
                    p.width = g.width;
                    p.height = g.height;
                    p.left = g.left;
                    p.top = g.top;
                    p.atlasX = g.atlasX;
                    p.atlasY = g.atlasY;
                    placed_.push_back(p);
                }
            }
            x += advances_[qi];
            // With room 10 and 3 spaces, the spaces grow by 4, 3 and 3, so the stretched line ends
            // exactly at the right edge.
            if (spaces > 0 && isSpace(chars_[qi])) {
                // Spread the room over the spaces, the remainder to the first ones.
                x += spaceExtra / spaces + (spacesSeen < spaceExtra % spaces ? 1 : 0);
                ++spacesSeen;
            }
        }
        y += line.ascent + line.descent + line.leading;
    }
}

// ---- drawing ----

void TextField::renderInto(BitmapData& target, int32_t ox, int32_t oy, const ColorTransform& ct,
                           std::optional<BlendMode> blendMode, const Rectangle* clipRect) const {
    ensureLayout();
    if (placed_.empty() || target.width() == 0 || target.height() == 0) return;
    // Visible area: the target, the field's box and the clip.
    int32_t x0 = std::max(0, ox), y0 = std::max(0, oy);
    // Rounded up so that a partly covered last column is still drawn: a width of 20.4 allows 21
    // columns.
    int32_t x1 = std::min(target.width(), ox + static_cast<int32_t>(std::ceil(width_)));
    int32_t y1 = std::min(target.height(), oy + static_cast<int32_t>(std::ceil(height_)));
    if (clipRect) {
        x0 = std::max(x0, static_cast<int32_t>(std::floor(clipRect->x)));
        y0 = std::max(y0, static_cast<int32_t>(std::floor(clipRect->y)));
        // Both clip edges round down, so two clips that meet at 2.5 share no column: the first
        // ends before column 2 and the second starts there.
        x1 = std::min(x1, static_cast<int32_t>(std::floor(clipRect->x + clipRect->width)));
        y1 = std::min(y1, static_cast<int32_t>(std::floor(clipRect->y + clipRect->height)));
    }
    if (x0 >= x1 || y0 >= y1) return;

    // The colour transform is applied once per style here rather than once per pixel below.
    styleArgb_.resize(styles_.size());
    const bool identity = ct.isIdentity();
    for (size_t i = 0; i < styles_.size(); ++i) {
        const uint32_t c = 0xFF000000u | styles_[i].color;
        styleArgb_[i] = identity ? c : ct.apply(c);
    }
    const bool normal = !blendMode || *blendMode == BlendMode::NORMAL || *blendMode == BlendMode::LAYER;
    uint32_t* px = target.mutablePixels();
    const int32_t tw = target.width();
    const bool opaqueTarget = !target.transparent();

    auto put = [&](int32_t x, int32_t y, uint32_t argb, uint32_t coverage) {
        // Scales the style's alpha by the glyph's coverage, rounding to nearest: 128 of 128 gives
        // 16511 / 255, which is 64.
        const uint32_t a = (coverage * (argb >> 24) + 127) / 255;
        uint32_t& d = px[size_t(y) * size_t(tw) + size_t(x)];
        if (normal) {
            cover(d, argb & 0xFFFFFFu, a);
        } else if (a != 0) {
            d = BitmapData::blend((a << 24) | (argb & 0xFFFFFFu), d, blendMode);
        }
        // A target without transparency must keep its alpha at 255, whatever the blend above
        // produced.
        if (opaqueTarget) d |= 0xFF000000u;
    };

    for (const Placed& p : placed_) {
        // The style is looked up now and not at layout, so a colour change shows without a new
        // layout. Such a new style may have no atlas yet, which is why the code below uses the one
        // stored in p.
        const uint16_t si = charStyle_[size_t(p.index)];
        const Style& s = styles_[si];
        const uint32_t argb = styleArgb_[si];
        if ((argb >> 24) == 0) continue;
        if (p.width > 0) {
            // Fetched for each glyph, because several atlases may be in use and a sheet's memory
            // can move when it grows.
            const uint8_t* sheet = p.atlas->coverage();
            // p.y is the baseline and top counts rows above it, so with baseline 20 and top 9 the
            // glyph starts at row 11.
            const int32_t gx = ox + p.x + p.left, gy = oy + p.y - p.top;
            const int32_t cx0 = std::max(gx, x0), cx1 = std::min(gx + p.width, x1);
            const int32_t cy0 = std::max(gy, y0), cy1 = std::min(gy + p.height, y1);
            // Each row starts at the first column drawn, so the pointer never leaves the sheet.
            for (int32_t y = cy0; cx0 < cx1 && y < cy1; ++y) {
                const uint8_t* row = sheet + size_t(p.atlasY + (y - gy)) * text::GlyphAtlas::kWidth +
                                     size_t(p.atlasX + (cx0 - gx));
                for (int32_t x = cx0; x < cx1; ++x) {
                    const uint32_t c = row[x - cx0];
                    if (c) put(x, y, argb, c);
                }
            }
        }
        if (s.underline) {
            // The line is one pixel high, half the descent below the baseline but at least one
            // row: a descent of 5 puts it 2 rows down.
            const int32_t uy = oy + p.y + std::max(1, p.atlas->descent() / 2);
            if (uy >= y0 && uy < y1)
                for (int32_t x = std::max(x0, ox + p.x); x < std::min(x1, ox + p.x + p.advance); ++x)
                    put(x, uy, argb, 255);
        }
    }
    target.touch();
}

void TextField::drawToBitmap(BitmapData& target, const Matrix& m, const ColorTransform& ct,
                             std::optional<BlendMode> blendMode, const Rectangle* clipRect,
                             bool smoothing) const {
    ensureLayout();
    if (placed_.empty()) return;
    // A pure move can be drawn directly, at the nearest whole pixel, which keeps glyph edges
    // sharp. The limit of 1e8 keeps the rounded offsets within int32_t.
    if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && std::isfinite(m.tx) && std::isfinite(m.ty) &&
        std::fabs(m.tx) < 1e8 && std::fabs(m.ty) < 1e8) {
        renderInto(target, static_cast<int32_t>(std::lround(m.tx)), static_cast<int32_t>(std::lround(m.ty)),
                   ct, blendMode, clipRect);
        return;
    }
    // Any other transform: draw at 1:1 into a scratch bitmap, then that bitmap through the matrix.
    const int32_t w = std::clamp(static_cast<int32_t>(std::ceil(width_)), 0, BitmapData::kMaxSide);
    const int32_t h = std::clamp(static_cast<int32_t>(std::ceil(height_)), 0, BitmapData::kMaxSide);
    // Multiplied in 64 bits, since the product of two sides could overflow 32.
    if (w == 0 || h == 0 || int64_t(w) * h > BitmapData::kMaxPixels) return;
    // The scratch bitmap is kept between calls and only cleared when its size still fits. Clearing
    // matters because renderInto draws over what is there.
    if (!scratch_ || scratch_->width() != w || scratch_->height() != h)
        scratch_ = std::make_shared<BitmapData>(w, h, true, 0);
    else
        scratch_->fillRect(scratch_->rect(), 0);
    // Drawn with no colour transform, blend or clip, because the call below applies them; using
    // them here as well would apply them twice.
    renderInto(*scratch_, 0, 0, ColorTransform(), std::nullopt, nullptr);
    scratch_->drawToBitmap(target, m, ct, blendMode, clipRect, smoothing);
}

void TextField::collectBounds(const Matrix& m, std::optional<Rectangle>& r) const {
    ensureLayout();
    if (width_ <= 0 || height_ <= 0) return;
    // The box counts, not the glyphs, so an empty field with a size still has bounds.
    extendBounds(r, m, Rectangle(0, 0, width_, height_));
}

const std::shared_ptr<BitmapData>& TextField::renderedBitmap() const {
    // Must come before the size and version are read: layout can change the box, and raises the
    // version when the registered fonts have changed.
    ensureLayout();
    const int32_t w = std::clamp(static_cast<int32_t>(std::ceil(width_)), 0, BitmapData::kMaxSide);
    const int32_t h = std::clamp(static_cast<int32_t>(std::ceil(height_)), 0, BitmapData::kMaxSide);
    if (w == 0 || h == 0 || int64_t(w) * h > BitmapData::kMaxPixels) {
        rendered_.reset();
        return rendered_;
    }
    if (rendered_ && renderedVersion_ == version_ && rendered_->width() == w && rendered_->height() == h)
        return rendered_;
    // While the size stays the same the same bitmap object is redrawn, so callers still holding it
    // see the new text. A new size gives a new object.
    if (!rendered_ || rendered_->width() != w || rendered_->height() != h)
        rendered_ = std::make_shared<BitmapData>(w, h, true, 0);
    else
        rendered_->fillRect(rendered_->rect(), 0);
    renderInto(*rendered_, 0, 0, ColorTransform(), std::nullopt, nullptr);
    renderedVersion_ = version_;
    return rendered_;
}

}  // namespace platform
