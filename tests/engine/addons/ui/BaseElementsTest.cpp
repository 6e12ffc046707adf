/*
 * Loads the simple layout elements one by one from short pieces of XML and checks the widgets that
 * come out: sprites, nine-slice panels, boxes, texts, bars, lines and tile tests. The fixture
 * supplies the layout object ui, el to turn a string into an element, putImage to provide a
 * picture and raised to get an error's message. Tables of elements are run against expected sizes
 * and pixels, followed by defaults, limits and bad values. In several loaders a missing attribute,
 * an empty one and an unreadable one each give a different result, so these cases are kept apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIBar.h"
#include "engine/addons/ui/FlxUILine.h"
#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/FlxUITileTest.h"
#include "tests/engine/addons/ui/LoaderFixture.h"

using flixel::addons::ui::FlxUI9SliceSprite;
using flixel::addons::ui::FlxUISprite;

class BaseElementsTest : public LoaderFixture {
protected:
    // Reads the sprite's own bitmap, so the coordinates are picture pixels and the sprite must
    // have a graphic.
    static uint32_t pixel(const std::shared_ptr<FlxUISprite>& s, int x, int y) {
        return s->graphic->bitmap->getPixel32(x, y);
    }
};

TEST_F(BaseElementsTest, SpritesShowTheirPictureAtTheSizeAsked) {
    // The source is 40 by 20, so a result of another size shows which rule changed it. One flat
    // colour keeps its pixels the same under scaling.
    putImage("gfx/face.png", 40, 20, 0xFF00FF00u);
    struct Case {
        const char* element;
        // A ratio of -1 means none was given. The axis names the side worked out from the other: 1
        // for the height (100 / 2 = 50), 0 for the width, and -1 when neither was.
        double w, h, ratio;
        int32_t axis;
    };
    const Case cases[] = {
        {R"(<sprite src="face"/>)", 40, 20, -1, -1},
        {R"(<sprite src="face" width="100" resize_ratio="2"/>)", 100, 50, 2, 1},
        // Both sides follow by dividing by the ratio: the width is the height / 2.
        {R"(<sprite src="face" height="100" resize_ratio="2"/>)", 50, 100, 2, 0},
        {R"(<sprite src="face" width="30" height="30" resize_ratio="2"/>)", 30, 30, 2, -1},
        {R"(<sprite src="face" width="30"><min_size width="50"/></sprite>)", 50, 20, -1, -1},
        {R"(<sprite src="face" width="10" height="60"><max_size height="40"/></sprite>)", 10, 40, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        auto sprite = ui->_loadSprite(el(c.element));
        ASSERT_TRUE(sprite && sprite->graphic);
        EXPECT_DOUBLE_EQ(sprite->get_width(), c.w);
        EXPECT_DOUBLE_EQ(sprite->get_height(), c.h);
        EXPECT_EQ(pixel(sprite, 0, 0), 0xFF00FF00u);
        EXPECT_DOUBLE_EQ(sprite->resize_ratio, c.ratio);
        EXPECT_EQ(sprite->resize_ratio_axis, c.axis);
    }
    // A named axis computes its side from the other as given, the -1 left out included: the side
    // comes out 0 and no picture can be scaled to it.
    for (const char* element : {R"(<sprite src="face" width="100" resize_ratio_x="2"/>)",
                                R"(<sprite src="face" height="30" resize_ratio_y="2"/>)"}) {
        SCOPED_TRACE(element);
        auto sprite = ui->_loadSprite(el(element));
        ASSERT_TRUE(sprite);
        // The widget is still returned, only without a graphic, so code that uses it has to test
        // both.
        EXPECT_FALSE(sprite->graphic);
        EXPECT_DOUBLE_EQ(sprite->resize_ratio, 2);
        EXPECT_EQ(sprite->resize_ratio_axis, std::string(element).find("_x") != std::string::npos ? 0 : 1);
    }
    // The point is kept as fractions of the size: "se" is (1, 1), the lower right corner.
    auto pinned = ui->_loadSprite(el(R"(<sprite src="face" resize_point="se"/>)"));
    ASSERT_TRUE(pinned->resize_point);
    EXPECT_DOUBLE_EQ(pinned->resize_point->get_x(), 1);
    EXPECT_DOUBLE_EQ(pinned->resize_point->get_y(), 1);
}

TEST_F(BaseElementsTest, SpritesWithoutPictureAreRectangles) {
    struct Case {
        const char* element;
        double w, h;
        // Without a colour the rectangle is transparent, 0, but it still has a bitmap of that
        // size.
        uint32_t argb;
    };
    const Case cases[] = {
        {R"(<sprite width="20" height="10" color="0xff00ff00"/>)", 20, 10, 0xFF00FF00u},
        {R"(<sprite width="20" height="10"/>)", 20, 10, 0u},
        // No size: one pixel, never a side of -1.
        {R"(<sprite color="red"/>)", 1, 1, 0xFFFF0000u},
        {R"(<sprite width="6"/>)", 6, 1, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        auto sprite = ui->_loadSprite(el(c.element));
        ASSERT_TRUE(sprite && sprite->graphic);
        EXPECT_DOUBLE_EQ(sprite->get_width(), c.w);
        EXPECT_DOUBLE_EQ(sprite->get_height(), c.h);
        EXPECT_EQ(pixel(sprite, 0, 0), c.argb);
    }
    // An unreadable colour raises an error instead of falling back to the transparent default.
    EXPECT_EQ(raised([&] { ui->_loadSprite(el(R"(<sprite width="4" height="4" color="bogus"/>)")); }),
              "U.parseHex() unable to parse hex String bogus");
}

TEST_F(BaseElementsTest, NineSlicePanelsReadSizeGridTileAndColour) {
    putImage("gfx/frame.png", 12, 12, 0xFF808080u);
    // With no attributes the panel is 10 by 10 with a built-in picture; a ratio of -1 means that
    // none was given, although the axis is already 1.
    auto bare = ui->_load9SliceSprite(el("<chrome/>"));
    ASSERT_TRUE(bare);
    EXPECT_DOUBLE_EQ(bare->get_width(), 10);
    EXPECT_DOUBLE_EQ(bare->get_height(), 10);
    EXPECT_EQ(bare->_asset_id, "flixel/flixel-ui/img/chrome.png");
    EXPECT_EQ(bare->_tile, 0);
    EXPECT_FALSE(bare->_smooth);
    EXPECT_EQ(bare->color.bits(), 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(bare->resize_ratio, -1);
    EXPECT_EQ(bare->resize_ratio_axis, 1);
    // The second argument changes which default picture is used.
    EXPECT_EQ(ui->_load9SliceSprite(el("<chrome/>"), "tab_menu")->_asset_id,
              "flixel/flixel-ui/img/chrome_flat.png");

    auto panel =
        ui->_load9SliceSprite(el(R"(<chrome src="frame" slice9="4,4,8,8" width="60" height="30" tile="HV"
        smooth="true" color="0xff00ff00" resize_ratio="2"/>)"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->_asset_id, "assets/gfx/frame.png");
    EXPECT_EQ(panel->_slice9, (std::optional<std::vector<int32_t>>({4, 4, 8, 8})));
    EXPECT_EQ(panel->_tile, 0x11);
    EXPECT_TRUE(panel->_smooth);
    // 60 by 30 already agrees with the ratio of 2, so the sizes are exactly those asked for.
    EXPECT_DOUBLE_EQ(panel->get_width(), 60);
    EXPECT_DOUBLE_EQ(panel->get_height(), 30);
    EXPECT_EQ(panel->color.bits(), 0xFF00FF00u);

    struct Size {
        const char* element;
        double w, h;
    };
    // A limit acts on its own side only: the width goes from 10 up to 20 or from 30 down to 25
    // while the height stays at the default 10. An exact size replaces both sides given.
    for (const Size& c :
         {Size{R"(<chrome width="10"><min_size width="20"/></chrome>)", 20, 10},
          {R"(<chrome width="30"><max_size width="25"/></chrome>)", 25, 10},
          {R"(<chrome width="3" height="90"><exact_size width="40" height="12"/></chrome>)", 40, 12}}) {
        SCOPED_TRACE(c.element);
        auto s = ui->_load9SliceSprite(el(c.element));
        ASSERT_TRUE(s);
        EXPECT_DOUBLE_EQ(s->get_width(), c.w);
        EXPECT_DOUBLE_EQ(s->get_height(), c.h);
    }
    // A side of zero gives no panel at all, so a caller has to expect null.
    EXPECT_FALSE(ui->_load9SliceSprite(el(R"(<chrome width="0"/>)")));
    EXPECT_FALSE(ui->_load9SliceSprite(el(R"(<chrome height="0"/>)")));
    // A missing picture is passed on as it is.
    EXPECT_EQ(ui->_load9SliceSprite(el(R"(<chrome src="ghost"/>)"))->_asset_id, "assets/gfx/ghost.png");
}

TEST_F(BaseElementsTest, NineSlicePanelsFollowARescaledPicture) {
    putImage("gfx/frame.png", 12, 12, 0xFF808080u);
    auto panel = ui->_load9SliceSprite(
        el(R"(<chrome src="frame" slice9="4,4,8,8" width="48" height="48"><scale_src scale="2"/></chrome>)"));
    ASSERT_TRUE(panel);
    // The picture doubles from 12 to 24 and is cached under a key that carries the new size, so it
    // cannot be mistaken for the plain source.
    EXPECT_EQ(panel->_asset_id, "assets/gfx/frame.png_24x24");
    // The slice lines are counted in picture pixels and have to grow by the same factor of 2, or
    // the corners would be cut in the wrong places.
    EXPECT_EQ(panel->_slice9, (std::optional<std::vector<int32_t>>({8, 8, 16, 16})));
    // The plain source is dropped from the cache with the layout's clean-up.
    EXPECT_EQ(*ui->_assetsToCleanUp, std::vector<std::string>{"assets/gfx/frame.png"});
}

TEST_F(BaseElementsTest, BoxesAreFramesSharedThroughTheCache) {
    auto box = ui->_loadBox(el("<box/>"));
    ASSERT_TRUE(box && box->graphic);
    // The key holds size, colour and thickness. The colour is printed as a signed 32-bit number,
    // so 0xFF000000 reads -16777216.
    EXPECT_EQ(box->graphic->key, "10x10:-16777216:1");
    EXPECT_DOUBLE_EQ(box->get_width(), 10);
    EXPECT_EQ(pixel(box, 0, 0), 0xFF000000u);
    // (9, 5) is on the right edge, while (1, 1) and (8, 8) are the first and last pixels inside
    // the one-pixel frame.
    EXPECT_EQ(pixel(box, 9, 5), 0xFF000000u);
    EXPECT_EQ(pixel(box, 1, 1), 0u);
    EXPECT_EQ(pixel(box, 8, 8), 0u);
    // The same box again shows the cached picture, drawn nothing new.
    box->graphic->bitmap->setPixel32(5, 5, 0xFF123456u);
    // These attributes spell out the defaults, so they lead to the same key. The pixel set above
    // tells a shared bitmap from a fresh one that looks alike.
    auto again = ui->_loadBox(el(R"(<box width="10" height="10" color="0xFF000000" thickness="1"/>)"));
    EXPECT_EQ(again->graphic, box->graphic);
    EXPECT_EQ(pixel(again, 5, 5), 0xFF123456u);

    struct Case {
        const char* element;
        double w, h;
        // The edge is the pixel at (0, 0) and the inside the one in the middle. An 8 by 8 box with
        // thickness 4 has nothing left inside, as 2 x 4 = 8. An empty colour gives a transparent
        // edge, unlike a missing one, which is black.
        uint32_t edge, inside;
    };
    const Case cases[] = {
        {R"(<box color=""/>)", 10, 10, 0u, 0u},
        {R"(<box color="RED" thickness="2"/>)", 10, 10, 0xFFFF0000u, 0u},
        {R"(<box thickness="0"/>)", 10, 10, 0u, 0u},
        // Half the size or more: solid, no negative fill.
        {R"(<box width="8" height="8" thickness="4"/>)", 8, 8, 0xFF000000u, 0xFF000000u},
        {R"(<box width="6" height="20" thickness="5" color="0xff0000ff"/>)", 6, 20, 0xFF0000FFu, 0xFF0000FFu},
        {R"(<box width="5"><min_size width="20"/></box>)", 20, 10, 0xFF000000u, 0u},
        {R"(<box width="50"><max_size width="30"/></box>)", 30, 10, 0xFF000000u, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        auto b = ui->_loadBox(el(c.element));
        ASSERT_TRUE(b && b->graphic);
        EXPECT_DOUBLE_EQ(b->get_width(), c.w);
        EXPECT_DOUBLE_EQ(b->get_height(), c.h);
        EXPECT_EQ(pixel(b, 0, 0), c.edge);
        EXPECT_EQ(pixel(b, static_cast<int>(c.w) / 2, static_cast<int>(c.h) / 2), c.inside);
    }
    EXPECT_EQ(raised([&] { ui->_loadBox(el(R"(<box color="nope"/>)")); }),
              "U.parseHex() unable to parse hex String nope");
}

TEST_F(BaseElementsTest, TextsTakeFormatSizeAndParams) {
    auto bare = ui->_loadText(el("<text/>"));
    ASSERT_TRUE(bare);
    EXPECT_DOUBLE_EQ(bare->get_width(), 100);
    EXPECT_EQ(bare->get_size(), 8);
    EXPECT_EQ(bare->color.bits() & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(bare->text, "");
    EXPECT_TRUE(bare->params.isNull());
    const double ownHeight = bare->get_height();

    auto text = ui->_loadText(el(R"(<text text="Hello" width="60" size="12.7" color="0xff00ff00" align=""
        border="outline" border_color="0xff000000"><param type="int" value="3"/></text>)"));
    EXPECT_EQ(text->text, "Hello");
    EXPECT_DOUBLE_EQ(text->get_width(), 60);
    // 12.7 is cut to 12, not rounded to 13.
    EXPECT_EQ(text->get_size(), 12);
    EXPECT_EQ(text->color.bits() & 0xFFFFFFu, 0x00FF00u);
    EXPECT_EQ(text->borderStyle, flixel::text::FlxTextBorderStyle::OUTLINE);
    ASSERT_TRUE(text->params.isArray());
    EXPECT_EQ(text->params.at(0).asInt(), 3);

    // Heights of zero or less are ignored, and the text keeps the height it has without one.
    for (const char* h : {"0", "-5"}) {
        SCOPED_TRACE(h);
        EXPECT_DOUBLE_EQ(ui->_loadText(el(std::string("<text height=\"") + h + "\"/>"))->get_height(),
                         ownHeight);
    }
    EXPECT_DOUBLE_EQ(ui->_loadText(el(R"(<text text="Tall" height="40"/>)"))->get_height(), 40);
    // An input of "false" is accepted and does nothing, while "true" raises the error below.
    EXPECT_EQ(ui->_loadText(el(R"(<text input="false"/>)"))->text, "");
    EXPECT_EQ(raised([&] { ui->_loadText(el(R"(<text text="x" input="true"/>)")); }),
              "FlxUI._loadText(): <text> with input has been deprecated. Use <input_text> instead.");

    // Texts go through the layout's look-up with their context and case code.
    ui->getTextFallback = [](const std::string& flag, const std::string& context, bool) {
        // The answer shows both arguments, so the checks can see what context the loader passed.
        return context + ":" + flag;
    };
    // Code U leaves the whole answer in capitals, the context included.
    EXPECT_EQ(ui->_loadText(el(R"(<text text="hello" context="Menu" code="U"/>)"))->text, "MENU:HELLO");
    // Without a context attribute the look-up is made with "ui".
    EXPECT_EQ(ui->_loadString(el(R"(<tip title="go"/>)"), "title"), "ui:go");
}

TEST_F(BaseElementsTest, BarsReadDirectionRangeAndStyle) {
    using flixel::ui::FlxBarFillDirection;
    auto bare = ui->_loadBar(el("<bar/>"));
    ASSERT_TRUE(bare && bare->style);
    EXPECT_EQ(bare->barWidth, 100);
    EXPECT_EQ(bare->barHeight, 10);
    EXPECT_EQ(bare->get_fillDirection(), FlxBarFillDirection::LEFT_TO_RIGHT);
    EXPECT_DOUBLE_EQ(bare->min, 0);
    EXPECT_DOUBLE_EQ(bare->max, 100);
    EXPECT_DOUBLE_EQ(bare->get_value(), 100);
    EXPECT_FALSE(bare->style->borderColor);
    EXPECT_EQ(bare->style->filledColor, flixel::util::FlxColor(0xFFFF0000u));
    EXPECT_EQ(bare->style->chunkSize, 1);
    EXPECT_EQ(bare->style->gradRotation, 90);

    struct Direction {
        // Direction words are read without regard to case, and an unknown one falls back to left
        // to right.
        const char* word;
        FlxBarFillDirection direction;
    };
    for (const Direction& c : {Direction{"Bottom_To_Top", FlxBarFillDirection::BOTTOM_TO_TOP},
                               {"VERTICAL_OUTSIDE_IN", FlxBarFillDirection::VERTICAL_OUTSIDE_IN},
                               {"horizontal_inside_out", FlxBarFillDirection::HORIZONTAL_INSIDE_OUT},
                               {"diagonal", FlxBarFillDirection::LEFT_TO_RIGHT}}) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(
            ui->_loadBar(el(std::string("<bar fill_direction=\"") + c.word + "\"/>"))->get_fillDirection(),
            c.direction);
    }
    // One side given: the other takes its default, never -1.
    auto wide = ui->_loadBar(el(R"(<bar width="200"/>)"));
    EXPECT_EQ(wide->barWidth, 200);
    EXPECT_EQ(wide->barHeight, 10);
    EXPECT_EQ(ui->_loadBar(el(R"(<bar height="4"/>)"))->barWidth, 100);

    // Both filled_color and color are given; the assertions show that filled_color wins, and that
    // the colour list is kept beside it.
    auto styled = ui->_loadBar(el(R"(<bar min="10" max="20" value="15" border_color="0xff000000"
        filled_color="0xff00ff00" color="0xff0000ff" colors="red,blue" empty_color="0xff333333" chunk_size="2"
        rotation="45" width="40" height="8"/>)"));
    EXPECT_DOUBLE_EQ(styled->get_value(), 15);
    EXPECT_DOUBLE_EQ(styled->min, 10);
    EXPECT_EQ(styled->style->borderColor, flixel::util::FlxColor(0xFF000000u));
    EXPECT_EQ(styled->style->filledColor, flixel::util::FlxColor(0xFF00FF00u));
    EXPECT_EQ(styled->style->emptyColor, flixel::util::FlxColor(0xFF333333u));
    ASSERT_TRUE(styled->style->filledColors);
    EXPECT_EQ(styled->style->filledColors->size(), 2u);
    EXPECT_EQ(styled->style->chunkSize, 2);
    EXPECT_EQ(styled->style->gradRotation, 45);
    // "value" -1 is full; anything else is clamped by the bar.
    EXPECT_DOUBLE_EQ(ui->_loadBar(el(R"(<bar value="-1" max="50"/>)"))->get_value(), 50);
    // -1 itself means full, but -1.5 is an ordinary value below the minimum and is raised to 0.
    EXPECT_DOUBLE_EQ(ui->_loadBar(el(R"(<bar value="-1.5"/>)"))->get_value(), 0);
    // A colour list or an image keeps the red default away.
    EXPECT_FALSE(ui->_loadBar(el(R"(<bar colors="red,blue"/>)"))->style->filledColor);
    putImage("gfx/fill.png", 10, 4, 0xFF0000FFu);
    auto pictured = ui->_loadBar(el(R"(<bar src="fill"/>)"));
    EXPECT_EQ(pictured->style->filledImgSrc, "assets/gfx/fill.png");
    EXPECT_FALSE(pictured->style->filledColor);
    // src_filled wins over src when both are given.
    EXPECT_EQ(ui->_loadBar(el(R"(<bar src="fill" src_filled="other"/>)"))->style->filledImgSrc,
              "assets/gfx/other.png");
    EXPECT_EQ(raised([&] { ui->_loadBar(el(R"(<bar border_color="wrong"/>)")); }),
              "U.parseHex() unable to parse hex String wrong");
}

TEST_F(BaseElementsTest, BarsFollowAWidgetByName) {
    // parent_ref is written with a capital and the region's name without, so the look-up has to
    // ignore case.
    auto root =
        layout(R"(<data><region name="source"/><bar name="meter" parent_ref="Source" variable="x"/></data>)");
    auto bar = std::dynamic_pointer_cast<flixel::addons::ui::FlxUIBar>(root->getAsset("meter"));
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->parent);
    EXPECT_EQ(bar->parentVariable, "x");
    root->destroy();
}

TEST_F(BaseElementsTest, LinesPinTheirThicknessAcrossTheAxis) {
    using flixel::addons::ui::LineAxis;
    struct Case {
        const char* element;
        LineAxis axis;
        // A horizontal line has its thickness as height, a vertical one as width. A missing axis
        // means horizontal, but an unknown word means vertical; there 30 by 60 stays as given,
        // with no thickness set. A length of 0 is raised to 1.
        double w, h;
        uint32_t argb;
    };
    const Case cases[] = {
        {R"(<line width="200" thickness="2"/>)", LineAxis::HORIZONTAL, 200, 2, 0xFF000000u},
        {R"(<line axis="v" height="50" thickness="3" color="red"/>)", LineAxis::VERTICAL, 3, 50, 0xFFFF0000u},
        {R"(<line axis="H" width="100" thickness="4"/>)", LineAxis::HORIZONTAL, 100, 4, 0xFF000000u},
        {R"(<line axis="diagonal" width="30" height="60"/>)", LineAxis::VERTICAL, 30, 60, 0xFF000000u},
        {R"(<line width="0" thickness="2"/>)", LineAxis::HORIZONTAL, 1, 2, 0xFF000000u},
        {R"(<line width="20" color=""/>)", LineAxis::HORIZONTAL, 20, 1, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        auto line = ui->_loadLine(el(c.element));
        ASSERT_TRUE(line);
        EXPECT_EQ(line->axis, c.axis);
        EXPECT_DOUBLE_EQ(line->get_width(), c.w);
        EXPECT_DOUBLE_EQ(line->get_height(), c.h);
        // A missing colour is black, an empty one transparent.
        EXPECT_EQ(line->color.bits(), c.argb);
    }
    EXPECT_EQ(raised([&] { ui->_loadLine(el(R"(<line color="zzz"/>)")); }),
              "U.parseHex() unable to parse hex String zzz");
}

TEST_F(BaseElementsTest, TileTestsUseSquareTilesWithinLimits) {
    struct Case {
        const char* element;
        // The tile is square and comes from the smaller side shared by two tiles: 100 by 40 gives
        // 40 / 2 = 20, and 3 / 2 = 1.5 goes up to 2. Limits act before this, so a width held to 30
        // gives 15.
        int32_t tile;
    };
    for (const Case& c :
         {Case{"<tile_test/>", 5},
          {R"(<tile_test width="100" height="40"/>)", 20},
          {R"(<tile_test width="3" height="3"/>)", 2},
          {R"(<tile_test width="100" height="100"><max_size width="30"/></tile_test>)", 15},
          {R"(<tile_test width="10" height="10"><min_size width="40" height="60"/></tile_test>)", 20}}) {
        SCOPED_TRACE(c.element);
        auto tiles = ui->_loadTileTest(el(c.element));
        ASSERT_TRUE(tiles);
        EXPECT_EQ(tiles->tileWidth, c.tile);
        EXPECT_EQ(tiles->tileHeight, c.tile);
    }
    auto bare = ui->_loadTileTest(el("<tile_test/>"));
    EXPECT_EQ(bare->get_widthInTiles(), 2);
    EXPECT_EQ(bare->_color1.bits(), 0xFF808080u);
    EXPECT_EQ(bare->_color2.bits(), 0xFFC4C4C4u);
    EXPECT_FALSE(bare->floorToEven);
    EXPECT_EQ(bare->baseTileSize, -1);
    auto named =
        ui->_loadTileTest(el(R"(<tile_test color1="red" color2="notacolour" tiles_w="3" base_tile_size="4"
        floor_to_even="true"/>)"));
    EXPECT_EQ(named->_color1.bits(), 0xFFFF0000u);
    // An unreadable colour becomes 0 here, where sprites, boxes and lines raise an error.
    EXPECT_EQ(named->_color2.bits(), 0u);
    EXPECT_EQ(named->get_widthInTiles(), 3);
    EXPECT_EQ(named->baseTileSize, 4);
    EXPECT_TRUE(named->floorToEven);
}
