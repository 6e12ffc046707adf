// The tooltip's style operations: fixing a look against defaults and the built-in values,
// copying one, and filling the gaps of font definitions and text formats.
#include "engine/addons/ui/FlxUITooltip.h"
#include "platform/text/TextFormat.h"

namespace flixel::addons::ui {

const std::string FlxUITooltip::DEFAULT_ARROW = "flixel/flixel-ui/img/tooltip_arrow.png";

namespace {

// Each call builds a new definition, so a title and a body that both fall back here can be changed
// apart.
FontDefPtr builtInFont() {
    platform::TextFormat format;
    format.size = 8;
    format.color = 0xFF000000u;
    return std::make_shared<FontDef>("", "", "", format);
}

BorderDefPtr builtInBorder() {
    return std::make_shared<BorderDef>(text::FlxTextBorderStyle::NONE, util::FlxColor(0u), 0, 1);
}

using Number = std::optional<double>;

// isSet decides what counts as a missing number, so number fields come here and not to take. An
// unset source leaves the gap for the next one.
void takeNumber(Number& field, const Number& from) {
    if (!TooltipStyleDef::isSet(field)) field = from;
}

// For an optional the test asks whether a value is present, not what it is: an auto-size flag of
// false survives a default of true. A pointer is shared, not cloned.
template <class T>
void take(T& field, const T& from) {
    if (!field) field = from;
}

void fillFont(const FontDefPtr& target, const FontDefPtr& source) {
    // After take, a style without a font of its own holds the defaults' very object, which has
    // nothing to gain from itself. A separate object is the style's own, and its gaps are filled
    // in place.
    if (!target || !source || target == source) return;
    FlxUITooltip::fillFontDefNulls(*target, *source);
    // A font definition always carries a format here.
    FlxUITooltip::fillFormatNulls(target->format, source->format);
}

}  // namespace

// The style's own value wins, then the defaults, then the built-ins: a border size unset in the
// style and 2 in the defaults ends as 2, and unset in both as 1. The caller's object is changed
// and returned; a null style gets a new one. Pointers taken from the defaults stay shared with
// them, so clone a fixed style before altering its fonts, borders or offsets.
TooltipStyleDefPtr FlxUITooltip::styleFix(TooltipStyleDefPtr style, const TooltipStyleDefPtr& defaults) {
    if (!style) style = std::make_shared<TooltipStyleDef>();
    TooltipStyleDef& s = *style;
    if (defaults) {
        const TooltipStyleDef& d = *defaults;
        take(s.titleFormat, d.titleFormat);
        take(s.bodyFormat, d.bodyFormat);
        take(s.titleBorder, d.titleBorder);
        take(s.bodyBorder, d.bodyBorder);
        take(s.titleOffset, d.titleOffset);
        take(s.bodyOffset, d.bodyOffset);
        take(s.background, d.background);
        take(s.borderColor, d.borderColor);
        take(s.arrow, d.arrow);
        takeNumber(s.borderSize, d.borderSize);
        takeNumber(s.titleWidth, d.titleWidth);
        takeNumber(s.bodyWidth, d.bodyWidth);
        take(s.autoSizeHorizontal, d.autoSizeHorizontal);
        take(s.autoSizeVertical, d.autoSizeVertical);
        takeNumber(s.leftPadding, d.leftPadding);
        takeNumber(s.rightPadding, d.rightPadding);
        takeNumber(s.topPadding, d.topPadding);
        takeNumber(s.bottomPadding, d.bottomPadding);
        fillFont(s.titleFormat, d.titleFormat);
        fillFont(s.bodyFormat, d.bodyFormat);
    }
    // The built-in font replaces only a definition that is wholly absent; one that exists keeps
    // the gaps the defaults left.
    if (!s.titleFormat) s.titleFormat = builtInFont();
    if (!s.bodyFormat) s.bodyFormat = builtInFont();
    if (!s.titleBorder) s.titleBorder = builtInBorder();
    if (!s.bodyBorder) s.bodyBorder = builtInBorder();
    if (!s.titleOffset) s.titleOffset = math::FlxPoint::make(0, 0);
    if (!s.bodyOffset) s.bodyOffset = math::FlxPoint::make(0, 0);
    take(s.background, std::optional<util::FlxColor>(util::FlxColor(0x00FFFFCAu)));
    take(s.borderColor, std::optional<util::FlxColor>(util::FlxColor(0xFF000000u)));
    take(s.arrow, std::optional<std::string>(DEFAULT_ARROW));
    takeNumber(s.borderSize, 1);
    takeNumber(s.titleWidth, 100);
    takeNumber(s.bodyWidth, 100);
    take(s.autoSizeHorizontal, std::optional<bool>(true));
    take(s.autoSizeVertical, std::optional<bool>(true));
    takeNumber(s.leftPadding, 0);
    takeNumber(s.rightPadding, 0);
    takeNumber(s.topPadding, 0);
    takeNumber(s.bottomPadding, 0);
    return style;
}

// Gaps are copied as gaps, so the copy can still take defaults in styleFix. A field added to
// TooltipStyleDef needs a line here too, or copies lose it.
TooltipStyleDefPtr FlxUITooltip::cloneStyle(const TooltipStyleDef& s) {
    auto c = std::make_shared<TooltipStyleDef>();
    c->titleFormat = s.titleFormat ? s.titleFormat->clone() : nullptr;
    c->bodyFormat = s.bodyFormat ? s.bodyFormat->clone() : nullptr;
    c->titleOffset =
        s.titleOffset ? math::FlxPoint::make(s.titleOffset->get_x(), s.titleOffset->get_y()) : nullptr;
    c->bodyOffset =
        s.bodyOffset ? math::FlxPoint::make(s.bodyOffset->get_x(), s.bodyOffset->get_y()) : nullptr;
    c->titleBorder = s.titleBorder ? s.titleBorder->clone() : nullptr;
    c->bodyBorder = s.bodyBorder ? s.bodyBorder->clone() : nullptr;
    c->borderSize = s.borderSize;
    c->titleWidth = s.titleWidth;
    c->bodyWidth = s.bodyWidth;
    c->background = s.background;
    c->borderColor = s.borderColor;
    c->arrow = s.arrow;
    c->autoSizeVertical = s.autoSizeVertical;
    c->topPadding = s.topPadding;
    c->bottomPadding = s.bottomPadding;
    c->leftPadding = s.leftPadding;
    c->rightPadding = s.rightPadding;
    c->autoSizeHorizontal = s.autoSizeHorizontal;
    return c;
}

// Size 0 and empty text count as missing: against a source size of 12, a target of 0 becomes 12
// and a target of 10 stays.
void FlxUITooltip::fillFontDefNulls(FontDef& target, const FontDef& source) {
    if (target.get_size() == 0) target.set_size(source.get_size());
    if (target.name.empty()) target.name = source.name;
    if (target.file.empty()) target.file = source.file;
    if (target.extension.empty()) target.extension = source.extension;
    if (!target.border && source.border) target.border = source.border->clone();
}

// Each property is judged alone, so a format that sets only its font keeps it and takes the rest
// from the source.
void FlxUITooltip::fillFormatNulls(platform::TextFormat& t, const platform::TextFormat& s) {
    take(t.align, s.align);
    take(t.blockIndent, s.blockIndent);
    take(t.bold, s.bold);
    take(t.bullet, s.bullet);
    take(t.color, s.color);
    take(t.font, s.font);
    take(t.indent, s.indent);
    take(t.italic, s.italic);
    take(t.kerning, s.kerning);
    take(t.leading, s.leading);
    take(t.leftMargin, s.leftMargin);
    take(t.letterSpacing, s.letterSpacing);
    take(t.rightMargin, s.rightMargin);
    take(t.size, s.size);
    take(t.tabStops, s.tabStops);
    take(t.target, s.target);
    take(t.underline, s.underline);
    take(t.url, s.url);
}

}  // namespace flixel::addons::ui
