// The effects demo screen: its line types itself out over the grid backdrop.
#include "demo/EffectsDemoState.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/addons/text/FlxTypeText.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"

using namespace flixel;

TEST(EffectsDemo, TypesItsLineOverTheGrid) {
    // The input list is static, so entries from an earlier test are dropped before the game is
    // built and again at the end.
    FlxG::inputs->list.clear();
    auto headless = std::make_unique<platform::HeadlessStage>(1280, 720);
    auto game = std::make_shared<FlxGame>(
        1280, 720, [] { return std::make_shared<EffectsDemoState>(); }, 1.0, 60, 60, true);
    platform::Lib::current()->addChild(game);
    // Thirty frames of 17 ms make 510 ms: long enough for more than five characters, too short for
    // the whole line, so the typing is caught midway.
    for (int i = 0; i < 30; ++i) headless->frame(17);
    auto demo = std::dynamic_pointer_cast<EffectsDemoState>(FlxG::get_state());
    ASSERT_TRUE(demo);
    const auto& typer = demo->get_typer();
    EXPECT_TRUE(typer->get_typing());
    EXPECT_GT(typer->get_length(), 5);
    EXPECT_LT(typer->get_length(), static_cast<int>(typer->get_finalText().size()));
    EXPECT_TRUE(typer->get_sound());
    auto picture = headless->render();
    // Two neighbouring backdrop cells, away from everything drawn over them.
    EXPECT_EQ(headless->pixel(picture, 1250, 690), 0xFF2A2A40u);
    EXPECT_EQ(headless->pixel(picture, 1210, 690), 0xFF242436u);
    // Lib::current() outlives this test, so the game and the stage are detached from it before the
    // local headless stage is destroyed.
    platform::Lib::current()->removeChild(game);
    headless->stage().removeChild(platform::Lib::current());
    FlxG::inputs->list.clear();
}
