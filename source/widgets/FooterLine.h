#pragma once

#include <cstdint>

namespace flixel::text {
class FlxText;
}

// The one-line texts along the bottom of the screens (the main menu's version line, the options
// and layout screens' help lines, the pause menu's offset line) stand 18 px above the bottom of
// the game area, white at 16 px, outlined in black. The menus' face is drawn so that such a line
// ends inside the game area.
namespace footer {

constexpr double kRise = 18;
constexpr int32_t kSize = 16;

// The y of a footer line: the game area's height less kRise.
double y();

// Formats the text as a footer line (the font "VCR OSD Mono" at kSize).
void format(flixel::text::FlxText& text);

}  // namespace footer
