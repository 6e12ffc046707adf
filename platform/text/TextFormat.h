#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/TextFormatAlign.h"

namespace platform {

// The look of a span of text. Every attribute may be unset: applied to text, an unset attribute
// leaves the text's own value alone. `size` is in pixels; `color` is RGB (bits above the low 24 are ignored
// when drawing).
class TextFormat {
public:
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::string> url;
    std::optional<std::string> target;
    std::optional<TextFormatAlign> align;
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> indent;
    std::optional<double> leading;
    std::optional<double> letterSpacing;
    // Kept and copied with the format; the text layout does not read them.
    std::optional<double> blockIndent;
    std::optional<bool> bullet;
    std::optional<bool> kerning;
    std::optional<std::vector<int32_t>> tabStops;

    TextFormat() = default;
    TextFormat(std::optional<std::string> font, std::optional<double> size = std::nullopt,
               std::optional<uint32_t> color = std::nullopt, std::optional<bool> bold = std::nullopt,
               std::optional<bool> italic = std::nullopt, std::optional<bool> underline = std::nullopt,
               std::optional<std::string> url = std::nullopt,
               std::optional<std::string> target = std::nullopt,
               std::optional<TextFormatAlign> align = std::nullopt,
               std::optional<double> leftMargin = std::nullopt,
               std::optional<double> rightMargin = std::nullopt, std::optional<double> indent = std::nullopt,
               std::optional<double> leading = std::nullopt);

    // Every attribute that `other` sets overwrites this one's.
    void merge(const TextFormat& other);
    bool operator==(const TextFormat& other) const = default;
};

}  // namespace platform
