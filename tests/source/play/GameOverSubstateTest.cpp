/*
 * Checks the death screen from its opening to the retry or the way back to a menu. The fixture
 * swaps the screen's static makers for ones that record the character key or return known states,
 * then opens the screen over a host state. Tests press keys and advance time, and judge the result
 * by the sounds requested, the current animation, the song clock and which state object is active.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Boyfriend.h"
#include "characters/CharacterLook.h"
#include "characters/SongCharacter.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxObject.h"
#include "engine/core/GameFixture.h"
#include "play/GameOverSubstate.h"
#include "song/Conductor.h"
#include "tests/source/menus/MenuFixture.h"

using flixel::FlxG;

namespace {

class GameOverTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Taken before the makers are replaced below; later, it would save this fixture's own
        // lambdas. The order follows the fields of `saved`.
        saved = {GameOverSubstate::makeCharacter, GameOverSubstate::storyMenuScreen,
                 GameOverSubstate::freeplayScreen};
        // A copy of the earlier maker, captured by value. Calling the static from inside the new
        // lambda would call the lambda itself without end.
        auto standIn = GameOverSubstate::makeCharacter;
        GameOverSubstate::makeCharacter = [this, standIn](double x, double y, const std::string& key) {
            keys.push_back(key);
            return standIn(x, y, key);
        };
        story = std::make_shared<RecordingState>("story");
        freeplay = std::make_shared<RecordingState>("freeplay");
        song = std::make_shared<RecordingState>("song");
        GameOverSubstate::storyMenuScreen = [this] { return story; };
        GameOverSubstate::freeplayScreen = [this] { return freeplay; };
        ScreenMakers::song = [this] { return song; };
        music = longTone(20);
        host = show(std::make_shared<RecordingState>("dying song"));
    }
    void TearDown() override {
        // The replacements capture `this`, so they must be gone before the fixture object is
        // destroyed.
        GameOverSubstate::makeCharacter = saved.make;
        GameOverSubstate::storyMenuScreen = saved.story;
        GameOverSubstate::freeplayScreen = saved.freeplay;
        MenuFixture::TearDown();
    }
    // Needs `host` to be the shown state. The stage is set before the screen is built, and one
    // frame runs so that callers see it opened.
    std::shared_ptr<GameOverSubstate> die(const std::string& stage = "stage") {
        SongSession::current().curStage = stage;
        auto g = std::make_shared<GameOverSubstate>(770, 450);
        host->openSubState(g);
        game.frame(17);
        return g;
    }
    std::string anim(const GameOverSubstate& g) {
        // A `bf` of another type makes the reference cast throw, which fails the test rather than
        // returning a misleading name.
        return dynamic_cast<SongCharacter&>(*g.bf).currentAnimation();
    }

    struct {
        GameOverSubstate::DeadCharacter make;
        std::function<std::shared_ptr<flixel::FlxState>()> story, freeplay;
    } saved;
    std::vector<std::string> keys;
    std::shared_ptr<RecordingState> host, story, freeplay, song;
};

TEST_F(GameOverTest, StageChoosesCharacterAndSounds) {
    struct Case {
        const char* stage;
        const char* suffix;
        const char* key;
    };
    // The last row differs from the first only by its capital letter: stage names match by exact
    // case, and any mismatch there gets the plain set.
    const Case cases[] = {
        {"school", "-pixel", "bf-pixel-dead"},
        {"schoolEvil", "-pixel", "bf-pixel-dead"},
        {"brillroom", "-brill", "bf-brill-dead"},
        {"brillroomfight", "-brill", "bf-brill-dead"},
        {"stage", "", "bf"},
        {"School", "", "bf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // Stages share files, so counts must start afresh: without this, "schoolEvil" would find
        // the "-pixel" loss sound requested twice, once from "school".
        requested.clear();
        keys.clear();
        auto g = die(c.stage);
        EXPECT_EQ(g->stageSuffix, c.suffix);
        ASSERT_EQ(keys, (std::vector<std::string>{c.key}));
        EXPECT_EQ(timesRequested("assets/sounds/gvx_loss_sfx" + std::string(c.suffix) + ".ogg"), 1);
        press(ENTER);
        // The second press comes while the screen is already ending, and must not request the end
        // music again.
        press(ENTER);
        EXPECT_TRUE(g->isEnding);
        ASSERT_TRUE(std::dynamic_pointer_cast<Boyfriend>(g->bf))
            << "the dead player is the player's character";
        // The pack draws only the plain death; the other two keys are placeholders with no poses.
        const bool drawn = g->bf->animation->getByName("deathConfirm") != nullptr;
        EXPECT_EQ(drawn, std::string(c.key) == "bf");
        // Without poses the confirm leaves no current animation, hence the empty name.
        EXPECT_EQ(anim(*g), drawn ? "deathConfirm" : "");
        EXPECT_EQ(timesRequested("assets/music/gameOverEnd" + std::string(c.suffix) + ".ogg"), 1) << "once";
        host->closeSubState();
        game.frame(17);
    }
}

TEST_F(GameOverTest, CameraDriftsDuringTheFirstDeathThenTheMusicLoopsOnItsClock) {
    auto g = die();
    EXPECT_EQ(anim(*g), "firstDeath");
    EXPECT_DOUBLE_EQ(Conductor::bpm, 100);
    EXPECT_EQ(FlxG::camera->target, g->camFollow) << "from the first frame";
    EXPECT_DOUBLE_EQ(FlxG::camera->followLerp, 0.01);
    EXPECT_EQ(timesRequested("assets/music/gameOver.ogg"), 0);
    // The bound of 600 steps, about 10 seconds, turns an animation that never ends into a failed
    // check below instead of a hang.
    for (int i = 0; i < 600 && anim(*g) == "firstDeath"; ++i) play(0.017);
    EXPECT_EQ(anim(*g), "deathLoop");
    EXPECT_EQ(timesRequested("assets/music/gameOver.ogg"), 1);
    ASSERT_TRUE(FlxG::sound->music && FlxG::sound->music->get_playing());
    play(1);
    EXPECT_NEAR(Conductor::songPosition, FlxG::sound->music->get_time(), 1e-9);
    EXPECT_GT(Conductor::songPosition, 900);
    // At 100 beats a minute a beat lasts 600 ms, so a position past 900 ms is already beyond beat
    // 1.
    EXPECT_GE(g->curBeat, 1) << "100 beats a minute";

    // The fire-mode switch goes off every frame of the screen, whatever set it since.
    CharacterLook::firemode = true;
    play(0.017);
    EXPECT_FALSE(CharacterLook::firemode);
}

TEST_F(GameOverTest, RetryWaitsThenFadesToTheSameChart) {
    auto g = die();
    press(ENTER);
    seconds(0.6);
    // The two checks bracket the delay: still here 0.6 s after the press, in the song by about 2.8
    // s.
    EXPECT_NE(FlxG::get_state(), song);
    seconds(2.2);
    frames(2);
    EXPECT_EQ(FlxG::get_state(), song);
}

TEST_F(GameOverTest, BackLeavesForTheMenuEvenDuringTheRetry) {
    for (bool storyMode : {false, true}) {
        SCOPED_TRACE(storyMode);
        SongSession::current().isStoryMode = storyMode;
        SongSession::current().loadRep = true;
        // The previous pass ended in a menu state, so each pass needs a new host to die over.
        host = show(std::make_shared<RecordingState>("dying song"));
        auto g = die();
        press(ENTER);
        press(ESCAPE);
        frames(2);
        EXPECT_EQ(FlxG::get_state(), storyMode ? story : freeplay);
        EXPECT_FALSE(SongSession::current().loadRep);
        // Longer than the 2.8 s the retry test allows, so a retry still pending would have shown
        // itself by now.
        seconds(3);
        EXPECT_NE(FlxG::get_state(), song) << "the retry does not follow";
    }
}

}  // namespace
