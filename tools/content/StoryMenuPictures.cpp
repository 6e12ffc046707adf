// The story menu's character sheet: each selectable character's idle bob and the player's
// confirm pose, all in frames of one size so one sprite can switch between them.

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

namespace content_tool {

namespace fs = std::filesystem;

namespace {

constexpr int kW = 360, kH = 420;

std::shared_ptr<platform::BitmapData> menuFrame(const Look& look, const Pose& pose) {
    // Every character stands the same height in its frame, feet near the bottom edge.
    const double tall = look.legLen + look.bodyH + 2.2 * look.headR;
    const double s = std::min(1.0, 340.0 / tall);
    Painter p;
    p.translate(kW / 2.0, kH - 24);
    p.scale(s, s);
    drawFigure(p, look, pose);
    return p.render(kW, kH);
}

Pose bob(int f) {
    Pose p;
    const double b = (f == 1 || f == 2) ? 1 : 0;
    p.bob = 8 * b;
    p.stretch = 1 - 0.02 * b;
    p.armL = p.armR = -18 + 6 * b;
    p.hairSwing = b;
    return p;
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
    };
    const std::vector<Who> idles = {
        {"BF idle dance white", playerLook()},
        {"GF Dancing Beat WHITE", gf},
        {"Dad idle dance BLACK LINE", opponentLook()},
        {std::string(role::kSwayOpponentMenuIdle), iconLook(0)},
        {"Lomar Idle Dance", iconLook(1)},
        {std::string(role::kWeek4OpponentMenuIdle), iconLook(2)},
        {std::string(role::kWeek5PairMenuIdle), iconLook(6)},
        {"KIVVET idle Black Lines", iconLook(9)},
    };
    Atlas atlas{std::string(role::kStoryMenuCharactersAtlas)};
    for (const auto& who : idles) {
        std::vector<std::shared_ptr<platform::BitmapData>> frames;
        for (int f = 0; f < 4; ++f) frames.push_back(menuFrame(who.look, bob(f)));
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
