// The video gallery's pictures: the backdrop, the story box and the card sheet.

#include <cmath>
#include <string>
#include <vector>

#include "Atlas.h"
#include "Glyphs.h"
#include "Painter.h"
#include "Pictures.h"
#include "content/ContentTable.h"
#include "platform/Error.h"

namespace content_tool {

namespace fs = std::filesystem;
using Bitmap = std::shared_ptr<platform::BitmapData>;

namespace {

uint32_t blend(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int shift) {
        const double x = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
        return static_cast<uint32_t>(std::lround(x)) << shift;
    };
    return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

// The bottom of the letters is 15 percent darker than the given fill, and the shadow is half the
// outline in whole pixels, so an outline of 8 gives a shadow of 4.
Lettering lettering(int px, uint32_t fill, int outline) {
    Lettering l;
    l.face = Face::SansBold;
    l.pixels = px;
    l.fill = fill;
    l.fillBottom = blend(fill, 0xFF000000u, 0.15);
    l.outline = outline;
    l.shadow = outline / 2;
    return l;
}

// A dim stage: a gradient, a floor and two spotlight cones.
Bitmap backdrop() {
    const int w = 1280, h = 720;
    auto b = std::make_shared<platform::BitmapData>(w, h, true, 0xFF000000);
    // Dividing by h - 1 lets the last row reach the second colour exactly.
    for (int y = 0; y < h; ++y)
        b->fillRect(platform::Rectangle(0, y, w, 1), blend(0xFF2A1840, 0xFF0E0A18, double(y) / (h - 1)));
    // The cones run to the bottom edge and are translucent, so the gradient shows through them.
    // The opaque floor is painted afterwards and cuts them off at y = 640.
    Painter p;
    p.outline(0);
    p.fill(0x30FFE9A8);
    p.polygon({{300, 0}, {380, 0}, {620, double(h)}, {60, double(h)}});
    p.polygon({{900, 0}, {980, 0}, {1220, double(h)}, {660, double(h)}});
    p.fill(0xFF1C1226);
    p.rect(0, 640, w, 80);
    p.fill(0x40FFFFFF);
    for (int i = 0; i < 16; ++i) p.rect(i * 80.0 + 10, 650, 50, 4);
    p.renderTo(*b);
    return b;
}

// The story box: a framed poster with a curtain, a spotlight and the title lettered on it.
Bitmap storyBox() {
    const int w = 800, h = 500;
    Painter p;
    p.outline(10, palette::kInk);
    p.fill(0xFF3B1F4E);
    p.roundRect(6, 6, w - 12, h - 12, 30);
    p.outline(0);
    p.fill(0xFFB0233A);
    p.polygon({{30, 30}, {260, 30}, {150, 470}, {30, 470}});
    p.polygon({{w - 30.0, 30}, {w - 260.0, 30}, {w - 150.0, 470}, {w - 30.0, 470}});
    p.fill(0x50FFF3C4);
    p.polygon({{360, 30}, {440, 30}, {560, 470}, {240, 470}});
    p.fill(0xFFFFD54F);
    p.star(w / 2.0, 200, 70, 30, 5);
    auto b = p.render(w, h);
    auto title = renderText("THE STORY", lettering(72, 0xFFFFFFFF, 8)).bitmap;
    // The lettering's width is known only once it is rendered, so the centring is worked out from
    // the finished bitmap.
    stamp(*b, *title, (w - title->width()) / 2, 300);
    auto hint = renderText("CLICK TO PLAY", lettering(36, 0xFFFFE082, 4)).bitmap;
    stamp(*b, *hint, (w - hint->width()) / 2, 400);
    return b;
}

// One card of the sheet: a strip with a play mark and a caption, its mark lit on every other
// frame.
Bitmap card(const std::string& caption, uint32_t colour, bool lit) {
    const int w = 320, h = 60;
    Painter p;
    p.outline(5, palette::kInk);
    p.fill(colour);
    p.roundRect(3, 3, w - 6, h - 6, 14);
    p.outline(0);
    // The play mark's fill is the only thing that differs between the two frames, so the strip and
    // caption hold still while it blinks.
    p.fill(lit ? 0xFFFFFFFF : 0xFFE0E0E0);
    p.polygon({{22, 16}, {46, 30}, {22, 44}});
    auto b = p.render(w, h);
    auto text = renderText(caption, lettering(28, 0xFFFFFFFF, 4)).bitmap;
    stamp(*b, *text, 60, (h - text->height()) / 2);
    return b;
}

// Looks are matched to the table's entries by index alone, so reordering either side puts a
// caption on another card's animation.
struct CardLook {
    const char* caption;
    uint32_t colour;
};
// In the order of the atlas's prefixes in the content table.
constexpr CardLook kLooks[8] = {
    {"BONUS SONG", 0xFF6A1B9A}, {"SKETCHES", 0xFF00838F}, {"FIRST LOOK", 0xFFC62828},
    {"REHEARSAL", 0xFF2E7D32},  {"ENCORE", 0xFFEF6C00},   {"BEHIND IT", 0xFF283593},
    {"SOUNDTRACK", 0xFFAD1457}, {"PLAYLIST", 0xFF4E342E},
};

}  // namespace

void writeGalleryPictures(const fs::path& assets) {
    const fs::path images = assets / "images";
    savePng(*backdrop(), images / "story" / "bg.png");
    savePng(*storyBox(), images / "story" / "box.png");

    // The eight looks need exactly eight entries, so a missing atlas or another count throws
    // before any card is drawn. The two story pictures are already on disk by then.
    const content::AtlasAsk* ask = nullptr;
    for (const auto& a : content::kAtlases)
        if (a.key == "story/vid") ask = &a;
    if (!ask || ask->asks.size() != 8) throw platform::Error("the content table has no eight-card story/vid");
    Atlas sheet("story/vid");
    std::vector<std::string> prefixes;
    // The animation names and the list handed to write come from the same table entries in the
    // same order, which keeps the sheet in step with the table.
    for (size_t i = 0; i < 8; ++i) {
        const std::string prefix(ask->asks[i].prefix);
        prefixes.push_back(prefix);
        sheet.addAnimation(prefix, {card(kLooks[i].caption, kLooks[i].colour, false),
                                    card(kLooks[i].caption, kLooks[i].colour, true)});
    }
    sheet.write(images, prefixes);
}

}  // namespace content_tool
