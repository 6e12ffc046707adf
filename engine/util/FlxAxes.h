#pragma once

#include <string>

namespace flixel::util {

// The axes an operation applies to.
enum class FlxAxes { X, Y, XY };

inline std::string toString(FlxAxes a) {
    switch (a) {
        case FlxAxes::X:
            return "X";
        case FlxAxes::Y:
            return "Y";
        case FlxAxes::XY:
            return "XY";
    }
    return std::string();
}

}  // namespace flixel::util
