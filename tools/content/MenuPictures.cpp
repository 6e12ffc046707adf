/*
 * Draws the menus' pictures and writes them below the assets directory as single PNGs and as
 * atlases of named animations. Frames are built from painted shapes, posed figures and rendered
 * lettering, gathered per animation, and written together with the prefixes the content table asks
 * for. The work is split into named parts that each take only the assets directory, and the last
 * function runs them in list order. Backgrounds use fixed seeds, so repeated runs scatter the same
 * shapes.
 */
#include <cmath>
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
using Bitmap = std::shared_ptr<platform::BitmapData>;

namespace {

// The key must equal the atlas name in the table exactly; an unknown key gives an empty list
// rather than an error.
std::vector<std::string> askedPrefixes(std::string_view key) {
    std::vector<std::string> out;
    for (const auto& a : content::kAtlases)
        if (a.key == key)
            for (const auto& ask : a.asks) out.emplace_back(ask.prefix);
    return out;
}

// The first row gets top and the last row bottom exactly; the max avoids a division by zero when
// the bitmap has a single row.
void verticalGradient(platform::BitmapData& b, uint32_t top, uint32_t bottom) {
    for (int y = 0; y < b.height(); ++y) {
        double t = double(y) / std::max(1, b.height() - 1);
        b.fillRect(platform::Rectangle(0, y, b.width(), 1), mixColour(top, bottom, t));
    }
}

// Scattered shapes over a gradient: the menus' backgrounds.
Bitmap backdrop(int w, int h, uint32_t top, uint32_t bottom, uint32_t shapes, uint64_t seed) {
    auto b = std::make_shared<platform::BitmapData>(w, h, true, 0xFF000000);
    verticalGradient(*b, top, bottom);
    Painter p;
    p.outline(0);
    uint64_t s = seed;
    // A linear congruential generator on 64-bit wraparound. It uses bits 33 to 56 because the low
    // bits of such a generator repeat quickly, and returns a value from 0 up to but not including
    // 1. Adding or removing a call changes every shape after it.
    auto rnd = [&]() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return double((s >> 33) & 0xFFFFFF) / double(0x1000000);
    };
    for (int i = 0; i < 18; ++i) {
        // Alpha falls between 24 and 55, so the shapes stay faint; the alpha byte passed in shapes
        // is ignored.
        p.fill((uint32_t(0x18 + rnd() * 0x20) << 24) | (shapes & 0xFFFFFF));
        // Separate initialisers run in a fixed order. Drawing these numbers as function arguments
        // would leave the order to the compiler and could change the picture.
        double x = rnd() * w, y = rnd() * h, r = 30 + rnd() * 120;
        if (i % 3 == 0)
            p.star(x, y, r, r * 0.45, 5, rnd() * 360);
        else if (i % 3 == 1)
            p.circle(x, y, r);
        else
            p.roundRect(x - r, y - r * 0.4, r * 2, r * 0.8, r * 0.4);
    }
    p.renderTo(*b);
    return b;
}

// The shadow is half the outline in whole pixels: 9 gives 4 and 5 gives 2.
Lettering big(int px, uint32_t top, uint32_t bottom, int outline) {
    Lettering l;
    l.face = Face::SansBold;
    l.pixels = px;
    l.fill = top;
    l.fillBottom = bottom;
    l.outline = outline;
    l.shadow = outline / 2;
    return l;
}

