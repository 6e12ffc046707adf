/*
 * Checks the shipped UI pictures and layout documents against what the widgets need from them. A
 * table gives each picture's frame count, frame direction and nine-slice grids; the first test
 * loads the picture from the source tree, works out the size of one frame and requires every grid
 * to fit inside it. The second test loads the default layout documents and looks for the elements
 * each must contain. A new picture or document is covered only once it has a row here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIAssets.h"
#include "engine/addons/ui/U.h"
#include "platform/display/BitmapData.h"
#include "qvg/SourceRoot.h"

using flixel::addons::ui::FlxUI9SliceSprite;
using flixel::addons::ui::FlxUIAssets;
using flixel::addons::ui::U;

namespace {

// How a picture is cut: frames stacked downwards or side by side, and the grids painted from it.
struct Picture {
    // Refers to the id instead of copying it, so the string has to live as long as the row.
    const std::string& id;
    int frames;
    // True divides the width by the frame count, false divides the height.
    bool inARow;
    std::vector<std::string> grids;
    // With 0 here a frame must still be at least one pixel on each side.
    int minSide;  // of one frame
};

}  // namespace

TEST(UiLibraryAssets, EveryPictureIsShapedForItsUsers) {
    // The thin button is checked with two grids, its own and the ordinary button's, so a change to
    // either one can fail its row.
    const Picture pictures[] = {
        {FlxUIAssets::IMG_BUTTON, 3, false, {FlxUIAssets::SLICE9_BUTTON}, 0},
        {FlxUIAssets::IMG_BUTTON_TOGGLE, 6, false, {FlxUIAssets::SLICE9_BUTTON_TOGGLE}, 0},
        {FlxUIAssets::IMG_BUTTON_THIN,
         3,
         false,
         {FlxUIAssets::SLICE9_BUTTON_THIN, FlxUIAssets::SLICE9_BUTTON},
         18},
        {FlxUIAssets::IMG_TAB, 1, false, {FlxUIAssets::SLICE9_TAB}, 0},
        {FlxUIAssets::IMG_TAB_BACK, 1, false, {FlxUIAssets::SLICE9_TAB}, 0},
        {FlxUIAssets::IMG_CHROME, 1, false, {"4,4,7,7"}, 11},
        {FlxUIAssets::IMG_CHROME_LIGHT, 1, false, {"4,4,7,7"}, 11},
        {FlxUIAssets::IMG_CHROME_FLAT, 1, false, {"4,4,7,7"}, 11},
        {FlxUIAssets::IMG_CHROME_INSET, 1, false, {"4,4,7,7"}, 11},
        {FlxUIAssets::IMG_BOX, 1, false, {"1,1,14,14"}, 15},
        {FlxUIAssets::IMG_INVIS, 1, false, {"1,1,3,3"}, 4},
        {FlxUIAssets::IMG_HILIGHT, 1, false, {"1,1,3,3"}, 4},
        {FlxUIAssets::IMG_BUTTON_ARROW_DOWN, 3, false, {}, 0},
        {FlxUIAssets::IMG_BUTTON_ARROW_LEFT, 3, false, {}, 0},
        {FlxUIAssets::IMG_BUTTON_ARROW_RIGHT, 3, false, {}, 0},
        {FlxUIAssets::IMG_BUTTON_ARROW_UP, 3, false, {}, 0},
        {FlxUIAssets::IMG_TOOLTIP_ARROW, 4, true, {}, 0},
        {FlxUIAssets::IMG_CHECK_BOX, 1, false, {}, 0},
        {FlxUIAssets::IMG_RADIO, 1, false, {}, 0},
        {FlxUIAssets::IMG_CHECK_MARK, 1, false, {}, 0},
        {FlxUIAssets::IMG_RADIO_DOT, 1, false, {}, 0},
        {FlxUIAssets::IMG_PLUS, 1, false, {}, 0},
        {FlxUIAssets::IMG_MINUS, 1, false, {}, 0},
        {FlxUIAssets::IMG_DROPDOWN, 1, false, {}, 0},
        {FlxUIAssets::IMG_SWATCH, 1, false, {}, 0},
        {FlxUIAssets::IMG_FINGER_BIG, 1, false, {}, 0},
        {FlxUIAssets::IMG_FINGER_SMALL, 1, false, {}, 0},
    };
    const std::filesystem::path assets = std::filesystem::path(QVG_SOURCE_ROOT) / "assets";
    for (const Picture& p : pictures) {
        auto bmd = platform::BitmapData::fromFile((assets / p.id).string());
        // A picture that does not load ends the whole test, because the lines below read its size.
        ASSERT_TRUE(bmd) << p.id;
        const int w = p.inARow ? bmd->width() / p.frames : bmd->width();
        const int h = p.inARow ? bmd->height() : bmd->height() / p.frames;
        // Integer division hides a remainder, so the product is compared with the full size. A
        // sheet 55 high with 3 frames gives 18, and 18 * 3 = 54 fails.
        EXPECT_EQ(p.inARow ? w * p.frames : h * p.frames, p.inARow ? bmd->width() : bmd->height()) << p.id;
        EXPECT_GE(std::min(w, h), std::max(p.minSide, 1)) << p.id;
        // Sheets loaded as animations (and the row of arrows) cut square frames.
        if (p.inARow || p.id == FlxUIAssets::IMG_CHECK_BOX || p.id == FlxUIAssets::IMG_RADIO)
            EXPECT_EQ(w, h) << p.id;
        // The minimum of 18 bounds both sides; the width must also be exactly 18.
        if (p.id == FlxUIAssets::IMG_BUTTON_THIN) EXPECT_EQ(w, 18);
        for (const std::string& grid : p.grids) {
            auto g = FlxUI9SliceSprite::getRectIntsFromString(grid);
            ASSERT_TRUE(g) << grid;
            const auto& s = *g;
            // The grid reads left, top, right, bottom. Equal values pass, and so does a right or
            // bottom line on the frame's edge. "4,4,7,7" in an 11 x 11 frame leaves 4 pixels after
            // the second line.
            EXPECT_TRUE(0 <= s[0] && s[0] <= s[2] && s[2] <= w && 0 <= s[1] && s[1] <= s[3] && s[3] <= h)
                << p.id << ": " << grid << " outside its " << w << " x " << h << " frame";
        }
    }
}

TEST(UiLibraryAssets, TheLayoutDocumentsRead) {
    struct Doc {
        const std::string& id;
        std::vector<const char*> elements;
    };
    const Doc docs[] = {
        {FlxUIAssets::XML_DEFAULTS_ID, {"definition"}},
        {FlxUIAssets::XML_DEFAULT_POPUP_ID, {"chrome", "text", "button"}},
        {FlxUIAssets::XML_DEFAULT_LOADING_SCREEN_ID, {"chrome", "text", "bar"}},
    };
    for (const Doc& d : docs) {
        auto doc = U::xml(d.id, "xml", true, "");
        ASSERT_TRUE(doc) << d.id;
        EXPECT_EQ(doc.nodeName(), "data") << d.id;
        // Only the presence of each element is checked, not its content or how often it occurs.
        for (const char* e : d.elements) EXPECT_TRUE(doc.hasElement(e)) << d.id << " has no " << e;
    }
}
