#pragma once

#include "platform/display/BitmapData.h"

namespace flixel::input::mouse {

// The engine's default cursor: a 24 by 32 arrow with a dark outline and a light fill, its tip at
// the top-left pixel (the hot spot is the origin).
class GraphicCursor : public platform::BitmapData {
public:
    GraphicCursor();
};

}  // namespace flixel::input::mouse
