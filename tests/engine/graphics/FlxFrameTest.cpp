/*
 * Checks single FlxFrame objects: their texture coordinates, the matrices for turned and flipped
 * frames, painting, clipping and sorting. Most tests create a plain coloured graphic in the
 * FlxG::bitmap cache, cut a frame from it with makeFrame and compare the results with numbers
 * worked out by hand. Two coordinate spaces run through them: the stored rectangle in the sheet,
 * and the untrimmed, upright source space described by sourceSize and offset.
 */
#include <gtest/gtest.h>

#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

using namespace flixel;
using namespace flixel::graphics;
using namespace flixel::graphics::frames;
using math::FlxPoint;
using math::FlxRect;

namespace {

// A negative srcW or srcH means untrimmed and falls back to the stored size. For a turned frame
// the caller has to pass the upright size, since w and h are not swapped here.
FlxFramePtr makeFrame(const FlxGraphicPtr& g, double x, double y, double w, double h, int angle = 0,
                      double srcW = -1, double srcH = -1, double ox = 0, double oy = 0) {
    auto f = std::make_shared<FlxFrame>(g, angle);
    f->set_frame(FlxRect::get(x, y, w, h));
    f->sourceSize->set(srcW < 0 ? w : srcW, srcH < 0 ? h : srcH);
    f->offset->set(ox, oy);
    // This comes last so that the cached matrix is worked out from the size and offset set above.
    f->cacheFrameMatrix();
    return f;
}

// The six values are a, b, c, d, tx, ty, so x' = a*x + c*y + tx and y' = b*x + d*y + ty.
platform::Point apply(const std::array<double, 6>& m, double x, double y) {
    return platform::Point(m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]);
}

}  // namespace

TEST(FlxFrame, UvFollowsTheFrameRectangleAndIgnoresNull) {
    TestAssets assets;
    auto g = FlxG::bitmap->create(100, 200, 0xFFFFFFFF);
    auto f = std::make_shared<FlxFrame>(g);
    f->set_frame(FlxRect::get(10, 20, 30, 40));
    // Despite their names, width and height of the uv rectangle hold the right and bottom edges:
    // (10 + 30) / 100 = 0.4 and (20 + 40) / 200 = 0.3.
    const auto& uv = f->get_uv();
    EXPECT_DOUBLE_EQ(uv->x, 0.1);
    EXPECT_DOUBLE_EQ(uv->y, 0.1);
    EXPECT_DOUBLE_EQ(uv->width, 0.4);
    EXPECT_DOUBLE_EQ(uv->height, 0.3);
    f->set_frame(nullptr);
    EXPECT_DOUBLE_EQ(f->get_uv()->width, 0.4);
}

TEST(FlxFrame, TurnedFramesMapStoredCornersIntoSourceSpace) {
    TestAssets assets;
    auto g = FlxG::bitmap->create(64, 64, 0xFFFFFFFF);
    // c0 and c1 are where the stored corners (0, 0) and (30, 20) must land in the 20x30 source. At
    // 90 degrees x' = 20 - y and y' = x, giving (20, 0) and (0, 30); at -90 x' = y and y' = 30 -
    // x, giving (0, 30) and (20, 0).
    struct Case {
        int angle;
        platform::Point c0, c1;
    } cases[] = {{90, {20, 0}, {0, 30}}, {-90, {0, 30}, {20, 0}}};
    for (const auto& c : cases) {
        auto f = makeFrame(g, 0, 0, 30, 20, c.angle, 20, 30);
        auto p0 = apply(f->blitMatrix, 0, 0), p1 = apply(f->blitMatrix, 30, 20);
        EXPECT_DOUBLE_EQ(p0.x, c.c0.x) << c.angle;
        EXPECT_DOUBLE_EQ(p0.y, c.c0.y) << c.angle;
        EXPECT_DOUBLE_EQ(p1.x, c.c1.x) << c.angle;
        EXPECT_DOUBLE_EQ(p1.y, c.c1.y) << c.angle;
        auto bmd = f->paint();
        EXPECT_EQ(bmd->width(), 20);
        EXPECT_EQ(bmd->height(), 30);
    }
}

TEST(FlxFrame, PaintPlacesTrimmedPixelsAndClearsTarget) {
    TestAssets assets;
    auto g = FlxG::bitmap->create(10, 10, 0xFF00FF00);
    // The 10x10 pixels sit at (5, 3) in a 20x16 source, so they cover x 5 to 14 and y 3 to 12. The
    // four probes below lie just inside and just outside that area.
    auto f = makeFrame(g, 0, 0, 10, 10, 0, 20, 16, 5, 3);
    auto bmd = f->paint();
    EXPECT_EQ(bmd->width(), 20);
    EXPECT_EQ(bmd->height(), 16);
    EXPECT_EQ(bmd->getPixel32(4, 3), 0u);
    EXPECT_EQ(bmd->getPixel32(5, 3), 0xFF00FF00u);
    EXPECT_EQ(bmd->getPixel32(14, 12), 0xFF00FF00u);
    EXPECT_EQ(bmd->getPixel32(15, 13), 0u);

    // The target starts out blue, so a zero at (0, 0) proves that the margins are cleared and not
    // merely left alone.
    auto target = std::make_shared<platform::BitmapData>(20, 16, true, 0xFF0000FFu);
    f->paint(target);
    EXPECT_EQ(target->getPixel32(0, 0), 0u);

    auto wrong = std::make_shared<platform::BitmapData>(5, 5, true, 0xFF0000FFu);
    // A 5x5 target does not fit the 20x16 source. With the last argument true, paint returns a new
    // bitmap of the right size in its place, so callers must use the return value.
    auto replaced = f->paint(wrong, nullptr, false, true);
    EXPECT_NE(replaced, wrong);
    EXPECT_EQ(replaced->width(), 20);
}

