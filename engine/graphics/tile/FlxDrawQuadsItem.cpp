#include "engine/graphics/tile/FlxDrawQuadsItem.h"

#include "engine/core/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/math/FlxRect.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

namespace flixel::graphics::tile {

void FlxDrawQuadsItem::reset() {
    FlxDrawBaseItem::reset();
    nextTyped = nullptr;
    vertices.clear();
}

void FlxDrawQuadsItem::dispose() {
    FlxDrawBaseItem::dispose();
    nextTyped = nullptr;
    vertices = {};
}

void FlxDrawQuadsItem::addQuad(const frames::FlxFrame& frame, const platform::Matrix& matrix,
                               const platform::ColorTransform* transform) {
    const math::FlxRect& r = *frame.get_frame();
    if (vertices.empty()) {
        const FlxGraphic* graphic = graphics ? graphics.get() : frame.parent.get();
        const platform::BitmapData* bitmap = graphic ? graphic->bitmap.get() : nullptr;
        textureWidth_ = bitmap && bitmap->width() > 0 ? bitmap->width() : 1;
        textureHeight_ = bitmap && bitmap->height() > 0 ? bitmap->height() : 1;
    }
    const int32_t k = vertexFloats();
    const size_t at = vertices.size();
    vertices.resize(at + static_cast<size_t>(VERTICES_PER_QUAD * k));
    float* p = vertices.data() + at;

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
    const auto writeCorner = [alpha](float* q, const double (&c)[4]) {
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
    const float colour[7] = {
        static_cast<float>(transform ? transform->redMultiplier : 1.0),
        static_cast<float>(transform ? transform->greenMultiplier : 1.0),
        static_cast<float>(transform ? transform->blueMultiplier : 1.0),
        static_cast<float>(transform ? transform->redOffset : 0.0),
        static_cast<float>(transform ? transform->greenOffset : 0.0),
        static_cast<float>(transform ? transform->blueOffset : 0.0),
        static_cast<float>(transform ? transform->alphaOffset : 0.0)};
    for (const auto& c : corners) {
        writeCorner(p, c);
        for (int i = 0; i < 7; ++i) p[5 + i] = colour[i];
        p += COLORED_FLOATS;
    }
}

void FlxDrawQuadsItem::render(FlxCamera& camera) {
    if (vertices.empty() || !graphics) return;
    std::shared_ptr<FlxGraphicsShader> fill = shader ? shader : graphics->shader;
    if (!fill) return;
    fill->bitmap.input = graphics->bitmap;
    fill->bitmap.filter = (camera.antialiasing || antialiasing) ? platform::Context3DTextureFilter::LINEAR
                                                                : platform::Context3DTextureFilter::NEAREST;
    // The per-corner values travel in the vertices. The shader is shared by every batch of its
    // graphic: its own lists stay empty, so the fill captures (and uploads) none of them.
    for (platform::ShaderParameter<double>* list : {fill->alpha, fill->colorMultiplier, fill->colorOffset})
        if (list) list->value.clear();
    const bool hasColorTransform = colored || hasColorOffsets;
    setParameterValue(fill->hasTransform, true);
    setParameterValue(fill->hasColorTransform, hasColorTransform);

    platform::QuadVertexLayout layout;
    layout.floats = static_cast<uint32_t>(vertexFloats());
    layout.feeds[0] = {fill->alphaIndex, 4, 1};
    if (hasColorTransform) {
        layout.feeds[1] = {fill->colorMultiplierIndex, 5, 3};
        layout.feeds[2] = {fill->colorOffsetIndex, 8, 4};
    }
    platform::Graphics& g = camera.canvas->graphics;
    g.overrideBlendMode(blend);
    g.beginShaderFill(fill);
    g.drawQuadVertices(vertices, layout);
    ++drawCalls;
}

void FlxDrawQuadsItem::setParameterValue(platform::ShaderParameter<bool>* parameter, bool value) {
    if (!parameter) return;
    if (parameter->value.empty()) parameter->value.resize(1);
    parameter->value[0] = value;
}

}  // namespace flixel::graphics::tile
