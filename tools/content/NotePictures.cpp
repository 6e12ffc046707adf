/*
 * Draws the note arrows, hold pieces, judgement words, digits and count-in pictures, and saves
 * them as one atlas, two pixel-art sheets and single images. The large arrows are vector shapes
 * put through a Painter, while the pixel skin is computed cell by cell on a small grid. Lanes run
 * left, down, up, right throughout, and the lane number indexes the colours, rotations and names
 * alike, so those tables must keep the same order. Sheet positions in the pixel skin follow from a
 * frame number, four frames to a row.
 */
#include <cmath>
#include <string>
#include <vector>

#include "Atlas.h"
#include "Glyphs.h"
#include "Painter.h"
#include "Pictures.h"
#include "content/ContentTable.h"

namespace content_tool {

namespace fs = std::filesystem;
using Bitmap = std::shared_ptr<platform::BitmapData>;

namespace {

// Side of the square arrow frame in pixels. The largest glow in arrowFrame has a radius of 78
// around the centre at 80, so it just fits.
constexpr int kArrow = 160;
// Rotation that turns the up-pointing arrow into each lane's direction.
constexpr double kLaneAngle[4] = {-90, 180, 0, 90};

// Blends two ARGB colours channel by channel, alpha included: t = 0 gives a and t = 1 gives b.
// Keep t within 0..1, since a channel result outside 0..255 would spill into its neighbours. With
// t = 0.35 towards white, a channel of 0 becomes 89.
uint32_t mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int s) {
        return uint32_t(std::lround(((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t)) << s;
    };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

// An up-pointing arrow centred in the frame; size 1 fills most of the 160-pixel frame.
void arrowShape(Painter& p, double size, uint32_t fill, uint32_t ink, double ink_width) {
    // The painter keeps outline and fill until they are set again, so both are set here whatever
    // was drawn before, and the outline is switched off again for the stripe.
    p.outline(ink_width, ink);
    p.fill(fill);
    std::vector<Vec> pts = {{0, -64}, {62, 2}, {26, 2}, {26, 62}, {-26, 62}, {-26, 2}, {-62, 2}};
    for (auto& v : pts) v = {v.x * size, v.y * size};
    p.polygon(pts);
    // A highlight stripe makes the arrows read as solid pieces.
    p.outline(0);
    // Both colours given to mix are opaque for the fills used here, so the stripe is opaque too
    // and only gets lighter.
    p.fill(mix(fill, 0xFFFFFFFF, 0.35));
    std::vector<Vec> hi = {{0, -50}, {44, -6}, {30, -6}, {0, -36}, {-30, -6}, {-44, -6}};
    for (auto& v : hi) v = {v.x * size, v.y * size};
    p.polygon(hi);
}

// Builds one large arrow frame from back to front: the white halo, the lane-coloured halo, then
// the arrow. A glow of 0 leaves out both halos.
Bitmap arrowFrame(int lane, double size, uint32_t fill, uint32_t ink, double glow) {
    Painter p;
    // Moving to the centre comes before turning. Painter applies the later call to the shape
    // first, so the arrow turns about its own middle and is then placed at (80, 80).
    p.translate(kArrow / 2.0, kArrow / 2.0);
    p.rotate(kLaneAngle[lane]);
    if (glow > 0) {
        p.outline(0);
        // The glow sets both alpha and radius. At 1.0 the white circle has alpha 110 and radius
        // 78; at 0.34, alpha 37 and radius 64.8.
        p.fill((uint32_t(glow * 110) << 24) | 0xFFFFFF);
        p.circle(0, 0, 58 + 20 * glow);
        // The mask drops the lane colour's own alpha so that the computed one takes its place.
        p.fill((uint32_t(glow * 150) << 24) | (palette::kLane[lane] & 0xFFFFFF));
        p.circle(0, 0, 50 + 14 * glow);
    }
    arrowShape(p, size, fill, ink, 7);
    return p.render(kArrow, kArrow);
}

// Draws a dark strip with a lighter one inset by 7 pixels on each side. The body piece fills its
// full height with no border above or below, so pieces stacked on each other join without a line.
Bitmap holdPiece(int lane, bool end) {
    Painter p;
    const int w = 50, h = end ? 64 : 44;
    p.outline(0);
    p.fill(palette::kLaneDark[lane]);
    // The end piece starts 30 pixels above the frame, which cuts off its rounded top corners and
    // leaves a flat top to meet the body. The dark shape then ends at -30 + 92 = 62 and the light
    // one at 55, inside the 64-pixel height.
    if (end)
        p.roundRect(0, -30, w, h + 30 - 2, 24);
    else
        p.rect(0, 0, w, h);
    p.fill(palette::kLane[lane]);
    if (end)
        p.roundRect(7, -30, w - 14, h + 30 - 9, 18);
    else
        p.rect(7, 0, w - 14, h);
    auto bmd = std::make_shared<platform::BitmapData>(w, h, true, 0);
    p.renderTo(*bmd);
    return bmd;
}

Bitmap word(const std::string& text, int px, uint32_t top, uint32_t bottom, int outline) {
    Lettering l;
    l.face = Face::SansBoldOblique;
    l.pixels = px;
    l.fill = top;
    l.fillBottom = bottom;
    l.outline = outline;
    // Integer division: an outline of 7 gives a shadow of 3, and the outline of 1 used for the
    // small pixel words gives 0.
    l.shadow = outline / 2;
    return renderText(text, l).bitmap;
}

// Pixel-art skin: an up arrow on a 17-pixel grid, turned a quarter at a time so every pixel lands
// on the grid.
bool pixelArrowAt(int x, int y) {
    // Distance from the middle column, 8. The head widens by one on each side per row, from a
    // single pixel in row 1 to columns 1..15 in row 8; the shaft below covers columns 5..11. Rows
    // and columns 0 and 16 stay empty.
    const int dx = x < 8 ? 8 - x : x - 8;
    if (y >= 1 && y <= 8) return dx <= y - 1;
    return y >= 9 && y <= 15 && dx <= 3;
}

// Lane turns as quarter turns clockwise from up: left, down, up, right.
constexpr int kPixelTurns[4] = {3, 2, 0, 1};

// Takes a pixel of the turned arrow back to its place in the upright one, one quarter turn per
// pass. For the right lane, one turn maps the tip at (15, 8) to (8, 1), the tip of the up arrow.
// Both new values are worked out before either is stored, because each needs the old pair.
void unturn(int turns, int& x, int& y) {
    for (int t = 0; t < turns; ++t) {
        const int nx = y, ny = 16 - x;
        x = nx;
        y = ny;
    }
}

void pixelArrow(platform::BitmapData& sheet, int frame, int lane, uint32_t fill, uint32_t ink) {
    // Frame 6, for example, lies in column 2 of row 1, at (34, 17).
    const int ox = (frame % 4) * 17, oy = (frame / 4) * 17;
    auto inside = [&](int x, int y) {
        if (x < 0 || y < 0 || x > 16 || y > 16) return false;
        unturn(kPixelTurns[lane], x, y);
        return pixelArrowAt(x, y);
    };
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x) {
            if (!inside(x, y)) continue;
            // A filled pixel with an empty neighbour above, below, left or right gets the ink
            // colour. Diagonal neighbours don't count, which keeps the border one pixel thin.
            const bool edge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            sheet.setPixel32(ox + x, oy + y, edge ? ink : fill);
        }
}

void pixelHold(platform::BitmapData& sheet, int frame, int lane, bool end) {
    const int ox = (frame % 4) * 7, oy = (frame / 4) * 6;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x) {
            // These two skips taper the end piece: row 4 loses its outer columns and row 5 keeps
            // only columns 2..4. The skipped pixels stay transparent.
            if (end && y >= 4 && (x == 0 || x == 6)) continue;
            if (end && y == 5 && (x == 1 || x == 5)) continue;
            // The dark border follows the taper, moving in to columns 1 and 5 on row 4 and
            // covering what is left of row 5. Body pieces are dark only at the sides, so they
            // repeat without a seam.
            const bool edge = x == 0 || x == 6 || (end && (y == 5 || (y == 4 && (x == 1 || x == 5))));
            sheet.setPixel32(ox + x, oy + y, edge ? palette::kLaneDark[lane] : palette::kLane[lane]);
        }
}

}  // namespace