// The title logo: two lines of lettering on a badge, `grow` 0..1 for the beat bump. The title
// screen shows it 1.3 times as large from 50 px down, above the dancer's frame (from 320 px), so
// it is a wide banner 200 px high.
Bitmap logoFrame(double grow) {
    const int w = 760, h = 200;
    Painter p;
    // Scale runs from 0.94 at rest to 1 on the beat. The lettering is rendered at a scaled font
    // size instead of being resized, so the first line goes from 62 to 66 px.
    const double s = 0.94 + 0.06 * grow;
    p.translate(w / 2.0, h / 2.0);
    p.scale(s, s);
    p.outline(8, palette::kInk);
    p.fill(0xFF2BB3A8);
    // The flattening applies to the star alone, so it is undone before the plaque. Radius 245
    // becomes 367.5 across and 98 down, inside the half size of 380 by 100.
    p.push();
    p.scale(1.5, 0.4);
    p.star(0, 0, 245, 205, 18, -90);
    p.pop();
    p.fill(0xFF6A4BC4);
    p.roundRect(-300, -86, 600, 172, 44);
    auto bmd = p.render(w, h);
    auto line1 = renderText("QUILLON", big(int(std::lround(66 * s)), 0xFFFFF07A, 0xFFFF9F1C, 6));
    auto vs = renderText("vs", big(int(std::lround(34 * s)), 0xFFFFFFFF, 0xFFB8D4FF, 4));
    auto line2 = renderText("GROOVIX", big(int(std::lround(62 * s)), 0xFF9AF0FF, 0xFF3A8DFF, 6));
    // The two names are shifted 30 px apart in opposite directions. The small word is placed from
    // the first line's width: at full scale it starts 16 px right of that line's bitmap, so it
    // follows if the name's width changes.
    stamp(*bmd, *line1.bitmap, (w - line1.bitmap->width()) / 2 - int(30 * s), int(h / 2 - 88 * s));
    stamp(*bmd, *vs.bitmap, (w + line1.bitmap->width()) / 2 - int(14 * s), int(h / 2 - 40 * s));
    stamp(*bmd, *line2.bitmap, (w - line2.bitmap->width()) / 2 + int(30 * s), int(h / 2 - 14 * s));
    return bmd;
}

// Centres the content on a clear canvas of fixed size, so frames with different lettering share
// one size and do not jump when they play.
Bitmap onCanvas(const Bitmap& content, int w, int h, int dx = 0, int dy = 0) {
    auto b = std::make_shared<platform::BitmapData>(w, h, true, 0);
    stamp(*b, *content, (w - content->width()) / 2 + dx, (h - content->height()) / 2 + dy);
    return b;
}

