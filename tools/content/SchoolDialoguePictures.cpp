// The school week's dialogue pictures: the three boxes with their opening frames, the two
// speakers' portraits, the hand marker, the third song's face and the crazed portrait of the
// school's singer. Drawn small, as pixel art: the game scales them up without smoothing.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Atlas.h"
#include "Characters.h"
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

// The game scales the box and the portraits to 0.9 of six times their width and sets them at
// the top of the window, so a frame as wide as the window's 1280 pixels allow is 236 pixels;
// the lines are typed from (240, 500) on the window, about 84 frame rows down. The box therefore
// stands in the lower third of its frame, and the portraits' busts above it, their chests behind
// it.
constexpr int kFrameW = 236, kBoxFrameH = 120, kPortraitFrameH = 100;
constexpr int kBoxX = 16, kBoxY = 76, kBoxW = 206, kBoxH = 41;

void block(platform::BitmapData& b, int x, int y, int w, int h, uint32_t argb) {
    if (w > 0 && h > 0) b.fillRect(platform::Rectangle(x, y, w, h), argb);
}

// A box of w x h at (x, y) in whole pixels: an outer border of `border` pixels with its corners
// cut, a light rim inside it and the fill, shaded along its bottom.
void pixelBox(platform::BitmapData& b, int x, int y, int w, int h, int border, uint32_t ink, uint32_t rim,
              uint32_t fill, uint32_t shade) {
    block(b, x + 1, y, w - 2, h, ink);
    block(b, x, y + 1, w, h - 2, ink);
    const int ix = x + border, iy = y + border, iw = w - 2 * border, ih = h - 2 * border;
    block(b, ix, iy, iw, ih, rim);
    block(b, ix + 1, iy + 1, iw - 2, ih - 2, fill);
    if (ih > 6) block(b, ix + 1, iy + ih - 3, iw - 2, 2, shade);
}

enum class BoxKind { Plain, Angry, Evil };

