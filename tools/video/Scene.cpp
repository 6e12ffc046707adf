/*
 * Paints the pictures of the generated videos in memory. Sheet loads a PNG and cuts it into named
 * frames, and drawFrame scales, mirrors and tints one of them onto the canvas, where over() blends
 * each pixel. Both drawInWorld and Captions::draw work out a Placement and pass it to drawFrame,
 * so sampling and clipping live in one place. Frame lists and rendered captions are kept after
 * their first use, so a later request can be answered without repeating the work.
 */
#include "tools/video/Scene.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "Glyphs.h"

namespace videogen {

namespace fs = std::filesystem;

namespace {

uint32_t mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int s) {
        const double v = ((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t;
        return uint32_t(std::clamp(std::lround(v), 0L, 255L)) << s;
    };
    return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

// Blends a straight-alpha colour over an opaque pixel.
void over(uint32_t& dst, double r, double g, double b, double a) {
    if (a <= 0) return;
    // r, g and b arrive already multiplied by a, so only the pixel underneath is weighted here.
    // White at half strength is 127.5 per channel; over a channel of 100 it gives 127.5 + 50,
    // rounded to 178.
    const double k = 1 - a;
    const int R = int(std::lround(r + ((dst >> 16) & 0xFF) * k));
    const int G = int(std::lround(g + ((dst >> 8) & 0xFF) * k));
    const int B = int(std::lround(b + (dst & 0xFF) * k));
    dst = 0xFF000000u | uint32_t(std::clamp(R, 0, 255)) << 16 | uint32_t(std::clamp(G, 0, 255)) << 8 |
          uint32_t(std::clamp(B, 0, 255));
}

}  // namespace

void Canvas::fillRect(double x, double y, double rw, double rh, uint32_t argb, double alpha) {
    // Edges grow outward to whole pixels and are then cut to the canvas: x = 1.5 with rw = 2
    // covers columns 1 to 3, each at full strength. A rectangle wholly outside leaves the loops
    // empty.
    const int x0 = std::max(0, int(std::floor(x))), x1 = std::min(w, int(std::ceil(x + rw)));
    const int y0 = std::max(0, int(std::floor(y))), y1 = std::min(h, int(std::ceil(y + rh)));
    const double a = alpha * ((argb >> 24) & 0xFF) / 255.0;
    const double r = ((argb >> 16) & 0xFF) * a, g = ((argb >> 8) & 0xFF) * a, b = (argb & 0xFF) * a;
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) over(px[size_t(yy) * size_t(w) + size_t(xx)], r, g, b, a);
}

void Canvas::fade(uint32_t argb, double t) {
    if (t <= 0) return;
    t = std::min(1.0, t);
    for (auto& p : px) p = mix(p, argb, t);
}

Sheet::Sheet(const fs::path& assets, const std::string& key) {
    const fs::path png = assets / (key + ".png");
    picture_ = platform::BitmapData::fromFile(png.string());
    if (!picture_) throw std::runtime_error("cannot read " + png.string());
    std::ifstream in(assets / (key + ".xml"));
    if (!in) {
        named_.push_back(
            {"", {0, 0, picture_->width(), picture_->height(), 0, 0, picture_->width(), picture_->height()}});
        return;
    }
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    static const std::regex sub("<SubTexture ([^>]*)/>");
    static const std::regex attr("(\\w+)=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), sub); it != std::sregex_iterator(); ++it) {
        const std::string body = (*it)[1];
        std::map<std::string, std::string> a;
        for (auto m = std::sregex_iterator(body.begin(), body.end(), attr); m != std::sregex_iterator(); ++m)
            a[(*m)[1]] = (*m)[2];
        auto num = [&](const char* k, int otherwise) { return a.count(k) ? std::stoi(a[k]) : otherwise; };
        SheetFrame f;
        f.x = num("x", 0);
        f.y = num("y", 0);
        f.w = num("width", 0);
        f.h = num("height", 0);
        // Sparrow gives frameX and frameY as the full frame's corner seen from the trimmed region,
        // hence the sign change: frameX="-5" puts the region 5 pixels into the frame. Without the
        // frame attributes the region is the full frame.
        f.offX = -num("frameX", 0);
        f.offY = -num("frameY", 0);
        f.fullW = num("frameWidth", f.w);
        f.fullH = num("frameHeight", f.h);
        named_.push_back({a["name"], f});
    }
}

const std::vector<SheetFrame>& Sheet::frames(const std::string& prefix) const {
    auto it = byPrefix_.find(prefix);
    if (it != byPrefix_.end()) return it->second;
    std::vector<std::pair<std::string, SheetFrame>> found;
    for (const auto& [name, f] : named_) {
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // Only digits may follow the prefix, so "idle" takes "idle0001" but not "idle loop0001". A
        // name equal to the prefix has an empty rest and counts as well.
        const std::string rest = name.substr(prefix.size());
        if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        found.push_back({rest, f});
    }
    if (found.empty()) throw std::runtime_error("no frames \"" + prefix + "\" in a sheet");
    // Shorter numbers come first, then text order, which puts "2" ahead of "10" where plain text
    // order would not. Equal numbers keep their order from the XML.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first.size() != b.first.size() ? a.first.size() < b.first.size() : a.first < b.first;
    });
    std::vector<SheetFrame> out;
    for (auto& [n, f] : found) out.push_back(f);
    return byPrefix_.emplace(prefix, std::move(out)).first->second;
}

