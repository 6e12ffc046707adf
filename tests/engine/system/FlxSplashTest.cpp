/*
 * Boots a complete game with its splash enabled, steps it from the logo to the first state and
 * checks that a reset does not show the splash again. Keyboard and timestep settings are read both
 * during the splash and after the hand-over. FlxSplash::nextState and the input list are static
 * and outlive a game, so they are cleared before and after the test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/FlxSplash.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/system/sound/FlxSoundGroup.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

using namespace flixel;
using system::FlxSplash;

namespace {

// An empty state with its own type, so a cast can tell that the hand-over has happened.
class First : public FlxState {};

// A 320 x 240 game that does not skip the splash, one 20 ms step per frame.
struct SplashTest : ::testing::Test {
    void SetUp() override {
        FlxSplash::nextState = nullptr;
        FlxG::inputs->list.clear();
        headless = std::make_unique<platform::HeadlessStage>(320, 240);
        game = std::make_shared<FlxGame>(
            320, 240, [] { return std::make_shared<First>(); }, 1.0, 50, 50, false);
        platform::Lib::current()->addChild(game);
        // This first frame brings up the splash, so the test body starts 20 ms in.
        headless->frame(20);
    }
    // The game leaves the display list before the stage is freed, and Lib::current(), which
    // outlives both, is detached first.
    void TearDown() override {
        platform::Lib::current()->removeChild(game);
        game = nullptr;
        headless->stage().removeChild(platform::Lib::current());
        headless = nullptr;
        FlxG::inputs->list.clear();
        FlxSplash::nextState = nullptr;
    }
    std::unique_ptr<platform::HeadlessStage> headless;
    std::shared_ptr<FlxGame> game;
};

}  // namespace

TEST_F(SplashTest, BuildsTheLogoFadesAndHandsOverToTheFirstScreen) {
    auto splash = std::dynamic_pointer_cast<FlxSplash>(FlxG::get_state());
    ASSERT_TRUE(splash);
    EXPECT_FALSE(FlxG::keys->enabled);
    EXPECT_FALSE(FlxG::fixedTimestep);
    EXPECT_EQ(FlxG::cameras->get_bgColor(), 0xFF000000u);
    EXPECT_TRUE(headless->stage().contains(splash->_text));
    EXPECT_EQ(splash->_sprite->x, 160);
    // The content pack's jingle plays from the start.
    ASSERT_EQ(FlxG::sound->list->members.size(), 1u);
    auto jingle = FlxG::sound->list->members.front();
    EXPECT_TRUE(jingle->get_playing());
    EXPECT_NEAR(jingle->get_length(), 2400, 50);

    for (int i = 0; i < 35; ++i) headless->frame(20);  // 0.72 s: all five parts
    EXPECT_EQ(splash->_curPart, 5);
    EXPECT_EQ(splash->_text->get_textColor(), 0x04CDFBu);
    // Kept so that the field can still be looked up on the stage after the hand-over.
    auto text = splash->_text;
    // The limit of 160 frames, 3.2 s, makes a splash that never ends fail the next check instead
    // of hanging.
    for (int i = 0; i < 160 && FlxG::get_state() == splash; ++i) headless->frame(20);
    EXPECT_TRUE(std::dynamic_pointer_cast<First>(FlxG::get_state()));
    EXPECT_TRUE(FlxG::keys->enabled);
    EXPECT_TRUE(FlxG::fixedTimestep);
    EXPECT_FALSE(headless->stage().contains(text));
    EXPECT_TRUE(static_cast<bool>(FlxSplash::nextState));

    // Shown once: a reset goes straight to the first screen.
    FlxG::resetGame();
    headless->frame(20);
    headless->frame(20);
    EXPECT_TRUE(std::dynamic_pointer_cast<First>(FlxG::get_state()));
}
