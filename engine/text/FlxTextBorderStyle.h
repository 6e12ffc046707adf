#pragma once

#include <string>

namespace flixel::text {

// How a text sprite draws a border: none, copies offset down and right, eight copies around the
// text, or four diagonal copies.
enum class FlxTextBorderStyle { NONE, SHADOW, OUTLINE, OUTLINE_FAST };

inline std::string toString(FlxTextBorderStyle style) {
    switch (style) {
        case FlxTextBorderStyle::SHADOW:
            return "FlxTextBorderStyle.SHADOW";
        case FlxTextBorderStyle::OUTLINE:
            return "FlxTextBorderStyle.OUTLINE";
        case FlxTextBorderStyle::OUTLINE_FAST:
            return "FlxTextBorderStyle.OUTLINE_FAST";
        default:
            return "FlxTextBorderStyle.NONE";
    }
}

}  // namespace flixel::text