// The speech box growing open: t from 0 (a sliver) to 1 (whole).
Bitmap speechBox(double t, BoxKind kind) {
    auto frame = std::make_shared<platform::BitmapData>(kFrameW, kBoxFrameH, true, 0);
    const int w = int(std::lround(24 + (kBoxW - 24) * t)), h = int(std::lround(8 + (kBoxH - 8) * t));
    const int x = kBoxX + (kBoxW - w) / 2, y = kBoxY + (kBoxH - h) / 2;
    switch (kind) {
        case BoxKind::Plain:
            pixelBox(*frame, x, y, w, h, 2, 0xFF3A2A40, 0xFFFFFFFF, 0xFFFFF6E8, 0xFFEADCCB);
            break;
        case BoxKind::Evil:
            pixelBox(*frame, x, y, w, h, 2, 0xFF5A0A16, 0xFF8A1020, 0xFF1A1418, 0xFF120E12);
            // Drips hang from its lower edge once it is open.
            if (t >= 1)
                for (int i = 0; i < 7; ++i) {
                    const int dx = x + 14 + i * 29 + (i % 3) * 5, len = 2 + (i * 5) % 4;
                    block(*frame, dx, y + h, 2, len, 0xFF5A0A16);
                }
            break;
        case BoxKind::Angry: {
            // The shouting box: spikes all round its rim, drawn as a polygon and made crisp.
            Painter p;
            std::vector<Vec> pts;
            const double spike = 3 + 3 * t;
            const int along = std::max(3, w / 14), down = std::max(1, h / 14);
            auto edge = [&](Vec a, Vec b, int n, Vec out) {
                for (int i = 0; i < n; ++i) {
                    const double f = double(i) / n, g = (i + 0.5) / n;
                    pts.push_back({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
                    pts.push_back(
                        {a.x + (b.x - a.x) * g + out.x * spike, a.y + (b.y - a.y) * g + out.y * spike});
                }
            };
            const double l = x + 3, r = x + w - 3, tp = y + 3, bt = y + h - 3;
            edge({l, tp}, {r, tp}, along, {0, -1});
            edge({r, tp}, {r, bt}, down, {1, 0});
            edge({r, bt}, {l, bt}, along, {0, 1});
            edge({l, bt}, {l, tp}, down, {-1, 0});
            p.outline(2.5, 0xFF4A0A14);
            p.fill(0xFFFFF2EC);
            p.polygon(pts);
            p.renderTo(*frame);
            crisp(*frame);
            if (h > 10) block(*frame, x + 4, y + h - 6, w - 8, 2, 0xFFF4D8D2);
            break;
        }
    }
    return frame;
}

// A speaker's bust sliding up behind the box: `step` 0..3. The opponent stands on the left and
// faces right, the player on the right facing left; the figures are the singers' own looks,
// larger, made crisp like the week's sprites.
Bitmap portrait(bool player, int step) {
    Look look = player ? playerLook() : schoolLook();
    look.facing = player ? -1 : 1;
    look.outline = 4;
    const double s = 0.36, headY = 34 + (3 - step) * 6.0;
    Painter p;
    p.translate(player ? 180 : 56, headY + s * (look.legLen + look.bodyH + look.headR * 0.8));
    p.scale(s, s);
    Pose pose;
    pose.mouth = 1;
    pose.armL = pose.armR = -12;
    drawFigure(p, look, pose);
    auto frame = p.render(kFrameW, kPortraitFrameH);
    crisp(*frame);
    return frame;
}

// The crazed portrait: the school's singer, face on and from the chest up, about to burst over
// the third song's red backdrop; `step` 0..kCrazedSteps-1 of the frames played once before the
// last one stays on screen. The figure trembles, swells and reddens while cracks of light open
// on it and a glare grows behind it. Drawn in the hand of the week's singers and made crisp.
// Six times enlarged and centred, a frame of 120 rows reaches from the window's top to its
// bottom edge, so the bust is cut off only there.
constexpr int kCrazedW = 110, kCrazedH = 120, kCrazedSteps = 10;
constexpr double kHeadY = 52;

Bitmap crazed(int step) {
    const double t = double(step) / (kCrazedSteps - 1);
    const double shake = (step % 2 ? 1 : -1) * (0.6 + 1.6 * t);
    Painter p;
    // The glare behind: a pale burst that grows from nothing.
    if (step >= 2) {
        const double outer = 12 + 36 * t, inner = outer * 0.55;
        p.outline(0);
        p.fill(0xFFFFD8A0);
        p.star(kCrazedW / 2.0, kHeadY, outer, inner, 12, -90 + step * 7);
        p.fill(0xFFFFF6E0);
        p.star(kCrazedW / 2.0, kHeadY, outer * 0.7, inner * 0.6, 12, -75 + step * 7);
    }
    Look look = schoolLook();
    look.facing = 0;
    look.outline = 5;
    look.mic = false;
    const double s = 0.42 + 0.03 * t;
    Pose pose;
    pose.eyes = 2;
    pose.mouth = step < 3 ? 1 : 2;
    pose.armL = pose.armR = 150;  // hands up by the head
    pose.headTilt = shake * 3;
    pose.lean = shake;
    pose.hairSwing = shake * 0.4;
    pose.stretch = 1 + 0.04 * t;
    pose.tint = 0xE0202E;
    pose.tintAmount = 0.45 * t;
    p.push();
    p.translate(kCrazedW / 2.0 + shake, kHeadY + s * (look.legLen + look.bodyH + look.headR * 0.8));
    p.scale(s, s);
    drawFigure(p, look, pose);
    p.pop();
    // Cracks of light across the face and chest, one more each frame, each a jagged line (in
    // pixels from the middle of the face at the figure's first size).
    const Vec cracks[][4] = {
        {{0, -10}, {3, -15}, {1, -20}, {5, -26}},   {{-6, 16}, {-11, 21}, {-10, 26}, {-16, 32}},
        {{8, 12}, {13, 16}, {12, 22}, {18, 28}},    {{-10, -2}, {-15, -4}, {-17, -9}, {-23, -11}},
        {{10, -4}, {15, -6}, {17, -12}, {23, -14}}, {{1, 24}, {4, 29}, {0, 33}, {3, 38}},
    };
    p.push();
    p.translate(kCrazedW / 2.0 + shake, kHeadY);
    p.scale(s / 0.34, s / 0.34);
    p.outline(0);
    p.fill(0xFFFFF2B0);
    for (int i = 0; i < std::clamp(step - 3, 0, 6); ++i)
        for (int k = 0; k < 3; ++k) p.limb(cracks[i][k], cracks[i][k + 1], 1.4);
    p.pop();
    auto frame = p.render(kCrazedW, kCrazedH);
    crisp(*frame);
    return frame;
}

}  // namespace

void writeSchoolDialoguePictures(const fs::path& assets) {
    const fs::path images = assets / "week6" / "images";
    struct BoxLook {
        const char* key;
        int frames;
        BoxKind kind;
    };
    const BoxLook boxes[] = {
        {"weeb/pixelUI/dialogueBox-pixel", 6, BoxKind::Plain},
        {"weeb/pixelUI/dialogueBox-kivvetMad", 6, BoxKind::Angry},
        {"weeb/pixelUI/dialogueBox-evil", 13, BoxKind::Evil},
    };
    for (const BoxLook& b : boxes) {
        const auto prefixes = prefixesOf(b.key);
        Atlas atlas(b.key);
        std::vector<Bitmap> frames;
        for (int i = 0; i < b.frames; ++i)
            frames.push_back(speechBox(std::min(1.0, (i + 1.0) / (b.frames - 1)), b.kind));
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
        for (int i = 0; i < kCrazedSteps; ++i) frames.push_back(crazed(i));
        atlas.addAnimation(prefixes.front(), frames);
        atlas.write(images, prefixes);
    }
    {
        // The hand marker is drawn as it is, not scaled: a pointing hand in two-pixel blocks.
        const char* rows[] = {
            "..#####.......", ".#ooooo#......", "#ooooooo######", "#oooooooooooo#", "#ooooooo######",
            "#ooo#oo#......", "#ooo#oo#......", ".#ooooo#......", "..#####.......", "..............",
        };
        platform::BitmapData hand(28, 20, true, 0);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 14; ++x)
                if (rows[y][x] != '.')
                    block(hand, x * 2, y * 2, 2, 2, rows[y][x] == '#' ? palette::kInk : 0xFFFFFFFF);
        savePng(hand, images / "weeb" / "pixelUI" / "hand_textbox.png");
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
