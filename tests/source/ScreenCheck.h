#pragma once

// What a player sees of a screen's texts: every text sprite and menu-letter line of a screen (and
// the substates over it) with its drawn bounds on the window, checked to lie inside the window
// and inside its box and not to run into another text. The rendered frame is written as a PNG
// under $QVG_SCREENS_DIR for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/core/FlxSubState.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/group/FlxGroup.h"
#include "engine/text/FlxText.h"
#include "platform/display/BitmapData.h"
#include "widgets/Alphabet.h"

namespace screencheck {

struct Rect {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Rect joined(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool inside(const Rect& o, double slack = 0.5) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
    bool meets(const Rect& o) const {
        return x0 < o.x1 - 0.5 && o.x0 < x1 - 0.5 && y0 < o.y1 - 0.5 && o.y0 < y1 - 0.5;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.x0 << ", " << r.y0 << ") - (" << r.x1 << ", " << r.y1 << ")";
}

// Where a part of a sprite's frame lands on the window, (fx0, fy0) - (fx1, fy1) in frame pixels.
inline Rect onWindow(const flixel::FlxSprite& s, double fx0, double fy0, double fx1, double fy1) {
    auto cam = s.get_camera();
    if (!cam) cam = flixel::FlxG::camera;
    const double scrollX = cam ? cam->scroll->get_x() : 0, scrollY = cam ? cam->scroll->get_y() : 0;
    const double sx = s.scale->get_x(), sy = s.scale->get_y();
    const double px = s.x - s.offset->get_x() - scrollX * s.scrollFactor->get_x();
    const double py = s.y - s.offset->get_y() - scrollY * s.scrollFactor->get_y();
    const double ox = s.origin->get_x(), oy = s.origin->get_y();
    double ax = px + ox + (fx0 - ox) * sx, bx = px + ox + (fx1 - ox) * sx;
    double ay = py + oy + (fy0 - oy) * sy, by = py + oy + (fy1 - oy) * sy;
    if (cam) {
        // The camera's view is zoomed about its middle.
        const double z = cam->zoom, hw = cam->width / 2.0, hh = cam->height / 2.0;
        ax = cam->x + hw + (ax - hw) * z;
        bx = cam->x + hw + (bx - hw) * z;
        ay = cam->y + hh + (ay - hh) * z;
        by = cam->y + hh + (by - hh) * z;
    }
    return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

inline Rect spriteBounds(const flixel::FlxSprite& s) {
    return onWindow(s, 0, 0, s.frameWidth, s.frameHeight);
}

// Where the drawn part of a sprite's current frame lands (an atlas frame is trimmed to its ink).
inline Rect drawnBounds(const flixel::FlxSprite& s) {
    const auto& f = s.frame;
    if (!f || !f->offset || !f->get_frame()) return spriteBounds(s);
    const double x = f->offset->get_x(), y = f->offset->get_y();
    return onWindow(s, x, y, x + f->get_frame()->width, y + f->get_frame()->height);
}

// The inked part of a text sprite: its glyphs and border, not the field's empty margins.
inline Rect inkBounds(flixel::text::FlxText& t) {
    t.drawFrame(true);
    auto pixels = t.get_pixels();
    if (!pixels) return {};
    const int32_t w = pixels->width(), h = pixels->height();
    int32_t x0 = w, y0 = h, x1 = -1, y1 = -1;
    const uint32_t* p = pixels->pixels();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if ((p[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] >> 24) > 24) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    const double fx = t.frameWidth > 0 ? static_cast<double>(t.frameWidth) / w : 1;
    const double fy = t.frameHeight > 0 ? static_cast<double>(t.frameHeight) / h : 1;
    return onWindow(t, x0 * fx, y0 * fy, (x1 + 1) * fx, (y1 + 1) * fy);
}

struct Text {
    std::string name;
    Rect bounds;
    const flixel::FlxBasic* object = nullptr;
    int layer = 0;  // 0: the screen, 1: the substate over it, ...
};

inline bool shown(const flixel::FlxBasic& b) {
    if (!b.exists || !b.visible) return false;
    if (auto s = dynamic_cast<const flixel::FlxSprite*>(&b)) return s->alpha > 0.05;
    return true;
}

inline std::string nameOf(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    return line.size() > 32 ? line.substr(0, 32) : line;
}

inline void collect(const flixel::FlxBasic& b, std::vector<Text>& out) {
    if (!shown(b)) return;
    if (auto a = dynamic_cast<const Alphabet*>(&b)) {
        Rect r;
        for (const auto& c : const_cast<Alphabet*>(a)->get_members())
            if (c && shown(*c)) r = r.joined(spriteBounds(*c));
        if (!r.empty()) out.push_back({nameOf(a->text), r, a});
        return;
    }
    if (auto t = dynamic_cast<const flixel::text::FlxText*>(&b)) {
        auto* text = const_cast<flixel::text::FlxText*>(t);
        if (text->text.find_first_not_of(" \n") == std::string::npos) return;
        const Rect r = inkBounds(*text);
        if (!r.empty()) out.push_back({nameOf(text->text), r, t});
        return;
    }
    if (auto* g = flixel::group::FlxGroupBase::resolveGroup(&b))
        for (int32_t i = 0; i < g->length; ++i)
            if (auto m = g->basicAt(i)) collect(*m, out);
}

// The shown texts of the screen and of every substate open over it (which may cover the texts
// below it).
inline std::vector<Text> texts(const flixel::FlxState& screen) {
    std::vector<Text> out;
    int layer = 0;
    for (const flixel::FlxState* s = &screen; s; s = s->subState.get(), ++layer) {
        const size_t from = out.size();
        collect(*s, out);
        for (size_t i = from; i < out.size(); ++i) out[i].layer = layer;
    }
    return out;
}

inline const Text* find(const std::vector<Text>& all, const std::string& name) {
    for (const auto& t : all)
        if (t.name.find(name) != std::string::npos) return &t;
    return nullptr;
}

// A box a text must lie in, and pairs of texts that the screen sets one over the other.
struct Expectations {
    std::vector<std::pair<std::string, Rect>> boxes;            // text name part, box
    std::vector<std::pair<std::string, std::string>> overlaps;  // name parts, either order
};

inline void expectLaidOut(const std::vector<Text>& all, int32_t width, int32_t height,
                          const Expectations& e = {}) {
    const Rect window{0, 0, static_cast<double>(width), static_cast<double>(height)};
    // A text wholly outside is not shown (rows of a scrolled list, a header slid away); one that
    // is partly inside is cut.
    for (const auto& t : all)
        if (t.bounds.meets(window))
            EXPECT_TRUE(t.bounds.inside(window)) << '"' << t.name << "\" at " << t.bounds;
    for (const auto& [name, box] : e.boxes) {
        const Text* t = find(all, name);
        if (!t) {
            ADD_FAILURE() << "no text \"" << name << '"';
            continue;
        }
        EXPECT_TRUE(t->bounds.inside(box, 0))
            << '"' << t->name << "\" at " << t->bounds << " leaves its box " << box;
    }
    const auto allowed = [&](const Text& a, const Text& b) {
        for (const auto& [p, q] : e.overlaps)
            if ((a.name.find(p) != std::string::npos && b.name.find(q) != std::string::npos) ||
                (a.name.find(q) != std::string::npos && b.name.find(p) != std::string::npos))
                return true;
        return false;
    };
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            if (all[i].layer == all[j].layer && all[i].bounds.meets(all[j].bounds) &&
                !allowed(all[i], all[j]))
                ADD_FAILURE() << '"' << all[i].name << "\" at " << all[i].bounds << " runs into \""
                              << all[j].name << "\" at " << all[j].bounds;
}

// The log lines that tell of a picture or font the content lacks.
inline void expectNothingMissing(const std::vector<std::string>& log) {
    for (const auto& line : log) {
        EXPECT_EQ(line.find("Missing asset"), std::string::npos) << line;
        EXPECT_EQ(line.find("not registered"), std::string::npos) << line;
    }
}

// Writes a picture read back from the window (straight ARGB, top row first).
inline void savePicture(const std::vector<uint32_t>& picture, int32_t width, int32_t height,
                        const std::string& name) {
    const char* dir = std::getenv("QVG_SCREENS_DIR");
    if (!dir || picture.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return;
    std::filesystem::create_directories(dir);
    platform::BitmapData out(width, height, true, 0);
    std::copy(picture.begin(), picture.end(), out.mutablePixels());
    out.savePng(std::string(dir) + "/" + name + ".png");
}

}  // namespace screencheck
