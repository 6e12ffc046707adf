#pragma once

namespace flixel::addons::ui {

// An axis of a stick chord.
enum class XY { X = 0, Y = 1 };

}  // namespace flixel::addons::ui
