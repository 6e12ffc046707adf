// The story menu's character sheet: each selectable character's idle bob and the player's
// confirm pose, all in frames of one size so one sprite can switch between them.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Atlas.h"
#include "Characters.h"
#include "ContentTable.h"
#include "Pictures.h"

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

}  // namespace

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
