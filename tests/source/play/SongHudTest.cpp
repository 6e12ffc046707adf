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

// The line is the ranking line of the frame's score, and the saved "npsDisplay",
// "accuracyDisplay" and "botplay" are read at each frame: a setting saved during the song shows
// at the next frame.
TEST_F(SongHudTest, TheScoreLineFollowsTheScoreAndTheSavedSettingsEachFrame) {
    view.score.songScore = 700;
    view.score.accuracy = 100;
    view.nps = 3;
    view.maxNps = 5;
    struct Case {
        bool nps, accuracyShown, savedBotPlay;
        const char* line;
    };
    const Case cases[] = {
        {false, false, false, "Score:700"},
        {true, false, false, "NPS: 3 (Max 5) | Score:700"},
        {true, true, false, "NPS: 3 (Max 5) | Score:700 | Combo Breaks:0 | Accuracy:100 % | (MFC) GOD"},
        {false, true, true, "Score:700 | Combo Breaks:0 | Accuracy:100 % | BotPlay"},
    };
    for (const auto& c : cases) {
        flixel::FlxG::save->data.set("npsDisplay", c.nps);
        flixel::FlxG::save->data.set("accuracyDisplay", c.accuracyShown);
        flixel::FlxG::save->data.set("botplay", c.savedBotPlay);
        hud.updateScore();
        EXPECT_EQ(hud.scoreTxt->text, c.line);
        EXPECT_EQ(view.run.songState().savedBotPlay, c.savedBotPlay);
    }
}

}  // namespace
