/*
 * Draws a cartoon singer into a Painter by combining a fixed look with one pose, painting from
 * back to front so that later parts cover earlier ones. The work goes through nested coordinate
 * spaces: the whole figure, then the upper body hung at the hips, then the head above the
 * shoulders, so a lean carries the arms and head along while the feet stay put. Part colours are
 * tinted and faded on the way to the painter. The threshold pass over finished pixels and the
 * colour mix stand apart from the drawing and work on plain values.
 */
#include "Figure.h"

#include <algorithm>
#include <cmath>

namespace content_tool {

namespace {
constexpr double kPi = 3.14159265358979323846;
double rad(double d) {
    return d * kPi / 180;
}
}  // namespace

// Pixel art: every pixel fully opaque or fully clear, so the six-fold scaling shows clean edges.
void crisp(platform::BitmapData& b) {
    // The cut is at half alpha: 0x80FF0000 becomes 0xFFFF0000, while 0x7FFF0000 becomes 0, so
    // cleared pixels keep no leftover colour.
    uint32_t* px = b.mutablePixels();
    for (size_t i = 0, n = size_t(b.width()) * b.height(); i < n; ++i)
        px[i] = (px[i] >> 24) >= 128 ? (px[i] | 0xFF000000u) : 0;
}

uint32_t mixColour(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int s) {
        return uint32_t(std::lround(((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t)) << s;
    };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

void drawFigure(Painter& p, const Look& L, const Pose& P) {
    // The tint's alpha is forced to opaque before mixing, so a tint written as 0xFF3030 changes
    // the colour only; otherwise an amount of 0.25 would also drop alpha from 255 to 191. The
    // pose's alpha is applied afterwards.
    auto col = [&](uint32_t c) {
        uint32_t m = P.tintAmount > 0 ? mixColour(c, P.tint | 0xFF000000, P.tintAmount) : c;
        uint32_t a = uint32_t(std::lround(((m >> 24) & 0xFF) * P.alpha));
        return (a << 24) | (m & 0xFFFFFF);
    };
    // Already tinted and faded here, so later code passes ink straight to the painter and must not
    // run it through col again.
    const uint32_t ink = col(0xFF16121E);
    const int dir = L.facing;
    p.push();
    // A fall tips the figure over the outer bottom corner of the foot it falls towards, so
    // nothing sinks below the floor the feet stand on.
    if (P.fall != 0) {
        // Matches the shoe drawn below: its outer side lies 22 + 4 px beyond the foot, plus half
        // the outline. With the defaults that is 14 + 26 + 3 = 43, and facing left moves the pivot
        // to -49 or 37.
        const double edge = P.legSpread + 26 + L.outline / 2;
        const Vec pivot{P.fall < 0 ? -edge + dir * 6 : edge + dir * 6, 2 + L.outline / 2};
        p.translate(pivot.x, pivot.y);
        p.rotate(P.fall);
        p.translate(-pivot.x, -pivot.y);
    }
    p.outline(L.outline, ink);

    // Up is negative, so a bob of 10 with 90 px legs puts the hips at -80. The feet do not use
    // bob, which is why the legs fold instead of sinking.
    const double hipY = -L.legLen + P.bob;
    // Legs: from the hips to the feet, knees pushed out when the body drops.
    for (int side = -1; side <= 1; side += 2) {
        double footX = side * P.legSpread;
        double hipX = side * L.bodyW * 0.22;
        double kneeX = (footX + hipX) / 2 + side * P.bob * 0.5, kneeY = hipY / 2;
        p.fill(col(L.bottom));
        p.limb({hipX, hipY}, {kneeX, kneeY}, L.limbW + 4);
        p.limb({kneeX, kneeY}, {footX, -8}, L.limbW + 2);
        p.fill(col(L.shoe));
        p.roundRect(footX - 22 + side * 4 + dir * 6, -20, 44, 22, 10);
        p.fill(col(L.accent));
        p.outline(0);
        p.rect(footX - 18 + side * 4 + dir * 6, -9, 36, 5);
        p.outline(L.outline, ink);
    }

    // Upper body: leans and stretches around the hips.
    p.push();
    p.translate(0, hipY);
    p.rotate(P.lean);
    p.scale(1, P.stretch);
    const double bw = L.bodyW, bh = L.bodyH;
    const double shoulderY = -bh + 16;
    auto arm = [&](int side, double angle) {
        double sx = side * (bw / 2 - 6);
        // At 0 the arm hangs, at 90 it is level and beyond that the hand rises: 150 puts it 0.87
        // arm lengths above the shoulder.
        double a = rad(angle) * side;  // positive swings outward on both sides
        double ex = sx + std::sin(a) * L.armLen * 0.55, ey = shoulderY + std::cos(a) * L.armLen * 0.55;
        double hx = sx + std::sin(a) * L.armLen, hy = shoulderY + std::cos(a) * L.armLen;
        p.fill(col(L.top));
        p.limb({sx, shoulderY}, {ex, ey}, L.limbW);
        p.limb({ex, ey}, {hx, hy}, L.limbW - 2);
        p.fill(col(L.skin));
        p.circle(hx, hy, L.limbW * 0.55);
        return Vec{hx, hy};
    };
    // The arm nearer the back is drawn first.
    int backSide = dir == 0 ? 1 : -dir;
    // Facing left, or facing the viewer, puts armR behind the body and leaves armL to hold the
    // microphone in front.
    Vec back = arm(backSide, backSide < 0 ? P.armL : P.armR);
    (void)back;
    p.fill(col(L.top));
    // The extra 8 px reach below the hip line and cover the tops of the legs.
    p.roundRect(-bw / 2, -bh, bw, bh + 8, 26);
    p.fill(col(mixColour(L.top, 0xFFFFFFFF, 0.25)));
    p.outline(0);
    p.roundRect(-bw / 2 + 14, -bh + 18, bw - 28, 14, 7);
    p.outline(L.outline, ink);

    // Head.
    p.push();
    p.translate(0, -bh - L.headR * 0.8);
    p.rotate(P.headTilt);
    const double r = L.headR;
    if (L.headwear == Headwear::Quills) {
        p.fill(col(L.hair));
        p.push();
        p.rotate(-dir * 8 * P.hairSwing);
        // Eight tips alternate with seven notches, each notch half a step after its tip. The last
        // point lies inside the head, where the face drawn later hides it.
        std::vector<Vec> q;
        const int spikes = 7;
        for (int i = 0; i <= spikes; ++i) {
            double a = rad(-200 + 220.0 * i / spikes) * (dir == 0 ? 1 : -dir);
            q.push_back({std::cos(a) * r * 1.55, std::sin(a) * r * 1.45 - r * 0.15});
            double b = rad(-200 + 220.0 * (i + 0.5) / spikes) * (dir == 0 ? 1 : -dir);
            if (i < spikes) q.push_back({std::cos(b) * r * 0.9, std::sin(b) * r * 0.9 - r * 0.1});
        }
        q.push_back({0, r * 0.3});
        p.polygon(q);
        p.pop();
    }
    if (L.headwear == Headwear::LongHair) {
        p.fill(col(L.hair));
        // The top points stay fixed while the lower ones move further: a swing of 1 shifts the
        // sides by 26 px and the ends by 36.4 px.
        double sw = P.hairSwing * 26;
        p.blob({{-r * 1.1, -r * 0.6},
                {0, -r * 1.35},
                {r * 1.1, -r * 0.6},
                {r * 1.2 + sw, r * 1.1},
                {r * 0.9 + sw * 1.4, r * 2.3},
                {-r * 0.9 + sw * 1.4, r * 2.3},
                {-r * 1.2 + sw, r * 1.1}});
    }
    p.fill(col(L.skin));
    p.ellipse(0, 0, r, r * 1.05);
    // Face: features sit toward the facing side.
    const double fx = dir * r * 0.28;
    p.outline(0);
    if (P.eyes == 3) {
        p.fill(ink);
        for (int e = -1; e <= 1; e += 2) {
            double ex = fx + e * r * 0.3, ey = -r * 0.12;
            p.limb({ex - 8, ey - 8}, {ex + 8, ey + 8}, 5);
            p.limb({ex - 8, ey + 8}, {ex + 8, ey - 8}, 5);
        }
    } else {
        for (int e = -1; e <= 1; e += 2) {
            double ex = fx + e * r * 0.3, ey = -r * 0.12;
            if (P.eyes == 1) {
                p.fill(ink);
                p.limb({ex - 9, ey}, {ex + 9, ey}, 5);
            } else {
                double er = P.eyes == 2 ? r * 0.2 : r * 0.15;
                p.fill(col(0xFFFFFFFF));
                p.ellipse(ex, ey, er, er * 1.25);
                p.fill(col(L.eye));
                p.ellipse(ex + dir * er * 0.3, ey, er * 0.55, er * 0.75);
            }
        }
    }
    p.fill(col(0xFF5A1F2A));
    double my = r * 0.45, mx = fx * 1.1;
    if (P.mouth == 1)
        p.ellipse(mx, my, r * 0.22, r * 0.16);
    else if (P.mouth == 2)
        p.ellipse(mx, my, r * 0.26, r * 0.3);
    else if (P.mouth == 3)
        p.limb({mx - r * 0.22, my + 6}, {mx + r * 0.22, my + 6}, 6), p.circle(mx, my + 2, 4);
    else
        p.limb({mx - r * 0.2, my}, {mx + r * 0.2, my - 3}, 6);
    p.outline(L.outline, ink);
    // Hats and headphones come after the face so they overlap it; quills and long hair were drawn
    // before it and show only around it.
    if (L.headwear == Headwear::TopHat) {
        p.fill(col(L.hair));
        p.roundRect(-r * 1.25, -r * 1.05, r * 2.5, r * 0.32, 8);
        p.roundRect(-r * 0.8, -r * 2.3, r * 1.6, r * 1.35, 6);
        p.fill(col(L.accent));
        p.rect(-r * 0.8, -r * 1.25, r * 1.6, r * 0.22);
    }
    if (L.headwear == Headwear::Headphones) {
        p.fill(col(L.hair));
        p.blob({{-r * 1.05, -r * 0.2},
                {-r * 0.9, -r * 1.1},
                {0, -r * 1.4},
                {r * 0.9, -r * 1.1},
                {r * 1.05, -r * 0.2},
                {r * 0.8, -r * 0.75},
                {0, -r * 1.05},
                {-r * 0.8, -r * 0.75}});
        p.fill(col(L.accent));
        p.roundRect(-r * 1.25, -r * 0.45, r * 0.45, r * 0.8, 12);
        p.roundRect(r * 0.8, -r * 0.45, r * 0.45, r * 0.8, 12);
    }
    // Leaves the head's space first, since the front arm is placed in the upper body's coordinates
    // and must not follow the head tilt.
    p.pop();

    // Front arm with the microphone.
    int frontSide = -backSide;
    Vec hand = arm(frontSide, frontSide < 0 ? P.armL : P.armR);
    if (L.mic) {
        p.fill(col(0xFF3A3F4A));
        p.limb({hand.x, hand.y}, {hand.x + frontSide * 4, hand.y - 34}, 12);
        p.fill(col(0xFFB8C0CC));
        p.circle(hand.x + frontSide * 5, hand.y - 40, 12);
    }
    p.pop();
    p.pop();
}

}  // namespace content_tool
