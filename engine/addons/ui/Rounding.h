#pragma once

#include <string>

namespace flixel::addons::ui {

// How the layout rounds computed positions and sizes.
enum class Rounding { Floor = 0, Ceil = 1, Round = 2, None = 3 };

inline std::string toString(Rounding r) {
    switch (r) {
        case Rounding::Floor:
            return "Rounding.Floor";
        case Rounding::Ceil:
            return "Rounding.Ceil";
        case Rounding::Round:
            return "Rounding.Round";
        default:
            return "Rounding.None";
    }
}

}  // namespace flixel::addons::ui
