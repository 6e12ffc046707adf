/*
 * Checks the bitmap helpers of U: scaling whole images and tile sheets, storing the results in the
 * global bitmap cache, and looking bitmaps up again. Each test writes small PNG files into the
 * fixture's content folder, calls a helper, and compares the returned key with the cache entry or
 * the pixels. Scaled copies are found by a key made of the asset path and the size or scale, so
 * asking twice must give the same bitmap. The last test covers the plain size arithmetic and needs
 * no files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/addons/ui/U.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/Error.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "tests/engine/addons/ui/UiContentFixture.h"

using flixel::FlxG;
using flixel::addons::ui::MaxMinSize;
using flixel::addons::ui::U;

namespace {

// Gives the message of a platform error, or nothing when the call returns normally. Exceptions of
// other types pass through and fail the test.
std::string raised(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::Error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

class UBitmapsTest : public UiContentFixture {
protected:
    // Encodes real PNG data, so the helpers go through the normal image decoding.
    void putImage(const std::string& rel, int w, int h, const std::vector<uint32_t>& pixels) {
        auto png = platform::png::encode(w, h, pixels.data());
        // Built from a range because PNG data contains zero bytes, which would end a C string
        // early.
        put(rel, std::string(png.begin(), png.end()));
    }
    void putImage(const std::string& rel, int w, int h, uint32_t argb) {
        putImage(rel, w, h, std::vector<uint32_t>(static_cast<size_t>(w * h), argb));
    }
    // Null when the cache has no such key, which lets tests assert on the result directly.
    std::shared_ptr<platform::BitmapData> cached(const std::string& key) {
        auto g = FlxG::bitmap->get(key);
        return g ? g->bitmap : nullptr;
    }
};

TEST_F(UBitmapsTest, ScaledImagesAreMadeOnceUnderTheirKey) {
    putImage("gfx/knob.png", 20, 20, 0xFF00FF00u);
    const size_t before = FlxG::bitmap->size();

    // The key is the asset path followed by the width and height in whole pixels.
    ASSERT_EQ(U::loadScaledImage("knob", 40, 30), "assets/gfx/knob.png_40x30");
    auto bmp = cached("assets/gfx/knob.png_40x30");
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->width(), 40);
    EXPECT_EQ(bmp->height(), 30);
    EXPECT_EQ(bmp->getPixel32(39, 29), 0xFF00FF00u);
    // Marks the cached copy, so that a second drawing would show by wiping the mark.
    bmp->setPixel32(0, 0, 0xFF123456u);
    // The name is lowercased and the sizes lose their fractions: 40.7 by 30.2 becomes 40x30, which
    // is the same key as before.
    EXPECT_EQ(U::loadScaledImage("Knob", 40.7, 30.2), "assets/gfx/knob.png_40x30");
    EXPECT_EQ(cached("assets/gfx/knob.png_40x30"), bmp);
    EXPECT_EQ(bmp->getPixel32(0, 0), 0xFF123456u);  // not drawn again
    EXPECT_EQ(FlxG::bitmap->size(), before + 1);

    // With -1 for both sides, or a size within a few thousandths of the image's own 20, the plain
    // path comes back and no copy is made.
    EXPECT_EQ(U::loadScaledImage("knob", -1, -1), "assets/gfx/knob.png");
    EXPECT_EQ(U::loadScaledImage("knob", 20.004, 20.004), "assets/gfx/knob.png");
    EXPECT_EQ(U::loadScaledImage("nothing", 10, 10), std::nullopt);
    EXPECT_EQ(FlxG::bitmap->size(), before + 1);

    // No pixel to draw into: none, nothing cached, a log line.
    for (auto [w, h] : {std::pair{0.0, 10.0}, {10.0, 0.0}, {0.5, 10.0}}) {
        // Cleared in each round, or the line logged by an earlier size would satisfy the check.
        log.clear();
        EXPECT_EQ(U::loadScaledImage("knob", w, h), std::nullopt) << w << " x " << h;
        EXPECT_TRUE(logged("assets/gfx/knob.png")) << w << " x " << h;
    }
    EXPECT_EQ(FlxG::bitmap->size(), before + 1);
}

TEST_F(UBitmapsTest, MonoScaledImagesAndTheScaleError) {
    putImage("gfx/knob.png", 20, 50, 0x80FF0000u);
    // A scale this close to 1 counts as unscaled: the plain path is returned, with the image
    // itself in the cache under it.
    EXPECT_EQ(U::loadMonoScaledImage("knob", 1.0005), "assets/gfx/knob.png");
    ASSERT_TRUE(cached("assets/gfx/knob.png"));
    EXPECT_EQ(cached("assets/gfx/knob.png")->width(), 20);
    EXPECT_EQ(U::loadMonoScaledImage("knob", 1.5), "assets/gfx/knob.png_ScaleX1.5");
    EXPECT_EQ(cached("assets/gfx/knob.png_ScaleX1.5")->width(), 30);
    // The height asked for is turned into a scale, 100 / 50 = 2, so this shares its key and copy
    // with a plain scale of 2.
    EXPECT_EQ(U::loadImageScaleToHeight("knob", 100), "assets/gfx/knob.png_ScaleX2");
    EXPECT_EQ(U::loadMonoScaledImage("knob", 2), "assets/gfx/knob.png_ScaleX2");
    EXPECT_EQ(cached("assets/gfx/knob.png_ScaleX2")->height(), 100);
    EXPECT_EQ(U::loadMonoScaledImage("missing", 2), std::nullopt);

    // A scale of zero or less raises an error, unlike a missing image, which just gives no key.
    EXPECT_EQ(raised([] { U::loadMonoScaledImage("knob", 0); }),
              "Error! Scale must be positive & > 0! (Scale was = 0)");
    EXPECT_EQ(raised([] { U::loadMonoScaledImage("knob", -2); }),
              "Error! Scale must be positive & > 0! (Scale was = -2)");
}

TEST_F(UBitmapsTest, BlackMatteKeepsAlphaOverBlack) {
    putImage("gfx/glass.png", 4, 4, 0x80FF0000u);
    // The last argument asks for the black matte.
    ASSERT_EQ(U::loadMonoScaledImage("glass", 2, false, false, true), "assets/gfx/glass.png_ScaleX2");
    auto bmp = cached("assets/gfx/glass.png_ScaleX2");
    ASSERT_TRUE(bmp);
    const uint32_t p = bmp->getPixel32(3, 3);
    EXPECT_EQ(p >> 24, 0x80u);                                 // the image's alpha
    // Full red at alpha 80 (hex) over black gives 255 * 128 / 255 = 128, which is 80 again. The
    // tolerance of 2 allows for rounding in the blending.
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x80, 2);  // red laid over black
    EXPECT_EQ(p & 0xFFFFu, 0u);
    // Asked again, the same copy is found, matte or not.
    EXPECT_EQ(U::loadMonoScaledImage("glass", 2, false, false, true), "assets/gfx/glass.png_ScaleX2");
    EXPECT_EQ(cached("assets/gfx/glass.png_ScaleX2"), bmp);
}

// The result's size comes from the scaled size of one tile times the number of whole tiles, not
// from the sheet's size times the scale.
TEST_F(UBitmapsTest, TileSheetsScaleTileByTile) {
    putImage("sheet64.png", 64, 32, 0xFFFFFFFFu);
    putImage("sheet70.png", 70, 32, 0xFFFFFFFFu);
    putImage("tiles10.png", 20, 20, 0xFFFFFFFFu);
    struct Case {
        std::string sheet;
        double scale;
        int tile, w, h;
    };
    // 70 pixels hold four whole tiles of 16, so at scale 2 the width is 4 * 32 = 128 and the rest
    // is dropped; at scale 1 the sheet keeps its 70. A tile of 10 becomes 13 at 1.3, so two make
    // 26. At 1.25 it becomes 12.5, cut to 12, so two make 24 and not 25.
    const Case cases[] = {{"assets/sheet64.png", 2, 16, 128, 64},
                          {"assets/sheet70.png", 2, 16, 128, 64},
                          {"assets/sheet70.png", 1, 16, 70, 32},
                          {"assets/tiles10.png", 1.3, 10, 26, 26},
                          {"assets/tiles10.png", 1.25, 10, 24, 24}};
    for (const Case& c : cases) {
        auto bmp = U::scaleTileBmp(c.sheet, c.scale, c.tile, c.tile);
        ASSERT_TRUE(bmp) << c.sheet << " x" << c.scale;
        EXPECT_EQ(bmp->width(), c.w) << c.sheet << " x" << c.scale;
        EXPECT_EQ(bmp->height(), c.h) << c.sheet << " x" << c.scale;
    }
    EXPECT_EQ(U::scaleTileBmp("assets/missing.png", 2, 16, 16), nullptr);
    // A tile size of zero or less has no tile count to work with: the result is null and the log
    // names the sheet.
    for (auto [w, h] : {std::pair{0, 16}, {16, 0}, {-4, 16}}) {
        log.clear();
        EXPECT_EQ(U::scaleTileBmp("assets/sheet64.png", 2, w, h), nullptr);
        EXPECT_TRUE(logged("assets/sheet64.png"));
    }
    log.clear();
    EXPECT_EQ(U::scaleTileBmp("assets/sheet64.png", 1e6, 16, 16), nullptr);  // far beyond any bitmap
    EXPECT_TRUE(logged("too large"));
    // A bad scale raises an error, whereas a bad tile size or a result that is too large only
    // gives null.
    EXPECT_EQ(raised([] { U::scaleTileBmp("assets/sheet64.png", 0, 16, 16); }),
              "Error! Scale must be positive & > 0! (Scale was = 0)");

    const size_t before = FlxG::bitmap->size();
    EXPECT_EQ(U::scaleAndStoreTileset("assets/sheet64.png", 2, 16, 16), "assets/sheet64.png_x2");
    auto stored = cached("assets/sheet64.png_x2");
    ASSERT_TRUE(stored);
    EXPECT_EQ(U::scaleAndStoreTileset("assets/sheet64.png", 2, 16, 16), "assets/sheet64.png_x2");
    EXPECT_EQ(cached("assets/sheet64.png_x2"), stored);
    // The key comes back even for a missing sheet, but nothing is stored under it, as the count
    // below shows. A returned key alone does not prove that a bitmap exists.
    EXPECT_EQ(U::scaleAndStoreTileset("assets/missing.png", 2, 16, 16), "assets/missing.png_x2");
    EXPECT_EQ(FlxG::bitmap->size(), before + 1);
}

// A 4 x 4 sheet of 2 x 2 tiles in four colours, scaled by 2 with smoothing: every tile's block of
// the result holds its own colour only (a channel the tile lacks stays 0), even at the seams.
TEST_F(UBitmapsTest, ScaledTilesShowNoColourOfTheirNeighbours) {
    // Pure colours, so that anything from a neighbour appears in a channel that should be 0. In
    // the black tile that is true of all three.
    const uint32_t colours[2][2] = {{0xFFFF0000u, 0xFF00FF00u}, {0xFF0000FFu, 0xFF000000u}};
    std::vector<uint32_t> pixels(16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pixels[static_cast<size_t>(y * 4 + x)] = colours[y / 2][x / 2];
    putImage("tiles.png", 4, 4, pixels);

    auto bmp = U::scaleTileBmp("assets/tiles.png", 2, 2, 2, -1, -1, true);
    ASSERT_TRUE(bmp);
    ASSERT_EQ(bmp->width(), 8);
    ASSERT_EQ(bmp->height(), 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // A tile of 2 pixels is 4 wide after scaling, so dividing by 4 gives the tile a result
            // pixel belongs to.
            const uint32_t own = colours[y / 4][x / 4];
            const uint32_t p = bmp->getPixel32(x, y);
            // Masks out the tile's own channels and the alpha. For the red tile green and blue
            // remain and must be 0, while the red itself may be weaker where smoothing has blended
            // it.
            EXPECT_EQ(p & ~own & 0xFFFFFFu, 0u)
                << "pixel " << x << "," << y << " of tile " << x / 4 << "," << y / 4;
            // Smoothing may thin the alpha at a seam but must not leave a fully transparent gap.
            EXPECT_GT(p >> 24, 0u) << "pixel " << x << "," << y;
        }
    }
}

// One lookup serves a bitmap, an asset path, a cache key and a graphic. What it cannot find, or an
// empty asset, gives null.
TEST_F(UBitmapsTest, BitmapLookUp) {
    putImage("gfx/knob.png", 2, 2, 0xFF0000FFu);
    auto own = std::make_shared<platform::BitmapData>(1, 1);
    EXPECT_EQ(U::getBmp(own), own);
    auto fromAsset = U::getBmp(std::string("assets/gfx/knob.png"));
    ASSERT_TRUE(fromAsset);
    EXPECT_EQ(fromAsset->getPixel32(1, 1), 0xFF0000FFu);
    auto graphic = FlxG::bitmap->add(own, false, "mine");
    // No file has this name; the string is found as a key in the bitmap cache.
    EXPECT_EQ(U::getBmp(std::string("mine")), own);
    EXPECT_EQ(U::getBmp(graphic), own);
    EXPECT_EQ(U::getBmp(std::string("nothing")), nullptr);
    EXPECT_EQ(U::getBmp(flixel::graphics::FlxGraphicAsset()), nullptr);
    // Both calls return the same matrix object, so a value left in it does not survive another
    // user.
    EXPECT_EQ(&U::getMatrix(), &U::getMatrix());
}

TEST(USizeRules, ResizeToARatioAndConformToBounds) {
    struct Case {
        double ratio;
        int axis;
        double w, h, ew, eh;
    };
    // Axis 1 keeps the width, any other axis the height; both divide by the ratio.
    const Case cases[] = {{2, 1, 100, 100, 100, 50}, {2, 0, 100, 100, 50, 100}, {0, 1, 100, 100, 100, 100},
                          {2, 1, 100, 50, 100, 50},  {0, 1, 0.5, 0.5, 1, 1},    {0.5, 0, 10, 40, 80, 40}};
    for (const Case& c : cases) {
        auto p = U::applyResize(c.ratio, c.axis, c.w, c.h);
        EXPECT_DOUBLE_EQ(p->get_x(), c.ew) << c.ratio << " axis " << c.axis;
        EXPECT_DOUBLE_EQ(p->get_y(), c.eh) << c.ratio << " axis " << c.axis;
    }
    auto given = std::make_shared<flixel::math::FlxPoint>();
    // A point passed in receives the result and is returned, so no new one is made.
    EXPECT_EQ(U::applyResize(2, 1, 10, 10, given), given);

    platform::Point p(5, 500);
    // The first bound is the smallest width and the last the greatest height: 5 rises to 10 and
    // 500 falls to 300. Empty bounds do not limit.
    U::conformToBounds(p, MaxMinSize{10, std::nullopt, std::nullopt, 300});
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 300);
    platform::Point q(5, 500);
    // The bounds contradict each other, at least 10 and at most 8; the upper one is applied last
    // and wins.
    U::conformToBounds(q, MaxMinSize{10, std::nullopt, 8, std::nullopt});
    EXPECT_EQ(q.x, 8);
    EXPECT_EQ(q.y, 500);
    platform::Point r(5, 5);
    EXPECT_EQ(&U::conformToBounds(r, std::nullopt), &r);
    EXPECT_EQ(r.x, 5);
}
