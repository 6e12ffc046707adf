// Writes the engine's built-in pictures: the default sprite picture (a 16 by 16 tile shown by
// sprites that were never given one), a 100 by 100 logo of five flat polygons, the default button
// sheet (normal, highlight and pressed frames of 80 by 20), and the transition pictures: the soft
// diagonal edge of a diagonal fade and three sheets of 17 growing tile shapes, and the on-screen
// input sheet (pad buttons, an analog stick's base and thumb) with its packer description; and
// the UI library's default pictures and layout documents (UiLibraryPictures.cpp).
//
//   make_engine_images <assets folder>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/BitmapData.h"
#include "tools/common/Polygon.h"
#include "tools/images/UiLibraryPictures.h"

namespace {

using tools::inside;
using tools::Poly;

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
    fillPoly(*bmd, {{50, 13}, {51, 13}, {87, 50}, {87, 51}, {51, 87}, {50, 87}, {13, 51}, {13, 50}},
             0xFF00B922u);
    fillPoly(*bmd, {{0, 0}, {25, 0}, {50, 13}, {13, 50}, {0, 25}}, 0xFFFFC132u);
    fillPoly(*bmd, {{100, 0}, {75, 0}, {51, 13}, {87, 50}, {100, 25}}, 0xFFF5274Eu);
    fillPoly(*bmd, {{0, 100}, {25, 100}, {50, 87}, {13, 51}, {0, 75}}, 0xFF3641FFu);
    fillPoly(*bmd, {{100, 100}, {75, 100}, {51, 87}, {87, 51}, {100, 75}}, 0xFF04CDFBu);
    return bmd;
}

// A rounded bevelled key: dark outline, a vertical shade from `top` to `bottom`, a light line
// under the top edge (a dark one when pressed, which also drops the face by a pixel).
void drawButtonFrame(platform::BitmapData& bmd, int ox, uint32_t top, uint32_t bottom, bool pressed) {
    const int w = 80, h = 20;
    auto lerp = [](uint32_t a, uint32_t b, double t) {
        uint32_t out = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
            out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
        }
        return out;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Corners cut by one pixel for a rounded look.
            const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
            if (corner) continue;
            uint32_t c;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
                c = 0xFF2A2F3Au;
            } else {
                const int faceY = pressed ? y - 1 : y;
                c = lerp(top, bottom, std::clamp((faceY - 1) / double(h - 3), 0.0, 1.0));
                if (y == 1) c = pressed ? 0xFF5A6070u : lerp(top, 0xFFFFFFFFu, 0.6);
                if (y == h - 2 && !pressed) c = lerp(bottom, 0xFF000000u, 0.25);
            }
            bmd.setPixel32(ox + x, y, c);
        }
}

std::shared_ptr<platform::BitmapData> buttonSheet() {
    auto bmd = std::make_shared<platform::BitmapData>(240, 20, true, 0);
    drawButtonFrame(*bmd, 0, 0xFFE4E7EEu, 0xFFB9BECBu, false);   // normal
    drawButtonFrame(*bmd, 80, 0xFFF4F8FFu, 0xFFC9D8F0u, false);  // highlight
    drawButtonFrame(*bmd, 160, 0xFF9EA5B5u, 0xFFC3C8D4u, true);  // pressed
    return bmd;
}

// 128 x 128 grey depending on x + y only: white up to 84, a smooth step down to black at 170.
std::shared_ptr<platform::BitmapData> diagonalGradient() {
    auto bmd = std::make_shared<platform::BitmapData>(128, 128, false, 0xFF000000u);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const double t = std::clamp((x + y - 84) / 86.0, 0.0, 1.0);
            const double s = t * t * (3 - 2 * t);
            const uint32_t v = static_cast<uint32_t>(std::lround(255 * (1 - s)));
            bmd->setPixel32(x, y, 0xFF000000u | v << 16 | v << 8 | v);
        }
    return bmd;
}

using Shape = std::function<bool(double dx, double dy, int frame)>;

// 17 frames of 32 x 32 side by side; frame k holds the pixels the shape picks for k, with pixel
// centres measured from the frame centre. Frame 0 is empty and frame 16 full.
std::shared_ptr<platform::BitmapData> tileSheet(const Shape& inside) {
    auto bmd = std::make_shared<platform::BitmapData>(544, 32, true, 0);
    for (int k = 1; k <= 16; ++k)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (k == 16 || inside(x + 0.5 - 16, y + 0.5 - 16, k))
                    bmd->setPixel32(k * 32 + x, y, 0xFFFFFFFFu);
    return bmd;
}

// The disc sheet takes a fixed number of pixels per frame, nearest the centre first (ties broken
// by angle), so every frame is as round as its pixel count allows.
std::shared_ptr<platform::BitmapData> circleSheet() {
    static const int counts[17] = {0,   4,   24,  68,  148,  256,  376,  534, 724,
                                   812, 880, 932, 964, 1000, 1012, 1020, 1024};
    struct Px {
        int x, y;
        double d, a;
    };
    std::vector<Px> order;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double dx = x + 0.5 - 16, dy = y + 0.5 - 16;
            order.push_back({x, y, dx * dx + dy * dy, std::atan2(dy, dx)});
        }
    std::stable_sort(order.begin(), order.end(),
                     [](const Px& p, const Px& q) { return p.d != q.d ? p.d < q.d : p.a < q.a; });
    auto bmd = std::make_shared<platform::BitmapData>(544, 32, true, 0);
    for (int k = 1; k <= 16; ++k)
        for (int i = 0; i < counts[k]; ++i) bmd->setPixel32(k * 32 + order[i].x, order[i].y, 0xFFFFFFFFu);
    return bmd;
}

