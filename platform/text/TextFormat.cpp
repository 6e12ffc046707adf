/*
 * Fills in and combines text formats whose attributes may each be unset. The constructor takes the
 * attributes up to leading; letterSpacing, blockIndent, bullet, kerning and tabStops start unset
 * and are assigned afterwards. merge() then lays one format over another.
 */
#include "platform/text/TextFormat.h"

#include <utility>

namespace platform {

TextFormat::TextFormat(std::optional<std::string> font_, std::optional<double> size_,
                       std::optional<uint32_t> color_, std::optional<bool> bold_, std::optional<bool> italic_,
                       std::optional<bool> underline_, std::optional<std::string> url_,
                       std::optional<std::string> target_, std::optional<TextFormatAlign> align_,
                       std::optional<double> leftMargin_, std::optional<double> rightMargin_,
                       std::optional<double> indent_, std::optional<double> leading_)
    : font(std::move(font_)),
      size(size_),
      color(color_),
      bold(bold_),
      italic(italic_),
      underline(underline_),
      url(std::move(url_)),
      target(std::move(target_)),
      align(align_),
      leftMargin(leftMargin_),
      rightMargin(rightMargin_),
      indent(indent_),
      leading(leading_) {}

// Each test asks whether the optional holds a value, not what the value is, so a bold of false or
// a size of 0 in o still overwrites. Merging can therefore never unset an attribute. A new
// attribute needs its own line here, while the defaulted operator== picks it up by itself.
void TextFormat::merge(const TextFormat& o) {
    if (o.font) font = o.font;
    if (o.size) size = o.size;
    if (o.color) color = o.color;
    if (o.bold) bold = o.bold;
    if (o.italic) italic = o.italic;
    if (o.underline) underline = o.underline;
    if (o.url) url = o.url;
    if (o.target) target = o.target;
    if (o.align) align = o.align;
    if (o.leftMargin) leftMargin = o.leftMargin;
    if (o.rightMargin) rightMargin = o.rightMargin;
    if (o.indent) indent = o.indent;
    if (o.leading) leading = o.leading;
    if (o.letterSpacing) letterSpacing = o.letterSpacing;
    if (o.blockIndent) blockIndent = o.blockIndent;
    if (o.bullet) bullet = o.bullet;
    if (o.kerning) kerning = o.kerning;
    // The list is replaced whole, not joined.
    if (o.tabStops) tabStops = o.tabStops;
}

}  // namespace platform
