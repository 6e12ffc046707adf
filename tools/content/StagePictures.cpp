#include <cmath>
#include <utility>
#include <vector>

#include "Atlas.h"
#include "Painter.h"
#include "Pictures.h"
#include "platform/display/GradientType.h"

namespace content_tool {

namespace fs = std::filesystem;

namespace {

// A vertical gradient filling the whole bitmap (rows are uniform, which keeps the PNG small).
void verticalGradient(platform::BitmapData& b, uint32_t top, uint32_t bottom, int y0 = 0, int y1 = -1) {
    if (y1 < 0) y1 = b.height();
    for (int y = y0; y < y1; ++y) {
        double t = double(y - y0) / std::max(1, y1 - y0 - 1);
        auto ch = [&](int s) {
            return uint32_t(std::lround(((top >> s) & 0xFF) * (1 - t) + ((bottom >> s) & 0xFF) * t)) << s;
        };
        b.fillRect(platform::Rectangle(0, y, b.width(), 1), ch(24) | ch(16) | ch(8) | ch(0));
    }
}

// The default stage: its wall, floor and curtains, and the health bar's frame.
void writeDefaultStage(const fs::path& assets) {
    const fs::path shared = assets / "shared" / "images";
    // Back wall: seen through the curtains at zoom 0.9 from (-600, -200); wide enough to reach the
    // right edge of the view with the camera on the player.
    {
        platform::BitmapData back(2600, 1100, true, 0xFF000000);
        verticalGradient(back, 0xFF1B1433, 0xFF3B2A5C);
        Painter p;
        p.outline(0);
        for (int i = 0; i < 7; ++i) {
            double cx = 250 + i * 375;
            p.fill(0x16FFF1C4);
            p.polygon({{cx - 40, 0}, {cx + 40, 0}, {cx + 210, 1100}, {cx - 210, 1100}});
        }
        // Rows of small lights along the top of the wall.
        for (int i = 0; i < 34; ++i) {
            p.fill(i % 2 ? 0xFFFFD166 : 0xFFFF7AA2);
            p.circle(40 + i * 76, 120 + 18 * std::sin(i * 0.9), 9);
        }
        p.fill(0xFF251B40);
        p.rect(0, 820, 2600, 280);
        p.renderTo(back);
        savePng(back, shared / "stageback.png");
    }
    // The floor, drawn 10% wider in front, as wide as the wall.
    {
        platform::BitmapData front(2600, 420, true, 0);
        Painter p;
        p.outline(5, 0xFF120C22);
        p.fill(0xFF5B3F2E);
        p.polygon({{60, 0}, {2540, 0}, {2600, 420}, {0, 420}});
        p.outline(0);
        for (int i = 1; i < 16; ++i) {
            double x0 = 60 + i * 2480.0 / 16, x1 = i * 2600.0 / 16;
            p.fill(0xFF4A3224);
            p.polygon({{x0 - 3, 0}, {x0 + 3, 0}, {x1 + 3, 420}, {x1 - 3, 420}});
        }
        p.fill(0xFF7A5640);
        p.rect(40, 0, 2520, 14);
        p.renderTo(front);
        savePng(front, shared / "stagefront.png");
    }
    // Curtains framing the stage, drawn at 90% over everything. They move faster than the
    // stage (scroll factor 1.3), so the drapes run long enough to pass the bottom of the view
    // with the camera on the player.
    {
        constexpr double kH = 1700;
        platform::BitmapData curtains(2300, static_cast<int32_t>(kH), true, 0);
        Painter p;
        p.outline(6, 0xFF2A0710);
        for (int side = 0; side < 2; ++side) {
            for (int fold = 0; fold < 4; ++fold) {
                double x = side == 0 ? fold * 95 : 2300 - (fold + 1) * 95;
                p.fill(fold % 2 ? 0xFF9E1B32 : 0xFFB8243E);
                double sway = (side == 0 ? 1 : -1) * (60 + fold * 30);
                p.polygon(
                    {{x, 0}, {x + 110, 0}, {x + 110 + sway * kH / 1300, kH}, {x + sway * kH / 1300, kH}});
            }
        }
        p.fill(0xFF8A1529);
        std::vector<Vec> valance = {{0, 0}, {2300, 0}, {2300, 170}};
        for (int i = 12; i >= 0; --i) valance.push_back({i * 2300.0 / 12, i % 2 ? 210.0 : 160.0});
        p.polygon(valance);
        p.fill(0xFFFFC83D);
        p.outline(0);
        p.rect(0, 150, 2300, 10);
        p.renderTo(curtains);
        savePng(curtains, shared / "stagecurtains.png");
    }
    // The health bar's frame (its inner part is the bar itself, 8 pixels smaller).
    {
        platform::BitmapData bar(600, 20, true, 0xFF0E0B16);
        bar.fillRect(platform::Rectangle(2, 2, 596, 16), 0xFF2B2540);
        bar.fillRect(platform::Rectangle(4, 4, 592, 12), 0xFF0E0B16);
        savePng(bar, assets / "images" / "healthBar.png");
    }
}

}  // namespace

std::vector<PicturePart> stagePictureParts() {
    std::vector<PicturePart> parts = {{"DefaultStage", writeDefaultStage}};
    for (PicturePart& week : stagePropPictureParts()) parts.push_back(std::move(week));
    return parts;
}

void writeStagePictures(const fs::path& assets) {
    for (const PicturePart& part : stagePictureParts()) part.write(assets);
}

}  // namespace content_tool
