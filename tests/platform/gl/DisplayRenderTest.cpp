/*
 * Draws small display trees on a 64x64 headless stage through GL and checks single pixels of the
 * frame that comes back. Each test builds its objects, hangs them on the stage, calls render and
 * then reads pixels from that result, so a change made after a render shows up only in the next
 * one. Sample points are chosen well inside or outside an edge, which keeps rasteriser differences
 * out of the outcome. Where batching matters, the draw call count of the last frame is checked
 * too.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PixelMatchers.h"
#include "platform/app/HeadlessStage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/TextureCache.h"

using namespace platform;

namespace {

// Googletest builds a new fixture for each test, so children, stage colour and counters do not
// carry over from one test to the next.
struct RenderFixture : ::testing::Test {
    HeadlessStage headless{64, 64};
    // Bound to the stage inside headless, so it has to be declared after it: members are
    // initialised in order of declaration.
    Stage& stage = headless.stage();

    // The position goes into the drawing commands, not into the object: the shape itself stays at
    // its default place, and a test can still set its alpha, visibility or blend mode. The caller
    // must add the result to the tree, or it is not drawn.
    std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t color, double alpha = 1) {
        auto s = std::make_shared<Shape>();
        s->graphics.beginFill(color, alpha);
        s->graphics.drawRect(x, y, w, h);
        s->graphics.endFill();
        return s;
    }
};

TEST_F(RenderFixture, TheContextsTextureLimitIsKnownToBitmaps) {
    GLint side = 0;
    // Needs a current GL context, which the fixture's headless stage provides. If the query wrote
    // nothing, side would stay 0 and the first expectation would fail.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    EXPECT_GT(side, 0);
    EXPECT_EQ(BitmapData::maxTextureSize(), side);
}

TEST_F(RenderFixture, StageClearsToItsColour) {
    stage.color = 0x336699;
    auto px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 0, 0), 0xFF336699));
    // Opposite corners are read, so a clear that covered only part of the target would be noticed.
    // Pixels are ARGB, hence the opaque alpha in front of the 24-bit stage colour.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 63, 63), 0xFF336699));
}

TEST_F(RenderFixture, SolidTriangleFillCoversOnlyTheTriangle) {
    auto s = std::make_shared<Shape>();
    s->graphics.beginFill(0x00FF00);
    // The long edge is the line x + y = 64. The sample at (5, 5) lies far inside it, and the one
    // at (58, 58) far beyond it.
    s->graphics.drawTriangles({0, 0, 64, 0, 0, 64}, {0, 1, 2});
    s->graphics.endFill();
    stage.addChild(s);
    auto px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 5, 5), 0xFF00FF00));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 58, 58), 0xFF000000));
}

TEST_F(RenderFixture, BitmapFilledTrianglesSampleByUv) {
    auto bmp = std::make_shared<BitmapData>(2, 2, true, 0);
    bmp->setPixel32(0, 0, 0xFFFF0000);
    bmp->setPixel32(1, 0, 0xFF00FF00);
    bmp->setPixel32(0, 1, 0xFF0000FF);
    bmp->setPixel32(1, 1, 0xFFFFFFFF);
    auto s = std::make_shared<Shape>();
    s->graphics.beginBitmapFill(bmp, nullptr, true, false);
    // Two triangles share the diagonal from corner 0 to corner 2. The last list has one u, v pair
    // per vertex and runs from 0 to 1, so each texel covers 32 pixels: x = 50 gives u of about
    // 0.79, the right column. The samples expect pure texel colours, so they rely on the fill not
    // being smoothed.
    s->graphics.drawTriangles({0, 0, 64, 0, 64, 64, 0, 64}, {0, 1, 2, 2, 3, 0}, {0, 0, 1, 0, 1, 1, 0, 1});
    s->graphics.endFill();
    stage.addChild(s);
    auto px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 10, 10), 0xFFFF0000));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 50, 10), 0xFF00FF00));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 10, 50), 0xFF0000FF));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 50, 50), 0xFFFFFFFF));
}

TEST_F(RenderFixture, CulledTrianglesAreSkippedByWinding) {
    auto s = std::make_shared<Shape>();
    s->graphics.beginFill(0xFFFFFF);
    // Clockwise on screen (y down): positive cross product.
    s->graphics.drawTriangles({0, 0, 32, 0, 0, 32}, {0, 1, 2}, {}, TriangleCulling::POSITIVE);
    // The same winding as the first triangle: edges (32, 0) and (0, 32) give a cross product of
    // 1024. Culling the negative side therefore keeps this one, while the first is dropped. The
    // sample at (36, 36) is 4 pixels into it on both axes.
    s->graphics.drawTriangles({32, 32, 64, 32, 32, 64}, {0, 1, 2}, {}, TriangleCulling::NEGATIVE);
    // No endFill was called, so the test also relies on an open fill being drawn.
    stage.addChild(s);
    auto px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 4, 4), 0xFF000000));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 36, 36), 0xFFFFFFFF));
}

TEST_F(RenderFixture, ScrollRectClipsAndScrollsTheChild) {
    auto clip = std::make_shared<Sprite>();
    clip->x = 8;
    clip->y = 8;
    // A local point lands on the stage at local - 10 + 8, so the window covers 8 to 28 on both
    // axes.
    clip->scrollRect = Rectangle(10, 10, 20, 20);
    // Red where the window looks (10..30), green left of it.
    clip->addChild(rect(0, 0, 10, 64, 0x00FF00));
    // Spans 8 to 62 on the stage, well past the window's right edge, so the black pixel at x = 30
    // comes from the clip and not from missing content.
    clip->addChild(rect(10, 0, 54, 64, 0xFF0000));
    stage.addChild(clip);
    auto px = headless.render();
    // Stage (9, 9) is local (11, 11), just inside the red part. Without the scroll it would be
    // local (1, 1) and green.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 9, 9), 0xFFFF0000));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 27, 27), 0xFFFF0000));
    // Outside the 20x20 window at (8, 8): nothing.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 4, 20), 0xFF000000));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 30, 20), 0xFF000000));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 20, 30), 0xFF000000));
}

TEST_F(RenderFixture, NestedAxisAlignedClipsIntersect) {
    auto outer = std::make_shared<Sprite>();
    outer->scrollRect = Rectangle(0, 0, 40, 40);
    auto inner = std::make_shared<Sprite>();
    inner->x = 20;
    inner->y = 20;
    // On the stage this window spans 20 to 60 and the outer one 0 to 40, which leaves 20 to 40
    // visible.
    inner->scrollRect = Rectangle(0, 0, 40, 40);
    inner->addChild(rect(0, 0, 64, 64, 0xFFFFFF));
    outer->addChild(inner);
    stage.addChild(outer);
    auto px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 30, 30), 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 39, 39), 0xFFFFFFFF));
    // Inside the inner window but outside the outer one, so it is black only if the parent's clip
    // still applies to the grandchild.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 41, 30), 0xFF000000));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 30, 41), 0xFF000000));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 19, 30), 0xFF000000));
    // Axis-aligned clips cost no draw call of their own.
    EXPECT_EQ(stage.lastDrawCalls(), 1);
}

TEST_F(RenderFixture, ScrollRectClipsUnderRotationAndNesting) {
    auto outer = std::make_shared<Sprite>();
    outer->x = 32;
    outer->y = 4;
    outer->rotation = 45;
    outer->scrollRect = Rectangle(0, 0, 40, 40);
    auto inner = std::make_shared<Sprite>();
    // Takes the outer object's rotation with it, so neither clip is an upright rectangle on the
    // stage.
    inner->scrollRect = Rectangle(0, 0, 40, 10);
    inner->addChild(rect(0, 0, 100, 100, 0xFFFFFF));
    outer->addChild(inner);
    stage.addChild(outer);
    auto px = headless.render();
    // The inner strip runs from (32, 4) down-right along 45 degrees, 10 wide.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 40, 14), 0xFFFFFFFF));
    // Inside the outer diamond but outside the inner strip.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 32, 40), 0xFF000000));
    // Inside the rotated square's bounding box but outside the square.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 8, 6), 0xFF000000));
    // Drawing continues unclipped after the clipped subtree.
    stage.addChild(rect(0, 60, 4, 4, 0x0000FF));
    px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 1, 62), 0xFF0000FF));
}

TEST_F(RenderFixture, AlphaAndColourTransformMultiplyDownTheTree) {
    auto parent = std::make_shared<Sprite>();
    parent->alpha = 0.5;
    // Set on the parent, so both children lose their red.
    parent->transform.colorTransform.redMultiplier = 0;
    auto child = rect(0, 0, 32, 32, 0xFFFFFF);
    child->alpha = 0.5;
    child->transform.colorTransform.blueOffset = -255;
    parent->addChild(child);
    // Added after the child that has its own transform. If that transform leaked into the next
    // object, this one would lose its blue and be too dark.
    parent->addChild(rect(32, 0, 32, 32, 0xFFFFFF));
    stage.addChild(parent);
    auto px = headless.render();
    // Child: red removed by the parent, blue by the child, alpha 0.25 over black.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 10, 10), 0xFF004000));
    // Sibling: only the parent's transform, alpha 0.5.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 40, 10), 0xFF008080));
}

TEST_F(RenderFixture, InvisibleObjectsDrawNothing) {
    // Covers the whole stage, so the sample would be white if the flag were ignored.
    auto s = rect(0, 0, 64, 64, 0xFFFFFF);
    s->visible = false;
    stage.addChild(s);
    auto px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 10, 10), 0xFF000000));
}

// Draws an opaque source over grey once per mode and compares the result, alpha included. For the
// green channel, with source 0x40 and destination 0x80: ADD gives 0xC0, MULTIPLY 0x20, SCREEN 0x40
// + 0x80 - 0x20 = 0xA0, and SUBTRACT and DIFFERENCE 0x40. In the red channel ADD stops at 0xFF and
// SUBTRACT at 0. ALPHA keeps the destination because the source is opaque, and ERASE for the same
// reason clears it, alpha as well.
TEST_F(RenderFixture, BlendModesOnPremultipliedColour) {
    struct Case {
        BlendMode mode;
        uint32_t expected;
    };
    // Destination 0x808080 grey, source 0xFF4000 at alpha 1.
    const Case cases[] = {
        {BlendMode::NORMAL, 0xFFFF4000},
        {BlendMode::ADD, 0xFFFFC080},
        {BlendMode::MULTIPLY, 0xFF802000},
        {BlendMode::SCREEN, 0xFFFFA080},
        {BlendMode::SUBTRACT, 0xFF004080},
        {BlendMode::ALPHA, 0xFF808080},
        {BlendMode::ERASE, 0x00000000},
        // The inverse of the grey, whatever the source's colour.
        {BlendMode::INVERT, 0xFF7F7F7F},
        {BlendMode::DIFFERENCE, 0xFF7F4080},
    };
    for (const Case& c : cases) {
        // Adds the mode's name to a failure message, since all cases share one expectation.
        SCOPED_TRACE(blendModeToString(c.mode));
        // All cases use the same stage, so the previous pair has to go before the grey backdrop is
        // laid down again.
        stage.removeChildren();
        stage.addChild(rect(0, 0, 64, 64, 0x808080));
        auto top = rect(0, 0, 64, 64, 0xFF4000);
        top->blendMode = c.mode;
        stage.addChild(top);
        auto px = headless.render();
        EXPECT_TRUE(pixelNear(headless.pixel(px, 30, 30), c.expected));
    }
}

TEST_F(RenderFixture, OverrideBlendModeAppliesToFollowingCommands) {
    auto s = std::make_shared<Shape>();
    s->graphics.beginFill(0x800000);
    s->graphics.drawRect(0, 0, 64, 64);
    // Recorded among the shape's commands: it leaves the red rectangle before it alone and makes
    // the next one add, so the left half becomes 0x800000 + 0x008000.
    s->graphics.overrideBlendMode(BlendMode::ADD);
    s->graphics.beginFill(0x008000);
    s->graphics.drawRect(0, 0, 32, 64);
    // Ends the override. If ADD stayed on, the right half would come out as 0x800080 instead of
    // plain blue.
    s->graphics.overrideBlendMode(std::nullopt);
    s->graphics.beginFill(0x000080);
    s->graphics.drawRect(32, 0, 32, 64);
    stage.addChild(s);
    auto px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 10, 10), 0xFF808000));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 50, 10), 0xFF000080));
}

TEST_F(RenderFixture, BitmapIsUploadedAgainWhenItsPixelsChange) {
    auto data = std::make_shared<BitmapData>(4, 4, true, 0xFFFF0000);
    auto bitmap = std::make_shared<Bitmap>(data);
    // Each texel becomes a 16x16 block, so (8, 8) reads texel (0, 0) and (40, 40) reads texel (2,
    // 2).
    bitmap->scaleX = bitmap->scaleY = 16;
    stage.addChild(bitmap);
    auto px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 8, 8), 0xFFFF0000));
    // The first render has already drawn this bitmap, so the second must notice the write and not
    // reuse the old texture contents.
    data->setPixel32(0, 0, 0xFF0000FF);
    px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 8, 8), 0xFF0000FF));
    // A texel that was not written must come through the second upload unchanged.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 40, 40), 0xFFFF0000));
}

// A worker prepares a picture's first upload right after decoding it; a write between then and
// the first draw makes those words stale, and the draw shows the pixels as they are now.
TEST_F(RenderFixture, APictureWrittenAfterItsUploadWasPreparedIsDrawnAsWritten) {
    headless.render();  // the renderer's cache is alive: prepare makes its words
    auto data = std::make_shared<BitmapData>(2, 1, true, 0xFFFF0000);
    gl::TextureCache::prepare(*data);
    // Stops the test if nothing was prepared, because the write below would then have no stale
    // words to compete with.
    ASSERT_TRUE(data->rendererData) << "the words were prepared";
    data->setPixel32(1, 0, 0xFF0000FF);
    auto bitmap = std::make_shared<Bitmap>(data);
    bitmap->scaleX = bitmap->scaleY = 16;
    stage.addChild(bitmap);
    const auto px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 8, 8), 0xFFFF0000));
    // The second texel covers x = 16 to 32. Red here would mean that the prepared words were used
    // in spite of the write.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 24, 8), 0xFF0000FF)) << "the texel written after the prepare";
}

TEST_F(RenderFixture, BitmapsTakeTheColourTransformAndAlphaOfTheirTree) {
    auto data = std::make_shared<BitmapData>(2, 2, true, 0xFFFFFFFF);
    // The only texel that is not opaque. At 32 pixels per texel it fills the lower right quarter,
    // where (50, 50) is read.
    data->setPixel32(1, 1, 0x80FF0000);
    auto bitmap = std::make_shared<Bitmap>(data);
    bitmap->scaleX = bitmap->scaleY = 32;
    bitmap->transform.colorTransform.greenMultiplier = 0;
    bitmap->transform.colorTransform.blueOffset = -255;
    auto parent = std::make_shared<Sprite>();
    parent->alpha = 0.5;
    parent->addChild(bitmap);
    stage.addChild(parent);
    auto px = headless.render();
    // White loses green and blue, then half alpha over black.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 10, 10), 0xFF800000));
    // Half-transparent red at half alpha: a quarter.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 50, 50), 0xFF400000));
}

TEST_F(RenderFixture, ShapesFillCirclesEllipsesAndRoundRects) {
    auto s = std::make_shared<Shape>();
    // One fill holds three outlines that do not overlap, so each can be checked on its own.
    s->graphics.beginFill(0xFFFFFF);
    s->graphics.drawCircle(16, 16, 12);
    s->graphics.drawEllipse(32, 0, 32, 16);
    s->graphics.drawRoundRect(0, 40, 64, 24, 16);
    s->graphics.endFill();
    stage.addChild(s);
    auto px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 16, 16), 0xFFFFFFFF));
    // About 17.7 pixels from the centre at (16, 16), against a radius of 12.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 3, 3), 0xFF000000));  // outside the circle
    EXPECT_TRUE(pixelNear(headless.pixel(px, 48, 8), 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 33, 1), 0xFF000000));  // corner of the ellipse box
    EXPECT_TRUE(pixelNear(headless.pixel(px, 32, 52), 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 0, 40), 0xFF000000));  // rounded corner
}

TEST_F(RenderFixture, LinearGradientRunsAcrossItsBox) {
    auto s = std::make_shared<Shape>();
    Matrix box;
    // Stretches the gradient over 64 pixels, the width of the rectangle drawn with it.
    box.createGradientBox(64, 64);
    s->graphics.beginGradientFill(GradientType::LINEAR, {0x000000, 0xFFFFFF}, {1, 1}, {0, 255}, &box);
    s->graphics.drawRect(0, 0, 64, 64);
    stage.addChild(s);
    auto px = headless.render();
    // The colours are greys, so the lowest byte stands for all three channels. At pixel centre 2.5
    // the ramp gives 2.5 / 64 * 255, about 10; at 32.5 about 129, and at 61.5 about 245. The
    // limits leave room for rounding and interpolation.
    int left = static_cast<int>(headless.pixel(px, 2, 30) & 0xFF);
    int middle = static_cast<int>(headless.pixel(px, 32, 30) & 0xFF);
    int right = static_cast<int>(headless.pixel(px, 61, 30) & 0xFF);
    EXPECT_LT(left, 20);
    EXPECT_NEAR(middle, 128, 10);
    EXPECT_GT(right, 235);
}

TEST_F(RenderFixture, PathsFillByTheEvenOddRule) {
    auto s = std::make_shared<Shape>();
    // An L: the notch at the top right stays empty.
    s->graphics.beginFill(0xFFFFFF);
    s->graphics.moveTo(0, 0);
    s->graphics.lineTo(16, 0);
    s->graphics.lineTo(16, 16);
    s->graphics.lineTo(32, 16);
    s->graphics.lineTo(32, 32);
    // The edge back to (0, 0) is not drawn, so the fill has to close the outline itself.
    s->graphics.lineTo(0, 32);
    s->graphics.endFill();
    // A square with a square hole, inside a clip, to show the clip still holds.
    auto clip = std::make_shared<Sprite>();
    clip->scrollRect = Rectangle(0, 0, 64, 48);
    auto holed = std::make_shared<Shape>();
    holed->graphics.beginFill(0x00FF00);
    // The first pass outlines the square from 32 to 64, the second the one from 40 to 56. Both run
    // in the same direction, so a nonzero winding rule would fill the middle; only counting
    // crossings as even or odd leaves the hole.
    for (double d : {0.0, 8.0}) {
        holed->graphics.moveTo(32 + d, 32 + d);
        holed->graphics.lineTo(64 - d, 32 + d);
        holed->graphics.lineTo(64 - d, 64 - d);
        holed->graphics.lineTo(32 + d, 64 - d);
    }
    holed->graphics.endFill();
    clip->addChild(holed);
    stage.addChild(s);
    stage.addChild(clip);
    auto px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 8, 8), 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 24, 8), 0xFF000000));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 24, 24), 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 36, 36), 0xFF00FF00));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 46, 44), 0xFF000000));  // the hole
    // Lies in the ring between the two squares, so it would be green without the clip at y = 48.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 36, 52), 0xFF000000));  // below the clip
    // The next frame starts from a clean stencil.
    px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 24, 8), 0xFF000000));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 36, 36), 0xFF00FF00));
}

TEST_F(RenderFixture, LinesAreStroked) {
    auto s = std::make_shared<Shape>();
    // A stroke 2 wide around y = 32 covers rows 31 and 32, so row 32 is red and row 36 is clear of
    // it.
    s->graphics.lineStyle(2, 0xFF0000);
    s->graphics.moveTo(0, 32);
    s->graphics.lineTo(64, 32);
    stage.addChild(s);
    auto px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 30, 32), 0xFFFF0000));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 30, 36), 0xFF000000));
}

TEST_F(RenderFixture, SolidShapesOfManyObjectsShareOneDrawCall) {
    // Twenty separate objects with gaps between them, so a single call shows that batching works
    // across objects and not only within one shape.
    for (int i = 0; i < 20; ++i) stage.addChild(rect(i * 3, 0, 2, 2, 0xFFFFFF));
    headless.render();
    EXPECT_EQ(stage.lastDrawCalls(), 1);
}

}  // namespace