// Takes the images directory itself, which must lie directly inside the assets directory: the
// notice's background is written to shared/images through its parent path.
void writeLogoAndTitle(const fs::path& images) {
    // Bump: big on the beat, settling over the following frames.
    {
        Atlas logo("logoBumpin");
        std::vector<Bitmap> frames;
        const double grow[] = {1, 0.75, 0.5, 0.25, 0, 0, 0, 0};
        for (double g : grow) frames.push_back(logoFrame(g));
        logo.addAnimation("Logo bumpin quillon", frames);
        logo.addAnimation("logo bumpin", frames);  // the loading screen's name for the same frames
        logo.write(images, askedPrefixes("logoBumpin"));
    }
    writeTitleDancer(images);
    // The title character: the player waving his microphone. The screen draws the frame at 0.6
    // about its middle from 240 px down, so a 400 px frame shows from 320 px (under the logo) to
    // 560 px; the prompt's letters start at 486 px, so the figure stands in the frame's upper part
    // and its feet end above them (at 262 px of the frame, 477 px on the screen).
    {
        Atlas title("menu/Chartitle start");
        std::vector<Bitmap> frames;
        for (int f = 0; f < 8; ++f) {
            Painter p;
            p.translate(300, 262);
            p.scale(0.8, 0.8);
            Pose pose;
            // Runs 0, 1, 2, 3, 3, 2, 1, 0, so the last frame equals the first and the loop has no
            // jump. The waving arm goes from 120 to 144 degrees, and the hair reaches its full
            // swing of 1 at k = 3.
            int k = f < 4 ? f : 7 - f;
            pose.bob = 3 * k;
            pose.armL = 120 + 8 * k;
            pose.armR = -10 - 3 * k;
            pose.mouth = 1;
            pose.hairSwing = k / 3.0;
            drawFigure(p, playerLook(), pose);
            frames.push_back(p.render(600, 400));
        }
        title.addAnimation("title start instance 1", frames);
        title.write(images, askedPrefixes("menu/Chartitle start"));
    }
    {
        Atlas enter("menu/titleEnter");
        std::vector<Bitmap> idle, pressed;
        for (int f = 0; f < 4; ++f) {
            // The idle prompt changes shade once every two frames, while the pressed one switches
            // colours on every frame and so flashes twice as fast.
            auto t =
                renderText("PRESS ENTER TO BEGIN", big(64, f < 2 ? 0xFFFFFFFF : 0xFFDDEBFF, 0xFF9AD0FF, 6));
            idle.push_back(onCanvas(t.bitmap, 1000, 120));
            auto q = renderText("ENTER PRESSED",
                                big(64, f % 2 ? 0xFFFFFFFF : 0xFFFFF07A, f % 2 ? 0xFFFFFFFF : 0xFFFF9F1C, 6));
            pressed.push_back(onCanvas(q.bitmap, 1000, 120));
        }
        enter.addAnimation("Press Enter to Begin", idle);
        enter.addAnimation("ENTER PRESSED", pressed);
        enter.write(images, askedPrefixes("menu/titleEnter"));
    }
    savePng(*backdrop(1280, 720, 0xFF2A1B4D, 0xFF0F2B45, 0xFFFFFFFF, 3), images / "menu" / "StartBG.png");
    // The maker's emblem shown with "present": a fox face of triangles.
    {
        Painter p;
        p.translate(300, 300);
        p.outline(12, palette::kInk);
        p.fill(0xFFFF8A2B);
        p.polygon({{-200, -190}, {-70, -90}, {70, -90}, {200, -190}, {170, 40}, {0, 210}, {-170, 40}});
        p.fill(0xFFFFF3E6);
        // The cheeks reuse corner points of the face polygon, so their outer edges lie exactly on
        // its outline.
        p.polygon({{-170, 40}, {-60, 60}, {0, 210}});
        p.polygon({{170, 40}, {60, 60}, {0, 210}});
        p.fill(palette::kInk);
        p.ellipse(-75, 10, 22, 30);
        p.ellipse(75, 10, 22, 30);
        p.circle(0, 170, 22);
        savePng(*p.render(600, 600), images / "logo3.png");
    }
    // The engine's emblem on the new-version notice: a ringed note head.
    {
        Painter p;
        p.translate(300, 300);
        p.outline(14, palette::kInk);
        p.fill(0xFF4FC3F7);
        p.circle(0, 0, 250);
        p.fill(0xFFFFFFFF);
        p.ellipse(-40, 70, 110, 80);
        // The stem's right side at x = 70 meets the right end of the note head, whose centre at
        // -40 has a radius of 110.
        p.polygon({{40, 70}, {70, 70}, {70, -200}, {40, -200}});
        p.polygon({{70, -200}, {170, -150}, {170, -110}, {70, -160}});
        savePng(*p.render(600, 600), images / "MarroEngineLogo.png");
    }
    // The notice's background, light so its colour tween tints it; 1.55 times its size covers the game.
    savePng(*backdrop(830, 470, 0xFFF2F2F2, 0xFFBDBDBD, 0xFFFFFFFF, 29),
            images.parent_path() / "shared" / "images" /
                (std::string(content::music::kOutdatedBackground) + ".png"));
}

