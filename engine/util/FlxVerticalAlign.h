/*
 * Names the three vertical alignments and turns each into its upper-case name.
 */
#pragma once

#include <string>

namespace flixel::util {

enum class FlxVerticalAlign { TOP, CENTER, BOTTOM };

inline std::string toString(FlxVerticalAlign a) {
    switch (a) {
        case FlxVerticalAlign::TOP:
            return "TOP";
        case FlxVerticalAlign::CENTER:
            return "CENTER";
        case FlxVerticalAlign::BOTTOM:
            return "BOTTOM";
    }
    // Reached only by a value cast from outside the enumerators.
    return std::string();
}

}  // namespace flixel::util