void writeNotePictures(const fs::path& assets) {
    const fs::path shared = assets / "shared" / "images";
    static const char* kColour[4] = {"purple", "blue", "green", "red"};
    static const char* kDir[4] = {"left", "down", "up", "right"};
    Atlas notes("NOTE_assets");
    for (int lane = 0; lane < 4; ++lane) {
        notes.addFrame(std::string(kColour[lane]) + " instance 10000",
                       arrowFrame(lane, 1.0, palette::kLane[lane], palette::kInk, 0));
        // Lane 0's end has a spelling and word order of its own, while the others follow the
        // pattern "blue hold end instance 1". These strings are the names in the atlas, so tidying
        // one up renames the animation.
        std::string end =
            lane == 0 ? "pruple end hold instance 1" : std::string(kColour[lane]) + " hold end instance 1";
        notes.addAnimation(end, {holdPiece(lane, true)});
        notes.addAnimation(std::string(kColour[lane]) + " hold piece instance 1", {holdPiece(lane, false)});
    }
    // Static receptors: the four grey arrows, numbered as the strum lines ask for them (1 left,
    // 2 down, 3 right, 4 up).
    const int staticLane[4] = {0, 1, 3, 2};
    // The numbers count from 1 and swap the last two lanes: i = 2 takes lane 3, so "arrow static
    // instance 3" is the right arrow.
    for (int i = 0; i < 4; ++i)
        notes.addAnimation("arrow static instance " + std::to_string(i + 1),
                           {arrowFrame(staticLane[i], 1.0, 0xFF8FA3B8, 0xFF2A3340, 0)});
    // The same receptors by direction, as the layout preview asks for them.
    static const char* kArrowName[4] = {"arrowLEFT", "arrowDOWN", "arrowUP", "arrowRIGHT"};
    for (int lane = 0; lane < 4; ++lane)
        notes.addAnimation(kArrowName[lane], {arrowFrame(lane, 1.0, 0xFF8FA3B8, 0xFF2A3340, 0)});
    for (int lane = 0; lane < 4; ++lane) {
        std::vector<Bitmap> press, confirm;
        // A press starts small and grows back, from 0.86 to 0.92 of full size, in grey tinted 55
        // percent towards the lane colour.
        for (int f = 0; f < 4; ++f)
            press.push_back(arrowFrame(lane, 0.86 + 0.02 * f, mix(0xFF8FA3B8, palette::kLane[lane], 0.55),
                                       0xFF2A3340, 0));
        // A confirm starts large and bright and settles: over four frames the size goes from 1.04
        // to 0.98, the share of white from 0.30 to 0.09 and the glow from 1.0 to 0.34.
        for (int f = 0; f < 4; ++f)
            confirm.push_back(arrowFrame(lane, 1.04 - 0.02 * f,
                                         mix(palette::kLane[lane], 0xFFFFFFFF, 0.3 - 0.07 * f), palette::kInk,
                                         1.0 - 0.22 * f));
        notes.addAnimation(std::string(kDir[lane]) + " press instance 1", press);
        notes.addAnimation(std::string(kDir[lane]) + " confirm instance 1", confirm);
    }
    // Collects the prefixes that the content table asks of this atlas and hands them to write
    // along with the frames.
    std::vector<std::string> required;
    for (const auto& a : content::kAtlases)
        if (a.key == "NOTE_assets")
            for (const auto& ask : a.asks) required.emplace_back(ask.prefix);
    notes.write(shared, required);

    // Judgements, combo and digits, countdown.
    savePng(*word("SICK!!", 110, 0xFFFFF07A, 0xFFFF9F1C, 7), shared / "sick.png");
    savePng(*word("GOOD", 100, 0xFF9CF7A0, 0xFF2FB344, 7), shared / "good.png");
    savePng(*word("BAD", 96, 0xFFB9C7FF, 0xFF5568D8, 7), shared / "bad.png");
    savePng(*word("SHIT", 92, 0xFFC9A27A, 0xFF7A5230, 7), shared / "shit.png");
    savePng(*word("COMBO", 80, 0xFFFFFFFF, 0xFFB8D4FF, 6), shared / "combo.png");
    for (int d = 0; d < 10; ++d)
        savePng(*word(std::to_string(d), 110, 0xFFFFFFFF, 0xFFCFE3FF, 7),
                shared / ("num" + std::to_string(d) + ".png"));
    savePng(*word("READY?", 150, 0xFFFFE38A, 0xFFFF7A45, 9), shared / "ready.png");
    savePng(*word("SET", 150, 0xFF9AF0FF, 0xFF3A8DFF, 9), shared / "set.png");
    savePng(*word("GO!", 170, 0xFFB6FF9A, 0xFF2DBF4A, 10), shared / "go.png");

    // The pixel-art skin of week 6: arrows in 17 x 17 frames (statics, heads, presses, two
    // confirm frames per lane), hold pieces and ends in 7 x 6 frames, and small judgements.
    const fs::path pixelUI = assets / "week6" / "images" / "weeb" / "pixelUI";
    // Four lanes across and five rows down, 68 x 85 pixels. The row offsets 0, 4, 8, 12 and 16
    // below pick the row and the lane picks the column.
    platform::BitmapData arrows(4 * 17, 5 * 17, true, 0);
    for (int lane = 0; lane < 4; ++lane) {
        pixelArrow(arrows, lane, lane, 0xFF8FA3B8, 0xFF2A3340);
        pixelArrow(arrows, 4 + lane, lane, palette::kLane[lane], palette::kInk);
        pixelArrow(arrows, 8 + lane, lane, mix(0xFF8FA3B8, palette::kLane[lane], 0.55), 0xFF2A3340);
        pixelArrow(arrows, 12 + lane, lane, mix(palette::kLane[lane], 0xFFFFFFFF, 0.3), palette::kInk);
        // The second confirm frame is mixed further towards white than the first, 0.6 against 0.3,
        // so the pixel arrows brighten where the large ones fade.
        pixelArrow(arrows, 16 + lane, lane, mix(palette::kLane[lane], 0xFFFFFFFF, 0.6), palette::kInk);
    }
    savePng(arrows, pixelUI / "arrows-pixels.png");
    // Bodies fill the first row and ends the second, in lane order, on a 28 x 12 sheet.
    platform::BitmapData ends(4 * 7, 2 * 6, true, 0);
    for (int lane = 0; lane < 4; ++lane) {
        pixelHold(ends, lane, lane, false);
        pixelHold(ends, 4 + lane, lane, true);
    }
    savePng(ends, pixelUI / "arrowEnds.png");
    savePng(*word("SICK!", 16, 0xFFFFF07A, 0xFFFF9F1C, 1), pixelUI / "sick-pixel.png");
    savePng(*word("GOOD", 16, 0xFF9CF7A0, 0xFF2FB344, 1), pixelUI / "good-pixel.png");
    savePng(*word("BAD", 16, 0xFFB9C7FF, 0xFF5568D8, 1), pixelUI / "bad-pixel.png");
    savePng(*word("SHIT", 16, 0xFFC9A27A, 0xFF7A5230, 1), pixelUI / "shit-pixel.png");
    savePng(*word("COMBO", 14, 0xFFFFFFFF, 0xFFB8D4FF, 1), pixelUI / "combo-pixel.png");
    // The school stages' count-in, shown six times enlarged.
    savePng(*word("READY?", 26, 0xFFFFE38A, 0xFFFF7A45, 2), pixelUI / "ready-pixel.png");
    savePng(*word("SET", 26, 0xFF9AF0FF, 0xFF3A8DFF, 2), pixelUI / "set-pixel.png");
    savePng(*word("DATE!", 28, 0xFFFFA8D8, 0xFFE0487A, 2), pixelUI / "date-pixel.png");
    for (int d = 0; d < 10; ++d)
        savePng(*word(std::to_string(d), 12, 0xFFFFFFFF, 0xFFCFE3FF, 1),
                pixelUI / ("num" + std::to_string(d) + "-pixel.png"));
}

}  // namespace content_tool
