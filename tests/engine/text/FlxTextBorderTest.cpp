#include <gtest/gtest.h>

#include <string>

#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "tests/engine/text/TextFixture.h"

using namespace flixel;
using namespace flixel::text;
using util::FlxColor;

namespace {

// Full blocks have hard edges, so the copies of a border can be told apart by exact colours.
const std::string kBlock = "\xE2\x96\x88";
// A square with room around it inside the bitmap, so a border is not clipped at its edges.
const std::string kSquare = " \xE2\x96\xA0 ";

struct FlxTextBorderTest : ::testing::Test, TextFixture {
    static InkBounds colour(const platform::BitmapData& b, uint32_t rgb) {
        return InkBounds::of(b, [rgb](uint32_t c) { return isColour(c, rgb); });
    }
    static std::shared_ptr<FlxText> bordered(FlxTextBorderStyle style, double size, double quality = 1,
                                             uint32_t borderColour = 0xFF0000FFu,
                                             const std::string& s = kSquare) {
        auto t = text(s);
        t->setBorderStyle(style, FlxColor(borderColour), size, quality);
        return t;
    }
};

TEST_F(FlxTextBorderTest, EachStylePlacesItsCopiesAroundTheText) {
    // How far the ink of the bordered text reaches past the plain text's: left, top, right, bottom.
    struct Case {
        const char* name;
        FlxTextBorderStyle style;
        double size, quality;
        int dl, dt, dr, db;
    } cases[] = {
        {"shadow 2", FlxTextBorderStyle::SHADOW, 2, 1, 0, 0, 2, 2},
        {"outline 1", FlxTextBorderStyle::OUTLINE, 1, 1, 1, 1, 1, 1},
        {"outline 2", FlxTextBorderStyle::OUTLINE, 2, 1, 2, 2, 2, 2},
        {"outline fast 1", FlxTextBorderStyle::OUTLINE_FAST, 1, 1, 1, 1, 1, 1},
        {"outline fast 3", FlxTextBorderStyle::OUTLINE_FAST, 3, 1, 3, 3, 3, 3},
        // Quality 0 is one pass at the full size; 0.5 of 2 is one pass too.
        {"outline quality 0", FlxTextBorderStyle::OUTLINE, 3, 0, 3, 3, 3, 3},
        {"outline quality 0.5", FlxTextBorderStyle::OUTLINE, 2, 0.5, 2, 2, 2, 2},
    };
    InkBounds plain = InkBounds::ink(pixels(*text(kSquare)));
    for (const Case& c : cases) {
        auto t = bordered(c.style, c.size, c.quality);
        const auto& pic = pixels(*t);
        InkBounds all = InkBounds::ink(pic);
        EXPECT_EQ(plain.left - all.left, c.dl) << c.name;
        EXPECT_EQ(plain.top - all.top, c.dt) << c.name;
        EXPECT_EQ(all.right - plain.right, c.dr) << c.name;
        EXPECT_EQ(all.bottom - plain.bottom, c.db) << c.name;
        // The border is drawn in its colour, the text over it in its own.
        EXPECT_GT(colour(pic, 0x0000FF).count, 0) << c.name;
        EXPECT_GT(colour(pic, 0xFFFFFF).count, 0) << c.name;
    }
}

TEST_F(FlxTextBorderTest, ShadowOffsetMovesTheTextAgainstItsShadow) {
    InkBounds plain = InkBounds::ink(pixels(*text(kSquare)));
    auto t = bordered(FlxTextBorderStyle::SHADOW, 2);
    t->shadowOffset->set(2, 0);
    t->drawFrame(true);
    InkBounds all = InkBounds::ink(pixels(*t));
    // The text moves to (-2, 2); the shadow still ends at (2, 2): 4 pixels right of the text.
    EXPECT_EQ(all.left, plain.left - 2);
    EXPECT_EQ(all.right, plain.right + 2);
    EXPECT_EQ(all.top, plain.top + 1);
    EXPECT_EQ(all.bottom, plain.bottom + 2);
}

TEST_F(FlxTextBorderTest, ZeroSizeOutlineLiesExactlyUnderTheText) {
    auto t = bordered(FlxTextBorderStyle::OUTLINE, 0);
    auto plain = text(kSquare);
    EXPECT_EQ(colour(pixels(*t), 0x0000FF).count, 0);
    EXPECT_EQ(InkBounds::ink(pixels(*t)).count, InkBounds::ink(pixels(*plain)).count);
}

TEST_F(FlxTextBorderTest, ABorderColourWithAlphaGoesThroughTheBorderBuffer) {
    auto half = bordered(FlxTextBorderStyle::OUTLINE, 2, 1, 0x800000FFu);
    const auto& pic = pixels(*half);
    InkBounds white = colour(pic, 0xFFFFFF);
    int32_t halfAlpha = 0, opaque = 0;
    for (int32_t y = 0; y < pic.height(); ++y)
        for (int32_t x = 0; x < pic.width(); ++x) {
            const uint32_t c = pic.getPixel32(x, y);
            if (!isColour(c, 0x0000FF)) continue;
            if (std::abs(static_cast<int>(c >> 24) - 128) <= 2) ++halfAlpha;
            if ((c >> 24) == 255) ++opaque;
        }
    EXPECT_GT(halfAlpha, 10);
    // Copies overlap opaque in the buffer, then the whole border fades: no pixel adds up past half.
    EXPECT_EQ(opaque, 0);
    EXPECT_GT(white.count, 0);

    auto none = bordered(FlxTextBorderStyle::OUTLINE, 2, 1, 0x000000FFu);
    auto plain = text(kSquare);
    EXPECT_EQ(InkBounds::ink(pixels(*none)).count, InkBounds::ink(pixels(*plain)).count);
    // Changing the alpha later reuses the bitmap and makes the buffer at the right size.
    none->set_borderColor(FlxColor(0xFF0000FFu));
    none->set_borderColor(FlxColor(0x800000FFu));
    EXPECT_GT(colour(pixels(*none), 0x0000FF).count, 10);
}

TEST_F(FlxTextBorderTest, RangesDrawTheirOwnBorderColours) {
    auto t =
        bordered(FlxTextBorderStyle::OUTLINE, 2, 1, 0xFF0000FFu, kBlock + "   " + kBlock + "   " + kBlock);
    // The second block's border is red; the third's is black, its format having no border colour.
    t->addFormat(
        std::make_shared<FlxTextFormat>(std::nullopt, std::nullopt, std::nullopt, FlxColor(0xFFFF0000u)), 4,
        5);
    t->addFormat(std::make_shared<FlxTextFormat>(FlxColor(0xFF00FF00u)), 8, 9);
    const auto& pic = pixels(*t);
    InkBounds blue = colour(pic, 0x0000FF), red = colour(pic, 0xFF0000), black = colour(pic, 0x000000);
    InkBounds green = colour(pic, 0x00FF00);
    ASSERT_GT(blue.count, 0);
    ASSERT_GT(red.count, 0);
    ASSERT_GT(black.count, 0);
    ASSERT_GT(green.count, 0);
    EXPECT_LT(blue.right, red.left);
    EXPECT_LT(red.right, black.left);
    // The text of a range keeps its own colour, inside its border.
    EXPECT_GT(green.left, black.left);
    EXPECT_LT(green.right, black.right);
}

}  // namespace
