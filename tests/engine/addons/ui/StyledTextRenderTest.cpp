// A text styled from a layout element, drawn by a real game on a headless window and read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/addons/ui/BorderDef.h"
#include "engine/addons/ui/FontDef.h"
#include "engine/addons/ui/FontFixer.h"
#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxText.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/BitmapData.h"
#include "platform/text/Font.h"
#include "qvg/SourceRoot.h"
#include "support/HeadlessGame.h"

using flixel::FlxG;
using flixel::addons::ui::BorderDef;
using flixel::addons::ui::FontDef;
using flixel::addons::ui::Xml;
using flixel::text::FlxText;

// HeadlessGame supplies the window, the stepping and the picture that is read back. The text is
// kept as a member because it is made inside the launch callback but inspected after it.
class StyledTextRender : public ::testing::Test, protected HeadlessGame {
protected:
    static constexpr int W = 320, H = 80;
    // The field spans x from 20 to 260, and the alignment checks at the end are worked out from
    // these numbers.
    static constexpr double X = 20, Y = 20, FIELD = 240;

    // The shipped fonts.
    void SetUp() override {
        platform::ContentPaths::setRoot(std::filesystem::path(QVG_SOURCE_ROOT) / "assets");
    }
    // The game is closed first, since it draws with the text, bitmaps and fonts that are dropped
    // after it. The resets clear shared state that would otherwise reach the next test.
    void TearDown() override {
        close();
        platform::ContentPaths::reset();
        text = nullptr;
        FlxG::bitmap->reset();
        platform::Font::reset();
        flixel::addons::ui::FontFixer::reset();
    }

    std::shared_ptr<FlxText> text;
};

TEST_F(StyledTextRender, FontAndBorderFromALayoutElementAsDrawn) {
    const Xml data = Xml::parse(
        "<text font=\"vcr\" size=\"16\" color=\"0xff0000\" align=\"right\" border=\"outline\" "
        "border_color=\"0x00ff00\" border_size=\"2\" border_quality=\"1\"/>",
        "layout");
    launch(
        [this, data](flixel::FlxState& s) {
            // A drawn cursor would add pixels of its own to the counts below.
            if (FlxG::mouse) FlxG::mouse->set_visible(false);
            text = std::make_shared<FlxText>(X, Y, FIELD, "Quill");
            auto font = FontDef::fromXML(data);
            font->applyFlx(*text);
            BorderDef::fromXML(data)->apply(*text);
            s.add(text);
        },
        W, H);
    step(3);
    const std::vector<uint32_t> pic = headless->render();
    // With QVG_DUMP set to a path, the frame is also saved there as a PNG for looking at; the
    // checks do not depend on it.
    if (const char* dump = std::getenv("QVG_DUMP")) {
        platform::BitmapData b(W, H, true, 0);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) b.setPixel32(x, y, headless->pixel(pic, x, y));
        b.savePng(dump);
    }

    // An assertion rather than an expectation, because the next check dereferences this font.
    ASSERT_TRUE(platform::Font::get("assets/fonts/vcr.ttf")) << "the layout's font was not loaded";
    EXPECT_EQ(text->get_font(), platform::Font::get("assets/fonts/vcr.ttf")->fontName);
    EXPECT_EQ(text->get_size(), 16);

    int glyph = 0, outline = 0, other = 0;
    // Start values for an empty range: the first inked pixel replaces both.
    int left = W, right = -1;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const uint32_t c = headless->pixel(pic, x, y);
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            // Near-black pixels are background and are left out of both the counts and the extent.
            if (r < 40 && g < 40 && b < 40) continue;
            // A blend of text and border, such as (128, 128, 0), falls into none of the three
            // counts but still widens the extent.
            if (r > 200 && g < 60 && b < 60)
                ++glyph;
            else if (g > 200 && r < 60 && b < 60)
                ++outline;
            else if (b > 60)
                ++other;  // neither the text's nor the border's colour
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    EXPECT_GT(glyph, 15) << "glyphs in the text colour";  // thin strokes inside their outline
    EXPECT_GT(outline, 40) << "outline in the border colour";
    EXPECT_EQ(other, 0);
    // Right-aligned: the ink ends at the field's right edge (its 2-pixel gutter and the outline
    // aside) and starts well right of its left edge.
    EXPECT_GT(right, X + FIELD - 10);
    // The field ends at 260, so the last inked column must lie above 250 and at most at 262, and
    // the first one beyond the middle at 140.
    EXPECT_LE(right, X + FIELD + 2);
    EXPECT_GT(left, X + FIELD / 2);
}
