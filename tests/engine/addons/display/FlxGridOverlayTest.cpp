#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/addons/display/FlxGridOverlay.h"
#include "platform/Trace.h"
#include "platform/display/BitmapData.h"
#include "tests/engine/addons/effects/HeadlessScene.h"

using namespace flixel;
using flixel::addons::display::FlxGridOverlay;

namespace {

constexpr uint32_t kLight = 0xffe7e6e6u;
constexpr uint32_t kDark = 0xffd9d5d5u;

using GridRender = HeadlessScene;

// Colour of cell (cx, cy), read at its centre.
uint32_t cell(const platform::BitmapData& b, int cx, int cy, int w, int h) {
    return b.getPixel32(cx * w + w / 2, cy * h + h / 2);
}

}  // namespace

// The default backdrop on the whole game: light top-left cell, dark neighbours, on screen.
TEST_F(GridRender, DefaultGridCoversTheGameInACheckerboard) {
    FlxSpritePtr grid;
    start([&](FlxState& s) {
        grid = FlxGridOverlay::create(10, 10);
        ASSERT_TRUE(grid);
        s.add(grid);
    });
    frame();
    EXPECT_EQ(grid->frameWidth, 160);
    EXPECT_EQ(grid->frameHeight, 120);
    // Read away from the top-left corner, where the engine's mouse cursor sits.
    EXPECT_EQ(grid->get_pixels()->getPixel32(0, 0), kLight);
    EXPECT_EQ(pixel(40, 40), kLight);
    EXPECT_EQ(pixel(49, 49), kLight);
    EXPECT_EQ(pixel(50, 40), kDark);
    EXPECT_EQ(pixel(40, 50), kDark);
    EXPECT_EQ(pixel(55, 55), kLight);
    EXPECT_EQ(pixel(159, 119), kLight);  // cell (15, 11): odd + odd
}

TEST(FlxGridOverlay, CheckerboardAndStripesFollowTheRowRule) {
    // 8 x 16 cells; the ninth column and seventeenth row fall outside and are clipped.
    auto board = FlxGridOverlay::createGrid(40, 40, 320, 640, true, kLight, kDark);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->width(), 320);
    EXPECT_EQ(board->height(), 640);
    for (int cy = 0; cy < 16; ++cy)
        for (int cx = 0; cx < 8; ++cx)
            ASSERT_EQ(cell(*board, cx, cy, 40, 40), (cx + cy) % 2 ? kDark : kLight) << cx << "," << cy;

    // An odd number of cells per row is still a checkerboard.
    auto odd = FlxGridOverlay::createGrid(10, 10, 30, 40, true, kLight, kDark);
    for (int cy = 0; cy < 4; ++cy)
        for (int cx = 0; cx < 3; ++cx) EXPECT_EQ(cell(*odd, cx, cy, 10, 10), (cx + cy) % 2 ? kDark : kLight);

    // Without alternate every row repeats the first.
    for (int width : {30, 40}) {
        auto stripes = FlxGridOverlay::createGrid(10, 10, width, 40, false, kLight, kDark);
        for (int cy = 0; cy < 4; ++cy)
            for (int cx = 0; cx < width / 10; ++cx)
                EXPECT_EQ(cell(*stripes, cx, cy, 10, 10), cx % 2 ? kDark : kLight)
                    << width << " " << cx << "," << cy;
    }
}

TEST(FlxGridOverlay, TooSmallAreasAndUnusableCellsGiveNull) {
    std::vector<std::string> lines;
    platform::setTraceSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(FlxGridOverlay::create(10, 10, 5, 20), nullptr);
    EXPECT_EQ(FlxGridOverlay::create(10, 10, 20, 5), nullptr);
    EXPECT_TRUE(lines.empty());
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-4, 10}, {10, -1}}) {
        lines.clear();
        EXPECT_EQ(FlxGridOverlay::create(w, h, 40, 40), nullptr) << w << " " << h;
        auto sprite = std::make_shared<FlxSprite>();
        sprite->makeGraphic(40, 40, util::FlxColor(0xFF000000u), true);
        EXPECT_EQ(FlxGridOverlay::overlay(sprite, w, h, 40, 40), nullptr);
        EXPECT_EQ(sprite->get_pixels()->getPixel32(5, 5), 0xFF000000u);
        EXPECT_EQ(lines.size(), 2u) << w << " " << h;
    }
    platform::setTraceSink(nullptr);
}

// The half-transparent default colours blend over the image beneath.
TEST(FlxGridOverlay, OverlayMergesAlphaOntoTheSpritesPixels) {
    auto sprite = std::make_shared<FlxSprite>();
    sprite->makeGraphic(20, 20, util::FlxColor(0xFF000000u), true);
    EXPECT_EQ(FlxGridOverlay::overlay(sprite, 10, 10, 20, 20), sprite);
    const auto& px = *sprite->get_pixels();
    const uint32_t light = px.getPixel32(2, 2), dark = px.getPixel32(12, 2);
    EXPECT_EQ(light >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>((light >> 16) & 0xFF), 0xe7 * 0x88 / 0xFF, 2);
    EXPECT_NEAR(static_cast<int>((dark >> 16) & 0xFF), 0xd9 * 0x88 / 0xFF, 2);
    EXPECT_EQ(px.getPixel32(2, 12), dark);
}
