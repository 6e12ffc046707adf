#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxColorTransformUtil.h"
#include "platform/display/GraphicsCommand.h"
#include "platform/display/ShaderParameter.h"

namespace flixel::graphics::tile {

class FlxGraphicsShader;

// A batch of textured quads of one graphic, drawn with one shader fill and one quad draw. Each quad
// is written once, as the four vertices the renderer uploads: per vertex x, y (canvas space), u, v
// (0..1 of the graphic's bitmap) and the alpha multiplier, then, when the batch is coloured, the
// red, green and blue multipliers, and when it carries offsets, the four colour offsets. A batch
// of tinted quads without offsets (the usual tint) leaves the offsets out: a third less to write
// and upload. The list goes to the canvas by swapping (Graphics::drawQuadVertices), so after
// render() the batch holds an empty list.
class FlxDrawQuadsItem : public FlxDrawBaseItem {
public:
    static constexpr int32_t VERTICES_PER_QUAD = 4;
    static constexpr int32_t PLAIN_FLOATS = 5;     // x, y, u, v, alpha
    static constexpr int32_t TINTED_FLOATS = 8;    // and rgb multipliers
    static constexpr int32_t COLORED_FLOATS = 12;  // and rgba offsets

    FlxDrawQuadsItem* nextTyped = nullptr;
    std::shared_ptr<FlxGraphicsShader> shader;
    platform::QuadVertexList vertices;

    // Floats per vertex, by the colour the batch carries.
    int32_t vertexFloats() const {
        return hasColorOffsets ? COLORED_FLOATS : colored ? TINTED_FLOATS : PLAIN_FLOATS;
    }
    int32_t numQuads() const {
        return static_cast<int32_t>(vertices.size() / (VERTICES_PER_QUAD * vertexFloats()));
    }
    int32_t get_numVertices() const override { return numQuads() * VERTICES_PER_QUAD; }
    int32_t get_numTriangles() const override { return numQuads() * 2; }

    FlxDrawQuadsItem() { type = FlxDrawItemType::TILES; }

    void reset() override;
    void dispose() override;
    void render(FlxCamera& camera) override;
    void addQuad(const frames::FlxFrame& frame, const platform::Matrix& matrix,
                 const platform::ColorTransform* transform) override;
    // addQuad in line, for the camera, with the frame's rectangle (frame.get_frame()) read by the caller.
    inline void appendQuad(const frames::FlxFrame& frame, const math::FlxRect& rect,
                           const platform::Matrix& matrix, const platform::ColorTransform* transform);

private:
    // The size of the bitmap the uvs divide by, taken at the batch's first quad.
    double textureWidth_ = 1, textureHeight_ = 1;
    void takeTextureSize(const frames::FlxFrame& frame);
    // Widens a tinted batch's vertices to the form with offsets, for a quad that has some (the
    // camera batches those apart; a caller adding quads itself may mix them).
    void takeColorOffsets();

    // A one-element boolean value; a missing parameter (a custom shader without it) is skipped.
    static void setParameterValue(platform::ShaderParameter<bool>* parameter, bool value);
};

inline void FlxDrawQuadsItem::appendQuad(const frames::FlxFrame& frame, const math::FlxRect& r,
                                         const platform::Matrix& matrix,
                                         const platform::ColorTransform* transform) {
    if (vertices.empty()) takeTextureSize(frame);
    if (colored && !hasColorOffsets && transform && util::FlxColorTransformUtil::hasRGBAOffsets(*transform))
        takeColorOffsets();
    const int32_t k = vertexFloats();
    float* p = vertices.append(static_cast<size_t>(VERTICES_PER_QUAD * k));

    // Corners top-left, top-right, bottom-right, bottom-left of the frame's rectangle, through the
    // matrix; each value is worked out in double and rounded once.
    const platform::Matrix& m = matrix;
    const double w = r.width, h = r.height;
    const double aw = m.a * w, bw = m.b * w, ch = m.c * h, dh = m.d * h;
    const double u0 = r.x / textureWidth_, u1 = (r.x + w) / textureWidth_;
    const double v0 = r.y / textureHeight_, v1 = (r.y + h) / textureHeight_;
    const double corners[VERTICES_PER_QUAD][4] = {{m.tx, m.ty, u0, v0},
                                                  {aw + m.tx, bw + m.ty, u1, v0},
                                                  {aw + ch + m.tx, bw + dh + m.ty, u1, v1},
                                                  {ch + m.tx, dh + m.ty, u0, v1}};
    const float alpha = static_cast<float>(transform ? transform->alphaMultiplier : 1.0);
    // Position, texture coordinate and alpha: the first five floats of either vertex form.
    const auto writeCorner = [alpha](float* q, const double(&c)[4]) {
        q[0] = static_cast<float>(c[0]);
        q[1] = static_cast<float>(c[1]);
        q[2] = static_cast<float>(c[2]);
        q[3] = static_cast<float>(c[3]);
        q[4] = alpha;
    };
    if (k == PLAIN_FLOATS) {
        for (const auto& c : corners) {
            writeCorner(p, c);
            p += PLAIN_FLOATS;
        }
        return;
    }
    // The alpha multiplier reaches the shader as the vertex alpha alone; the multipliers' fourth
    // value is the constant 1.
    const float colour[7] = {static_cast<float>(transform ? transform->redMultiplier : 1.0),
                             static_cast<float>(transform ? transform->greenMultiplier : 1.0),
                             static_cast<float>(transform ? transform->blueMultiplier : 1.0),
                             static_cast<float>(transform ? transform->redOffset : 0.0),
                             static_cast<float>(transform ? transform->greenOffset : 0.0),
                             static_cast<float>(transform ? transform->blueOffset : 0.0),
                             static_cast<float>(transform ? transform->alphaOffset : 0.0)};
    for (const auto& c : corners) {
        writeCorner(p, c);
        for (int i = 0; i < k - PLAIN_FLOATS; ++i) p[5 + i] = colour[i];
        p += k;
    }
}

}  // namespace flixel::graphics::tile
