// Writes the engine's built-in pictures: the default sprite picture (a 16 by 16 tile shown by
// sprites that were never given one) and a 100 by 100 logo of five flat polygons.
//
//   make_engine_images <assets folder>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/BitmapData.h"

namespace {

using Poly = std::vector<std::pair<double, double>>;

bool inside(const Poly& p, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        auto [xi, yi] = p[i];
        auto [xj, yj] = p[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

void fillPoly(platform::BitmapData& bmd, const Poly& p, uint32_t color) {
    for (int y = 0; y < bmd.height(); ++y)
        for (int x = 0; x < bmd.width(); ++x)
            if (inside(p, x + 0.5, y + 0.5)) bmd.setPixel32(x, y, color);
}

// A checker of two teals with a light frame and a dark diagonal cross: easy to spot on screen
// as "this sprite has no picture".
std::shared_ptr<platform::BitmapData> defaultPicture() {
    auto bmd = std::make_shared<platform::BitmapData>(16, 16, true, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint32_t c = ((x / 4 + y / 4) % 2) ? 0xFF1F8A8Au : 0xFF2FB5A8u;
            if (x == 0 || y == 0 || x == 15 || y == 15) c = 0xFFE8F4F0u;
            if (x == y || x == 15 - y) c = 0xFF10323Cu;
            bmd->setPixel32(x, y, c);
        }
    return bmd;
}

std::shared_ptr<platform::BitmapData> logo() {
    auto bmd = std::make_shared<platform::BitmapData>(100, 100, true, 0);
    fillPoly(*bmd, {{50, 13}, {51, 13}, {87, 50}, {87, 51}, {51, 87}, {50, 87}, {13, 51}, {13, 50}}, 0xFF00B922u);
    fillPoly(*bmd, {{0, 0}, {25, 0}, {50, 13}, {13, 50}, {0, 25}}, 0xFFFFC132u);
    fillPoly(*bmd, {{100, 0}, {75, 0}, {51, 13}, {87, 50}, {100, 25}}, 0xFFF5274Eu);
    fillPoly(*bmd, {{0, 100}, {25, 100}, {50, 87}, {13, 51}, {0, 75}}, 0xFF3641FFu);
    fillPoly(*bmd, {{100, 100}, {75, 100}, {51, 87}, {87, 51}, {100, 75}}, 0xFF04CDFBu);
    return bmd;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = std::filesystem::path(argv[1]) / "flixel" / "images" / "logo";
    std::filesystem::create_directories(dir);
    defaultPicture()->savePng((dir / "default.png").string());
    logo()->savePng((dir / "logo.png").string());
    std::printf("wrote %s\n", dir.string().c_str());
    return 0;
}
