/*
 * Fills quad and triangle batches and checks the numbers they store, then renders them to a
 * camera's canvas and inspects the commands recorded there. A quad batch writes 5, 8 or 12 floats
 * per vertex, depending on whether it is coloured and whether a quad has brought colour offsets,
 * and the layout of its draw command tells the shader which of them to read. The batches of one
 * test share a graphic and therefore its shader, so what one render leaves in the shader could
 * reach the next; several tests depend on that order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <variant>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/graphics/tile/FlxDrawTrianglesItem.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

using namespace flixel;
using namespace flixel::graphics;
using namespace flixel::graphics::tile;

namespace {

// Gives each test an 8x4 graphic, a frame covering all of it and a 320x240 camera at zoom 1. With
// these sizes the expected corners can be worked out by hand.
struct Batches : ::testing::Test {
    std::shared_ptr<FlxGraphic> graphic;
    std::shared_ptr<frames::FlxFrame> frame;
    std::shared_ptr<FlxCamera> camera;

    Batches() {
        FlxG::renderTile = true;
        FlxG::renderBlit = false;
        // Triangles added without bounds are tested against this game area.
        FlxG::width = 320;
        FlxG::height = 240;
        graphic = FlxGraphic::fromBitmapData(std::make_shared<platform::BitmapData>(8, 4, true, 0xFFFF0000u),
                                             false, "", false);
        frame = frames::FlxImageFrame::fromGraphic(graphic)->get_frame();
        camera = std::make_shared<FlxCamera>(0, 0, 320, 240, 1);
    }
    // The values the canvas captured for one shader parameter at its last shader fill: what the
    // renderer will upload.
    std::vector<double> captured(const platform::ShaderParameterBase* parameter) const {
        const platform::Graphics& g = camera->canvas->graphics;
        const platform::gfx::BeginShaderFill* fill = nullptr;
        for (const auto& c : g.commands())
            if (const auto* f = std::get_if<platform::gfx::BeginShaderFill>(&c)) fill = f;
        if (!fill) return {};
        const auto& parameters = fill->shader->parameters();
        for (size_t i = 0; i < parameters.size(); ++i) {
            // Parameters are matched by address, so the caller must pass the object owned by the
            // shader that was used for the fill.
            if (parameters[i].get() != parameter) continue;
            const platform::DataRange r = g.capturedParameters()[fill->parametersOffset + i];
            return std::vector<double>(g.floats().begin() + r.offset,
                                       g.floats().begin() + r.offset + r.count);
        }
        return {};
    }
    ~Batches() override {
        camera->destroy();
        // The frame is let go before the graphic it was made from is destroyed.
        frame = nullptr;
        graphic->destroy();
    }

    size_t count(const platform::Graphics& g, size_t alternative) const {
        size_t n = 0;
        for (const auto& c : g.commands())
            if (c.index() == alternative) ++n;
        return n;
    }
};

// Moves without scaling or turning, so the 8x4 frame's corners become (x, y) to (x + 8, y + 4).
platform::Matrix at(double x, double y) {
    return platform::Matrix(1, 0, 0, 1, x, y);
}

}  // namespace

TEST_F(Batches, QuadVerticesPerCornerWithAndWithoutColour) {
    // The 8x4 frame is the whole bitmap: corners map to uvs 0 and 1.
    FlxDrawQuadsItem plain;
    // Each vertex is x, y, u, v, alpha, and the corners run top left, top right, bottom right,
    // bottom left. Without a transform the alpha is 1.
    plain.addQuad(*frame, at(3, 4), nullptr);
    // This matrix sends (x, y) to (10 - y, x), so the corner (8, 4) lands on (6, 8) while its uv
    // stays (1, 1).
    plain.addQuad(*frame, platform::Matrix(0, 1, -1, 0, 10, 0), nullptr);  // a quarter turn
    EXPECT_EQ(std::vector<float>(plain.vertices.begin(), plain.vertices.end()),
              (std::vector<float>{3,  4, 0, 0, 1, 11, 4, 1, 0, 1, 11, 8, 1, 1, 1, 3, 8, 0, 1, 1,
                                  10, 0, 0, 0, 1, 10, 8, 1, 0, 1, 6,  8, 1, 1, 1, 6, 0, 0, 1, 1}));
    EXPECT_EQ(plain.numQuads(), 2);

    // A tinted batch leaves the offsets out until a quad with offsets joins it; the quads before
    // are then widened with zero offsets.
    FlxDrawQuadsItem tinted;
    tinted.colored = true;
    tinted.addQuad(*frame, at(0, 0), nullptr);
    // Eight floats per vertex: position, uv, alpha and three colour multipliers, the last four all
    // 1 when no transform is given.
    ASSERT_EQ(tinted.vertices.size(), 4u * FlxDrawQuadsItem::TINTED_FLOATS);
    EXPECT_EQ(std::vector<float>(tinted.vertices.begin(), tinted.vertices.begin() + 8),
              (std::vector<float>{0, 0, 0, 0, 1, 1, 1, 1}));
    platform::ColorTransform t(2, 0.5, 0.25, 0.5, 10, 20, 30, 40);
    tinted.addQuad(*frame, at(0, 0), &t);
    EXPECT_TRUE(tinted.hasColorOffsets);
    EXPECT_EQ(tinted.numQuads(), 2);
    ASSERT_EQ(tinted.vertices.size(), 2u * 4 * FlxDrawQuadsItem::COLORED_FLOATS);
    for (int corner = 0; corner < 4; ++corner) {
        // Corner by corner, none points into the first quad and tint four vertices later, at the
        // same corner of the second. Both are read with the wide stride, so this fails if the
        // first quad was not moved to the new layout.
        const float* none = tinted.vertices.data() + corner * FlxDrawQuadsItem::COLORED_FLOATS;
        EXPECT_EQ(std::vector<float>(none + 4, none + 12), (std::vector<float>{1, 1, 1, 1, 0, 0, 0, 0}));
        // Alpha, rgb multipliers, rgba offsets: the transform's alpha multiplier is the vertex alpha.
        const float* tint = none + 4 * FlxDrawQuadsItem::COLORED_FLOATS;
        EXPECT_EQ(std::vector<float>(tint + 4, tint + 12),
                  (std::vector<float>{0.5, 2, 0.5, 0.25, 10, 20, 30, 40}));
    }
    // A reset also drops the graphic, so a reused batch has to be given one again before it
    // renders.
    tinted.reset();
    EXPECT_TRUE(tinted.vertices.empty());
    EXPECT_FALSE(tinted.graphics);
}

// A plain batch draws its quads untinted whatever colour they carry: a quad with colour offsets
// leaves it in the plain form, its earlier quads as they were written.
TEST_F(Batches, APlainBatchStaysPlainForAQuadWithColourOffsets) {
    FlxDrawQuadsItem plain;
    plain.graphics = graphic;
    plain.addQuad(*frame, at(3, 4), nullptr);
    // A copy, because the next addQuad may change or reallocate the batch's own vertices.
    const std::vector<float> first(plain.vertices.begin(), plain.vertices.end());
    // Of these eight values only the alpha multiplier, 0.25, may reach a plain batch; the red
    // multiplier and the offsets are ignored.
    const platform::ColorTransform offsets(0.5, 1, 1, 0.25, 10, 20, 30, 40);
    plain.addQuad(*frame, at(0, 0), &offsets);
    EXPECT_FALSE(plain.hasColorOffsets);
    EXPECT_EQ(plain.vertexFloats(), FlxDrawQuadsItem::PLAIN_FLOATS);
    ASSERT_EQ(plain.vertices.size(), 2u * 4 * FlxDrawQuadsItem::PLAIN_FLOATS);
    EXPECT_EQ(std::vector<float>(plain.vertices.begin(), plain.vertices.begin() + first.size()), first);
    // The second quad: corners at (0, 0) and (8, 4), its alpha multiplier as the vertex alpha.
    EXPECT_EQ(std::vector<float>(plain.vertices.begin() + 20, plain.vertices.end()),
              (std::vector<float>{0, 0, 0, 0, 0.25, 8, 0, 1, 0, 0.25, 8, 4, 1, 1, 0.25, 0, 4, 0, 1, 0.25}));
    EXPECT_EQ(plain.numQuads(), 2);
    plain.render(*camera);
    const platform::gfx::DrawQuadVertices* quads = nullptr;
    for (const auto& c : camera->canvas->graphics.commands())
        if (const auto* q = std::get_if<platform::gfx::DrawQuadVertices>(&c)) quads = q;
    ASSERT_TRUE(quads);
    EXPECT_EQ(quads->layout.floats, uint32_t(FlxDrawQuadsItem::PLAIN_FLOATS));
    EXPECT_EQ(quads->quadCount, 2u);
    // A parameter of -1 means that the vertices feed nothing to that slot; slot 1 is for the
    // multipliers and slot 2 for the offsets.
    EXPECT_EQ(quads->layout.feeds[1].parameter, -1);
    EXPECT_EQ(quads->layout.feeds[2].parameter, -1);
    EXPECT_EQ(graphic->shader->hasColorTransform->value, std::vector<bool>{false});
}

// The canvas's last quad draw: its layout and vertices.
static const platform::gfx::DrawQuadVertices* lastQuads(const platform::Graphics& g) {
    const platform::gfx::DrawQuadVertices* quads = nullptr;
    for (const auto& c : g.commands())
        if (const auto* q = std::get_if<platform::gfx::DrawQuadVertices>(&c)) quads = q;
    return quads;
}

TEST_F(Batches, QuadRenderFeedsTheGraphicShaderAndCountsOnlyNonEmptyBatches) {
    // The counter is static and keeps its value between batches and tests, so it is set to zero
    // before counting.
    FlxDrawBaseItem::drawCalls = 0;
    FlxDrawQuadsItem item;
    item.graphics = graphic;
    // An empty batch must record nothing at all, neither a blend override nor a shader fill.
    item.render(*camera);
    EXPECT_EQ(FlxDrawBaseItem::drawCalls, 0);
    EXPECT_TRUE(camera->canvas->graphics.empty());

    item.addQuad(*frame, at(1, 2), nullptr);
    const std::vector<float> written(item.vertices.begin(), item.vertices.end());
    // The camera's antialiasing is what leads to the LINEAR filter checked below.
    camera->antialiasing = true;
    item.render(*camera);
    EXPECT_EQ(FlxDrawBaseItem::drawCalls, 1);
    auto& shader = *graphic->shader;
    EXPECT_EQ(shader.bitmap.input, graphic->bitmap);
    EXPECT_EQ(shader.bitmap.filter, platform::Context3DTextureFilter::LINEAR);
    EXPECT_EQ(shader.hasTransform->value, std::vector<bool>{true});
    EXPECT_EQ(shader.hasColorTransform->value, std::vector<bool>{false});
    const auto& commands = camera->canvas->graphics.commands();
    ASSERT_EQ(commands.size(), 3u);  // blend override, shader fill, quads
    // The vertices reach the canvas as written, the alpha feeding the shader's alpha attribute.
    const auto* quads = lastQuads(camera->canvas->graphics);
    ASSERT_TRUE(quads);
    const auto& block = camera->canvas->graphics.vertexBlock(quads->block);
    EXPECT_EQ(std::vector<float>(block.begin(), block.end()), written);
    EXPECT_EQ(quads->layout.feeds[0].parameter, shader.alphaIndex);
    // Needed beside the equality above: if both sides were -1, that check would pass although no
    // alpha was fed.
    EXPECT_GE(shader.alphaIndex, 0);
    // The alpha follows x, y, u and v, which take floats 0 to 3.
    EXPECT_EQ(quads->layout.feeds[0].offset, 4);
    // The alpha travels in the vertices, so its parameter must have no captured values beside
    // them.
    EXPECT_TRUE(captured(shader.alpha).empty());
}

// Renders three times with one shader: tinted, then tinted with offsets, then plain. The order
// matters, since the plain batch comes last and would show any colour left over from the other
// two.
TEST_F(Batches, UncolouredBatchNeverCarriesAnotherBatchsColourLists) {
    FlxDrawQuadsItem tinted, plain;
    tinted.graphics = plain.graphics = graphic;
    tinted.colored = true;
    platform::ColorTransform red(1, 0, 0, 1);
    tinted.addQuad(*frame, at(0, 0), &red);
    plain.addQuad(*frame, at(10, 0), nullptr);
    plain.addQuad(*frame, at(20, 0), nullptr);
    auto& shader = *graphic->shader;
    tinted.render(*camera);
    const auto* quads = lastQuads(camera->canvas->graphics);
    ASSERT_TRUE(quads);
    // A tint without offsets: the multipliers travel in the vertices, the offsets are one zero value.
    EXPECT_EQ(quads->layout.floats, uint32_t(FlxDrawQuadsItem::TINTED_FLOATS));
    EXPECT_EQ(quads->layout.feeds[1].parameter, shader.colorMultiplierIndex);
    // The multipliers come right after the alpha, which is float 4.
    EXPECT_EQ(quads->layout.feeds[1].offset, 5);
    EXPECT_EQ(quads->layout.feeds[2].parameter, -1);
    // No vertex carries offsets here, so the shader gets a single set of four zeros for the whole
    // draw.
    EXPECT_EQ(captured(shader.colorOffset), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(shader.hasColorTransform->value, std::vector<bool>{true});
    platform::ColorTransform offset(1, 1, 1, 1, 0, 0, 0, 8);
    tinted.addQuad(*frame, at(0, 0), &red);
    // An alpha offset of 8 is enough to take the batch from eight to twelve floats per vertex,
    // even though its other offsets are zero.
    tinted.addQuad(*frame, at(0, 0), &offset);
    tinted.render(*camera);
    quads = lastQuads(camera->canvas->graphics);
    EXPECT_EQ(quads->layout.floats, uint32_t(FlxDrawQuadsItem::COLORED_FLOATS));
    EXPECT_EQ(quads->layout.feeds[2].parameter, shader.colorOffsetIndex);
    // Position and uv take four floats, the alpha one and the multipliers three, so the offsets
    // begin at 8.
    EXPECT_EQ(quads->layout.feeds[2].offset, 8);
    // Each feed takes its values in full: alpha, three multipliers, four offsets (a vector fed
    // fewer takes 1 for its fourth, which would make every alpha offset a whole one).
    EXPECT_EQ(int(quads->layout.feeds[0].components), 1);
    EXPECT_EQ(int(quads->layout.feeds[1].components), 3);
    EXPECT_EQ(int(quads->layout.feeds[2].components), 4);
    // Now that the vertices carry the offsets, the zero set captured for the earlier draw must be
    // gone.
    EXPECT_TRUE(captured(shader.colorOffset).empty());
    plain.render(*camera);
    // Both batches share their graphic's shader; the second must not feed colour at all.
    quads = lastQuads(camera->canvas->graphics);
    EXPECT_EQ(quads->layout.floats, uint32_t(FlxDrawQuadsItem::PLAIN_FLOATS));
    EXPECT_EQ(quads->quadCount, 2u);
    EXPECT_EQ(quads->layout.feeds[1].parameter, -1);
    EXPECT_EQ(quads->layout.feeds[2].parameter, -1);
    EXPECT_TRUE(captured(graphic->shader->colorMultiplier).empty());
    EXPECT_TRUE(captured(graphic->shader->colorOffset).empty());
    // The flag was true after the tinted renders, so the plain render has to set it back itself.
    EXPECT_EQ(graphic->shader->hasColorTransform->value, std::vector<bool>{false});
}

TEST_F(Batches, TriangleQuadIndicesColoursAndRender) {
    FlxDrawTrianglesItem item;
    item.graphics = graphic;
    item.colored = true;
    item.addQuad(*frame, at(0, 0), nullptr);
    platform::ColorTransform t(0.5, 2, -1, 1);
    item.addQuad(*frame, platform::Matrix(2, 0, 0, 2, 5, 5), &t);
    EXPECT_EQ(item.get_numVertices(), 8);
    // The first quad uses vertices 0 to 3, so the second repeats the pattern 0, 1, 2, 2, 3, 0 with
    // 4 added.
    EXPECT_EQ(std::vector<int32_t>(item.indices.begin() + 6, item.indices.end()),
              (std::vector<int32_t>{4, 5, 6, 6, 7, 4}));
    // Vertices hold two values per corner, so the second quad starts at 8 and its third corner at
    // 8 + 4. The matrix doubles the 8x4 frame and moves it by 5, giving (21, 13).
    EXPECT_EQ(item.vertices[8 + 4], 5 + 16);  // corner (w, h) of the second quad
    EXPECT_EQ(item.vertices[8 + 5], 5 + 8);
    EXPECT_EQ(static_cast<uint32_t>(item.colors[0]), 0xFFFFFFFFu);
    // Colours are stored one per vertex as ARGB, so index 4 is the second quad's first corner.
    // Multipliers are clamped to the range 0 to 1 before they become bytes.
    EXPECT_EQ(static_cast<uint32_t>(item.colors[4]), 0xFF80FF00u);  // 0.5 -> 128, 2 -> 255, -1 -> 0
    // Index 2 is the u of the second corner. The frame begins at u 0, so its right edge equals the
    // uv width.
    EXPECT_EQ(item.uvtData[2], frame->get_uv()->width);

    FlxDrawBaseItem::drawCalls = 0;
    item.render(*camera);
    EXPECT_EQ(FlxDrawBaseItem::drawCalls, 1);
    FlxDrawTrianglesItem empty;
    empty.graphics = graphic;
    // An empty triangle batch adds no draw call, so the count stays at 1.
    empty.render(*camera);
    EXPECT_EQ(FlxDrawBaseItem::drawCalls, 1);
}

TEST_F(Batches, MeshesOutsideOrTouchingTheBoundsAreDropped) {
    FlxDrawTrianglesItem item;
    const std::vector<double> mesh{0, 0, 10, 0, 10, 10};
    const std::vector<int32_t> tri{0, 1, 2};
    const std::vector<double> uv{0, 0, 1, 0, 1, 1};
    // One rectangle serves all the cases, so it goes back with put() only at the end of the test.
    auto bounds = math::FlxRect::get(10, 0, 100, 100);
    struct Case {
        double x;
        bool kept;
    } cases[] = {{0, false}, {-20, false}, {0.5, true}, {50, true}, {110, false}};
    for (const auto& c : cases) {
        item.reset();
        item.addTriangles(mesh, tri, uv, nullptr, math::FlxPoint::weak(c.x, 0), bounds);
        EXPECT_EQ(item.get_numTriangles(), c.kept ? 1 : 0) << c.x;
        // A kept mesh stores three corners of two values; a dropped one must leave no vertices
        // behind.
        EXPECT_EQ(item.vertices.size(), c.kept ? 6u : 0u) << c.x;
    }
    // Without a position or bounds: no offset, tested against the game area.
    item.reset();
    item.addTriangles(mesh, tri, uv);
    // At x 400 the mesh lies beyond the 320 wide game area, so it is dropped.
    item.addTriangles(mesh, tri, uv, nullptr, math::FlxPoint::weak(400, 0));
    EXPECT_EQ(item.get_numTriangles(), 1);
    item.addTriangles(mesh, tri, uv);
    // The dropped mesh must not shift the numbering: had its three vertices stayed, the last index
    // would be 8.
    EXPECT_EQ(item.indices.back(), 5);  // second kept mesh starts at vertex 3
    bounds->put();
}

TEST(FlxDrawTrianglesItemBounds, InflateGrowsToContainThePoint) {
    math::FlxRect r(0, 0, 10, 10);
    // The far edges have to hold while the origin moves: x goes from 0 to -5 with the right edge
    // still at 10, so the width becomes 15, while y stays 0 and the height grows to 20.
    FlxDrawTrianglesItem::inflateBounds(r, -5, 20);
    EXPECT_EQ(r.x, -5);
    EXPECT_EQ(r.width, 15);
    EXPECT_EQ(r.height, 20);
}
