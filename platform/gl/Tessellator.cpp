/*
 * Appends geometry to the caller's vector as plain doubles, without clearing what is already
 * there, so several shapes can share one buffer. The outline functions and curve produce points,
 * which fillFan or stroke then turn into triangles, while rect goes straight to two triangles. No
 * state is kept between calls.
 */
#include "platform/gl/Tessellator.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {

namespace {
// Three quarters of the radius, rounded up and held between 12 and 128: radius 40 gives 30
// segments, while radius 10 would give 8 and is raised to 12.
int segmentsFor(double radius) {
    return std::clamp(static_cast<int>(std::ceil(radius * 0.75)), 12, 128);
}
}  // namespace

void Tessellator::rect(double x, double y, double w, double h, std::vector<double>& out) {
    const double r = x + w, b = y + h;
    const double v[12] = {x, y, r, y, r, b, r, b, x, b, x, y};
    out.insert(out.end(), v, v + 12);
}

void Tessellator::rectOutline(double x, double y, double w, double h, std::vector<double>& out) {
    const double v[8] = {x, y, x + w, y, x + w, y + h, x, y + h};
    out.insert(out.end(), v, v + 8);
}

void Tessellator::ellipseOutline(double cx, double cy, double rx, double ry, std::vector<double>& out) {
    const int n = segmentsFor(std::max(std::abs(rx), std::abs(ry)));
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        out.push_back(cx + std::cos(a) * rx);
        out.push_back(cy + std::sin(a) * ry);
    }
}

void Tessellator::roundRectOutline(double x, double y, double w, double h, double ew, double eh,
                                   std::vector<double>& out) {
    // ew and eh are the full width and height of the corner ellipse, so they are halved, then
    // limited to half the rectangle: with w = 100, ew = 30 gives rx = 15 and ew = 300 gives 50,
    // where the left and right arcs meet.
    double rx = std::min(std::abs(ew) / 2, std::abs(w) / 2), ry = std::min(std::abs(eh) / 2, std::abs(h) / 2);
    if (rx <= 0 || ry <= 0) {
        rectOutline(x, y, w, h, out);
        return;
    }
    const int n = std::max(3, segmentsFor(std::max(rx, ry)) / 4);
    // Corner centres clockwise from top-right, each with its quarter arc.
    const double centres[4][2] = {
        {x + w - rx, y + ry}, {x + w - rx, y + h - ry}, {x + rx, y + h - ry}, {x + rx, y + ry}};
    const double starts[4] = {-M_PI / 2, 0, M_PI / 2, M_PI};
    for (int c = 0; c < 4; ++c) {
        // Both ends of each arc are emitted, because the straight sides exist only as the step
        // from one arc's last point to the next arc's first.
        for (int i = 0; i <= n; ++i) {
            double a = starts[c] + (M_PI / 2) * i / n;
            out.push_back(centres[c][0] + std::cos(a) * rx);
            out.push_back(centres[c][1] + std::sin(a) * ry);
        }
    }
}

void Tessellator::fillFan(const double* outline, size_t count, std::vector<double>& out) {
    if (count < 3) return;
    // A fan of count points makes count - 2 triangles: four points give (0, 1, 2) and (0, 2, 3).
    for (size_t i = 1; i + 1 < count; ++i) {
        const double v[6] = {outline[0],         outline[1],         outline[i * 2],
                             outline[i * 2 + 1], outline[i * 2 + 2], outline[i * 2 + 3]};
        out.insert(out.end(), v, v + 6);
    }
}

void Tessellator::stroke(const double* points, size_t count, bool closed, double thickness,
                         std::vector<double>& out) {
    if (count < 2) return;
    const double half = std::max(thickness, 1.0) / 2;
    const size_t segments = closed ? count : count - 1;
    for (size_t i = 0; i < segments; ++i) {
        size_t j = (i + 1) % count;
        double x0 = points[i * 2], y0 = points[i * 2 + 1], x1 = points[j * 2], y1 = points[j * 2 + 1];
        double dx = x1 - x0, dy = y1 - y0;
        double len = std::sqrt(dx * dx + dy * dy);
        // Coinciding points have no direction, and dividing by their length would put NaN into the
        // output.
        if (len == 0) continue;
        // Extend each segment by half the width so joins between segments have no gaps.
        double ux = dx / len * half, uy = dy / len * half;
        // The normal is the direction turned by 90 degrees. From (0, 0) to (10, 0) at thickness 2,
        // u is (1, 0) and n is (0, 1), so the quad spans x -1 to 11 and y -1 to 1.
        double nx = -uy, ny = ux;
        double ax = x0 - ux, ay = y0 - uy, bx = x1 + ux, by = y1 + uy;
        const double v[12] = {ax + nx, ay + ny, bx + nx, by + ny, bx - nx, by - ny,
                              bx - nx, by - ny, ax - nx, ay - ny, ax + nx, ay + ny};
        out.insert(out.end(), v, v + 12);
    }
}

void Tessellator::curve(double x0, double y0, double cx, double cy, double x1, double y1,
                        std::vector<double>& out) {
    double length = std::hypot(cx - x0, cy - y0) + std::hypot(x1 - cx, y1 - cy);
    // The path over the control point is never shorter than the curve, so this is about one
    // segment per 4 units or finer: length 100 gives 25.
    int n = std::clamp(static_cast<int>(length / 4), 4, 64);
    for (int i = 1; i <= n; ++i) {
        double t = static_cast<double>(i) / n, u = 1 - t;
        out.push_back(u * u * x0 + 2 * u * t * cx + t * t * x1);
        out.push_back(u * u * y0 + 2 * u * t * cy + t * t * y1);
    }
}

}  // namespace platform::gl
