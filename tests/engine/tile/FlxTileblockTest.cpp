#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxRandom.h"
#include "engine/tile/FlxTileblock.h"
#include "platform/display/BitmapData.h"

using namespace flixel;
using tile::FlxTileblock;

namespace {

// Four 16 x 16 tiles side by side, each one opaque colour.
constexpr std::array<uint32_t, 4> kTileColors = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};

std::shared_ptr<platform::BitmapData> tileSheet() {
    auto sheet = std::make_shared<platform::BitmapData>(64, 16, true, 0u);
    for (int t = 0; t < 4; ++t)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) sheet->setPixel32(t * 16 + x, y, kTileColors[t]);
    return sheet;
}

// The colour index of a cell's top-left pixel, -1 for a transparent cell.
int cellTile(FlxTileblock& block, int column, int row) {
    const uint32_t c = block.get_pixels()->getPixel32(column * 16, row * 16);
    for (int t = 0; t < 4; ++t)
        if (c == kTileColors[t]) return t;
    EXPECT_EQ(c, 0u) << "cell " << column << "," << row;
    return -1;
}

struct TileblockTest : ::testing::Test {
    std::shared_ptr<FlxTileblock> block(int w, int h) {
        auto b = std::make_shared<FlxTileblock>(0, 0, w, h);
        blocks.push_back(b);
        return b;
    }
    ~TileblockTest() override {
        for (auto& b : blocks) b->destroy();
    }
    std::vector<std::shared_ptr<FlxTileblock>> blocks;
};

}  // namespace

TEST_F(TileblockTest, GrowsToWholeTilesOrKeepsItsGraphic) {
    struct Case {
        int w, h;
        bool newGraphic;
    };
    for (const Case c : {Case{50, 20, true}, Case{64, 32, false}, Case{64, 20, true}}) {
        auto b = block(c.w, c.h);
        const auto before = b->get_pixels();
        EXPECT_FALSE(b->active);
        EXPECT_TRUE(b->immovable);
        b->loadTiles(tileSheet());
        EXPECT_EQ(b->get_width(), 64) << c.w;
        EXPECT_EQ(b->get_height(), 32) << c.h;
        EXPECT_EQ(b->get_pixels() != before, c.newGraphic) << c.w << "x" << c.h;
        EXPECT_EQ(b->get_pixels()->width(), 64);
        // Square tiles from the sheet's smaller side: four frames.
        ASSERT_TRUE(b->tileSprite);
        EXPECT_EQ(b->tileSprite->numFrames, 4);
        // With no empties every cell holds a tile (a draw of exactly 0 aside).
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 4; ++col) EXPECT_GE(cellTile(*b, col, row), 0);
        EXPECT_TRUE(b->dirty);
    }
}

TEST_F(TileblockTest, OneDrawPerCellInRowOrderSoASeedRepeatsTheBlock) {
    FlxG::random->set_initialSeed(12345);
    auto b = block(8 * 16, 6 * 16);
    b->loadTiles(tileSheet(), 16, 16, 4);

    // The same draws, made by hand: a number per cell, then the frame when it holds a tile.
    math::FlxRandom replay(12345);
    int transparent = 0;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 8; ++col) {
            int expected = -1;
            if (replay.float_() * 8 > 4) expected = replay.int_(0, 3);
            EXPECT_EQ(cellTile(*b, col, row), expected) << col << "," << row;
            transparent += expected < 0;
        }
    // Empties equal to the frame count leave about half of the cells empty.
    EXPECT_GT(transparent, 10);
    EXPECT_LT(transparent, 38);

    auto again = block(8 * 16, 6 * 16);
    FlxG::random->set_initialSeed(12345);
    again->loadTiles(tileSheet(), 16, 16, 4);
    for (int y = 0; y < 96; y += 16)
        for (int x = 0; x < 128; x += 16)
            EXPECT_EQ(again->get_pixels()->getPixel32(x, y), b->get_pixels()->getPixel32(x, y));
}

TEST_F(TileblockTest, SetTileStampsOneFrameIntoItsCell) {
    auto b = block(64, 32);
    b->setTile(0, 0, 1);  // nothing loaded yet: nothing to stamp
    EXPECT_EQ(b->get_pixels()->getPixel32(0, 0), 0u);
    b->loadTiles(tileSheet(), 16, 16, 1000000);  // practically all empty
    b->dirty = false;
    b->setTile(2, 1, 3);
    EXPECT_TRUE(b->dirty);
    EXPECT_EQ(cellTile(*b, 2, 1), 3);
    EXPECT_EQ(b->get_pixels()->getPixel32(47, 31), kTileColors[3]);
}

TEST_F(TileblockTest, MissingTilesLeaveTheBlockAndDestroyReleasesTheTileSprite) {
    auto b = block(50, 20);
    const auto before = b->get_pixels();
    EXPECT_EQ(&b->loadTiles(graphics::FlxGraphicAsset{}), b.get());
    EXPECT_EQ(&b->loadTiles(std::shared_ptr<platform::BitmapData>()), b.get());
    EXPECT_EQ(&b->loadFrames(nullptr), b.get());
    EXPECT_EQ(b->get_pixels(), before);
    EXPECT_EQ(b->get_width(), 50);
    EXPECT_FALSE(b->tileSprite);

    b->loadTiles(tileSheet());
    auto tiles = b->tileSprite;
    ASSERT_TRUE(tiles);
    b->destroy();
    EXPECT_FALSE(b->tileSprite);
    EXPECT_FALSE(tiles->frames);  // destroyed with the block
}
