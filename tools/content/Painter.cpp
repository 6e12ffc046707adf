/*
 * Collects filled, outlined shapes and draws them into a bitmap. Each shape method works out a
 * list of corner points and passes it to emit, which applies the current transform, outline and
 * fill and adds the result to one shared vector shape. These settings count at the moment a shape
 * is added, so later changes don't touch earlier shapes, and shapes added later lie on top.
 * Nothing reaches a bitmap until renderTo, which also empties the collected drawing.
 */
#include "Painter.h"

#include <cmath>

namespace content_tool {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Painter::Painter() = default;

// Saves the transform only; fill and outline are not restored by pop.
void Painter::push() {
    stack_.push_back(m_);
}

void Painter::pop() {
    // A pop without a matching push leaves the transform as it is.
    if (stack_.empty()) return;
    m_ = stack_.back();
    stack_.pop_back();
}

// Each call applies in the shape's own space first (like nested display objects).
void Painter::translate(double x, double y) {
    // The new step is put in front of the existing matrix, not after it. After translate(80, 80)
    // and rotate(90), a point is first turned about the origin and then moved.
    platform::Matrix t(1, 0, 0, 1, x, y);
    t.concat(m_);
    m_ = t;
}

void Painter::rotate(double degrees) {
    platform::Matrix t;
    t.rotate(degrees * kPi / 180.0);
    t.concat(m_);
    m_ = t;
}

void Painter::scale(double sx, double sy) {
    platform::Matrix t(sx, 0, 0, sy, 0, 0);
    t.concat(m_);
    m_ = t;
}

Vec Painter::apply(Vec p) const {
    auto q = m_.transformPoint(platform::Point(p.x, p.y));
    return {q.x, q.y};
}

void Painter::emit(const std::vector<Vec>& points) {
    // Fewer than three points enclose no area, so nothing is added.
    if (points.size() < 3) return;
    auto& g = shape_.graphics;
    if (outlineWidth_ > 0) {
        // Scale the outline with the transform so poses drawn smaller keep their proportions.
        double s = std::sqrt(std::fabs(m_.a * m_.d - m_.b * m_.c));
        // The factor is the square root of the area scale: after scale(0.5, 0.5) an outline of 7
        // is drawn 3.5 wide. Colours are split into RGB and an alpha of 0..1.
        g.lineStyle(outlineWidth_ * s, outlineColour_ & 0xFFFFFF, ((outlineColour_ >> 24) & 0xFF) / 255.0);
    } else {
        g.lineStyle();
    }
    g.beginFill(fill_ & 0xFFFFFF, ((fill_ >> 24) & 0xFF) / 255.0);
    Vec p0 = apply(points[0]);
    g.moveTo(p0.x, p0.y);
    for (size_t i = 1; i < points.size(); ++i) {
        Vec p = apply(points[i]);
        g.lineTo(p.x, p.y);
    }
    // Returns to the first point so that the outline closes as well as the fill.
    g.lineTo(p0.x, p0.y);
    g.endFill();
}

void Painter::polygon(const std::vector<Vec>& points) {
    emit(points);
}

void Painter::rect(double x, double y, double w, double h) {
    emit({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

void Painter::roundRect(double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so opposite corners can't overlap.
    r = std::min(r, std::min(w, h) / 2);
    std::vector<Vec> pts;
    const Vec centres[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= 6; ++i) {
            // Each corner is a quarter circle in 15-degree steps. With y pointing down, corner 0
            // runs from -90 to 0 degrees at the top right, and the others follow clockwise. The
            // straight sides come from joining one corner's last point to the next one's first.
            double a = (-90 + 90 * c + 15 * i) * kPi / 180.0;
            pts.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
        }
    emit(pts);
}

void Painter::ellipse(double cx, double cy, double rx, double ry) {
    std::vector<Vec> pts;
    const int n = 40;
    for (int i = 0; i < n; ++i) {
        double a = 2 * kPi * i / n;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    emit(pts);
}

void Painter::limb(Vec a, Vec b, double width) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::sqrt(dx * dx + dy * dy);
    // Ends that coincide give no direction to build the sides along, so the limb becomes a dot of
    // its width.
    if (len < 1e-6) {
        circle(a.x, a.y, width / 2);
        return;
    }
    double base = std::atan2(dy, dx);
    double r = width / 2;
    std::vector<Vec> pts;
    for (int i = 0; i <= 10; ++i) {
        // Half a circle round a on the side away from b. The loop after it does the same at b,
        // starting on the side where this one stops, so the points run round the limb in order.
        double t = base + kPi / 2 + kPi * i / 10;
        pts.push_back({a.x + r * std::cos(t), a.y + r * std::sin(t)});
    }
    for (int i = 0; i <= 10; ++i) {
        double t = base - kPi / 2 + kPi * i / 10;
        pts.push_back({b.x + r * std::cos(t), b.y + r * std::sin(t)});
    }
    emit(pts);
}

void Painter::blob(const std::vector<Vec>& points) {
    // Sample the closed quadratic spline through the midpoints of the control polygon.
    std::vector<Vec> pts;
    size_t n = points.size();
    if (n < 3) return;
    for (size_t i = 0; i < n; ++i) {
        Vec p0 = points[i], p1 = points[(i + 1) % n], p2 = points[(i + 2) % n];
        Vec m0{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2}, m1{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
        for (int k = 0; k < 8; ++k) {
            // t stops at 7/8 because the next segment begins exactly at this one's end, m1. The
            // curve passes through the midpoints and is only pulled towards the given points.
            double t = k / 8.0, u = 1 - t;
            pts.push_back({u * u * m0.x + 2 * u * t * p1.x + t * t * m1.x,
                           u * u * m0.y + 2 * u * t * p1.y + t * t * m1.y});
        }
    }
    emit(pts);
}

void Painter::star(double cx, double cy, double outer, double inner, int points, double degrees) {
    std::vector<Vec> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate, 180 / points degrees apart: five points give ten
        // corners every 36 degrees. The first tip lies at the given angle, so -90 points up.
        double a = (degrees + 180.0 * i / points) * kPi / 180.0;
        double r = i % 2 ? inner : outer;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    emit(pts);
}

void Painter::renderTo(platform::BitmapData& target) {
    target.draw(shape_, nullptr, nullptr, std::nullopt, nullptr, true);
    // Clearing lets the painter be used for another picture without drawing these shapes again.
    // The transform, fill and outline carry over.
    shape_.graphics.clear();
}

std::shared_ptr<platform::BitmapData> Painter::render(int width, int height, uint32_t background) {
    auto bmd = std::make_shared<platform::BitmapData>(width, height, true, background);
    renderTo(*bmd);
    return bmd;
}

}  // namespace content_tool
