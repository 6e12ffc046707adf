/*
 * Checks how a layout turns an element's source name and its scale children into a picture. Each
 * test registers small coloured pictures with putImage, parses an element with el and hands it to
 * loadScaledSrc, which returns a cache key made of the source path and, when resized, the new
 * size, as in "panel.png_200x80". That key leads to the picture itself and is also what the
 * nine-slice grid scaling compares with the source. Keys gather in the layout's _scaledAssets list
 * until cleanup drops them, so the order of calls on one layout matters. The remaining tests read
 * single attributes: smoothing, tiling and scale factors.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIRegion.h"
#include "tests/engine/addons/ui/LoaderFixture.h"

using flixel::FlxG;
using flixel::addons::ui::FlxUI;
using flixel::addons::ui::Xml;

using ImageSourcesTest = LoaderFixture;

// Children are tried in document order, and one whose screen_ratio is too far from the screen's is
// passed over. A child without a ratio, or with -1, applies to any screen.
TEST_F(ImageSourcesTest, ScaleChildrenPickACopyByScreenShape) {
    putImage("gfx/panel.png", 100, 40, 0xFF336699u);
    putImage("gfx/tall.png", 30, 40, 0xFF112233u);
    struct Case {
        const char* element;
        std::string key;
        int w, h;
    };
    // A ratio of 1.7 with tolerance 0.1 applies because 1.78 is 0.08 away, while 1.33 is 0.45
    // away. For to_height the factor is 80 / 40 = 2, so the width follows from 30 to 60. A child
    // with both a size and a scale multiplies them: 10 x 5 at scale 2 gives 20 x 10.
    const Case cases[] = {
        {R"(<sprite src="panel"><scale screen_ratio="-1" scale="2"/></sprite>)",
         "assets/gfx/panel.png_200x80", 200, 80},
        // 1280 x 720 is 1.78: a child for 4:3 does not apply.
        {R"(<sprite src="panel"><scale screen_ratio="1.33" scale="2"/></sprite>)", "assets/gfx/panel.png",
         100, 40},
        {R"(<sprite src="panel"><scale screen_ratio="1.7" tolerance="0.1" scale="2"/></sprite>)",
         "assets/gfx/panel.png_200x80", 200, 80},
        {R"(<sprite src="panel"><scale screen_ratio="0" scale="2"/></sprite>)", "assets/gfx/panel.png", 100,
         40},
        {R"(<sprite src="tall"><scale to_height="80"/></sprite>)", "assets/gfx/tall.png_60x80", 60, 80},
        {R"(<sprite src="panel"><scale value="0.5"/></sprite>)", "assets/gfx/panel.png_50x20", 50, 20},
        {R"(<sprite src="panel"><scale scale_x="2" scale_y="0.5"/></sprite>)", "assets/gfx/panel.png_200x20",
         200, 20},
        // One factor alone is no factor: the child's own size (none here) goes through as it is.
        {R"(<sprite src="panel"><scale scale_x="2"/></sprite>)", "assets/gfx/panel.png", 100, 40},
        {R"(<sprite src="panel"><scale scale_x="2" width="30" height="10"/></sprite>)",
         "assets/gfx/panel.png_30x10", 30, 10},
        {R"(<sprite src="panel"><scale scale="2" width="10" height="5"/></sprite>)",
         "assets/gfx/panel.png_20x10", 20, 10},
        // A size of 0 ends the search: the plain source, even with a later child that fits.
        {R"(<sprite src="panel"><scale width="0" height="10"/><scale scale="3"/></sprite>)",
         "assets/gfx/panel.png", 100, 40},
        // The first child that applies wins.
        {R"(<sprite src="panel"><scale screen_ratio="1.33" scale="3"/><scale scale="2"/><scale scale="4"/></sprite>)",
         "assets/gfx/panel.png_200x80", 200, 80},
        {R"(<sprite/>)", "", 0, 0},
    };
    // One layout serves all cases, so _scaledAssets fills in table order. The plain "panel.png"
    // enters it once, between the 200x20 and 30x10 keys: it comes from the child with scale_x
    // alone, which did apply. The earlier case for 4:3 returned the same key but left no entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const std::string key = ui->loadScaledSrc(el(c.element));
        EXPECT_EQ(key, c.key);
        // An element without a source yields an empty key, and there is no picture to measure.
        if (c.key.empty()) continue;
        auto bmp = flixel::addons::ui::U::getBmp(key);
        ASSERT_TRUE(bmp);
        EXPECT_EQ(bmp->width(), c.w);
        EXPECT_EQ(bmp->height(), c.h);
    }
    // What the scale children gave is recorded, each key once; the plain sources are not.
    EXPECT_EQ(*ui->_scaledAssets,
              (std::vector<std::string>{"assets/gfx/panel.png_200x80", "assets/gfx/tall.png_60x80",
                                        "assets/gfx/panel.png_50x20", "assets/gfx/panel.png_200x20",
                                        "assets/gfx/panel.png", "assets/gfx/panel.png_30x10",
                                        "assets/gfx/panel.png_20x10"}));
}

TEST_F(ImageSourcesTest, ScaleChildrenMeasureTheSourceAndDrawTheSuffixedPicture) {
    putImage("gfx/knob.png", 20, 10, 0xFF0000FFu);
    putImage("gfx/knob_hd.png", 40, 20, 0xFFFF0000u);
    // Measured on "knob" (20 x 10), drawn from "knob_hd".
    const std::string key =
        ui->loadScaledSrc(el(R"(<sprite src="knob"><scale suffix="_hd" scale="3"/></sprite>)"));
    EXPECT_EQ(key, "assets/gfx/knob_hd.png_60x30");
    auto bmp = cached(key);
    ASSERT_TRUE(bmp);
    // The middle pixel tells the two sources apart: red comes from knob_hd, while blue would mean
    // the plain knob was drawn.
    EXPECT_EQ(bmp->getPixel32(30, 15), 0xFFFF0000u);
    // "to_height" on a missing picture falls back to the separate factors.
    EXPECT_EQ(ui->loadScaledSrc(el(R"(<sprite src="ghost"><scale to_height="50"/></sprite>)")),
              "assets/gfx/ghost.png");
    // The later arguments name the attribute that holds the source and the child element to look
    // for, so other pairs of names go through the same search.
    EXPECT_EQ(ui->loadScaledSrc(el(R"(<sprite img="knob"><scale scale="2"/></sprite>)"), "img"),
              "assets/gfx/knob.png_40x20");
    EXPECT_EQ(ui->loadScaledSrc(el(R"(<sprite src="knob"><big scale="2"/></sprite>)"), "src", "big"),
              "assets/gfx/knob.png_40x20");
}

TEST_F(ImageSourcesTest, TileSheetsAreScaledTileByTile) {
    // Two 8 x 8 tiles side by side, red and green.
    putImage("gfx/tiles.png", 16, 8, 0xFFFF0000u, 0xFF00FF00u);
    // The last two arguments are the tiles across and down. Each 8 x 8 tile becomes 16 x 16, so
    // the sheet becomes 32 x 16.
    const std::string key =
        ui->loadScaledSrc(el(R"(<sprite src="tiles"><scale scale="2"/></sprite>)"), "src", "scale", 2, 1);
    ASSERT_FALSE(key.empty());
    auto bmp = cached(key);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->width(), 32);
    EXPECT_EQ(bmp->height(), 16);
    // Columns 15 and 16 lie on either side of the seam. Pure red next to pure green shows that no
    // tile bled into its neighbour, which smoothing the sheet as a whole could cause.
    EXPECT_EQ(bmp->getPixel32(15, 8), 0xFFFF0000u);
    EXPECT_EQ(bmp->getPixel32(16, 8), 0xFF00FF00u);
    EXPECT_EQ(ui->_scaledAssets->back(), key);
}

TEST_F(ImageSourcesTest, NineSliceGridsFollowTheirPicture) {
    // The size matters: the grid factors are the scaled size over this one, here 200 / 100 and 80
    // / 40.
    putImage("gfx/frame.png", 100, 40, 0xFF808080u);
    const Xml node = el(R"(<chrome src="frame"><scale scale="2"/></chrome>)");
    const std::string scaled = ui->loadScaledSrc(node);
    using Grid = std::optional<std::vector<int32_t>>;
    // A grid is left, top, right, bottom in source pixels. Each number is multiplied by the factor
    // of its own axis, here 2 for both.
    EXPECT_EQ(ui->load9SliceSprite_scaleSub(Grid({4, 4, 96, 36}), node, scaled), Grid({8, 8, 192, 72}));
    // Short grids are filled out: a missing right edge counts as the whole width, a missing bottom
    // as none.
    EXPECT_EQ(ui->load9SliceSprite_scaleSub(Grid({4, 4}), node, scaled), Grid({8, 8, 0, 80}));
    // The plain picture, or one within 0.1 %, keeps the grid.
    EXPECT_EQ(ui->load9SliceSprite_scaleSub(Grid({4, 4, 96, 36}), node, "assets/gfx/frame.png"),
              Grid({4, 4, 96, 36}));
    // Another name but the same size: the factor is 1, so the grid stays. It is the measured size
    // that decides, not the key.
    putImage("gfx/frame_same.png", 100, 40, 0xFF808080u);
    EXPECT_EQ(ui->load9SliceSprite_scaleSub(Grid({4, 4, 96, 36}), node, "assets/gfx/frame_same.png"),
              Grid({4, 4, 96, 36}));
    // No grid in means no grid out; none is made up from the picture's size.
    EXPECT_EQ(ui->load9SliceSprite_scaleSub(std::nullopt, node, scaled), std::nullopt);
    // Nothing to measure against: unchanged, no crash.
    EXPECT_EQ(ui->load9SliceSprite_scaleSub(Grid({4, 4, 96, 36}), el("<chrome/>"), scaled),
              Grid({4, 4, 96, 36}));
    // This key names a picture that was never registered, so there is no scaled size to compare
    // with.
    EXPECT_EQ(ui->load9SliceSprite_scaleSub(Grid({4, 4, 96, 36}), node, "assets/gfx/none.png"),
              Grid({4, 4, 96, 36}));
}

TEST_F(ImageSourcesTest, SmoothingAndTileWords) {
    struct Smooth {
        const char* element;
        bool fallback, expected;
    };
    // The antialias attribute counts only when smooth is present but empty. Alone it is ignored
    // and the fallback stands, even for "false". When both are present and empty the answer is
    // false, not the fallback. Case does not matter, and "1" counts as true.
    for (const Smooth& c : {Smooth{"<s/>", true, true},
                            {"<s/>", false, false},
                            {R"(<s antialias="false"/>)", true, true},
                            {R"(<s smooth="FALSE"/>)", true, false},
                            {R"(<s smooth="1"/>)", false, true},
                            {R"(<s smooth="" antialias="true"/>)", false, true},
                            {R"(<s smooth="" antialias=""/>)", true, false}}) {
        SCOPED_TRACE(c.element);
        EXPECT_EQ(FlxUI::loadSmooth(el(c.element), c.fallback), c.expected);
    }
    struct Tile {
        const char* word;
        int32_t flags;
    };
    // 0x10 is the horizontal flag and 0x01 the vertical one, so tiling both ways is 0x11. Words
    // are matched in any case, and an unknown or empty word gives 0, which is no tiling.
    for (const Tile& c : {Tile{"h", 0x10},
                          {"Horizontal", 0x10},
                          {"v", 0x01},
                          {"VERTICAL", 0x01},
                          {"all", 0x11},
                          {"both", 0x11},
                          {"HV", 0x11},
                          {"true", 0x11},
                          {"vh", 0x11},
                          {"x", 0},
                          {"", 0}}) {
        SCOPED_TRACE(c.word);
        // The word is pasted straight into the attribute, so a new row must not contain a quote or
        // a markup character.
        EXPECT_EQ(FlxUI::_loadTileRule(el(std::string("<s tile=\"") + c.word + "\"/>")), c.flags);
    }
    EXPECT_EQ(FlxUI::_loadTileRule(el("<s/>")), 0);
}

TEST_F(ImageSourcesTest, ScaleReadersKeepFractions) {
    EXPECT_DOUBLE_EQ(ui->_loadScaleX(el(R"(<s scale_x="1.5"/>)")), 1.5);
    EXPECT_DOUBLE_EQ(ui->_loadScaleX(el("<s/>")), 1);
    EXPECT_DOUBLE_EQ(ui->_loadScaleY(el(R"(<s scale_y="0.25"/>)")), 0.25);
    EXPECT_DOUBLE_EQ(ui->_loadScale(el(R"(<s scale="2.75"/>)")), 2.75);
    // The second argument is the value for a missing attribute, the third the name of the
    // attribute to read.
    EXPECT_DOUBLE_EQ(ui->_loadScale(el(R"(<s zoom="3.5"/>)"), 1, "zoom"), 3.5);
    // Rounding only when the node asks for it; a percentage of the screen height.
    EXPECT_DOUBLE_EQ(ui->_loadScale(el(R"(<s scale="2.75" round="floor"/>)")), 2);
    // The screen is 720 high, so 1 % reads as 7.2 and not as the factor 0.01.
    EXPECT_DOUBLE_EQ(ui->_loadScale(el(R"(<s scale="1%"/>)")), 7.2);
}

TEST_F(ImageSourcesTest, CleanupKeysAreRecordedOnceAndDroppedOnce) {
    putImage("gfx/panel.png", 10, 10, 0xFF000000u);
    // Loading already records the key in _scaledAssets, so the addToScaledAssets call below is the
    // second attempt for the same key, just as the second addToCleanup is for the other list.
    const std::string key = ui->loadScaledSrc(el(R"(<sprite src="panel"><scale scale="2"/></sprite>)"));
    ui->addToCleanup(key);
    ui->addToCleanup(key);
    ui->addToScaledAssets(key);
    EXPECT_EQ(ui->_assetsToCleanUp->size(), 1u);
    EXPECT_EQ(ui->_scaledAssets->size(), 1u);
    // Shows that the picture is in the cache before clean-up; without this the check after it
    // would also pass for a picture that never existed.
    ASSERT_TRUE(cached(key));
    ui->cleanup();
    EXPECT_FALSE(cached(key));
    // The lists themselves are gone, not just emptied, so code that runs after clean-up has to
    // test the pointer before reading through it.
    EXPECT_FALSE(ui->_assetsToCleanUp);
    EXPECT_FALSE(ui->_scaledAssets);
    // After clean-up nothing more is recorded.
    ui->addToCleanup("x");
    // With the list gone the call has to do nothing: it neither reads through the null pointer nor
    // starts a new list.
    ui->addToScaledAssets("x");
    EXPECT_FALSE(ui->_assetsToCleanUp);
    EXPECT_FALSE(ui->_scaledAssets);
}
