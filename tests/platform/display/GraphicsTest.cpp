/*
 * Checks that drawing calls are recorded as a list of commands, whose numbers and captured shader
 * values sit in pools beside it and are found through spans and offsets. Bad arguments must throw
 * before anything is recorded, which the tests confirm by finding the list still empty. The last
 * test covers the shader's source text, where markers are replaced by ready-made code and the
 * declared uniforms are sorted into parameters and inputs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Error.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/GraphicsShader.h"

using namespace platform;

namespace {

TEST(Graphics, RecordsCommandsInOrderAndClearKeepsNothing) {
    Graphics g;
    g.beginFill(0x12345678, 0.5);
    g.drawRect(1, 2, 3, 4);
    g.endFill();
    ASSERT_EQ(g.commands().size(), 3u);
    const auto& fill = std::get<gfx::BeginFill>(g.commands()[0]);
    // Only the low 24 bits of the colour are kept, so 0x12 is dropped; opacity comes from the
    // separate alpha argument.
    EXPECT_EQ(fill.color, 0x345678u);
    EXPECT_DOUBLE_EQ(fill.alpha, 0.5);
    EXPECT_DOUBLE_EQ(std::get<gfx::DrawRect>(g.commands()[1]).height, 4);
    g.clear();
    EXPECT_TRUE(g.empty());
    EXPECT_TRUE(g.floats().empty());
    EXPECT_FALSE(g.bounds().has_value());
}

TEST(Graphics, TriangleIndicesAreChecked) {
    Graphics g;
    const std::vector<double> v = {0, 0, 1, 0, 0, 1};
    // Six values make three points, so valid indices run from 0 to 2. The calls below try one past
    // the end, a negative one, a count that is no multiple of three, and three texture values
    // where three points need six.
    EXPECT_THROW(g.drawTriangles(v, {0, 1, 3}), Error);
    EXPECT_THROW(g.drawTriangles(v, {0, 1, -1}), Error);
    EXPECT_THROW(g.drawTriangles(v, {0, 1}), Error);
    EXPECT_THROW(g.drawTriangles(v, {0, 1, 2}, {0, 0, 1}), Error);
    EXPECT_TRUE(g.empty());
    g.drawTriangles(v, {2, 1, 0}, {0, 0, 1, 0, 0, 1});
    ASSERT_EQ(g.commands().size(), 1u);
    const auto& t = std::get<gfx::DrawTriangles>(g.commands()[0]);
    EXPECT_EQ(t.indices.count, 3u);
    // Indices are stored in the order given, not sorted.
    EXPECT_EQ(g.ints(t.indices)[0], 2);
}

TEST(Graphics, QuadIndicesAndTransformsAreChecked) {
    Graphics g;
    const std::vector<double> rects = {0, 0, 4, 4, 4, 0, 4, 4};
    // Each rectangle takes four values, so there are two and index 2 is one too many.
    EXPECT_THROW(g.drawQuads(rects, {0, 2}), Error);
    // Five transform values cannot be shared out evenly between two quads.
    EXPECT_THROW(g.drawQuads(rects, {}, {1, 0, 0, 1, 0}), Error);
    EXPECT_TRUE(g.empty());
    g.drawQuads(rects, {1, 1, 0}, {10, 0, 20, 0, 30, 0});
    const auto& q = std::get<gfx::DrawQuads>(g.commands()[0]);
    EXPECT_EQ(q.quadCount, 3u);
    // Six values over three quads leave two for each, read as an x and y offset.
    EXPECT_EQ(q.transformStride, 2u);
    auto b = g.bounds();
    ASSERT_TRUE(b.has_value());
    // The 4 wide quads are placed at 10, 20 and 30, so together they run from 10 to 34.
    EXPECT_DOUBLE_EQ(b->x, 10);
    EXPECT_DOUBLE_EQ(b->right(), 34);
}

TEST(Graphics, QuadVerticesAreTakenBySwapAndChecked) {
    Graphics g;
    QuadVertexLayout layout;
    layout.floats = 5;
    // Parameter 2 is fed by one float at offset 4, the alpha that follows x, y, u and v.
    layout.feeds[0] = {2, 4, 1};
    // One quad of 5 floats a vertex: x, y, u, v, alpha.
    const QuadVertexList quad{1, 2, 0, 0, 1, 9, 2, 1, 0, 1, 9, 7, 1, 1, 1, 1, 7, 0, 1, 1};
    // Each row breaks one rule: 19 values where a quad needs 4 times 5; a feed running past the
    // fifth float; a feed overlapping v; a feed of no floats; and a vertex of 3 floats, too short
    // for x, y, u and v.
    struct Bad {
        size_t values;
        uint32_t floats;
        QuadVertexLayout::Feed feed;
    } bad[] = {{19, 5, {2, 4, 1}}, {20, 5, {2, 4, 2}}, {20, 5, {2, 3, 1}}, {20, 5, {2, 4, 0}}, {12, 3, {}}};
    for (const Bad& b : bad) {
        QuadVertexList list(quad.begin(), quad.begin() + static_cast<long>(b.values));
        QuadVertexLayout l;
        l.floats = b.floats;
        l.feeds[0] = b.feed;
        EXPECT_THROW(g.drawQuadVertices(list, l), Error) << b.values << " " << b.feed.offset;
        // A refused list stays with the caller in full, so the swap may happen only after the
        // checks.
        EXPECT_EQ(list.size(), b.values);
    }
    EXPECT_TRUE(g.empty());

    QuadVertexList list = quad;
    // Keeping the buffer's address lets the test tell a swap from a copy.
    const float* handedIn = list.data();
    g.drawQuadVertices(list, layout);
    EXPECT_TRUE(list.empty());
    const auto& cmd = std::get<gfx::DrawQuadVertices>(g.commands().at(0));
    EXPECT_EQ(cmd.quadCount, 1u);
    EXPECT_EQ(cmd.layout.feeds[0].parameter, 2);
    EXPECT_EQ(g.vertexBlock(cmd.block).data(), handedIn);  // not copied
    // The corners run from 1 to 9 across and from 2 to 7 down, hence a width of 8 and a height of
    // 5.
    EXPECT_TRUE(g.bounds()->equals(Rectangle(1, 2, 8, 5)));

    // The next round hands back the first list's room: a frame-by-frame writer stops allocating.
    g.clear();
    list = quad;
    g.drawQuadVertices(list, layout);
    EXPECT_EQ(list.data(), handedIn);
    EXPECT_GE(list.capacity(), quad.size());
}

TEST(Graphics, ShaderFillCapturesValuesAtBegin) {
    auto shader = std::make_shared<GraphicsShader>(
        "", "#pragma header\nuniform float amount;\nvoid main(void) {\n#pragma body\n}\n");
    auto& amount = shader->parameter<double>("amount");
    auto bitmap = std::make_shared<BitmapData>(1, 1);
    Graphics g;
    amount.value = {0.25};
    shader->bitmap.input = bitmap;
    shader->bitmap.filter = Context3DTextureFilter::LINEAR;
    g.beginShaderFill(shader);
    // The shader is shared and changes between the two fills. Each fill must keep the values it
    // saw when it began, or the first would draw with 0.75 and no bitmap.
    amount.value = {0.75};
    shader->bitmap.input.reset();
    g.beginShaderFill(shader);
    const auto& first = std::get<gfx::BeginShaderFill>(g.commands()[0]);
    const auto& second = std::get<gfx::BeginShaderFill>(g.commands()[1]);
    // The parameter's index picks its slot within a fill's own run, which starts at that fill's
    // parametersOffset.
    const size_t index = static_cast<size_t>(amount.index);
    EXPECT_DOUBLE_EQ(*g.floats(g.capturedParameters()[first.parametersOffset + index]), 0.25);
    EXPECT_DOUBLE_EQ(*g.floats(g.capturedParameters()[second.parametersOffset + index]), 0.75);
    EXPECT_EQ(g.capturedInputs()[first.inputsOffset].bitmap, bitmap);
    EXPECT_EQ(g.capturedInputs()[first.inputsOffset].filter, Context3DTextureFilter::LINEAR);
    EXPECT_EQ(g.capturedInputs()[second.inputsOffset].bitmap, nullptr);
}

TEST(GraphicsShader, SplicesHeaderAndBodyAtTheMarkers) {
    GraphicsShader shader("#pragma header\nvoid main(void) {\n#pragma body\n}\n", "");
    const std::string& vs = shader.get_glVertexSource();
    // GLSL wants the version directive ahead of any other code, so it must come before the spliced
    // header.
    EXPECT_TRUE(vs.starts_with("#version 120\n"));
    EXPECT_NE(vs.find("attribute vec4 openfl_Position;"), std::string::npos);
    EXPECT_NE(vs.find("gl_Position = openfl_Matrix * openfl_Position;"), std::string::npos);
    EXPECT_EQ(vs.find("#pragma"), std::string::npos);
    EXPECT_NE(shader.get_glFragmentSource().find("uniform sampler2D bitmap;"), std::string::npos);
    // The kit's own names are not parameters.
    EXPECT_TRUE(shader.parameters().empty());
    // The bitmap sampler counts as an input, which is why it is listed here and not among the
    // parameters.
    ASSERT_EQ(shader.inputs().size(), 1u);
}

}  // namespace