TEST(FlxFrame, PrepareMatrixFollowsRenderModeAndFrameFlips) {
    TestAssets assets;
    auto g = FlxG::bitmap->create(64, 64, 0xFFFFFFFF);
    auto f = makeFrame(g, 8, 8, 16, 16, 0, 20, 20, 2, 3);
    math::FlxMatrix m;
    f->prepareMatrix(m);
    EXPECT_EQ(m.a, 1);
    EXPECT_EQ(m.tx, 2);
    EXPECT_EQ(m.ty, 3);
    // Mirroring happens about the source width of 20, not the stored 16, so the offset of 2 turns
    // into a tx of 18.
    f->prepareMatrix(m, 0, true, false);
    EXPECT_EQ(m.a, -1);
    EXPECT_EQ(m.tx, 20 - 2);
    // The frame's own flip and the requested one cancel each other, so a returns to 1. The same
    // matrix is passed each time and is overwritten, not added to.
    f->flipX = true;
    f->prepareMatrix(m, 0, true, false);
    EXPECT_EQ(m.a, 1);
    f->prepareMatrix(m, 0, false, false);
    EXPECT_EQ(m.a, -1);

    // In blit mode the matrix stays an identity even with an angle and both flips requested.
    FlxG::renderBlit = true;
    FlxG::renderTile = false;
    f->prepareMatrix(m, 90, true, true);
    EXPECT_EQ(m.a, 1);
    EXPECT_EQ(m.b, 0);
    EXPECT_EQ(m.tx, 0);
}

TEST(FlxFrame, ClipSubFrameAndBorderCuts) {
    TestAssets assets;
    auto g = FlxG::bitmap->create(128, 32, 0xFFFFFFFF);
    auto f = makeFrame(g, 64, 0, 32, 32);
    f->name = "tile";

    // The clip is relative to the frame, not to the sheet. It meets the 32x32 frame from 8 to 32,
    // which leaves 24x24 at 64 + 8 = 72. The offset grows to 8 while the source size stays 32, so
    // the rest keeps its place on screen, and the caller's rectangle is not altered.
    auto clip = FlxRect::get(8, 8, 100, 100);
    auto c = f->clipTo(clip);
    EXPECT_EQ(c->get_frame()->x, 72);
    EXPECT_EQ(c->get_frame()->y, 8);
    EXPECT_EQ(c->get_frame()->width, 24);
    EXPECT_EQ(c->get_frame()->height, 24);
    EXPECT_EQ(c->offset->get_x(), 8);
    EXPECT_EQ(c->sourceSize->get_x(), 32);
    EXPECT_EQ(clip->x, 8);

    auto miss = FlxRect::get(200, 200, 10, 10);
    auto e = f->clipTo(miss);
    EXPECT_EQ(e->type, FlxFrameKind::EMPTY);
    EXPECT_EQ(e->get_frame()->width, 0);
    EXPECT_EQ(e->offset->get_x(), 0);
    EXPECT_EQ(e->sourceSize->get_y(), 32);
    EXPECT_EQ(miss->x, 200);

    // Unlike clipping, a border shrinks the source size as well, to 32 - 4 = 28, and leaves the
    // offset at 0.
    auto b = f->setBorderTo(FlxPoint::get(2, 2));
    EXPECT_EQ(b->get_frame()->x, 66);
    EXPECT_EQ(b->get_frame()->y, 2);
    EXPECT_EQ(b->get_frame()->width, 28);
    EXPECT_EQ(b->sourceSize->get_x(), 28);
    EXPECT_EQ(b->offset->get_x(), 0);
    EXPECT_EQ(*b->name, "tile");

    auto copy = f->copyTo();
    EXPECT_NE(copy->get_frame(), f->get_frame());
    EXPECT_EQ(copy->get_frame()->x, 64);
    EXPECT_EQ(*copy->name, "tile");
}

TEST(FlxFrame, SortReadsTheNumberBetweenPrefixAndPostfix) {
    TestAssets assets;
    auto g = FlxG::bitmap->create(8, 8, 0xFFFFFFFF);
    // prefix and postfix are the numbers of characters to cut from the two ends of a name. "runX"
    // has no number and goes ahead of run1. In the last row the text after h is read as
    // hexadecimal, 16 against 2; a decimal reading would stop at the x, give 0 twice and leave the
    // order as it was.
    struct Case {
        std::vector<std::string> names;
        int prefix, postfix;
        std::vector<std::string> expected;
    } cases[] = {
        {{"run10", "run2", "run1", "runX"}, 3, 0, {"runX", "run1", "run2", "run10"}},
        {{"idle0007", "idle0010", "idle0002"}, 4, 0, {"idle0002", "idle0007", "idle0010"}},
        {{"a0003.png", "a0001.png", "a0002.png"}, 1, 4, {"a0001.png", "a0002.png", "a0003.png"}},
        {{"b2", "a1", "c2", "d1"}, 1, 0, {"a1", "d1", "b2", "c2"}},  // stable
        {{"h0x10", "h0x2"}, 1, 0, {"h0x2", "h0x10"}},
    };
    for (const auto& c : cases) {
        std::vector<FlxFramePtr> frames;
        for (const auto& n : c.names) {
            auto f = std::make_shared<FlxFrame>(g);
            f->name = n;
            frames.push_back(f);
        }
        FlxFrame::sort(frames, c.prefix, c.postfix);
        std::vector<std::string> got;
        for (auto& f : frames) got.push_back(*f->name);
        EXPECT_EQ(got, c.expected);
    }
}