void drawFrame(Canvas& c, const platform::BitmapData& sheet, const SheetFrame& f, const Placement& p) {
    if (p.alpha <= 0 || f.w <= 0 || f.h <= 0) return;
    const double s = p.scale;
    // Mirroring swaps the trimmed margins: with fullW 100, offX 10 and w 60, the right margin of
    // 30 becomes the left one.
    const int regionLeft = p.flip ? f.fullW - f.offX - f.w : f.offX;
    const double rx = p.x + regionLeft * s, ry = p.y + f.offY * s;
    const int x0 = std::max(0, int(std::floor(rx))), x1 = std::min(c.w, int(std::ceil(rx + f.w * s)));
    const int y0 = std::max(0, int(std::floor(ry))), y1 = std::min(c.h, int(std::ceil(ry + f.h * s)));
    const uint32_t* src = sheet.pixels();
    const int sw = sheet.width();
    // Bilinear samples of premultiplied colour inside the region (clear outside it).
    auto sample = [&](double u, double v, double out[4]) {
        const double fu = u - 0.5, fv = v - 0.5;
        const int iu = int(std::floor(fu)), iv = int(std::floor(fv));
        const double tu = fu - iu, tv = fv - iv;
        out[0] = out[1] = out[2] = out[3] = 0;
        for (int k = 0; k < 4; ++k) {
            const int xx = iu + (k & 1), yy = iv + (k >> 1);
            // Neighbours outside the region add nothing, which softens the frame's edge and keeps
            // pixels of adjoining frames in the sheet out.
            if (xx < 0 || yy < 0 || xx >= f.w || yy >= f.h) continue;
            const double wgt = ((k & 1) ? tu : 1 - tu) * ((k >> 1) ? tv : 1 - tv);
            const uint32_t px = src[size_t(f.y + yy) * size_t(sw) + size_t(f.x + xx)];
            const double a = ((px >> 24) & 0xFF) / 255.0 * wgt;
            out[0] += ((px >> 16) & 0xFF) * a;
            out[1] += ((px >> 8) & 0xFF) * a;
            out[2] += (px & 0xFF) * a;
            out[3] += a;
        }
    };
    // Shrunk a lot, four samples per pixel keep thin outlines from breaking up.
    const int taps = s < 0.7 ? 2 : 1;
    const double tr = ((p.tint >> 16) & 0xFF), tg = ((p.tint >> 8) & 0xFF), tb = (p.tint & 0xFF);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            double acc[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < taps; ++sy)
                for (int sx = 0; sx < taps; ++sx) {
                    const double dx = x + (sx + 0.5) / taps, dy = y + (sy + 0.5) / taps;
                    double u = (dx - rx) / s;
                    if (p.flip) u = f.w - u;
                    double one[4];
                    sample(u, (dy - ry) / s, one);
                    for (int k = 0; k < 4; ++k) acc[k] += one[k];
                }
            const double n = taps * taps;
            double a = acc[3] / n;
            if (a <= 0.002) continue;
            double r = acc[0] / n, g = acc[1] / n, b = acc[2] / n;
            if (p.tintAmount > 0) {
                // Colours are premultiplied here, so the tint is scaled by a before mixing;
                // otherwise half-clear edges would take on too much of it.
                r = r * (1 - p.tintAmount) + tr * a * p.tintAmount;
                g = g * (1 - p.tintAmount) + tg * a * p.tintAmount;
                b = b * (1 - p.tintAmount) + tb * a * p.tintAmount;
            }
            over(c.px[size_t(y) * size_t(c.w) + size_t(x)], r * p.alpha, g * p.alpha, b * p.alpha,
                 a * p.alpha);
        }
}