void writeMainMenu(const fs::path& assets) {
    const fs::path images = assets / "images";
    {
        Atlas menu("GVX_main_menu_assets");
        // Names and labels are paired by index. The names form the animation names and the labels
        // are what the player reads, so they may differ, as credit and CREDITS do.
        const char* names[4] = {"story mode", "freeplay", "credit", "options"};
        const char* labels[4] = {"STORY MODE", "FREEPLAY", "CREDITS", "OPTIONS"};
        for (int i = 0; i < 4; ++i) {
            std::vector<Bitmap> basic, white;
            // Each lettering is rendered once and placed on four canvases, since growing the
            // outline is the slow step.
            auto b = renderText(labels[i], big(120, 0xFFFFD166, 0xFFFF8A2B, 9)).bitmap;
            auto w1 = renderText(labels[i], big(120, 0xFFFFFFFF, 0xFFFFFFFF, 9)).bitmap;
            auto w2 = renderText(labels[i], big(120, 0xFFFFFFFF, 0xFFCFF6FF, 9)).bitmap;
            for (int f = 0; f < 4; ++f) {
                // The unselected entry bobs 2 px down for its last two frames; the selected one
                // stays still and alternates between two shades.
                basic.push_back(onCanvas(b, 900, 180, 0, f < 2 ? 0 : 2));
                white.push_back(onCanvas(f % 2 ? w2 : w1, 900, 180));
            }
            menu.addAnimation(std::string(names[i]) + " basic", basic);
            menu.addAnimation(std::string(names[i]) + " white", white);
        }
        menu.write(images, askedPrefixes("GVX_main_menu_assets"));
    }
    // A vignette drawn over the singer: dark at the top and bottom edges.
    {
        platform::BitmapData fade(1500, 950, true, 0);
        for (int y = 0; y < fade.height(); ++y) {
            // Distance from the middle row, 0 at the centre and 1 at the top. The power keeps the
            // middle clear: halfway out alpha is only 35, against 200 at the top edge.
            double t = std::fabs(y - 475.0) / 475.0;
            uint32_t a = uint32_t(std::lround(std::pow(t, 2.5) * 200));
            fade.fillRect(platform::Rectangle(0, y, fade.width(), 1), a << 24);
        }
        savePng(fade, images / "fade.png");
    }
    savePng(*backdrop(1400, 800, 0xFF3D1F5C, 0xFF1A0E2E, 0xFFFFC83D, 9), images / "Brill BG.png");
}

void writeMenuSinger(const fs::path& assets) {
    // The main menu's singer (its sing rows serve the edition's songs too). The menu draws the
    // frame 1.4 times as large with its left edge about 150 px in, and its entries from 625 px:
    // the singer stands in the frame's left part, clear of them.
    {
        Atlas brill("crill/Brillsing3");
        const Look look = menuRivalLook();
        // Every frame of the singer goes through here, so idle and sing poses share the same size,
        // scale and foot position and can follow one another without a jump.
        auto frame = [&](const Pose& pose) {
            Painter p;
            p.translate(190, 560);
            p.scale(1.2, 1.2);
            drawFigure(p, look, pose);
            return p.render(700, 600);
        };
        std::vector<Bitmap> idle;
        for (int f = 0; f < 14; ++f) {
            Pose pose;
            // The sine is rounded to thirds, so the body moves in clear steps of 3.3 px up to 10.
            // The mouth opens at two thirds and above.
            double b = std::round(std::sin(f / 14.0 * 3.14159265) * 3) / 3;
            pose.bob = 10 * b;
            pose.armR = 100 + 10 * b;
            pose.armL = -15;
            pose.mouth = b > 0.5 ? 1 : 0;
            idle.push_back(frame(pose));
        }
        brill.addAnimation("Brill_idleMicsong3", idle);
        // One row per set of names, with columns up, right, down and left. The loop reads three
        // rows, so the row of nulls is not used.
        const char* dirs[4][4] = {
            {"Brill_Micsong3 Up", "Brill_Micsong3 Right", "Brill_Micsong3 Down", "Brill_Micsong3 Left"},
            {"Brill_Up not mad", "Brill_Right not mad", "Brill_Down not mad", "Brill_Left not mad"},
            {"Brill_up mad", "Brill_right mad", "Brill_down mad", "Brill_left mad"},
            {nullptr, nullptr, nullptr, nullptr}};
        // Turns a column into the lane number tested below: up is 2, right 3, down 1 and left 0.
        // Changing the column order means changing this table too.
        const int lanes[4] = {2, 3, 1, 0};
        for (int set = 0; set < 3; ++set)
            for (int d = 0; d < 4; ++d) {
                std::vector<Bitmap> frames;
                for (int f = 0; f < 4; ++f) {
                    Pose pose;
                    int lane = lanes[d];
                    // Frame 0 is the accent and the other three hold a weaker pose: the arm drops
                    // from 90 to 75 degrees, the crouch eases from 24 to 18 px and the mouth
                    // closes a little.
                    if (lane == 0) pose.armL = 90 - (f ? 15 : 0);
                    if (lane == 3) pose.armR = 90 - (f ? 15 : 0);
                    if (lane == 2) pose.armR = 150, pose.stretch = 1.04;
                    if (lane == 1) pose.bob = f ? 18 : 24;
                    pose.mouth = f ? 1 : 2;
                    // Only the third set looks different, with a red tint and wide eyes; the first
                    // two hold the same pictures under different names.
                    if (set == 2) pose.tint = 0xFF3030, pose.tintAmount = 0.25, pose.eyes = 2;
                    frames.push_back(frame(pose));
                }
                brill.addAnimation(dirs[set][d], frames);
            }
        // This atlas goes under shared/images, unlike the other menu atlases, which go under
        // images.
        brill.write(assets / "shared" / "images", askedPrefixes("crill/Brillsing3"));
    }
}

