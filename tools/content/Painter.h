#pragma once

// Vector drawing for the content tool: shapes go through a transform stack into a Graphics
// list and are rasterised into a BitmapData by the platform's software rasteriser.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/geom/Matrix.h"

namespace content_tool {

struct Vec {
    double x = 0, y = 0;
};

class Painter {
public:
    Painter();

    // Transform for the shapes that follow (applied to their points before they are recorded).
    void push();
    void pop();
    void translate(double x, double y);
    void rotate(double degrees);
    void scale(double sx, double sy);

    // Fill colour (ARGB) and outline of the shapes that follow; width 0 draws no outline.
    void fill(uint32_t argb) { fill_ = argb; }
    void outline(double width, uint32_t argb = 0xFF101018) {
        outlineWidth_ = width;
        outlineColour_ = argb;
    }

    void polygon(const std::vector<Vec>& points);
    void rect(double x, double y, double w, double h);
    void roundRect(double x, double y, double w, double h, double radius);
    void ellipse(double cx, double cy, double rx, double ry);
    void circle(double cx, double cy, double r) { ellipse(cx, cy, r, r); }
    // A limb: a band of the given width from a to b with round ends.
    void limb(Vec a, Vec b, double width);
    // A quadratic-curve blob through the points (closed, smooth).
    void blob(const std::vector<Vec>& points);
    // A star with n points.
    void star(double cx, double cy, double outer, double inner, int points, double degrees = -90);

    // Rasterises everything recorded so far into the bitmap (composited over it) and clears.
    void renderTo(platform::BitmapData& target);
    std::shared_ptr<platform::BitmapData> render(int width, int height, uint32_t background = 0);

private:
    Vec apply(Vec p) const;
    void emit(const std::vector<Vec>& points);

    platform::Shape shape_;
    std::vector<platform::Matrix> stack_;
    platform::Matrix m_;
    uint32_t fill_ = 0xFFFFFFFF;
    double outlineWidth_ = 0;
    uint32_t outlineColour_ = 0xFF000000;
};

}  // namespace content_tool
