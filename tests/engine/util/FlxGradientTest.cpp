/*
 * Checks gradients from the ratio table up to finished bitmaps and sprites. Ratios and alpha are
 * compared exactly, while most drawn pixels are tested by range or order, which leaves room for
 * how a gradient is sampled. The overlay tests also expect the target to be returned as the same
 * object, because it is painted in place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "engine/util/FlxGradient.h"
#include "platform/display/BitmapData.h"

using flixel::util::FlxColor;
using flixel::util::FlxGradient;

namespace {
const std::vector<FlxColor> kBlackToWhite{0xFF000000u, 0xFFFFFFFFu};
int red(uint32_t argb) {
    return static_cast<int>((argb >> 16) & 0xFF);
}
}  // namespace

TEST(FlxGradient, Ratios) {
    // Ratios step by 255 / (n - 1) cut to an integer, and the last is set to 255: five colours
    // give a step of 63, so 63, 126, 189, then 255 instead of 252. With one colour or none the two
    // end ratios remain, while alpha follows the colour count.
    struct Case {
        size_t colors;
        std::vector<int32_t> ratio;
    } cases[] = {{2, {0, 255}}, {3, {0, 127, 255}}, {4, {0, 85, 170, 255}}, {5, {0, 63, 126, 189, 255}},
                 {1, {0, 255}}, {0, {0, 255}}};
    for (const auto& c : cases) {
        std::vector<FlxColor> colors(c.colors, FlxColor(0x80FF0000u));
        auto fill = FlxGradient::createGradientMatrix(10, 10, colors);
        EXPECT_EQ(fill.ratio, c.ratio) << c.colors;
        ASSERT_EQ(fill.alpha.size(), c.colors);
        if (!fill.alpha.empty()) EXPECT_DOUBLE_EQ(fill.alpha[0], 128 / 255.0);
    }
}

TEST(FlxGradient, DirectionAndSize) {
    // A size of 0 is raised to 1 in each direction.
    auto empty = FlxGradient::createGradientBitmapData(0, 0, kBlackToWhite);
    EXPECT_EQ(empty->get_width(), 1);
    EXPECT_EQ(empty->get_height(), 1);

    auto vertical = FlxGradient::createGradientBitmapData(8, 64, kBlackToWhite);
    EXPECT_LT(red(vertical->getPixel32(0, 0)), 16);
    EXPECT_GT(red(vertical->getPixel32(0, 63)), 240);
    EXPECT_EQ(vertical->getPixel32(0, 10), vertical->getPixel32(7, 10));
    EXPECT_LT(red(vertical->getPixel32(0, 20)), red(vertical->getPixel32(0, 40)));

    // The trailing arguments are a band size of 1 and an angle of 0, which runs the gradient from
    // left to right; without them it runs from top to bottom.
    auto horizontal = FlxGradient::createGradientBitmapData(64, 4, kBlackToWhite, 1, 0);
    EXPECT_LT(red(horizontal->getPixel32(0, 2)), 16);
    EXPECT_GT(red(horizontal->getPixel32(63, 2)), 240);
    EXPECT_EQ(horizontal->getPixel32(30, 0), horizontal->getPixel32(30, 3));
}

TEST(FlxGradient, ChunksBandTheRows) {
    auto bands = FlxGradient::createGradientArray(4, 100, kBlackToWhite, 4);
    ASSERT_EQ(bands.size(), 100u);
    // Bands of 4 split the 100 rows into 25; rows 1 to 3 of each band must equal its row 0.
    for (size_t band = 0; band < 25; ++band)
        for (size_t row = 1; row < 4; ++row)
            EXPECT_EQ(bands[band * 4 + row].bits(), bands[band * 4].bits()) << band;
    EXPECT_NE(bands[0].bits(), bands[96].bits());

    // 10 rows in bands of 4: every row is covered, none left transparent at the bottom.
    auto uneven = FlxGradient::createGradientArray(4, 10, kBlackToWhite, 4);
    ASSERT_EQ(uneven.size(), 10u);
    for (size_t row = 0; row < uneven.size(); ++row) EXPECT_EQ(uneven[row].get_alpha(), 255) << row;
    EXPECT_GT(uneven[9].get_red(), uneven[0].get_red());
}

TEST(FlxGradient, AlphaIsKept) {
    auto fade = FlxGradient::createGradientArray(1, 64, {0x00FF0000u, 0xFFFF0000u});
    EXPECT_LT(fade.front().get_alpha(), 16);
    EXPECT_GT(fade.back().get_alpha(), 240);
}

TEST(FlxGradient, OverlayClipsAndMergesAlpha) {
    auto dest = std::make_shared<platform::BitmapData>(10, 10, true, 0xFF0000FFu);
    // The gradient is 50 wide and the target 10, so the excess is cut off. Red at alpha 0x80 over
    // opaque blue leaves about half of each, and the result stays opaque.
    auto out = FlxGradient::overlayGradientOnBitmapData(dest, 50, 10, {0x80FF0000u, 0x80FF0000u});
    EXPECT_EQ(out, dest);
    uint32_t p = dest->getPixel32(9, 5);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_GT(red(p), 100);     // the red gradient on top...
    EXPECT_GT(p & 0xFF, 100u);  // ...and the blue underneath shows through
}

TEST(FlxGradient, Sprite) {
    auto sprite = FlxGradient::createGradientFlxSprite(6, 32, kBlackToWhite);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->x, 0);
    auto pixels = sprite->get_pixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->get_width(), 6);
    EXPECT_EQ(pixels->get_height(), 32);
    EXPECT_LT(red(pixels->getPixel32(0, 0)), red(pixels->getPixel32(0, 31)));
    EXPECT_EQ(sprite->frameWidth, 6);
}

TEST(FlxGradient, OverlayOnSprite) {
    auto target = std::make_shared<flixel::FlxSprite>();
    target->makeGraphic(8, 8, FlxColor(0xFF0000FFu), true);
    // The stamp starts at x = 2, so column 0 keeps its blue and column 5 is blended. What exceeds
    // the 8 x 8 sprite is dropped.
    auto out = FlxGradient::overlayGradientOnFlxSprite(target, 20, 20, {0x80FF0000u, 0x80FF0000u}, 2, 0);
    EXPECT_EQ(out, target);
    auto pixels = target->get_pixels();
    EXPECT_EQ(pixels->getPixel32(0, 4), 0xFF0000FFu);  // left of the stamp
    uint32_t p = pixels->getPixel32(5, 4);
    EXPECT_GT(red(p), 100);
    EXPECT_GT(p & 0xFF, 100u);  // blended, not replaced
}