void Captions::draw(Canvas& c, const std::string& text, double cx, double top, int pixels, double alpha,
                    double maxWidth) {
    if (alpha <= 0 || text.empty()) return;
    auto& b = cache_[{text, pixels}];
    // A line too wide for the picture is set smaller until it fits.
    for (int size = pixels; !b || (maxWidth > 0 && b->width() > maxWidth && size > 8); --size) {
        // From 40 pixels the tries go 40, 39, 38 and so on; the last one possible is 9, which is
        // kept even if it is still too wide.
        content_tool::Lettering style;
        style.pixels = size;
        style.fill = 0xFFFFFFFF;
        style.fillBottom = 0xFFFFE6B0;
        style.outline = std::max(2, size / 9);
        style.outlineColour = 0xFF16121E;
        b = content_tool::renderText(text, style).bitmap;
    }
    const SheetFrame whole{0, 0, b->width(), b->height(), 0, 0, b->width(), b->height()};
    Placement p;
    p.x = std::round(cx - b->width() / 2.0);
    p.y = std::round(top);
    p.alpha = alpha;
    drawFrame(c, *b, whole, p);
}

void drawInWorld(Canvas& c, const Camera& cam, const Sheet& sheet, const SheetFrame& f, double x, double y,
                 double scale, double scroll, bool flip, double alpha, uint32_t tint, double tintAmount) {
    Placement p;
    // The scroll factor weighs the camera's position only: with zoom 0.5, a canvas 640 wide and
    // cam.cx 100, x = 300 lands at 420 for scroll 1 and at 470 for scroll 0.
    p.x = cam.toX(x, scroll, c);
    p.y = cam.toY(y, scroll, c);
    p.scale = scale * cam.zoom;
    p.flip = flip;
    p.alpha = alpha;
    p.tint = tint;
    p.tintAmount = tintAmount;
    drawFrame(c, sheet.picture(), f, p);
}

double clamp01(double t) {
    return std::clamp(t, 0.0, 1.0);
}

double ease(double t) {
    // Clamping comes first because the cubic turns back outside 0..1. A quarter of the way gives
    // 0.0625 * 2.5 = 0.156.
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}

double window(double t, double a, double b, double in, double out) {
    if (t <= a || t >= b) return 0;
    // The smaller of rise and fall wins, so a span shorter than in + out peaks below 1: from 0 to
    // 0.4 with both at 0.4, the middle gives ease(0.5) = 0.5.
    return std::min(ease((t - a) / in), ease((b - t) / out));
}

}  // namespace videogen
