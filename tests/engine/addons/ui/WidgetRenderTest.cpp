/*
 * Draws the widgets in a headless game and compares single pixels of the result. Each test hands a
 * scene builder to the fixture's show, which launches the game, steps it and keeps the rendered
 * picture; at then reads from that picture. A test that changes a widget afterwards has to call
 * redraw first, or it would still see the old picture. Probes sit just inside and just outside an
 * expected edge, so a size that is off shows up as a wrong colour.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxBarStyle.h"
#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIAssets.h"
#include "engine/addons/ui/FlxUIBar.h"
#include "engine/addons/ui/FlxUILine.h"
#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/FlxUITileTest.h"
#include "engine/addons/ui/U.h"
#include "engine/core/FlxState.h"
#include "platform/app/NativeEvents.h"
#include "tests/engine/addons/ui/WidgetFixture.h"
#include "tests/support/HeadlessGame.h"

using namespace flixel;
using namespace flixel::addons::ui;
using platform::Rectangle;

namespace {

constexpr uint32_t kBack = 0xFF000000u;  // the camera's background

// What a player sees of the widgets: drawn by a game on a 160 x 120 headless window.
class WidgetRender : public WidgetFixture, protected HeadlessGame {
protected:
    // The base fixture makes a new, empty content root, so the font and chrome picture are copied
    // in after it and before any game launches.
    void SetUp() override {
        WidgetFixture::SetUp();
        putShipped("flixel/fonts/default.ttf", "flixel/fonts/default.ttf");
        putShipped("flixel/flixel-ui/img/chrome.png", "flixel/flixel-ui/img/chrome.png");
    }
    void TearDown() override {
        // The game closes first, because the base teardown resets the fonts and deletes the folder
        // its assets came from.
        close();
        WidgetFixture::TearDown();
    }
    // Builds the scene, draws it and reads it back.
    void show(std::function<void(FlxState&)> build) {
        launch(std::move(build));
        platform::NativeEvents::pushMouseMotion(159, 119);  // the cursor out of the way
        // The mouse event is queued before these steps so that they can take it in before the
        // picture is read.
        step(2);
        picture = headless->render();
    }
    // Steps the running game once without rebuilding the scene, so widgets changed by the test
    // keep their state.
    void redraw() {
        step();
        picture = headless->render();
    }
    uint32_t at(int x, int y) const { return headless->pixel(picture, x, y); }

    std::vector<uint32_t> picture;
};

}  // namespace

TEST_F(WidgetRender, ChromeCornersStayAndEdgesStretch) {
    std::shared_ptr<platform::BitmapData> src =
        platform::BitmapData::fromFile((base / "assets/flixel/flixel-ui/img/chrome.png").string());
    ASSERT_TRUE(src);
    // The positions below rely on this size: with the grid 4,4,7,7 the far corner pieces start at
    // 7 and are 11 - 7 = 4 pixels wide.
    ASSERT_EQ(src->width(), 11);
    show([](FlxState& s) {
        s.add(std::make_shared<FlxUI9SliceSprite>(0, 0, std::string(FlxUIAssets::IMG_CHROME),
                                                  Rectangle(0, 0, 100, 50)));
    });
    struct Corner {
        int x, y, sx, sy;
    };
    // Each entry pairs a corner on screen with its place in the source. The far ones start at 100
    // - 4 = 96 and 50 - 4 = 46.
    for (const Corner& c :
         {Corner{0, 0, 0, 0}, Corner{96, 0, 7, 0}, Corner{0, 46, 0, 7}, Corner{96, 46, 7, 7}})
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 4; ++dx) {
                const uint32_t want = src->getPixel32(c.sx + dx, c.sy + dy);
                if (want >> 24 != 0xFF) continue;  // see-through corner pixels show the background
                ASSERT_EQ(at(c.x + dx, c.y + dy), want) << c.x + dx << "," << c.y + dy;
            }
    // The 3 x 4 top strip covers (4, 0) to (95, 3), row by row as in the source.
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 96; x += 7) ASSERT_EQ(at(x, y), src->getPixel32(5, y)) << x << "," << y;
    EXPECT_EQ(at(50, 25), src->getPixel32(5, 5)) << "the middle";
    // Column 100 and row 50 are the first ones outside the 100 x 50 sprite.
    EXPECT_EQ(at(100, 25), kBack);
    EXPECT_EQ(at(50, 50), kBack);
}

TEST_F(WidgetRender, TiledEdgesRepeatTheirPiece) {
    // An 11 x 11 source whose top strip holds three differently coloured columns.
    std::vector<uint32_t> px(121, 0xFF404040u);
    const uint32_t strip[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    for (int y = 0; y < 4; ++y)
        for (int k = 0; k < 3; ++k) px[y * 11 + 4 + k] = strip[k];
    // The path is relative to assets/, which is why the sprite below asks for
    // assets/gfx/striped.png.
    putImage("gfx/striped.png", 11, 11, px);
    show([](FlxState& s) {
        s.add(std::make_shared<FlxUI9SliceSprite>(
            0, 0, std::string("assets/gfx/striped.png"), Rectangle(0, 0, 40, 20),
            FlxUI9SliceSprite::Slice9{4, 4, 7, 7}, FlxUI9SliceSprite::TILE_BOTH));
    });
    // The strip between the corners is 40 - 8 = 32 pixels, not a multiple of 3, so the last repeat
    // is cut: column 35 gives 31 % 3 = 1, green.
    for (int x = 4; x < 36; ++x) ASSERT_EQ(at(x, 1), strip[(x - 4) % 3]) << x;
    EXPECT_EQ(at(36, 1), 0xFF404040u) << "the right corner follows";
}

TEST_F(WidgetRender, AUISpriteResizedAndBack) {
    std::vector<uint32_t> px(200);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) px[y * 20 + x] = x < 10 ? 0xFFFF0000u : 0xFF0000FFu;
    putImage("gfx/halves.png", 20, 10, px);
    std::shared_ptr<FlxUISprite> sprite;
    show([&](FlxState& s) {
        sprite = U::fsx(std::string("assets/gfx/halves.png"));
        // Doubling the width moves the seam between the halves from column 10 to column 20.
        sprite->resize(40, 30);
        s.add(sprite);
    });
    EXPECT_EQ(at(2, 2), 0xFFFF0000u);
    EXPECT_EQ(at(37, 27), 0xFF0000FFu);
    EXPECT_EQ(at(41, 10), kBack);
    sprite->resize(20, 10);
    redraw();
    // Column 15 tells the sizes apart: it is blue with the seam back at 10, but would be red if
    // the sprite were still 40 wide.
    EXPECT_EQ(at(15, 5), 0xFF0000FFu);
    // This probe and the next lie inside the old 40 x 30 area, so leftovers of the larger picture
    // would be caught.
    EXPECT_EQ(at(25, 5), kBack);
    EXPECT_EQ(at(5, 15), kBack);
}

TEST_F(WidgetRender, AFittedTextFillsItsHeight) {
    std::shared_ptr<FlxUIText> text;
    show([&](FlxState& s) {
        text = std::make_shared<FlxUIText>(0, 0, 150, std::string("Fit"), 8);
        text->resize(150, 60);
        s.add(text);
    });
    int lowest = -1, highest = -1;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 150; ++x)
            if (at(x, y) != kBack) {
                // Rows are scanned from the top, so the first hit is the highest row and the last
                // hit stays as the lowest.
                if (highest < 0) highest = y;
                lowest = y;
            }
    ASSERT_GE(highest, 0) << "no text drawn";
    EXPECT_GT(lowest - highest, 25) << "the letters grew well past 8 points";
    // The box is 60 high; the limit leaves a few rows of slack below it.
    EXPECT_LT(lowest, 64);
}

TEST_F(WidgetRender, BarsDrawTheirStyle) {
    putImage("gfx/fill.png", 60, 8, 0xFFFFFF00u);
    auto plain = std::make_shared<FlxBarStyle>();
    plain->filledColor = util::FlxColor(0xFF00FF00u);
    plain->filledImgSrc = "";
    // Copies the plain style, so the green fill carries over and only the frame and empty colour
    // differ.
    auto bordered = std::make_shared<FlxBarStyle>(*plain);
    bordered->borderColor = util::FlxColor(0xFFFFFFFFu);
    bordered->emptyColor = util::FlxColor(0xFF0000FFu);
    auto gradient = std::make_shared<FlxBarStyle>();
    gradient->filledColors =
        std::vector<util::FlxColor>{util::FlxColor(0xFFFF0000u), util::FlxColor(0xFF0000FFu)};
    gradient->gradRotation = 0;
    auto image = std::make_shared<FlxBarStyle>();
    image->filledImgSrc = "assets/gfx/fill.png";
    image->emptyColor = util::FlxColor(0xFF808080u);
    // Without an image field at all: still a framed plain bar.
    auto framedNoImage = std::make_shared<FlxBarStyle>(*bordered);
    framedNoImage->filledImgSrc.reset();
    std::vector<std::shared_ptr<FlxUIBar>> bars;
    show([&](FlxState& s) {
        int y = 0;
        // The order fixes where each bar is probed: bar n starts at row 20 * n. The null entry
        // gets no style and shows the defaults.
        for (const auto& style : {plain, bordered, gradient, image, FlxBarStylePtr(), framedNoImage}) {
            auto bar = std::make_shared<FlxUIBar>(0, y, ui::FlxBarFillDirection::LEFT_TO_RIGHT, 60, 8);
            if (style) bar->set_style(style);
            // Each bar is made 60 x 8 and resized after its style is set, so the probes test the
            // style at the new size of 100 x 10.
            bar->resize(100, 10);
            bar->set_value(50);
            s.add(bar);
            bars.push_back(bar);
            y += 20;
        }
    });
    // Plain: green up to the middle, black after, no frame.
    EXPECT_EQ(at(0, 0), 0xFF00FF00u);
    // Half of 100 pixels is filled, so column 45 lies in the fill and column 60 in the empty part.
    EXPECT_EQ(at(45, 5), 0xFF00FF00u);
    EXPECT_EQ(at(60, 5), 0xFF000000u);
    EXPECT_EQ(at(100, 5), kBack);
    // Bordered: a white frame around green and blue.
    EXPECT_EQ(at(0, 20), 0xFFFFFFFFu);
    // The second bar's last pixel: column 100 - 1, row 20 + 10 - 1.
    EXPECT_EQ(at(99, 29), 0xFFFFFFFFu);
    EXPECT_EQ(at(20, 25), 0xFF00FF00u);
    EXPECT_EQ(at(80, 25), 0xFF0000FFu);
    // Gradient: the fill changes along the bar over a black empty part.
    EXPECT_NE(at(2, 45), at(45, 45));
    EXPECT_EQ(at(80, 45), 0xFF000000u);
    // Image: the fill picture over the plain empty colour.
    EXPECT_EQ(at(20, 63), 0xFFFFFF00u);
    EXPECT_EQ(at(80, 63), 0xFF808080u);
    // No style yet: the default red fill over black.
    EXPECT_EQ(at(20, 85), 0xFFFF0000u);
    EXPECT_EQ(at(80, 85), 0xFF000000u);
    // The sixth bar, at row 100, must look like the bordered one although its image field was
    // reset.
    EXPECT_EQ(at(0, 100), 0xFFFFFFFFu);
    EXPECT_EQ(at(20, 105), 0xFF00FF00u);
    EXPECT_EQ(at(80, 105), 0xFF0000FFu);
    for (const auto& bar : bars) EXPECT_EQ(bar->get_value(), 50);
}

TEST_F(WidgetRender, ALineCoversItsExtent) {
    std::shared_ptr<FlxUILine> line;
    show([&](FlxState& s) {
        line = std::make_shared<FlxUILine>(10, 20, LineAxis::HORIZONTAL, 100, 3, util::FlxColor(0xFFFF0000u));
        s.add(line);
    });
    EXPECT_EQ(at(10, 20), 0xFFFF0000u);
    // The last pixel covered: 10 + 100 - 1 across and 20 + 3 - 1 down.
    EXPECT_EQ(at(109, 22), 0xFFFF0000u);
    EXPECT_EQ(at(110, 21), kBack);
    EXPECT_EQ(at(50, 23), kBack);
    EXPECT_EQ(at(9, 21), kBack);
    line->set_axis(LineAxis::VERTICAL);
    redraw();
    // Turned upright, the line keeps its start, length and thickness: rows 20 to 119, the window's
    // last, and columns 10 to 12.
    EXPECT_EQ(at(12, 119), 0xFFFF0000u);
    EXPECT_EQ(at(13, 50), kBack);
    EXPECT_EQ(at(50, 21), kBack);
}

TEST_F(WidgetRender, ATileBoardAlternatesItsColours) {
    const uint32_t c1 = 0xFF808080u, c2 = 0xFFC4C4C4u;
    show([&](FlxState& s) {
        s.add(std::make_shared<FlxUITileTest>(0, 0, 10, 12, 4, 3, util::FlxColor(c1), util::FlxColor(c2)));
    });
    for (int ty = 0; ty < 3; ++ty)
        for (int tx = 0; tx < 4; ++tx) {
            // Tiles with an even sum take the second colour, so the top left tile is c2.
            const uint32_t want = (tx + ty) % 2 == 0 ? c2 : c1;
            EXPECT_EQ(at(tx * 10 + 1, ty * 10 + 1), want) << tx << "," << ty;
            // Probing near two opposite corners shows that the colour fills the tile.
            EXPECT_EQ(at(tx * 10 + 8, ty * 10 + 8), want) << tx << "," << ty;
        }
    EXPECT_EQ(at(40, 5), kBack) << "square tiles of 10: the board is 40 x 30";
    // Tiles were asked for as 10 x 12. Had the 12 been kept, the board would be 36 high and cover
    // row 30.
    EXPECT_EQ(at(5, 30), kBack);
}
