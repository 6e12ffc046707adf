/*
 * Draws a three-texel bitmap through the default tile shader on a headless GL stage and compares
 * the pixels read back with worked colours. In each test draw() fills the shader's parameters and
 * records one quad on the canvas, and only then does headless.render() produce the pixels. At 16
 * times scale the texels span x 0 to 15, 16 to 31 and 32 to 47, so samples at 8, 24 and 40 fall
 * mid-texel.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "platform/app/HeadlessStage.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

using flixel::graphics::tile::FlxGraphicsShader;

namespace {

// Checks the four 8-bit channels one by one, so rounding may move each a little: 0x80 against 0x7F
// passes, though as whole words the colours could differ widely.
bool near(uint32_t got, uint32_t want, int tolerance = 3) {
    for (int shift = 0; shift < 32; shift += 8) {
        int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

// The default shader on a real GL context: a 3x1 bitmap drawn 16 times larger over black.
struct ShaderRender : ::testing::Test {
    platform::HeadlessStage headless{64, 16};
    std::shared_ptr<platform::BitmapData> bitmap = std::make_shared<platform::BitmapData>(3, 1, true, 0);
    std::shared_ptr<FlxGraphicsShader> shader = std::make_shared<FlxGraphicsShader>();
    std::shared_ptr<platform::Sprite> canvas = std::make_shared<platform::Sprite>();

    ShaderRender() {
        bitmap->setPixel32(0, 0, 0xFF00FF00u);  // opaque green
        bitmap->setPixel32(1, 0, 0x800000FFu);  // half-transparent blue
        bitmap->setPixel32(2, 0, 0x00000000u);  // transparent
        headless.stage().addChild(canvas);
    }

    void draw(double alpha, bool colored, std::vector<double> mult, std::vector<double> off) {
        shader->bitmap.input = bitmap;
        // One alpha for each of the quad's four corners.
        shader->alpha->value.assign(4, alpha);
        shader->colorMultiplier->value.clear();
        shader->colorOffset->value.clear();
        // The lists hold one set per corner, so four values become sixteen; they are cleared first
        // because insert() only appends.
        for (int corner = 0; corner < 4; ++corner) {
            shader->colorMultiplier->value.insert(shader->colorMultiplier->value.end(), mult.begin(),
                                                  mult.end());
            shader->colorOffset->value.insert(shader->colorOffset->value.end(), off.begin(), off.end());
        }
        shader->hasTransform->value = {true};
        shader->hasColorTransform->value = {colored};
        canvas->graphics.beginShaderFill(shader);
        canvas->graphics.drawQuads({0, 0, 3, 1}, {}, std::vector<double>{16, 0, 0, 16, 0, 0});
    }
};

}  // namespace

TEST_F(ShaderRender, VertexAlphaScalesThePremultipliedTexel) {
    draw(0.5, false, {1, 1, 1, 1}, {0, 0, 0, 0});
    auto px = headless.render();
    EXPECT_TRUE(near(headless.pixel(px, 8, 8), 0xFF008000u)) << std::hex << headless.pixel(px, 8, 8);
    // Premultiplied, the blue is already 0x80, and the vertex alpha of 0.5 halves it to 0x40.
    EXPECT_TRUE(near(headless.pixel(px, 24, 8), 0xFF000040u)) << std::hex << headless.pixel(px, 24, 8);
}

TEST_F(ShaderRender, RedOffsetFillsRedOnVisibleTexelsOnly) {
    draw(1.0, true, {1, 1, 1, 1}, {255, 0, 0, 0});
    auto px = headless.render();
    EXPECT_TRUE(near(headless.pixel(px, 8, 8), 0xFFFFFF00u)) << std::hex << headless.pixel(px, 8, 8);
    // Half-transparent blue becomes straight (1, 0, 1) at alpha 0.5, over black.
    EXPECT_TRUE(near(headless.pixel(px, 24, 8), 0xFF800080u)) << std::hex << headless.pixel(px, 24, 8);
    // The offset must not show where the texel's alpha is zero, so the black behind stays.
    EXPECT_TRUE(near(headless.pixel(px, 40, 8), 0xFF000000u)) << std::hex << headless.pixel(px, 40, 8);
}

TEST_F(ShaderRender, AlphaMultiplierTakesPart) {
    draw(1.0, true, {1, 1, 1, 0.5}, {0, 0, 0, 0});
    auto px = headless.render();
    EXPECT_TRUE(near(headless.pixel(px, 8, 8), 0xFF008000u)) << std::hex << headless.pixel(px, 8, 8);
}
