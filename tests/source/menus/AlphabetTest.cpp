/*
 * Checks where glyphs are placed, how text is typed out over time and how menu rows move. Without
 * typing, the constructor lays out the glyphs at once; with typing, they appear as global timers
 * fire, so the tests advance those timers through type(). Movement is driven separately, by
 * calling update() with a fixed step of 1/60 s. Expected positions use the measured glyph widths
 * and heights where the layout depends on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/FlxAnimationController.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "tests/source/menus/MenuFixture.h"
#include "widgets/Alphabet.h"

using flixel::FlxG;

namespace {

class AlphabetTest : public MenuFixture {
protected:
    using Glyphs = std::vector<std::shared_ptr<AlphaCharacter>>;
    static double right(const std::shared_ptr<AlphaCharacter>& g) { return g->x + g->get_width(); }
    // Runs only the global timers, in small steps, for that many seconds.
    static void type(double seconds) {
        // The small slack absorbs rounding in the running sum: 0.045 s must be nine steps, and a
        // sum that lands just below the limit would otherwise run a tenth.
        for (double t = 0; t < seconds - 1e-9; t += 0.005)
            flixel::util::FlxTimer::globalManager->update(0.005);
    }
};

TEST_F(AlphabetTest, PlainLayoutAbutsLettersWithOneGapAfterBlanksOrHyphens) {
    struct Case {
        const char* text;
        bool bold;
        std::vector<bool> gapBefore;  // per glyph: 40 px after the previous glyph (the first: from 0)
    };
    // Digits, question marks and exclamation marks make no glyph and no gap in this layout, so a1b
    // gives two touching letters. A run of blanks and hyphens counts once: the five characters
    // between a and b in the fifth row still give 40 px.
    const Case cases[] = {
        {"AB CD", true, {false, false, true, false}},
        {" a", false, {true}},
        {"a-b", false, {false, true}},
        {"a1b", false, {false, false}},
        {"a  -  b", true, {false, true}},
        {"x?!y", false, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Alphabet a(0, 0, c.text, c.bold, false);
        const Glyphs& g = a.listOAlphabets;
        ASSERT_EQ(g.size(), c.gapBefore.size());
        EXPECT_EQ(a.get_members().size(), g.size());
        for (size_t i = 0; i < g.size(); ++i) {
            const double start = i == 0 ? 0 : right(g[i - 1]);
            EXPECT_DOUBLE_EQ(g[i]->x, start + (c.gapBefore[i] ? 40 : 0)) << i;
            EXPECT_GT(g[i]->get_width(), 0);
            // Bold glyphs hang from the top at 0, while plain ones have their lower edge at 110: a
            // glyph 70 px high would start at 40.
            if (c.bold)
                EXPECT_DOUBLE_EQ(g[i]->y, 0);
            else
                EXPECT_DOUBLE_EQ(g[i]->y, 110 - g[i]->get_height()) << "standing on the baseline";
        }
    }
    Alphabet empty(0, 0, "", true, true);
    EXPECT_TRUE(empty.get_members().empty());
    int timers = 0;
    // The alphabets built above had typing off, so any timer found here would belong to the empty
    // text.
    flixel::util::FlxTimer::globalManager->forEach([&](const auto&) { ++timers; });
    EXPECT_EQ(timers, 0) << "no typing timer";
}

TEST_F(AlphabetTest, GlyphsTakeTheirFramesByCaseAndStyle) {
    struct Case {
        const char* text;
        bool bold;
        const char* prefix;
    };
    // Bold has one set of frames for both cases, so a and A share a prefix there.
    for (const Case& c : {Case{"a", false, "a lowercase"}, Case{"A", false, "A capital"},
                          Case{"a", true, "A bold"}, Case{"A", true, "A bold"}}) {
        Alphabet a(0, 0, c.text, c.bold, false);
        ASSERT_EQ(a.listOAlphabets.size(), 1u);
        EXPECT_TRUE(a.listOAlphabets[0]->animation->get_frameName().starts_with(c.prefix))
            << c.text << " " << a.listOAlphabets[0]->animation->get_frameName();
    }
    AlphaCharacter symbol(0, 0);
    symbol.createSymbol(".");
    EXPECT_TRUE(symbol.animation->get_frameName().starts_with("period"));
    EXPECT_DOUBLE_EQ(symbol.y, 50);
    AlphaCharacter unknown(0, 0);
    unknown.createSymbol("~");
    EXPECT_FALSE(unknown.animation->get_curAnim()) << "keeps the first frame";
}

TEST_F(AlphabetTest, TypedLayoutPlacesOneGlyphPerTick) {
    Alphabet a(0, 0, "ab", false, true);
    EXPECT_TRUE(a.listOAlphabets.empty());
    // The elapsed time runs through 0.045, 0.055, 0.09 and 0.145 s. The pause between glyphs
    // varies, so the checks bracket it instead of expecting one exact moment.
    type(0.045);
    EXPECT_TRUE(a.listOAlphabets.empty()) << "the first glyph comes after 0.05 s";
    type(0.01);
    ASSERT_EQ(a.listOAlphabets.size(), 1u);
    type(0.035);
    EXPECT_EQ(a.listOAlphabets.size(), 1u) << "at least 0.04 s to the next";
    type(0.055);
    ASSERT_EQ(a.listOAlphabets.size(), 2u) << "at most 0.09 s to the next";
    const Glyphs& g = a.listOAlphabets;
    EXPECT_DOUBLE_EQ(g[0]->x, 90);
    // Typed glyphs stand 3 px after the previous right edge. The 90 px shift applies to the whole
    // line and does not add up per glyph.
    EXPECT_DOUBLE_EQ(g[1]->x, g[0]->get_width() + 3 + 90);

    Alphabet spaced(0, 0, "a b", false, true);
    type(0.3);
    ASSERT_EQ(spaced.listOAlphabets.size(), 3u) << "the blank has a glyph";
    const Glyphs& s = spaced.listOAlphabets;
    // The 20 px for a blank are spent before its own glyph; the letter after it follows at the
    // usual 3 px.
    EXPECT_DOUBLE_EQ(s[1]->x, s[0]->get_width() + 3 + 20 + 90);
    EXPECT_DOUBLE_EQ(s[2]->x, s[1]->x + s[1]->get_width() + 3);
}

TEST_F(AlphabetTest, TypedLinesAndLoweredSymbols) {
    Alphabet lines(0, 0, "1a\n2b", false, true);
    type(0.5);
    ASSERT_EQ(lines.listOAlphabets.size(), 4u) << "a line feed makes no glyph";
    const Glyphs& g = lines.listOAlphabets;
    EXPECT_DOUBLE_EQ(g[0]->y, 55);
    EXPECT_DOUBLE_EQ(g[1]->y, 110 - g[1]->get_height());
    EXPECT_DOUBLE_EQ(g[2]->x, 90) << "the next line starts at the left";
    EXPECT_DOUBLE_EQ(g[2]->y, 110) << "numbers 55 px lower per line";
    EXPECT_DOUBLE_EQ(g[3]->y, 110 - g[3]->get_height() + 60) << "plain letters 60 px lower per line";

    Alphabet marks(0, 0, "1._", false, true);
    type(0.5);
    ASSERT_EQ(marks.listOAlphabets.size(), 3u);
    // Measured from the digit beside them, the period and the underscore both sit 50 px lower.
    EXPECT_DOUBLE_EQ(marks.listOAlphabets[1]->y, marks.listOAlphabets[0]->y + 50);
    EXPECT_DOUBLE_EQ(marks.listOAlphabets[2]->y, marks.listOAlphabets[0]->y + 50);

    Alphabet bold(0, 0, "a\nb", true, true);
    type(0.5);
    ASSERT_EQ(bold.listOAlphabets.size(), 2u);
    EXPECT_DOUBLE_EQ(bold.listOAlphabets[0]->x, 0) << "bold glyphs are not moved right";
    EXPECT_DOUBLE_EQ(bold.listOAlphabets[1]->y, 110);
}

TEST_F(AlphabetTest, TypingBlipsAreTheFourVoiceSounds) {
    Alphabet a(0, 0, "the quick brown fox jumps over the lazy dog", false, true);
    // 43 glyphs at no more than 0.09 s each need under 4 s, so the whole text is typed. Whether a
    // glyph makes a sound is left to chance, so the bounds below are wide around the expected 17
    // or so.
    type(5);
    int blips = 0;
    for (const auto& id : requested) {
        EXPECT_TRUE(id == "assets/sounds/GF_1.ogg" || id == "assets/sounds/GF_2.ogg" ||
                    id == "assets/sounds/GF_3.ogg" || id == "assets/sounds/GF_4.ogg")
            << id;
        ++blips;
    }
    EXPECT_GT(blips, 5);
    EXPECT_LT(blips, 36) << "about 40 % of 43 glyphs";
}

TEST_F(AlphabetTest, MenuRowsGlideToTheirSlotsAndReTypeGoesBack) {
    struct Slot {
        double targetY, x, y;
    };
    // Each step of targetY moves the slot 20 px right and 156 px down: row 1 lies at 90 + 20 = 110
    // and 345.6 + 156 = 501.6.
    for (const Slot s : {Slot{0, 90, 345.6}, Slot{1, 110, 501.6}, Slot{-1, 70, 189.6}, Slot{2, 130, 657.6}}) {
        auto row = std::make_shared<Alphabet>(0, 70, "song", true, false);
        row->isMenuItem = true;
        row->targetY = s.targetY;
        row->update(1.0 / 60);
        EXPECT_NEAR(row->x, 0.3 * s.x, 1e-9) << "30 % of the way in one frame";
        // Each frame leaves 70 % of the distance, so after 81 frames the rest is far below the
        // tolerance.
        for (int i = 0; i < 80; ++i) row->update(1.0 / 60);
        EXPECT_NEAR(row->x, s.x, 1e-6);
        EXPECT_NEAR(row->y, s.y, 1e-6);
        EXPECT_NEAR(row->listOAlphabets[0]->x, s.x, 1e-6) << "glyphs move with the row";
    }
    // Without the menu flag, update() must leave the position alone.
    auto still = std::make_shared<Alphabet>(0, 70, "song", true, false);
    for (int i = 0; i < 10; ++i) still->update(1.0 / 60);
    EXPECT_DOUBLE_EQ(still->x, 0);
    EXPECT_DOUBLE_EQ(still->y, 70);

    auto row = std::make_shared<Alphabet>(0, 70, "old", true, false);
    row->isMenuItem = true;
    // Move the row away first; otherwise the return to its starting position would prove nothing.
    for (int i = 0; i < 20; ++i) row->update(1.0 / 60);
    row->reType("new text");
    EXPECT_DOUBLE_EQ(row->x, 0);
    EXPECT_DOUBLE_EQ(row->y, 70);
    EXPECT_EQ(row->text, "new text");
    // Eight characters give seven glyphs, as the blank has none in this layout.
    ASSERT_EQ(row->listOAlphabets.size(), 7u);
    EXPECT_EQ(row->get_members().size(), 7u) << "the old glyphs are gone";
    EXPECT_DOUBLE_EQ(row->listOAlphabets[0]->x, 0);
    EXPECT_DOUBLE_EQ(row->listOAlphabets[0]->y, 70);
    // The new text keeps the menu flag, so the row starts gliding towards its slot at 345.6 again.
    row->update(1.0 / 60);
    EXPECT_GT(row->y, 70) << "still a menu row";
}

}  // namespace
