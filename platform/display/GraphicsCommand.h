#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/Context3DTextureFilter.h"
#include "platform/display/Context3DWrapMode.h"
#include "platform/display/GradientType.h"
#include "platform/display/InterpolationMethod.h"
#include "platform/display/SpreadMethod.h"
#include "platform/display/TriangleCulling.h"
#include "platform/geom/Matrix.h"

namespace platform {

class BitmapData;
class Shader;

// A run of values in one of a Graphics object's data pools (Graphics::floats() or ints()).
// Commands keep their lists there so that clearing and refilling a Graphics every frame reuses
// the same memory.
struct DataRange {
    uint32_t offset = 0;
    uint32_t count = 0;
};

// Vertices ready for the renderer, as Graphics::drawQuadVertices takes them: a growable run of
// floats. Room it adds is left unset, so a writer that fills every value it adds writes each one
// once, and append() hands that room out by moving one pointer (a quad batch appends every quad
// of every frame). clear() keeps the room.
class QuadVertexList {
public:
    using value_type = float;
    using size_type = size_t;
    using iterator = float*;
    using const_iterator = const float*;

    QuadVertexList() noexcept = default;
    QuadVertexList(std::initializer_list<float> values) { insert(end(), values.begin(), values.end()); }
    template <std::forward_iterator It>
    QuadVertexList(It first, It last) {
        insert(end(), first, last);
    }
    QuadVertexList(const QuadVertexList& other) { insert(end(), other.begin(), other.end()); }
    QuadVertexList(QuadVertexList&& other) noexcept { swap(other); }
    QuadVertexList& operator=(const QuadVertexList& other) {
        if (this != &other) {
            clear();
            insert(end(), other.begin(), other.end());
        }
        return *this;
    }
    QuadVertexList& operator=(QuadVertexList&& other) noexcept {
        QuadVertexList taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~QuadVertexList() { release(); }

    size_t size() const { return static_cast<size_t>(end_ - begin_); }
    size_t capacity() const { return static_cast<size_t>(cap_ - begin_); }
    bool empty() const { return end_ == begin_; }
    float* data() { return begin_; }
    const float* data() const { return begin_; }
    float* begin() { return begin_; }
    float* end() { return end_; }
    const float* begin() const { return begin_; }
    const float* end() const { return end_; }
    float& operator[](size_t i) { return begin_[i]; }
    const float& operator[](size_t i) const { return begin_[i]; }

    void clear() { end_ = begin_; }
    void swap(QuadVertexList& other) noexcept {
        std::swap(begin_, other.begin_);
        std::swap(end_, other.end_);
        std::swap(cap_, other.cap_);
    }
    void reserve(size_t n) {
        if (n > capacity()) reallocate(n);
    }
    // Room for n more floats at the end, unset: the caller writes all of them.
    float* append(size_t n) {
        if (static_cast<size_t>(cap_ - end_) < n) grow(n);
        float* at = end_;
        end_ += n;
        return at;
    }
    // Grows with unset values, shrinks by dropping the last ones.
    void resize(size_t n) {
        if (n > size())
            append(n - size());
        else
            end_ = begin_ + n;
    }
    void push_back(float value) { *append(1) = value; }
    // The values must not come from this list.
    template <std::forward_iterator It>
    float* insert(const float* pos, It first, It last) {
        const size_t at = static_cast<size_t>(pos - begin_);
        const size_t n = static_cast<size_t>(std::distance(first, last));
        const size_t tail = size() - at;
        append(n);
        float* p = begin_ + at;
        if (tail) std::copy_backward(p, p + tail, p + tail + n);
        std::copy(first, last, p);
        return p;
    }

private:
    void grow(size_t n);  // room for n more, at least doubling
    void reallocate(size_t capacity);
    void release() noexcept;

    float* begin_ = nullptr;
    float* end_ = nullptr;
    float* cap_ = nullptr;
};

// How the floats of a quad vertex are laid out: x, y (the drawing's space), u, v (0..1 of the fill
// bitmap), then values for up to three per-vertex attribute parameters of the fill's shader.
struct QuadVertexLayout {
    static constexpr int kFeeds = 3;
    struct Feed {
        int32_t parameter = -1;  // index in the shader's parameters(); -1: unused
        uint8_t offset = 0;      // first float in the vertex
        uint8_t components = 0;  // 1..4; a vec4 fed fewer takes 0, 0, 1 for the rest
    };
    uint32_t floats = 4;  // per vertex
    Feed feeds[kFeeds];
};

// The commands a Graphics records, replayed in order by the renderer (and by the CPU rasterizer
// for BitmapData.draw). Coordinates are in the owning display object's space.
namespace gfx {

struct BeginFill {
    uint32_t color = 0;  // RGB
    double alpha = 1;
};

struct BeginGradientFill {
    GradientType type = GradientType::LINEAR;
    DataRange colors;  // ints: RGB per stop
    DataRange alphas;  // floats: 0..1 per stop
    DataRange ratios;  // ints: 0..255 per stop
    // Maps the unit gradient box (-819.2..819.2 on both axes) into the drawing's space.
    Matrix matrix;
    SpreadMethod spreadMethod = SpreadMethod::PAD;
    InterpolationMethod interpolationMethod = InterpolationMethod::RGB;
    double focalPointRatio = 0;
};

struct BeginBitmapFill {
    std::shared_ptr<BitmapData> bitmap;
    // Maps bitmap pixels into the drawing's space (identity when none was given).
    Matrix matrix;
    bool repeat = true;
    bool smooth = false;
};

// A shader input as it was when its fill began.
struct CapturedInput {
    std::shared_ptr<BitmapData> bitmap;
    Context3DTextureFilter filter = Context3DTextureFilter::NEAREST;
    Context3DWrapMode wrap = Context3DWrapMode::CLAMP;
};

struct BeginShaderFill {
    std::shared_ptr<Shader> shader;
    // Into Graphics::capturedInputs() / capturedParameters(): one entry per shader input and
    // parameter, in the shader's order. Parameter values are stored as floats.
    uint32_t inputsOffset = 0;
    uint32_t parametersOffset = 0;
    Matrix matrix;
    bool hasMatrix = false;
};

struct EndFill {};

struct LineStyle {
    // No stroke when absent.
    std::optional<double> thickness;
    uint32_t color = 0;
    double alpha = 1;
};

struct MoveTo {
    double x = 0, y = 0;
};
struct LineTo {
    double x = 0, y = 0;
};
struct CurveTo {
    double controlX = 0, controlY = 0, anchorX = 0, anchorY = 0;
};
struct DrawRect {
    double x = 0, y = 0, width = 0, height = 0;
};
struct DrawRoundRect {
    double x = 0, y = 0, width = 0, height = 0, ellipseWidth = 0, ellipseHeight = 0;
};
struct DrawCircle {
    double x = 0, y = 0, radius = 0;
};
struct DrawEllipse {
    double x = 0, y = 0, width = 0, height = 0;
};

struct DrawTriangles {
    DataRange vertices;  // floats: x, y per vertex
    DataRange indices;   // ints: three per triangle; empty = vertices taken in threes
    DataRange uvtData;   // floats: u, v (or u, v, t) per vertex, 0..1; empty = from the fill matrix
    uint32_t uvtStride = 2;
    TriangleCulling culling = TriangleCulling::NONE;
};

struct DrawQuads {
    DataRange rects;       // floats: x, y, width, height of source rectangles
    DataRange indices;     // ints: rectangle per quad; empty = one quad per rectangle
    DataRange transforms;  // floats: 6 (a, b, c, d, tx, ty) or 2 (tx, ty) per quad; empty = none
    uint32_t transformStride = 6;
    uint32_t quadCount = 0;
};

// Quads in vertex form: four vertices a quad (top-left, top-right, bottom-right, bottom-left of the
// source rectangle), drawn as two triangles each.
struct DrawQuadVertices {
    uint32_t block = 0;  // Graphics::vertexBlock()
    uint32_t quadCount = 0;
    QuadVertexLayout layout;
};

struct OverrideBlendMode {
    // nullopt: the display object's own blend mode again.
    std::optional<BlendMode> mode;
};

}  // namespace gfx

using GraphicsCommand =
    std::variant<gfx::BeginFill, gfx::BeginGradientFill, gfx::BeginBitmapFill, gfx::BeginShaderFill,
                 gfx::EndFill, gfx::LineStyle, gfx::MoveTo, gfx::LineTo, gfx::CurveTo, gfx::DrawRect,
                 gfx::DrawRoundRect, gfx::DrawCircle, gfx::DrawEllipse, gfx::DrawTriangles, gfx::DrawQuads,
                 gfx::OverrideBlendMode, gfx::DrawQuadVertices>;

}  // namespace platform
