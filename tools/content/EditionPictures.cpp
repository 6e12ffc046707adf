// The edition's own pictures: every character atlas its rows of the character table name (the
// rival in his many moments, the player's scripted poses, the girlfriend's table, speaker and
// fight, the sorceress with her soul and shade forms), their icon sheets, the backstage room, the
// fire and the thrown microphones. The figures are the week characters' own, drawn by
// writeDefined from what the table asks of each atlas.

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "Atlas.h"
#include "Characters.h"
#include "Pictures.h"
#include "content/ContentTable.h"

namespace content_tool {

namespace fs = std::filesystem;
using Bitmap = std::shared_ptr<platform::BitmapData>;

namespace {

bool has(const std::string& s, const char* word) {
    return s.find(word) != std::string::npos;
}

// ---------------------------------------------------------------------------------------------
// Looks

Look brillLook() {
    return menuRivalLook();  // the main menu's singer is the rival
}
Look copLook() {
    Look l = brillLook();
    l.top = 0xFF2B4A9A;
    l.bottom = 0xFF1B2440;
    l.accent = 0xFFFFD166;
    return l;
}
Look mirelLook() {
    Look l;
    l.headR = 50;
    l.bodyW = 96;
    l.bodyH = 160;
    l.legLen = 170;
    l.armLen = 110;
    l.limbW = 28;
    l.skin = 0xFFF4DCD0;
    l.hair = 0xFFB0203A;
    l.top = 0xFF2A1E36;
    l.bottom = 0xFF4A1426;
    l.shoe = 0xFF111111;
    l.accent = 0xFFFF4A4A;
    l.headwear = Headwear::LongHair;
    l.facing = 1;
    return l;
}
Look soulLook(bool form) {
    Look l = mirelLook();
    l.skin = 0xFFD8E4FF;
    l.hair = 0xFFEDEDF4;
    l.top = form ? 0xFF8A4AD8 : 0xFF6A5AC8;
    l.bottom = form ? 0xFF4A2A8A : 0xFF3A2E7A;
    l.accent = 0xFFBFD6FF;
    return l;
}
Look shadeLook(int n) {
    static const uint32_t tops[3] = {0xFF3A2A5A, 0xFF2A3A5A, 0xFF5A2A3A};
    Look l = mirelLook();
    l.skin = 0xFF8A80A8;
    l.hair = 0xFF1A1226;
    l.top = tops[n % 3];
    l.bottom = 0xFF161020;
    l.accent = 0xFFB08AFF;
    l.headwear = n == 1 ? Headwear::Quills : Headwear::LongHair;
    return l;
}
Look darkPlayerLook(bool fire) {
    Look l = playerLook();
    l.top = fire ? 0xFFE2574C : 0xFF2A4A8A;
    l.hair = fire ? 0xFFFFB03A : 0xFF3A7BD5;
    return l;
}

// The mood a prefix tells, over the pose its animation name gave.
Pose moodOf(const std::string& prefix, Pose p) {
    if (has(prefix, " mad") || has(prefix, "shaking")) {
        p.eyes = 2;
        p.tint = 0xE0303A;
        p.tintAmount = std::max(p.tintAmount, 0.25);
    }
    if (has(prefix, "wth") || has(prefix, "whatt")) {
        p.eyes = 2;
        p.mouth = 3;
    }
    if (has(prefix, "had enough") || has(prefix, "Song3end")) {
        p.eyes = 1;
        p.mouth = 3;
        p.bob += 8;
        p.headTilt += 8;
    }
    if (has(prefix, "BF hit") || has(prefix, "Oraed")) {
        p.eyes = 3;
        p.mouth = 2;
        p.lean -= 6;
        p.tint = 0xFF6A6A;
        p.tintAmount = std::max(p.tintAmount, 0.2);
    }
    if (has(prefix, "guard")) p.armL = std::max(p.armL, 120.0);
    if (has(prefix, "revage")) {
        p.eyes = 2;
        p.mouth = 2;
        p.armR = std::max(p.armR, 130.0);
    }
    if (has(prefix, "pre att")) {
        p.armR = std::max(p.armR, 140.0);
        p.lean -= 6;
    }
    if (has(prefix, "mic copy")) p.armR = std::max(p.armR, 100.0);
    if (has(prefix, "_rip")) {
        p.bob = 30;
        p.eyes = 3;
        p.mouth = 3;
        p.headTilt = 14;
        p.armL = p.armR = -5;
    }
    return p;
}

using Prop = std::function<void(Painter&, const Pose&, const std::string& prefix)>;

// A look posed, its mood from the prefix, with props drawn behind and in front of it.
DrawFn dressed(const Look& look, Prop behind = {}, Prop front = {}) {
    return [look, behind, front](Painter& p, const Pose& pose, const std::string& prefix) {
        const Pose mood = moodOf(prefix, pose);
        if (behind) behind(p, mood, prefix);
        drawFigure(p, look, mood);
        if (front) front(p, mood, prefix);
    };
}

// ---------------------------------------------------------------------------------------------
// Props, in figure space (the feet at the origin)

void drawMic(Painter& p, double x, double y, double degrees, double size) {
    p.push();
    p.translate(x, y);
    p.rotate(degrees);
    p.scale(size, size);
    p.outline(5, palette::kInk);
    p.fill(0xFF3B3550);
    p.roundRect(-9, 0, 18, 70, 8);
    p.fill(0xFFB8C0D0);
    p.circle(0, -8, 20);
    p.pop();
}

// The upright piano the rival plays, in front of his legs.
void drawPiano(Painter& p) {
    p.outline(7, palette::kInk);
    p.fill(0xFF2A1A16);
    p.roundRect(-230, -250, 460, 190, 14);
    p.fill(0xFF3A241E);
    p.rect(-200, -60, 20, 60);
    p.rect(180, -60, 20, 60);
    p.fill(0xFFF4F0E8);
    p.rect(-210, -150, 420, 34);
    p.outline(0);
    p.fill(palette::kInk);
    for (int k = 0; k < 14; ++k)
        if (k % 7 != 2 && k % 7 != 6) p.rect(-195 + k * 30, -150, 14, 20);
}

// The boom box: on the floor beside him, or raised over his head when he brings it.
void drawBoomBox(Painter& p, bool raised) {
    p.push();
    if (raised)
        p.translate(0, -470);
    else
        p.translate(150, -70);
    p.outline(6, palette::kInk);
    p.fill(0xFF4A4A5A);
    p.roundRect(-80, 0, 160, 70, 12);
    p.fill(0xFF2A2A36);
    p.circle(-42, 35, 24);
    p.circle(42, 35, 24);
    p.fill(0xFFFFD166);
    p.outline(0);
    p.circle(-42, 35, 8);
    p.circle(42, 35, 8);
    p.pop();
}

// The low table the girlfriend stands on (its top at her feet).
void drawTable(Painter& p) {
    p.outline(7, palette::kInk);
    p.fill(0xFF6A4A3A);
    p.rect(-150, 30, 22, 170);
    p.rect(128, 30, 22, 170);
    p.fill(0xFF8A6248);
    p.roundRect(-190, 0, 380, 34, 8);
}

// The button the pair fight over, on its stand between them.
void drawButtonStand(Painter& p, bool lit) {
    p.outline(6, palette::kInk);
    p.fill(0xFF3B3550);
    p.rect(-24, -170, 48, 170);
    p.fill(0xFF2A2638);
    p.roundRect(-60, -200, 120, 40, 10);
    p.fill(lit ? 0xFFFF5A5F : 0xFF8C2A2E);
    p.ellipse(0, -205, 36, 16);
}

// ---------------------------------------------------------------------------------------------
// Character atlases

// An atlas of the edition: its idles bob in halves, which keeps the sheets small.
Art edition(const std::string& atlas, int w, int h, Vec feet, double scale, DrawFn draw) {
    Art a{atlas, w, h, feet, scale, 1, false, std::move(draw)};
    a.idleSteps = 2;
    return a;
}

}  // namespace

void writeEditionPlayerPoses(const fs::path& assets) {
    const fs::path dir = assets / "shared" / "images";
    // The shipped player's frame and size.
    auto bf = [&](const std::string& atlas, const Look& look) {
        writeDefined(dir, edition(atlas, 400, 420, {200, 345}, 0.92, dressed(look)));
    };
    bf("crill/BFthrow", playerLook());
    bf("crill/BFabuse", playerLook());
    bf("crill/BFsong2", playerLook());
    bf("crill/BFmad", playerLook());
    bf("crill/BFHitWithMic", playerLook());
    bf("mirl/BF darkroom", darkPlayerLook(false));
    bf("mirl/BFvsHER", darkPlayerLook(true));
    // Knocked out by the rival's mic: lying down he is wider than he stands, so his frame is too.
    writeDefined(dir, edition("crill/brillkillbf", 700, 420, {350, 345}, 0.92, dressed(playerLook())));
}

namespace {

// One part per atlas, named by it; each writes its atlas into the shared images.
PicturePart atlasPart(const std::string& atlas, int w, int h, Vec feet, double scale, DrawFn draw) {
    return {atlas, [=](const fs::path& assets) {
                writeDefined(assets / "shared" / "images", edition(atlas, w, h, feet, scale, draw));
            }};
}

}  // namespace

std::vector<PicturePart> editionRivalParts() {
    namespace role = content::role;
    auto brill = [](const std::string& atlas, const DrawFn& draw) {
        return atlasPart(atlas, 520, 600, {260, 560}, 1.05, draw);
    };
    return {
        brill("crill/brillpiano",
              dressed(brillLook(), {}, [](Painter& p, const Pose&, const std::string&) { drawPiano(p); })),
        brill("crill/brillboom", dressed(copLook(),
                                         [](Painter& p, const Pose&, const std::string& prefix) {
                                             drawBoomBox(p, has(prefix, "BringBoom"));
                                         })),
        brill("crill/BrillSong2", dressed(brillLook())),
        brill("crill/brillgetit", dressed(brillLook())),
        brill("crill/Brillsong3end", dressed(brillLook())),
        brill("crill/Brillthrow", dressed(brillLook(), {},
                                          [](Painter& p, const Pose&, const std::string& prefix) {
                                              if (has(prefix, "ora"))
                                                  for (int i = 0; i < 3; ++i)
                                                      drawMic(p, 170 + 40 * i, -330 + 50 * i, 60 + 25 * i,
                                                              0.8);
                                          })),
        brill(std::string(role::kBrillMicAtlas),
              dressed(brillLook(), {},
                      [](Painter& p, const Pose& pose, const std::string& prefix) {
                          if (has(prefix, "ora"))
                              for (int i = 0; i < 3; ++i)
                                  drawMic(p, 170 + 40 * i, -330 + 50 * i, 60 + 25 * i, 0.8);
                          else if (has(prefix, "throwmic1") && pose.armR < 100)
                              drawMic(p, 200, -300, 80, 0.8);  // the mic leaves his hand
                      })),
    };
}

void writeEditionRival(const fs::path& assets) {
    for (const PicturePart& part : editionRivalParts()) part.write(assets);
}

std::vector<PicturePart> editionGirlfriendAndSorceressParts() {
    namespace role = content::role;
    // The sorceress, her soul, her soul form, her attacks and her end; the shades.
    auto mirel = [](const std::string& atlas, const DrawFn& draw) {
        return atlasPart(atlas, 480, 680, {240, 630}, 1.0, draw);
    };
    return {
        // The girlfriend on her table and on the speaker, and her fight with the rival over the
        // button.
        atlasPart("crill/GF_table", 620, 640, {310, 400}, 1.0,
                  dressed(girlLook(), [](Painter& p, const Pose&, const std::string&) { drawTable(p); })),
        atlasPart(
            "crill/gfspeaker", 700, 650, {350, 400}, 1.0,
            dressed(girlLook(), [](Painter& p, const Pose& pose,
                                   const std::string&) { drawSpeaker(p, 440, 230, pose.bob > 6 ? 1 : 0); })),
        atlasPart(
            std::string(role::kFightSceneAtlas), 820, 620, {410, 560}, 0.9,
            [gf = girlLook(), rival = brillLook()](Painter& p, const Pose& pose, const std::string& prefix) {
                const bool brillTurn = has(prefix, "Brill"), fight = has(prefix, "fight");
                Pose rest;
                rest.armL = rest.armR = -18;
                drawButtonStand(p, pose.bob > 6);
                p.push();
                p.translate(-190, 0);
                Pose left = brillTurn || fight ? pose : rest;
                drawFigure(p, rival, left);
                p.pop();
                p.push();
                p.translate(190, 0);
                Pose right = !brillTurn || fight ? pose : rest;
                right.armL = right.armR;  // her reach crosses to the button on her left
                right.armR = -18;
                Look her = gf;
                her.facing = -1;
                drawFigure(p, her, right);
                p.pop();
            }),
        mirel("mirl/MirelGVX", dressed(mirelLook())),
        mirel("mirl/HER", dressed(soulLook(false))),
        mirel(std::string(role::kEditionSoulAtlas), dressed(soulLook(true))),
        mirel(std::string(role::kEditionAttackAtlas), dressed(mirelLook())),
        mirel(std::string(role::kEditionDyingAtlas), dressed(mirelLook())),
        mirel(std::string(role::kNumberedFormsAtlas),
              [](Painter& p, const Pose& pose, const std::string& prefix) {
                  const int n = prefix.size() > 5 ? prefix[5] - '1' : 0;
                  drawFigure(p, shadeLook(std::clamp(n, 0, 2)), pose);
              }),
    };
}

void writeEditionGirlfriendAndSorceress(const fs::path& assets) {
    for (const PicturePart& part : editionGirlfriendAndSorceressParts()) part.write(assets);
}

namespace {

// The icon sheets of the edition's keys: the rival's pair; the sorceress's and her soul's.
void writeEditionIcons(const fs::path& images) {
    const int cell = content::kIconCell;
    auto sheet = [&](const std::vector<Look>& looks, const fs::path& file) {
        platform::BitmapData b(int(looks.size()) * 2 * cell, cell, true, 0);
        for (size_t i = 0; i < looks.size(); ++i) {
            Look l = looks[i];
            l.mic = false;
            for (int losing = 0; losing < 2; ++losing)
                b.copyPixels(*iconCell(l, losing), platform::Rectangle(0, 0, cell, cell),
                             platform::Point(double((i * 2 + losing) * cell), 0));
        }
        savePng(b, file);
    };
    sheet({brillLook()}, images / "brillicon.png");
    sheet({mirelLook(), soulLook(false)}, images / "mirelicon.png");
}

// ---------------------------------------------------------------------------------------------
// The backstage room, the fire and the mics

void verticalGradient(platform::BitmapData& b, uint32_t top, uint32_t bottom, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        const double t = double(y - y0) / std::max(1, y1 - y0 - 1);
        b.fillRect(platform::Rectangle(0, y, b.width(), 1), mixColour(top, bottom, t));
    }
}

// The room behind the rival's songs and the sorceress's. Both stages draw it at 0.9 parallax
// with the camera at zoom 0.9: from (-3000, -200) it reaches the right edge of the view on the
// player, from (-800, -200) the left edge on the opponent, and below the floor either way.
void writeBackstage(const fs::path& shared) {
    constexpr int kW = 5000, kH = 1900, kFloor = 1330;
    platform::BitmapData room(kW, kH, true, 0xFF000000);
    verticalGradient(room, 0xFF170F2A, 0xFF3A2358, 0, kFloor);
    verticalGradient(room, 0xFF4A3028, 0xFF24160F, kFloor, kH);
    Painter p;
    p.outline(0);
    // Light from the rig above.
    for (int i = 0; i < 9; ++i) {
        const double cx = 300 + i * 560;
        p.fill(0x14FFF1C4);
        p.polygon({{cx - 50, 0}, {cx + 50, 0}, {cx + 260, double(kFloor)}, {cx - 260, double(kFloor)}});
    }
    // A string of bulbs and the truss they hang from.
    p.fill(0xFF2A2238);
    p.rect(0, 90, kW, 26);
    for (int i = 0; i < 66; ++i) {
        p.fill(i % 3 == 0 ? 0xFFFFD166 : (i % 3 == 1 ? 0xFF36D6B4 : 0xFFFF7AA2));
        p.circle(40 + i * 76, 170 + 24 * std::sin(i * 0.7), 10);
    }
    // Speaker stacks along the back wall.
    p.outline(8, palette::kInk);
    for (int i = 0; i < 6; ++i) {
        const double x = 250 + i * 850;
        for (int k = 0; k < 2; ++k) {
            p.fill(0xFF2A2638);
            p.roundRect(x, kFloor - 260 - k * 250, 230, 240, 14);
            p.fill(0xFF5C5677);
            p.circle(x + 115, kFloor - 140 - k * 250, 70);
            p.fill(0xFF1B1826);
            p.circle(x + 115, kFloor - 140 - k * 250, 36);
        }
    }
    // The floor's boards.
    p.outline(0);
    p.fill(0xFF5B3F2E);
    p.rect(0, kFloor, kW, 18);
    for (int i = 1; i < 40; ++i) {
        p.fill(0x40120C08);
        p.rect(i * 125.0, kFloor + 18, 5, kH - kFloor - 18);
    }
    p.renderTo(room);
    savePng(room, shared / "crill" / "Brill BG.png");
}

// Flame tongues along the floor of the sorceress's room.
void writeFire(const fs::path& shared) {
    Atlas fire("mirl/FireWrath");
    std::vector<Bitmap> frames;
    for (int f = 0; f < 4; ++f) {
        Painter p;
        p.outline(0);
        for (int layer = 0; layer < 2; ++layer) {
            p.fill(layer ? 0xFFFFD166 : 0xFFE2472C);
            std::vector<Vec> edge = {{0, 420}};
            for (int i = 0; i <= 52; ++i) {
                const double x = i * 50.0, peak = (i + f + layer) % 2 ? 120 : 40 + 30 * ((i * 7 + f) % 3);
                edge.push_back({x, (layer ? 230 : 110) + peak});
            }
            edge.push_back({2600, 420});
            p.polygon(edge);
        }
        frames.push_back(p.render(2600, 420));
    }
    fire.addAnimation("FIREEE instance 1", frames);
    fire.write(shared, {"FIREEE instance 1"});
}

// A flurry of mics: n of them along a line, turning with the frame.
Bitmap mics(int w, int h, int n, int f, double size) {
    Painter p;
    for (int i = 0; i < n; ++i)
        drawMic(p, 80 + i * (w - 160.0) / std::max(1, n - 1), h / 2.0 + (i % 2 ? -40 : 40), f * 45 + i * 70,
                size);
    return p.render(w, h);
}

void writeMics(const fs::path& shared) {
    {
        Atlas party("crill/micthrowparty");
        std::vector<Bitmap> one, ora;
        for (int f = 0; f < 8; ++f) {
            Painter p;
            drawMic(p, 60 + f * 60, 150 - 10 * std::sin(f * 0.4), f * 45, 1.0);
            one.push_back(p.render(600, 300));
        }
        for (int f = 0; f < 4; ++f) ora.push_back(mics(700, 400, 5, f, 0.9));
        party.addAnimation("one mic", one);
        party.addAnimation("Ora mic", ora);
        party.write(shared, {"one mic", "Ora mic"});
    }
    // The player's flurry back at the rival, and the rival's at the player.
    for (const auto& [key, prefix, n] :
         {std::tuple{"crill/MicOraBF", "BF mic r", 7}, std::tuple{"crill/micattack", "ora mic but BF", 5}}) {
        Atlas a(key);
        std::vector<Bitmap> frames;
        for (int f = 0; f < 4; ++f) frames.push_back(mics(900, 400, n, f, 1.0));
        a.addAnimation(prefix, frames);
        a.write(shared, {prefix});
    }
    // The blast that ends the first song.
    {
        Painter p;
        p.translate(450, 350);
        p.outline(10, palette::kInk);
        p.fill(0xFFE2472C);
        p.star(0, 0, 340, 170, 12);
        p.fill(0xFFFFB03A);
        p.star(0, 0, 240, 120, 10, -70);
        p.fill(0xFFFFF2A8);
        p.outline(0);
        p.circle(0, 0, 90);
        savePng(*p.render(900, 700), shared / "crill" / "explode.png");
    }
}

}  // namespace

void writeEditionStageAndIcons(const fs::path& assets) {
    const fs::path shared = assets / "shared" / "images";
    writeEditionIcons(assets / "images");
    writeBackstage(shared);
    writeFire(shared);
    writeMics(shared);
}

void writeEditionPictures(const fs::path& assets) {
    writeEditionPlayerPoses(assets);
    writeEditionRival(assets);
    writeEditionGirlfriendAndSorceress(assets);
    writeEditionStageAndIcons(assets);
}

}  // namespace content_tool
