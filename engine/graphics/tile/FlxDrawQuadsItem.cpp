#include "engine/graphics/tile/FlxDrawQuadsItem.h"

#include "engine/core/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/math/FlxRect.h"
#include "platform/display/Sprite.h"

namespace flixel::graphics::tile {

void FlxDrawQuadsItem::reset() {
    FlxDrawBaseItem::reset();
    nextTyped = nullptr;
    rects.clear();
    transforms.clear();
    alphas.clear();
    if (colorMultipliers) colorMultipliers->clear();
    if (colorOffsets) colorOffsets->clear();
}

void FlxDrawQuadsItem::dispose() {
    FlxDrawBaseItem::dispose();
    nextTyped = nullptr;
    rects = {};
    transforms = {};
    alphas = {};
    colorMultipliers.reset();
    colorOffsets.reset();
}

void FlxDrawQuadsItem::addQuad(const frames::FlxFrame& frame, const platform::Matrix& matrix,
                               const platform::ColorTransform* transform) {
    const math::FlxRect& r = *frame.get_frame();
    rects.insert(rects.end(), {r.x, r.y, r.width, r.height});
    transforms.insert(transforms.end(), {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty});
    const double alpha = transform ? transform->alphaMultiplier : 1.0;
    alphas.insert(alphas.end(), {alpha, alpha, alpha, alpha});
    if (!colored && !hasColorOffsets) return;
    if (!colorMultipliers) colorMultipliers.emplace();
    if (!colorOffsets) colorOffsets.emplace();
    // The alpha multiplier reaches the shader through `alphas` alone, hence the constant 1.
    for (int corner = 0; corner < VERTICES_PER_QUAD; ++corner) {
        if (transform) {
            colorMultipliers->insert(colorMultipliers->end(), {transform->redMultiplier, transform->greenMultiplier,
                                                               transform->blueMultiplier, 1.0});
            colorOffsets->insert(colorOffsets->end(), {transform->redOffset, transform->greenOffset,
                                                       transform->blueOffset, transform->alphaOffset});
        } else {
            colorMultipliers->insert(colorMultipliers->end(), {1.0, 1.0, 1.0, 1.0});
            colorOffsets->insert(colorOffsets->end(), {0.0, 0.0, 0.0, 0.0});
        }
    }
}

void FlxDrawQuadsItem::render(FlxCamera& camera) {
    if (rects.empty() || !graphics) return;
    std::shared_ptr<FlxGraphicsShader> fill = shader ? shader : graphics->shader;
    if (!fill) return;
    fill->bitmap.input = graphics->bitmap;
    fill->bitmap.filter = (camera.antialiasing || antialiasing) ? platform::Context3DTextureFilter::LINEAR
                                                                 : platform::Context3DTextureFilter::NEAREST;
    // Assignment keeps the parameter's storage, so a warm frame allocates nothing here.
    if (fill->alpha) fill->alpha->value = alphas;
    const bool hasColorTransform = colored || hasColorOffsets;
    if (hasColorTransform) {
        if (fill->colorMultiplier && colorMultipliers) fill->colorMultiplier->value = *colorMultipliers;
        if (fill->colorOffset && colorOffsets) fill->colorOffset->value = *colorOffsets;
    } else {
        // The shader is shared by every batch of its graphic: an uncoloured batch must not carry
        // (and upload) the colour lists another batch left in it.
        if (fill->colorMultiplier) fill->colorMultiplier->value.clear();
        if (fill->colorOffset) fill->colorOffset->value.clear();
    }
    setParameterValue(fill->hasTransform, true);
    setParameterValue(fill->hasColorTransform, hasColorTransform);

    platform::Graphics& g = camera.canvas->graphics;
    g.overrideBlendMode(blend);
    g.beginShaderFill(fill);
    g.drawQuads(rects, {}, transforms);
    ++drawCalls;
}

void FlxDrawQuadsItem::setParameterValue(platform::ShaderParameter<bool>* parameter, bool value) {
    if (!parameter) return;
    if (parameter->value.empty()) parameter->value.resize(1);
    parameter->value[0] = value;
}

}  // namespace flixel::graphics::tile
