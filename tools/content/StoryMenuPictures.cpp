// The story menu's character sheet: each selectable character's idle bob and the player's
// confirm pose. One sprite switches between them, its size always taken from the sheet's first
// frame (the player's idle), so each opponent's frames are shaped for the slot and placement it
// is shown with: the figure drawn as tall as the player in the middle slot, feet on the same line.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Atlas.h"
#include "Characters.h"
#include "Glyphs.h"
#include "Painter.h"
#include "Pictures.h"
#include "content/ContentTable.h"
#include "content/StoryMenuLayout.h"

namespace content_tool {

namespace fs = std::filesystem;

namespace {

constexpr int kW = 360, kH = 420;

Pose bob(int f) {
    Pose p;
    const double b = (f == 1 || f == 2) ? 1 : 0;
    p.bob = 8 * b;
    p.stretch = 1 - 0.02 * b;
    p.armL = p.armR = -18 + 6 * b;
    p.hairSwing = b;
    return p;
}

std::shared_ptr<platform::BitmapData> menuFrame(const Look& look, const Pose& pose) {
    // The player and the girlfriend stand the same height in frames of the first frame's size,
    // feet near the bottom edge.
    const double tall = look.legLen + look.bodyH + 2.2 * look.headR;
    const double s = std::min(1.0, 340.0 / tall);
    Painter p;
    p.translate(kW / 2.0, kH - 24);
    p.scale(s, s);
    drawFigure(p, look, pose);
    return p.render(kW, kH);
}

// The inked extent of a figure drawn at scale 1 with its feet at (0, 0).
struct Extent {
    double left, top, right, bottom;
};

Extent figureExtent(const Look& look) {
    constexpr int kCanvas = 900, kFeetX = kCanvas / 2, kFeetY = kCanvas - 100;
    Painter p;
    p.translate(kFeetX, kFeetY);
    drawFigure(p, look, bob(1));
    drawFigure(p, look, bob(0));
    const auto bmp = p.render(kCanvas, kCanvas);
    int x0 = kCanvas, y0 = kCanvas, x1 = -1, y1 = -1;
    for (int y = 0; y < kCanvas; ++y)
        for (int x = 0; x < kCanvas; ++x)
            if ((bmp->getPixel32(x, y) >> 24) != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {-1, -1, 1, 0};
    return {static_cast<double>(x0 - kFeetX), static_cast<double>(y0 - kFeetY),
            static_cast<double>(x1 + 1 - kFeetX), static_cast<double>(y1 + 1 - kFeetY)};
}

// Frames for a character shown in the opponent slot with the given placement. The sprite's
// hitbox is the slot's share of the first frame and its origin the first frame's middle; a
// frame W wide is drawn trunc(hitbox width x placement scale) / W times its size, so the
// frame's width sets the figure's size on screen and its height and feet row set where it stands.
struct SlotFrame {
    int w, h;
    double feetX, feetY, figureScale;
};

SlotFrame fitToOpponentSlot(const content::storymenu::Placement& place, const Extent& ink) {
    namespace sm = content::storymenu;
    const double originX = kW / 2.0, originY = kH / 2.0;
    // The player in the middle slot: figure height and feet row on screen.
    const double playerScale = std::trunc(kW * sm::kPlayerSlot.scale) / kW;
    const double playerY = sm::kPlayerSlot.y - sm::kPlacements[0].y;
    const double targetTall = 340.0 * playerScale;
    const double feetRow = playerY + originY + (kH - 24 - originY) * playerScale;
    const double hitbox = std::trunc(kW * sm::kOpponentSlot.scale);
    const double drawnWidth = std::trunc(hitbox * place.scale);
    const double py = sm::kOpponentSlot.y - place.y;
    const double inkW = ink.right - ink.left, inkH = ink.bottom - ink.top;
    constexpr double kMargin = 8;
    double s = playerScale, tall = targetTall;
    for (int round = 0; round < 4; ++round) {
        // Narrow enough that the figure, as tall as the player, fills the frame's width ...
        tall = std::min(targetTall, (drawnWidth - 2 * kMargin * s) * inkH / inkW);
        // ... and the head stays inside the frame's top with the feet on the player's row.
        const double headroom = feetRow - py - originY - tall;
        if (headroom < -(originY - kMargin) * s) s = -headroom / (originY - kMargin);
    }
    const int w = std::max(1, static_cast<int>(std::lround(drawnWidth / s)));
    s = drawnWidth / w;
    const double figureScale = tall / s / inkH;
    const double feetY = (feetRow - py - originY) / s + originY;
    const double feetX = w / 2.0 - (ink.left + ink.right) / 2.0 * figureScale;
    const int h = static_cast<int>(std::ceil(feetY + ink.bottom * figureScale + kMargin));
    return {w, h, feetX, feetY, figureScale};
}

std::shared_ptr<platform::BitmapData> slotFrame(const Look& look, const Pose& pose, const SlotFrame& fit) {
    Painter p;
    p.translate(fit.feetX, fit.feetY);
    p.scale(fit.figureScale, fit.figureScale);
    drawFigure(p, look, pose);
    return p.render(fit.w, fit.h);
}

// The selector's geometry. The menu places the caption sprite 130 px right of the left arrow and
// the right arrow 50 px past the caption sprite's width, which is that of the sheet's first frame
// (an arrow frame); each caption is drawn `shift` px left of its sprite (20 for easy and hard, 70
// for normal). These widths centre every caption between the two arrows.
constexpr int kArrowW = 50, kArrowFrameW = 110, kArrowFrameH = 90, kCaptionH = 70;
constexpr int kCaptionX = 130, kRightArrowGap = 50;
constexpr int captionWidth(int shift) {
    // The gap between the arrows runs from kArrowW to kCaptionX + kArrowFrameW + kRightArrowGap.
    return kArrowW + kCaptionX + kArrowFrameW + kRightArrowGap - 2 * (kCaptionX - shift);
}
static_assert(captionWidth(20) == 120 && captionWidth(70) == 220);

std::shared_ptr<platform::BitmapData> arrowFrame(bool right, bool pushed) {
    Painter p;
    // The arrow fills the left kArrowW pixels of its frame, pointing out from the caption.
    p.translate(kArrowW / 2.0, kArrowFrameH / 2.0);
    if (pushed) p.scale(0.85, 0.85);
    if (right) p.scale(-1, 1);
    p.outline(6, palette::kInk);
    p.fill(pushed ? 0xFFFFD166 : 0xFFFFFFFF);
    p.polygon({{-21, 0}, {19, -38}, {19, 38}});
    return p.render(kArrowFrameW, kArrowFrameH);
}

std::shared_ptr<platform::BitmapData> caption(const std::string& word, int width, uint32_t top,
                                              uint32_t bottom) {
    Lettering l;
    l.face = Face::SansBold;
    l.fill = top;
    l.fillBottom = bottom;
    l.outline = 6;
    l.shadow = 3;
    // The largest size that fits the caption's frame.
    Rendered text;
    for (l.pixels = 52;; l.pixels -= 2) {
        text = renderText(word, l);
        if ((text.bitmap->width() <= width - 4 && text.bitmap->height() <= kCaptionH - 4) || l.pixels <= 16)
            break;
    }
    auto b = std::make_shared<platform::BitmapData>(width, kCaptionH, true, 0);
    stamp(*b, *text.bitmap, (width - text.bitmap->width()) / 2, (kCaptionH - text.bitmap->height()) / 2);
    return b;
}

std::shared_ptr<platform::BitmapData> padlock() {
    Painter p;
    p.translate(45, 6);
    p.outline(6, palette::kInk);
    p.fill(0xFFB8C0CC);
    // The shackle: a band over the body, left and right legs joined by an arch.
    p.limb({-22, 58}, {-22, 32}, 14);
    p.limb({22, 58}, {22, 32}, 14);
    for (int i = 0; i < 8; ++i) {
        const double a0 = 3.14159265358979 * i / 8, a1 = 3.14159265358979 * (i + 1) / 8;
        p.limb({-22 * std::cos(a0), 32 - 22 * std::sin(a0)}, {-22 * std::cos(a1), 32 - 22 * std::sin(a1)},
               14);
    }
    p.fill(0xFFFFC83D);
    p.roundRect(-38, 50, 76, 58, 10);
    p.outline(0);
    p.fill(palette::kInk);
    p.circle(0, 72, 8);
    p.polygon({{-5, 74}, {5, 74}, {7, 96}, {-7, 96}});
    return p.render(90, 120);
}

}  // namespace

void writeStoryMenuUi(const fs::path& images) {
    const int easyW = captionWidth(20), normalW = captionWidth(70);
    Atlas atlas{std::string(content::role::kStoryMenuUiAtlas)};
    atlas.addAnimation("arrow left", {arrowFrame(false, false)});
    atlas.addAnimation("arrow push left", {arrowFrame(false, true)});
    atlas.addAnimation("arrow right", {arrowFrame(true, false)});
    atlas.addAnimation("arrow push right", {arrowFrame(true, true)});
    atlas.addAnimation("EASY", {caption("EASY", easyW, 0xFF9BF59B, 0xFF3DBF5C)});
    atlas.addAnimation("NORMAL", {caption("NORMAL", normalW, 0xFFFFE27A, 0xFFFFA62B)});
    atlas.addAnimation("HARD", {caption("HARD", easyW, 0xFFFF9A9A, 0xFFE0384A)});
    atlas.addAnimation("lock", {padlock()});
    std::vector<std::string> asked;
    for (const auto& a : content::kAtlases)
        if (a.key == content::role::kStoryMenuUiAtlas)
            for (const auto& ask : a.asks) asked.emplace_back(ask.prefix);
    atlas.write(images, asked);
}

void writeStoryMenuCharacters(const fs::path& images) {
    namespace role = content::role;
    Look gf = girlLook();
    struct Who {
        std::string prefix;
        Look look;
        content::Key opponentKey;  // the placement an opponent's frames are shaped for
    };
    // The player's idle comes first: its frame size is every menu sprite's hitbox.
    const std::vector<Who> idles = {
        {"BF idle dance white", playerLook(), {}},
        {"GF Dancing Beat WHITE", gf, {}},
        {"Dad idle dance BLACK LINE", opponentLook(), "dad"},
        {std::string(role::kSwayOpponentMenuIdle), iconLook(0), role::kSwayOpponent},
        {"Lomar Idle Dance", iconLook(1), "lomar"},
        {std::string(role::kWeek4OpponentMenuIdle), iconLook(2), role::kWeek4Opponent},
        {std::string(role::kWeek5PairMenuIdle), iconLook(6), role::kWeek5Pair},
        {"KIVVET idle Black Lines", iconLook(9), "kivvet"},
    };
    Atlas atlas{std::string(role::kStoryMenuCharactersAtlas)};
    for (const auto& who : idles) {
        const content::storymenu::Placement* place = nullptr;
        for (const auto& p : content::storymenu::kPlacements)
            if (!who.opponentKey.empty() && p.key == who.opponentKey) place = &p;
        std::vector<std::shared_ptr<platform::BitmapData>> frames;
        if (place) {
            const SlotFrame fit = fitToOpponentSlot(*place, figureExtent(who.look));
            for (int f = 0; f < 4; ++f) frames.push_back(slotFrame(who.look, bob(f), fit));
        } else {
            for (int f = 0; f < 4; ++f) frames.push_back(menuFrame(who.look, bob(f)));
        }
        atlas.addAnimation(who.prefix, frames);
        if (who.prefix == "BF idle dance white") {
            std::vector<std::shared_ptr<platform::BitmapData>> hey;
            for (int f = 0; f < 4; ++f) {
                Pose p;
                p.armR = f < 2 ? 160 : 150;
                p.mouth = 2;
                p.eyes = 1;
                hey.push_back(menuFrame(who.look, p));
            }
            atlas.addAnimation("BF HEY!!", hey);
        }
    }
    std::vector<std::string> asked;
    for (const auto& a : content::kAtlases)
        if (a.key == role::kStoryMenuCharactersAtlas)
            for (const auto& ask : a.asks) asked.emplace_back(ask.prefix);
    atlas.write(images, asked);
}

}  // namespace content_tool
