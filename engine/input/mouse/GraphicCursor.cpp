/*
 * Draws the default arrow cursor while the bitmap is constructed: each pixel's centre is tested
 * against a polygon, and a covered pixel touching an uncovered neighbour gets the outline colour,
 * other covered pixels the fill.
 */
#include "engine/input/mouse/GraphicCursor.h"

#include <array>

namespace flixel::input::mouse {

namespace {

constexpr int WIDTH = 24;
constexpr int HEIGHT = 32;
constexpr uint32_t OUTLINE = 0xFF000000u;
constexpr uint32_t FILL = 0xFFFFFFFFu;

struct Vertex {
    double x, y;
};
// The arrow's outline, clockwise from the tip.
constexpr std::array<Vertex, 7> ARROW = {
    {{0, 0}, {18, 18}, {10.5, 18}, {14.5, 27.5}, {10.5, 29}, {6.5, 19.5}, {0, 25.5}}};

// Even-odd test: a ray toward +x flips the result at each edge it crosses. The one-sided y
// comparison skips horizontal edges, so b.y - a.y is never zero in the division.
bool inside(double px, double py) {
    bool in = false;
    for (size_t i = 0, j = ARROW.size() - 1; i < ARROW.size(); j = i++) {
        const Vertex& a = ARROW[i];
        const Vertex& b = ARROW[j];
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

bool covered(int x, int y) {
    if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return false;
    // The tip pixel sits on two edges at once; it belongs to the arrow.
    if (x == 0 && y == 0) return true;
    return inside(x + 0.5, y + 0.5);
}

}  // namespace

GraphicCursor::GraphicCursor() : platform::BitmapData(WIDTH, HEIGHT, true, 0x00000000u) {
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (!covered(x, y)) continue;
            // Neighbours outside the bitmap count as uncovered, so the arrow's left side in column
            // 0 is outlined too.
            bool edge = !covered(x - 1, y) || !covered(x + 1, y) || !covered(x, y - 1) || !covered(x, y + 1);
            setPixel32(x, y, edge ? OUTLINE : FILL);
        }
    }
}

}  // namespace flixel::input::mouse