// One round key of the on-screen pad: a translucent dark disc with a light rim.
void drawKey(platform::BitmapData& bmd, int ox, int oy, int w, int h, uint32_t rim) {
    const double cx = ox + w / 2.0, cy = oy + h / 2.0, r = std::min(w, h) / 2.0 - 1;
    for (int y = oy; y < oy + h; ++y)
        for (int x = ox; x < ox + w; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d <= r - 3)
                bmd.setPixel32(x, y, 0xA0202430u);
            else if (d <= r)
                bmd.setPixel32(x, y, rim);
        }
}

// Letters on a 5 x 7 grid, one string per row ('#' set), drawn at 3 pixels a cell.
void drawLetter(platform::BitmapData& bmd, int cx, int cy, const std::vector<const char*>& rows) {
    const int cell = 3, ox = cx - 5 * cell / 2, oy = cy - 7 * cell / 2;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            if (rows[r][c] == '#')
                for (int y = 0; y < cell; ++y)
                    for (int x = 0; x < cell; ++x)
                        bmd.setPixel32(ox + c * cell + x, oy + r * cell + y, 0xFFF0F2F8u);
}

struct SheetFrame {
    std::string name;
    int x, y, w, h;
};

// Pad keys of 44 x 45 in a row (a, b, c, x, y, up, down, left, right), then the stick's base
// (136 x 136) and thumb (78 x 78) below them.
std::shared_ptr<platform::BitmapData> virtualInputSheet(std::vector<SheetFrame>& frames) {
    auto bmd = std::make_shared<platform::BitmapData>(396, 181, true, 0);
    const std::vector<std::pair<const char*, std::vector<const char*>>> letters = {
        {"a", {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {"b", {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
        {"c", {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
        {"x", {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
        {"y", {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    };
    const uint32_t rims[] = {0xFF4FC46Au, 0xFFE0524Cu, 0xFF4C8DE0u, 0xFF8A6FE0u, 0xFFE0B84Cu};
    int x = 0;
    for (size_t i = 0; i < letters.size(); ++i, x += 44) {
        drawKey(*bmd, x, 0, 44, 45, rims[i]);
        drawLetter(*bmd, x + 22, 23, letters[i].second);
        frames.push_back({letters[i].first, x, 0, 44, 45});
    }
    // Arrows: a triangle pointing the key's way, its tip 12 pixels from the centre.
    const std::pair<const char*, std::pair<double, double>> arrows[] = {
        {"up", {0, -1}}, {"down", {0, 1}}, {"left", {-1, 0}}, {"right", {1, 0}}};
    for (const auto& [name, dir] : arrows) {
        drawKey(*bmd, x, 0, 44, 45, 0xFFC8CDD8u);
        const double cx = x + 22, cy = 22.5, dx = dir.first, dy = dir.second;
        const Poly tri = {{cx + dx * 12, cy + dy * 12},
                          {cx - dx * 7 - dy * 10, cy - dy * 7 + dx * 10},
                          {cx - dx * 7 + dy * 10, cy - dy * 7 - dx * 10}};
        fillPoly(*bmd, tri, 0xFFF0F2F8u);
        frames.push_back({name, x, 0, 44, 45});
        x += 44;
    }
    drawKey(*bmd, 0, 45, 136, 136, 0xFF8088A0u);
    frames.push_back({"base", 0, 45, 136, 136});
    drawKey(*bmd, 136, 45, 78, 78, 0xFFE8ECF4u);
    frames.push_back({"thumb", 136, 45, 78, 78});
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

    const std::filesystem::path images = std::filesystem::path(argv[1]) / "flixel" / "images";
    std::filesystem::create_directories(images / "ui");
    buttonSheet()->savePng((images / "ui" / "button.png").string());
    std::filesystem::create_directories(images / "transitions");
    const auto transitions = images / "transitions";
    diagonalGradient()->savePng((transitions / "diagonal_gradient.png").string());
    tileSheet([](double dx, double dy, int k) {
        return std::fabs(dx) < k && std::fabs(dy) < k;
    })->savePng((transitions / "tile_square.png").string());
    // A square turned 45 degrees, its half-diagonal 2k - 1 pixels, clipped by the frame edge.
    tileSheet([](double dx, double dy, int k) {
        return std::fabs(dx) + std::fabs(dy) <= 2 * k - 1;
    })->savePng((transitions / "tile_diamond.png").string());
    circleSheet()->savePng((transitions / "tile_circle.png").string());
    std::vector<SheetFrame> frames;
    virtualInputSheet(frames)->savePng((images / "ui" / "virtual-input.png").string());
    {
        const std::string path = (images / "ui" / "virtual-input.txt").string();
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        for (const auto& fr : frames)
            std::fprintf(f, "%s = %d %d %d %d\n", fr.name.c_str(), fr.x, fr.y, fr.w, fr.h);
        std::fclose(f);
    }
    std::printf("wrote %s and %s\n", (images / "ui").string().c_str(), transitions.string().c_str());

    for (const auto& file : tools::uiLibraryFiles()) {
        const std::filesystem::path path = std::filesystem::path(argv[1]) / file.path;
        std::filesystem::create_directories(path.parent_path());
        FILE* f = std::fopen(path.string().c_str(), "wb");
        if (f == nullptr || std::fwrite(file.bytes.data(), 1, file.bytes.size(), f) != file.bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            if (f != nullptr) std::fclose(f);
            return 1;
        }
        std::fclose(f);
    }
    std::printf("wrote %s\n", (std::filesystem::path(argv[1]) / "flixel" / "flixel-ui").string().c_str());
    return 0;
}
