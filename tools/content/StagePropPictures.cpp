// The week stages' layers and the props their beat events move: the haunted house, the city with
// its train, the night road with the limousines and dancers, the winter mall and the pixel school.
// Flat fills and uniform rows keep the sheets small; the school is pixel art drawn at a sixth of
// its size (the game scales it up six times).

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Atlas.h"
#include "Figure.h"
#include "Painter.h"
#include "Pictures.h"
#include "Synth.h"
#include "content/ContentTable.h"

namespace content_tool {

namespace fs = std::filesystem;
using Bitmap = std::shared_ptr<platform::BitmapData>;

namespace {

// Paints the background layers and animated props of five week folders and saves them as PNG
// pictures or atlas sheets. stagePropPictureParts binds a writer to its week's image folder. A
// writer either paints shapes onto one bitmap for savePng, or renders a list of frames, names them
// as an animation in an Atlas and writes the sheet. The writers share no state and can run in any
// order. Random details come from Rng objects seeded with constants inside the functions, so a
// layout that is rebuilt several times, such as the skyline or a crowd, has to make its draws in
// the same order each time.
constexpr double kPi = 3.14159265358979323846;

// A vertical gradient over rows y0..y1 (each row one colour, which keeps the PNG small).
void gradient(platform::BitmapData& b, uint32_t top, uint32_t bottom, int y0, int y1, int bands = 0) {
    // y1 is exclusive, so a following gradient can start at the same number without a gap or an
    // overlap.
    for (int y = y0; y < y1; ++y) {
        // The last row, y1 - 1, lands exactly on t = 1. The max keeps a one-row gradient from
        // dividing by zero; it then gets the top colour.
        double t = double(y - y0) / std::max(1, y1 - y0 - 1);
        // Quantises t into flat steps; 0 or 1 bands leave it smooth, which also avoids dividing by
        // zero. With 6 bands over 150 rows, rows 0-24 give 0, rows 25-49 give 1/5 and so on. The
        // very last row reaches floor(6) / 5 = 1.2, which is why t is clamped to 1 below.
        if (bands > 1) t = std::floor(t * bands) / (bands - 1);
        b.fillRect(platform::Rectangle(0, y, b.width(), 1), mixColour(top, bottom, std::min(1.0, t)));
    }
}

// Gathers the animation prefixes that the content table lists for this atlas key, in table order.
// A key with no entry gives an empty list rather than an error.
std::vector<std::string> asked(std::string_view key) {
    std::vector<std::string> out;
    for (const auto& a : content::kAtlases)
        if (a.key == key)
            for (const auto& ask : a.asks) out.emplace_back(ask.prefix);
    return out;
}

// The atlas key does two jobs, so it must match the content table's spelling: Atlas holds it for
// the sheet, and asked uses it to find the prefixes handed to write.
void writeAtlas(const Atlas& atlas, const fs::path& dir) {
    atlas.write(dir, asked(atlas.key()));
}

// A dance over 30 frames: 0-14 swing to the left, 15-29 to the right; each half hits on its
// first frames and settles, with poses held for two or three frames so they share regions.
double swing(int f) {
    // Callers pass 0-29. The index repeats after 15 frames and the sign below flips at 15, so the
    // second half mirrors the first: frame 4 gives -0.6 and frame 19 gives 0.6.
    const int k = f % 15;
    // Six distinct values per half make twelve different poses in 30 frames. The value never
    // settles to 0: it jumps from -0.2 at frame 14 straight to 1 at frame 15, which is the hit of
    // the other side.
    const double settle[] = {1, 1, 0.8, 0.8, 0.6, 0.6, 0.45, 0.45, 0.3, 0.3, 0.3, 0.2, 0.2, 0.2, 0.2};
    return (f < 15 ? -1 : 1) * settle[k];
}

// ---------------------------------------------------------------------------------------------
// Haunted house (week 2)

void drawHouse(Painter& p, double flash) {
    // `flash` runs from 0 (night) to 1 (full lightning) and blends each colour of the house
    // between its dark and bright version, so the geometry is identical in every frame and only
    // the light changes.
    const uint32_t wall = mixColour(0xFF2A1E3A, 0xFFB8B0E8, flash),
                   roof = mixColour(0xFF1A1226, 0xFF8E86C4, flash);
    const uint32_t window = mixColour(0xFFFFC94A, 0xFFFFFFFF, flash);
    p.outline(8, mixColour(0xFF0C0812, 0xFF3A3466, flash));
    p.fill(wall);
    p.rect(260, 260, 1280, 640);
    p.fill(roof);
    p.polygon({{200, 280}, {900, 40}, {1600, 280}});
    // The chimney comes after the roof so that it stands in front of the slope instead of being
    // covered by it.
    p.fill(wall);
    p.rect(1180, 80, 120, 200);
    // Two tall windows either side of a double door.
    for (int i = 0; i < 4; ++i) {
        // The extra 80 pixels push the right-hand pair past the door. The windows start at 330,
        // 660, 1070 and 1400; without the shift the third would start at 990, under the door that
        // spans 800 to 1000.
        double x = 330 + i * 330 + (i >= 2 ? 80 : 0);
        p.fill(window);
        p.roundRect(x, 360, 150, 260, 70);
        p.fill(roof);
        p.rect(x + 70, 360, 10, 260);
        p.rect(x, 480, 150, 10);
    }
    // Drawn after the windows, so the door covers the few pixels where the second window reaches
    // past x = 800.
    p.fill(roof);
    p.roundRect(800, 600, 200, 300, 90);
    p.outline(0);
    // The floor the singers stand on.
    p.fill(mixColour(0xFF1E1628, 0xFF7C74AC, flash));
    // Starts 20 pixels above the foot of the house, which ends at 900, so it hides the lower
    // outline of the wall and door.
    p.rect(0, 880, 1800, 120);
}

}  // namespace

// Draws one complete picture of the house for a given light level. It sits outside the unnamed
// namespace, so code in other source files can call it too. The bitmap starts opaque black and the
// gradient then covers all 1000 rows.
std::shared_ptr<platform::BitmapData> halloweenFrame(double flash) {
    auto b = std::make_shared<platform::BitmapData>(1800, 1000, true, 0xFF000000);
    gradient(*b, mixColour(0xFF0B0A1E, 0xFFCFD4FF, flash), mixColour(0xFF24203F, 0xFFF4F0FF, flash), 0, 1000);
    Painter p;
    p.outline(0);
    // A moon, and a bolt on the bright frames.
    p.fill(mixColour(0xFFEDE6C8, 0xFFFFFFFF, flash));
    p.circle(1550, 150, 70);
    // The comparison is strict, so the half-lit frame (flash = 0.5) has a brightened sky but no
    // bolt; only the full flash shows one.
    if (flash > 0.5) {
        p.fill(0xFFFFFFFF);
        p.polygon({{420, 0}, {470, 0}, {430, 110}, {500, 110}, {380, 300}, {410, 160}, {350, 160}});
    }
    // The sky, moon and bolt are rendered before the house shapes are added, which puts the
    // building in front of them.
    p.renderTo(*b);
    drawHouse(p, flash);
    p.renderTo(*b);
    return b;
}

namespace {

void writeHalloween(const fs::path& images) {
    // Only three pictures are drawn. The strike reuses the same bitmaps through shared pointers,
    // so its seven frames need no further drawing.
    auto dark = halloweenFrame(0), bright = halloweenFrame(1), half = halloweenFrame(0.5);
    Atlas atlas("halloween_bg");
    atlas.addAnimation("halloweem bg0", {dark});
    // The strike: two flashes, then the light dies away.
    atlas.addAnimation("halloweem bg lightning strike", {bright, dark, bright, bright, half, half, dark});
    writeAtlas(atlas, images);
}

// ---------------------------------------------------------------------------------------------
// City and train (week 3)

struct Building {
    double x, w, top;
};

// Rebuilt from the same seed on every call, so the city layer and the five window layers agree on
// where the buildings are. Adding, removing or reordering a draw here moves buildings in all of
// them together.
std::vector<Building> skyline() {
    std::vector<Building> out;
    Rng rng(31);
    // Each building is at least 110 wide, so x always advances and the loop ends. The last one may
    // run past x = 1800, where the bitmap cuts it off.
    for (double x = 0; x < 1800;) {
        double w = 110 + rng.below(90);
        out.push_back({x, w, 260 + double(rng.below(360))});
        x += w + 6;
    }
    return out;
}

// Calls `at` for every window of the skyline with its building and its index in reading order.
void forEachWindow(const std::function<void(double, double, int)>& at) {
    // The counter runs on across rows and buildings, so each window has one number for the whole
    // skyline, the same on every call. Callers can rely on it to sort windows into sets.
    int n = 0;
    for (const auto& b : skyline())
        for (double y = b.top + 30; y < 860; y += 56)
            for (double x = b.x + 18; x + 22 < b.x + b.w - 12; x += 38) at(x, y, n++);
}

void writeQuenby(const fs::path& images) {
    const fs::path dir = images / "quenby";
    {
        platform::BitmapData sky(1500, 800, true, 0xFF000000);
        gradient(sky, 0xFF0A0B24, 0xFF3B2B5E, 0, 800);
        Painter p;
        p.outline(0);
        Rng rng(32);
        for (int i = 0; i < 90; ++i) {
            // One star in seven, starting with the first, is warm yellow; the rest are pale blue.
            p.fill(i % 7 ? 0xFFBFC6FF : 0xFFFFF2B0);
            p.circle(rng.below(1500), rng.below(520), 1.5 + rng.below(3) * 0.8);
        }
        p.fill(0xFFE9E4FF);
        p.circle(1180, 150, 60);
        p.renderTo(sky);
        savePng(sky, dir / "sky.png");
    }
    {
        // Transparent above the roofs so the sky layer shows through. The window layers below use
        // the same 1800 by 900 canvas, which is what lets them line up when placed at the same
        // position.
        platform::BitmapData city(1800, 900, true, 0);
        Painter p;
        p.outline(0);
        for (const auto& b : skyline()) {
            p.fill(0xFF1E1838);
            p.rect(b.x, b.top, b.w, 900 - b.top);
            p.fill(0xFF2A2350);
            p.rect(b.x, b.top, b.w, 10);
        }
        // Unlit windows are painted into the city itself, so a window whose set is not showing
        // still appears as a dark pane.
        forEachWindow([&](double x, double y, int) {
            p.fill(0xFF141028);
            p.rect(x, y, 22, 30);
        });
        p.renderTo(city);
        savePng(city, dir / "city.png");
    }
    // Five sets of lit windows, one colour each, over the same skyline; the beat shows one set.
    const uint32_t lights[5] = {0xFF31A2FD, 0xFF31FD8C, 0xFFFB33F5, 0xFFFD4531, 0xFFFBA633};
    for (int i = 0; i < 5; ++i) {
        platform::BitmapData win(1800, 900, true, 0);
        Painter p;
        p.outline(0);
        p.fill(lights[i]);
        forEachWindow([&](double x, double y, int n) {
            // The remainder has exactly one value per window, so the five layers split the windows
            // between them with no overlap and none left out. Windows 0 to 5 go to sets 0, 2, 4,
            // 2, 4 and 1; the integer n / 3 breaks up what would otherwise be a regular stripe.
            if ((n * 7 + n / 3) % 5 == i) p.rect(x, y, 22, 30);
        });
        p.renderTo(win);
        savePng(win, dir / ("win" + std::to_string(i) + ".png"));
    }
    {
        // A low wall behind the tracks: the skyline shows above it, the train passes in front.
        platform::BitmapData wall(2000, 1100, true, 0);
        Painter p;
        p.outline(5, 0xFF15101F);
        p.fill(0xFF4A3F5C);
        // Runs 10 pixels past both sides, so the side outlines fall outside the bitmap and the
        // wall has no visible ends.
        p.rect(-10, 500, 2020, 160);
        p.fill(0xFF3A314A);
        for (int i = 0; i < 11; ++i) p.rect(i * 200 - 20, 420, 40, 240);
        p.fill(0xFFFFE9A8);
        // A lamp tops every second post: posts stand every 200 pixels and lamps every 400.
        for (int i = 0; i < 11; i += 2) p.circle(i * 200, 410, 16);
        p.outline(0);
        p.fill(0xFF5C5070);
        p.rect(0, 510, 2000, 12);
        p.fill(0xFF2B2436);
        p.rect(0, 630, 2000, 30);
        p.renderTo(wall);
        savePng(wall, dir / "behindTrain.png");
    }
    {
        // One long carriage; the game moves it and wraps it around to make the whole train.
        platform::BitmapData train(2400, 320, true, 0);
        Painter p;
        p.outline(7, 0xFF0E0B16);
        p.fill(0xFF8C9BB0);
        p.roundRect(0, 20, 2400, 240, 30);
        p.fill(0xFFC8D2DE);
        p.rect(0, 20, 2400, 40);
        for (int i = 0; i < 14; ++i) {
            // Fourteen windows on a 168-pixel pitch: the last spans 2244 to 2364, leaving 36
            // pixels before the end of the carriage.
            p.fill(0xFF2C3A52);
            p.roundRect(60 + i * 168, 80, 120, 90, 12);
        }
        p.fill(0xFFD94A4A);
        p.rect(0, 190, 2400, 22);
        p.fill(0xFF1C1824);
        for (int i = 0; i < 8; ++i) p.circle(150 + i * 300, 270, 40);
        p.renderTo(train);
        savePng(train, dir / "train.png");
    }
    {
        // The rooftop the singers stand on, in front of everything.
        platform::BitmapData street(2000, 1100, true, 0);
        Painter p;
        p.outline(6, 0xFF120E1A);
        p.fill(0xFF5A5168);
        // Extends past the left, right and bottom edges so that its outline is cut off there and
        // the roof seems to go on. The lighter strip drawn next covers its top edge.
        p.rect(-10, 720, 2020, 400);
        p.fill(0xFF6E6480);
        p.rect(-10, 700, 2020, 40);
        p.outline(0);
        p.fill(0xFF4C445A);
        for (int i = 0; i < 10; ++i) p.rect(i * 210, 780 + (i % 2) * 120, 150, 12);
        p.renderTo(street);
        savePng(street, dir / "street.png");
    }
}

// ---------------------------------------------------------------------------------------------
// Night road (week 4)

// A stretched car body with windows; `spin` turns the wheel spokes.
// A flat car (no raised cabin) has its windows in the body, so a singer can stand on its roof.
void drawLimo(Painter& p, double w, double h, uint32_t body, uint32_t trim, double spin, int windows,
              bool flat = false) {
    // Everything scales from w and h, apart from small fixed gaps and line widths, so one routine
    // serves both cars. The caller positions it with the painter's translate.
    p.outline(7, palette::kInk);
    p.fill(body);
    // Both shapes end at 0.8 h, the height of the wheel centres: 0.05 + 0.75 for the flat car and
    // 0.25 + 0.55 for the other. Change a top and its height together, or the body lifts off its
    // wheels.
    p.roundRect(0, flat ? h * 0.05 : h * 0.25, w, flat ? h * 0.75 : h * 0.55, h * 0.2);
    if (!flat) p.roundRect(w * 0.12, 0, w * 0.7, h * 0.35, h * 0.15);
    for (int i = 0; i < windows; ++i) {
        p.fill(0xFF2A2144);
        // The windows share 0.66 w equally, less a 14-pixel gap each. For w = 1600 and 7 windows
        // the pitch is about 151 and a window about 137 wide.
        p.roundRect(w * 0.14 + i * (w * 0.66 / windows), flat ? h * 0.14 : h * 0.06, w * 0.66 / windows - 14,
                    flat ? h * 0.22 : h * 0.24, 10);
    }
    p.fill(trim);
    p.outline(0);
    p.rect(12, h * 0.52, w - 24, h * 0.06);
    p.outline(7, palette::kInk);
    for (double cx : {w * 0.13, w * 0.32, w * 0.7, w * 0.88}) {
        // The wheels reach down to 0.97 h, so a frame needs to be at least about h high, plus the
        // bounce that the caller adds.
        const double r = h * 0.17, cy = h * 0.8;
        p.fill(0xFF1B1826);
        p.circle(cx, cy, r);
        p.fill(0xFFB8B4C8);
        p.circle(cx, cy, r * 0.5);
        // The spokes are drawn without an outline, so it has to be switched back on at the end of
        // the loop for the next wheel.
        p.outline(0);
        p.fill(0xFF4A4660);
        for (int k = 0; k < 3; ++k) {
            // Three spokes 120 degrees apart look the same after a third of a turn. The callers
            // advance by 30 degrees over four frames (0, 30, 60, 90), so the step back to frame 0
            // looks like 120 and the wheel rolls on without a jump.
            double a = spin + k * 2 * kPi / 3;
            p.limb({cx, cy}, {cx + std::cos(a) * r * 0.45, cy + std::sin(a) * r * 0.45}, 8);
        }
        p.outline(7, palette::kInk);
    }
}

void writeLimo(const fs::path& images) {
    const fs::path dir = images / "limo";
    {
        platform::BitmapData sunset(1700, 1000, true, 0xFF000000);
        gradient(sunset, 0xFF2B1B4E, 0xFFFF8A5B, 0, 700);
        // The ground begins on the row where the sky's gradient stops, since end rows are
        // exclusive.
        gradient(sunset, 0xFF3A2244, 0xFF1A1228, 700, 1000);
        Painter p;
        p.outline(0);
        p.fill(0xFFFFD27A);
        p.circle(850, 640, 170);
        // Bands across the sun, in the sky's own colours.
        for (int i = 0; i < 5; ++i) {
            // Picks the sky's colour at the band's top row: the first band, at y = 560, uses 560 /
            // 700 = 0.8. The bands are wider than the sun, so a colour that did not match would
            // show as bars in the sky beside it. If the sky's colours or height change, change
            // these too.
            p.fill(mixColour(0xFF2B1B4E, 0xFFFF8A5B, (560 + i * 26) / 700.0));
            p.rect(600, 560 + i * 26, 500, 6 + i * 2);
        }
        p.fill(0xFF3A2244);
        p.polygon({{0, 700},
                   {200, 610},
                   {420, 680},
                   {700, 600},
                   {1000, 690},
                   {1300, 590},
                   {1700, 680},
                   {1700, 720},
                   {0, 720}});
        p.renderTo(sunset);
        savePng(sunset, dir / "limoSunset.png");
    }
    {
        Atlas back("limo/bgLimo");
        std::vector<Bitmap> frames;
        for (int f = 0; f < 4; ++f) {
            Painter p;
            // Shifts the car down 2 pixels on odd frames, so it judders as it drives. The frame is
            // 10 pixels taller than the car to leave room.
            p.translate(0, f % 2 ? 2 : 0);
            drawLimo(p, 1600, 250, 0xFFF28AC0, 0xFFFFD1EA, f * kPi / 6, 7);
            frames.push_back(p.render(1600, 260));
        }
        back.addAnimation("background limo pink", frames);
        writeAtlas(back, images);
    }
    {
        Atlas front("limo/limoDrive");
        std::vector<Bitmap> frames;
        for (int f = 0; f < 4; ++f) {
            Painter p;
            p.outline(0);
            p.fill(0x66FFFFFF);
            // The streaks trail off the right of the 1860-wide car. The remainder keeps their
            // offset below 100, and parts beyond x = 2000 are cut off.
            for (int i = 0; i < 3; ++i) p.rect(1880 + ((f * 40 + i * 50) % 100), 120 + i * 60, 100, 6);
            // Set after the streaks and before the car, so that the bounce belongs to the car.
            p.translate(0, f % 2 ? 3 : 0);
            // Drawn flat, without the cabin, so the roof is a level surface to stand on; the
            // windows move down into the body.
            drawLimo(p, 1860, 330, 0xFFE8E4F4, 0xFF9B7BE0, f * kPi / 6, 8, true);
            frames.push_back(p.render(2000, 340));
        }
        front.addAnimation("Limo stage", frames);
        writeAtlas(front, images);
    }
    {
        Painter p;
        p.outline(0);
        p.fill(0x88FFFFFF);
        for (int i = 0; i < 4; ++i) p.rect(330 + i * 12, 40 + i * 28, 80, 5);
        p.outline(6, palette::kInk);
        p.fill(0xFFE8413C);
        p.polygon({{10, 110},
                   {40, 70},
                   {120, 60},
                   {170, 20},
                   {260, 20},
                   {320, 65},
                   {330, 110},
                   {320, 130},
                   {20, 130}});
        p.fill(0xFF2A2144);
        p.polygon({{180, 30}, {250, 30}, {290, 62}, {160, 62}});
        p.fill(0xFF1B1826);
        p.circle(80, 132, 26);
        p.circle(265, 132, 26);
        p.fill(0xFFFFE37A);
        p.circle(322, 90, 9);
        savePng(*p.render(420, 170), dir / "fastCarLol.png");
    }
    {
        Look look;
        look.headR = 40;
        look.bodyW = 78;
        look.bodyH = 96;
        look.legLen = 84;
        look.armLen = 70;
        look.limbW = 22;
        look.top = 0xFFFF5FA8;
        look.bottom = 0xFF3A2B5C;
        look.hair = 0xFFFFE0F0;
        look.skin = 0xFFF2C7A5;
        look.headwear = Headwear::LongHair;
        look.facing = 0;
        look.mic = false;
        look.outline = 5;
        std::vector<Bitmap> frames;
        for (int f = 0; f < 30; ++f) {
            // One value drives the whole pose, so lean, arms, hair and mouth stay in step. At
            // frame 0, s = -1: the figure leans by -10, dips by 14 and raises armL to 150 while
            // armR rests at 20. Frame 15 mirrors this.
            const double s = swing(f);
            Pose pose;
            pose.lean = 10 * s;
            pose.bob = 14 * std::abs(s);
            // Only the arm on the side of the swing is raised, in proportion to it: at s = -0.6
            // armL is 90. The other stays at 20.
            pose.armL = s < 0 ? 150 * -s : 20;
            pose.armR = s > 0 ? 150 * s : 20;
            pose.hairSwing = -s;
            pose.headTilt = 8 * s;
            // Open only on the strongest poses, frames 0-3 and 15-18, where the swing is 1 or 0.8.
            pose.mouth = std::abs(s) > 0.7 ? 1 : 0;
            Painter p;
            // Puts the figure's origin at the middle of the 280-wide frame, 5 pixels above its
            // bottom.
            p.translate(140, 395);
            drawFigure(p, look, pose);
            frames.push_back(p.render(280, 400));
        }
        Atlas dancer("limo/limoDancer");
        dancer.addAnimation("bg dancer sketch PINK", frames);
        writeAtlas(dancer, images);
    }
}

// ---------------------------------------------------------------------------------------------
// Winter mall (week 5)

void drawFir(Painter& p, double cx, double base, double w, double h, uint32_t green, uint32_t dark,
             bool lit) {
    p.outline(7, palette::kInk);
    p.fill(0xFF5A3A24);
    p.rect(cx - w * 0.06, base - h * 0.12, w * 0.12, h * 0.12);
    for (int tier = 0; tier < 4; ++tier) {
        // Tiers go from the top down, each wider and overlapping the one above. For h = 1000 they
        // span 1000 to 520, 800 to 380, 600 to 240 and 400 to 100 above the base. The lowest also
        // covers the top of the trunk, which is 120 high.
        double top = base - h + tier * h * 0.2, bottom = base - h * 0.1 - (3 - tier) * h * 0.14;
        double half = w * (0.22 + tier * 0.09);
        p.fill(tier % 2 ? dark : green);
        p.polygon({{cx, top}, {cx + half, bottom}, {cx - half, bottom}});
    }
    // An unlit tree ends here, with neither baubles nor a star.
    if (!lit) return;
    Rng rng(51);
    const uint32_t balls[] = {0xFFFF5A5F, 0xFFFFD166, 0xFF3FA9F5, 0xFFF25C8A};
    p.outline(3, palette::kInk);
    for (int i = 0; i < 22; ++i) {
        double y = base - h * 0.15 - rng.unit() * h * 0.7;
        double spread = (base - y) / h * w * 0.5;
        p.fill(balls[i % 4]);
        p.circle(cx + (rng.unit() * 2 - 1) * spread * 0.8, y, 12);
    }
    p.fill(0xFFFFD166);
    p.star(cx, base - h, 50, 22, 5);
}

// A crowd on a row: simple figures whose heads and shoulders bob by `dip`.
Bitmap crowd(int w, int h, int people, double size, double dip, uint64_t seed, double railY) {
    Painter p;
    // The callers draw every frame of a crowd with the same seed, so the same people appear in the
    // same coats and only `dip` moves them. The draws per person must not depend on `dip`, or
    // faces and colours would change from frame to frame.
    Rng rng(seed);
    const uint32_t coats[] = {0xFF4C6FE0, 0xFFE2574C, 0xFF38B26B, 0xFFF0C419, 0xFF8E5BD8, 0xFF5FC9D8};
    const uint32_t skins[] = {0xFFF2C7A5, 0xFFD9A57E, 0xFFA8714E, 0xFFF6D2B8};
    for (int i = 0; i < people; ++i) {
        // Each person stands in the middle of an equal share of the width, nudged sideways by up
        // to a fifth of `size` so the row looks less regular.
        double cx = (i + 0.5) * w / people + (rng.unit() - 0.5) * size * 0.4;
        double body = size * (0.9 + rng.unit() * 0.2);
        // y grows downwards, so a larger dip lowers the figure. With a dip of 16, odd people sink
        // by 16 and even ones by 11.2, which keeps the row from moving as one block.
        double y = h - body * 1.2 + dip * (i % 2 ? 1 : 0.7);
        p.outline(5, palette::kInk);
        p.fill(coats[rng.below(6)]);
        // Ends 10 pixels below the frame, so the coat's lower edge and outline are never seen,
        // even when the figure rises.
        p.roundRect(cx - body * 0.4, y, body * 0.8, h - y + 10, body * 0.25);
        p.fill(skins[rng.below(4)]);
        p.circle(cx, y - body * 0.25, body * 0.32);
        p.fill(0xFFE8413C);
        p.polygon({{cx - body * 0.3, y - body * 0.4},
                   {cx + body * 0.3, y - body * 0.4},
                   {cx + body * 0.1, y - body * 0.85}});
        p.fill(0xFFFFFFFF);
        p.circle(cx + body * 0.1, y - body * 0.85, body * 0.08);
    }
    // A positive railY adds a balcony rail and a solid front below it, drawn last so they hide the
    // lower bodies. Zero means no balcony.
    if (railY > 0) {
        p.outline(5, palette::kInk);
        p.fill(0xFFB8B4C8);
        p.rect(0, railY, w, 18);
        p.fill(0xFF8C86A8);
        p.rect(0, railY + 18, w, h - railY - 18);
    }
    return p.render(w, h);
}

void writeMall(const fs::path& images) {
    const fs::path dir = images / "christmas";
    // Draws both versions of the wall with the same pillars and shop fronts; only colours and
    // garlands differ, so the two pictures line up exactly.
    auto walls = [&](uint32_t top, uint32_t bottom, uint32_t shop, bool garlands, const char* name) {
        platform::BitmapData b(2400, 1300, true, 0xFF000000);
        gradient(b, top, bottom, 0, 1300);
        Painter p;
        p.outline(6, palette::kInk);
        for (int i = 0; i < 6; ++i) {
            p.fill(mixColour(bottom, 0xFF000000, 0.3));
            p.rect(100 + i * 400, 0, 60, 1300);
            p.fill(shop);
            // Pillars and shops share a 400-pixel pitch: a pillar covers 100 to 160, its shop 190
            // to 470, and the next pillar starts at 500.
            p.rect(190 + i * 400, 520, 280, 260);
            p.fill(mixColour(shop, 0xFFFFFFFF, 0.35));
            p.rect(190 + i * 400, 470, 280, 50);
        }
        if (garlands) {
            p.outline(0);
            for (int i = 0; i < 24; ++i) {
                p.fill(i % 3 == 0 ? 0xFFFF5A5F : i % 3 == 1 ? 0xFFFFD166 : 0xFF4CD964);
                p.circle(60 + i * 100, 300 + 30 * std::sin(i * 0.9), 12);
            }
        }
        p.renderTo(b);
        savePng(b, dir / name);
    };
    walls(0xFF6B3A2E, 0xFFC98A5B, 0xFFFFE1A8, true, "bgWalls.png");
    walls(0xFF12040A, 0xFF3A0E18, 0xFF5A1020, false, "evilBG.png");
    {
        platform::BitmapData esc(2400, 1300, true, 0);
        Painter p;
        p.outline(6, palette::kInk);
        for (int side = 0; side < 2; ++side) {
            // The second escalator is the first one mirrored: dir2 turns the horizontal offsets
            // around, so it climbs to the left from 1500 while the first climbs to the right from
            // 400.
            double x0 = side ? 1500 : 400, dir2 = side ? -1 : 1;
            p.fill(0xFF8C86A8);
            p.polygon({{x0, 1300}, {x0 + 300 * dir2, 1300}, {x0 + 800 * dir2, 500}, {x0 + 600 * dir2, 500}});
            p.fill(0xFFB8B4C8);
            for (int k = 0; k < 10; ++k) {
                double t = k / 10.0;
                double x = x0 + (60 + 540 * t) * dir2, y = 1260 - 760 * t;
                // rect takes a left edge, but on the mirrored side the step extends leftwards from
                // x. The first step there has x = 1440 and must start at 1240; min picks the right
                // end for both sides.
                p.rect(std::min(x, x + 200 * dir2), y, 200, 10);
            }
        }
        p.renderTo(esc);
        savePng(esc, dir / "bgEscalator.png");
    }
    {
        Painter p;
        // The widest tier reaches 0.49 of the given width to each side. For 580 that is about 284
        // around x = 300, which just fits the 600-pixel picture with its outline.
        drawFir(p, 300, 1080, 580, 1000, 0xFF2E8B4A, 0xFF23733A, true);
        savePng(*p.render(600, 1100), dir / "christmasTree.png");
        Painter q;
        drawFir(q, 350, 1080, 640, 1000, 0xFF2A1420, 0xFF1A0A12, false);
        auto evil = q.render(700, 1100);
        savePng(*evil, dir / "evilTree.png");
    }
    auto snow = [&](uint32_t top, uint32_t body, const char* name) {
        platform::BitmapData b(2800, 500, true, 0);
        Painter p;
        p.outline(0);
        p.fill(body);
        // The outline starts and ends at the bottom corners, with the wavy top edge between them;
        // 14 steps of 200 reach exactly 2800.
        std::vector<Vec> bank = {{0, 500}};
        for (int i = 0; i <= 14; ++i) bank.push_back({i * 200.0, 40 + 30 * std::sin(i * 1.3)});
        bank.push_back({2800, 500});
        p.polygon(bank);
        p.fill(top);
        // The highlights lie halfway between the edge points, and the 0.6 phase is about half of
        // the 1.3 step, so they follow the same wave about 30 pixels below the edge.
        for (int i = 0; i < 14; ++i) p.ellipse(100 + i * 200, 70 + 30 * std::sin(i * 1.3 + 0.6), 120, 20);
        p.renderTo(b);
        savePng(b, dir / name);
    };
    snow(0xFFFFFFFF, 0xFFDDE6F4, "fgSnow.png");
    snow(0xFFC9B8C0, 0xFF8E7480, "evilSnow.png");
    // The crowds bop once per beat: down on the hit, back up, and rest.
    const double dips[] = {16, 8, 0, 0};
    {
        Atlas upper("christmas/upperBop");
        std::vector<Bitmap> frames;
        // The dips 16, 8, 0, 0 make four frames, of which the last two are identical and hold the
        // rest. The rail at 300 hides the crowd's bodies.
        for (double d : dips) frames.push_back(crowd(1800, 420, 12, 110, d, 52, 300));
        upper.addAnimation("Upper Crowd Bob", frames);
        writeAtlas(upper, images);
    }
    {
        Atlas bottom("christmas/bottomBop");
        std::vector<Bitmap> frames;
        // The front row is larger, so its movement is scaled up as well: 24, 12, 0, 0.
        for (double d : dips) frames.push_back(crowd(2000, 520, 9, 180, d * 1.5, 53, 0));
        bottom.addAnimation("Bottom Level Boppers", frames);
        writeAtlas(bottom, images);
    }
    {
        Atlas santa("christmas/santa");
        std::vector<Bitmap> frames;
        // A tremble that dies out: the offsets alternate around the centre line at x = 210 and
        // shrink until the last frame stands still.
        const double shake[] = {-6, 6, -4, 4, -2, 0};
        for (double s : shake) {
            Painter p;
            p.translate(210 + s, 0);
            p.outline(7, palette::kInk);
            p.fill(0xFF1E1A28);
            p.roundRect(-110, 500, 90, 50, 20);
            p.roundRect(20, 500, 90, 50, 20);
            p.fill(0xFFD8283A);
            p.ellipse(0, 380, 170, 150);
            p.fill(0xFFFFFFFF);
            p.rect(-170, 370, 340, 30);
            p.fill(0xFFF2C7A5);
            p.circle(0, 190, 80);
            p.fill(0xFFFFFFFF);
            p.blob({{-80, 200}, {0, 330}, {80, 200}, {0, 240}});
            p.fill(0xFFD8283A);
            p.polygon({{-80, 150}, {80, 150}, {30, 40}});
            p.fill(0xFFFFFFFF);
            p.circle(30, 40, 20);
            p.rect(-90, 140, 180, 26);
            p.fill(palette::kInk);
            p.outline(0);
            p.circle(-28, 180, 12);
            p.circle(28, 180, 12);
            frames.push_back(p.render(420, 560));
        }
        santa.addAnimation("santa idle in fear", frames);
        writeAtlas(santa, images);
    }
}

// ---------------------------------------------------------------------------------------------
// Pixel school (week 6), at a sixth of its size

void writeSchool(const fs::path& images) {
    const fs::path dir = images / "weeb";
    constexpr int kW = 256, kH = 150;
    {
        platform::BitmapData sky(kW, kH, true, 0xFF000000);
        // Six flat bands of 25 rows each instead of a smooth blend, to suit the pixel look.
        gradient(sky, 0xFF7AC8F0, 0xFFFFD7EC, 0, kH, 6);
        Painter p;
        p.outline(0);
        p.fill(0xFFFFFFFF);
        for (auto c : std::vector<Vec>{{40, 30}, {150, 20}, {210, 45}}) {
            p.ellipse(c.x, c.y, 22, 6);
            p.ellipse(c.x + 8, c.y - 4, 12, 6);
        }
        p.renderTo(sky);
        // Works on the finished bitmap, so it has to come after renderTo and before the picture is
        // saved. The other layers here keep the same order.
        crisp(sky);
        savePng(sky, dir / "weebSky.png");
    }
    {
        platform::BitmapData school(kW, kH, true, 0);
        Painter p;
        p.outline(1, 0xFF3A2B4A);
        p.fill(0xFFF4E6D8);
        p.rect(40, 50, 176, 60);
        p.fill(0xFFB05A6A);
        p.polygon({{34, 52}, {128, 34}, {222, 52}});
        p.fill(0xFFF4E6D8);
        p.rect(116, 28, 24, 24);
        p.fill(0xFF3A2B4A);
        p.circle(128, 38, 5);
        p.outline(0);
        p.fill(0xFF6FA8DC);
        for (int i = 0; i < 8; ++i)
            for (int r = 0; r < 2; ++r) p.rect(48 + i * 21, 60 + r * 22, 12, 12);
        p.renderTo(school);
        crisp(school);
        savePng(school, dir / "weebSchool.png");
    }
    {
        platform::BitmapData street(kW, kH, true, 0);
        Painter p;
        p.outline(0);
        p.fill(0xFF9C8FA8);
        p.rect(0, 108, kW, 42);
        p.fill(0xFFBEB2C8);
        p.rect(0, 106, kW, 4);
        p.fill(0xFF857892);
        for (int i = 0; i < 9; ++i) p.rect(i * 30 + 4, 124 + (i % 2) * 10, 18, 2);
        p.renderTo(street);
        crisp(street);
        savePng(street, dir / "weebStreet.png");
    }
    {
        platform::BitmapData back(kW, kH, true, 0);
        Painter p;
        p.outline(0);
        for (int i = 0; i < 7; ++i) {
            double cx = 18 + i * 38;
            p.fill(0xFF6B4A3A);
            p.rect(cx - 2, 70, 4, 26);
            p.fill(i % 2 ? 0xFFF7A8C8 : 0xFFF28AB4);
            p.ellipse(cx, 62, 20, 14);
        }
        p.renderTo(back);
        crisp(back);
        savePng(back, dir / "weebTreesBack.png");
    }
    {
        // The big tree sways through one loop of 19 frames.
        Atlas trees("weeb/weebTrees");
        for (int f = 0; f < 19; ++f) {
            // Nineteen equal steps of a full sine wave; a twentieth would equal frame 0, so the
            // last frame leads straight back into the first.
            const double s = std::sin(f * 2 * kPi / 19);
            Painter p;
            p.outline(0);
            p.fill(0xFF6B4A3A);
            // The foot of the trunk stays fixed while its top moves by s. The branch tips move by
            // 2 s and the blossom by 3 to 5 s, so the sway grows towards the outer parts.
            p.polygon({{120, 256}, {136, 256}, {133 + s, 120}, {123 + s, 120}});
            p.limb({128 + s, 150}, {92 + 2 * s, 118}, 5);
            p.limb({128 + s, 140}, {166 + 2 * s, 110}, 5);
            const Vec puffs[] = {{128, 80}, {92, 104}, {166, 100}, {110, 64}, {150, 64}, {128, 110}};
            for (int k = 0; k < 6; ++k) {
                p.fill(k % 2 ? 0xFFF7B8D2 : 0xFFF28AB4);
                p.ellipse(puffs[k].x + s * (3 + k % 3), puffs[k].y, 30, 20);
            }
            auto frame = p.render(256, 256);
            crisp(*frame);
            // Frames are named one by one, 0 to 18, and saved with writePacker. This sheet
            // therefore bypasses writeAtlas and its lookup of prefixes in the content table.
            trees.addFrame("weebTrees_" + std::to_string(f), frame);
        }
        trees.writePacker(images);
    }
    {
        Atlas petals("weeb/petals");
        std::vector<Bitmap> frames;
        // The petals are placed once, before the frame loop. Drawing them anew per frame would
        // scatter them instead of letting them fall.
        Rng rng(61);
        struct Petal {
            double x, y, speed;
        };
        std::vector<Petal> ps;
        for (int i = 0; i < 24; ++i)
            ps.push_back({double(rng.below(kW)), double(rng.below(kH)), double(1 + rng.below(3))});
        // Each petal falls a whole number of screen heights per loop, so the loop joins up.
        constexpr int kFrames = 30;
        for (int f = 0; f < kFrames; ++f) {
            Painter p;
            p.outline(0);
            for (const auto& pt : ps) {
                double t = double(f) / kFrames;
                // Speed is a whole number, so at t = 1 a petal would be back at its starting
                // height. With speed 2 it falls 150 pixels by frame 15 and already passes its
                // start there. A fractional speed would make it jump when the loop restarts.
                double y = std::fmod(pt.y + t * kH * pt.speed, kH);
                // The sideways drift is one full width per loop, and the flutter makes `speed`
                // whole waves, so x closes the loop as well. Adding pt.y puts the petals out of
                // step with each other.
                double x = std::fmod(pt.x + t * kW + 6 * std::sin(t * 2 * kPi * pt.speed + pt.y), kW);
                p.fill(0xFFF7B8D2);
                p.rect(x, y, 2, 2);
            }
            auto frame = p.render(kW, kH);
            crisp(*frame);
            frames.push_back(frame);
        }
        petals.addAnimation("PETALS ALL", frames);
        writeAtlas(petals, images);
    }
    {
        // A row of four fans: cheering (arms swinging with the dance) or let down (arms hanging).
        auto girls = [](int f, bool dissuaded) {
            const double s = swing(f);
            Painter p;
            // Drawn at the foot of the frame, so the fans stand on the street when scaled up.
            p.translate(0, 36);
            const uint32_t hair[] = {0xFFB05A6A, 0xFF3A2B4A, 0xFFE8B04A, 0xFF6A4BC4};
            for (int i = 0; i < 4; ++i) {
                // Let-down fans ignore the swing: no lean and a constant dip of 2, so all their
                // frames show the same picture.
                double cx = 16 + i * 32, lean = dissuaded ? 0 : 3 * s, dip = dissuaded ? 2 : std::abs(s) * 2;
                p.outline(1, 0xFF2A1E36);
                p.fill(dissuaded ? 0xFF8A8AA8 : 0xFFF4F0FF);
                p.rect(cx - 6 + lean, 20 + dip, 12, 14);
                p.fill(0xFF3A4A8A);
                p.rect(cx - 6 + lean, 32 + dip, 12, 6);
                p.fill(0xFFF6D2B8);
                p.circle(cx + lean, 14 + dip, 6);
                p.fill(hair[i]);
                p.rect(cx - 7 + lean * 1.3, 6 + dip, 14, 5);
                p.outline(0);
                p.fill(0xFFF6D2B8);
                if (dissuaded) {
                    p.rect(cx - 8, 24 + dip, 2, 8);
                    p.rect(cx + 6, 24 + dip, 2, 8);
                } else {
                    // Negative values move up. At frame 0 the left arm rises by 8 and the right
                    // stays down; from frame 15 they swap.
                    const double up = s < 0 ? -8 * -s : 0, up2 = s > 0 ? -8 * s : 0;
                    p.rect(cx - 9 + lean, 21 + dip + up, 2, 8);
                    p.rect(cx + 7 + lean, 21 + dip + up2, 2, 8);
                }
            }
            auto frame = p.render(130, 76);
            crisp(*frame);
            return frame;
        };
        Atlas freaks("weeb/bgFreaks");
        std::vector<Bitmap> group, dissuaded;
        for (int f = 0; f < 30; ++f) {
            // Both moods run over the same 30 frames, so the two animations have equal length.
            group.push_back(girls(f, false));
            dissuaded.push_back(girls(f, true));
        }
        freaks.addAnimation("BG girls group", group);
        freaks.addAnimation("BG fangirls dissuaded", dissuaded);
        writeAtlas(freaks, images);
    }
}

// The dark school of week 6's last song: one sheet, flickering red, wide enough once scaled up
// to stand behind both characters.
void writeEvilSchool(const fs::path& images) {
    // The building uses the coordinates of the ordinary school, shifted by dx and dy. The canvas
    // is 256 + 2 * 56 = 368 wide, so the school stays centred with extra room on both sides.
    constexpr int kW = 368, kH = 200, dx = 56, dy = 30;
    Atlas school("weeb/animatedEvilSchool");
    std::vector<Bitmap> frames;
    for (int f = 0; f < 8; ++f) {
        // One full wave in eight frames, so the loop closes: 0.5 at frame 0, 1 at frame 2 and 0 at
        // frame 6. Sky and clock face share it and brighten together.
        const double glow = 0.5 + 0.5 * std::sin(f * kPi / 4);
        auto b = std::make_shared<platform::BitmapData>(kW, kH, true, 0xFF000000);
        gradient(*b, 0xFF12060E, mixColour(0xFF3A0A18, 0xFF6A1226, glow), 0, kH, 5);
        Painter p;
        p.outline(1, 0xFF000000);
        p.fill(0xFF2A0E1A);
        p.rect(dx + 40, dy + 50, 176, 60);
        p.fill(0xFF4A0E1E);
        p.polygon({{dx + 34.0, dy + 52.0}, {dx + 128.0, dy + 34.0}, {dx + 222.0, dy + 52.0}});
        p.fill(0xFF2A0E1A);
        p.rect(dx + 116, dy + 28, 24, 24);
        p.outline(0);
        p.fill(mixColour(0xFF8A1A2A, 0xFFFF3A4A, glow));
        p.circle(dx + 128, dy + 38, 5);
        for (int i = 0; i < 8; ++i)
            for (int r = 0; r < 2; ++r)
                if ((i * 3 + r + f) % 5 != 0) p.rect(dx + 48 + i * 21, dy + 60 + r * 22, 12, 12);
        p.fill(0xFF1A0810);
        // The height takes off the offset as well: 142 + 58 = 200, exactly the bottom of the
        // canvas.
        p.rect(0, dy + 112, kW, kH - 112 - dy);
        p.fill(0xFF3A0A18);
        for (int i = 0; i < 12; ++i) p.rect(i * 32 + (f % 2) * 4, dy + 124, 16, 3);
        p.renderTo(*b);
        crisp(*b);
        frames.push_back(b);
    }
    school.addAnimation("background 2", frames);
    writeAtlas(school, images);
}

}  // namespace

std::vector<PicturePart> stagePropPictureParts() {
    // Turns a writer that takes an image folder into one that takes the asset root, as PicturePart
    // expects. Both values are captured by copy, since the returned function outlives this call;
    // `week` may stay a bare pointer because the callers pass string literals.
    auto in = [](const char* week, void (*write)(const fs::path&)) {
        return [week, write](const fs::path& assets) { write(assets / week / "images"); };
    };
    return {
        {"Halloween", in("week2", writeHalloween)}, {"Quenby", in("week3", writeQuenby)},
        {"Limo", in("week4", writeLimo)},           {"Mall", in("week5", writeMall)},
        {"School", in("week6", writeSchool)},       {"EvilSchool", in("week6", writeEvilSchool)},
    };
}

// Writes just these stages. writeStagePictures already includes the same parts after the default
// stage, so a full run does not need both.
void writeStagePropPictures(const fs::path& assets) {
    for (const PicturePart& part : stagePropPictureParts()) part.write(assets);
}

}  // namespace content_tool
