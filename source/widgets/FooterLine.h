#pragma once

#include <cstdint>

namespace flixel::text {
class FlxText;
}

// The one-line texts along the bottom of the screens (the main menu's version line, the options
// and layout screens' help lines, the pause menu's offset line) stand 18 px above the bottom of
// the game area. They are white, outlined in black, at up to 16 px: the size is stepped down
// until the text's picture ends inside the game area at that height, whatever font it is drawn
// with, so the line is never cut by the window's edge.
namespace footer {

constexpr double kRise = 18;
constexpr int32_t kLargest = 16, kSmallest = 8;

// The y of a footer line: the game area's height less kRise.
double y();

// Formats the text as a footer line (the font "VCR OSD Mono") at the largest size that fits.
// Answers the size taken.
int32_t format(flixel::text::FlxText& text);

}  // namespace footer
