/*
 * Replays a recorded list of drawing commands into the pixels of a bitmap on the CPU. Command
 * handlers turn points into target pixels at once and gather them as fill shapes and stroke
 * pieces; flush draws these before the fill or blend mode changes. A fill then passes through
 * prepare, which finds the map from target pixels back to the paint, and fillPaths, which measures
 * coverage row by row and calls shade for the colour of each covered pixel. Triangle and quad
 * commands flush first and then call fillPaths directly, so the drawing order is kept.
 */
#include "platform/display/SoftRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/display/ArgbPixel.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"

namespace platform {

namespace {

// Sub-scanlines per pixel row for coverage anti-aliasing; horizontal coverage is exact.
constexpr int kSubRows = 8;
// Gradient space is centred on the origin: a linear gradient runs from minus this value to plus
// this value in x, and a radial one has it as radius.
constexpr double kGradientHalf = 819.2;

struct Pt {
    double x = 0, y = 0;
};
using Path = std::vector<Pt>;

using namespace argb;
inline uint32_t alphaByte(double alpha) {
    return channel(alpha * 255 + 0.5);
}

// Includes the translation, so it suits points; lengths go through reach or scale_ instead.
Pt apply(const Matrix& m, double x, double y) {
    return Pt{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty};
}

// Inverse of m; false when m is singular or not finite.
bool inverse(const Matrix& m, Matrix& out) {
    double det = m.a * m.d - m.b * m.c;
    // For a uniform scale the determinant is the scale squared, so scales under about 1e-9 count
    // as singular.
    if (!std::isfinite(det) || std::fabs(det) < 1e-18) return false;
    out = m;
    out.invert();
    // A small determinant that passed the test can still overflow the inverse. When this returns
    // false, out has already been overwritten and must not be used.
    return std::isfinite(out.a) && std::isfinite(out.b) && std::isfinite(out.c) && std::isfinite(out.d) &&
           std::isfinite(out.tx) && std::isfinite(out.ty);
}

// The map from target pixels to texels that takes the corners p0, p1, p2 to the texels t0, t1,
// t2; false when the corners are degenerate.
bool texelMap(Pt p0, Pt p1, Pt p2, Pt t0, Pt t1, Pt t2, Matrix& out) {
    // Both matrices start from a unit space where (0,0), (1,0) and (0,1) stand for the three
    // corners. Inverting the pixel one and appending the texel one leads from pixel to unit space
    // to texel.
    const Matrix pm(p1.x - p0.x, p1.y - p0.y, p2.x - p0.x, p2.y - p0.y, p0.x, p0.y);
    const Matrix tm(t1.x - t0.x, t1.y - t0.y, t2.x - t0.x, t2.y - t0.y, t0.x, t0.y);
    if (!inverse(pm, out)) return false;
    out.concat(tm);
    return true;
}

// How far one unit of the drawing's space reaches in target pixels (the larger axis).
double reach(const Matrix& m) {
    // These are the lengths of the mapped unit x and y vectors: a scale of 2 by 3 gives 3.
    return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

// Takes and returns values from 0 to 1, for example 0.5 becomes about 0.214; linearToSrgb is the
// way back.
double srgbToLinear(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double linearToSrgb(double v) {
    return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

// What a shape is filled with. The handlers set up fill_ once, and each draw copies it before
// prepare writes inv, so the recorded matrices stay as they were. Kind None may occur while a fill
// is open; prepare then refuses to draw.
struct Paint {
    enum class Kind { None, Solid, Gradient, Bitmap } kind = Kind::None;
    uint32_t color = 0;  // straight ARGB
    // Gradient: 256 colours over the ratio scale; inv maps target pixels to gradient space.
    std::array<uint32_t, 256> lut{};
    GradientType type = GradientType::LINEAR;
    SpreadMethod spread = SpreadMethod::PAD;
    double focal = 0;
    Matrix gradientMatrix;  // gradient space -> drawing space, as recorded
    // Bitmap: inv maps target pixels to bitmap pixels.
    std::shared_ptr<const BitmapData> bitmap;
    Matrix bitmapMatrix;  // bitmap pixels -> drawing space
    // When false, positions outside the bitmap take the nearest edge pixel.
    bool repeat = true;
    bool smooth = false;
    // Valid only after prepare has returned true for this paint.
    Matrix inv;
};

// Builds the gradient's colour table the way the kit's ratios read: stops at ratio/255,
// the first and last colours held beyond them.
bool buildGradient(const Graphics& g, const gfx::BeginGradientFill& f, Paint& p) {
    // The shortest of the three lists decides the number of stops. With no stops the paint keeps
    // kind None, and the fill draws nothing.
    size_t n = std::min({size_t(f.colors.count), size_t(f.alphas.count), size_t(f.ratios.count)});
    if (n == 0) return false;
    const int32_t* colors = g.ints(f.colors);
    const double* alphas = g.floats(f.alphas);
    const int32_t* ratios = g.ints(f.ratios);
    // Components run from 0 to 1; the colours are linear light when the gradient blends in linear
    // RGB.
    struct Stop {
        double r, g, b, a;
        int ratio;
    };
    std::vector<Stop> stops(n);
    bool linear = f.interpolationMethod == InterpolationMethod::LINEAR_RGB;
    int last = 0;
    for (size_t i = 0; i < n; ++i) {
        uint32_t c = static_cast<uint32_t>(colors[i]);
        double r = R(c) / 255.0, gg = G(c) / 255.0, b = B(c) / 255.0;
        if (linear) {
            r = srgbToLinear(r);
            gg = srgbToLinear(gg);
            b = srgbToLinear(b);
        }
        double a = std::isfinite(alphas[i]) ? std::clamp(alphas[i], 0.0, 1.0) : 0.0;
        int ratio = std::clamp(ratios[i], 0, 255);
        // Ratios of 0, 200, 100 are read as 0, 200, 200, because the search below relies on
        // ascending stops.
        ratio = std::max(ratio, last);  // ratios run upward
        last = ratio;
        stops[i] = Stop{r, gg, b, a, ratio};
    }
    for (int i = 0; i < 256; ++i) {
        // Finds the first stop at or above i. With ratios 0, 100, 100, 255, entry 100 takes the
        // second stop and entry 101 starts from the third, which makes a hard colour step.
        size_t k = 0;
        while (k < n && stops[k].ratio < i) ++k;
        Stop s;
        if (k == 0) {
            s = stops[0];
        } else if (k == n) {
            s = stops[n - 1];
        } else {
            const Stop& lo = stops[k - 1];
            const Stop& hi = stops[k];
            double span = hi.ratio - lo.ratio;
            // With stops at 0 and 200, entry 50 gives t = 0.25.
            double t = span > 0 ? (i - lo.ratio) / span : 1;
            s = Stop{lo.r + (hi.r - lo.r) * t, lo.g + (hi.g - lo.g) * t, lo.b + (hi.b - lo.b) * t,
                     lo.a + (hi.a - lo.a) * t, i};
        }
        double r = s.r, gg = s.g, b = s.b;
        // The table holds sRGB bytes, so linear colours are converted back after mixing; alpha is
        // mixed as it is in both methods.
        if (linear) {
            r = linearToSrgb(r);
            gg = linearToSrgb(gg);
            b = linearToSrgb(b);
        }
        p.lut[i] = pack(channel(s.a * 255 + 0.5), channel(r * 255 + 0.5), channel(gg * 255 + 0.5),
                        channel(b * 255 + 0.5));
    }
    p.kind = Paint::Kind::Gradient;
    p.type = f.type;
    p.spread = f.spreadMethod;
    // Keeps the focal point inside the unit circle, so that the ray in shade has a positive length
    // to the circle in every direction.
    p.focal = std::isfinite(f.focalPointRatio) ? std::clamp(f.focalPointRatio, -0.99, 0.99) : 0.0;
    p.gradientMatrix = f.matrix;
    return true;
}

// Carries out one drawing pass. It keeps the current fill, line style and pen between commands,
// and the paths that wait for the next flush.
class Renderer {
public:
    Renderer(const Graphics& g, BitmapData& target, const Matrix& m, const ColorTransform& ct,
             std::optional<BlendMode> blend, const Rectangle* clip)
        : g_(g),
          target_(target),
          m_(m),
          ct_(ct),
          identityColour_(ct.isIdentity()),
          baseBlend_(blend),
          blend_(blend) {
        x0_ = 0;
        y0_ = 0;
        x1_ = target.width();
        y1_ = target.height();
        if (clip) {
            auto lim = [](double v, int32_t lo, int32_t hi) {
                // NaN fails the comparison with itself and becomes the lower limit, since it
                // cannot be converted to an integer.
                if (!(v == v)) return lo;
                return static_cast<int32_t>(std::clamp(std::floor(v), double(lo), double(hi)));
            };
            int32_t cx0 = lim(clip->x, 0, x1_), cy0 = lim(clip->y, 0, y1_);
            // Both sides are rounded down: a clip at x 1.6 with width 2 covers columns 1 and 2, as
            // its right side 3.6 becomes 3 and is exclusive.
            int32_t cx1 = lim(clip->x + clip->width, 0, x1_), cy1 = lim(clip->y + clip->height, 0, y1_);
            x0_ = std::max(x0_, cx0);
            y0_ = std::max(y0_, cy0);
            x1_ = std::min(x1_, cx1);
            y1_ = std::min(y1_, cy1);
        }
        // The square root of the area scale gives one factor for line widths even if the axes
        // differ: scaling 4 by 1 doubles them.
        scale_ = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
        if (!std::isfinite(scale_)) scale_ = 0;
    }

    void run() {
        if (x1_ <= x0_ || y1_ <= y0_) return;
        // std::visit selects the overload by the command's type, so each command type needs an
        // on() that accepts it.
        for (const GraphicsCommand& cmd : g_.commands()) std::visit([this](const auto& c) { on(c); }, cmd);
        // The last shapes may have no EndFill after them, and would otherwise be lost.
        flush();
    }

private:
    // --- commands ---
    void on(const gfx::BeginFill& f) {
        // Waiting shapes belong to the old fill_, so they must be drawn before it is replaced. The
        // pen stays put, and a following line goes on from there.
        flush();
        fill_ = Paint{};
        fill_.kind = Paint::Kind::Solid;
        fill_.color = (f.color & 0xFFFFFF) | (alphaByte(f.alpha) << 24);
        filling_ = true;
    }
    void on(const gfx::BeginGradientFill& f) {
        flush();
        fill_ = Paint{};
        // If there are no stops, fill_ stays at kind None, but shapes are still collected and
        // their outlines drawn.
        buildGradient(g_, f, fill_);
        filling_ = true;
    }
    void on(const gfx::BeginBitmapFill& f) {
        flush();
        fill_ = Paint{};
        // sampleBitmap divides by the width and height and reads pixels, so a missing or empty
        // bitmap must leave the paint at None.
        if (f.bitmap && f.bitmap->width() > 0 && f.bitmap->height() > 0) {
            fill_.kind = Paint::Kind::Bitmap;
            // Filling a bitmap from itself reads from a copy.
            fill_.bitmap = f.bitmap.get() == &target_ ? std::shared_ptr<const BitmapData>(f.bitmap->clone())
                                                      : std::shared_ptr<const BitmapData>(f.bitmap);
            fill_.bitmapMatrix = f.matrix;
            fill_.repeat = f.repeat;
            fill_.smooth = f.smooth;
        }
        filling_ = true;
    }
    void on(const gfx::BeginShaderFill&) {
        flush();
        // The paint stays at kind None, so prepare turns these fills away, while line styles go on
        // working.
        fill_ = Paint{};
        filling_ = true;
    }
    void on(const gfx::EndFill&) {
        flush();
        fill_ = Paint{};
        filling_ = false;
    }
    void on(const gfx::LineStyle& l) {
        // Points gathered so far must get the old style. The fill is not flushed, because a new
        // line style does not break the shape being filled.
        endStrokeLine();
        if (l.thickness && std::isfinite(*l.thickness)) {
            double w = std::max(0.0, *l.thickness) * scale_;
            // A line is at least one target pixel wide: thickness 2 at scale 0.25 would be 0.5 and
            // becomes 1, and thickness 0 gives 1 as well.
            line_ = Line{(l.color & 0xFFFFFF) | (alphaByte(l.alpha) << 24), std::max(1.0, w)};
        } else {
            line_.reset();
        }
        // Starts the new line at the pen; if no further point follows, endStrokeLine drops it.
        if (line_) strokeLine_.push_back(apply(m_, pen_.x, pen_.y));
    }
    void on(const gfx::MoveTo& c) {
        // Ends both paths before the pen jumps, so that no edge joins the old position to the new
        // one.
        endSubpath();
        endStrokeLine();
        pen_ = Pt{c.x, c.y};
    }
    void on(const gfx::LineTo& c) {
        // Must run before pen_ moves, because an empty path takes its first point from the old pen
        // position.
        lineTo(apply(m_, c.x, c.y));
        pen_ = Pt{c.x, c.y};
    }
    void on(const gfx::CurveTo& c) {
        Pt p0 = apply(m_, pen_.x, pen_.y);
        Pt p1 = apply(m_, c.controlX, c.controlY);
        Pt p2 = apply(m_, c.anchorX, c.anchorY);
        double len = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y);
        // About one segment for each 4 pixels of the control polygon: a length of 100 gives 25
        // segments.
        int n = std::isfinite(len) ? std::clamp(static_cast<int>(len / 4), 4, 64) : 4;
        // Starts at 1 because the curve's first point is already the end of the path, or is added
        // by lineTo from the pen. At i = n the point is the anchor.
        for (int i = 1; i <= n; ++i) {
            double t = double(i) / n, u = 1 - t;
            lineTo(Pt{u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                      u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
        }
        pen_ = Pt{c.anchorX, c.anchorY};
    }
    void on(const gfx::DrawRect& r) {
        if (r.width == 0 && r.height == 0) return;  // adds nothing, not even a dot of outline
        // A rectangle with one side of zero gets this far: its fill has no area, but its outline
        // shows as a line.
        shape({apply(m_, r.x, r.y), apply(m_, r.x + r.width, r.y), apply(m_, r.x + r.width, r.y + r.height),
               apply(m_, r.x, r.y + r.height)});
        pen_ = Pt{r.x, r.y};
    }
    void on(const gfx::DrawRoundRect& r) {
        // Negative sizes are turned round so that the corner centres below lie inside the
        // rectangle.
        double x = std::min(r.x, r.x + r.width), y = std::min(r.y, r.y + r.height);
        double w = std::fabs(r.width), h = std::fabs(r.height);
        // A radius cannot pass half the side: width 40 with ellipseWidth 60 gives 20, not 30.
        double rx = std::min(std::fabs(r.ellipseWidth) / 2, w / 2);
        double ry = std::min(std::fabs(r.ellipseHeight) / 2, h / 2);
        // Written as a negated test so that NaN also ends up as a plain rectangle.
        if (!(rx > 0) || !(ry > 0)) {
            on(gfx::DrawRect{r.x, r.y, r.width, r.height});
            return;
        }
        int n = arcSegments(std::max(rx, ry)) / 4 + 2;
        Path p;
        // Corners clockwise from the top right, each a quarter ellipse.
        const double cxs[4] = {x + w - rx, x + w - rx, x + rx, x + rx};
        const double cys[4] = {y + ry, y + h - ry, y + h - ry, y + ry};
        for (int k = 0; k < 4; ++k) {
            // The quarters start at -90, 0, 90 and 180 degrees. Both ends of each arc are
            // included, and the straight sides arise between the end of one arc and the start of
            // the next.
            double start = -M_PI / 2 + k * M_PI / 2;
            for (int i = 0; i <= n; ++i) {
                double a = start + (M_PI / 2) * i / n;
                p.push_back(apply(m_, cxs[k] + rx * std::cos(a), cys[k] + ry * std::sin(a)));
            }
        }
        shape(std::move(p));
        pen_ = Pt{r.x, r.y};
    }
    void on(const gfx::DrawCircle& c) {
        ellipse(c.x, c.y, std::fabs(c.radius), std::fabs(c.radius));
        // For a positive radius this is the rightmost point, where the outline starts; a following
        // LineTo goes on from here.
        pen_ = Pt{c.x + c.radius, c.y};
    }
    void on(const gfx::DrawEllipse& e) {
        ellipse(e.x + e.width / 2, e.y + e.height / 2, std::fabs(e.width) / 2, std::fabs(e.height) / 2);
        pen_ = Pt{e.x + e.width, e.y + e.height / 2};
    }
    void on(const gfx::DrawTriangles& t) {
        // These triangles go straight to the target, so earlier shapes must be drawn first to stay
        // beneath them. They get no outline.
        flush();
        if (!filling_ || fill_.kind == Paint::Kind::None) return;
        const double* v = g_.floats(t.vertices);
        uint32_t nv = t.vertices.count / 2;
        const int32_t* idx = t.indices.count ? g_.ints(t.indices) : nullptr;
        // Without indices, each three successive vertices form a triangle, and one or two left
        // over are ignored.
        uint32_t count = idx ? t.indices.count / 3 : nv / 3;
        const double* uvt = t.uvtData.count ? g_.floats(t.uvtData) : nullptr;
        // The first two values of each entry are u and v; further ones are stepped over.
        uint32_t stride = std::max(2u, t.uvtStride);
        // The list must reach every vertex. If it is too short, the bitmap is placed by the fill's
        // own matrix instead.
        bool uvOk = uvt && fill_.kind == Paint::Kind::Bitmap && t.uvtData.count >= nv * stride;
        for (uint32_t i = 0; i < count; ++i) {
            int32_t k[3];
            bool ok = true;
            for (int j = 0; j < 3; ++j) {
                k[j] = idx ? idx[i * 3 + j] : int32_t(i * 3 + j);
                if (k[j] < 0 || uint32_t(k[j]) >= nv) ok = false;
            }
            if (!ok) continue;  // recorded lists are checked; never read beyond them regardless
            Pt p[3];
            for (int j = 0; j < 3; ++j) p[j] = apply(m_, v[k[j] * 2], v[k[j] * 2 + 1]);
            // Positive for corners that run clockwise on screen, as (0,0), (1,0), (0,1) do with y
            // pointing down. The points are already transformed, so a mirroring matrix swaps which
            // triangles are culled.
            double cross = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
            if (t.culling == TriangleCulling::NEGATIVE && cross < 0) continue;
            if (t.culling == TriangleCulling::POSITIVE && cross > 0) continue;
            Paint paint = fill_;
            if (uvOk) {
                double bw = fill_.bitmap->width(), bh = fill_.bitmap->height();
                Pt q[3];
                // Texture coordinates are fractions of the bitmap: u = 0.5 on a width of 64 is
                // pixel 32.
                for (int j = 0; j < 3; ++j) q[j] = Pt{uvt[k[j] * stride] * bw, uvt[k[j] * stride + 1] * bh};
                Matrix inv;
                // A triangle with no area has no texel map and is skipped.
                if (!texelMap(p[0], p[1], p[2], q[0], q[1], q[2], inv) || !prepare(paint, &inv)) continue;
            } else if (!prepare(paint, nullptr)) {
                continue;
            }
            std::vector<Path> paths{Path{p[0], p[1], p[2]}};
            fillPaths(paths, true, paint);
        }
    }
    void on(const gfx::DrawQuads& q) {
        flush();
        if (!filling_ || fill_.kind == Paint::Kind::None) return;
        const double* rects = g_.floats(q.rects);
        uint32_t nr = q.rects.count / 4;
        const int32_t* idx = q.indices.count ? g_.ints(q.indices) : nullptr;
        const double* tr = q.transforms.count ? g_.floats(q.transforms) : nullptr;
        // Two values are a translation, otherwise six make a full matrix.
        uint32_t stride = q.transformStride == 2 ? 2 : 6;
        // An explicit quad count wins, then the number of indices, then the number of rectangles.
        uint32_t count = q.quadCount ? q.quadCount : (idx ? q.indices.count : nr);
        for (uint32_t i = 0; i < count; ++i) {
            int32_t r = idx ? (i < q.indices.count ? idx[i] : -1) : int32_t(i);
            // A missing index has become -1 above, so this one test skips both missing and
            // out-of-range rectangles.
            if (r < 0 || uint32_t(r) >= nr) continue;
            double rx = rects[r * 4], ry = rects[r * 4 + 1], rw = rects[r * 4 + 2], rh = rects[r * 4 + 3];
            Matrix t;
            // A quad past the end of the transform list keeps the identity matrix and lies at the
            // drawing's origin.
            if (tr && (i + 1) * stride <= q.transforms.count) {
                const double* v = tr + i * stride;
                if (stride == 6)
                    t.setTo(v[0], v[1], v[2], v[3], v[4], v[5]);
                else
                    t.setTo(1, 0, 0, 1, v[0], v[1]);
            }
            Matrix toTarget = t;
            toTarget.concat(m_);
            // Corners start at (0,0): the rectangle's x and y select bitmap pixels and do not
            // place the quad. With a rectangle at x 32, bitmap column 32 lands on the quad's left
            // side.
            Path p{apply(toTarget, 0, 0), apply(toTarget, rw, 0), apply(toTarget, rw, rh),
                   apply(toTarget, 0, rh)};
            Paint paint = fill_;
            if (fill_.kind == Paint::Kind::Bitmap) {
                // The rectangle's own pixels map through the quad's transform.
                Matrix bitmapToTarget(1, 0, 0, 1, -rx, -ry);
                bitmapToTarget.concat(toTarget);
                Matrix inv;
                if (!inverse(bitmapToTarget, inv) || !prepare(paint, &inv)) continue;
            } else if (!prepare(paint, nullptr)) {
                continue;
            }
            std::vector<Path> paths{std::move(p)};
            fillPaths(paths, true, paint);
        }
    }
    void on(const gfx::DrawQuadVertices& q) {
        flush();
        if (!filling_ || fill_.kind == Paint::Kind::None) return;
        const QuadVertexList& v = g_.vertexBlock(q.block);
        const size_t k = q.layout.floats;
        // Each quad takes 4 vertices of k floats, so with k = 4 the second starts at float 16. The
        // loop also stops at the last whole quad in the block.
        for (uint32_t i = 0; i < q.quadCount && (i + 1) * 4 * k <= v.size(); ++i) {
            const float* c = v.data() + i * 4 * k;
            Pt p[4];
            // A vertex holds x and y first; u and v follow at offsets 2 and 3 and are read for
            // bitmap fills.
            for (int j = 0; j < 4; ++j) p[j] = apply(m_, c[j * k], c[j * k + 1]);
            Paint paint = fill_;
            if (fill_.kind == Paint::Kind::Bitmap) {
                // Texels map through the corners top-left, top-right and bottom-left.
                const double bw = fill_.bitmap->width(), bh = fill_.bitmap->height();
                const Pt t[3] = {{c[2] * bw, c[3] * bh},
                                 {c[k + 2] * bw, c[k + 3] * bh},
                                 {c[3 * k + 2] * bw, c[3 * k + 3] * bh}};
                Matrix inv;
                // Three corners fix the map, so p[2] has no say in it; in a quad that is no
                // parallelogram its texels follow from the other three.
                if (!texelMap(p[0], p[1], p[3], t[0], t[1], t[2], inv) || !prepare(paint, &inv)) continue;
            } else if (!prepare(paint, nullptr)) {
                continue;
            }
            std::vector<Path> paths{Path{p[0], p[1], p[2], p[3]}};
            fillPaths(paths, true, paint);
        }
    }
    void on(const gfx::OverrideBlendMode& o) {
        // Waiting shapes must still be drawn with the mode they were recorded under. An empty mode
        // returns to the one given for the whole drawing.
        flush();
        blend_ = o.mode ? o.mode : baseBlend_;
    }

    // --- path building ---
    int arcSegments(double radius) const {
        // The larger axis counts, so stretched circles stay smooth: a radius reaching 100 pixels
        // gives 75 segments.
        double r = radius * reach(m_);
        if (!std::isfinite(r)) return 16;
        return std::clamp(static_cast<int>(std::ceil(r * 0.75)), 16, 512);
    }
    void ellipse(double cx, double cy, double rx, double ry) {
        // Also true for NaN. The callers still move the pen when nothing is added.
        if (!(rx > 0) || !(ry > 0)) return;
        int n = arcSegments(std::max(rx, ry));
        Path p;
        p.reserve(n);
        // The first point is not repeated at the end, since fillPaths and a closed stroke join the
        // last point to it.
        for (int i = 0; i < n; ++i) {
            double a = 2 * M_PI * i / n;
            p.push_back(apply(m_, cx + rx * std::cos(a), cy + ry * std::sin(a)));
        }
        shape(std::move(p));
    }
    void lineTo(Pt p) {
        if (filling_) {
            // A path begins with its first line, so after a flush or a MoveTo it starts afresh
            // from the pen.
            if (subpath_.empty()) subpath_.push_back(apply(m_, pen_.x, pen_.y));
            subpath_.push_back(p);
        }
        if (line_) {
            if (strokeLine_.empty()) strokeLine_.push_back(apply(m_, pen_.x, pen_.y));
            strokeLine_.push_back(p);
        }
    }
    void shape(Path p) {
        endSubpath();
        endStrokeLine();
        // The stroke is built before p is moved into shapes_, because it reads the same points.
        if (line_) addStroke(p, true);
        if (filling_) shapes_.push_back(std::move(p));
    }
    void endSubpath() {
        // Fewer than three points enclose no area. The clear that follows gives the moved-from
        // vector a known, empty state.
        if (subpath_.size() >= 3) shapes_.push_back(std::move(subpath_));
        subpath_.clear();
    }
    void endStrokeLine() {
        if (line_ && strokeLine_.size() >= 2) addStroke(strokeLine_, false);
        strokeLine_.clear();
    }

    // Outline of a polyline as same-wound convex pieces (segment bodies and round joins), so
    // filling them non-zero gives their union without double blending at joins.
    void addStroke(const Path& p, bool closed) {
        // Successive strokes of equal colour and width share a group and are filled as one union,
        // so translucent lines of the same style do not darken where they cross.
        if (strokes_.empty() || strokes_.back().color != line_->color ||
            strokes_.back().width != line_->width)
            strokes_.push_back(StrokeGroup{line_->color, line_->width, {}});
        std::vector<Path>& out = strokes_.back().pieces;
        double hw = line_->width / 2;
        size_t n = p.size();
        // A closed outline has one more segment, from the last point back to the first.
        size_t segs = closed ? n : n - 1;
        auto wound = [](Path q) {
            double area = 0;
            for (size_t i = 0; i < q.size(); ++i) {
                const Pt& a = q[i];
                const Pt& b = q[(i + 1) % q.size()];
                area += a.x * b.y - b.x * a.y;
            }
            // The sum is twice the signed area. All pieces get the same direction because
            // overlapping pieces of opposite winding would add up to 0 and leave a hole.
            if (area < 0) std::reverse(q.begin(), q.end());
            return q;
        };
        for (size_t i = 0; i < segs; ++i) {
            Pt a = p[i], b = p[(i + 1) % n];
            double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
            // Avoids dividing by zero below. The round piece at the point is still added, so a
            // line of no length shows as a dot.
            if (!(len > 0) || !std::isfinite(len)) continue;
            // The segment's normal, half the line width long: a horizontal line of width 4 reaches
            // 2 pixels to either side.
            double nx = -dy / len * hw, ny = dx / len * hw;
            out.push_back(wound(Path{
                {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}));
        }
        int k = std::clamp(static_cast<int>(std::ceil(hw * 4)), 8, 64);
        for (size_t i = 0; i < n; ++i) {
            Path c;
            c.reserve(k);
            for (int j = 0; j < k; ++j) {
                double a = 2 * M_PI * j / k;
                c.push_back(Pt{p[i].x + hw * std::cos(a), p[i].y + hw * std::sin(a)});
            }
            out.push_back(wound(std::move(c)));
        }
    }

    // Draws the fill collected so far, then its strokes on top.
    void flush() {
        endSubpath();
        endStrokeLine();
        if (filling_ && !shapes_.empty()) {
            Paint paint = fill_;
            // All shapes of a fill go through one even-odd pass, so a circle drawn inside a
            // rectangle cuts a hole in it.
            if (prepare(paint, nullptr)) fillPaths(shapes_, false, paint);
        }
        shapes_.clear();
        for (StrokeGroup& s : strokes_) {
            Paint paint;
            paint.kind = Paint::Kind::Solid;
            paint.color = s.color;
            fillPaths(s.pieces, true, paint);
        }
        // Emptied so that the next flush, which may follow directly, does not draw them again.
        strokes_.clear();
    }

    // Works out the paint's target-pixel inverse; false when there is nothing to draw.
    bool prepare(Paint& p, const Matrix* bitmapInverse) {
        switch (p.kind) {
            case Paint::Kind::None:
                return false;
            case Paint::Kind::Solid:
                return true;
            case Paint::Kind::Gradient: {
                Matrix total = p.gradientMatrix;
                total.concat(m_);
                return inverse(total, p.inv);
            }
            case Paint::Kind::Bitmap: {
                // Quads and textured triangles bring their own map, which replaces the recorded
                // bitmap matrix.
                if (bitmapInverse) {
                    p.inv = *bitmapInverse;
                    return true;
                }
                Matrix total = p.bitmapMatrix;
                total.concat(m_);
                return inverse(total, p.inv);
            }
        }
        return false;
    }

    // Returns straight ARGB for a position in target pixels. Except for solid paints it reads inv,
    // so prepare must have succeeded.
    uint32_t shade(const Paint& p, double x, double y) const {
        switch (p.kind) {
            case Paint::Kind::Solid:
                return p.color;
            case Paint::Kind::Gradient: {
                Pt g = apply(p.inv, x, y);
                double t;
                if (p.type == GradientType::RADIAL) {
                    double ux = g.x / kGradientHalf, uy = g.y / kGradientHalf;
                    if (p.focal == 0) {
                        t = std::hypot(ux, uy);
                    } else {
                        // Distance along the ray from the focal point to the unit circle.
                        double fx = p.focal, dx = ux - fx, dy = uy, dl = std::hypot(dx, dy);
                        if (dl <= 0) {
                            t = 0;
                        } else {
                            double ddx = dx / dl;
                            double fd = fx * ddx;
                            // s is the distance from the focal point to the circle along the ray.
                            // With focal 0.5 and the point (0.75, 0), fd is 0.5, s is 0.5 and dl
                            // is 0.25, so t = 0.5.
                            double s = -fd + std::sqrt(std::max(0.0, fd * fd - fx * fx + 1));
                            t = s > 0 ? dl / s : 1;
                        }
                    }
                } else {
                    // The centre x = 0 gives t = 0.5, which picks table entry 128.
                    t = (g.x + kGradientHalf) / (2 * kGradientHalf);
                }
                if (!std::isfinite(t)) t = 0;
                if (p.spread == SpreadMethod::REPEAT) {
                    // Subtracting the floor also works for negative values: -0.25 becomes 0.75.
                    t -= std::floor(t);
                } else if (p.spread == SpreadMethod::REFLECT) {
                    // The pattern runs forward and then back with period 2: 1.25 becomes 0.75. PAD
                    // needs no step here, as the clamp below holds the end colours.
                    t = std::fmod(std::fabs(t), 2.0);
                    if (t > 1) t = 2 - t;
                }
                int i = static_cast<int>(std::clamp(t, 0.0, 1.0) * 255 + 0.5);
                return p.lut[i];
            }
            case Paint::Kind::Bitmap: {
                Pt b = apply(p.inv, x, y);
                return sampleBitmap(p, b.x, b.y);
            }
            case Paint::Kind::None:
                break;
        }
        return 0;
    }

    static uint32_t sampleBitmap(const Paint& p, double u, double v) {
        const BitmapData& bmp = *p.bitmap;
        const int32_t w = bmp.width(), h = bmp.height();
        const uint32_t* px = bmp.pixels();
        const bool opaque = !bmp.transparent();
        auto wrap = [&](int64_t i, int32_t n) -> int32_t {
            if (p.repeat) {
                int64_t r = i % n;
                // The remainder keeps the sign of i, so for a width of 16 the index -1 gives -1
                // and must become 15.
                return static_cast<int32_t>(r < 0 ? r + n : r);
            }
            return static_cast<int32_t>(std::clamp<int64_t>(i, 0, n - 1));
        };
        auto fetch = [&](int64_t x, int64_t y) {
            uint32_t c = px[size_t(wrap(y, h)) * w + wrap(x, w)];
            // Pixels of an opaque bitmap count as fully opaque whatever their alpha bits hold.
            return opaque ? (c | 0xFF000000u) : c;
        };
        if (!std::isfinite(u) || !std::isfinite(v)) return 0;
        // Keeps the value within the range of int64_t, as a conversion beyond it is undefined.
        u = std::clamp(u, -1e15, 1e15);
        v = std::clamp(v, -1e15, 1e15);
        // floor is needed because a plain cast would round -0.3 to pixel 0 instead of -1.
        if (!p.smooth) return fetch(static_cast<int64_t>(std::floor(u)), static_cast<int64_t>(std::floor(v)));
        // Neighbouring pixels come through fetch too, so they repeat or clamp by the same rule.
        return bilinearSample(u, v, fetch);
    }

    // --- scan conversion ---
    struct Edge {
        double x0, y0, x1, y1;
        // 1 when the path ran downwards and -1 when it ran upwards; y0 is less than y1 in both
        // cases.
        int dir;
    };

    // Fills the area of the paths, each closed implicitly, with nonzero or even-odd winding. A
    // path with a NaN or infinite point is left out whole.
    void fillPaths(const std::vector<Path>& paths, bool nonzero, const Paint& paint) {
        double bx0 = 1e300, by0 = 1e300, bx1 = -1e300, by1 = -1e300;
        edges_.clear();
        for (const Path& path : paths) {
            if (path.size() < 3) continue;
            bool finite = std::all_of(path.begin(), path.end(),
                                      [](const Pt& q) { return std::isfinite(q.x) && std::isfinite(q.y); });
            if (!finite) continue;
            for (size_t i = 0; i < path.size(); ++i) {
                const Pt& a = path[i];
                const Pt& b = path[(i + 1) % path.size()];
                bx0 = std::min(bx0, a.x);
                bx1 = std::max(bx1, a.x);
                by0 = std::min(by0, a.y);
                by1 = std::max(by1, a.y);
                // A horizontal edge crosses no sub-scanline, and its zero height would be a
                // divisor below.
                if (a.y == b.y) continue;
                if (a.y < b.y)
                    edges_.push_back(Edge{a.x, a.y, b.x, b.y, 1});
                else
                    edges_.push_back(Edge{b.x, b.y, a.x, a.y, -1});
            }
        }
        if (edges_.empty()) return;
        // Clamped before the cast, so that far-off shapes still give valid integers inside the
        // clip area.
        int32_t ax0 = static_cast<int32_t>(std::clamp(std::floor(bx0), double(x0_), double(x1_)));
        int32_t ax1 = static_cast<int32_t>(std::clamp(std::ceil(bx1), double(x0_), double(x1_)));
        int32_t ay0 = static_cast<int32_t>(std::clamp(std::floor(by0), double(y0_), double(y1_)));
        int32_t ay1 = static_cast<int32_t>(std::clamp(std::ceil(by1), double(y0_), double(y1_)));
        if (ax1 <= ax0 || ay1 <= ay0) return;
        // Ordered by top end, so nextEdge can pass through the list once while the rows move down.
        std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

        const int32_t w = ax1 - ax0;
        row_.assign(size_t(w), 0.0f);
        const double weight = 1.0 / kSubRows;
        size_t nextEdge = 0;
        active_.clear();
        bool changed = false;
        for (int32_t y = ay0; y < ay1; ++y) {
            std::fill(row_.begin(), row_.end(), 0.0f);
            bool any = false;
            for (int s = 0; s < kSubRows; ++s) {
                // Samples the middle of each sub-row: row 10 is sampled from 10.0625 to 10.9375.
                double sy = y + (s + 0.5) * weight;
                // Active edges are those with y0 <= sy < y1; sub-scanlines only move down.
                while (nextEdge < edges_.size() && edges_[nextEdge].y0 <= sy) active_.push_back(nextEdge++);
                xs_.clear();
                for (size_t i = 0; i < active_.size();) {
                    const Edge& ed = edges_[active_[i]];
                    if (sy >= ed.y1) {
                        // The last active edge takes the place of the finished one, and i stays so
                        // that it is tested next. Order does not matter here, since the crossings
                        // are sorted afterwards.
                        active_[i] = active_.back();
                        active_.pop_back();
                        continue;
                    }
                    double x = ed.x0 + (sy - ed.y0) * (ed.x1 - ed.x0) / (ed.y1 - ed.y0);
                    // Crossings beyond the sides are moved to one pixel outside rather than
                    // dropped, because the winding count needs them; addSpan trims the excess.
                    xs_.push_back(Crossing{std::clamp(x, double(ax0) - 1, double(ax1) + 1), ed.dir});
                    ++i;
                }
                if (xs_.size() < 2) continue;
                std::sort(xs_.begin(), xs_.end(),
                          [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
                int winding = 0;
                for (size_t i = 0; i + 1 < xs_.size(); ++i) {
                    bool inside;
                    if (nonzero) {
                        winding += xs_[i].dir;
                        inside = winding != 0;
                    } else {
                        // Even-odd fills between crossings 0 and 1, 2 and 3, and so on.
                        inside = (i % 2) == 0;
                    }
                    if (inside) {
                        addSpan(xs_[i].x - ax0, xs_[i + 1].x - ax0, w, float(weight));
                        any = true;
                    }
                }
            }
            if (!any) continue;
            for (int32_t i = 0; i < w; ++i) {
                float cov = std::min(row_[i], 1.0f);
                // Even at full alpha such coverage is under half a step of the alpha byte.
                if (cov < 1.0f / 512) continue;
                int32_t x = ax0 + i;
                uint32_t c = shade(paint, x + 0.5, y + 0.5);
                // Applied before coverage, so an alpha offset acts on the paint and not on the
                // softened edge.
                if (!identityColour_) c = transformPixel(ct_, c);
                // The colour is not premultiplied, so coverage scales alpha alone: half coverage
                // of alpha 255 gives 128.
                if (cov < 1.0f) c = (c & 0x00FFFFFFu) | (channel(A(c) * cov + 0.5) << 24);
                // In normal blending a clear pixel changes nothing; other modes still receive it.
                // An empty mode counts as normal for this test.
                if (A(c) == 0 && blend_.value_or(BlendMode::NORMAL) == BlendMode::NORMAL) continue;
                target_.blendPixel(x, y, c, blend_);
                changed = true;
            }
        }
        if (changed) target_.touch();
    }

    // Adds horizontal coverage of [a, b) (row-relative pixels) with the given weight.
    void addSpan(double a, double b, int32_t w, float weight) {
        a = std::max(a, 0.0);
        b = std::min(b, double(w));
        if (!(b > a)) return;
        int32_t ia = static_cast<int32_t>(a), ib = static_cast<int32_t>(b);
        if (ia == ib) {
            row_[ia] += float(b - a) * weight;
            return;
        }
        row_[ia] += float(ia + 1 - a) * weight;
        for (int32_t i = ia + 1; i < ib; ++i) row_[i] += weight;
        // When b equals w, ib is one past the row and there is no part left to add.
        if (ib < w) row_[ib] += float(b - ib) * weight;
    }

    struct Line {
        uint32_t color;
        // In target pixels, already scaled and at least 1.
        double width;
    };
    struct StrokeGroup {
        uint32_t color;
        double width;
        std::vector<Path> pieces;
    };
    struct Crossing {
        double x;
        int dir;
    };

    // Held by reference, as is the target, so both must outlive the renderer.
    const Graphics& g_;
    BitmapData& target_;
    Matrix m_;
    ColorTransform ct_;
    bool identityColour_;
    std::optional<BlendMode> baseBlend_;
    std::optional<BlendMode> blend_;
    // Clip area in target pixels; x1_ and y1_ are exclusive.
    int32_t x0_, y0_, x1_, y1_;
    double scale_ = 1;

    Paint fill_;
    bool filling_ = false;
    std::optional<Line> line_;
    // Kept in drawing space, unlike the paths below, which hold target pixels.
    Pt pen_;
    Path subpath_;
    // Separate from subpath_, because a new line style ends the stroke but not the shape being
    // filled.
    Path strokeLine_;
    std::vector<Path> shapes_;
    std::vector<StrokeGroup> strokes_;

    // Working storage for fillPaths, kept as members so its memory is reused; each call refills
    // it.
    std::vector<Edge> edges_;
    // Indices into edges_, so they hold only until the edges are rebuilt.
    std::vector<size_t> active_;
    std::vector<Crossing> xs_;
    std::vector<float> row_;
};

}  // namespace

void SoftRasterizer::drawGraphics(const Graphics& graphics, BitmapData& target, const Matrix& matrix,
                                  const ColorTransform& colorTransform, std::optional<BlendMode> blendMode,
                                  const Rectangle* clipRect, bool smoothing) {
    if (target.width() == 0 || target.height() == 0 || graphics.empty()) return;
    // A new renderer for each call means that no pen, fill or line style carries over from an
    // earlier drawing.
    Renderer(graphics, target, matrix, colorTransform, blendMode, clipRect).run();
}

}  // namespace platform
