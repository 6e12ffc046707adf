#pragma once

// The character looks shared by the stage atlases, the icons and the menu pictures.

#include <filesystem>
#include <functional>
#include <string>

#include "Figure.h"

namespace content_tool {

Look playerLook();     // bf
Look opponentLook();   // dad
Look girlLook();       // gf
Look menuRivalLook();  // the main menu's singer
Look schoolLook();     // the school week's opponent
// A simple look for the icon of a character that has no atlas in this pack.
Look iconLook(int variant);

// The girlfriend's speaker, its top centre at (0, 0); `pulse` 0..1 swells the cones.
void drawSpeaker(Painter& p, double width, double height, double pulse);

// How a figure of a character atlas is drawn: its look posed, with whatever the prefix adds.
using DrawFn = std::function<void(Painter&, const Pose&, const std::string& prefix)>;

struct Art {
    std::string atlas;
    int w, h;  // the frame before room for the offsets
    Vec feet;
    double scale;        // of the figure
    double offsetScale;  // frame pixels per offset pixel: a sixth for rows scaled up six-fold
    bool pixel;
    DrawFn draw;
    bool packer = false;
    int idleSteps = 4;  // the depths of the idle bob: fewer make fewer distinct frames
};

DrawFn drawOne(const Look& look);

// Writes the atlas with every prefix (and as many frames as the highest index) the character
// table's rows ask of it; each frame's figure is moved by its animation's draw offset against
// the row's resting one, so the feet stay where the idle has them.
void writeDefined(const std::filesystem::path& dir, const Art& art);

// A 150 x 150 health-icon cell of the look: its normal or its losing face.
std::shared_ptr<platform::BitmapData> iconCell(const Look& look, bool losing);

inline constexpr double kSixth = 1.0 / 6;

}  // namespace content_tool
