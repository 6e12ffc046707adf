#pragma once

namespace flixel::util {

// The axes an operation applies to.
enum class FlxAxes { X, Y, XY };

}  // namespace flixel::util
