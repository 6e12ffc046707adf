#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/FlxText.h"
#include "engine/text/FlxTextFormat.h"
#include "engine/text/FlxTextFormatMarkerPair.h"
#include "tests/engine/text/TextFixture.h"

using namespace flixel;
using namespace flixel::text;
using util::FlxColor;

namespace {

struct FlxTextFormatTest : ::testing::Test, TextFixture {
    FlxTextFormatPtr F = std::make_shared<FlxTextFormat>(FlxColor(0xFFFF0000u));
    FlxTextFormatPtr G = std::make_shared<FlxTextFormat>(FlxColor(0xFF00FF00u));

    using Span = std::pair<int32_t, int32_t>;
    static std::vector<Span> spans(const FlxText& t, const FlxTextFormatPtr& format = nullptr) {
        std::vector<Span> out;
        for (const auto& r : t.formatRanges())
            if (!format || r.format == format) out.emplace_back(r.range.start, r.range.end);
        return out;
    }
    static FlxTextFormatMarkerPairPtr rule(const FlxTextFormatPtr& f,
                                           const std::optional<std::string>& marker) {
        return std::make_shared<FlxTextFormatMarkerPair>(f, marker);
    }
};

TEST_F(FlxTextFormatTest, MarkupSamples) {
    struct Case {
        std::string input;
        std::vector<std::pair<char, std::string>> rules;  // 'F' or 'G', marker
        std::string text;
        std::vector<Span> f, g;
    } cases[] = {
        {"A *b* c", {{'F', "*"}}, "A b c", {{2, 3}}, {}},
        {"{g}green{g} and {r}red{r}", {{'F', "{g}"}, {'G', "{r}"}}, "green and red", {{0, 5}}, {{10, 13}}},
        // An odd number of markers leaves the last block open to the end of the text.
        {"x *y", {{'F', "*"}}, "x y", {{2, -1}}, {}},
        {"*a* *b", {{'F', "*"}}, "a b", {{0, 1}, {2, -1}}, {}},
        // Blocks of different rules may overlap.
        {"*a{g}b*c{g}", {{'F', "*"}, {'G', "{g}"}}, "abc", {{0, 2}}, {{1, 3}}},
        // A rule whose marker does not occur is skipped; the others still lose their markers.
        {"plain *bold*", {{'G', "#"}, {'F', "*"}}, "plain bold", {{6, 10}}, {}},
        // Positions count code points, also past the basic plane.
        {"\xF0\x9F\x8E\xB5 *\xC3\xA9t\xC3\xA9*",
         {{'F', "*"}},
         "\xF0\x9F\x8E\xB5 \xC3\xA9t\xC3\xA9",
         {{2, 5}},
         {}},
        {"\xC2\xA7x\xC2\xA7y", {{'F', "\xC2\xA7"}}, "xy", {{0, 1}}, {}},
    };
    for (const Case& c : cases) {
        auto t = text("before");
        std::vector<FlxTextFormatMarkerPairPtr> rules;
        for (const auto& [which, marker] : c.rules) rules.push_back(rule(which == 'F' ? F : G, marker));
        t->applyMarkup(c.input, rules);
        EXPECT_EQ(t->text, c.text) << c.input;
        EXPECT_EQ(spans(*t, F), c.f) << c.input;
        EXPECT_EQ(spans(*t, G), c.g) << c.input;
        EXPECT_TRUE(t->regenPending());
    }
}

TEST_F(FlxTextFormatTest, MarkupSkipsMissingPiecesAndAnEmptyRuleList) {
    auto t = text("kept");
    t->addFormat(F, 0, 2);
    t->regenGraphic();
    t->applyMarkup("*changed*", {});
    EXPECT_EQ(t->text, "kept");
    EXPECT_EQ(spans(*t), (std::vector<Span>{{0, 2}}));
    EXPECT_FALSE(t->regenPending());
    // A rule with no format marks nothing but its marker still goes; a null marker does nothing.
    // Positions move only past the markers of blocks, so "*"'s block keeps the "#"s' width.
    t->applyMarkup("#a# *b*", {rule(nullptr, "#"), rule(F, std::nullopt), rule(G, "*"), nullptr});
    EXPECT_EQ(t->text, "a b");
    EXPECT_EQ(spans(*t), (std::vector<Span>{{4, 5}}));
}

TEST_F(FlxTextFormatTest, RemoveFormatCutsEntriesOfThatFormatOnly) {
    struct Case {
        const char* name;
        std::optional<int32_t> start, end;
        std::vector<Span> left;
    } cases[] = {
        // Ends are exclusive: the tail of a cut from inside starts at the cut's end.
        {"inside", 3, 5, {{0, 3}, {5, 10}}},
        {"head", 0, 5, {{5, 10}}},
        {"tail", 5, 20, {{0, 5}}},
        {"whole", 0, 20, {}},
        {"no span", std::nullopt, std::nullopt, {}},
        {"only a start", 3, std::nullopt, {}},
        {"beside", 10, 12, {{0, 10}}},
    };
    for (const Case& c : cases) {
        auto t = text("0123456789abc");
        t->addFormat(F, 0, 10);
        t->addFormat(G, 2, 8);
        t->regenGraphic();
        t->removeFormat(F, c.start, c.end);
        EXPECT_EQ(spans(*t, F), c.left) << c.name;
        EXPECT_EQ(spans(*t, G), (std::vector<Span>{{2, 8}})) << c.name;
        EXPECT_TRUE(t->regenPending()) << c.name;
    }
    // The cut-out characters really lose the colour, the tail's first one included.
    auto t = text("0123456789");
    t->addFormat(F, 0, 10);
    t->removeFormat(F, 3, 5);
    t->regenGraphic();
    EXPECT_EQ(t->textField->getTextFormat(2, 3).color, 0xFF0000u);
    EXPECT_EQ(t->textField->getTextFormat(3, 5).color, 0xFFFFFFu);
    EXPECT_EQ(t->textField->getTextFormat(5, 6).color, 0xFF0000u);
    // A format not in the list changes nothing but still asks for a rebuild.
    t->regenGraphic();
    t->removeFormat(G, 0, 3);
    EXPECT_EQ(spans(*t, F), (std::vector<Span>{{0, 3}, {5, 10}}));
    EXPECT_TRUE(t->regenPending());
}

TEST_F(FlxTextFormatTest, RangesAreWrittenInOrderAtEveryRegeneration) {
    auto t = text("abcdefgh");
    // Same start: the one added later wins where they overlap.
    t->addFormat(G, 2, 6);
    t->addFormat(F, 2, 4);
    t->addFormat(G, 0, 1);
    EXPECT_EQ(spans(*t), (std::vector<Span>{{0, 1}, {2, 6}, {2, 4}}));
    t->regenGraphic();
    auto& field = *t->textField;
    EXPECT_EQ(field.getTextFormat(0, 1).color, 0x00FF00u);
    EXPECT_EQ(field.getTextFormat(2, 4).color, 0xFF0000u);
    EXPECT_EQ(field.getTextFormat(4, 6).color, 0x00FF00u);
    EXPECT_EQ(field.getTextFormat(6, 8).color, 0xFFFFFFu);
    // A range with only a colour keeps the default font, size, bold and italic.
    t->set_bold(true);
    t->regenGraphic();
    EXPECT_EQ(field.getTextFormat(2, 4).size, 16);
    EXPECT_EQ(field.getTextFormat(2, 4).bold, true);
    EXPECT_EQ(field.getTextFormat(2, 4).font, system::FlxAssets::FONT_DEFAULT);
    // Ranges past the text stay listed but are not applied; ends past it are cut.
    t->addFormat(F, 6, 100);
    t->addFormat(G, 50, 60);
    t->regenGraphic();
    EXPECT_EQ(field.getTextFormat(6, 8).color, 0xFF0000u);
    EXPECT_EQ(t->formatRanges().size(), 5u);
    // Changing the text keeps the ranges: the next rebuild writes them into the new text.
    t->set_text("ABCDEFGH");
    t->regenGraphic();
    EXPECT_EQ(field.getTextFormat(2, 4).color, 0xFF0000u);
    t->clearFormats();
    t->regenGraphic();
    EXPECT_TRUE(t->formatRanges().empty());
    EXPECT_EQ(field.getTextFormat().color, 0xFFFFFFu);
}

TEST_F(FlxTextFormatTest, MarkupColoursShowInThePixels) {
    auto t = text("");
    t->applyMarkup("plain *red* plain", {rule(F, "*")});
    const auto& pic = pixels(*t);
    InkBounds red = InkBounds::of(pic, [](uint32_t c) { return isColour(c, 0xFF0000); });
    InkBounds white = InkBounds::of(pic, [](uint32_t c) { return isColour(c, 0xFFFFFF); });
    ASSERT_GT(red.count, 10);
    EXPECT_GT(red.left, white.left);
    EXPECT_LT(red.right, white.right);
}

}  // namespace
