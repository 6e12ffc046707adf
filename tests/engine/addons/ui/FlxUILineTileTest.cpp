/*
 * Checks how a line, a region and a checkered tile board turn constructor arguments and later
 * resizes into sizes and pixels. The widgets are built directly, with no game running, and their
 * getters are read back. For the board the tile size comes first: it is worked out from the stored
 * fields, then multiplied by the tile counts to give the size on screen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/addons/ui/FlxUILine.h"
#include "engine/addons/ui/FlxUIRegion.h"
#include "engine/addons/ui/FlxUITileTest.h"
#include "engine/graphics/FlxGraphic.h"
#include "platform/display/BitmapData.h"

using flixel::addons::ui::FlxUILine;
using flixel::addons::ui::FlxUIRegion;
using flixel::addons::ui::FlxUITileTest;
using flixel::addons::ui::LineAxis;
using flixel::util::FlxColor;

TEST(FlxUILineTest, ResizeTakesTheExtentAlongAndAcross) {
    struct Case {
        LineAxis axis;
        double wantW, wantH, wantLength, wantThickness;
    };
    // Both cases ask for 50 x 4. A horizontal line takes 50 as its length, while a vertical one
    // takes 4 as its length and 50 as its thickness, so the box on screen is the same.
    for (const Case& c : {Case{LineAxis::HORIZONTAL, 50, 4, 50, 4}, Case{LineAxis::VERTICAL, 50, 4, 4, 50}}) {
        FlxUILine line(10, 20, c.axis, 100, 3, FlxColor(0xFFFF0000u));
        line.resize(50, 4);
        EXPECT_EQ(line.length, c.wantLength);
        EXPECT_EQ(line.thickness, c.wantThickness);
        EXPECT_EQ(line.get_width(), c.wantW);
        EXPECT_EQ(line.get_height(), c.wantH);
        EXPECT_EQ(line.x, 10) << "the corner stays";
        EXPECT_EQ(line.y, 20);
    }
    FlxUILine line(0, 0, LineAxis::HORIZONTAL, 100, 3, FlxColor(0xFF00FF00u));
    EXPECT_EQ(line.graphic->width, 2) << "one small white image, tinted";
    EXPECT_EQ(static_cast<int32_t>(line.color), static_cast<int32_t>(0xFF00FF00u));
    // Length 100 and thickness 3 are kept when the axis changes, so the box turns from 100 x 3
    // into 3 x 100.
    line.set_axis(LineAxis::VERTICAL);
    EXPECT_EQ(line.get_width(), 3);
    EXPECT_EQ(line.get_height(), 100);
}

TEST(FlxUIRegionTest, SizesAtLeastOneExceptByResize) {
    FlxUIRegion plain;
    EXPECT_EQ(plain.get_width(), 16);
    EXPECT_EQ(plain.get_height(), 16);
    EXPECT_TRUE(plain.broadcastToFlxUI);
    // The constructor raises 0 and 0.5 to 1, whereas resize below takes 0 as given.
    FlxUIRegion tiny(0, 0, 0, 0.5);
    EXPECT_EQ(tiny.get_width(), 1);
    EXPECT_EQ(tiny.get_height(), 1);
    tiny.resize(0, 0);
    EXPECT_EQ(tiny.get_width(), 0);
    EXPECT_EQ(tiny.get_height(), 0);
}

TEST(FlxUITileTest, TileSizesFollowTheRoundingRules) {
    struct Case {
        int32_t tileW, tileH;
        bool floorToEven;
        int32_t base;
        double want;
    };
    // The smaller side is used, then rounded down: 21 x 30 gives 21, then 20 when even sizes are
    // asked for. With a base of 8, 21 holds two whole bases, so 16. A base of -1 means no base.
    const Case cases[] = {
        {10, 12, false, -1, 10}, {11, 11, true, -1, 10}, {10, 10, true, -1, 10},
        {21, 21, false, 8, 16},  {21, 21, true, 8, 16},  {21, 30, true, -1, 20},
    };
    for (const Case& c : cases) {
        FlxUITileTest board(0, 0, c.tileW, c.tileH, 2, 2, FlxColor(0xFF808080u), FlxColor(0xFFC4C4C4u),
                            c.floorToEven);
        board.baseTileSize = c.base;
        board.resize(0, 0);  // rebuilds from the stored fields
        EXPECT_EQ(board.scale->get_x(), c.want) << c.tileW << " even " << c.floorToEven << " base " << c.base;
        EXPECT_EQ(board.scale->get_y(), c.want);
        EXPECT_EQ(board.get_width(), 2 * c.want);
    }
}

TEST(FlxUITileTest, OnePixelPerTileTheSecondColourWhereXPlusYIsEven) {
    // Tiles are square with the smaller side, 10, so 4 x 3 tiles cover 40 x 30. The second colour
    // is drawn with the first one's alpha, 0x80.
    FlxUITileTest board(0, 0, 10, 12, 4, 3, FlxColor(0x80808080u), FlxColor(0xFFC4C4C4u));
    EXPECT_EQ(board.get_widthInTiles(), 4);
    EXPECT_EQ(board.get_heightInTiles(), 3);
    auto px = board.get_pixels();
    ASSERT_EQ(px->width(), 4);
    ASSERT_EQ(px->height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(px->getPixel32(x, y), (x + y) % 2 == 0 ? 0x80C4C4C4u : 0x80808080u) << x << "," << y;
    EXPECT_EQ(board.get_width(), 40);
    EXPECT_EQ(board.get_height(), 30);

    // A plain picture of the same size and colour is not checkered by the board.
    FlxUITileTest other(0, 0, 10, 10, 4, 3, FlxColor(0x80808080u), FlxColor(0xFF000000u));
    // If the two boards shared a picture, this pixel would have turned to the other board's black.
    EXPECT_EQ(board.get_pixels()->getPixel32(0, 0), 0x80C4C4C4u);
}

TEST(FlxUITileTest, NoTilesDrawAnEmptyBoard) {
    // A zero or negative count on either side leaves no width, and constrain then has nothing to
    // scale.
    for (auto [wide, tall] : {std::pair{0, 3}, std::pair{4, 0}, std::pair{-2, -2}}) {
        FlxUITileTest board(0, 0, 10, 10, wide, tall);
        EXPECT_EQ(board.get_width(), 0) << wide << "x" << tall;
        EXPECT_EQ(board.constrain(100, 100)->get_x(), 0);
    }
}
