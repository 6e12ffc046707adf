/*
 * Draws a tiny bitmap through shader fills on a 64x32 headless stage and checks pixels, draw calls
 * and the number of live shader programs. The fixture holds one bitmap, one shader and one canvas
 * sprite, and the tests add fills to the canvas. Parameter values and the bitmap input are
 * captured when a fill begins, so they have to be set on the shader before beginShaderFill; the
 * drawing itself waits for render. Quads come either as rectangles with transforms and per-corner
 * parameter lists, or as ready-made vertices with a layout, and both forms must give the same
 * picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PixelMatchers.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "platform/Trace.h"
#include "platform/app/HeadlessStage.h"
#include "platform/display/BitmapData.h"
#include "platform/display/GraphicsShader.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

// A 2x1 bitmap, left texel red, right texel half-transparent blue, each drawn 16x16 on screen.
struct QuadFixture : ::testing::Test {
    // Declared first, so it exists before the bitmap, shader and canvas are made, and the
    // fixture's own references to those are released before it is destroyed.
    HeadlessStage headless{64, 32};
    std::shared_ptr<BitmapData> bitmap = std::make_shared<BitmapData>(2, 1, true, 0);
    // Uses the engine's own sources, so the tests depend on the parameter names declared there.
    std::shared_ptr<GraphicsShader> shader =
        std::make_shared<GraphicsShader>(flixel::graphics::tile::FlxGraphicsShader::defaultVertexSource(),
                                         flixel::graphics::tile::FlxGraphicsShader::defaultFragmentSource());
    std::shared_ptr<Sprite> canvas = std::make_shared<Sprite>();

    // Puts the canvas on the stage once, so a test only has to add commands to its graphics and
    // render.
    QuadFixture() {
        bitmap->setPixel32(0, 0, 0xFFFF0000);
        bitmap->setPixel32(1, 0, 0x800000FF);
        headless.stage().addChild(canvas);
    }

    // One quad of the whole bitmap scaled 16 times at (x, 0), with batch-style parameter values.
    void drawQuad(double x, double alpha, bool colored, const std::vector<double>& multiplier,
                  const std::vector<double>& offset, Context3DTextureFilter filter) {
        shader->bitmap.input = bitmap;
        shader->bitmap.filter = filter;
        // One value for each corner of the quad.
        shader->parameter<double>("alpha").value.assign(4, alpha);
        if (colored) {
            auto& m = shader->parameter<double>("colorMultiplier").value;
            auto& o = shader->parameter<double>("colorOffset").value;
            // The lists keep their contents between calls. Without clearing, a second coloured
            // quad would append after the first one's values and still read the old ones.
            m.clear();
            o.clear();
            for (int corner = 0; corner < 4; ++corner) {
                // Four components for each of four corners, 16 numbers per list.
                m.insert(m.end(), multiplier.begin(), multiplier.end());
                o.insert(o.end(), offset.begin(), offset.end());
            }
        }
        shader->parameter<bool>("hasTransform").value = {true};
        shader->parameter<bool>("hasColorTransform").value = {colored};
        // Must come after the assignments above, because the fill takes the values as they are
        // now.
        canvas->graphics.beginShaderFill(shader);
        // The transform scales the 2x1 rectangle by 16 and moves it to x, so it covers 32x16
        // pixels: the left texel from x to x + 16, the right one from there to x + 32.
        canvas->graphics.drawQuads({0, 0, 2, 1}, {}, std::vector<double>{16, 0, 0, 16, x, 0});
    }
};

TEST_F(QuadFixture, ShaderDeclaresTheEngineParametersAndTheBitmapInput) {
    // An assertion that stops the test, since the next check dereferences the pointer.
    ASSERT_NE(shader->findParameter("alpha"), nullptr);
    EXPECT_TRUE(shader->findParameter("alpha")->isAttribute);
    EXPECT_EQ(shader->findParameter("colorMultiplier")->components(), 4);
    EXPECT_FALSE(shader->findParameter("hasColorTransform")->isAttribute);
    EXPECT_NE(shader->findParameter("hasTransform"), nullptr);
    // The kit's own attribute is in use but is not offered as a parameter.
    EXPECT_EQ(shader->findParameter("openfl_Alpha"), nullptr);
    // Compares addresses: the member and the input found by name must be one object, so that
    // setting either sets both.
    EXPECT_EQ(&shader->bitmap, &shader->input("bitmap"));
    // Asking for a parameter with the wrong value type throws instead of giving a mistyped view of
    // it.
    EXPECT_THROW(shader->parameter<int32_t>("alpha"), Error);
}

TEST_F(QuadFixture, PerVertexAlphaHalvesThePremultipliedTexel) {
    drawQuad(0, 0.5, false, {}, {}, Context3DTextureFilter::NEAREST);
    auto px = headless.render();
    // Over the black stage: red at half strength, and the half-transparent blue at a quarter.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 8, 8), 0xFF800000));
    // The texel's alpha 0x80 times 0.5 leaves a blue of 0x40 over black.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 24, 8), 0xFF000040));
    // The quad ends at x = 32, so this is bare stage.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 40, 8), 0xFF000000));
}

TEST_F(QuadFixture, ColourOffsetAppliesToStraightColourAndLeavesTransparentTexelsAlone) {
    // Replaces the half-transparent blue with a fully transparent texel, the case where the offset
    // must add nothing.
    bitmap->setPixel32(1, 0, 0x00000000);
    // An offset of 255 on green turns the red texel yellow. The transparent texel gets the same
    // offset and would turn green if it were not left out.
    drawQuad(0, 1.0, true, {1, 1, 1, 1}, {0, 255, 0, 0}, Context3DTextureFilter::NEAREST);
    auto px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 8, 8), 0xFFFFFF00));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 24, 8), 0xFF000000));
}

TEST_F(QuadFixture, ColourMultiplierScalesChannels) {
    bitmap->setPixel32(0, 0, 0xFFFFFFFF);
    // White times 0.5, 0 and 1 gives 0x80, 0x00 and 0xFF, so a swap of channels would show.
    drawQuad(0, 1.0, true, {0.5, 0, 1, 1}, {0, 0, 0, 0}, Context3DTextureFilter::NEAREST);
    auto px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 8, 8), 0xFF8000FF));
}

TEST_F(QuadFixture, NearestFilterKeepsTexelEdgesLinearBlendsThem) {
    bitmap->setPixel32(0, 0, 0xFF000000);
    bitmap->setPixel32(1, 0, 0xFFFFFFFF);
    drawQuad(0, 1.0, false, {}, {}, Context3DTextureFilter::NEAREST);
    // The same shader and bitmap with only the filter changed, so the filter has to belong to the
    // fill.
    drawQuad(32, 1.0, false, {}, {}, Context3DTextureFilter::LINEAR);
    auto px = headless.render();
    // Nearest: hard edge at x = 16.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 14, 8), 0xFF000000));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 17, 8), 0xFFFFFFFF));
    // Linear: a ramp between the texel centres (x = 8 and x = 24 within the quad).
    uint32_t mid = headless.pixel(px, 32 + 16, 8);
    // The pixel centre is 16.5 into the quad, (16.5 - 8) / 16 or about 0.53 of the way from black
    // to white, which is near 135.
    int red = static_cast<int>((mid >> 16) & 0xFF);
    EXPECT_GT(red, 100);
    EXPECT_LT(red, 160);
    uint32_t quarter = headless.pixel(px, 32 + 12, 8);
    // At 12.5 into the quad the ramp has reached only about 0.28, so it must be darker than the
    // middle.
    EXPECT_LT(static_cast<int>((quarter >> 16) & 0xFF), red);
}

TEST_F(QuadFixture, ValuesAreCapturedWhenTheFillBegins) {
    // One shader object, two fills with different alpha: each fill keeps its own values.
    drawQuad(0, 1.0, false, {}, {}, Context3DTextureFilter::NEAREST);
    drawQuad(32, 0.5, false, {}, {}, Context3DTextureFilter::NEAREST);
    // Changed after both fills have begun but before anything is rendered. If the values were read
    // at draw time, both quads would be invisible, or have no bitmap once the input is reset.
    shader->parameter<double>("alpha").value.assign(4, 0.0);
    shader->bitmap.input.reset();
    auto px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 8, 8), 0xFFFF0000));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 40, 8), 0xFF800000));
}

TEST_F(QuadFixture, PerCornerValuesFollowQuadOrder) {
    bitmap->setPixel32(0, 0, 0xFFFFFFFF);
    // Both texels are white, so the red channel read below shows the alpha alone.
    bitmap->setPixel32(1, 0, 0xFFFFFFFF);
    shader->bitmap.input = bitmap;
    // Top-left, top-right, bottom-right, bottom-left: opaque at the top, transparent at the bottom.
    shader->parameter<double>("alpha").value = {1, 1, 0, 0};
    shader->parameter<bool>("hasTransform").value = {true};
    shader->parameter<bool>("hasColorTransform").value = {false};
    canvas->graphics.beginShaderFill(shader);
    // Scaled by 32 in height to fill the whole stage: row 1 then has an alpha of about 0.95, or
    // 243, and row 30 about 0.05, or 12.
    canvas->graphics.drawQuads({0, 0, 2, 1}, {}, std::vector<double>{16, 0, 0, 32, 0, 0});
    auto px = headless.render();
    int top = static_cast<int>((headless.pixel(px, 16, 1) >> 16) & 0xFF);
    int bottom = static_cast<int>((headless.pixel(px, 16, 30) >> 16) & 0xFF);
    EXPECT_GT(top, 230);
    EXPECT_LT(bottom, 25);
}

TEST_F(QuadFixture, ABrokenShaderIsReportedOnceAndDrawsNothing) {
    std::vector<std::string> lines;
    // The sink writes to the local vector by reference, so it has to be removed before the vector
    // goes out of scope.
    setTraceSink([&](const std::string& line) { lines.push_back(line); });
    auto broken =
        std::make_shared<GraphicsShader>("", "#pragma header\nvoid main(void) { gl_FragColor = nope; }\n");
    broken->bitmap.input = bitmap;
    // Two frames with the same shader: the failed compile must be remembered, or the second frame
    // would report it again.
    for (int i = 0; i < 2; ++i) {
        canvas->graphics.clear();
        canvas->graphics.beginShaderFill(broken);
        canvas->graphics.drawQuads({0, 0, 2, 1}, {}, std::vector<double>{16, 0, 0, 16, 0, 0});
        auto px = headless.render();
        EXPECT_TRUE(pixelNear(headless.pixel(px, 8, 8), 0xFF000000));
    }
    setTraceSink(nullptr);
    // Stops here unless there is exactly one message, since the next check reads the first.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Could not compile the fragment shader"), std::string::npos);
}

TEST_F(QuadFixture, SourcesWrittenForGlesCompile) {
    std::vector<std::string> lines;
    setTraceSink([&](const std::string& line) { lines.push_back(line); });
    auto shader = std::make_shared<GraphicsShader>(
        "",
        "#pragma header\nprecision mediump float;\nuniform lowp float amount;\n"
        "void main(void) { highp vec4 c = texture2D(bitmap, openfl_TextureCoordv); gl_FragColor = c * "
        "amount; }\n");
    shader->bitmap.input = bitmap;
    shader->parameter<double>("amount").value = {0.5};
    canvas->graphics.beginShaderFill(shader);
    canvas->graphics.drawQuads({0, 0, 2, 1}, {}, std::vector<double>{16, 0, 0, 16, 0, 0});
    auto px = headless.render();
    setTraceSink(nullptr);
    // The streamed message is evaluated only when the expectation fails, that is when there is a
    // first entry to read.
    EXPECT_TRUE(lines.empty()) << lines[0];
    // Red times the amount of 0.5, so the uniform with a precision qualifier still took its value.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 8, 8), 0xFF800000));
}

TEST_F(QuadFixture, ShaderObjectsOfTheSameSourcesShareOneProgramAndEachKeepsItsOwnUniforms) {
    const std::string fragment =
        "#pragma header\nuniform float amount;\n"
        "void main(void) { gl_FragColor = vec4(amount, 0.0, 0.0, 1.0); }\n";
    auto a = std::make_shared<GraphicsShader>("", fragment);
    auto b = std::make_shared<GraphicsShader>("", fragment);
    // Differs only by a trailing comment, yet counts as another program: sharing depends on the
    // source text, not on what the code does.
    auto other = std::make_shared<GraphicsShader>("", fragment + "// another program\n");
    // Draws a 16x16 square at x with each shader in turn; empty values are not captured.
    auto frame = [&](std::vector<std::pair<std::shared_ptr<GraphicsShader>, std::vector<double>>> fills) {
        // Drops the fills of the previous frame, so each call shows only its own squares.
        canvas->graphics.clear();
        double x = 0;
        for (auto& [shader, amount] : fills) {
            shader->bitmap.input = bitmap;
            // Replaces the list even when amount is empty, so a value given in an earlier frame is
            // not captured again.
            shader->parameter<double>("amount").value = amount;
            canvas->graphics.beginShaderFill(shader);
            // The 2x1 rectangle scaled by 8 and 16 becomes a 16x16 square.
            canvas->graphics.drawQuads({0, 0, 2, 1}, {}, std::vector<double>{8, 0, 0, 16, x, 0});
            x += 16;
        }
        return headless.render();
    };
    auto red = [&](const std::vector<uint32_t>& px, int square) {
        // Reads the middle of the square: square 1 is sampled at x = 24.
        return static_cast<int>((headless.pixel(px, square * 16 + 8, 8) >> 16) & 0xFF);
    };

    // The second object has no value and follows one that set 1.0 in the same program, so a
    // uniform left over from the first would show up as red.
    auto px = frame({{a, {1.0}}, {b, {}}, {other, {0.5}}});
    // Three shader objects but two source texts. The fixture's own shader is not drawn in this
    // test and is not counted.
    EXPECT_EQ(headless.stage().shaderPrograms(), 2);
    EXPECT_EQ(red(px, 0), 255);
    EXPECT_EQ(red(px, 1), 0) << "b never set its value: it reads 0, not a's";
    EXPECT_NEAR(red(px, 2), 128, 1);
    // Later frames without values: each shader object still shows the value it set last.
    px = frame({{b, {0.5}}, {a, {}}, {b, {}}});
    EXPECT_NEAR(red(px, 0), 128, 1);
    EXPECT_EQ(red(px, 1), 255);
    EXPECT_NEAR(red(px, 2), 128, 1);

    // A program goes with the last shader object of its sources.
    canvas->graphics.clear();
    other.reset();
    a.reset();
    headless.render();
    // The second object still holds the program it shared with the first.
    EXPECT_EQ(headless.stage().shaderPrograms(), 1);
    b.reset();
    // No render comes between, so the program is given up as soon as its last shader object is
    // destroyed.
    EXPECT_EQ(headless.stage().shaderPrograms(), 0);
}

// Index of a parameter among the shader's (what a vertex layout's feed names).
int32_t parameterIndex(const Shader& shader, const char* name) {
    const auto& all = shader.parameters();
    // The result is a position in this shader's own list, so it must be used only with fills of
    // the same shader.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]->name == name) return static_cast<int32_t>(i);
    // No parameter has that name.
    return -1;
}

TEST_F(QuadFixture, VertexFormQuadsDrawAsTheirListForm) {
    bitmap->setPixel32(0, 0, 0xFFC08040);
    struct Case {
        double alpha;
        bool colored;
        std::vector<double> multiplier, offset;
        Context3DTextureFilter filter;
    } cases[] = {
        {1.0, false, {}, {}, Context3DTextureFilter::NEAREST},
        {0.4, false, {}, {}, Context3DTextureFilter::LINEAR},
        {0.7, true, {0.5, 2, 0.25, 1}, {10, -20, 30, 40}, Context3DTextureFilter::NEAREST},
    };
    for (const Case& c : cases) {
        canvas->graphics.clear();
        // Draws the reference picture and also leaves the bitmap, filter and both flags set on the
        // shader, which the second half relies on.
        drawQuad(5, c.alpha, c.colored, c.multiplier, c.offset, c.filter);
        const auto expected = headless.render();

        canvas->graphics.clear();
        // The lists are emptied so that only the vertex data can supply these values in the second
        // picture.
        shader->parameter<double>("alpha").value.clear();
        shader->parameter<double>("colorMultiplier").value.clear();
        shader->parameter<double>("colorOffset").value.clear();
        canvas->graphics.beginShaderFill(shader);
        QuadVertexLayout layout;
        // Each vertex holds x, y, u, v, one alpha, three multipliers and four offsets: 4 + 1 + 3 +
        // 4 = 12.
        layout.floats = 12;
        // A feed names the parameter, the position of its first float in the vertex and how many
        // floats it takes. Alpha follows the four floats of position and texture coordinates.
        layout.feeds[0] = {parameterIndex(*shader, "alpha"), 4, 1};
        // Only three of the four components are fed. The coloured case has 1 as its fourth
        // multiplier, so the list form matches.
        layout.feeds[1] = {parameterIndex(*shader, "colorMultiplier"), 5, 3};
        layout.feeds[2] = {parameterIndex(*shader, "colorOffset"), 8, 4};
        QuadVertexList list;
        // The corners that drawQuad's transform produces: x from 5 to 5 + 2 * 16 = 37 and y from 0
        // to 16, in the order top-left, top-right, bottom-right, bottom-left.
        const float corners[4][4] = {{5, 0, 0, 0}, {37, 0, 1, 0}, {37, 16, 1, 1}, {5, 16, 0, 1}};
        for (const auto& corner : corners) {
            list.insert(list.end(), corner, corner + 4);
            list.push_back(static_cast<float>(c.alpha));
            for (int k = 0; k < 3; ++k)
                list.push_back(c.colored ? static_cast<float>(c.multiplier[k]) : 1.0f);
            // Uncoloured cases get the neutral values, multiplier 1 and offset 0, so that every
            // vertex keeps the same length.
            for (int k = 0; k < 4; ++k) list.push_back(c.colored ? static_cast<float>(c.offset[k]) : 0.0f);
        }
        canvas->graphics.drawQuadVertices(list, layout);
        // Compares whole frames exactly, without a tolerance: both forms must reach the same
        // result, not merely a close one.
        EXPECT_EQ(headless.render(), expected) << c.alpha;
    }
}

TEST_F(QuadFixture, VertexFormQuadsBeyondTheFirstIndexStoreAreOneDrawCall) {
    // 4096 invisible quads, then one opaque white pixel for each of the stage's 64 x 32: the
    // shared indices must reach past what they first held.
    bitmap->setPixel32(0, 0, 0xFFFFFFFF);
    shader->bitmap.input = bitmap;
    shader->parameter<bool>("hasTransform").value = {true};
    shader->parameter<bool>("hasColorTransform").value = {false};
    shader->parameter<double>("alpha").value.clear();
    QuadVertexLayout layout;
    // Position, texture coordinates and alpha; this layout feeds no colour values.
    layout.floats = 5;
    layout.feeds[0] = {parameterIndex(*shader, "alpha"), 4, 1};
    QuadVertexList list;
    // 6144 quads in all, or 24576 vertices.
    for (int q = 0; q < 4096 + 64 * 32; ++q) {
        // Quads run row by row over the 64x32 stage and start again at the top every 2048. The
        // invisible ones cover it twice, so quad 4096 is back at (0, 0) and the opaque ones cover
        // each pixel once.
        const float x = static_cast<float>(q % 64), y = static_cast<float>((q / 64) % 32),
                    a = q < 4096 ? 0.0f : 1.0f;
        // Four corners of five floats. The u range ends at 0.5, so only the left texel, made white
        // above, is used.
        const float quad[20] = {x,     y,     0,    0, a, x + 1, y,     0.5f, 0, a,
                                x + 1, y + 1, 0.5f, 1, a, x,     y + 1, 0,    1, a};
        list.insert(list.end(), quad, quad + 20);
    }
    canvas->graphics.beginShaderFill(shader);
    canvas->graphics.drawQuadVertices(list, layout);
    const auto px = headless.render();
    EXPECT_EQ(headless.stage().lastDrawCalls(), 1);
    // Every pixel belongs to exactly one opaque quad, so a quad lost or drawn with wrong indices
    // would leave the count short of 2048.
    EXPECT_EQ(std::count(px.begin(), px.end(), 0xFFFFFFFFu), 64 * 32);
}

TEST_F(QuadFixture, ManyQuadsOfOneFillAreOneDrawCall) {
    shader->bitmap.input = bitmap;
    // Four corners for each of 50 quads, 200 values in one list.
    shader->parameter<double>("alpha").value.assign(4 * 50, 1.0);
    shader->parameter<bool>("hasTransform").value = {true};
    std::vector<double> rects, transforms;
    for (int i = 0; i < 50; ++i) {
        rects.insert(rects.end(), {0, 0, 1, 1});
        // One transform of six numbers per rectangle, with no scaling and a shift of i pixels to
        // the right.
        transforms.insert(transforms.end(), {1, 0, 0, 1, double(i), 0});
    }
    canvas->graphics.beginShaderFill(shader);
    canvas->graphics.drawQuads(rects, {}, transforms);
    headless.render();
    EXPECT_EQ(headless.stage().lastDrawCalls(), 1);
}

}  // namespace
