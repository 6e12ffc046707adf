// Writes what the stand-in first screen shows until the title screen exists: a picture of the
// four arrows on a night gradient and its lines of text, both in the introductory week's library.
//
//   make_standin <assets folder>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/display/BitmapData.h"
#include "tools/common/Polygon.h"

namespace {

using tools::inside;
using tools::Poly;

uint32_t mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int shift) {
        const double v = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
        return static_cast<uint32_t>(std::lround(v)) << shift;
    };
    return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

// An arrow pointing up, centred at (cx, cy), turned by `quarterTurns` clockwise.
Poly arrow(double cx, double cy, double size, int quarterTurns) {
    const Poly up = {{0, -1}, {0.9, -0.05}, {0.35, -0.05}, {0.35, 0.9}, {-0.35, 0.9}, {-0.35, -0.05}, {-0.9, -0.05}};
    Poly out;
    for (auto [x, y] : up) {
        for (int i = 0; i < quarterTurns; ++i) std::tie(x, y) = std::pair{-y, x};
        out.emplace_back(cx + x * size, cy + y * size);
    }
    return out;
}

std::shared_ptr<platform::BitmapData> picture() {
    const int w = 480, h = 270;
    auto bmd = std::make_shared<platform::BitmapData>(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bmd->setPixel32(x, y, mix(0xFF1B1446u, 0xFF3A1E5Cu, static_cast<double>(y) / h));
    // Lanes in play order: left, down, up, right.
    const std::pair<int, uint32_t> lanes[] = {{3, 0xFFC24B99u}, {2, 0xFF00FFFFu}, {0, 0xFF12FA05u}, {1, 0xFFF9393Fu}};
    for (int i = 0; i < 4; ++i) {
        const auto shape = arrow(96 + i * 96, 135, 40, lanes[i].first);
        for (int y = 80; y < 190; ++y)
            for (int x = 40 + i * 96; x < 152 + i * 96; ++x)
                if (inside(shape, x + 0.5, y + 0.5)) bmd->setPixel32(x, y, lanes[i].second);
    }
    return bmd;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path week = std::filesystem::path(argv[1]) / "week0";
    std::filesystem::create_directories(week / "images");
    std::filesystem::create_directories(week / "data");
    picture()->savePng((week / "images" / "standin.png").string());
    std::ofstream(week / "data" / "standin.txt", std::ios::binary)
        << "Quillon Vs Groovix\nThe title screen is on its way.\nPress ENTER for the camera demo, B for the beat demo.\n";
    std::printf("wrote %s\n", week.string().c_str());
    return 0;
}
