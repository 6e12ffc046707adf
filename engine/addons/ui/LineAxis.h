#pragma once

namespace flixel::addons::ui {

// The direction of a UI line.
enum class LineAxis {
    HORIZONTAL = 0,
    VERTICAL = 1,
};

}  // namespace flixel::addons::ui
