/*
 * Paints small pictures from character rows while they are constructed. The three picture classes
 * differ only in the rows they hand to the shared base constructor, and the size arguments they
 * accept are ignored.
 */
#include "engine/debug/DebuggerImages.h"

#include <cstring>

namespace flixel::system::debug {

namespace {
// The first row alone sets the width; an empty list gives 0.
int32_t widthOf(std::initializer_list<const char*> rows) {
    return rows.size() ? static_cast<int32_t>(std::strlen(*rows.begin())) : 0;
}
}  // namespace

DebuggerImage::DebuggerImage(std::initializer_list<const char*> rows)
    : platform::BitmapData(widthOf(rows), static_cast<int32_t>(rows.size()), true, 0) {
    uint32_t* px = mutablePixels();
    int32_t y = 0;
    for (const char* row : rows) {
        // Stops at the row's end or at the image width, whichever comes first, so a longer row is
        // cut instead of spilling into the next line.
        for (int32_t x = 0; row[x] && x < width(); ++x) {
            uint32_t c = row[x] == '#' ? 0xFFFFFFFFu : row[x] == '+' ? 0xA6FFFFFFu : 0;
            px[y * width() + x] = c;
        }
        ++y;
    }
}

GraphicWindowHandle::GraphicWindowHandle(int32_t, int32_t)
    : DebuggerImage({".........+", "........++", ".......+.+", "......+.++", ".....+.+.+", "....+.+.++",
                     "...+.+.+.+", "..+.+.+.++", ".+.+.+.+.+", "++++++++++"}) {}

GraphicCloseButton::GraphicCloseButton(int32_t, int32_t)
    : DebuggerImage(
          {"##....##", "###..###", ".######.", "..####..", "..####..", ".######.", "###..###", "##....##"}) {}

GraphicInteractive::GraphicInteractive(int32_t, int32_t)
    : DebuggerImage({"..........#", ".........#.", "........#..", ".......#...", "......#....", ".....#.....",
                     "....#......", "...#.......", "..#........", ".#.........", "#.........."}) {}

}  // namespace flixel::system::debug
