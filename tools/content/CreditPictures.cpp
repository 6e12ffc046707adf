/*
 * Draws the pictures of the credits screen, the desaturated menu backdrop and the story menu's
 * week titles, and writes them as atlases and PNG files. Small builders each return a finished
 * bitmap: shapes go through a Painter first, and lettering is stamped onto the rendered result.
 * writeCreditAndStoryPictures is the entry point and passes those bitmaps to an Atlas or to
 * savePng. Atlas prefixes come from the content table, and people are matched to them by position,
 * so the order of kPeople and of the table's asks must agree.
 */
#include <string>
#include <vector>

#include "Atlas.h"
#include "Figure.h"
#include "Glyphs.h"
#include "Painter.h"
#include "Pictures.h"
#include "content/ContentTable.h"
#include "platform/Error.h"

namespace content_tool {

namespace fs = std::filesystem;
using Bitmap = std::shared_ptr<platform::BitmapData>;

namespace {

// Keeps the table's order and any duplicates. The pointer is read unchecked, so it must not be
// null.
std::vector<std::string> prefixesOf(const content::AtlasAsk* atlas) {
    std::vector<std::string> out;
    for (const auto& ask : atlas->asks) out.emplace_back(ask.prefix);
    return out;
}

// Searches from the front, so the first of two equal keys wins. The result refers into the table
// itself, which lets callers take its address for prefixesOf.
const content::AtlasAsk& atlasNamed(std::string_view key) {
    for (const auto& a : content::kAtlases)
        if (a.key == key) return a;
    // An unknown key stops the run here, before its atlas is written.
    throw platform::Error("no atlas " + std::string(key) + " in the content table");
}

Lettering letters(int px, uint32_t fill, uint32_t bottom, int outline) {
    Lettering l;
    l.face = Face::SansBold;
    l.pixels = px;
    l.fill = fill;
    l.fillBottom = bottom;
    l.outline = outline;
    // Integer half of the outline: 6 gives a shadow of 3, and 0 gives none, as on the cards and
    // info pages.
    l.shadow = outline / 2;
    return l;
}

// cy is the middle of the text, not its top. Text 300 wide on a 420 wide card starts at x = 60.
void centred(platform::BitmapData& on, const Bitmap& text, int cy) {
    stamp(on, *text, (on.width() - text->width()) / 2, cy - text->height() / 2);
}

// The eight contributors in card order: a name, a colour and what they did, lettered on the
// info page.
struct Contributor {
    const char* name;
    uint32_t colour;
    // An unused slot holds an empty string, never null, because infoPage reads the first character
    // of each.
    const char* roles[3];
};
constexpr Contributor kPeople[8] = {
    {"TOLVIN", 0xFFFF8A65, {"DIRECTION", "CHARTS", "PLAY TESTING"}},
    {"PELLOQ", 0xFF4FC3F7, {"MUSIC", "SOUND", "MIXING"}},
    {"LUNERA", 0xFFBA68C8, {"CHARACTER ART", "ANIMATION", ""}},
    {"ZIRKONN", 0xFF81C784, {"PROGRAMMING", "TOOLS", ""}},
    {"SORRELIN", 0xFFFFD54F, {"BACKGROUNDS", "MENU ART", ""}},
    {"VELMARK", 0xFF7986CB, {"MUSIC", "CHARTS", ""}},
    {"RESHA", 0xFFF06292, {"WRITING", "DIALOGUE", ""}},
    {"VORN", 0xFF4DB6AC, {"PLAY TESTING", "SUPPORT", ""}},
};

// A face of circles and a smile, `blink` closing the eyes.
void face(Painter& p, double cx, double cy, double r, uint32_t colour, bool blink) {
    // Everything scales with r except this outline, which stays 8 at either portrait size.
    p.outline(8, palette::kInk);
    p.fill(colour);
    p.circle(cx, cy, r);
    p.fill(palette::kInk);
    if (blink) {
        // The closed lids share the open eyes' centres, 0.3 r to each side: the left bar runs from
        // -0.45 r to -0.15 r. With r = 110 it is 33 wide and 6.6 high.
        p.rect(cx - r * 0.45, cy - r * 0.2, r * 0.3, r * 0.06);
        p.rect(cx + r * 0.15, cy - r * 0.2, r * 0.3, r * 0.06);
    } else {
        p.ellipse(cx - r * 0.3, cy - r * 0.18, r * 0.1, r * 0.15);
        p.ellipse(cx + r * 0.3, cy - r * 0.18, r * 0.1, r * 0.15);
    }
    p.polygon({{cx - r * 0.4, cy + r * 0.25}, {cx, cy + r * 0.5}, {cx + r * 0.4, cy + r * 0.25}});
}

// A contributor card: a paper sheet with a portrait and the name, drawn at twice its shown size.
Bitmap card(const Contributor& c, bool blink) {
    const int w = 420, h = 520;
    Painter p;
    p.outline(10, palette::kInk);
    p.fill(0xFFFFF8EC);
    p.roundRect(6, 6, w - 12, h - 12, 28);
    p.outline(0);
    // The mask lowers the alpha and keeps the colour: 0xFFFF8A65 becomes 0x60FF8A65, a pale wash
    // over the paper. The panel spans y 30 to 330, so the face at 180 sits in its middle.
    p.fill(c.colour & 0x60FFFFFF);
    p.roundRect(30, 30, w - 60, 300, 20);
    face(p, w / 2.0, 180, 110, c.colour, blink);
    auto b = p.render(w, h);
    centred(*b, renderText(c.name, letters(52, 0xFF2A2233, 0xFF4A3F57, 0)).bitmap, 420);
    return b;
}

// The info page of a contributor: a big portrait, the name and two lines of roles.
Bitmap infoPage(const Contributor& c, bool blink) {
    const int w = 720, h = 800;
    Painter p;
    p.outline(12, palette::kInk);
    p.fill(0xFFFFFBF2);
    p.roundRect(8, 8, w - 16, h - 16, 32);
    p.outline(0);
    p.fill(c.colour & 0x50FFFFFF);
    p.roundRect(40, 40, w - 80, 420, 24);
    face(p, w / 2.0, 250, 160, c.colour, blink);
    auto b = p.render(w, h);
    centred(*b, renderText(c.name, letters(80, 0xFF2A2233, 0xFF4A3F57, 0)).bitmap, 540);
    // Rows are placed by slot, with middles at 630, 682 and 734. An empty slot is skipped without
    // moving the others up.
    for (int i = 0; i < 3; ++i)
        if (*c.roles[i])
            centred(*b, renderText(c.roles[i], letters(40, 0xFF5A4E66, 0xFF6E6078, 0)).bitmap, 630 + 52 * i);
    return b;
}

// A link button: a rounded badge with a play mark in a ring (the video channel) or a speech
// bubble (the messages page), lit when hovered.
Bitmap mediaButton(bool video, bool hover) {
    const int w = 300, h = 220;
    Painter p;
    p.outline(8, palette::kInk);
    // Hovering swaps the two colours: the badge turns white and the mark takes the base colour.
    const uint32_t base = video ? 0xFF8E5BD9 : 0xFF2BB3A8;
    p.fill(hover ? 0xFFFFFFFF : base);
    p.roundRect(10, 10, w - 20, h - 20, 50);
    p.fill(hover ? base : 0xFFFFFFFF);
    if (video) {
        p.circle(150, 110, 62);
        // Back to the badge's colour, so the triangle looks cut out of the disc.
        p.fill(hover ? 0xFFFFFFFF : base);
        p.polygon({{130, 78}, {182, 110}, {130, 142}});
    } else {
        p.roundRect(80, 60, 140, 86, 30);
        // The tail starts at y = 140, above the bubble's lower edge at 146, so the two overlap.
        p.polygon({{110, 140}, {140, 140}, {100, 172}});
    }
    return p.render(w, h);
}

// A vertical gradient with slanted stripes over it. The stripe colour carries its own alpha, so a
// low one lets the gradient show through.
Bitmap flatBackdrop(int w, int h, uint32_t top, uint32_t bottom, uint32_t stripes) {
    auto b = std::make_shared<platform::BitmapData>(w, h, true, 0xFF000000);
    for (int y = 0; y < h; ++y) {
        // Dividing by h - 1 makes the last row exactly the bottom colour: for h = 720, row 719
        // gives t = 1. h must be at least 2.
        const double t = double(y) / (h - 1);
        b->fillRect(platform::Rectangle(0, y, w, 1), mixColour(top, bottom, t));
    }
    Painter p;
    p.outline(0);
    p.fill(stripes);
    // Stripes are 60 wide, 140 apart, and lean right by half the height. The negative ones fill
    // the lower left: at h = 720, i = -2 starts at x = -280 and ends at 80. The last starts at
    // 1820, which covers a width of 1280; a much wider picture needs a higher limit.
    for (int i = -4; i < 14; ++i)
        p.polygon({{i * 140.0, 0},
                   {i * 140.0 + 60, 0},
                   {i * 140.0 + 60 + h * 0.5, double(h)},
                   {i * 140.0 + h * 0.5, double(h)}});
    p.renderTo(*b);
    return b;
}

}  // namespace

void writeCreditAndStoryPictures(const fs::path& assets) {
    const fs::path images = assets / "images";
    {
        Atlas pick("credit/creditpick");
        const auto& ask = atlasNamed("credit/creditpick");
        // Card i takes the prefix of ask i, so the table needs at least eight asks here. Three
        // open frames and one blink keep the eyes shut for a quarter of the cycle.
        for (size_t i = 0; i < 8; ++i)
            pick.addAnimation(std::string(ask.asks[i].prefix),
                              {card(kPeople[i], false), card(kPeople[i], false), card(kPeople[i], false),
                               card(kPeople[i], true)});
        pick.write(images, prefixesOf(&ask));
    }
    {
        Atlas info("credit/creditinfo");
        const auto& ask = atlasNamed("credit/creditinfo");
        // The same pairing by position as for the cards, with the blink as the last of three
        // frames.
        for (size_t i = 0; i < 8; ++i)
            info.addAnimation(
                std::string(ask.asks[i].prefix),
                {infoPage(kPeople[i], false), infoPage(kPeople[i], false), infoPage(kPeople[i], true)});
        info.write(images, prefixesOf(&ask));
    }
    {
        Atlas buttons("credit/mediaButtons");
        // These prefixes are spelled out here while write gets the table's, so a rename must be
        // made in both. The first flag picks the play mark or the bubble, the second the hover
        // colours.
        buttons.addAnimation("twitter white0", {mediaButton(false, false)});
        buttons.addAnimation("twitter hover0", {mediaButton(false, true)});
        buttons.addAnimation("youtube white0", {mediaButton(true, false)});
        buttons.addAnimation("youtube hover0", {mediaButton(true, true)});
        buttons.write(images, prefixesOf(&atlasNamed("credit/mediaButtons")));
    }
    savePng(*flatBackdrop(1280, 720, 0xFF2D3B55, 0xFF1B2233, 0x22FFFFFF), images / "credit" / "CreditBG.png");
    // Light grey, so the replay list's tint colours it.
    savePng(*flatBackdrop(1280, 720, 0xFFE6E6E6, 0xFFA8A8A8, 0x30FFFFFF), images / "menuDesat.png");

    for (size_t n = 0; n < content::kWeeks.size(); ++n) {
        // Week 0 is the tutorial, so the number in a title equals the one in its file name: n = 1
        // gives WEEK 1 in week1.png.
        const std::string title = n == 0 ? std::string("TUTORIAL") : "WEEK " + std::to_string(n);
        // The rows stand 120 px apart: a title and its margin stay under that height.
        auto text = renderText(title, letters(56, 0xFFFFFFFF, 0xFFE0E0E0, 6)).bitmap;
        // A transparent margin of 10 on each side. With it, the lettering must stay below 100 px
        // high to fit the row.
        auto b = std::make_shared<platform::BitmapData>(text->width() + 20, text->height() + 20, true, 0);
        stamp(*b, *text, 10, 10);
        savePng(*b, images / "storymenu" / ("week" + std::to_string(n) + ".png"));
    }
}

}  // namespace content_tool
