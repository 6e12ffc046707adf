#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/display/BitmapData.h"

namespace flixel::system::debug {

// The debugger's small pictures are drawn from rows of characters when they are made, so nothing
// is read from disk: '#' is opaque white, '+' white at about 65 % and '.' transparent.
class DebuggerImage : public platform::BitmapData {
protected:
    DebuggerImage(std::initializer_list<const char*> rows);
};

// The 10 x 10 resize grip of a window: diagonal stripes filling the lower-right triangle.
class GraphicWindowHandle : public DebuggerImage {
public:
    GraphicWindowHandle(int32_t width = 0, int32_t height = 0);
};

// The 8 x 8 close cross of a window's header.
class GraphicCloseButton : public DebuggerImage {
public:
    GraphicCloseButton(int32_t width = 0, int32_t height = 0);
};

// The 11 x 11 icon of the tools window: a thin stroke from bottom left to top right.
class GraphicInteractive : public DebuggerImage {
public:
    GraphicInteractive(int32_t width = 0, int32_t height = 0);
};

}  // namespace flixel::system::debug
