#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Trace.h"
#include "platform/display/BitmapData.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextField.h"
#include "tests/platform/text/FontFixture.h"
#include "tests/platform/text/InkBounds.h"

using namespace platform;

namespace {

struct TextFieldTest : ::testing::Test {
    FontFixture fonts;
    std::vector<std::string> log;

    void SetUp() override {
        setTraceSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override { setTraceSink({}); }

    static std::shared_ptr<TextField> field(const std::string& text, double width = 100, bool wrap = false,
                                            double size = 16, const std::string& font = "Sans") {
        auto f = std::make_shared<TextField>();
        f->set_defaultTextFormat(TextFormat(font, size, 0xFFFFFF));
        f->set_width(width);
        f->set_wordWrap(wrap);
        f->set_multiline(true);
        f->set_text(text);
        return f;
    }
    static std::shared_ptr<BitmapData> render(const TextField& f, int w = 220, int h = 80,
                                              const Matrix* m = nullptr) {
        auto b = std::make_shared<BitmapData>(w, h, true, 0);
        b->draw(f, m);
        return b;
    }
};

const std::string kLong = "The quick brown fox jumps over the lazy dog and keeps running far away";

TEST_F(TextFieldTest, EmptyTextHasNoSizeButOneLine) {
    auto f = field("");
    f->set_autoSize(TextFieldAutoSize::LEFT);
    EXPECT_EQ(f->get_textWidth(), 0);
    EXPECT_EQ(f->get_textHeight(), 0);
    EXPECT_EQ(f->get_numLines(), 1);
    EXPECT_EQ(f->get_length(), 0);
    // Only the gutter is left.
    EXPECT_EQ(f->get_width(), 4);
    EXPECT_EQ(f->get_height(), 4);
}

TEST_F(TextFieldTest, WordWrapKeepsEveryLineInsideTheFieldAndBreaksAtSpaces) {
    auto wrapped = field(kLong, 120, true);
    auto single = field(kLong, 120, false);
    EXPECT_GT(wrapped->get_numLines(), 3);
    EXPECT_LE(wrapped->get_textWidth(), 120 - 4);
    EXPECT_EQ(single->get_numLines(), 1);
    EXPECT_GT(single->get_textWidth(), 120);
    // Lines are as tall as each other and stack up.
    EXPECT_NEAR(wrapped->get_textHeight(), single->get_textHeight() * wrapped->get_numLines(), 1);
    // Nothing is drawn outside the field's box less its gutter (the box clips nothing here).
    auto pic = render(*wrapped, 220, 200);
    InkBounds ink = InkBounds::ink(*pic);
    EXPECT_GE(ink.left, 1);  // a side bearing may reach one pixel into the gutter
    EXPECT_LE(ink.right, 120 - 2);
    // A word longer than the line is broken inside the word rather than overflowing.
    auto word = field("Incomprehensibilities", 60, true);
    EXPECT_GT(word->get_numLines(), 1);
    EXPECT_LE(word->get_textWidth(), 56);
}

TEST_F(TextFieldTest, ExplicitBreaksOnlyUnderMultiline) {
    auto f = field("one\ntwo\r\nthree", 300);
    EXPECT_EQ(f->get_numLines(), 3);
    f->set_multiline(false);
    EXPECT_EQ(f->get_numLines(), 1);
    // An empty paragraph still takes a line.
    auto gap = field("a\n\nb", 300);
    EXPECT_EQ(gap->get_numLines(), 3);
    EXPECT_NEAR(gap->get_textHeight(), 3 * field("a", 300)->get_textHeight(), 1);
}

TEST_F(TextFieldTest, AutoSizeFollowsTheTextAndNoneKeepsTheBox) {
    auto f = field("Hello", 300);
    EXPECT_EQ(f->get_width(), 300);
    EXPECT_EQ(f->get_height(), 100);
    f->set_autoSize(TextFieldAutoSize::LEFT);
    EXPECT_EQ(f->get_width(), f->get_textWidth() + 4);
    EXPECT_EQ(f->get_height(), f->get_textHeight() + 4);
    f->set_text("Hello, wider");
    EXPECT_EQ(f->get_width(), f->get_textWidth() + 4);
    // Wrapping keeps the width given and grows downwards.
    auto w = field(kLong, 120, true);
    w->set_autoSize(TextFieldAutoSize::LEFT);
    EXPECT_EQ(w->get_width(), 120);
    EXPECT_EQ(w->get_height(), w->get_textHeight() + 4);
}

TEST_F(TextFieldTest, AlignmentPlacesEachLineInTheBox) {
    const double width = 200;
    const int32_t textWidth = static_cast<int32_t>(field("Mid", width)->get_textWidth());
    struct Case {
        TextFormatAlign align;
        int32_t expectedLeft;
    } cases[] = {
        {TextFormatAlign::LEFT, 2},
        {TextFormatAlign::CENTER, 2 + (196 - textWidth) / 2},
        {TextFormatAlign::RIGHT, 198 - textWidth},
    };
    for (const Case& c : cases) {
        auto f = field("Mid", width);
        TextFormat fmt;
        fmt.align = c.align;
        f->setTextFormat(fmt);
        InkBounds ink = InkBounds::ink(*render(*f));
        // Glyph ink starts within a pixel or two of the pen (side bearings).
        EXPECT_NEAR(ink.left, c.expectedLeft, 2) << static_cast<int>(c.align);
    }
    // Justified lines reach both sides, except the paragraph's last.
    auto j = field(kLong, 150, true);
    TextFormat fmt;
    fmt.align = TextFormatAlign::JUSTIFY;
    j->setTextFormat(fmt);
    auto pic = render(*j, 220, 200);
    InkBounds firstLine = InkBounds::of(*pic, [](uint32_t c) { return (c >> 24) > 0; });
    EXPECT_GE(firstLine.right, 150 - 2 - 3);
}

TEST_F(TextFieldTest, SetTextFormatAppliesOnlyTheSetAttributesOverTheSpan) {
    auto f = field("abcdef", 300);
    TextFormat red;
    red.color = 0xFF0000;
    f->setTextFormat(red, 2, 4);
    EXPECT_EQ(f->getTextFormat(0, 2).color, 0xFFFFFFu);
    EXPECT_EQ(f->getTextFormat(2, 4).color, 0xFF0000u);
    EXPECT_EQ(f->getTextFormat(4, 6).color, 0xFFFFFFu);
    // The size was not set, so it stays; a mixed span reports the colour as unset.
    EXPECT_EQ(f->getTextFormat(2, 4).size, 16);
    EXPECT_FALSE(f->getTextFormat(0, 6).color.has_value());
    EXPECT_EQ(f->getTextFormat(0, 6).size, 16);
    // Negative bounds mean the start and the end of the text.
    TextFormat big;
    big.size = 24;
    f->setTextFormat(big, -1, 3);
    EXPECT_EQ(f->getTextFormat(0, 3).size, 24);
    EXPECT_EQ(f->getTextFormat(3, 6).size, 16);
    f->setTextFormat(big, 3, -1);
    EXPECT_EQ(f->getTextFormat(0, 6).size, 24);
    // Out-of-range spans do nothing.
    f->setTextFormat(red, 10, 20);
    f->setTextFormat(red, 4, 2);
    EXPECT_EQ(f->getTextFormat(4, 6).color, 0xFFFFFFu);
}

TEST_F(TextFieldTest, DefaultFormatIsForTextSetLater) {
    auto f = field("old", 300);
    TextFormat green;
    green.color = 0x00FF00;
    f->set_defaultTextFormat(green);
    EXPECT_EQ(f->getTextFormat().color, 0xFFFFFFu);
    f->set_text("new");
    EXPECT_EQ(f->getTextFormat().color, 0x00FF00u);
    // Merged: the size set before is kept.
    EXPECT_EQ(f->get_defaultTextFormat().size, 16);
    // A new text drops the spans of the old one.
    TextFormat red;
    red.color = 0xFF0000;
    f->setTextFormat(red, 0, 1);
    f->set_text("again");
    EXPECT_EQ(f->getTextFormat().color, 0x00FF00u);
}

TEST_F(TextFieldTest, ColourChangesRedrawWithoutMovingGlyphs) {
    auto f = field("Colour", 300);
    InkBounds before = InkBounds::ink(*render(*f));
    TextFormat red;
    red.color = 0xFF0000;
    f->setTextFormat(red);
    auto pic = render(*f);
    InkBounds after = InkBounds::ink(*pic);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.right, after.right);
    EXPECT_EQ(before.count, after.count);
    InkBounds redInk =
        InkBounds::of(*pic, [](uint32_t c) { return (c >> 24) > 0 && (c & 0xFFFFFF) == 0xFF0000; });
    EXPECT_GT(redInk.count, 20);
}

TEST_F(TextFieldTest, DrawFollowsTheMatrix) {
    auto f = field("Move", 300);
    InkBounds base = InkBounds::ink(*render(*f));
    Matrix shift;
    shift.translate(10, 5);
    InkBounds moved = InkBounds::ink(*render(*f, 220, 80, &shift));
    EXPECT_EQ(moved.left, base.left + 10);
    EXPECT_EQ(moved.top, base.top + 5);
    EXPECT_EQ(moved.width(), base.width());
    Matrix twice;
    twice.scale(2, 2);
    InkBounds scaled = InkBounds::ink(*render(*f, 400, 120, &twice));
    EXPECT_NEAR(scaled.width(), base.width() * 2, 2);
    EXPECT_NEAR(scaled.left, base.left * 2, 1);
    // A colour transform tints what is drawn.
    auto pic = std::make_shared<BitmapData>(220, 80, true, 0);
    ColorTransform blueOnly(0, 0, 1, 1);
    pic->draw(*f, nullptr, &blueOnly);
    EXPECT_EQ(InkBounds::of(*pic, [](uint32_t c) { return (c >> 24) == 255 && (c & 0xFFFF00) != 0; }).count,
              0);
}

// Glyphs cut by the bitmap's left and top edges draw the same pixels as whole ones, in every face
// (the fuzzed one drew each glyph row through a wrapped pointer).
TEST_F(TextFieldTest, GlyphsCutByTheEdgesDrawTheirOwnPixels) {
    Font::registerFont("fuzzed", FontFixture::data("font-any-text-draw-pointer-overflow.ttf"), "Fuzzed");
    for (const char* face : {"Sans", "VCR OSD Mono", "Fuzzed"}) {
        auto f = field("Wide MW", 300, false, 24, face);
        auto whole = render(*f);
        Matrix shift;
        shift.translate(-7, -5);
        auto cut = render(*f, 220, 80, &shift);
        int differ = 0;
        for (int y = 0; y + 5 < 80; ++y)
            for (int x = 0; x + 7 < 220; ++x)
                differ += cut->getPixel32(x, y) != whole->getPixel32(x + 7, y + 5);
        EXPECT_EQ(differ, 0) << face;
        if (std::string(face) != "Fuzzed") EXPECT_GT(InkBounds::ink(*whole).count, 50) << face;
    }
}

TEST_F(TextFieldTest, GlyphsAreRasterisedOncePerFaceAndSize) {
    auto& atlas = fonts.sans->atlas(16);
    field("Repeat repeat", 300)->get_textWidth();
    const size_t once = atlas.rasterised();
    EXPECT_GT(once, 0u);
    auto again = field("Repeat repeat", 300);
    render(*again);
    EXPECT_EQ(atlas.rasterised(), once);
    // Another size is another atlas.
    field("Repeat", 300, false, 20)->get_textWidth();
    EXPECT_EQ(atlas.rasterised(), once);
    EXPECT_GT(fonts.sans->atlas(20).rasterised(), 0u);
}

TEST_F(TextFieldTest, FontsAreFoundByFamilyName) {
    EXPECT_TRUE(Font::exists("assets/fonts/vcr.ttf"));
    EXPECT_EQ(Font::get("assets/fonts/vcr.ttf")->fontName, "VCR OSD Mono");
    EXPECT_EQ(Font::findByName("VCR OSD Mono"), fonts.mono);
    EXPECT_EQ(Font::findByName("Nobody"), nullptr);
    // The monospaced face gives every letter the same advance.
    auto narrow = field("iiii", 300, false, 16, "VCR OSD Mono");
    auto wide = field("MMMM", 300, false, 16, "VCR OSD Mono");
    EXPECT_EQ(narrow->get_textWidth(), wide->get_textWidth());
    EXPECT_LT(field("iiii", 300)->get_textWidth(), field("MMMM", 300)->get_textWidth());
    // A format may name the font by its asset id, as the game's hit graph does.
    EXPECT_EQ(Font::resolve("assets/fonts/vcr.ttf"), fonts.mono);
    EXPECT_EQ(field("MMMM", 300, false, 16, "assets/fonts/vcr.ttf")->get_textWidth(), wide->get_textWidth());
    EXPECT_TRUE(log.empty());
}

TEST_F(TextFieldTest, BitmapStrikeFacesDrawAtTheirStrikeWithHardEdges) {
    auto term = Font::registerFont("terminus", FontFixture::data("fonts/terminus.otb"), "Terminus");
    ASSERT_NE(term, nullptr);
    EXPECT_TRUE(term->bitmapStrikes);
    auto f = field("Pixels", 300, false, 16, "Terminus");
    auto pic = render(*f);
    InkBounds ink = InkBounds::ink(*pic);
    EXPECT_GT(ink.count, 30);
    EXPECT_LE(ink.height(), 16);
    // Strikes are one bit deep: every pixel is either fully drawn or not at all.
    EXPECT_EQ(InkBounds::of(*pic, [](uint32_t c) { return (c >> 24) > 0 && (c >> 24) < 255; }).count, 0);
    // Terminus has 6x12 to 16x32 strikes: each letter advances by the strike's cell width.
    EXPECT_EQ(static_cast<int>(f->get_textWidth()) % 6, 0);
}

TEST_F(TextFieldTest, BadFontsAreRefusedWithALogLine) {
    const size_t before = Font::enumerateFonts().size();
    std::vector<uint8_t> junk(4096, 0x5A);
    EXPECT_EQ(Font::registerFontBytes("junk", junk), nullptr);
    // A font file cut short.
    std::vector<uint8_t> cut(fonts.sans ? 2000 : 0);
    {
        FILE* fp = std::fopen(FontFixture::assets("flixel/fonts/default.ttf").c_str(), "rb");
        ASSERT_NE(fp, nullptr);
        cut.resize(std::fread(cut.data(), 1, cut.size(), fp));
        std::fclose(fp);
    }
    auto truncated = Font::registerFontBytes("cut", cut);
    if (truncated) {
        // FreeType may accept the header of a cut file; drawing with it must not crash.
        auto f = field("Cut short", 300, false, 16, truncated->fontName);
        render(*f);
    }
    EXPECT_EQ(Font::registerFont("missing", "/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(Font::registerFontBytes("empty", {}), nullptr);
    EXPECT_FALSE(Font::exists("junk"));
    EXPECT_GE(log.size(), 3u);
    EXPECT_LE(Font::enumerateFonts().size(), before + 1);
}

TEST_F(TextFieldTest, UnknownFontNameDrawsInTheFallbackWithOneLogLine) {
    auto a = field("Fallback", 300, false, 16, "No Such Font");
    auto b = field("Fallback", 300, false, 16, "No Such Font");
    EXPECT_EQ(a->get_textWidth(), field("Fallback", 300)->get_textWidth());
    b->get_textWidth();
    EXPECT_EQ(a->getTextFormat().font, "No Such Font");
    size_t lines = 0;
    for (const auto& l : log)
        if (l.find("No Such Font") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u);
    // Device names fall back without a word.
    field("Quiet", 300, false, 16, "_sans")->get_textWidth();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TextFieldTest, MissingGlyphsDrawNothingButAdvanceAndPositionsCountCodePoints) {
    // U+10FFFD (a private-use code point outside the basic plane) is in no shipped face.
    const std::string astral = "\xF4\x8F\xBF\xBD";
    auto f = field("a" + astral + "b", 300);
    EXPECT_EQ(f->get_length(), 3);
    EXPECT_GT(f->get_textWidth(), field("ab", 300)->get_textWidth());
    EXPECT_EQ(InkBounds::ink(*render(*f)).count, InkBounds::ink(*render(*field("ab", 300))).count);
    // Index 2 is the "b" after the four-byte character.
    TextFormat red;
    red.color = 0xFF0000;
    f->setTextFormat(red, 2, 3);
    auto pic = render(*f);
    InkBounds redInk =
        InkBounds::of(*pic, [](uint32_t c) { return (c >> 24) > 0 && (c & 0xFFFFFF) == 0xFF0000; });
    InkBounds all = InkBounds::ink(*pic);
    EXPECT_GT(redInk.count, 5);
    EXPECT_NEAR(redInk.right, all.right, 1);
    EXPECT_GT(redInk.left, all.left + 8);
    // Malformed UTF-8 counts one character per bad byte and does not crash.
    auto bad = field(std::string("x\xC3(\xFF", 4), 300);
    EXPECT_EQ(bad->get_length(), 4);
    render(*bad);
}

}  // namespace
