#pragma once

// The character looks shared by the stage atlases, the icons and the menu pictures.

#include "Figure.h"

namespace content_tool {

Look playerLook();     // bf
Look opponentLook();   // dad
Look girlLook();       // gf
Look menuRivalLook();  // the main menu's singer
// A simple look for the icon of a character that has no atlas in this pack.
Look iconLook(int variant);

// The girlfriend's speaker, its top centre at (0, 0); `pulse` 0..1 swells the cones.
void drawSpeaker(Painter& p, double width, double height, double pulse);

}  // namespace content_tool
