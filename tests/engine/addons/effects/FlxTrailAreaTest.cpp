/*
 * Checks the bitmap a trail area accumulates as its members are drawn: when stamps land, how old
 * ones fade and how scaling or a resize changes the result. Each test builds an area, adds members
 * of solid colour, calls draw a counted number of times and reads pixels back. Member positions
 * are in world space while the bitmap starts at the area's own corner. The tests share global
 * state through FlxG, so what a test changes there has to be put back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/addons/effects/FlxTrailArea.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"

using namespace flixel;
using flixel::addons::effects::FlxTrailArea;

namespace {

// Trail areas drawn without a game: FlxSprite::draw finds no camera, so only the stamping runs.
class FlxTrailAreaTest : public ::testing::Test {
protected:
    void TearDown() override { FlxG::bitmap->reset(); }

    static FlxSpritePtr member(double x, double y, uint32_t colour = 0xFFFF0000u, int size = 4) {
        auto s = std::make_shared<FlxSprite>(x, y);
        s->makeGraphic(size, size, util::FlxColor(colour), true);
        return s;
    }
    // Pixels are 0xAARRGGBB, so the shift leaves alpha as 0 to 255.
    static uint32_t alphaAt(const FlxTrailArea& a, int x, int y) {
        return a.get_areaPixels()->getPixel32(x, y) >> 24;
    }
};

}  // namespace

TEST_F(FlxTrailAreaTest, StampsEveryDelayDrawsAndFadesBetween) {
    auto area = std::make_shared<FlxTrailArea>(10, 10, 40, 30, 0.5, 2);
    EXPECT_EQ(area->get_width(), 40);
    EXPECT_EQ(area->get_areaPixels()->width(), 40);
    EXPECT_EQ(area->get_pixels(), area->get_areaPixels());
    // World (20, 15) less the area's corner (10, 10) is bitmap (10, 5). The 4 x 4 square fills 10
    // to 13 by 5 to 8, which makes (13, 8) its last pixel and (14, 5) the first one outside.
    auto m = member(20, 15);
    area->add(m);
    area->draw();
    EXPECT_EQ(area->get_areaPixels()->getPixel32(10, 5), 0u);  // first draw: no stamp yet
    area->draw();
    EXPECT_EQ(area->get_areaPixels()->getPixel32(10, 5), 0xFFFF0000u);
    EXPECT_EQ(area->get_areaPixels()->getPixel32(13, 8), 0xFFFF0000u);
    EXPECT_EQ(area->get_areaPixels()->getPixel32(14, 5), 0u);

    // Gone from the scene: the old stamp only fades, by half per stamping step.
    m->set_exists(false);
    // With a delay of 2, each pair of draws holds one fade: 255 * 0.5 = 127.5, then 63.75. The
    // tolerance of 1 accepts rounding either way.
    area->draw();
    area->draw();
    EXPECT_NEAR(static_cast<int>(alphaAt(*area, 10, 5)), 128, 1);
    area->draw();
    area->draw();
    EXPECT_NEAR(static_cast<int>(alphaAt(*area, 10, 5)), 64, 1);

    area->resetTrail();
    EXPECT_EQ(area->get_areaPixels()->getPixel32(10, 5), 0u);
}

TEST_F(FlxTrailAreaTest, DelayOfOneOrLessStampsEveryDrawAndFullAlphaAccumulates) {
    for (int delay : {1, 0, -3}) {
        auto area = std::make_shared<FlxTrailArea>(0, 0, 20, 20, 1.0, delay);
        auto m = member(0, 0);
        area->add(m);
        area->draw();
        EXPECT_EQ(area->get_areaPixels()->getPixel32(1, 1), 0xFFFF0000u) << delay;
        // Moving by more than the 4 pixel width keeps the stamps apart, so the pixel at (1, 1) can
        // only come from the earlier draw.
        m->set_x(10);
        area->draw();
        EXPECT_EQ(area->get_areaPixels()->getPixel32(1, 1), 0xFFFF0000u) << delay;  // never fades
        EXPECT_EQ(area->get_areaPixels()->getPixel32(11, 1), 0xFFFF0000u) << delay;
    }
}

// The full path scales about the member's origin; the simple path copies the plain frame.
TEST_F(FlxTrailAreaTest, ScaledMemberStampsTwiceAsLargeOnTheFullPathOnly) {
    for (bool simple : {false, true}) {
        auto area = std::make_shared<FlxTrailArea>(0, 0, 40, 40, 0.8, 1, simple);
        auto m = member(10, 10);
        // Doubled about its centre at 12, the square spans 8 to 15; the plain frame spans 10 to
        // 13.
        m->scale->set(2, 2);
        area->add(m);
        area->draw();
        const auto& px = *area->get_areaPixels();
        EXPECT_EQ(px.getPixel32(11, 11), 0xFFFF0000u);
        EXPECT_EQ(px.getPixel32(8, 8) != 0u, !simple) << simple;  // centre 12, half size 4
        EXPECT_EQ(px.getPixel32(15, 15) != 0u, !simple) << simple;
        EXPECT_EQ(px.getPixel32(16, 16), 0u);
    }
}

TEST_F(FlxTrailAreaTest, ZeroSizeCoversTheGameAndAResizeFreesTheOldBitmapOnceShown) {
    // A failed EXPECT does not leave the test, so the restore at the end is still reached.
    const int32_t w = FlxG::width, h = FlxG::height;
    FlxG::width = 64;
    FlxG::height = 48;
    auto area = std::make_shared<FlxTrailArea>();
    EXPECT_EQ(area->get_areaPixels()->width(), 64);
    EXPECT_EQ(area->get_areaPixels()->height(), 48);

    // This reference keeps the object alive, so disposed() can be asked after the area has let go
    // of it.
    auto old = area->get_areaPixels();
    area->setSize(30, 20);
    auto fresh = area->get_areaPixels();
    EXPECT_NE(fresh, old);
    EXPECT_EQ(area->get_pixels(), old);  // shown until the next stamping step
    EXPECT_FALSE(old->disposed());
    area->draw();
    area->draw();
    EXPECT_EQ(area->get_pixels(), fresh);
    EXPECT_TRUE(old->disposed());
    EXPECT_FALSE(fresh->disposed());

    area->destroy();
    FlxG::width = w;
    FlxG::height = h;
}
