#pragma once

// The pieces the cutscenes and the stage loop are drawn with: a picture to paint into, the
// pack's own sprite sheets and stage pictures read back from the assets folder (so the videos show
// the characters as the songs do), captions in the content tool's lettering, and a camera over a
// stage in the game's world units.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"

namespace videogen {

// Straight ARGB, opaque, top row first.
struct Canvas {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    Canvas(int width, int height) : w(width), h(height), px(size_t(width) * size_t(height), 0xFF000000u) {}
    void clear(uint32_t argb) { std::fill(px.begin(), px.end(), argb); }
    // A rectangle blended over the picture with `alpha` (0..1).
    void fillRect(double x, double y, double rw, double rh, uint32_t argb, double alpha = 1);
    // The whole picture mixed toward a colour by t (0..1): fades.
    void fade(uint32_t argb, double t);
};

// One frame of a sheet: its region in the sheet's picture and where the region sits inside the
// frame's full (untrimmed) size.
struct SheetFrame {
    int x = 0, y = 0, w = 0, h = 0;
    int offX = 0, offY = 0;  // the region's top-left inside the full frame
    int fullW = 0, fullH = 0;
};

class Sheet {
public:
    // Reads <assets>/<key>.png and <key>.xml (Sparrow) or a plain picture when there is no XML.
    Sheet(const std::filesystem::path& assets, const std::string& key);

    // The frames whose names start with the prefix, in the order of their numbers.
    const std::vector<SheetFrame>& frames(const std::string& prefix) const;
    const platform::BitmapData& picture() const { return *picture_; }
    // The first frame of the prefix: the whole picture for a sheet without XML.
    const SheetFrame& first(const std::string& prefix = "") const { return frames(prefix).front(); }

private:
    std::shared_ptr<platform::BitmapData> picture_;
    std::vector<std::pair<std::string, SheetFrame>> named_;
    mutable std::map<std::string, std::vector<SheetFrame>> byPrefix_;
};

// How a frame goes onto the canvas: its full frame's top-left at (x, y) in canvas pixels, scaled,
// mirrored, faded and tinted toward a colour.
struct Placement {
    double x = 0, y = 0;
    double scale = 1;
    bool flip = false;
    double alpha = 1;
    uint32_t tint = 0;
    double tintAmount = 0;
};

// Draws the frame with bilinear sampling (the sheets are pictures at the game's size, the videos
// smaller).
void drawFrame(Canvas& c, const platform::BitmapData& sheet, const SheetFrame& f, const Placement& p);

// A caption: white lettering with a dark outline, centred at x, its top at y, set smaller when it
// would be wider than maxWidth (0: any width).
class Captions {
public:
    void draw(Canvas& c, const std::string& text, double cx, double top, int pixels, double alpha,
              double maxWidth = 0);

private:
    std::map<std::pair<std::string, int>, std::shared_ptr<platform::BitmapData>> cache_;
};

// A view of a stage in world units: the world point at the canvas centre and the canvas pixels per
// world unit.
struct Camera {
    double cx = 0, cy = 0, zoom = 0.5;
    double toX(double wx, double scroll, const Canvas& c) const {
        return (wx - cx * scroll) * zoom + c.w / 2.0;
    }
    double toY(double wy, double scroll, const Canvas& c) const {
        return (wy - cy * scroll) * zoom + c.h / 2.0;
    }
};

// A sprite of a sheet standing in the world: its frame's top-left at (x, y), drawn with the
// camera (scroll factor as the game's: 1 moves with the camera's world).
void drawInWorld(Canvas& c, const Camera& cam, const Sheet& sheet, const SheetFrame& f, double x, double y,
                 double scale = 1, double scroll = 1, bool flip = false, double alpha = 1, uint32_t tint = 0,
                 double tintAmount = 0);

// Smooth steps for moves and fades.
double ease(double t);
double clamp01(double t);
// 0 before a, rising to 1 over `in` seconds, holding, falling back to 0 over `out` seconds to b.
double window(double t, double a, double b, double in = 0.4, double out = 0.4);

}  // namespace videogen
