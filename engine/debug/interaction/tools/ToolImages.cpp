/*
 * Holds the tools' icons and cursors as text, eleven rows of eleven characters handed to
 * DebuggerImage. The constructors' two parameters are unnamed, so a size passed in has no effect;
 * changing a picture means editing its rows and keeping them equally long.
 */
#include "engine/debug/interaction/tools/ToolImages.h"

namespace flixel::system::debug::interaction::tools {

// The full row and the full column cross at index 5, the exact centre of 0 to 10.
GraphicCursorCross::GraphicCursorCross(int32_t, int32_t)
    : DebuggerImage({".....#.....", ".....#.....", ".....#.....", ".....#.....", ".....#.....", "###########",
                     ".....#.....", ".....#.....", ".....#.....", ".....#.....", ".....#....."}) {}

// Row 5 and column 5 are full, and each of their four ends carries an arrowhead.
GraphicMoverTool::GraphicMoverTool(int32_t, int32_t)
    : DebuggerImage({".....#.....", "....###....", "...#.#.#...", ".....#.....", ".#...#...#.", "###########",
                     ".#...#...#.", ".....#.....", "...#.#.#...", "....###....", ".....#....."}) {}

// The body runs from top right to bottom left, where '+' marks the other end.
GraphicEraserTool::GraphicEraserTool(int32_t, int32_t)
    : DebuggerImage({"...........", "......###..", ".....#####.", "....######.", "...######..", "..+#####...",
                     ".+++###....", "+++++#.....", ".+++.......", "..+........", "..........."}) {}

GraphicTransformTool::GraphicTransformTool(int32_t, int32_t)
    : DebuggerImage({"###.....###", "#+#+++++#+#", "###.....###", ".+.......+.", ".+.......+.", ".+.......+.",
                     ".+.......+.", ".+.......+.", "###.....###", "#+#+++++#+#", "###.....###"}) {}

// The tip is the top left pixel; '+' fills the outline drawn with '#'.
GraphicTransformCursorDefault::GraphicTransformCursorDefault(int32_t, int32_t)
    : DebuggerImage({"#..........", "##.........", "#+#........", "#++#.......", "#+++#......", "#++++#.....",
                     "#+++###....", "#+##.......", "##..#......", "#...#......", "..........."}) {}

// The arrowhead sits at the right end of the arc and narrows downwards over rows 5 to 7.
GraphicTransformCursorRotate::GraphicTransformCursorRotate(int32_t, int32_t)
    : DebuggerImage({"...####....", "..#....#...", ".#......#..", "#........#.", "#........#.", "#......####",
                     "#.......##.", ".#.......#.", "..#........", "...###.....", "..........."}) {}

GraphicTransformCursorScaleX::GraphicTransformCursorScaleX(int32_t, int32_t)
    : DebuggerImage({"...........", "...........", "...........", "..#.....#..", ".##.....##.", "###########",
                     ".##.....##.", "..#.....#..", "...........", "...........", "..........."}) {}

// This is the horizontal arrow with rows and columns swapped, so a change to one shape needs the
// same change in the other.
GraphicTransformCursorScaleY::GraphicTransformCursorScaleY(int32_t, int32_t)
    : DebuggerImage({".....#.....", "....###....", "...#####...", ".....#.....", ".....#.....", ".....#.....",
                     ".....#.....", ".....#.....", "...#####...", "....###....", ".....#....."}) {}

// The arrow runs from top left to bottom right, the line on which the corner marker lies.
GraphicTransformCursorScaleXY::GraphicTransformCursorScaleXY(int32_t, int32_t)
    : DebuggerImage({"#####......", "###........", "##.#.......", "#...#......", "#....#.....", ".....#.....",
                     "......#...#", ".......#..#", "........#.#", "........###", "......#####"}) {}

}  // namespace flixel::system::debug::interaction::tools
