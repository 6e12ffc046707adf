/*
 * Checks text sprites through their measurements and their own bitmaps, without putting them on a
 * screen. Tests build a sprite with the fixture's helper, call setters and then look at the
 * result. Much of it turns on one delayed step: a setter that changes something marks the sprite
 * as pending, and regenGraphic() or a size query redraws the bitmap and clears the mark. The
 * bitmap belongs to an entry of the shared cache in FlxG::bitmap, which the fixture empties after
 * each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "engine/text/FlxTextAlign.h"
#include "tests/engine/text/TextFixture.h"

using namespace flixel;
using namespace flixel::text;
using util::FlxColor;

namespace {

// GoogleTest makes a new object for each test, so the constructor and destructor of TextFixture do
// the work of SetUp and TearDown.
struct FlxTextTest : ::testing::Test, TextFixture {};

TEST_F(FlxTextTest, EmptyTextShowsNothingAndIsOneLineTall) {
    auto empty = std::make_shared<FlxText>(0, 0, 0, std::nullopt, 16);
    auto one = text("x");
    EXPECT_EQ(empty->text, "");
    // A sprite created without text takes the height of one line, here that of "x" at the same
    // size 16.
    EXPECT_EQ(empty->get_height(), one->get_height());
    EXPECT_EQ(empty->get_height(), one->textField->get_textHeight() + FlxText::VERTICAL_GUTTER);
    EXPECT_EQ(InkBounds::ink(pixels(*empty)).count, 0);

    // Emptied later: the height stays and the bitmap is cleared.
    auto t = text("Line one\nLine two");
    const double tall = t->get_height();
    EXPECT_GT(InkBounds::ink(pixels(*t)).count, 0);
    t->set_text("");
    // Emptying keeps the two-line height, unlike a sprite that was created empty and is one line
    // tall.
    EXPECT_EQ(t->get_height(), tall);
    EXPECT_EQ(InkBounds::ink(pixels(*t)).count, 0);
}

TEST_F(FlxTextTest, FieldWidthZeroAutoSizesAndAPositiveOneWraps) {
    const std::string s = "A sentence long enough to need more than one line";
    auto auto_ = text(s);
    EXPECT_TRUE(auto_->get_autoSize());
    EXPECT_FALSE(auto_->get_wordWrap());
    EXPECT_EQ(auto_->textField->get_numLines(), 1);
    EXPECT_EQ(auto_->get_width(), auto_->textField->get_textWidth() + 4);

    auto fixed = text(s, 120);
    EXPECT_FALSE(fixed->get_autoSize());
    EXPECT_TRUE(fixed->get_wordWrap());
    EXPECT_EQ(fixed->get_width(), 120);
    EXPECT_GT(fixed->textField->get_numLines(), 2);
    EXPECT_EQ(fixed->get_height(), fixed->textField->get_textHeight() + FlxText::VERTICAL_GUTTER);
    EXPECT_EQ(fixed->get_fieldWidth(), 120);
}

TEST_F(FlxTextTest, ChangesWaitForTheNextDrawOrMeasurement) {
    auto t = text("short");
    EXPECT_FALSE(t->regenPending());
    // Nothing is pending at this point, so this is the width of the old text and a fair baseline
    // for the comparison below.
    const double before = t->get_width();
    t->set_text("a good deal longer");
    t->set_size(20);
    t->set_color(FlxColor(0xFFFF0000u));
    t->set_bold(true);
    EXPECT_TRUE(t->regenPending());
    // Reading the width rebuilds first, so it belongs to the new text already.
    EXPECT_GT(t->get_width(), before);
    EXPECT_FALSE(t->regenPending());
    // The pending flag could not reveal a needless redraw, since a redraw clears it. An unchanged
    // bitmap version shows that measuring an up-to-date sprite leaves its pixels alone.
    const uint64_t version = t->graphic->bitmap->version();
    t->get_height();
    t->updateHitbox();
    EXPECT_EQ(t->graphic->bitmap->version(), version);
    // Setting the same text again is no change.
    t->set_text("a good deal longer");
    EXPECT_FALSE(t->regenPending());
}

TEST_F(FlxTextTest, TheSameCacheEntryServesWhileTheSizeHolds) {
    auto t = text("Same size");
    auto graphic = t->graphic;
    auto bitmap = graphic->bitmap;
    // The key is copied because it is looked up again after the sprite has moved on to another
    // entry.
    const std::string key = graphic->key;
    EXPECT_TRUE(FlxG::bitmap->checkCache(key));
    // A colour change leaves the measured size as it was, so the same bitmap object is redrawn in
    // place. The count of green pixels below shows that it really was redrawn.
    t->set_color(FlxColor(0xFF00FF00u));
    t->regenGraphic();
    EXPECT_EQ(t->graphic, graphic);
    EXPECT_EQ(t->graphic->bitmap, bitmap);
    EXPECT_GT(InkBounds::of(*bitmap, [](uint32_t c) { return isColour(c, 0x00FF00); }).count, 10);
    // A new size takes a new entry and lets the old one go.
    t->set_text("A different size altogether");
    t->regenGraphic();
    EXPECT_NE(t->graphic, graphic);
    EXPECT_FALSE(FlxG::bitmap->checkCache(key));
}

TEST_F(FlxTextTest, BorderSettersRegenerateOnlyWhenABorderShows) {
    auto t = text("Border");
    t->set_borderColor(FlxColor(0xFF123456u));
    t->set_borderSize(4);
    EXPECT_FALSE(t->regenPending());  // style NONE: nothing to redraw
    t->set_borderStyle(FlxTextBorderStyle::OUTLINE);
    EXPECT_TRUE(t->regenPending());
    t->regenGraphic();
    t->set_borderColor(FlxColor(0xFF654321u));
    EXPECT_TRUE(t->regenPending());

    struct Case {
        // The setter returns what it stored, the input held to the range 0 to 1: 5 becomes 1, -1
        // becomes 0 and 0.5 passes unchanged.
        double in, stored;
    } qualities[] = {{5, 1}, {-1, 0}, {0.5, 0.5}};
    for (const Case& c : qualities) EXPECT_EQ(t->set_borderQuality(c.in), c.stored) << c.in;

    t->set_borderSize(3);
    // Calling setFormat() without border arguments also resets the border, so the size of 3 and
    // the outline set above are gone.
    t->setFormat(std::nullopt, 16);
    EXPECT_EQ(t->borderSize, 1);
    EXPECT_EQ(t->borderQuality, 1);
    EXPECT_EQ(t->borderStyle, FlxTextBorderStyle::NONE);
}

TEST_F(FlxTextTest, ColourSetterIgnoresTheSameTextColour) {
    auto t = text("Colour");
    t->regenGraphic();
    // White text: another alpha of white is no change at all.
    t->set_color(FlxColor(0x80FFFFFFu));
    // The comparison leaves out the alpha byte, so the stored value keeps its old bits, 0xFFFFFF,
    // and does not take on 0x80. A different RGB value is stored below together with its alpha.
    EXPECT_EQ(t->color.bits(), 0xFFFFFFu);
    EXPECT_FALSE(t->regenPending());
    t->set_color(FlxColor(0x80FF0000u));
    EXPECT_EQ(t->color.bits(), 0x80FF0000u);
    EXPECT_TRUE(t->regenPending());
    // The tint plays no part: the colour is in the format, only alpha goes to the transform.
    EXPECT_FALSE(t->useColorTransform);
    t->set_alpha(0.5);
    EXPECT_TRUE(t->useColorTransform);
    EXPECT_EQ(t->colorTransform->redMultiplier, 1);
    EXPECT_EQ(t->colorTransform->alphaMultiplier, 0.5);
}

TEST_F(FlxTextTest, AlignmentMapsToTheKitAndBack) {
    using platform::TextFormatAlign;
    // Names are matched exactly, case included. "middle" and "CENTER" are therefore unknown and
    // fall back to left, as does a missing name, which is why the way back needs its own column.
    struct Case {
        std::optional<std::string> name;
        TextFormatAlign code;
        std::string back;
    } cases[] = {
        {"left", TextFormatAlign::LEFT, "left"},       {"center", TextFormatAlign::CENTER, "center"},
        {"right", TextFormatAlign::RIGHT, "right"},    {"justify", TextFormatAlign::JUSTIFY, "justify"},
        {"middle", TextFormatAlign::LEFT, "left"},     {"CENTER", TextFormatAlign::LEFT, "left"},
        {std::nullopt, TextFormatAlign::LEFT, "left"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FlxTextAlign::toOpenFL(c.name), c.code) << c.name.value_or("null");
        EXPECT_EQ(FlxTextAlign::fromOpenFL(c.code), c.back);
    }
    EXPECT_EQ(FlxTextAlign::fromOpenFL(std::nullopt), "left");
    EXPECT_EQ(FlxTextAlign::fromOpenFL(TextFormatAlign::START), "left");

    auto t = text("Right", 200);
    t->set_alignment(std::string("right"));
    EXPECT_EQ(t->get_alignment(), "right");
    InkBounds ink = InkBounds::ink(pixels(*t));
    // A field 200 wide ends at column 199, so ink that stops at the gutter ends near 197; 195 to
    // 199 pass.
    EXPECT_NEAR(ink.right, 200 - 3, 2);
}

TEST_F(FlxTextTest, FontNamesAndAssetIds) {
    auto t = text("Font");
    EXPECT_EQ(t->get_font(), system::FlxAssets::FONT_DEFAULT);
    EXPECT_TRUE(t->get_embedded());
    // An asset id stands for its family name.
    platform::Font::registerFont("assets/fonts/vcr.ttf",
                                 std::string(std::getenv("QVG_ASSETS")) + "/fonts/vcr.ttf", "VCR OSD Mono");
    // The setter returns the name that went into the format, here the registered family and not
    // the id passed in.
    EXPECT_EQ(t->set_font(std::string("assets/fonts/vcr.ttf")), "VCR OSD Mono");
    // Anything else goes into the format as given (and draws in the default font).
    EXPECT_EQ(t->set_font(std::string("Missing Family")), "Missing Family");
    // Equal widths show that the unknown family is measured with the default font too.
    EXPECT_EQ(t->get_width(), text("Font")->get_width());
    EXPECT_EQ(t->set_font(std::nullopt), system::FlxAssets::FONT_DEFAULT);
    t->set_systemFont("_sans");
    EXPECT_FALSE(t->get_embedded());
    EXPECT_EQ(t->get_systemFont(), "_sans");
}

TEST_F(FlxTextTest, AfterDestroyRegenerationIsANoOp) {
    auto t = text("Gone");
    t->destroy();
    EXPECT_EQ(t->textField, nullptr);
    EXPECT_EQ(t->shadowOffset, nullptr);
    // With the text field gone, setting text, regenerating and a second destroy() must each return
    // without touching it.
    t->set_text("still safe");
    t->regenGraphic();
    t->destroy();
}

TEST_F(FlxTextTest, StampOnAtlasShowsTheTextFromTheAtlas) {
    auto t = text("Stamp");
    t->set_text("Stamped");
    // A null atlas is refused, yet the pending text is still regenerated first, as the next check
    // shows.
    EXPECT_FALSE(t->stampOnAtlas(nullptr));
    EXPECT_FALSE(t->regenPending());
    flixel::graphics::atlas::FlxAtlas atlas("textAtlas");
    ASSERT_TRUE(t->stampOnAtlas(&atlas));
    // After the stamp the sprite's frames come from the atlas graphic, and the text takes up a
    // single node.
    EXPECT_EQ(t->frames->parent, atlas.get_graphic());
    EXPECT_EQ(atlas.nodes.size(), 1u);
    atlas.destroy();
}

}  // namespace

TEST_F(FlxTextTest, ATextLargerThanAnyPictureIsCutAndStillDraws) {
    // A 110 KB message in a column 1260 wide once asked for a picture 22633 high, and a field width
    // of 1.6e308 was turned into a 32-bit size; both ended the game.
    std::string words;
    for (int i = 0; i < 55000; ++i) words += "a ";
    auto tall = text(words, 1260);
    EXPECT_NO_THROW(tall->get_height());
    ASSERT_TRUE(tall->graphic && tall->graphic->bitmap);
    EXPECT_EQ(tall->graphic->bitmap->width(), 1260);
    // The product is taken in 64 bits so that the check itself cannot overflow. The limit of
    // 16777216 pixels leaves at most 13315 rows at a width of 1260, so the height must lie between
    // 10001 and 13315.
    EXPECT_LE(int64_t(tall->graphic->bitmap->width()) * tall->graphic->bitmap->height(), int64_t(1) << 24);
    EXPECT_GT(tall->graphic->bitmap->height(), 10000) << "cut, not dropped";
    // The first two widths are beyond a 32-bit integer, while 20000 fits one, so the limit on the
    // side is checked apart from the conversion.
    for (double width : {1.61001e308, 1e12, 20000.0}) {
        auto wide = text("wide", width);
        EXPECT_NO_THROW(wide->get_width()) << width;
        ASSERT_TRUE(wide->graphic && wide->graphic->bitmap) << width;
        EXPECT_LE(wide->graphic->bitmap->width(), platform::BitmapData::kMaxSide) << width;
    }
}
