#pragma once

namespace flixel::addons::ui {

// Where a drop-down menu opens its list: below unless it would leave the game area, or always
// below, or always above.
enum class FlxUIDropDownMenuDropDirection { Automatic, Down, Up };

}  // namespace flixel::addons::ui
