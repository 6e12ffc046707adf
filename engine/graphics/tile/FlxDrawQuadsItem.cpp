/*
 * Collects quads as packed vertices and hands them to the camera's canvas as one shader-filled
 * draw. The first quad fixes the texture size that later uvs are divided by, and the colour flags
 * fix the vertex stride, so graphic and flags must be settled before quads are added. A tinted
 * batch can still widen midway, when a quad with offsets arrives.
 */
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

// The batch's own graphic wins over the frame's parent. A missing or zero-sized bitmap counts as 1
// by 1, which keeps the uv division defined.
void FlxDrawQuadsItem::takeTextureSize(const frames::FlxFrame& frame) {
    const FlxGraphic* graphic = graphics ? graphics.get() : frame.parent.get();
    const platform::BitmapData* bitmap = graphic ? graphic->bitmap.get() : nullptr;
    textureWidth_ = bitmap && bitmap->width() > 0 ? bitmap->width() : 1;
    textureHeight_ = bitmap && bitmap->height() > 0 ? bitmap->height() : 1;
}

void FlxDrawQuadsItem::takeColorOffsets() {
    const size_t corners = vertices.size() / TINTED_FLOATS;
    hasColorOffsets = true;
    // Two tinted quads are 8 corners of 8 floats: 64 floats grow by 8 * 4 to 96, and the last
    // corner moves from float 56 to float 84.
    vertices.append(corners * (COLORED_FLOATS - TINTED_FLOATS));
    // From the last corner back, so no corner is overwritten before it moved.
    float* v = vertices.data();
    for (size_t i = corners; i-- > 0;) {
        float* from = v + i * TINTED_FLOATS;
        float* to = v + i * COLORED_FLOATS;
        for (int j = TINTED_FLOATS; j < COLORED_FLOATS; ++j) to[j] = 0;
        // Source and target overlap, so the floats are copied from the last down: corner 1 goes
        // from 8..15 to 12..19, and an ascending copy would overwrite float 12 before reading it.
        for (int j = TINTED_FLOATS; j-- > 0;) to[j] = from[j];
    }
}

void FlxDrawQuadsItem::addQuad(const frames::FlxFrame& frame, const platform::Matrix& matrix,
                               const platform::ColorTransform* transform) {
    appendQuad(frame, *frame.get_frame(), matrix, transform);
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
    // Without this switch the default fragment code returns the bare texel, and even the vertex
    // alpha would be ignored.
    setParameterValue(fill->hasTransform, true);
    setParameterValue(fill->hasColorTransform, hasColorTransform);

    platform::QuadVertexLayout layout;
    layout.floats = static_cast<uint32_t>(vertexFloats());
    layout.feeds[0] = {fill->alphaIndex, 4, 1};
    if (hasColorTransform) layout.feeds[1] = {fill->colorMultiplierIndex, 5, 3};
    if (hasColorOffsets) {
        layout.feeds[2] = {fill->colorOffsetIndex, 8, 4};
    } else if (hasColorTransform && fill->colorOffset) {
        // No offsets in the vertices: every vertex takes this one value.
        fill->colorOffset->value.assign(4, 0.0);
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
