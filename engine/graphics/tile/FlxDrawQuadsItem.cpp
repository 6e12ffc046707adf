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

namespace {

// Grows the list by n values and returns where they go (no per-value capacity checks).
inline double* extend(std::vector<double>& list, size_t n) {
    const size_t at = list.size();
    list.resize(at + n);
    return list.data() + at;
}

}  // namespace

void FlxDrawQuadsItem::addQuad(const frames::FlxFrame& frame, const platform::Matrix& matrix,
                               const platform::ColorTransform* transform) {
    const math::FlxRect& r = *frame.get_frame();
    double* p = extend(rects, 4);
    p[0] = r.x;
    p[1] = r.y;
    p[2] = r.width;
    p[3] = r.height;
    p = extend(transforms, 6);
    p[0] = matrix.a;
    p[1] = matrix.b;
    p[2] = matrix.c;
    p[3] = matrix.d;
    p[4] = matrix.tx;
    p[5] = matrix.ty;
    const double alpha = transform ? transform->alphaMultiplier : 1.0;
    p = extend(alphas, VERTICES_PER_QUAD);
    for (int corner = 0; corner < VERTICES_PER_QUAD; ++corner) p[corner] = alpha;
    if (!colored && !hasColorOffsets) return;
    if (!colorMultipliers) colorMultipliers.emplace();
    if (!colorOffsets) colorOffsets.emplace();
    // The alpha multiplier reaches the shader through `alphas` alone, hence the constant 1.
    const double m[4] = {transform ? transform->redMultiplier : 1.0,
                         transform ? transform->greenMultiplier : 1.0,
                         transform ? transform->blueMultiplier : 1.0, 1.0};
    const double o[4] = {transform ? transform->redOffset : 0.0, transform ? transform->greenOffset : 0.0,
                         transform ? transform->blueOffset : 0.0, transform ? transform->alphaOffset : 0.0};
    double* pm = extend(*colorMultipliers, 4 * VERTICES_PER_QUAD);
    double* po = extend(*colorOffsets, 4 * VERTICES_PER_QUAD);
    for (int corner = 0; corner < VERTICES_PER_QUAD; ++corner)
        for (int k = 0; k < 4; ++k) {
            pm[corner * 4 + k] = m[k];
            po[corner * 4 + k] = o[k];
        }
}

void FlxDrawQuadsItem::render(FlxCamera& camera) {
    if (rects.empty() || !graphics) return;
    std::shared_ptr<FlxGraphicsShader> fill = shader ? shader : graphics->shader;
    if (!fill) return;
    fill->bitmap.input = graphics->bitmap;
    fill->bitmap.filter = (camera.antialiasing || antialiasing) ? platform::Context3DTextureFilter::LINEAR
                                                                : platform::Context3DTextureFilter::NEAREST;
    // The lists reach the shader by swapping, not copying: the canvas copies the shader's values
    // when the fill begins, and swapping back afterwards returns the batch its lists and the
    // shader its storage, so a warm frame neither copies nor allocates here. The shader's own
    // lists hold no batch's values after the fill.
    std::vector<double>* swapped[3] = {};
    std::vector<double>* lists[3] = {};
    int count = 0;
    auto lend = [&](platform::ShaderParameter<double>* parameter, std::vector<double>* list) {
        if (!parameter || !list) return;
        std::swap(parameter->value, *list);
        swapped[count] = &parameter->value;
        lists[count++] = list;
    };
    lend(fill->alpha, &alphas);
    const bool hasColorTransform = colored || hasColorOffsets;
    if (hasColorTransform) {
        lend(fill->colorMultiplier, colorMultipliers ? &*colorMultipliers : nullptr);
        lend(fill->colorOffset, colorOffsets ? &*colorOffsets : nullptr);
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
    for (int i = 0; i < count; ++i) {
        std::swap(*swapped[i], *lists[i]);
        swapped[i]->clear();
    }
    g.drawQuads(rects, {}, transforms);
    ++drawCalls;
}

void FlxDrawQuadsItem::setParameterValue(platform::ShaderParameter<bool>* parameter, bool value) {
    if (!parameter) return;
    if (parameter->value.empty()) parameter->value.resize(1);
    parameter->value[0] = value;
}

}  // namespace flixel::graphics::tile
