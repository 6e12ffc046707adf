#pragma once

#include <cstdint>

#include "engine/debug/DebuggerImages.h"

namespace flixel::system::debug::interaction::tools {

// The tools' 11 x 11 pictures, drawn when they are made.

// A white plus sign over the whole image: the Pointer's icon and cursor.
class GraphicCursorCross : public DebuggerImage {
public:
    GraphicCursorCross(int32_t width = 0, int32_t height = 0);
};

// A cross of four arrows: the Mover's icon and cursor.
class GraphicMoverTool : public DebuggerImage {
public:
    GraphicMoverTool(int32_t width = 0, int32_t height = 0);
};

// An eraser, which the Eraser does not show.
class GraphicEraserTool : public DebuggerImage {
public:
    GraphicEraserTool(int32_t width = 0, int32_t height = 0);
};

// The Transform tool's button: a square with handles at its corners.
class GraphicTransformTool : public DebuggerImage {
public:
    GraphicTransformTool(int32_t width = 0, int32_t height = 0);
};

// The Transform tool's cursor away from the markers: a small arrow.
class GraphicTransformCursorDefault : public DebuggerImage {
public:
    GraphicTransformCursorDefault(int32_t width = 0, int32_t height = 0);
};

// Over the rotate marker: a curved arrow.
class GraphicTransformCursorRotate : public DebuggerImage {
public:
    GraphicTransformCursorRotate(int32_t width = 0, int32_t height = 0);
};

// Over the horizontal scale marker: a left-right arrow.
class GraphicTransformCursorScaleX : public DebuggerImage {
public:
    GraphicTransformCursorScaleX(int32_t width = 0, int32_t height = 0);
};

// Over the vertical scale marker: an up-down arrow.
class GraphicTransformCursorScaleY : public DebuggerImage {
public:
    GraphicTransformCursorScaleY(int32_t width = 0, int32_t height = 0);
};

// Over the corner scale marker: a diagonal arrow.
class GraphicTransformCursorScaleXY : public DebuggerImage {
public:
    GraphicTransformCursorScaleXY(int32_t width = 0, int32_t height = 0);
};

}  // namespace flixel::system::debug::interaction::tools
