#include <gtest/gtest.h>

#include <string>

#include "ScoringFixture.h"
#include "scoring/EtternaFunctions.h"
#include "scoring/SongScore.h"

namespace {

class SongScoreTest : public ScoringTest {
protected:
    JudgementCounters counters;
    int32_t highest = 0;
    SongScore score{counters, highest};
};

// Each judgement's row of the table, in the simple model, from a fresh core at half health.
TEST_F(SongScoreTest, AHeadChangesWhatItsRowSays) {
    struct Case {
        const char* rating;
        int32_t score, combo, misses;
        double health, points;
        bool perfect;
        int32_t JudgementCounters::*counter;
    };
    const Case cases[] = {
        {"sick", 350, 1, 0, 1.1, 1, true, &JudgementCounters::sicks},
        {"good", 200, 1, 0, 1.04, 0.75, false, &JudgementCounters::goods},
        {"bad", 0, 1, 0, 0.94, 0.5, false, &JudgementCounters::bads},
        {"shit", -300, 1, 1, 0.8, -1, false, &JudgementCounters::shits},
        // A recorded name outside the table: 350 and nothing else.
        {"miss", 350, 1, 0, 1, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        counters = {};
        score = SongScore(counters, highest);
        score.ss = true;
        score.combo = 4;
        const SongScore::Hit hit = score.hit(c.rating, 10, state);
        EXPECT_EQ(hit.rating.has_value(), c.counter != nullptr);
        EXPECT_EQ(score.songScore, c.score);
        EXPECT_EQ(score.songScoreDef, 350) << "the fixed windows judge 10 ms a sick";
        EXPECT_NEAR(score.health, c.health, 1e-12);
        EXPECT_DOUBLE_EQ(score.totalNotesHit, c.points);
        EXPECT_EQ(score.ss, c.perfect);
        EXPECT_EQ(counters.misses, c.misses);
        if (c.counter) EXPECT_EQ(counters.*c.counter, 1);
        // A "shit" breaks the chain first: the pop-up shows 0 and the new chain is 1.
        EXPECT_EQ(hit.comboShown, c.misses ? 0 : 4);
        EXPECT_EQ(score.combo, c.misses ? 1 : 5);
        EXPECT_EQ(score.totalPlayed, 0) << "counted by updateAccuracy only";
    }
}

// At full health a gain is dropped but a loss always counts, in either model.
TEST_F(SongScoreTest, AtFullHealthOnlyLossesCount) {
    const struct {
        const char* rating;
        double health;
    } cases[] = {{"sick", 2}, {"good", 2}, {"bad", 1.94}, {"shit", 1.8}};
    for (int32_t model : {0, 1}) {
        state.accuracyMod = model;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.rating) + " in model " + std::to_string(model));
            score.health = 2;
            score.hit(c.rating, 0, state);
            EXPECT_NEAR(score.health, c.health, 1e-12);
        }
    }
}

// The highest combo is raised to the chain before each hit adds to it, and a weaker later song
// keeps the earlier best (the core adds to the value it is given).
TEST_F(SongScoreTest, HighestComboTrailsTheChainAndOutlivesTheSong) {
    for (int i = 0; i < 3; ++i) score.hit("sick", 0, state);
    EXPECT_EQ(score.combo, 3);
    EXPECT_EQ(highest, 2);
    score.hit("shit", 0, state);
    EXPECT_EQ(highest, 2);
    EXPECT_EQ(score.combo, 1);

    SongScore second(counters, highest);
    second.hit("sick", 0, state);
    EXPECT_EQ(highest, 2) << "the first song's best stays";
}

TEST_F(SongScoreTest, TheTimingModelMissesAndAccuracy) {
    state.accuracyMod = 1;
    score.hit("good", -30, state);
    EXPECT_DOUBLE_EQ(score.totalNotesHit, EtternaFunctions::wife3(30, state.timeScale));
    score.updateAccuracy();
    EXPECT_DOUBLE_EQ(score.accuracy, score.totalNotesHit * 100);

    // Full health takes no gain.
    score.health = 2;
    score.hit("sick", 0, state);
    EXPECT_DOUBLE_EQ(score.health, 2);

    score.combo = 7;
    EXPECT_EQ(score.miss(state), 7) << "the broken chain, for the girlfriend's sadness";
    EXPECT_EQ(score.combo, 0);
    EXPECT_DOUBLE_EQ(score.health, 1.96);
    EXPECT_EQ(counters.misses, 1);
    EXPECT_EQ(score.songScore, 200 + 350 - 10);
    const double before = score.totalNotesHit;
    score.holdPiece();
    EXPECT_DOUBLE_EQ(score.totalNotesHit, before + 1);

    // The simple model takes nothing for a miss, and accuracy never falls below 0.
    state.accuracyMod = 0;
    SongScore plain(counters, highest);
    plain.miss(state);
    plain.updateAccuracy();
    EXPECT_DOUBLE_EQ(plain.totalNotesHit, 0);
    plain.hit("shit", 0, state);
    plain.updateAccuracy();
    EXPECT_EQ(plain.totalPlayed, 2);
    EXPECT_DOUBLE_EQ(plain.accuracy, 0);
}

}  // namespace
