#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/addons/effects/FlxSkewedSprite.h"
#include "tests/engine/addons/effects/HeadlessScene.h"

using namespace flixel;
using flixel::addons::effects::FlxSkewedSprite;

namespace {

using SkewRender = HeadlessScene;

constexpr uint32_t kWhite = 0xFFFFFFFFu;

// A white 20 x 20 square at (60, 40), origin at its centre (70, 50).
std::shared_ptr<FlxSkewedSprite> square() {
    auto s = std::make_shared<FlxSkewedSprite>(60, 40);
    s->makeGraphic(20, 20, util::FlxColor(kWhite), true);
    return s;
}

}  // namespace

// skew.x 45: a frame point (x, y) about the origin lands on (x + y, y), so the top edge leans left
// and the bottom edge right, each by its distance from the centre.
TEST_F(SkewRender, FortyFiveDegreesAlongXShearsRowsOnScreen) {
    std::shared_ptr<FlxSkewedSprite> sprite;
    start([&](FlxState& s) {
        sprite = square();
        sprite->skew->set(45, 0);
        s.add(sprite);
    });
    frame();
    // Row 2 of the frame (y = -8 about the centre) spans screen x 52..71.
    EXPECT_EQ(pixel(53, 42), kWhite);
    EXPECT_NE(pixel(74, 42), kWhite);  // inside the unskewed square, outside the skewed one
    // Row 18 (y = +8) spans 68..87.
    EXPECT_EQ(pixel(86, 58), kWhite);
    EXPECT_NE(pixel(62, 58), kWhite);
    EXPECT_EQ(pixel(70, 50), kWhite);

    const auto& m = sprite->get_drawMatrix();
    EXPECT_DOUBLE_EQ(m.a, 1);
    EXPECT_DOUBLE_EQ(m.b, 0);
    EXPECT_NEAR(m.c, 1, 1e-12);
    EXPECT_DOUBLE_EQ(m.d, 1);
}

TEST_F(SkewRender, FortyFiveDegreesAlongYShearsColumns) {
    std::shared_ptr<FlxSkewedSprite> sprite;
    start([&](FlxState& s) {
        sprite = square();
        sprite->skew->set(0, 45);
        s.add(sprite);
    });
    frame();
    // Column 2 (x = -8) spans screen y 32..51; column 18 (x = +8) spans 48..67.
    EXPECT_EQ(pixel(62, 33), kWhite);
    EXPECT_NE(pixel(62, 54), kWhite);
    EXPECT_EQ(pixel(78, 66), kWhite);
    EXPECT_NE(pixel(78, 44), kWhite);
    EXPECT_NEAR(sprite->get_drawMatrix().b, 1, 1e-12);
    EXPECT_DOUBLE_EQ(sprite->get_drawMatrix().c, 0);
}

// Without skew the sprite draws where a plain sprite would; the exposed matrix replaces angle and
// skew after the scale.
TEST_F(SkewRender, NoSkewIsPlainAndTheExposedMatrixOverridesAngleAndSkew) {
    std::shared_ptr<FlxSkewedSprite> sprite;
    start([&](FlxState& s) {
        sprite = square();
        s.add(sprite);
    });
    frame();
    EXPECT_EQ(pixel(60, 40), kWhite);
    EXPECT_EQ(pixel(79, 59), kWhite);
    EXPECT_NE(pixel(59, 40), kWhite);
    EXPECT_NE(pixel(80, 59), kWhite);

    sprite->matrixExposed = true;
    sprite->transformMatrix.setTo(2, 0, 0, 1, 0, 0);
    sprite->set_angle(30);
    sprite->skew->set(20, 10);
    frame();
    const auto& m = sprite->get_drawMatrix();
    EXPECT_DOUBLE_EQ(m.a, 2);
    EXPECT_DOUBLE_EQ(m.b, 0);
    EXPECT_DOUBLE_EQ(m.c, 0);
    EXPECT_DOUBLE_EQ(m.d, 1);
    // Twice as wide about the origin: x 50..89.
    EXPECT_EQ(pixel(51, 50), kWhite);
    EXPECT_EQ(pixel(88, 50), kWhite);
    EXPECT_NE(pixel(48, 50), kWhite);
}

// tan(90 degrees) is about 1.6e16: the draw goes through and the sprite's neighbours still draw.
TEST_F(SkewRender, NinetyDegreeSkewDrawsWithoutFailing) {
    std::shared_ptr<FlxSkewedSprite> sprite;
    std::shared_ptr<FlxSprite> plain;
    start([&](FlxState& s) {
        sprite = square();
        sprite->skew->set(90, 90);
        s.add(sprite);
        plain = std::make_shared<FlxSprite>(10, 10);
        plain->makeGraphic(8, 8, util::FlxColor(0xFF00FF00u), true);
        s.add(plain);
    });
    frame(2);
    EXPECT_TRUE(std::isfinite(sprite->get_drawMatrix().b));
    EXPECT_GT(std::fabs(sprite->get_drawMatrix().c), 1e15);
    EXPECT_EQ(pixel(12, 12), 0xFF00FF00u);
    sprite->skew->set(0, 0);
    frame();
    EXPECT_EQ(pixel(70, 50), kWhite);
}

TEST(FlxSkewedSprite, SkewMatrixAndSimpleRenderRule) {
    const bool blit = FlxG::renderBlit, tile = FlxG::renderTile;
    FlxSkewedSprite s;
    s.updateSkewMatrix();
    EXPECT_DOUBLE_EQ(s.get_skewMatrix().b, 0);
    s.skew->set(45, -45);
    s.updateSkewMatrix();
    EXPECT_NEAR(s.get_skewMatrix().c, 1, 1e-12);
    EXPECT_NEAR(s.get_skewMatrix().b, -1, 1e-12);
    EXPECT_DOUBLE_EQ(s.get_skewMatrix().a, 1);
    EXPECT_DOUBLE_EQ(s.get_skewMatrix().d, 1);

    FlxG::renderBlit = true;
    FlxG::renderTile = false;
    s.pixelPerfectRender = true;
    EXPECT_FALSE(s.isSimpleRender());
    s.skew->set(0, 0);
    EXPECT_TRUE(s.isSimpleRender());
    s.matrixExposed = true;
    EXPECT_FALSE(s.isSimpleRender());
    FlxG::renderBlit = false;
    FlxG::renderTile = true;
    s.matrixExposed = false;
    EXPECT_FALSE(s.isSimpleRender());
    FlxG::renderBlit = blit;
    FlxG::renderTile = tile;
    s.destroy();
    EXPECT_EQ(s.skew, nullptr);
}
