#include <cmath>
#include <string>

#include "scoring/ConvertScore.h"
#include "scoring/Judgement.h"
#include "scoring/Ratings.h"
#include "tests/source/scoring/ScoringFixture.h"

namespace {

class JudgementTest : public ScoringTest {};

// Each edge from just inside to just outside, late and early: a late window holds its inner edge
// (the last one both), an early window its outer one, and past the last window is "sick" again.
TEST_F(JudgementTest, OffsetsAroundEveryWindowEdge) {
    struct Case {
        double offset;
        Rating rating;
    };
    constexpr double e = 0.001;
    const Case cases[] = {
        {0, Rating::Sick},       {45 - e, Rating::Sick},   {45, Rating::Good},
        {45 + e, Rating::Good},  {90 - e, Rating::Good},   {90, Rating::Bad},
        {90 + e, Rating::Bad},   {135 - e, Rating::Bad},   {135, Rating::Shit},
        {135 + e, Rating::Shit}, {166 - e, Rating::Shit},  {166, Rating::Shit},
        {166 + e, Rating::Sick}, {1e9, Rating::Sick},      {-45 + e, Rating::Sick},
        {-45, Rating::Good},     {-45 - e, Rating::Good},  {-90 + e, Rating::Good},
        {-90, Rating::Bad},      {-90 - e, Rating::Bad},   {-135 + e, Rating::Bad},
        {-135, Rating::Shit},    {-135 - e, Rating::Shit}, {-166 + e, Rating::Shit},
        {-166, Rating::Sick},    {-166 - e, Rating::Sick}, {std::nan(""), Rating::Sick},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ratings::judge(c.offset, 1), c.rating) << c.offset;
        // The same edges at twice the scale, and their names.
        EXPECT_EQ(Ratings::judge(c.offset * 2, 2), c.rating) << c.offset << " at 2";
        EXPECT_EQ(Ratings::checkRating(c.offset, 1), rowOf(c.rating).name) << c.offset;
    }
    // At scale 0 every window is the point 0, which the last late window holds.
    EXPECT_EQ(Ratings::judge(0, 0), Rating::Shit);
    EXPECT_EQ(Ratings::judge(1, 0), Rating::Sick);
}

TEST_F(JudgementTest, ScoreHealthAndPointsPerRating) {
    struct Case {
        const char* name;
        int32_t score;
        double health, points;
        bool breaksCombo, keepsPerfect;
        uint32_t graph;
    };
    const Case cases[] = {
        {"sick", 350, 0.1, 1, false, true, 0x00FFFF},
        {"good", 200, 0.04, 0.75, false, false, 0x00FF00},
        {"bad", 0, -0.06, 0.5, false, false, 0xFF0000},
        {"shit", -300, -0.2, -1, true, false, 0x8B0000},
    };
    for (const auto& c : cases) {
        const auto rating = ratingNamed(c.name);
        ASSERT_TRUE(rating) << c.name;
        const RatingRow& row = rowOf(*rating);
        EXPECT_EQ(row.name, c.name);
        EXPECT_EQ(row.score, c.score) << c.name;
        EXPECT_EQ(row.health, c.health) << c.name;
        EXPECT_EQ(row.accuracyWeight, c.points) << c.name;
        EXPECT_EQ(row.breaksCombo, c.breaksCombo) << c.name;
        EXPECT_EQ(row.keepsPerfect, c.keepsPerfect) << c.name;
        EXPECT_EQ(graphColorOf(c.name), c.graph) << c.name;
    }
    EXPECT_FALSE(ratingNamed("miss"));
    EXPECT_FALSE(ratingNamed("Sick"));
    EXPECT_EQ(graphColorOf("miss"), 0x580000u);
    EXPECT_EQ(graphColorOf("marvelous"), 0xFFFFFFu);
    EXPECT_EQ(beyondColorOf(Rating::Sick), 0x00FF00u);
    EXPECT_EQ(beyondColorOf(Rating::Shit), 0x580000u);

    // The default-window score follows the same rows, whatever the song's own scale.
    state.timeScale = 0.5;
    const double offsets[] = {-10, 60, -100, 150, 170};
    const int32_t scores[] = {350, 200, 0, -300, 350};
    for (size_t i = 0; i < std::size(offsets); ++i)
        EXPECT_EQ(ConvertScore::convertScore(offsets[i], state), scores[i]) << offsets[i];
}

// The rank and the accuracy of a song come from its counters record alone.
TEST_F(JudgementTest, RankAndAccuracyFromACountersRecord) {
    struct Case {
        JudgementCounters counters;
        const char* rank;
    };
    const Case cases[] = {
        {{.sicks = 10}, "(MFC) A"},
        {{.sicks = 8, .goods = 2}, "(GFC) A"},
        {{.sicks = 8, .bads = 2}, "(FC) A"},
        {{.sicks = 8, .shits = 1, .misses = 1}, "(SDCB) A"},
        {{.sicks = 8, .misses = 10}, "(Clear) A"},
    };
    for (const auto& c : cases) {
        state.counters = c.counters;
        EXPECT_EQ(Ratings::GenerateLetterRank(82.5, state), c.rank);
    }

    // The simple model: 8 sicks, a good, a bad and a shit over 12 judged notes (a miss among them).
    JudgementCounters played{.sicks = 8, .goods = 1, .bads = 1, .shits = 1, .misses = 1};
    double points = 0;
    for (const RatingRow& row : kRatings) points += row.accuracyWeight * played.*row.counter;
    EXPECT_DOUBLE_EQ(points, 8.25);
    EXPECT_DOUBLE_EQ(Ratings::accuracy(points, 12), 68.75);
    EXPECT_EQ(Ratings::accuracy(-3, 2), 0);  // never below 0
    state.counters = played;
    EXPECT_EQ(Ratings::GenerateLetterRank(Ratings::accuracy(points, 12), state), "(SDCB) C");
}

TEST_F(JudgementTest, HitRatingUsesTheSafeZoneOrTheSongScaleAndBotPlay) {
    state.timeScale = 2;
    EXPECT_EQ(Ratings::judgeHit(100, state), Rating::Good);
    EXPECT_EQ(Ratings::judgeHit(100, state, 166), Rating::Bad);
    EXPECT_EQ(Ratings::judgeHit(100, state, 83), Rating::Sick);  // 100 is past the last window at 0.5
    state.savedBotPlay = true;
    EXPECT_EQ(Ratings::judgeHit(150, state, 166), Rating::Sick);
    state.replaying = true;
    EXPECT_EQ(Ratings::judgeHit(150, state, 166), Rating::Shit);
}

}  // namespace
