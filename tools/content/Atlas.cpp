/*
 * Collects named frames and writes them as one PNG with a text description. Adding a frame trims
 * it and looks its pixels up among the regions already held, so a frame is only a name, a region
 * index and its trim. Both writers are const and may follow one another: the XML one packs a copy
 * of the regions on shelves, the packer one puts full-size frames in a grid. All output ends in
 * one function that writes a temporary file and renames it.
 */
#include "Atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/Error.h"

namespace content_tool {

namespace fs = std::filesystem;

// Numbering starts from 0000 on each call, so a second call with the same prefix repeats the
// names.
void Atlas::addAnimation(const std::string& prefix,
                         const std::vector<std::shared_ptr<platform::BitmapData>>& frames) {
    char num[32];
    for (size_t i = 0; i < frames.size(); ++i) {
        std::snprintf(num, sizeof num, "%04zu", i);
        addFrame(prefix + num, frames[i]);
    }
}

void Atlas::addFrame(const std::string& name, const std::shared_ptr<platform::BitmapData>& frame) {
    const int w = frame->width(), h = frame->height();
    const uint32_t* px = frame->pixels();
    // The box starts inside out, so the first visible pixel sets all four sides, and x1 stays -1
    // when there is none. Any alpha above zero counts as visible.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[size_t(y) * w + x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) x0 = y0 = 0, x1 = y1 = 0;  // an empty frame keeps one transparent pixel
    const int tw = x1 - x0 + 1, th = y1 - y0 + 1;
    // The size leads the key because pixels alone are ambiguous: a 1 x 4 and a 2 x 2 region of one
    // colour have the same bytes.
    std::string content(reinterpret_cast<const char*>(&tw), sizeof tw);
    content.append(reinterpret_cast<const char*>(&th), sizeof th);
    for (int y = y0; y <= y1; ++y)
        content.append(reinterpret_cast<const char*>(px + size_t(y) * w + x0), size_t(tw) * 4);
    auto it = byContent_.find(content);
    size_t region;
    if (it != byContent_.end()) {
        region = it->second;
    } else {
        auto trimmed = std::make_shared<platform::BitmapData>(tw, th, true, 0);
        trimmed->copyPixels(*frame, platform::Rectangle(x0, y0, tw, th), platform::Point(0, 0));
        // Taken before the push, so it is the index the new region gets.
        region = regions_.size();
        regions_.push_back({trimmed});
        byContent_.emplace(std::move(content), region);
    }
    // The trim stays with the frame, not the region: the same picture at two offsets shares one
    // region but needs two offsets.
    frames_.push_back({name, region, x0, y0, w, h});
}

void Atlas::write(const fs::path& dir, const std::vector<std::string>& required) const {
    // The checks come before any packing or saving, so a missing animation leaves the files on
    // disk untouched.
    for (const auto& prefix : required) {
        bool found = std::any_of(frames_.begin(), frames_.end(),
                                 [&](const Frame& f) { return f.name.starts_with(prefix); });
        if (!found)
            throw platform::Error("atlas \"" + key_ + "\": no frames for the prefix \"" + prefix + "\"");
    }
    if (frames_.empty()) throw platform::Error("atlas \"" + key_ + "\" has no frames");

    // Shelf packing, tallest regions first, in a sheet about as wide as it is tall.
    std::vector<Region> regions = regions_;
    // Indices are sorted instead of the regions, because the frames refer to regions by position.
    // The stable sort keeps equal heights in the order added, so the same input packs the same
    // way.
    std::vector<size_t> order(regions.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return regions[a].pixels->height() > regions[b].pixels->height();
    });
    // The 2 is a transparent pixel on each side, which keeps neighbours from bleeding into each
    // other when the sheet is sampled with smoothing.
    int widest = 0;
    for (const auto& r : regions) widest = std::max(widest, r.pixels->width() + 2);
    // Shelves at a given sheet width; returns the sheet height.
    auto place = [&](int sheetW, bool commit) {
        int x = 0, y = 0, shelf = 0;
        for (size_t i : order) {
            auto& r = regions[i];
            int w = r.pixels->width() + 2, h = r.pixels->height() + 2;
            // No tried width is below the widest region, so each one fits on a fresh shelf.
            if (x + w > sheetW) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            if (commit) {
                r.x = x + 1;
                r.y = y + 1;
            }
            x += w;
            shelf = std::max(shelf, h);
        }
        // The last shelf is still open here, so its height is added.
        return y + shelf;
    };
    // The width that gives the smallest sheet, preferring squarer sheets on ties.
    int sheetW = widest;
    double best = -1;
    // If the widest region is over 4096 the loop does not run, and the sheet keeps that width.
    for (int w = widest; w <= 4096; w += 16) {
        double h = place(w, false);
        // Area plus eight times the difference of the sides: 256 x 256 costs 65536, while 512 x
        // 128, with the same area, costs 68608.
        double cost = double(w) * h + std::fabs(w - h) * 8;
        if (best < 0 || cost < best) {
            best = cost;
            sheetW = w;
        }
    }
    // Repeats the chosen layout, this time storing the positions that the copy and the XML below
    // read.
    int sheetH = place(sheetW, true);
    platform::BitmapData sheet(sheetW, sheetH, true, 0);
    for (const auto& r : regions)
        sheet.copyPixels(*r.pixels, platform::Rectangle(0, 0, r.pixels->width(), r.pixels->height()),
                         platform::Point(r.x, r.y));

