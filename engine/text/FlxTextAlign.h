#pragma once

#include <optional>
#include <string>

#include "platform/text/TextFormatAlign.h"

namespace flixel::text {

// Paragraph alignment as a string ("left", "center", "right", "justify"), with the mapping to and
// from the display kit's alignment codes.
struct FlxTextAlign {
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* JUSTIFY = "justify";

    // Any string other than "center", "justify" and "right" (null included) gives LEFT.
    static platform::TextFormatAlign toOpenFL(const std::optional<std::string>& align);
    // Any code other than CENTER, JUSTIFY and RIGHT (and an unset one) gives "left".
    static std::string fromOpenFL(std::optional<platform::TextFormatAlign> align);
};

}  // namespace flixel::text
