/*
 * Checks the path from a hit offset to its rating name, its score and the line shown to the
 * player, and the rounding helper used for accuracies. An offset is compared with windows that
 * grow with a time scale, taken from the clock or from a given safe zone. Counters and accuracy
 * then give the letter rank, which ends the score line. Bot play and replay flags in the shared
 * state change these results, so the order in which a test sets them matters.
 */
#include <cmath>
#include <limits>
#include <string>

#include "scoring/ConvertScore.h"
#include "scoring/Ratings.h"
#include "tests/source/scoring/ScoringFixture.h"
#include "util/HelperFunctions.h"

namespace {

class RatingsTest : public ScoringTest {};

TEST_F(RatingsTest, WindowsInOrderAtEitherTimeScale) {
    struct Case {
        double offset, scale;
        const char* rating;
    };
    // The windows at scale 1 end at 45, 90, 135 and 166. At 0.5 they end at 22.5, 45, 67.5 and 83,
    // so 30 is "good", 50 is "bad", 70 is "shit", and 90 lies past the last one and is "sick"
    // again.
    const Case cases[] = {
        {44.9, 1, "sick"}, {45, 1, "good"},     {89.9, 1, "good"}, {90, 1, "bad"},     {135, 1, "shit"},
        {166, 1, "shit"},  {166.1, 1, "sick"},  {-45, 1, "good"},  {-44.9, 1, "sick"}, {-90, 1, "bad"},
        {-135, 1, "shit"}, {-165.9, 1, "shit"}, {-166, 1, "sick"}, {0, 1, "sick"},     {30, 0.5, "good"},
        {50, 0.5, "bad"},  {70, 0.5, "shit"},   {90, 0.5, "sick"}, {-83, 0.5, "sick"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ratings::checkRating(c.offset, c.scale), c.rating) << c.offset << " at " << c.scale;
}

TEST_F(RatingsTest, SafeZoneOrClockScaleAndBotPlay) {
    state.timeScale = 0.5;
    EXPECT_EQ(Ratings::CalculateRating(50, state), "bad");        // the clock's scale
    EXPECT_EQ(Ratings::CalculateRating(50, state, 166), "good");  // a zone of 166 is scale 1
    // A zone of 83 is 83 / 166 = 0.5, so 50 falls between 45 and 67.5.
    EXPECT_EQ(Ratings::CalculateRating(50, state, 83), "bad");
    // The score ignores the clock's 0.5: 100 is "bad" in the default windows and gives 0, where
    // half-size windows would have made it "sick" and 350.
    EXPECT_EQ(ConvertScore::convertScore(100, state), 0);
    EXPECT_EQ(ConvertScore::convertScore(-150, state), -300);
    EXPECT_EQ(ConvertScore::convertScore(10, state), 350);
    EXPECT_EQ(ConvertScore::convertScore(60, state), 200);

    state.savedBotPlay = true;
    EXPECT_EQ(Ratings::CalculateRating(150, state), "sick");
    // Bot play turns the -300 of this offset into the 350 of a "sick".
    EXPECT_EQ(ConvertScore::convertScore(-150, state), 350);
    state.replaying = true;  // a replay plays back with the windows
    EXPECT_EQ(Ratings::CalculateRating(150, state, 166), "shit");
    EXPECT_EQ(ConvertScore::convertScore(-150, state), -300);
}

TEST_F(RatingsTest, LetterRanks) {
    struct Case {
        int misses, goods, bads, shits;
        double accuracy;
        const char* rank;
    };
    // With no misses the label depends on the worst rating present; one to nine misses give SDCB
    // and ten or more give Clear. The accuracy picks the letter from lower bounds that are
    // included, so 99.9935 is GOD and 99.99349 falls to the next one. Accuracy 0 is "N/A", and NaN
    // reaches no bound and leaves the label without a letter.
    const Case cases[] = {
        {0, 0, 0, 0, 0, "N/A"},
        {0, 0, 0, 0, 100, "(MFC) GOD"},
        {0, 2, 0, 0, 99.5, "(GFC) SS"},
        {0, 0, 1, 0, 93, "(FC) S"},
        {0, 0, 0, 1, 96.5, "(FC) S+."},
        {9, 0, 0, 0, 99.9935, "(SDCB) GOD"},
        {10, 0, 0, 0, 99.98, "(Clear) UNHUMAN:"},
        {1, 0, 0, 0, 99.97, "(SDCB) SSR++."},
        {1, 0, 0, 0, 99.955, "(SDCB) SSR+"},
        {1, 0, 0, 0, 99.9, "(SDCB) SSR:"},
        {1, 0, 0, 0, 99.8, "(SDCB) SS++."},
        {1, 0, 0, 0, 99.7, "(SDCB) SS+"},
        {1, 0, 0, 0, 99.99349, "(SDCB) UNHUMAN:"},
        {1, 0, 0, 0, 90, "(SDCB) A++:"},
        {1, 0, 0, 0, 85, "(SDCB) A+."},
        {1, 0, 0, 0, 80, "(SDCB) A"},
        {1, 0, 0, 0, 70, "(SDCB) B"},
        {1, 0, 0, 0, 60, "(SDCB) C"},
        {1, 0, 0, 0, 59.99, "(SDCB) D"},
        {1, 0, 0, 0, -3, "(SDCB) D"},
        {1, 0, 0, 0, std::nan(""), "(SDCB)"},
    };
    for (const auto& c : cases) {
        // The sicks stay 0 even for MFC, which rests on the absence of the other ratings and not
        // on a count of sicks.
        state.counters = {.sicks = 0, .goods = c.goods, .bads = c.bads, .shits = c.shits, .misses = c.misses};
        EXPECT_EQ(Ratings::GenerateLetterRank(c.accuracy, state), c.rank) << c.accuracy;
    }

    state.savedBotPlay = true;
    EXPECT_EQ(Ratings::GenerateLetterRank(42, state), "BotPlay");
    EXPECT_EQ(Ratings::GenerateLetterRank(std::nan(""), state), "BotPlay");
    // The check for accuracy 0 wins over bot play.
    EXPECT_EQ(Ratings::GenerateLetterRank(0, state), "N/A");
    state.replaying = true;
    // The counters are still those of the last table row, so its single miss gives SDCB.
    EXPECT_EQ(Ratings::GenerateLetterRank(42, state), "(SDCB) D");
}

TEST_F(RatingsTest, ScoreLine) {
    struct Case {
        bool nps, accuracyShown, botPlay;
        int safeFrames;
        const char* line;
    };
    // With 10 safe frames there is one score; any other count, here 12, adds the second score in
    // parentheses. Bot play drops everything but the NPS part, which can leave the line empty.
    const Case cases[] = {
        {true, true, false, 10,
         "NPS: 4 (Max 9) | Score:12400 | Combo Breaks:2 | Accuracy:97.53 % | (SDCB) S+."},
        {false, false, false, 10, "Score:12400"},
        {false, false, false, 12, "Score:12400 (12300)"},
        {false, true, false, 10, "Score:12400 | Combo Breaks:2 | Accuracy:97.53 % | (SDCB) S+."},
        {true, true, true, 10, "NPS: 4 (Max 9)"},
        {false, true, true, 10, ""},
    };
    state.counters.misses = 2;
    // Starts with text in it and is reused by all the rows, to show that the buffer form replaces
    // the old content, down to the empty line of the last row.
    std::string line = "left over";
    for (const auto& c : cases) {
        state.npsDisplay = c.nps;
        state.accuracyDisplay = c.accuracyShown;
        state.botPlay = c.botPlay;
        state.safeFrames = c.safeFrames;
        EXPECT_EQ(Ratings::CalculateRanking(12400, 12300, 4, 9, 97.5349, state), c.line);
        Ratings::CalculateRanking(12400, 12300, 4, 9, 97.5349, state, line);
        EXPECT_EQ(line, c.line) << "the kept-buffer form";
    }

    // Whole accuracies are written without decimals; a replay shows its score line in bot play.
    state.npsDisplay = false;
    state.accuracyDisplay = true;
    state.botPlay = false;
    state.safeFrames = 10;
    state.counters.misses = 0;
    const std::string whole = Ratings::CalculateRanking(1500, 1450, 0, 0, 99.999, state);
    EXPECT_EQ(whole, "Score:1500 | Combo Breaks:0 | Accuracy:100 % | (MFC) GOD");
    state.replaying = true;
    state.botPlay = true;
    EXPECT_EQ(Ratings::CalculateRanking(1500, 1450, 0, 0, 99.999, state), whole);
}

// The helper rounds to the nearest step with halves going up: -2.5 becomes -2, and -12.3456 at
// three places is -12345.6 scaled, which goes to -12346. A value that is not finite, or that
// leaves the 32-bit range once scaled, comes back unchanged.
TEST(HelperFunctions, TruncateFloatHalvesUpAndLeavesUnusableValues) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(HelperFunctions::truncateFloat(99.999, 2), 100);
    EXPECT_EQ(HelperFunctions::truncateFloat(97.5349, 2), 97.53);
    EXPECT_EQ(HelperFunctions::truncateFloat(2.5, 0), 3);
    EXPECT_EQ(HelperFunctions::truncateFloat(-2.5, 0), -2);
    EXPECT_EQ(HelperFunctions::truncateFloat(-12.3456, 3), -12.346);
    EXPECT_EQ(HelperFunctions::truncateFloat(inf, 2), inf);
    EXPECT_EQ(HelperFunctions::truncateFloat(-inf, 2), -inf);
    EXPECT_TRUE(std::isnan(HelperFunctions::truncateFloat(std::nan(""), 2)));
    EXPECT_EQ(HelperFunctions::truncateFloat(3e7, 2), 3e7);  // 3e9 scaled: past 32 bits
    EXPECT_EQ(HelperFunctions::truncateFloat(-1e300, 3), -1e300);
    EXPECT_EQ(HelperFunctions::truncateFloat(21474836.47, 2), 21474836.47);  // the last that fits
}

TEST(HelperFunctions, GCD) {
    EXPECT_EQ(HelperFunctions::GCD(12, 18), 6);
    EXPECT_EQ(HelperFunctions::GCD(-12, 0), 12);
    EXPECT_EQ(HelperFunctions::GCD(-12, 18), 6);
    // INT32_MIN divided by -1 does not fit in 32 bits, so a plain int32 remainder of this pair
    // would be undefined.
    EXPECT_EQ(HelperFunctions::GCD(INT32_MIN, -1), 1);
}

}  // namespace
