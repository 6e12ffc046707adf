/*
 * Builds a range's look from optional parts: an absent colour, bold or italic stays unset, an
 * absent border colour becomes 0.
 */
#include "engine/text/FlxTextFormat.h"

namespace flixel::text {

FlxTextFormat::FlxTextFormat(std::optional<util::FlxColor> fontColor, std::optional<bool> bold,
                             std::optional<bool> italic, std::optional<util::FlxColor> borderColor_)
    : borderColor(borderColor_.value_or(util::FlxColor(0u))) {
    if (fontColor) format.color = fontColor->bits();
    format.bold = bold;
    format.italic = italic;
}

}  // namespace flixel::text