    // The key may contain folders; the image path names only the file, since the PNG is saved
    // beside the XML.
    std::string base = fs::path(key_).filename().string();
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" + base + ".png\">\n";
    char line[512];
    for (const auto& f : frames_) {
        const auto& r = regions[f.region];
        std::string name;
        for (char c : f.name) {
            if (c == '"')
                name += "&quot;";
            else if (c == '&')
                name += "&amp;";
            else if (c == '<')
                name += "&lt;";
            else if (c == '>')
                name += "&gt;";
            else
                name += c;
        }
        // Sparrow gives the trim as a negative offset: 12 empty columns on the left become frameX
        // -12.
        std::snprintf(line, sizeof line,
                      "  <SubTexture name=\"%s\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" frameX=\"%d\" "
                      "frameY=\"%d\" frameWidth=\"%d\" frameHeight=\"%d\"/>\n",
                      name.c_str(), r.x, r.y, r.pixels->width(), r.pixels->height(), -f.trimX, -f.trimY,
                      f.fullW, f.fullH);
        xml += line;
    }
    xml += "</TextureAtlas>\n";
    savePng(sheet, dir / (key_ + ".png"));
    saveText(xml, dir / (key_ + ".xml"));
}

void Atlas::writePacker(const fs::path& dir) const {
    if (frames_.empty()) throw platform::Error("atlas \"" + key_ + "\" has no frames");
    int cellW = 0, cellH = 0;
    for (const auto& f : frames_) cellW = std::max(cellW, f.fullW), cellH = std::max(cellH, f.fullH);
    // A nearly square grid: 10 frames give 4 columns and, rounding up, 3 rows. Frame 5 then lands
    // in column 1, row 1.
    const int columns = int(std::ceil(std::sqrt(double(frames_.size()))));
    const int rows = int((frames_.size() + columns - 1) / columns);
    platform::BitmapData sheet(columns * cellW, rows * cellH, true, 0);
    std::string text;
    for (size_t i = 0; i < frames_.size(); ++i) {
        const auto& f = frames_[i];
        const auto& r = regions_[f.region];
        const int x = int(i % columns) * cellW, y = int(i / columns) * cellH;
        // Adding the trim puts the pixels back where they stood in the full frame; the rest of the
        // cell stays transparent.
        sheet.copyPixels(*r.pixels, platform::Rectangle(0, 0, r.pixels->width(), r.pixels->height()),
                         platform::Point(x + f.trimX, y + f.trimY));
        text += f.name + " = " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(f.fullW) +
                " " + std::to_string(f.fullH) + "\n";
    }
    savePng(sheet, dir / (key_ + ".png"));
    saveText(text, dir / (key_ + ".txt"));
}

void savePng(const platform::BitmapData& bmd, const fs::path& file) {
    saveBytes(bmd.encodePng(), file);
}

void saveBytes(const std::vector<uint8_t>& bytes, const fs::path& file) {
    fs::create_directories(file.parent_path());
    fs::path tmp = file;
    // Appends to the whole name, so a.png becomes a.png.tmp in the same folder.
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw platform::Error("cannot write " + tmp.string());
    }
    // The stream was closed at the end of its block, before the rename. A failed write throws
    // above, so the old file stays in place.
    fs::rename(tmp, file);
}

void saveText(const std::string& text, const fs::path& file) {
    saveBytes(std::vector<uint8_t>(text.begin(), text.end()), file);
}

}  // namespace content_tool
