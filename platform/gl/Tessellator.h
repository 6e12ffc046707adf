#pragma once

#include <cstddef>
#include <vector>

namespace platform::gl {

// Turns shapes into triangle lists (x, y per vertex, three vertices per triangle) in the shape's
// own space. Filled outlines are triangulated as fans, which is exact for convex outlines.
class Tessellator {
public:
    static void rect(double x, double y, double w, double h, std::vector<double>& out);
    // Closed outlines (x, y pairs, no repeated first point).
    static void ellipseOutline(double cx, double cy, double rx, double ry, std::vector<double>& out);
    static void roundRectOutline(double x, double y, double w, double h, double ew, double eh,
                                 std::vector<double>& out);
    static void rectOutline(double x, double y, double w, double h, std::vector<double>& out);
    // Fan from the first point over an outline of `count` points starting at outline[first*2].
    static void fillFan(const double* outline, size_t count, std::vector<double>& out);
    // A stroke `thickness` wide along the polyline (closed: back to the first point).
    static void stroke(const double* points, size_t count, bool closed, double thickness,
                       std::vector<double>& out);
    // Points of the quadratic curve from (x0, y0) over (cx, cy) to (x1, y1), excluding the start.
    static void curve(double x0, double y0, double cx, double cy, double x1, double y1,
                      std::vector<double>& out);
};

}  // namespace platform::gl
