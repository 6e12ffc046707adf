/*
 * Checks pixel-exact collision between two sprites and between a sprite and a point, and the walls
 * built around a camera. The fixture sets the global view size, makes a camera and destroys the
 * sprites it handed out when a test ends. Tests move, fade or turn their sprites and ask again, so
 * an expectation depends on the state left by the lines before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/math/FlxRect.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/util/FlxBitmapDataPool.h"
#include "engine/util/FlxCollision.h"
#include "platform/display/BitmapData.h"

using namespace flixel;
using util::FlxCollision;

namespace {

// A 1280 x 720 view without a game object; the globals it changes are put back.
struct CollisionTest : ::testing::Test {
    // The old values are saved in the initialiser list, before the body overwrites them. The
    // camera comes last: it is given no size of its own, and the wall test expects 1280 x 720.
    CollisionTest() : width(FlxG::width), height(FlxG::height), renderTile(FlxG::renderTile) {
        FlxG::renderTile = true;
        FlxG::width = FlxG::initialWidth = 1280;
        FlxG::height = FlxG::initialHeight = 720;
        FlxCamera::defaultZoom = 1;
        FlxG::scaleMode->scale->set(1, 1);
        camera = std::make_shared<FlxCamera>();
    }
    ~CollisionTest() override {
        for (auto& s : sprites) s->destroy();
        camera->destroy();
        util::FlxBitmapDataPool::clear();
        FlxG::width = FlxG::initialWidth = width;
        FlxG::height = FlxG::initialHeight = height;
        FlxG::renderTile = renderTile;
    }
    // Makes a solid square sprite and records it, so that the destructor can destroy it.
    std::shared_ptr<FlxSprite> sprite(double x, double y, uint32_t fill, int size = 4) {
        auto s = std::make_shared<FlxSprite>(x, y);
        s->makeGraphic(size, size, util::FlxColor(fill), true);
        sprites.push_back(s);
        return s;
    }
    int32_t width, height;
    bool renderTile;
    std::shared_ptr<FlxCamera> camera;
    std::vector<std::shared_ptr<FlxSprite>> sprites;
};

}  // namespace

TEST_F(CollisionTest, OverlapsCountPixelsOpaqueEnoughInBoth) {
    auto a = sprite(0, 0, 0xFFFFFFFFu);
    // The two 4 x 4 squares share exactly one pixel, (3, 3).
    auto b = sprite(3, 3, 0xFFFFFFFFu);
    EXPECT_TRUE(FlxCollision::pixelPerfectCheck(*a, *b, 1, camera));
    b->x = 3.5;  // half a pixel of overlap is none
    EXPECT_FALSE(FlxCollision::pixelPerfectCheck(*a, *b, 1, camera));
    b->x = 3;
    b->y = 3.5;
    EXPECT_FALSE(FlxCollision::pixelPerfectCheck(*a, *b, 1, camera));

    // The boxes share 2 x 2 pixels, but alpha 0 is under the threshold of 1. Alpha 1 meets that
    // threshold and fails at 255.
    auto clear = sprite(2, 2, 0x00FFFFFFu);
    EXPECT_FALSE(FlxCollision::pixelPerfectCheck(*a, *clear, 1, camera));
    auto faint = sprite(2, 2, 0x01FFFFFFu);
    EXPECT_TRUE(FlxCollision::pixelPerfectCheck(*a, *faint, 1, camera));
    EXPECT_FALSE(FlxCollision::pixelPerfectCheck(*a, *faint, 255, camera));
    EXPECT_FALSE(FlxG::pixelPerfectOverlap(a, faint, 255, camera));  // opaque only by default
    auto solid = sprite(2, 2, 0xFF000000u);
    EXPECT_TRUE(FlxG::pixelPerfectOverlap(a, solid, 255, camera));
}

TEST_F(CollisionTest, ScrollMovesSpritesByTheirScrollFactor) {
    auto a = sprite(0, 0, 0xFFFFFFFFu);
    auto b = sprite(10, 0, 0xFFFFFFFFu);
    // The screen position is the position minus scroll times scroll factor: b is at 10 - 10 = 0.
    // Once a has factor 1 it sits at 0 - 10 = -10, clear of b.
    camera->scroll->set(10, 0);
    a->scrollFactor->set(0, 0);  // stays at 0 on screen; b moves to 0
    EXPECT_TRUE(FlxCollision::pixelPerfectCheck(*a, *b, 1, camera));
    a->scrollFactor->set(1, 1);
    EXPECT_FALSE(FlxCollision::pixelPerfectCheck(*a, *b, 1, camera));
}

TEST_F(CollisionTest, RotatedSpritesAreTestedInsideTheirSquare) {
    // A 10 x 10 sprite with its origin at the centre is tested in a square of side 2 * sqrt(50).
    auto a = sprite(0, 0, 0xFFFFFFFFu, 10);
    // One pixel separates them: a ends at x = 10 and b starts at 11. At 45 degrees the half
    // diagonal, sqrt(50) = 7.07, reaches from the centre at 5 to 12.07.
    auto b = sprite(11, 0, 0xFFFFFFFFu, 10);
    EXPECT_FALSE(FlxCollision::pixelPerfectCheck(*a, *b, 1, camera));
    a->angle = 90;  // the square overlaps b, but the turned frame still ends at x = 10
    EXPECT_FALSE(FlxCollision::pixelPerfectCheck(*a, *b, 1, camera));
    a->angle = 45;  // the corner now reaches x = 12.07
    EXPECT_TRUE(FlxCollision::pixelPerfectCheck(*a, *b, 1, camera));
    EXPECT_GE(util::FlxBitmapDataPool::length, 1);  // the canvases went back to the pool
}

TEST_F(CollisionTest, PointCheckIncludesTheBoxEdges) {
    auto s = sprite(10, 10, 0xFFFFFFFFu);
    // The point check has to work when the sprite holds no frame pixels beforehand.
    s->framePixels = nullptr;
    EXPECT_TRUE(FlxCollision::pixelPerfectPointCheck(10, 10, *s));
    EXPECT_FALSE(FlxCollision::pixelPerfectPointCheck(9, 10, *s));
    // The right and bottom edges pass the box test; the pixel there is outside the frame.
    EXPECT_FALSE(FlxCollision::pixelPerfectPointCheck(14, 14, *s));
    // Sprite alpha scales the pixel: 255 * 0.5 is about 127, too little for a threshold of 255 but
    // enough for 127.
    s->alpha = 0.5;
    EXPECT_FALSE(FlxCollision::pixelPerfectPointCheck(11, 11, *s, 255));
    EXPECT_TRUE(FlxCollision::pixelPerfectPointCheck(11, 11, *s, 127));
}

TEST_F(CollisionTest, CameraWallsOutsideAndInside) {
    // With true as its last argument createCameraWall changes the global world bounds, which the
    // fixture does not restore, so the test keeps a copy.
    auto bounds = FlxG::worldBounds->copyTo(math::FlxRect::get());
    auto walls = FlxCollision::createCameraWall(*camera, true, 10, true);
    ASSERT_EQ(walls->length, 4);
    // The order is left, right, top, bottom. Top and bottom span 1280 + 2 * 10 = 1300 and cover
    // the corners, so the side walls are 720 - 2 * 10 = 700 high and start at y = 10.
    const double expected[4][4] = {
        {-10, 10, 10, 700}, {1280, 10, 10, 700}, {-10, -10, 1300, 10}, {-10, 720, 1300, 10}};
    for (int i = 0; i < 4; ++i) {
        auto& w = walls->members[i];
        EXPECT_EQ(w->x, expected[i][0]) << i;
        EXPECT_EQ(w->y, expected[i][1]) << i;
        EXPECT_EQ(w->get_width(), expected[i][2]) << i;
        EXPECT_EQ(w->get_height(), expected[i][3]) << i;
        EXPECT_TRUE(w->immovable);
        EXPECT_FALSE(w->moves);
        EXPECT_FALSE(w->active);
    }
    EXPECT_EQ(FlxG::worldBounds->x, -10);
    EXPECT_EQ(FlxG::worldBounds->width, 1300);
    // Inside the view the far walls move in by their thickness: 1280 - 10 = 1270 and 720 - 10 =
    // 710.
    auto inside = FlxCollision::createCameraWall(*camera, false, 10, true);
    EXPECT_EQ(inside->members[1]->x, 1270);
    EXPECT_EQ(inside->members[3]->y, 710);
    EXPECT_EQ(FlxG::worldBounds->width, 1280);
    walls->destroy();
    inside->destroy();
    FlxG::worldBounds->copyFrom(bounds);
}
