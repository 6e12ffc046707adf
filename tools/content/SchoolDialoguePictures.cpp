// The school week's dialogue pictures: the three boxes with their opening frames, the two
// speakers' portraits, the hand marker, the third song's face and the crazed portrait. Drawn
// small, as pixel art: the game scales them up.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Atlas.h"
#include "Painter.h"
#include "Pictures.h"
#include "content/ContentTable.h"
#include "platform/Error.h"

namespace content_tool {

namespace fs = std::filesystem;
using Bitmap = std::shared_ptr<platform::BitmapData>;

namespace {

std::vector<std::string> prefixesOf(std::string_view key) {
    for (const auto& a : content::kAtlases)
        if (a.key == key) {
            std::vector<std::string> out;
            for (const auto& ask : a.asks) out.emplace_back(ask.prefix);
            return out;
        }
    throw platform::Error("no atlas " + std::string(key) + " in the content table");
}

// A speech box of w x h growing open: t from 0 (a sliver) to 1 (whole); `spiky` for the angry
// one, `dark` for the third song's.
Bitmap speechBox(double t, bool spiky, bool dark) {
    const int w = 236, h = 64;
    Painter p;
    const double bw = 20 + (w - 24) * t, bh = 6 + (h - 18) * t;
    const double x = (w - bw) / 2, y = (h - bh) / 2;
    p.outline(2, dark ? 0xFF3A0A10 : palette::kInk);
    p.fill(dark ? 0xFF1A1A1A : 0xFFFFF6E8);
    if (spiky) {
        std::vector<Vec> pts;
        const int n = 28;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * M_PI * i / n;
            const double r = i % 2 ? 0.86 : 1.0;
            pts.push_back({w / 2.0 + std::cos(a) * bw / 2 * r, h / 2.0 + std::sin(a) * bh / 2 * r});
        }
        p.polygon(pts);
    } else {
        p.rect(x, y, bw, bh);
    }
    p.outline(0);
    if (t > 0.6) {
        p.fill(dark ? 0xFF8A1020 : 0xFFB0766E);
        p.polygon({{w * 0.2, y + bh}, {w * 0.26, y + bh}, {w * 0.18, y + bh + 6}});
    }
    return p.render(w, h);
}

// A portrait sliding up into its frame: `step` 0..3.
Bitmap portrait(bool player, int step) {
    const int w = 100, h = 84;
    Painter p;
    const double dy = (3 - step) * 6.0;
    p.outline(2, palette::kInk);
    p.fill(player ? 0xFF6EC6FF : 0xFFF2C14E);
    p.rect(20, 20 + dy, 60, 64 - dy);
    p.fill(player ? 0xFF2A6FB5 : 0xFFB8562B);
    p.rect(26, 14 + dy, 48, 14);
    p.outline(0);
    p.fill(palette::kInk);
    p.rect(36, 40 + dy, 6, 8);
    p.rect(58, 40 + dy, 6, 8);
    p.rect(40, 60 + dy, 20, 3);
    return p.render(w, h);
}

// The crazed portrait bursting: `step` 0..n.
Bitmap crazed(int step) {
    const int w = 90, h = 70;
    Painter p;
    const double grow = step * 1.5;
    p.outline(2, 0xFF2A0008);
    p.fill(0xFFFFE0E0);
    p.ellipse(w / 2.0, h / 2.0, 22 + grow, 26 + grow * 0.6);
    p.outline(0);
    p.fill(0xFFD0102A);
    p.ellipse(w / 2.0 - 9, h / 2.0 - 4, 5 + step * 0.3, 6 + step * 0.3);
    p.ellipse(w / 2.0 + 9, h / 2.0 - 4, 5 + step * 0.3, 6 + step * 0.3);
    p.fill(0xFF2A0008);
    p.rect(w / 2.0 - 10, h / 2.0 + 10, 20, 3 + step * 0.5);
    return p.render(w, h);
}

}  // namespace

void writeSchoolDialoguePictures(const fs::path& assets) {
    const fs::path images = assets / "week6" / "images";
    struct BoxLook {
        const char* key;
        int frames;
        bool spiky, dark;
    };
    const BoxLook boxes[] = {
        {"weeb/pixelUI/dialogueBox-pixel", 6, false, false},
        {"weeb/pixelUI/dialogueBox-kivvetMad", 6, true, false},
        {"weeb/pixelUI/dialogueBox-evil", 13, false, true},
    };
    for (const BoxLook& b : boxes) {
        const auto prefixes = prefixesOf(b.key);
        Atlas atlas(b.key);
        std::vector<Bitmap> frames;
        for (int i = 0; i < b.frames; ++i)
            frames.push_back(speechBox(std::min(1.0, (i + 1.0) / (b.frames - 1)), b.spiky, b.dark));
        atlas.addAnimation(prefixes.front(), frames);
        atlas.write(images, prefixes);
    }
    for (const bool player : {false, true}) {
        const char* key = player ? "weeb/bfPortrait" : "weeb/kivvetPortrait";
        const auto prefixes = prefixesOf(key);
        Atlas atlas(key);
        atlas.addAnimation(prefixes.front(), {portrait(player, 0), portrait(player, 1), portrait(player, 2),
                                              portrait(player, 3)});
        atlas.write(images, prefixes);
    }
    {
        const auto prefixes = prefixesOf("weeb/kivvetCrazy");
        Atlas atlas("weeb/kivvetCrazy");
        std::vector<Bitmap> frames;
        for (int i = 0; i < 10; ++i) frames.push_back(crazed(i));
        atlas.addAnimation(prefixes.front(), frames);
        atlas.write(images, prefixes);
    }
    {
        Painter p;
        p.outline(2, palette::kInk);
        p.fill(0xFFFFFFFF);
        p.polygon({{2, 8}, {14, 8}, {14, 2}, {26, 10}, {14, 18}, {14, 12}, {2, 12}});
        savePng(*p.render(28, 20), images / "weeb" / "pixelUI" / "hand_textbox.png");
    }
    {
        Painter p;
        p.outline(2, 0xFF1A0006);
        p.fill(0xFF4A2A3A);
        p.ellipse(20, 20, 17, 18);
        p.outline(0);
        p.fill(0xFFFF3048);
        p.rect(11, 15, 5, 4);
        p.rect(24, 15, 5, 4);
        savePng(*p.render(40, 40), images / "weeb" / "ombrelFaceForward.png");
    }
}

}  // namespace content_tool
