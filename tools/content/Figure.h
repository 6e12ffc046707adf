#pragma once

// A cartoon singer drawn from a handful of parts (legs, body, arms with a microphone, head with
// hair or hat). Each character is a Look; each animation frame is a Pose.

#include <cstdint>

#include "Painter.h"

namespace content_tool {

enum class Headwear { Quills, TopHat, LongHair, Headphones };

struct Look {
    double headR = 48;
    double bodyW = 90, bodyH = 110;
    double legLen = 90, armLen = 78, limbW = 26;
    uint32_t skin = 0xFFF2C7A5, hair = 0xFFFF8A2B, top = 0xFF2BB3A8, bottom = 0xFF2D3047, shoe = 0xFFF4F4F4;
    uint32_t accent = 0xFFFF5A5F, eye = 0xFF16121E;
    Headwear headwear = Headwear::Quills;
    int facing = -1;  // -1 faces screen left, 1 faces right, 0 faces the viewer
    bool mic = true;
    double outline = 6;
};

struct Pose {
    double bob = 0;         // knees bend: body lowered by this many pixels
    double lean = 0;        // degrees, positive leans to screen right
    double stretch = 1;     // vertical scale of the upper body
    double armL = -20;      // screen-left arm: degrees from hanging down, positive swings outward
    double armR = -20;      // screen-right arm
    double headTilt = 0;    // degrees
    int mouth = 0;          // 0 closed, 1 open, 2 wide open, 3 frown
    int eyes = 0;           // 0 open, 1 closed, 2 wide, 3 crossed out
    double fall = 0;        // degrees the whole figure tips over around its feet
    double legSpread = 14;  // feet apart from centre
    uint32_t tint = 0;      // colour mixed into every part
    double tintAmount = 0;
    double alpha = 1;
    double hairSwing = 0;  // long hair and quills lag behind: -1 .. 1
};

// Draws the figure with its feet centred at (0, 0) of the painter's current space.
void drawFigure(Painter& p, const Look& look, const Pose& pose);

uint32_t mixColour(uint32_t a, uint32_t b, double t);

// Pixel art: every pixel fully opaque or fully clear, so the six-fold scaling shows clean edges.
void crisp(platform::BitmapData& b);

}  // namespace content_tool
