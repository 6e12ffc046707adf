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

struct Batches : ::testing::Test {
    std::shared_ptr<FlxGraphic> graphic;
    std::shared_ptr<frames::FlxFrame> frame;
    std::shared_ptr<FlxCamera> camera;

    Batches() {
        FlxG::renderTile = true;
        FlxG::renderBlit = false;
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
            if (parameters[i].get() != parameter) continue;
            const platform::DataRange r = g.capturedParameters()[fill->parametersOffset + i];
            return std::vector<double>(g.floats().begin() + r.offset, g.floats().begin() + r.offset + r.count);
        }
        return {};
    }
    ~Batches() override {
        camera->destroy();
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

platform::Matrix at(double x, double y) {
    return platform::Matrix(1, 0, 0, 1, x, y);
}

}  // namespace

TEST_F(Batches, QuadListsPerQuadWithAndWithoutColour) {
    FlxDrawQuadsItem plain;
    plain.addQuad(*frame, at(3, 4), nullptr);
    EXPECT_EQ(plain.rects, (std::vector<double>{0, 0, 8, 4}));
    EXPECT_EQ(plain.transforms, (std::vector<double>{1, 0, 0, 1, 3, 4}));
    EXPECT_EQ(plain.alphas, (std::vector<double>(4, 1.0)));
    EXPECT_FALSE(plain.colorMultipliers);
    EXPECT_FALSE(plain.colorOffsets);

    FlxDrawQuadsItem tinted;
    tinted.colored = true;
    tinted.addQuad(*frame, at(0, 0), nullptr);
    platform::ColorTransform t(2, 0.5, 0.25, 0.5, 10, 20, 30, 40);
    tinted.addQuad(*frame, at(0, 0), &t);
    ASSERT_TRUE(tinted.colorMultipliers);
    ASSERT_EQ(tinted.colorMultipliers->size(), 32u);
    for (int corner = 0; corner < 4; ++corner) {
        const std::vector<double> none(tinted.colorMultipliers->begin() + corner * 4,
                                       tinted.colorMultipliers->begin() + corner * 4 + 4);
        EXPECT_EQ(none, (std::vector<double>{1, 1, 1, 1}));
        const std::vector<double> mult(tinted.colorMultipliers->begin() + 16 + corner * 4,
                                       tinted.colorMultipliers->begin() + 16 + corner * 4 + 4);
        // The fourth multiplier is never the transform's alpha: that travels in `alphas`.
        EXPECT_EQ(mult, (std::vector<double>{2, 0.5, 0.25, 1}));
        const std::vector<double> off(tinted.colorOffsets->begin() + 16 + corner * 4,
                                      tinted.colorOffsets->begin() + 16 + corner * 4 + 4);
        EXPECT_EQ(off, (std::vector<double>{10, 20, 30, 40}));
        EXPECT_EQ(tinted.alphas[4 + corner], 0.5);
    }
    tinted.reset();
    EXPECT_TRUE(tinted.rects.empty());
    EXPECT_TRUE(tinted.colorMultipliers && tinted.colorMultipliers->empty());
    EXPECT_FALSE(tinted.graphics);
}

TEST_F(Batches, QuadRenderFeedsTheGraphicShaderAndCountsOnlyNonEmptyBatches) {
    FlxDrawBaseItem::drawCalls = 0;
    FlxDrawQuadsItem item;
    item.graphics = graphic;
    item.render(*camera);
    EXPECT_EQ(FlxDrawBaseItem::drawCalls, 0);
    EXPECT_TRUE(camera->canvas->graphics.empty());

    item.addQuad(*frame, at(1, 2), nullptr);
    camera->antialiasing = true;
    item.render(*camera);
    EXPECT_EQ(FlxDrawBaseItem::drawCalls, 1);
    auto& shader = *graphic->shader;
    EXPECT_EQ(shader.bitmap.input, graphic->bitmap);
    EXPECT_EQ(shader.bitmap.filter, platform::Context3DTextureFilter::LINEAR);
    EXPECT_EQ(captured(shader.alpha), item.alphas);
    EXPECT_EQ(shader.hasTransform->value, std::vector<bool>{true});
    EXPECT_EQ(shader.hasColorTransform->value, std::vector<bool>{false});
    const auto& commands = camera->canvas->graphics.commands();
    ASSERT_EQ(commands.size(), 3u);  // blend override, shader fill, quads
}

