/*
 * Paints nine-slice sprites and reads the result back to check where each part of the source ended
 * up. The source images store their own coordinates in the colour channels, so a test can take a
 * canvas pixel and decode which source column and row it came from. Other tests look at the text
 * helpers, which need no sprite, and at the static caches, which sprites share by key and count by
 * paint id. Because those caches and counters are static, results depend on the order in which
 * sprites are made, resized and destroyed within a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIAssets.h"
#include "tests/engine/addons/ui/WidgetFixture.h"

using flixel::FlxG;
using flixel::addons::ui::FlxUI9SliceSprite;
using flixel::addons::ui::FlxUIAssets;
using platform::BitmapData;
using platform::Rectangle;
using Slice9 = FlxUI9SliceSprite::Slice9;

namespace {

// Each pixel of the source tells where it came from: red = x, green = y.
std::shared_ptr<BitmapData> coded(int w, int h) {
    // Each coordinate gets one 8-bit channel, so sides may go up to 256 pixels before x spills
    // into alpha or y into red. Pixel (7, 4) becomes 0xFF070400.
    auto bmd = std::make_shared<BitmapData>(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bmd->setPixel32(x, y, 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8);
    return bmd;
}
int srcX(uint32_t argb) {
    return (argb >> 16) & 0xFF;
}
int srcY(uint32_t argb) {
    return (argb >> 8) & 0xFF;
}

// Sprites from this fixture share one source, grid and name, so two of equal size and tile mode
// describe the same painting and get the same cache key. Tests that need another grid or name
// build their sprite by hand.
class NineSliceTest : public WidgetFixture {
protected:
    std::shared_ptr<FlxUI9SliceSprite> sprite(double w, double h,
                                              int32_t tile = FlxUI9SliceSprite::TILE_NONE) {
        // The cuts at 4 and 7 split the 11-pixel source into columns 0..3, 4..6 and 7..10, and
        // rows likewise. Corners are therefore 4 x 4 and the middle is 3 x 3.
        return std::make_shared<FlxUI9SliceSprite>(0, 0, source, Rectangle(0, 0, w, h), Slice9{4, 4, 7, 7},
                                                   tile, false, "coded");
    }
    std::shared_ptr<BitmapData> source = coded(11, 11);
};

}  // namespace

TEST(NineSliceText, SliceListsFromText) {
    struct Case {
        const char* text;
        std::optional<Slice9> want;
    };
    // A part that is no number reads as 0, but a wrong number of parts rejects the whole text.
    // Callers thus have to handle an empty optional for short, long and empty lists.
    const Case cases[] = {
        {"6,6,11,11", Slice9{6, 6, 11, 11}}, {"2,2,15,15", Slice9{2, 2, 15, 15}},
        {"x,2,3,4", Slice9{0, 2, 3, 4}},     {"6,6,11", std::nullopt},
        {"1,2,3,4,5", std::nullopt},         {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FlxUI9SliceSprite::getRectIntsFromString(c.text), c.want) << c.text;
    auto r = FlxUI9SliceSprite::getRectFromString("1,2,30,40");
    ASSERT_TRUE(r);
    // The third number is a width here, while in a Slice9 it is the position of the second
    // vertical cut.
    EXPECT_EQ(r->width, 30);
    EXPECT_FALSE(FlxUI9SliceSprite::getRectFromString("1,2"));
}

// Two paintings that differ in any of these inputs must not get the same key, or one sprite would
// show the other's canvas. The exact text matters because the sprites look canvases up by it.
TEST(NineSliceText, KeysNameEverythingThatDecidesThePixels) {
    const Slice9 grid{4, 4, 7, 7};
    EXPECT_EQ(FlxUI9SliceSprite::makeCanvasKey(FlxUIAssets::IMG_CHROME, grid, 100, 50, 0, false),
              "flixel/flixel-ui/img/chrome.png_4,4,7,7_100x50_0_false");
    // The tile mode is written as its number, and TILE_BOTH gives 17.
    EXPECT_EQ(FlxUI9SliceSprite::makeCanvasKey("a", grid, 3, 2, FlxUI9SliceSprite::TILE_BOTH, true),
              "a_4,4,7,7_3x2_17_true");
    // The paint id carries the whole rectangle as text, so a fractional width such as 100.5 stays
    // in it. Tile mode and the last flag of the canvas key are not part of it.
    EXPECT_EQ(FlxUI9SliceSprite::makePaintScale9Id("a", grid, flixel::math::FlxRect(0, 0, 100.5, 50)),
              "a_4,4,7,7_(x: 0 | y: 0 | w: 100.5 | h: 50)");
}

TEST_F(NineSliceTest, RegionsLandWhereTheGridSays) {
    auto s = sprite(100, 50);
    // The size checks are fatal because the loops below read pixels at positions worked out from
    // 100 x 50.
    ASSERT_EQ(s->get_width(), 100);
    ASSERT_EQ(s->get_height(), 50);
    auto canvas = s->get_pixels();
    ASSERT_TRUE(canvas);
    // Corners at their own size.
    struct Corner {
        int x, y, sx, sy;
    };
    // Right and bottom corners start at the far side minus 4: 100 - 4 = 96 and 50 - 4 = 46 on the
    // canvas, 11 - 4 = 7 in the source.
    for (const Corner& c :
         {Corner{0, 0, 0, 0}, Corner{96, 0, 7, 0}, Corner{0, 46, 0, 7}, Corner{96, 46, 7, 7}})
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 4; ++dx) {
                const uint32_t p = canvas->getPixel32(c.x + dx, c.y + dy);
                ASSERT_EQ(srcX(p), c.sx + dx) << c.x + dx << "," << c.y + dy;
                ASSERT_EQ(srcY(p), c.sy + dy) << c.x + dx << "," << c.y + dy;
            }
    // The 3 x 4 top strip stretched to 92 x 4 at (4, 0): rows kept, columns spread over 4..6.
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 96; ++x) {
            // Three source columns cannot share 92 canvas columns evenly, so the loop accepts any
            // column from 4 to 6. The two checks after it pin the ends, which shows that the strip
            // is spread and not cut off.
            const uint32_t p = canvas->getPixel32(x, y);
            ASSERT_EQ(srcY(p), y) << x << "," << y;
            ASSERT_GE(srcX(p), 4) << x;
            ASSERT_LE(srcX(p), 6) << x;
        }
    EXPECT_EQ(srcX(canvas->getPixel32(4, 0)), 4);
    EXPECT_EQ(srcX(canvas->getPixel32(95, 0)), 6);
    // The left edge stretches along y only, the middle both ways.
    EXPECT_EQ(srcX(canvas->getPixel32(2, 25)), 2);
    // The left edge fills canvas rows 4 to 45, between the two corners. Its first row must come
    // from source row 4 and its last from row 6, while column 2 keeps its place.
    EXPECT_EQ(srcY(canvas->getPixel32(2, 4)), 4);
    EXPECT_EQ(srcY(canvas->getPixel32(2, 45)), 6);
    const uint32_t mid = canvas->getPixel32(50, 25);
    EXPECT_TRUE(srcX(mid) >= 4 && srcX(mid) <= 6 && srcY(mid) >= 4 && srcY(mid) <= 6);
    // The middle has to be opaque as well; coordinates alone would not show a blend with an empty
    // canvas.
    EXPECT_EQ(canvas->getPixel32(50, 25) >> 24, 0xFFu);
}

TEST_F(NineSliceTest, RepeatedPiecesRepeatAlongTheirAxes) {
    // A 3 x 2 piece: column x has red 10x, row y green 10y.
    auto piece = std::make_shared<BitmapData>(3, 2, true, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            piece->setPixel32(x, y, 0xFF000000u | uint32_t(10 * x) << 16 | uint32_t(10 * y) << 8);
    struct Case {
        int32_t tile;
        int w, h;
    };
    // The repeated sides are no multiples of the piece: 10 = 3 * 3 + 1 and 7 = 3 * 2 + 1, so the
    // last copy is cut in each case. Where a mode repeats along one axis, the other side equals
    // the piece's own, 2 high or 3 wide.
    for (const Case& c : {Case{FlxUI9SliceSprite::TILE_H, 10, 2}, Case{FlxUI9SliceSprite::TILE_V, 3, 7},
                          Case{FlxUI9SliceSprite::TILE_BOTH, 10, 7}}) {
        // White occurs nowhere in the piece, so an overwritten margin shows. The largest region
        // ends at column 10 and row 7, which leaves a white column and row beyond it.
        BitmapData canvas(12, 9, true, 0xFFFFFFFFu);
        FlxUI9SliceSprite::bitmapFillRect(canvas, Rectangle(1, 1, c.w, c.h), *piece, c.tile);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // Positions count from the region's corner at (1, 1), so the pattern must start
                // there and not at the canvas origin. For x = 9, 9 % 3 = 0 expects red 0 again.
                const uint32_t p = canvas.getPixel32(1 + x, 1 + y);
                ASSERT_EQ(srcX(p), 10 * (x % 3)) << c.tile << ": " << x << "," << y;
                ASSERT_EQ(srcY(p), 10 * (y % 2)) << c.tile << ": " << x << "," << y;
            }
        // At width 10 the fourth copy would reach columns 10 to 12 if uncut, and so cover the
        // white pixel at column 11.
        EXPECT_EQ(canvas.getPixel32(1 + c.w, 1), 0xFFFFFFFFu) << "copies past the region are clipped";
    }
    // A piece with nothing to repeat ends at once.
    BitmapData canvas(12, 9, true, 0xFFFFFFFFu);
    // These calls have no expectation of their own; coming back is the check. A loop that advances
    // by a side of 0 would never reach the end of the region. One piece lacks width, the other
    // height.
    BitmapData empty(0, 2);
    FlxUI9SliceSprite::bitmapFillRect(canvas, Rectangle(0, 0, 10, 2), empty, FlxUI9SliceSprite::TILE_BOTH);
    FlxUI9SliceSprite::bitmapFillRect(canvas, Rectangle(0, 0, 10, 2), BitmapData(3, 0),
                                      FlxUI9SliceSprite::TILE_V);
}

TEST_F(NineSliceTest, AGridWithoutAMiddleColumnStillPaints) {
    // Equal cuts at 5 leave 5 - 5 = 0 for the middle column and row, so the pieces between the
    // corners have no area to tile. The bottom-right corner is 6 x 6, from 5 to 10, and its last
    // pixel lands at (29, 29).
    auto s = std::make_shared<FlxUI9SliceSprite>(0, 0, source, Rectangle(0, 0, 30, 30), Slice9{5, 5, 5, 5},
                                                 FlxUI9SliceSprite::TILE_BOTH, false, "flat");
    EXPECT_EQ(s->get_width(), 30);
    EXPECT_EQ(srcX(s->get_pixels()->getPixel32(29, 29)), 10) << "the corners are painted";
}

TEST_F(NineSliceTest, EqualPaintingsShareOneCanvasAndPiecesLeaveWithTheirLastUser) {
    // The counter is static and may already have risen in earlier tests, so only the difference
    // from here counts.
    const int before = FlxUI9SliceSprite::bitmapsCreated;
    auto a = sprite(100, 50);
    // One bitmap for each cell of the 3 x 3 grid.
    EXPECT_EQ(FlxUI9SliceSprite::bitmapsCreated - before, 9);
    auto b = sprite(100, 50);
    EXPECT_EQ(FlxUI9SliceSprite::bitmapsCreated - before, 9) << "the second found the canvas by key";
    EXPECT_EQ(a->graphic, b->graphic);
    const std::string first = a->paintScale9_id;
    EXPECT_EQ(FlxUI9SliceSprite::cacheCounter->at(first).useCount, 1);
    // The second sprite cut no pieces, so it holds no paint id and has no use to give back later.
    // The count for the first id stays at 1 although two sprites show the canvas.
    EXPECT_EQ(b->paintScale9_id, "");
    // The top-left piece starts at 0, 0 and measures 4 by 4.
    const std::string topLeft = "coded_0_0_4_4_";
    EXPECT_TRUE(FlxUI9SliceSprite::sectionCache->count(topLeft));

    // The new width changes the paint id, so the sprite takes a use of the new id and gives back
    // its use of the old one. At zero uses the entry is erased, not kept with a count of 0.
    a->resize(120, 50);
    const std::string second = a->paintScale9_id;
    EXPECT_NE(second, first);
    EXPECT_EQ(FlxUI9SliceSprite::cacheCounter->at(second).useCount, 1);
    EXPECT_FALSE(FlxUI9SliceSprite::cacheCounter->count(first));
    // Both ids cut the same pieces, which left with the first one's last use.
    EXPECT_FALSE(FlxUI9SliceSprite::sectionCache->count(topLeft));

    // Destroying the sprite gives back the use it still holds, which was the last for that id.
    a->destroy();
    EXPECT_FALSE(FlxUI9SliceSprite::cacheCounter->count(second));
}

// Zero and negative sides are both raised to 1, so a canvas can still be made.
TEST_F(NineSliceTest, SidesAreAtLeastOnePixel) {
    auto s = sprite(0, -5);
    EXPECT_EQ(s->get_width(), 1);
    EXPECT_EQ(s->get_height(), 1);
}

TEST_F(NineSliceTest, ACanvasThatLeftTheCacheIsPaintedAgain) {
    auto s = sprite(40, 20);
    const std::string key = s->graphic->key;
    FlxG::bitmap->remove(s->graphic);  // as emptying the cache does
    // The size is the same as before, so a resize that compared sizes alone would leave the cache
    // without the canvas. The key was copied beforehand to look the new painting up.
    s->resize(40, 20);
    ASSERT_TRUE(FlxG::bitmap->checkCache(key));
    // The last pixel of the 40 x 20 canvas comes from the last source pixel, (10, 10), which
    // proves a real painting and not a blank entry.
    const uint32_t corner = FlxG::bitmap->get(key)->bitmap->getPixel32(39, 19);
    EXPECT_EQ(srcX(corner), 10);
    EXPECT_EQ(srcY(corner), 10);
    // Painting again under the same id must not add a second use; otherwise one destroy would not
    // bring the count to zero.
    EXPECT_EQ(FlxUI9SliceSprite::cacheCounter->at(s->paintScale9_id).useCount, 1);
}

TEST_F(NineSliceTest, SourcesByKeyGraphicOrDefault) {
    putShipped("flixel/flixel-ui/img/chrome.png", "flixel/flixel-ui/img/chrome.png");
    // An empty asset falls back to the shipped chrome image, and the grid left out falls back to
    // 4, 4, 7, 7.
    auto chrome = std::make_shared<FlxUI9SliceSprite>(0, 0, flixel::graphics::FlxGraphicAsset{},
                                                      Rectangle(0, 0, 30, 20));
    EXPECT_EQ(chrome->_asset_id, FlxUIAssets::IMG_CHROME);
    EXPECT_EQ(chrome->_slice9, (Slice9{4, 4, 7, 7})) << "no grid paints with the default one";
    EXPECT_EQ(chrome->graphic->key, "flixel/flixel-ui/img/chrome.png_4,4,7,7_30x20_0_false");
    auto shipped = FlxG::bitmap->add(std::string(FlxUIAssets::IMG_CHROME));
    EXPECT_EQ(chrome->get_pixels()->getPixel32(29, 19), shipped->bitmap->getPixel32(10, 10));

    // A graphic brings its own name: its cache key becomes the asset id. The pointer comparison
    // below shows that its bitmap is used as it is, without a copy.
    auto graphic = FlxG::bitmap->add(source, false, "coded-graphic");
    auto fromGraphic = std::make_shared<FlxUI9SliceSprite>(0, 0, graphic, Rectangle(0, 0, 30, 20));
    EXPECT_EQ(fromGraphic->_asset_id, "coded-graphic");
    EXPECT_EQ(fromGraphic->_raw_pixels, source);

    // A missing source paints nothing and raises nothing.
    auto missing = std::make_shared<FlxUI9SliceSprite>(0, 0, std::string("assets/gfx/none.png"),
                                                       Rectangle(0, 0, 30, 20));
    // The requested width holds even with no image, so layout around the sprite does not collapse.
    EXPECT_EQ(missing->get_width(), 30);
}

TEST_F(NineSliceTest, SizeOnlySkipsThePaintingAndTheRatioHolds) {
    // The last argument asks for the size alone. With ratio 2 and RESIZE_RATIO_Y the height
    // follows from the width, 60 / 2 = 30, in place of the 60 asked for.
    auto sized = std::make_shared<FlxUI9SliceSprite>(0, 0, source, Rectangle(0, 0, 60, 60), std::nullopt,
                                                     FlxUI9SliceSprite::TILE_NONE, false, "coded", 2, nullptr,
                                                     FlxUI9SliceSprite::RESIZE_RATIO_Y, true);
    EXPECT_EQ(sized->get_width(), 60);
    EXPECT_EQ(sized->get_height(), 30);
    EXPECT_EQ(sized->paintScale9_id, "");
    // The use counter is created on demand, so it still has no value when nothing has been
    // painted.
    EXPECT_FALSE(FlxUI9SliceSprite::cacheCounter.has_value());

    // The anchor (1, 1) holds the bottom-right corner in place. Growing from 20 x 20 to 30 x 26
    // therefore moves the sprite left by 10 and up by 6.
    auto anchored = std::make_shared<FlxUI9SliceSprite>(50, 50, source, Rectangle(0, 0, 20, 20), std::nullopt,
                                                        FlxUI9SliceSprite::TILE_NONE, false, "coded", -1,
                                                        flixel::math::FlxPoint::get(1, 1));
    // Read after construction, so the differences below measure the later resize alone.
    const double x0 = anchored->x, y0 = anchored->y;
    anchored->resize(30, 26);
    EXPECT_EQ(anchored->x, x0 - 10);
    EXPECT_EQ(anchored->y, y0 - 6);
}
