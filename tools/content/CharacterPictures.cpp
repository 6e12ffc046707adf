/*
 * Draws the character sheets and the icon grid from code instead of from image files. A Look
 * (proportions and colours) and a Pose (one frame's stance) go through a Painter into a bitmap,
 * and the bitmaps gather in an Atlas under animation prefixes. The main player, opponent and
 * girlfriend use hand-listed animations; the week characters are derived from the character table
 * by askedOf, posed by posedFrame and written by writeDefined. In both paths the figure is shifted
 * inside its frame by the animation's draw offset, so table offsets and frame shifts must agree.
 * characterPictureParts lists the jobs.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "Atlas.h"
#include "Characters.h"
#include "Pictures.h"
#include "content/CharacterDefinitions.h"
#include "content/ContentTable.h"
#include "platform/Error.h"

namespace content_tool {

namespace fs = std::filesystem;
using Bitmap = std::shared_ptr<platform::BitmapData>;

// Only the facing differs from a default Look, so a change to the defaults of Look changes the
// player, and also the fields that the other looks leave unset.
Look playerLook() {
    Look l;
    l.facing = -1;
    return l;
}

// Colours here are 0xAARRGGBB with full alpha. The tints set on a Pose further down carry no alpha
// byte, because their strength is given separately in tintAmount.
Look opponentLook() {
    Look l;
    l.headR = 56;
    l.bodyW = 130;
    l.bodyH = 250;
    l.legLen = 250;
    l.armLen = 140;
    l.limbW = 34;
    l.skin = 0xFFE9D3C0;
    l.hair = 0xFF2C2440;
    l.top = 0xFF6A4BC4;
    l.bottom = 0xFF2A2238;
    l.shoe = 0xFF1E1A28;
    l.accent = 0xFFFFC83D;
    l.headwear = Headwear::TopHat;
    l.facing = 1;
    l.outline = 7;
    return l;
}

Look girlLook() {
    Look l;
    l.headR = 50;
    l.bodyW = 92;
    l.bodyH = 105;
    l.legLen = 92;
    l.armLen = 76;
    l.skin = 0xFFF6D2B8;
    l.hair = 0xFF7B3FA0;
    l.top = 0xFFF25C8A;
    l.bottom = 0xFF2D3047;
    l.shoe = 0xFFFFD166;
    l.accent = 0xFF2D3047;
    l.headwear = Headwear::LongHair;
    l.facing = 0;
    l.mic = false;
    return l;
}

Look menuRivalLook() {
    Look l;
    l.headR = 54;
    l.bodyW = 110;
    l.bodyH = 150;
    l.legLen = 130;
    l.armLen = 100;
    l.limbW = 30;
    l.skin = 0xFFD9A57E;
    l.hair = 0xFF1F6F5C;
    l.top = 0xFFEF8B2C;
    l.bottom = 0xFF33304A;
    l.shoe = 0xFFEFEFEF;
    l.accent = 0xFF36D6B4;
    l.headwear = Headwear::Headphones;
    l.facing = 1;
    return l;
}

// Both tables are indexed by v % 10 and the headwear by v % 4, so combinations repeat after 20
// values. For v = 4 the top is 0xFFF0C419, the hair 0xFF222222 and the headwear value 0. v must
// not be negative, since % would then give a negative index.
Look iconLook(int v) {
    static const uint32_t tops[] = {0xFF8E5BD8, 0xFF38B26B, 0xFFE2574C, 0xFF9AA5B1, 0xFFF0C419,
                                    0xFF4C6FE0, 0xFFC2417A, 0xFF5FC9D8, 0xFF7B8A3A, 0xFFDA7B2F};
    static const uint32_t hairs[] = {0xFFEDEDED, 0xFF2B1E16, 0xFFFFD23F, 0xFF3A7BD5, 0xFF222222,
                                     0xFFB1452A, 0xFF6DE0B0, 0xFF301A4B, 0xFFE36AC7, 0xFF5B3A1A};
    Look l;
    l.top = tops[v % 10];
    l.hair = hairs[v % 10];
    l.headwear = Headwear(v % 4);
    l.facing = 1;
    l.mic = false;
    return l;
}

// The origin is the middle of the top edge: the box spans -w/2 to w/2 and hangs down from 0 to h.
// Corner radii, the 16 px inset and the outline are fixed units that do not follow w and h, so a
// caller that wants them smaller has to scale the painter.
void drawSpeaker(Painter& p, double w, double h, double pulse) {
    p.outline(7, palette::kInk);
    p.fill(0xFF3B3550);
    p.roundRect(-w / 2, 0, w, h, 18);
    p.fill(0xFF2A2638);
    p.roundRect(-w / 2 + 16, 16, w - 32, h - 32, 12);
    // i takes the values -1 and 1, one cone on each side. At 440 by 230 they sit at x = -110 and
    // 110 with radius 73.6, which a pulse of 1 widens to 77.28.
    for (int i = -1; i <= 1; i += 2) {
        double cx = i * w * 0.25, cy = h / 2, r = h * 0.32 * (1 + 0.05 * pulse);
        p.fill(0xFF5C5677);
        p.circle(cx, cy, r);
        p.fill(0xFF1B1826);
        p.circle(cx, cy, r * 0.55);
        p.fill(0xFF8C86A8);
        p.circle(cx, cy, r * 0.18);
    }
}

namespace {

// Renders one frame: the figure's feet at `feet` plus the pose's shift, scaled by `scale`.
Bitmap figureFrame(int w, int h, Vec feet, Vec shift, double scale, const Look& look, const Pose& pose,
                   const std::function<void(Painter&)>& under = {}) {
    // The order of transforms matters. The shift is applied before the scale, so it counts in
    // frame pixels whatever the figure's size. `under` is drawn before the figure, so it lies
    // behind it, and before the scale, so it also works in frame pixels. It has to leave the
    // painter's transform as it found it.
    Painter p;
    p.translate(feet.x + shift.x, feet.y + shift.y);
    if (under) under(p);
    p.scale(scale, scale);
    drawFigure(p, look, pose);
    return p.render(w, h);
}

// Frames of one animation from a pose function of the frame index.
struct Anim {
    std::string prefix;
    int frames;
    // In unscaled frame pixels, added to the feet position given to writeCharacter.
    Vec shift;
    // Called with 0 to frames - 1. Several functions return the same pose for neighbouring frames,
    // which holds a drawing for longer.
    std::function<Pose(int)> pose;
};

// Fast start, slow finish, for t from 0 to 1: 0 gives 0, 0.5 gives 0.75, 1 gives 1.
double ease(double t) {
    return 1 - (1 - t) * (1 - t);
}

// The four sing poses in screen directions; `t` runs from the hit (0) to the held pose (1).
Pose singPose(int lane, double t, Pose base, double reach = 95) {
    // k falls from 1 at the hit to 0.65 when held. With the default reach of 95, the left pose
    // raises armL to 105 at the hit and settles at 71.75.
    double k = 1 - 0.35 * ease(t);  // overshoot on the hit, settle after
    base.mouth = t < 0.3 ? 2 : 1;
    switch (lane) {
        // Lanes run left, down, up, right. Anything other than 0 to 2 falls to the default and is
        // drawn as right.
        case 0:
            base.armL = reach * k + 10;
            base.lean = -10 * k;
            base.headTilt = -8 * k;
            break;
        case 1:
            base.bob = 26 * k;
            base.stretch = 0.9;
            base.armL = 10;
            base.armR = 10;
            base.headTilt = 6;
            break;
        case 2:
            base.stretch = 1 + 0.06 * k;
            base.armL = 160 * k;
            base.armR = 20;
            base.headTilt = -10 * k;
            break;
        default:
            base.armR = reach * k + 10;
            base.lean = 10 * k;
            base.headTilt = 8 * k;
            break;
    }
    return base;
}

// Reuses the sing pose but starts it at t = 0.6, where k is already about 0.71, so a miss has
// hardly any of the hit's overshoot. The mouth chosen by singPose is replaced below.
Pose missPose(int lane, double t) {
    Pose p = singPose(lane, 0.6 + 0.4 * t, Pose{});
    p.mouth = 3;
    p.eyes = 1;
    p.tint = 0x4A3A8A;
    p.tintAmount = 0.45;
    return p;
}

// Idle bob over n frames: down on the beat, back up; quantised (in quarters unless asked
// otherwise) so frames repeat.
Pose idlePose(int f, int n, int steps = 4) {
    Pose p;
    // f / n stays below 1, so the sine covers only its positive half and b runs from 0 up to 1 and
    // back. With n = 14 and 4 steps, frame 1 rounds to 0.25, frame 4 to 0.75, and frames 5 to 9
    // all give 1 and are identical.
    double phase = double(f) / n;
    double b = std::round(std::sin(phase * 3.14159265358979) * steps) / steps;
    p.bob = 10 * b;
    p.stretch = 1 - 0.025 * b;
    p.armL = -18 + 6 * b;
    p.armR = -18 + 6 * b;
    p.hairSwing = b;
    return p;
}

// Renders each listed animation in order and adds it to the atlas. It can be called more than once
// on one atlas, which is how writeBoyfriend mixes two frame sizes. `under` also receives the
// animation's position in `anims` and the frame index.
void writeCharacter(Atlas& atlas, int w, int h, Vec feet, double scale, const Look& look,
                    const std::vector<Anim>& anims, const std::function<void(Painter&, int, int)>& under = {},
                    bool pixel = false) {
    for (size_t a = 0; a < anims.size(); ++a) {
        std::vector<Bitmap> frames;
        for (int f = 0; f < anims[a].frames; ++f) {
            // Stays empty when there is no `under`, which figureFrame tests before calling it.
            std::function<void(Painter&)> u;
            // f is copied, while the rest is captured by reference. That holds because figureFrame
            // calls the function before this loop pass ends.
            if (under) u = [&, f](Painter& p) { under(p, int(a), f); };
            frames.push_back(figureFrame(w, h, feet, anims[a].shift, scale, look, anims[a].pose(f), u));
            if (pixel) crisp(*frames.back());
        }
        atlas.addAnimation(anims[a].prefix, frames);
    }
}

// The prefixes the game asks of an atlas: the content table's and the character table's.
std::vector<std::string> askedPrefixes(std::string_view key) {
    // Collects from both tables without removing duplicates, so a prefix named in both appears
    // twice. An atlas known to neither gives an empty list. Rows are matched on their first atlas
    // only, unlike in askedOf, which also looks at fireAtlas.
    std::vector<std::string> out;
    for (const auto& a : content::kAtlases)
        if (a.key == key)
            for (const auto& ask : a.asks) out.emplace_back(ask.prefix);
    for (const auto& row : characters::table())
        if (row.atlas == key) {
            for (const auto& a : row.anims) out.emplace_back(a.prefix);
            for (const auto& a : row.playerAnims) out.emplace_back(a.prefix);
        }
    return out;
}

// A frame shift that keeps the feet still under a built-in draw offset.
Vec shiftFor(Vec offset, Vec idleOffset) {
    // For example, "BF NOTE UP" at {-29, 27} against an idle of {-5, 0} gives {-24, 27}: the
    // figure is drawn 24 px further left and 27 px lower in its frame.
    return {offset.x - idleOffset.x, offset.y - idleOffset.y};
}

void writeBoyfriend(const fs::path& dir) {
    const Look look = playerLook();
    // The resting offset that the shifts below are measured from. "BF idle dance" has the same
    // offset, so its own shift is zero.
    const Vec idle{-5, 0};
    // Frame 0 is the hit and the later frames are the held pose, so four frames hold two different
    // drawings. The lane is captured by value because the inner function outlives this call.
    auto sing = [](int lane) { return [lane](int f) { return singPose(lane, f == 0 ? 0 : 1, Pose{}); }; };
    // Misses change drawing at frame 2 rather than frame 1.
    auto miss = [](int lane) { return [lane](int f) { return missPose(lane, f < 2 ? 0 : 1); }; };
    // The first pair in each shiftFor is that animation's draw offset. Changing one here without
    // the matching offset in the game makes the feet jump when the animation starts.
    std::vector<Anim> anims = {
        {"BF idle dance", 14, shiftFor({-5, 0}, idle), [](int f) { return idlePose(f, 14); }},
        {"BF NOTE UP", 4, shiftFor({-29, 27}, idle), sing(2)},
        {"BF NOTE LEFT", 4, shiftFor({12, -6}, idle), sing(0)},
        {"BF NOTE RIGHT", 4, shiftFor({-38, -7}, idle), sing(3)},
        {"BF NOTE DOWN", 4, shiftFor({-10, -50}, idle), sing(1)},
        {"BF NOTE UP MISS", 4, shiftFor({-29, 27}, idle), miss(2)},
        {"BF NOTE LEFT MISS", 4, shiftFor({12, 24}, idle), miss(0)},
        {"BF NOTE RIGHT MISS", 4, shiftFor({-30, 21}, idle), miss(3)},
        {"BF NOTE DOWN MISS", 4, shiftFor({-11, -19}, idle), miss(1)},
        {"BF HEY", 4, shiftFor({7, 4}, idle),
         [](int f) {
             Pose p;
             p.armR = 150 - (f ? 10 : 0);
             p.mouth = 2;
             p.eyes = 1;
             return p;
         }},
        {"BF idle shaking", 4, shiftFor({-4, 0}, idle),
         [](int f) {
             Pose p;
             p.lean = (f % 2 ? 2.5 : -2.5);
             p.eyes = 2;
             p.mouth = 3;
             p.armL = p.armR = 25;
             return p;
         }},
    };
    // He falls on his back, away from the opponent: the lying figure reaches about 300 px right
    // of his feet, so those frames are wider on the right (the frame's left edge, where the
    // sprite's position is, stays where it was).
    std::vector<Anim> dying = {
        {"BF dies", 16, shiftFor({37, 11}, idle),
         [](int f) {
             Pose p;
             // Frames 0-2 give t = 0, 3-5 give 1/3, 6-8 give 2/3 and 9 onward give 1. The fall
             // therefore goes 0, about 34.4, about 55.1 and then 62. The min is needed because
             // frames 12 to 15 would otherwise push t past 1.
             double t = std::min(1.0, std::floor(f / 3.0) / 3.0);  // four steps, then lying still
             p.fall = 62 * ease(t);
             p.eyes = f < 4 ? 2 : 3;
             p.mouth = 2;
             p.armL = 40 + 60 * t;
             p.armR = 40 + 60 * t;
             p.tint = 0x6FA8FF;
             p.tintAmount = 0.5 * t;
             return p;
         }},
        {"BF Dead Loop", 8, shiftFor({37, 5}, idle),
         [](int f) {
             // Continues from the last frame of "BF dies": fall 62, both arms at 100, tint 0.5.
             // Change the end values there and here together, or the figure jumps when the loop
             // begins. Only the tint strength changes within the loop.
             Pose p;
             p.fall = 62;
             p.eyes = 3;
             p.mouth = 3;
             p.armL = p.armR = 100;
             p.tint = 0x6FA8FF;
             p.tintAmount = f < 4 ? 0.5 : 0.58;
             return p;
         }},
        {"BF Dead confirm", 12, shiftFor({37, 69}, idle),
         [](int f) {
             Pose p;
             // Not clamped, because 12 frames end exactly at t = 1 (frames 9 to 11). A longer
             // animation would need the min used for "BF dies".
             double t = std::floor(f / 3.0) / 3.0;
             // The fall in reverse: 62, about 27.6, about 6.9, then 0, so he is upright for the
             // last three frames.
             p.fall = 62 * (1 - ease(t));
             p.eyes = 1;
             p.mouth = 1;
             p.armR = 150 * t;
             p.tint = 0xFFFFFF;
             p.tintAmount = 0.3 + 0.5 * t;
             p.alpha = 1 - 0.3 * t;
             return p;
         }},
    };
    Atlas atlas("characters/BOYFRIEND");
    writeCharacter(atlas, 400, 420, {200, 345}, 0.92, look, anims);
    // The same atlas, feet and scale as the call above, with only the width differing, so the
    // switch from standing to dying frames does not move him.
    writeCharacter(atlas, 620, 420, {200, 345}, 0.92, look, dying);
    atlas.write(dir, askedPrefixes("characters/BOYFRIEND"));
}

void writeDad(const fs::path& dir) {
    const Look look = opponentLook();
    const Vec idle{0, 0};
    auto sing = [](int lane) {
        return [lane](int f) {
            // A reach of 50 instead of the default 95 puts the side arm at 60 on the hit and 42.5
            // when held.
            Pose p = singPose(lane, f == 0 ? 0 : 1, Pose{}, 50);
            // Replaces the bob from singPose for the down lane, which would be 26 at the hit and
            // 16.9 when held.
            if (lane == 1) p.bob = f == 0 ? 40 : 30;
            return p;
        };
    };
    std::vector<Anim> anims = {
        {"Dad idle dance", 14, shiftFor({0, 0}, idle),
         [](int f) {
             Pose p = idlePose(f, 14);
             // Scaled after idlePose has quantised the bob, so frames that were equal stay equal.
             // The peak becomes 16.
             p.bob *= 1.6;
             return p;
         }},
        {"Dad Sing Note UP", 4, shiftFor({-6, 50}, idle), sing(2)},
        {"Dad Sing Note RIGHT", 4, shiftFor({0, 27}, idle), sing(3)},
        {"Dad Sing Note DOWN", 4, shiftFor({0, -30}, idle), sing(1)},
        {"Dad Sing Note LEFT", 4, shiftFor({-10, 10}, idle), sing(0)},
    };
    Atlas atlas{std::string(content::role::kDadAtlas)};
    // Room below the feet for the up pose's shift, which lowers the figure in its frame by 50.
    writeCharacter(atlas, 430, 790, {215, 700}, 0.93, look, anims);
    atlas.write(dir, askedPrefixes(content::role::kDadAtlas));
}

// The girlfriend's sway: left on frames 0-14, right on 15-29, frame 30 leads into the left.
Pose swayPose(int f) {
    Pose p;
    // Frame 30 falls outside the right-hand range and has k = 0, so it is the same pose as frame
    // 0.
    int side = (f >= 15 && f < 30) ? 1 : -1;
    int k = f == 30 ? 0 : (f % 15);
    // k counts frames since the sway changed side. Bounce is 1 for the first two frames, 0.5 for
    // the next three and 0 afterwards, which makes the bob 12, 6 and 0.
    double bounce = k < 2 ? 1 : (k < 5 ? 0.5 : 0);
    p.lean = side * (k < 2 ? 3 : 6);
    p.headTilt = side * (k < 5 ? 6 : 10);
    // The sign is opposite to the lean, so the hair trails the body.
    p.hairSwing = -side * (k < 5 ? 0.4 : 0.8);
    p.bob = 12 * bounce;
    p.armL = -25 + side * 10;
    p.armR = -25 - side * 10;
    p.legSpread = 20;
    return p;
}

// Draws a dancer sitting on a speaker. The 31-frame dance is always written; fullSet adds cheer,
// notes, sadness, hair and fear. `scale` applies to both the figure and the speaker, and `pixel`
// sends the finished frames through crisp.
void writeGirlfriend(const fs::path& dir, const std::string& key, const std::string& dancePrefix,
                     double scale, int w, int h, Vec feet, bool fullSet, const Look& look = girlLook(),
                     const std::function<Pose(int)>& sway = swayPose, bool pixel = false) {
    const Vec base{0, -9};  // the dances' offset
    std::vector<Anim> anims;
    // Has to remain the first entry, because the speaker's pulse below is tied to animation 0.
    anims.push_back({dancePrefix, 31, {0, 0}, sway});
    if (fullSet) {
        // The frame index is ignored, so the four frames of a note are the same held pose.
        auto sing = [](int lane) { return [lane](int) { return singPose(lane, 1, Pose{}); }; };
        anims.push_back({"GF Cheer", 4, shiftFor({0, 0}, base), [](int f) {
                             Pose p;
                             p.armL = p.armR = f < 2 ? 160 : 145;
                             p.mouth = 2;
                             p.eyes = 1;
                             p.bob = f < 2 ? 0 : 6;
                             return p;
                         }});
        // With the base at -9, an offset of -19 leaves a shift of {0, -10}.
        anims.push_back({"GF left note", 4, shiftFor({0, -19}, base), sing(0)});
        anims.push_back({"GF Right Note", 4, shiftFor({0, -20}, base), sing(3)});
        anims.push_back({"GF Up Note", 4, shiftFor({0, 4}, base), sing(2)});
        anims.push_back({"GF Down Note", 4, shiftFor({0, -20}, base), sing(1)});
        anims.push_back({"gf sad", 13, shiftFor({-2, -2}, base), [](int f) {
                             Pose p;
                             p.mouth = 3;
                             p.eyes = f < 7 ? 1 : 0;
                             p.headTilt = 8;
                             p.bob = f < 7 ? 8 : 4;
                             p.armL = p.armR = 5;
                             return p;
                         }});
        anims.push_back({"GF Dancing Beat Hair blowing", 4, shiftFor({45, -8}, base), [](int f) {
                             // Frame 20 of the sway is a settled lean to the right. Only the hair
                             // changes over it.
                             Pose p = swayPose(20);
                             p.hairSwing = f < 2 ? -1.4 : -1.1;
                             return p;
                         }});
        anims.push_back({"GF Dancing Beat Hair Landing", 12, shiftFor({0, -9}, base), [](int f) {
                             Pose p = swayPose(20);
                             // Ends at -0.8, the value swayPose(20) itself gives, so the last four
                             // frames match the dance's own settled pose.
                             p.hairSwing = f < 4 ? -1.0 : (f < 8 ? -0.4 : -0.8);
                             return p;
                         }});
        anims.push_back({"GF FEAR", 4, shiftFor({-2, -17}, base), [](int f) {
                             Pose p;
                             p.eyes = 2;
                             p.mouth = 2;
                             p.lean = f % 2 ? 2 : -2;
                             p.armL = p.armR = 120;
                             p.bob = 10;
                             return p;
                         }});
    }
    Atlas atlas(key);
    // The speaker hangs below the feet position, so h has to leave room for it: feet at 400 plus
    // 230 at full scale reaches 630 in a frame 650 high.
    const double speakerW = 440 * scale, speakerH = 230 * scale;
    writeCharacter(
        atlas, w, h, feet, scale, look, anims,
        [&](Painter& p, int anim, int f) {
            // The speaker moves with the pose shift like the dancer, so the game's per-animation
            // offset keeps both still on screen; it thumps on the beat.
            p.push();
            // Full pulse on frames 0, 1, 15, 16 and 30 of the dance, the same frames on which
            // swayPose gives its full bounce.
            double pulse = anim == 0 && (f % 15 < 2) ? 1 : 0;
            if (pixel) {
                // Outlines shrink with the speaker, as the figure's do.
                p.scale(scale, scale);
                drawSpeaker(p, 440, 230, pulse);
            } else {
                drawSpeaker(p, speakerW, speakerH, pulse);
            }
            // Undoes the scale set for pixel art. figureFrame applies its own scale next, and
            // without this the figure would be shrunk twice.
            p.pop();
        },
        pixel);
    std::vector<std::string> asked = askedPrefixes(key);
    atlas.write(dir, asked);
}

// ---------------------------------------------------------------------------------------------
// The week characters, drawn from what the character table asks of their atlases

Look weekLook(double headR, double bodyW, double bodyH, double legLen, double armLen, uint32_t skin,
              uint32_t hair, uint32_t top, uint32_t bottom, uint32_t shoe, uint32_t accent, Headwear headwear,
              int facing = 1) {
    // Fields that are not parameters, such as mic and outline, keep the defaults of Look unless
    // the caller sets them afterwards.
    Look l;
    l.headR = headR;
    l.bodyW = bodyW;
    l.bodyH = bodyH;
    l.legLen = legLen;
    l.armLen = armLen;
    // The floor of 24 applies to bodies narrower than about 92.3: a width of 84 would give 21.84
    // and gets 24, while 140 gives 36.4.
    l.limbW = std::max(24.0, bodyW * 0.26);
    l.skin = skin;
    l.hair = hair;
    l.top = top;
    l.bottom = bottom;
    l.shoe = shoe;
    l.accent = accent;
    l.headwear = headwear;
    l.facing = facing;
    return l;
}

Look lanternLook() {
    return weekLook(46, 84, 100, 88, 72, 0xFFDCE8F0, 0xFF3C4A7A, 0xFF2E3A66, 0xFF1E2440, 0xFFB8C4E0,
                    0xFFFFD166, Headwear::LongHair);
}
Look radioLook() {
    return weekLook(52, 100, 140, 150, 100, 0xFFC98B65, 0xFF1B1B2A, 0xFFE04E3A, 0xFF2B2F45, 0xFF2ED3B0,
                    0xFF2ED3B0, Headwear::Headphones);
}
Look driverLook() {
    return weekLook(50, 96, 150, 170, 100, 0xFFF1C7B0, 0xFFE8D14F, 0xFFD7336E, 0xFF3A1F4A, 0xFFD7336E,
                    0xFFFFE0F0, Headwear::LongHair);
}
// The two singers of the pair. They differ in size, hair and headwear, and swap the red and the
// pale colour between top and accent.
Look carolLook(bool second) {
    return second ? weekLook(44, 86, 110, 100, 76, 0xFFF6D2B8, 0xFF8A4A2A, 0xFFEDEDF4, 0xFF8A1E2E, 0xFF8A1E2E,
                             0xFFC8323C, Headwear::LongHair)
                  : weekLook(48, 96, 120, 110, 80, 0xFFD9A57E, 0xFF2B1E16, 0xFFC8323C, 0xFF2A2238, 0xFF1E1A28,
                             0xFFEDEDF4, Headwear::TopHat);
}
// The winter form changes only the top and the accent. Proportions are shared, so both forms can
// use the same frame size, feet and scale.
Look monsterLook(bool winter) {
    Look l = weekLook(60, 140, 210, 220, 150, 0xFF9BC46A, 0xFF2A3A1E, winter ? 0xFFB02A2A : 0xFF3E4A2A,
                      0xFF22281A, 0xFF111111, winter ? 0xFFEDEDF4 : 0xFFE0E05A, Headwear::Quills);
    l.outline = 7;
    return l;
}
}  // namespace

// Kept outside the unnamed namespaces around it, so it has external linkage like playerLook and
// the other looks at the top.
Look schoolLook() {
    return weekLook(50, 92, 110, 96, 78, 0xFFF6D2B8, 0xFFE8B04A, 0xFF3A4A8A, 0xFF2A2A40, 0xFF6A3A2A,
                    0xFFF4F0FF, Headwear::LongHair);
}

namespace {

Look spiritLook() {
    return weekLook(54, 104, 130, 110, 90, 0xFFB8B0C8, 0xFF2A1A3A, 0xFF8A1E2E, 0xFF3A1A2A, 0xFF1A1020,
                    0xFFFF4A6A, Headwear::LongHair);
}
// Starts from playerLook, so a change to the player's proportions carries over to the winter
// clothes.
Look winterPlayerLook() {
    Look l = playerLook();
    l.top = 0xFF3A7BD5;
    l.accent = 0xFFEDEDF4;
    return l;
}
Look winterGirlLook() {
    Look l = girlLook();
    l.top = 0xFFC8323C;
    l.accent = 0xFFEDEDF4;
    return l;
}

// One prefix the table asks of an atlas: the frames it needs (one past the highest index asked,
// or a count of our own for a prefix played whole), the animation names that play it, and the
// draw offset of the first of them against the row's resting offset.
struct Asked {
    std::string prefix;
    // Grows to the largest count needed by the animations that share the prefix.
    int frames = 0;
    // In table order and never empty once askedOf has returned, which posedFrame relies on when it
    // takes the first name.
    std::vector<std::string> names;
    Vec shift;
    bool fromEntry = false;  // the shift is of an animation that has an offset
};

// Counts for animations played without an index list. 12 gives the two death moves their four
// steps of three frames in posedFrame, and 8 splits the death loop into two halves of four.
int plainFrames(std::string_view name) {
    if (name == "firstDeath" || name == "deathConfirm") return 12;
    if (name == "deathLoop") return 8;
    if (name == "idle") return 10;
    return 4;
}

// Walks the rows that use the atlas and merges their animations by prefix, in the order first met.
// Several rows or animations may share a prefix; the entry then keeps one shift, the highest frame
// count and all the names.
std::vector<Asked> askedOf(std::string_view atlas) {
    std::vector<Asked> out;
    for (const auto& row : characters::table()) {
        // The second atlas of a row (its fire form) holds the same prefixes as its first.
        if (row.atlas != atlas && row.fireAtlas != atlas) continue;
        // Leaves v untouched when the name has no offset. The fallbacks below depend on that.
        auto offsetOf = [&](std::string_view name, Vec& v) {
            for (const auto& o : row.offsets)
                if (o.name == name) {
                    v = {o.x, o.y};
                    return true;
                }
            return false;
        };
        Vec base;
        // The resting offset is that of the row's starting animation, else that of "idle", else
        // the default Vec.
        if (!offsetOf(row.start, base)) offsetOf("idle", base);
        // The row as the game shows it: mirrored when it mirrors itself, except for the player's
        // keys, which stand on the player's side and are mirrored back. A mirrored frame moves
        // its figure the other way, so the shift across is turned round.
        const bool mirrors =
            std::find(row.steps.begin(), row.steps.end(), characters::Step::Mirror) != row.steps.end();
        // The shift is turned round when exactly one of the two holds: the row mirrors itself, or
        // its key starts with "bf". If both or neither hold, it stays. An offset of 12 against a
        // base of -5 gives 17, or -17 when turned.
        const double across = mirrors != row.key.starts_with("bf") ? -1 : 1;
        auto add = [&](const characters::AnimDef& a) {
            auto it =
                std::find_if(out.begin(), out.end(), [&](const Asked& x) { return x.prefix == a.prefix; });
            Vec o;  // an animation without an offset is drawn at none
            const bool entry = offsetOf(a.name, o);
            const Vec shift{across * (o.x - base.x), o.y - base.y};
            if (it == out.end()) {
                out.push_back({std::string(a.prefix), 0, {}, shift, entry});
                // push_back may move the vector's storage, so the iterator has to be taken again
                // before it is used below.
                it = out.end() - 1;
            } else if (entry && !it->fromEntry) {
                // Frames shared with an animation of no offset follow the one that has one.
                it->shift = shift;
                it->fromEntry = true;
            }
            int n = plainFrames(a.name);
            // An index list replaces the plain count. A list holding 30 and 0 to 14 needs 31
            // frames, since frames are addressed by number and any gaps must exist too. An empty
            // list asks for none.
            if (a.byIndices) {
                n = 0;
                for (int32_t i : a.indices) n = std::max(n, int(i) + 1);
            }
            // Two dances on one prefix, one reaching index 30 and the other 29, together get 31
            // frames.
            it->frames = std::max(it->frames, n);
            it->names.emplace_back(a.name);
        };
        for (const auto& a : row.anims) add(a);
        for (const auto& a : row.playerAnims) add(a);
    }
    return out;
}

// Frames are named prefix0000, ...: a prefix that ends in the first frame's "0" (so that it
// matches no longer prefix) loses it.
std::string frameBase(const std::string& prefix) {
    // "Up0" becomes "Up", whose first frame "Up0000" still starts with "Up0". "Take10" is kept
    // whole, because there the 0 belongs to a number, and so is a lone "0". The cast is needed
    // because isdigit is undefined for negative char values.
    if (prefix.size() > 1 && prefix.back() == '0' &&
        !std::isdigit(static_cast<unsigned char>(prefix[prefix.size() - 2])))
        return prefix.substr(0, prefix.size() - 1);
    return prefix;
}

// Poses of the scripted moments, by the animation's name; none for the names drawn otherwise.
std::optional<Pose> scenePose(const std::string& name, int f, int n, int idleSteps) {
    auto is = [&](std::initializer_list<std::string_view> names) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // Each branch sets just the fields it needs, and the rest keep the defaults of Pose.
    Pose p;
    if (is({"fear", "fearstop"})) {
        p.eyes = 2;
        p.mouth = 2;
        p.lean = f % 2 ? 2 : -2;
        p.armL = p.armR = 120;
        p.bob = 10;
    } else if (is({"ded", "dedstop"})) {
        p.bob = 30;
        p.eyes = 3;
        p.mouth = 3;
        p.headTilt = 14;
        p.armL = p.armR = -5;
        p.tint = 0x6FA8FF;
        p.tintAmount = 0.3;
    } else if (is({"noob"})) {
        p.armR = 150;
        p.mouth = 2;
        p.eyes = 1;
        p.lean = f % 4 < 2 ? 4 : -4;
    } else if (is({"ora", "brillspaam"})) {
        // The arms swap between 95 and 25 on each frame, always opposite to one another.
        p.armL = f % 2 ? 95 : 25;
        p.armR = f % 2 ? 25 : 95;
        p.mouth = 2;
        p.eyes = 2;
    } else if (is({"thrown", "thrownstop"})) {
        // Moves in steps of two frames: k is 0, 1/3, 2/3, then 1 from frame 6 on. armR comes down
        // from 160 to 50 as the body leans in.
        const double k = std::min(1.0, std::floor(f / 2.0) / 3.0);
        p.armR = 160 - 110 * k;
        p.lean = 8 * k;
        p.mouth = 2;
    } else if (is({"got", "brillget"})) {
        p.armR = f < 2 ? 60 : 100;
        p.mouth = 1;
    } else if (is({"atk"})) {
        p.armR = 95;
        p.lean = f % 2 ? 8 : 12;
        p.mouth = 2;
    } else if (is({"wha"})) {
        p.eyes = 2;
        p.mouth = 3;
        p.headTilt = 10;
    } else if (is({"bflook"})) {
        p.headTilt = -10;
        p.armL = p.armR = -25;
    } else if (is({"bfgf"})) {
        p.headTilt = 12;
        p.eyes = 2;
        p.mouth = 1;
    } else if (is({"brillpress", "gfpress", "idlej", "idlegf"})) {
        p.armR = f % 4 < 2 ? 80 : 92;
        p.bob = f % 4 < 2 ? 4 : 8;
        p.mouth = 1;
    } else if (is({"fight"})) {
        p.lean = f % 2 ? 8 : -8;
        p.armL = p.armR = 100;
        p.mouth = 2;
        p.eyes = 2;
    } else if (is({"break"})) {
        p.eyes = 2;
        p.mouth = 2;
        p.armL = p.armR = 60;
        p.tint = 0xFFFFFF;
        p.tintAmount = f % 2 ? 0.3 : 0.15;
    } else if (is({"soulgone"})) {
        p.eyes = 3;
        p.bob = 12;
        p.tint = 0x9A8AC8;
        p.tintAmount = 0.5;
        p.alpha = 0.8;
    } else if (is({"shoot"})) {
        p.armR = 90;
        p.lean = f % 2 ? -3 : 0;
        p.mouth = 1;
    } else if (is({"Slash"})) {
        // One downward stroke over four frames, starting again at 160 if the animation is longer.
        static const double sweep[4] = {160, 120, 60, 20};
        p.armR = sweep[f % 4];
        p.lean = 6;
        p.mouth = 2;
    } else if (is({"go"})) {
        p.armR = p.armL = 145;
        p.mouth = 2;
    } else if (is({"brillpreattack"})) {
        p.lean = -8;
        p.armR = 150;
        p.eyes = 1;
    } else if (is({"brillbigattack"})) {
        p.lean = -12;
        p.armR = 165;
        p.armL = 140;
        p.eyes = 2;
        p.mouth = 2;
    } else if (is({"idle2", "idle3", "idleboom"})) {
        // The normal idle bob with one arm held up. This replaces the whole pose, so the arm has
        // to be set after it.
        p = idlePose(f, n, idleSteps);
        p.armR = name == "idle2" ? 40 : 60;
    } else {
        // Tells posedFrame that the name is not a scripted one, so that it falls back to the idle
        // bob.
        return std::nullopt;
    }
    return p;
}

// The pose of frame f of an asked prefix, told by the names that play it.
Pose posedFrame(const Asked& a, int f, int idleSteps) {
    // Deaths and dances are looked for among all the names on the prefix. The later cases go by
    // the first name only, so for shared frames the table's order decides the pose.
    auto has = [&](std::string_view n) {
        return std::find(a.names.begin(), a.names.end(), n) != a.names.end();
    };
    const int n = a.frames;
    // A prefix with a single frame gets t = 1 and shows the end of the movement instead of its
    // start.
    const double t = n > 1 ? std::min(1.0, std::floor(f / 3.0) / 3.0) : 1;  // four steps, then held
    Pose p;
    if (has("firstDeath")) {
        // Falls the opposite way from the 62 used in writeBoyfriend.
        p.fall = -50 * ease(t);
        p.eyes = f < 4 ? 2 : 3;
        p.mouth = 2;
        p.armL = p.armR = 40 + 60 * t;
        p.tint = 0x6FA8FF;
        p.tintAmount = 0.5 * t;
        return p;
    }
    // Holds the pose firstDeath ends on (fall -50, arms 100, tint 0.5), so these values have to be
    // changed together.
    if (has("deathLoop")) {
        p.fall = -50;
        p.eyes = 3;
        p.mouth = 3;
        p.armL = p.armR = 100;
        p.tint = 0x6FA8FF;
        p.tintAmount = f < n / 2 ? 0.5 : 0.58;
        return p;
    }
    if (has("deathConfirm")) {
        // Gets up again in steps: -50, about -22.2, about -5.6, then 0.
        p.fall = -50 * (1 - ease(t));
        p.eyes = 1;
        p.mouth = 1;
        p.armR = 150 * t;
        p.tint = 0xFFFFFF;
        p.tintAmount = 0.3 + 0.5 * t;
        return p;
    }
    if (has("danceLeft") || has("danceRight")) {
        // With 31 frames or more the numbering matches swayPose. Shorter sets are split in half:
        // with n = 16, frames 0-7 lean left and 8-15 right, k restarting at 8. The max(1, ...)
        // prevents a modulo by zero when n is 1.
        if (n >= 31) return swayPose(f);
        // A short sway: the first half leans left, the second right.
        const int side = f < n / 2 ? -1 : 1, k = f % std::max(1, n / 2);
        p.lean = side * (k < 2 ? 3 : 6);
        p.headTilt = side * 8;
        p.hairSwing = -side * 0.6;
        p.bob = k < 2 ? 10 : 0;
        p.armL = -25 + side * 10;
        p.armR = -25 - side * 10;
        return p;
    }
    const std::string& name = a.names.front();
    if (name.starts_with("sing")) {
        // The direction is found anywhere in the name, so suffixes after it do not matter. A name
        // with none of the three words is drawn as right.
        const int lane = name.find("LEFT") != std::string::npos   ? 0
                         : name.find("DOWN") != std::string::npos ? 1
                         : name.find("UP") != std::string::npos   ? 2
                                                                  : 3;
        if (name.find("miss") != std::string::npos) return missPose(lane, f < 2 ? 0 : 1);
        return singPose(lane, f == 0 ? 0 : 1, Pose{});
    }
    if (name == "hey") {
        p.armR = 150 - (f ? 10 : 0);
        p.mouth = 2;
        p.eyes = 1;
        return p;
    }
    // Scripted poses come before the fallback, so a name that nothing here recognises is still
    // drawn, as an idle bob over its n frames.
    if (auto s = scenePose(name, f, n, idleSteps)) return *s;
    return idlePose(f, n, idleSteps);
}

}  // namespace

// The look is copied into the returned function, because callers pass temporaries that are gone by
// the time frames are drawn. The prefix argument is ignored.
DrawFn drawOne(const Look& look) {
    return [look](Painter& p, const Pose& pose, const std::string&) { drawFigure(p, look, pose); };
}

// Draws every prefix the table asks of the atlas. The figure moves in its frame with the
// animation's offset, so the game's offset keeps its feet still on screen.
void writeDefined(const fs::path& dir, const Art& art) {
    const std::vector<Asked> asked = askedOf(art.atlas);
    // A mistyped or renamed atlas key stops here instead of producing an empty atlas.
    if (asked.empty()) throw platform::Error("no character row draws from " + art.atlas);
    // Starting from 0 keeps the unshifted resting figure within the range, even if the shifts all
    // go one way.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& a : asked) {
        minX = std::min(minX, a.shift.x * art.offsetScale);
        maxX = std::max(maxX, a.shift.x * art.offsetScale);
        minY = std::min(minY, a.shift.y * art.offsetScale);
        maxY = std::max(maxY, a.shift.y * art.offsetScale);
    }
    // The frame grows by the full spread of the shifts, so art.w and art.h need only fit the
    // resting figure. With shifts from -20 to 30, a width of 400 becomes 450, and the feet move 20
    // px right to make room on the left.
    const int w = art.w + int(std::ceil(maxX - minX)), h = art.h + int(std::ceil(maxY - minY));
    const Vec feet{art.feet.x - minX, art.feet.y - minY};
    Atlas atlas(art.atlas);
    std::vector<std::string> required;
    for (const auto& a : asked) {
        std::vector<Bitmap> frames;
        for (int f = 0; f < a.frames; ++f) {
            Painter p;
            // Shifts come from the table in the game's units and are reduced by offsetScale,
            // separately from the figure's own scale. They go before the scale call, as otherwise
            // they would be scaled a second time.
            p.translate(feet.x + a.shift.x * art.offsetScale, feet.y + a.shift.y * art.offsetScale);
            p.scale(art.scale, art.scale);
            art.draw(p, posedFrame(a, f, art.idleSteps), a.prefix);
            frames.push_back(p.render(w, h));
            if (art.pixel) crisp(*frames.back());
        }
        // Frames are stored under the base name, while `required` keeps the prefix as the table
        // writes it, trailing "0" included.
        atlas.addAnimation(frameBase(a.prefix), frames);
        required.push_back(a.prefix);
    }
    if (art.packer)
        atlas.writePacker(dir);
    else
        atlas.write(dir, required);
}

namespace {

void writeWeekTwoAndThreeCharacters(const fs::path& dir) {
    namespace role = content::role;
    // The Art values below go by position: atlas key, frame width and height, feet, figure scale,
    // offset scale, pixel flag, draw function.
    const std::string sway(role::kSwayOpponentAtlas);
    // Week 2: the lantern-bearer sways; the unlisted opponent and its winter form (week 5, song 3).
    writeDefined(dir, {sway, 400, 560, {200, 500}, 1.0, 1, false, drawOne(lanternLook())});
    writeDefined(dir, {std::string(role::kUnlistedOpponentAtlas),
                       460,
                       820,
                       {230, 760},
                       0.9,
                       1,
                       false,
                       drawOne(monsterLook(false))});
    writeDefined(dir, {std::string(role::kUnlistedWinterFormAtlas),
                       460,
                       820,
                       {230, 760},
                       0.9,
                       1,
                       false,
                       drawOne(monsterLook(true))});
    // Week 3.
    writeDefined(dir,
                 {"characters/Lomar_GVX_assetss", 420, 640, {210, 580}, 1.0, 1, false, drawOne(radioLook())});
}

void writeWeekFourCharacters(const fs::path& dir) {
    namespace role = content::role;
    const std::string w4(role::kWeek4OpponentAtlas), w4car(role::kWeek4CarFormAtlas);
    // Week 4: the driver, standing and on the car; the player and girlfriend in the wind.
    writeDefined(dir, {w4, 420, 680, {210, 620}, 1.0, 1, false, drawOne(driverLook())});
    writeDefined(dir, {w4car,
                       420,
                       680,
                       {210, 620},
                       1.0,
                       1,
                       false,
                       [look = driverLook()](Painter& p, const Pose& pose, const std::string&) {
                           // The pose arrives const, so a copy is changed. The fixed value
                           // replaces the swing set by the idle bob, and the hair stays blown to
                           // one side in each animation.
                           Pose windy = pose;
                           windy.hairSwing = -1;
                           drawFigure(p, look, windy);
                       }});
    writeDefined(dir, {"characters/bfCar",
                       400,
                       420,
                       {200, 345},
                       0.92,
                       1,
                       false,
                       [look = playerLook()](Painter& p, const Pose& pose, const std::string&) {
                           Pose windy = pose;
                           windy.hairSwing = 1;
                           drawFigure(p, look, windy);
                       }});
    writeGirlfriend(dir, "characters/gfCar", "GF Dancing Beat Hair blowing CAR", 1.0, 700, 650, {350, 400},
                    false, girlLook(), [](int f) {
                        Pose p = swayPose(f);
                        // Flutters between -1.2 on even frames and -1.0 on odd ones, replacing the
                        // swing that swayPose ties to the lean.
                        p.hairSwing = -1.2 + 0.2 * (f % 2);
                        return p;
                    });
}

void writeWeekFiveCharacters(const fs::path& dir) {
    namespace role = content::role;
    // Week 5: the carolers sing as a pair (the second one on the alt notes); winter clothes.
    writeDefined(dir, {std::string(role::kWeek5PairAtlas),
                       720,
                       560,
                       {360, 500},
                       1.0,
                       1,
                       false,
                       [a = carolLook(false), b = carolLook(true)](Painter& p, const Pose& pose,
                                                                   const std::string& prefix) {
                           // "alt" in the prefix hands the notes to the second singer. In idle
                           // prefixes without it both singers take the full pose.
                           const bool alt = prefix.find("alt") != std::string::npos;
                           // Only arms, mouth, lean and head tilt are reset. Bob, stretch, eyes
                           // and tint stay as in the singing pose, so the resting singer still
                           // moves a little with the partner.
                           Pose rest = pose;
                           rest.armL = rest.armR = -18;
                           rest.mouth = 0;
                           rest.lean = rest.headTilt = 0;
                           p.push();
                           p.translate(-150, 0);
                           drawFigure(p, a, alt ? rest : pose);
                           p.pop();
                           p.push();
                           p.translate(150, 0);
                           // The || binds tighter than the ?:, so this reads as (alt or idle) ?
                           // pose : rest.
                           drawFigure(p, b, alt || prefix.find("idle") != std::string::npos ? pose : rest);
                           p.pop();
                       }});
    writeDefined(
        dir, {"characters/bfChristmas", 400, 420, {200, 345}, 0.92, 1, false, drawOne(winterPlayerLook())});
}

void writeWeekFiveGirlfriend(const fs::path& dir) {
    writeGirlfriend(dir, "characters/gfChristmas", "GF Dancing Beat", 1.0, 700, 650, {350, 400}, true,
                    winterGirlLook());
}

void writeWeekSixCharacters(const fs::path& dir) {
    namespace role = content::role;
    // Week 6, drawn at a sixth of their size: the game scales them up without smoothing.
    writeDefined(
        dir, {"characters/bfPixel", 72, 76, {36, 70}, 0.92 * kSixth, kSixth, true, drawOne(playerLook())});
    writeDefined(dir, {"characters/bfPixelsDEAD",
                       100,
                       84,
                       {62, 78},
                       0.92 * kSixth,
                       kSixth,
                       true,
                       [look = playerLook()](Painter& p, const Pose& pose, const std::string& prefix) {
                           drawFigure(p, look, pose);
                           // The sign is left out while he falls and shown for the other prefixes
                           // of this atlas.
                           if (prefix.starts_with("BF Dies")) return;
                           // The retry sign over the fallen player: a turning arrow, lit on confirm.
                           const bool lit = prefix == "RETRY CONFIRM";
                           p.push();
                           // Still in figure units, because writeDefined has already scaled the
                           // painter. The box's top at -480 lands about 74 px above the feet,
                           // which fits within the 78 px above them.
                           p.translate(-40, -420);
                           p.outline(8, palette::kInk);
                           p.fill(lit ? 0xFFFFF2A8 : 0xFF3A2B4A);
                           p.roundRect(-150, -60, 300, 120, 24);
                           p.outline(0);
                           p.fill(lit ? 0xFFFF5A5F : 0xFFE8E4F4);
                           p.circle(0, 0, 40);
                           p.fill(lit ? 0xFFFFF2A8 : 0xFF3A2B4A);
                           // A smaller disc in the box's colour turns the disc above into a ring,
                           // so the two fills have to stay equal. The polygon adds the arrow's
                           // head.
                           p.circle(0, 0, 22);
                           p.fill(lit ? 0xFFFF5A5F : 0xFFE8E4F4);
                           p.polygon({{20, -52}, {64, -20}, {14, -6}});
                           // Bars from -128 to -68 and from 68 to 128, evenly on both sides of the
                           // ring.
                           for (int i = 0; i < 2; ++i) p.rect(-128 + i * 196, -16, 60, 32);
                           p.pop();
                       }});
    writeGirlfriend(dir, "characters/gfPixel", "GF IDLE", kSixth, 120, 110, {60, 68}, false, girlLook(),
                    swayPose, true);
    writeDefined(dir, {"characters/kivvet",
                       80,
                       90,
                       {40, 84},
                       kSixth,
                       kSixth,
                       true,
                       [look = schoolLook()](Painter& p, const Pose& pose, const std::string& prefix) {
                           Pose mood = pose;
                           if (prefix.starts_with("Angry")) {
                               mood.eyes = 2;
                               mood.tint = 0xE0303A;
                               // Keeps a stronger tint if the pose already has one: a miss stays
                               // at 0.45 but turns red, while an untinted pose gets 0.3.
                               mood.tintAmount = std::max(mood.tintAmount, 0.3);
                           }
                           drawFigure(p, look, mood);
                       }});
    Art spirit{std::string(role::kPackerOpponentAtlas),
               90,
               96,
               {45, 90},
               kSixth,
               kSixth,
               true,
               drawOne(spiritLook())};
    // Makes writeDefined finish with writePacker, which is not given the list of required
    // prefixes.
    spirit.packer = true;
    writeDefined(dir, spirit);
}

// Icon cells: normal and losing faces, busts cut off a little below the chin. The song screen
// centres a cell about 6 px below the health bar's middle, with the score line's ink from 50 px
// below it; a beat scales the icon by 1.2. So nothing is drawn below row 96, and the icons cover
// neither the score line nor the watermark beside the bar.
constexpr int kIconInkBottom = 96, kIconFade = 6;

}  // namespace

// Draws the whole figure but places it so that the head and shoulders fall in the cell, then
// erases what lies below the cut.
Bitmap iconCell(const Look& look, bool losing) {
    Pose pose;
    if (losing) {
        pose.eyes = 1;
        pose.mouth = 3;
        pose.headTilt = -8;
        pose.tint = 0x5A4A9A;
        pose.tintAmount = 0.35;
    } else {
        pose.mouth = 1;
    }
    Painter p;
    // Height of the head above the feet, negative because y grows downward. For opponentLook it is
    // -(250 + 250 + 44.8) = -544.8.
    const double headY = -(look.legLen + look.bodyH + look.headR * 0.8);
    // Head and shoulders: the head a little smaller and higher than its room allows, so the
    // chest's light stripe stands well above the fade (cut there, it read as a thin line under
    // the head).
    const double s = 30.0 / look.headR;
    // The scale brings any head to a radius of 30 px, and this puts headY at row 40. For
    // opponentLook s is about 0.536, so the feet land near row 332, far below the cut.
    p.translate(75, 40 - headY * s);
    p.scale(s, s);
    drawFigure(p, look, pose);
    Bitmap cell = p.render(content::kIconCell, content::kIconCell);
    // The bust fades out over a few rows above the cut.
    uint32_t* px = cell->mutablePixels();
    // Runs to the bottom of the cell so that everything under the cut is cleared too. keep is 1 at
    // row 90, 0.5 at row 93 and 0 from row 96 on.
    for (int y = kIconInkBottom - kIconFade; y < content::kIconCell; ++y) {
        const double keep = std::clamp((kIconInkBottom - y) / static_cast<double>(kIconFade), 0.0, 1.0);
        for (int x = 0; x < content::kIconCell; ++x) {
            uint32_t& c = px[y * content::kIconCell + x];
            // Only the alpha byte is scaled, and the colour bits stay as they are. A full 255 at
            // keep 0.5 rounds to 128.
            const auto a = static_cast<uint32_t>(std::lround((c >> 24) * keep));
            c = (a << 24) | (c & 0xFFFFFFu);
        }
    }
    return cell;
}

namespace {

void writeIcons(const fs::path& images) {
    const int cell = content::kIconCell, cols = content::kIconColumns;
    // Rounds up, so a partly filled last row still gets its space: 24 cells in 10 columns would
    // take 3 rows.
    const int rows = (content::kIconCells + cols - 1) / cols;
    // Starts fully transparent, so a cell that is not put below stays empty.
    platform::BitmapData grid(cols * cell, rows * cell, true, 0);
    auto put = [&](int index, const Bitmap& b) {
        grid.copyPixels(*b, platform::Rectangle(0, 0, cell, cell),
                        platform::Point((index % cols) * cell, (index / cols) * cell));
    };
    // The normal face goes to `index` and the losing face to the cell after it, unless `single` is
    // set.
    auto pair = [&](int index, const Look& look, bool single = false) {
        put(index, iconCell(look, false));
        if (!single) put(index + 1, iconCell(look, true));
    };
    Look bf = playerLook();
    bf.mic = false;
    Look dad = opponentLook();
    dad.mic = false;
    Look gf = girlLook();
    // The indices are written by hand and cover 0 to 23 without gaps. The single cell at 16 is why
    // the next pairs start at odd numbers. Turning a single into a pair would overwrite the cell
    // after it.
    pair(0, bf);                             // player keys
    pair(2, lanternLook());                  // week 2's opponent
    pair(4, radioLook());                    // lomar
    pair(6, driverLook());                   // week 4's opponent
    pair(8, iconLook(3));                    // a character with no row
    pair(10, iconLook(4));                   // face
    pair(12, dad);                           // dad
    pair(14, iconLook(5));                   // an older player
    pair(16, gf, true);                      // gf: one cell
    pair(17, carolLook(false));              // week 5's pair
    pair(19, monsterLook(false));            // the unlisted opponent
    put(21, iconCell(bf, false));            // pixel player
    put(22, iconCell(schoolLook(), false));  // kivvet
    put(23, iconCell(spiritLook(), false));  // the packer-atlas opponent
    savePng(grid, images / "iconGrid.png");
}

}  // namespace

std::vector<PicturePart> characterPictureParts() {
    // Adapts a function that takes the image folder to one that takes the assets folder. The
    // pointer is captured by value because the parts are used after this function has returned.
    auto shared = [](void (*write)(const fs::path&)) {
        return [write](const fs::path& assets) { write(assets / "shared" / "images"); };
    };
    // Each part builds its own atlases or grid and does not read what another has drawn. The icons
    // go to assets/images, the others to assets/shared/images.
    return {
        {"Player", shared(writeBoyfriend)},
        {"Opponent", shared(writeDad)},
        {"Girlfriend",
         [](const fs::path& assets) {
             writeGirlfriend(assets / "shared" / "images", "characters/GF_assets", "GF Dancing Beat", 1.0,
                             700, 650, {350, 400}, true);
         }},
        {"WeeksTwoAndThree", shared(writeWeekTwoAndThreeCharacters)},
        {"WeekFour", shared(writeWeekFourCharacters)},
        {"WeekFive", shared(writeWeekFiveCharacters)},
        {"WeekFiveGirlfriend", shared(writeWeekFiveGirlfriend)},
        {"WeekSix", shared(writeWeekSixCharacters)},
        {"Icons", [](const fs::path& assets) { writeIcons(assets / "images"); }},
    };
}

void writeCharacterPictures(const fs::path& assets) {
    // Parts run in list order. An exception, such as the one writeDefined throws for an unknown
    // atlas, ends the loop and leaves the later parts unwritten.
    for (const PicturePart& part : characterPictureParts()) part.write(assets);
}

// Used by the loading and title screens: the girlfriend's sway, smaller, named gfDance.
void writeTitleDancer(const fs::path& images) {
    // Not one of the parts above, so it has to be called separately. At 0.8 the speaker is 352 by
    // 184, reaching down to row 504 of 520.
    writeGirlfriend(images, "gfDanceTitle", "gfDance", 0.8, 560, 520, {280, 320}, false);
}

}  // namespace content_tool
