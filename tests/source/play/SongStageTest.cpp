#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "play/SongStage.h"
#include "tests/source/play/FakeSongScreen.h"
#include "tests/source/play/SongFixture.h"

namespace {

// The stage alone, on a stand-in screen: no song screen is made.
class SongStageTest : public SongFixture {
protected:
    void SetUp() override {
        SongFixture::SetUp();
        setSaved("distractions", true);
        view.run.setChart(chart("Stage", 120, {{true, {}}}));
    }
    // Declared before the stage, which is built on it: members are made in this order and
    // destroyed in reverse.
    FakeSongScreen view;
    SongStage stage{view};
};

TEST_F(SongStageTest, EachStageNamesItselfAndSetsItsSwitches) {
    struct Case {
        const char* key;
        const char* curStage;
        double zoom;
        bool halloween;
    };
    const Case cases[] = {
        {"stage", "stage", 0.9, false}, {"halloween", "wispen", 0, true},       {"mall", "mall", 0.8, false},
        {"quenby", "quenby", 0, false}, {"no such stage", "stage", 0.9, false},
    };
    for (const Case& c : cases) {
        // A new screen and stage for each key, so nothing set by one case can satisfy the next.
        FakeSongScreen screen;
        screen.run.setChart(view.run.SONG);
        SongStage built{screen};
        built.build(c.key);
        EXPECT_EQ(screen.run.curStage, c.curStage) << c.key;
        EXPECT_DOUBLE_EQ(screen.restingZoom, c.zoom) << c.key;
        EXPECT_EQ(screen.halloween, c.halloween) << c.key;
        EXPECT_EQ(built.isHalloween, c.halloween) << c.key;
        EXPECT_FALSE(screen.scene.empty()) << c.key;
        built.trainReset();
    }
}

TEST_F(SongStageTest, TheCityLightsOneWindowEveryFourBeatsAndTheTrainWaitsItsTurn) {
    stage.build("quenby");
    ASSERT_TRUE(stage.quenbyCityLights);
    for (int32_t beat = 1; beat <= 8; ++beat) {
        view.beat = beat;
        // Read before the beat, which adds one while the train stands.
        const int32_t cooldown = stage.trainCooldown;
        stage.beat();
        if (!stage.trainMoving) EXPECT_EQ(stage.trainCooldown, cooldown + 1) << beat;
        // Windows are counted at beats 4 and 8: exactly one at 8 means the window lit at 4 did not
        // stay on beside another.
        if (beat % 4 != 0) continue;
        int32_t lit = 0;
        for (const auto& light : stage.quenbyCityLights->members) lit += light && light->visible ? 1 : 0;
        EXPECT_EQ(lit, 1) << beat;
    }
    stage.trainReset();
}

TEST_F(SongStageTest, CharactersArePlacedForTheStageAndHandedToTheScreen) {
    // Gives the positions that the limousine's shift is measured from, so the test needs no
    // absolute coordinates.
    FakeSongScreen plain;
    plain.run.setChart(view.run.SONG);
    SongStage plainStage{plain};
    plainStage.build("stage");
    plainStage.placeCharacters();
    stage.build("limo");
    stage.placeCharacters();
    ASSERT_TRUE(view.run.boyfriendSprite && view.run.dadSprite && view.run.gfSprite);
    EXPECT_EQ(view.run.boyfriend, view.run.boyfriendSprite) << "the notes make the scene's sprites sing";
    EXPECT_EQ(view.run.dad, view.run.dadSprite);
    EXPECT_EQ(view.run.gf, view.run.gfSprite);
    // The limousine stage moves the player onto the car.
    EXPECT_DOUBLE_EQ(view.run.boyfriendSprite->x, plain.run.boyfriendSprite->x + 260);
    EXPECT_DOUBLE_EQ(view.run.boyfriendSprite->y, plain.run.boyfriendSprite->y - 220);
}

}  // namespace
