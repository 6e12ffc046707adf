#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxBar.h"
#include "play/SongHud.h"
#include "tests/source/play/FakeSongScreen.h"
#include "tests/source/play/SongFixture.h"

namespace {

TEST(SongHudLine, ScoreLineFromTheScoreAndTheShownPieces) {
    JudgementCounters counters;
    int32_t highest = 0;
    SongScore score(counters, highest);
    score.songScore = 12400;
    score.songScoreDef = 12300;
    score.accuracy = 97.5349;
    SongState state;
    struct Case {
        bool nps, accuracyShown, botPlay;
        int safeFrames;
        const char* line;
    };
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
    std::string line = "left over";
    for (const auto& c : cases) {
        state.npsDisplay = c.nps;
        state.accuracyDisplay = c.accuracyShown;
        state.botPlay = c.botPlay;
        state.safeFrames = c.safeFrames;
        SongHud::scoreLine(score, 4, 9, state, line);
        EXPECT_EQ(line, c.line);
    }

    // Whole accuracies are written without decimals; a replay shows its score line in bot play.
    state.npsDisplay = false;
    state.accuracyDisplay = true;
    state.botPlay = false;
    state.safeFrames = 10;
    state.counters.misses = 0;
    score.songScore = 1500;
    score.accuracy = 99.999;
    SongHud::scoreLine(score, 0, 0, state, line);
    EXPECT_EQ(line, "Score:1500 | Combo Breaks:0 | Accuracy:100 % | (MFC) GOD");
    state.replaying = true;
    state.botPlay = true;
    std::string replayed;
    SongHud::scoreLine(score, 0, 0, state, replayed);
    EXPECT_EQ(replayed, line);
}

// The HUD alone, on a stand-in screen: no song screen is made.
class SongHudTest : public SongFixture {
protected:
    void SetUp() override {
        SongFixture::SetUp();
        auto record = chart("Hud", 120, {{true, {}}});
        record.set("player1", "bf");
        record.set("player2", "dad");
        view.run.setChart(record);
        hud.build();
    }
    // The bar follows the screen's health by name; the icons then stand on its split.
    void at(double health) {
        view.bars.set("health", health);
        view.score.health = health;
        hud.healthBar->update(0);
        hud.updateIcons();
    }
    static int32_t frameOf(const HealthIcon& icon) { return icon.animation->get_curAnim()->curFrame; }

    FakeSongScreen view;
    SongHud hud{view};
};

TEST_F(SongHudTest, IconsStandOnTheSplitAndLookLosingPastAFifth) {
    ASSERT_TRUE(hud.iconP1 && hud.iconP2 && hud.healthBar);
    EXPECT_NE(std::find(view.scene.begin(), view.scene.end(), hud.iconP1), view.scene.end());
    struct Case {
        double health;
        int32_t playerFrame, opponentFrame;
    };
    for (const Case& c : {Case{1, 0, 0}, Case{0.2, 1, 0}, Case{1.8, 0, 1}}) {
        at(c.health);
        const auto& bar = *hud.healthBar;
        // The bar fills from the right: the split moves left as the player's health grows.
        const double split = bar.x + bar.get_width() * ((100 - bar.get_percent()) * 0.01);
        EXPECT_NEAR(hud.iconP1->x, split - 26, 1e-6) << c.health;
        EXPECT_NEAR(hud.iconP2->x, split - (hud.iconP2->get_width() - 26), 1e-6) << c.health;
        EXPECT_EQ(frameOf(*hud.iconP1), c.playerFrame) << c.health;
        EXPECT_EQ(frameOf(*hud.iconP2), c.opponentFrame) << c.health;
    }
    view.score.health = 2.5;
    hud.updateIcons();
    EXPECT_DOUBLE_EQ(view.score.health, 2) << "health is capped on the way";
}

TEST_F(SongHudTest, TheScoreLineFollowsTheScoreEachFrame) {
    view.score.songScore = 700;
    view.nps = 3;
    view.maxNps = 5;
    hud.updateScore();
    std::string line;
    SongHud::scoreLine(view.score, 3, 5, view.run.songState(), line);
    EXPECT_EQ(hud.scoreTxt->text, line);
    EXPECT_NE(line.find("Score:700"), std::string::npos) << line;
}

}  // namespace
