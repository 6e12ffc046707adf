#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/GraphicsCommand.h"
#include "platform/geom/Rectangle.h"

namespace platform {

class BitmapData;
class Shader;

// A display object's vector drawing: an ordered list of commands, replayed at render time.
// Lists handed in (vertices, rects, shader parameter values...) are copied into the object's own
// pools when the command is recorded, so callers may reuse theirs at once; clear() keeps the
// memory for the next frame.
//
// Fills: a begin*Fill applies to the shapes drawn after it until endFill or the next begin.
// A shader fill captures the shader's inputs and parameter values as they are at that moment.
class Graphics {
public:
    Graphics() = default;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void clear();

    void beginFill(uint32_t color = 0, double alpha = 1);
    // colors RGB, alphas 0..1, ratios 0..255, one each per stop (the shortest list decides).
    void beginGradientFill(GradientType type, const std::vector<uint32_t>& colors,
                           const std::vector<double>& alphas, const std::vector<int32_t>& ratios,
                           const Matrix* matrix = nullptr, SpreadMethod spreadMethod = SpreadMethod::PAD,
                           InterpolationMethod interpolationMethod = InterpolationMethod::RGB,
                           double focalPointRatio = 0);
    void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix* matrix = nullptr,
                         bool repeat = true, bool smooth = false);
    void beginShaderFill(std::shared_ptr<Shader> shader, const Matrix* matrix = nullptr);
    void endFill();

    // No stroke when thickness is absent. Caps, joints and scaling are not modelled.
    void lineStyle(std::optional<double> thickness = std::nullopt, uint32_t color = 0, double alpha = 1);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);

    void drawRect(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       std::optional<double> ellipseHeight = std::nullopt);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);

    // vertices: x, y pairs; indices: three vertex numbers per triangle (null: the vertices in
    // threes when empty); uvtData: u, v (or u, v, t) per vertex in 0..1 of the fill bitmap. An index outside
    // the vertex list, an index count that is not a multiple of 3 or a short uvt list raises
    // platform::Error and records nothing.
    void drawTriangles(const std::vector<double>& vertices, const std::vector<int32_t>& indices = {},
                       const std::vector<double>& uvtData = {},
                       TriangleCulling culling = TriangleCulling::NONE);
    // rects: x, y, width, height per source rectangle in the fill bitmap's pixels; indices: the
    // rectangle of each quad (null: one quad per rectangle); transforms: per quad 6 values (a, b,
    // c, d, tx, ty) or 2 (tx, ty), mapping the rectangle's own pixels (origin at its top-left);
    // without transforms each rectangle is drawn where it lies in the bitmap.
    // A bad index or a short transform list raises platform::Error and records nothing.
    void drawQuads(const std::vector<double>& rects, const std::vector<int32_t>& indices = {},
                   const std::vector<double>& transforms = {});

    // Quads already in vertex form (see QuadVertexLayout), the renderer's upload as it stands.
    // The list is not copied: its contents are swapped into this object's own store, and the
    // caller gets back an empty list with the room of one handed in before (clear() keeps it), so
    // a caller refilling it every frame neither copies nor allocates once warm. A list that is not
    // a whole number of quads or a layout whose values lie outside the vertex raises
    // platform::Error and records nothing.
    void drawQuadVertices(QuadVertexList& vertices, const QuadVertexLayout& layout);

    // Blend mode for the commands that follow; nullopt returns to the display object's own.
    void overrideBlendMode(std::optional<BlendMode> mode);

    // Read access for the renderers.
    const std::vector<GraphicsCommand>& commands() const { return commands_; }
    const std::vector<double>& floats() const { return floats_; }
    const std::vector<int32_t>& ints() const { return ints_; }
    const double* floats(DataRange r) const { return floats_.data() + r.offset; }
    const int32_t* ints(DataRange r) const { return ints_.data() + r.offset; }
    const QuadVertexList& vertexBlock(uint32_t block) const { return vertexBlocks_[block]; }
    const std::vector<gfx::CapturedInput>& capturedInputs() const { return capturedInputs_; }
    const std::vector<DataRange>& capturedParameters() const { return capturedParameters_; }
    bool empty() const { return commands_.empty(); }

    // Bounds of everything drawn, in the owner's space; nullopt when nothing is drawn.
    std::optional<Rectangle> bounds() const;

private:
    DataRange pushFloats(const double* values, size_t count);
    DataRange pushInts(const int32_t* values, size_t count);

    std::vector<GraphicsCommand> commands_;
    std::vector<double> floats_;
    std::vector<int32_t> ints_;
    std::vector<gfx::CapturedInput> capturedInputs_;
    std::vector<DataRange> capturedParameters_;
    // Lists handed to drawQuadVertices; the first vertexBlocksUsed_ hold this drawing's.
    std::vector<QuadVertexList> vertexBlocks_;
    uint32_t vertexBlocksUsed_ = 0;
};

}  // namespace platform
