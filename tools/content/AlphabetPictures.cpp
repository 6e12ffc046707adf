#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Atlas.h"
#include "Glyphs.h"
#include "Pictures.h"
#include "content/ContentTable.h"

namespace content_tool {

namespace fs = std::filesystem;
using Bitmap = std::shared_ptr<platform::BitmapData>;

namespace {

// Four frames per glyph: the menu text shivers a pixel or two, which costs nothing in the sheet
// (the frames share one picture at different offsets).
std::vector<Bitmap> shiver(const Bitmap& glyph) {
    const int dx[4] = {0, 1, 0, -1}, dy[4] = {0, -1, 1, 0};
    std::vector<Bitmap> out;
    for (int f = 0; f < 4; ++f) {
        auto b = std::make_shared<platform::BitmapData>(glyph->width() + 2, glyph->height() + 2, true, 0);
        stamp(*b, *glyph, 1 + dx[f], 1 + dy[f]);
        out.push_back(b);
    }
    return out;
}

Lettering style(bool bold) {
    Lettering l;
    l.face = Face::SansBold;
    if (bold) {
        l.pixels = 42;
        l.fill = 0xFFFFFFFF;
        l.fillBottom = 0xFFDDE6FF;
        l.outline = 5;
        l.outlineColour = 0xFF16121E;
    } else {
        l.pixels = 64;
        l.fill = 0xFF16121E;
    }
    return l;
}

// The rows of the line box from the bold capitals' tops to their baseline, with the outline.
// Bold text is capitals only, so its glyphs drop the line's empty ascent and descent (the tails
// of Q and J are cut at the outline): a menu row is as tall as its letters, 43 px, so the lowest
// rows of the menus (placed 156 px apart from 346 px down) end above the footer line.
std::pair<int, int> boldInkRows() {
    static const std::pair<int, int> rows = [] {
        const auto line = renderText("ABCDEFGHIKLMNOPRSTUVWXYZ", style(true)).bitmap;
        int y0 = line->height(), y1 = -1;
        for (int y = 0; y < line->height(); ++y)
            for (int x = 0; x < line->width(); ++x)
                if (line->getPixel32(x, y) >> 24) y0 = std::min(y0, y), y1 = std::max(y1, y);
        return std::pair<int, int>(y0, y1 + 1);
    }();
    return rows;
}

// A glyph in a box shared by its style (so every glyph of a style shares one baseline), cut to
// its ink left and right so that neighbouring glyphs abut as the menu text lays them out.
Bitmap glyph(const std::string& ch, bool bold) {
    auto full = renderText(ch, style(bold)).bitmap;
    const auto [top, bottom] = bold ? boldInkRows() : std::pair<int, int>(0, full->height());
    int x0 = full->width(), x1 = -1;
    for (int y = 0; y < full->height(); ++y)
        for (int x = 0; x < full->width(); ++x)
            if (full->getPixel32(x, y) >> 24) x0 = std::min(x0, x), x1 = std::max(x1, x);
    if (ch == " " || x1 < x0) x0 = 0, x1 = full->width() - 1;
    auto cut = std::make_shared<platform::BitmapData>(x1 - x0 + 1, bottom - top, true, 0);
    cut->copyPixels(*full, platform::Rectangle(x0, top, x1 - x0 + 1, bottom - top), platform::Point(0, 0));
    return cut;
}
}  // namespace

void writeAlphabet(const fs::path& assets) {
    Atlas atlas("alphabet");
    std::vector<std::string> required;
    auto add = [&](const std::string& prefix, const std::string& ch, bool bold) {
        atlas.addAnimation(prefix, shiver(glyph(ch, bold)));
        required.push_back(prefix);
    };
    for (char c = 'a'; c <= 'z'; ++c) {
        char up = char(c - 'a' + 'A');
        add(std::string(1, c) + " lowercase", std::string(1, c), false);
        add(std::string(1, up) + " capital", std::string(1, up), false);
        add(std::string(1, up) + " bold", std::string(1, up), true);
    }
    for (char d = '0'; d <= '9'; ++d) add(std::string(1, d), std::string(1, d), false);
    for (const auto& s : content::kAlphabetSymbols)
        add(std::string(s.prefix), std::string(1, s.character), false);
    atlas.write(assets / "images", required);
}

}  // namespace content_tool