TEST_F(Batches, UncolouredBatchNeverCarriesAnotherBatchsColourLists) {
    FlxDrawQuadsItem tinted, plain;
    tinted.graphics = plain.graphics = graphic;
    tinted.colored = true;
    platform::ColorTransform red(1, 0, 0, 1);
    tinted.addQuad(*frame, at(0, 0), &red);
    plain.addQuad(*frame, at(10, 0), nullptr);
    plain.addQuad(*frame, at(20, 0), nullptr);
    tinted.render(*camera);
    EXPECT_EQ(captured(graphic->shader->colorMultiplier).size(), 16u);
    EXPECT_EQ(tinted.colorMultipliers->size(), 16u);  // the batch keeps its own lists
    plain.render(*camera);
    // Both batches share their graphic's shader; the second must not upload the first one's lists.
    EXPECT_TRUE(captured(graphic->shader->colorMultiplier).empty());
    EXPECT_TRUE(captured(graphic->shader->colorOffset).empty());
    EXPECT_EQ(captured(graphic->shader->alpha).size(), 8u);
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
    EXPECT_EQ(std::vector<int32_t>(item.indices.begin() + 6, item.indices.end()),
              (std::vector<int32_t>{4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(item.vertices[8 + 4], 5 + 16);  // corner (w, h) of the second quad
    EXPECT_EQ(item.vertices[8 + 5], 5 + 8);
    EXPECT_EQ(static_cast<uint32_t>(item.colors[0]), 0xFFFFFFFFu);
    EXPECT_EQ(static_cast<uint32_t>(item.colors[4]), 0xFF80FF00u);  // 0.5 -> 128, 2 -> 255, -1 -> 0
    EXPECT_EQ(item.uvtData[2], frame->get_uv()->width);

    FlxDrawBaseItem::drawCalls = 0;
    item.render(*camera);
    EXPECT_EQ(FlxDrawBaseItem::drawCalls, 1);
    FlxDrawTrianglesItem empty;
    empty.graphics = graphic;
    empty.render(*camera);
    EXPECT_EQ(FlxDrawBaseItem::drawCalls, 1);
}

TEST_F(Batches, MeshesOutsideOrTouchingTheBoundsAreDropped) {
    FlxDrawTrianglesItem item;
    const std::vector<double> mesh{0, 0, 10, 0, 10, 10};
    const std::vector<int32_t> tri{0, 1, 2};
    const std::vector<double> uv{0, 0, 1, 0, 1, 1};
    auto bounds = math::FlxRect::get(10, 0, 100, 100);
    struct Case {
        double x;
        bool kept;
    } cases[] = {{0, false}, {-20, false}, {0.5, true}, {50, true}, {110, false}};
    for (const auto& c : cases) {
        item.reset();
        item.addTriangles(mesh, tri, uv, nullptr, math::FlxPoint::weak(c.x, 0), bounds);
        EXPECT_EQ(item.get_numTriangles(), c.kept ? 1 : 0) << c.x;
        EXPECT_EQ(item.vertices.size(), c.kept ? 6u : 0u) << c.x;
    }
    // Without a position or bounds: no offset, tested against the game area.
    item.reset();
    item.addTriangles(mesh, tri, uv);
    item.addTriangles(mesh, tri, uv, nullptr, math::FlxPoint::weak(400, 0));
    EXPECT_EQ(item.get_numTriangles(), 1);
    item.addTriangles(mesh, tri, uv);
    EXPECT_EQ(item.indices.back(), 5);  // second kept mesh starts at vertex 3
    bounds->put();
}

TEST(FlxDrawTrianglesItemBounds, InflateGrowsToContainThePoint) {
    math::FlxRect r(0, 0, 10, 10);
    FlxDrawTrianglesItem::inflateBounds(r, -5, 20);
    EXPECT_EQ(r.x, -5);
    EXPECT_EQ(r.width, 15);
    EXPECT_EQ(r.height, 20);
}