void writeFreeplayAndPause(const fs::path& images) {
    savePng(*backdrop(1280, 720, 0xFF2F6FD6, 0xFF7B4FE0, 0xFFFFFFFF, 17), images / "menuBGBlue.png");
    savePng(*backdrop(1280, 720, 0xFF13212E, 0xFF2E1A3A, 0xFF9AF0FF, 23),
            images / "pauseAlt" / "pauseBG.png");
    {
        Atlas lol("pauseAlt/bfLol");
        std::vector<Bitmap> frames;
        for (int f = 0; f < 8; ++f) {
            Painter p;
            p.translate(250, 470);
            p.scale(1.2, 1.2);
            Pose pose;
            // The figure leans left for four frames, then right for four.
            int side = f < 4 ? -1 : 1;
            pose.lean = side * 12;
            // The comparisons count as 0 or 1, so one arm is at 140 degrees while the other is at
            // 80, and they swap every two frames.
            pose.armL = 140 - 60 * (f % 4 > 1);
            pose.armR = 140 - 60 * (f % 4 <= 1);
            pose.bob = (f % 2) * 12;
            pose.mouth = 2;
            pose.eyes = 1;
            pose.legSpread = 26;
            drawFigure(p, playerLook(), pose);
            frames.push_back(p.render(500, 500));
        }
        lol.addAnimation("funnyThing", frames);
        lol.write(images, askedPrefixes("pauseAlt/bfLol"));
    }
    {
        Atlas ui("pauseAlt/pauseUI");
        // Lit and unlit buttons share size and label position and differ only in colours, so
        // switching between them does not move anything.
        auto button = [&](const char* label, bool lit) {
            Painter p;
            p.outline(8, palette::kInk);
            p.fill(lit ? 0xFFFFD166 : 0xFF3FA9F5);
            p.roundRect(8, 8, 344, 124, 36);
            auto b = p.render(360, 140);
            auto t = renderText(label, big(56, 0xFFFFFFFF, lit ? 0xFFFFF3D6 : 0xFFDDEBFF, 5)).bitmap;
            stamp(*b, *t, (360 - t->width()) / 2, (140 - t->height()) / 2);
            return b;
        };
        // Colour and label come in a different order in cancelyellow, so the names are written out
        // instead of being built from a pattern.
        ui.addAnimation("bluereplay", {button("REPLAY", false)});
        ui.addAnimation("yellowreplay", {button("REPLAY", true)});
        ui.addAnimation("bluecancel", {button("CANCEL", false)});
        ui.addAnimation("cancelyellow", {button("CANCEL", true)});
        ui.write(images, askedPrefixes("pauseAlt/pauseUI"));
    }
}

}  // namespace

// Two parts expect the images directory and are wrapped to receive it; the other two take the
// assets directory and work out their own paths.
std::vector<PicturePart> menuPictureParts() {
    return {
        {"LogoAndTitle", [](const fs::path& assets) { writeLogoAndTitle(assets / "images"); }},
        {"MainMenu", writeMainMenu},
        {"MenuSinger", writeMenuSinger},
        {"FreeplayAndPause", [](const fs::path& assets) { writeFreeplayAndPause(assets / "images"); }},
    };
}

// An exception from one part stops the run, so the parts after it are not written.
void writeMenuPictures(const fs::path& assets) {
    for (const PicturePart& part : menuPictureParts()) part.write(assets);
}

}  // namespace content_tool
