/*
 * Names three horizontal alignments and turns each into its upper-case text.
 */
#pragma once

#include <string>

namespace flixel::util {

enum class FlxHorizontalAlign { LEFT, CENTER, RIGHT };

inline std::string toString(FlxHorizontalAlign a) {
    switch (a) {
        case FlxHorizontalAlign::LEFT:
            return "LEFT";
        case FlxHorizontalAlign::CENTER:
            return "CENTER";
        case FlxHorizontalAlign::RIGHT:
            return "RIGHT";
    }
    // Reached only for a value cast from outside the enumerators.
    return std::string();
}

}  // namespace flixel::util
