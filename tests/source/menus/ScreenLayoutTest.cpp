// The menus as the window shows them at 1280 x 720: every text inside the window and its box,
// no text running into another, pictures where the screens put them, and no missing picture or
// font. The frames are written under $QVG_SCREENS_DIR.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "menus/CreditsState.h"
#include "menus/FreeplayState.h"
#include "menus/LoadingState.h"
#include "menus/MainMenuState.h"
#include "menus/OutdatedSubState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/display/PngCodec.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "tests/source/menus/ScreenFixture.h"

using flixel::FlxG;
using screencheck::Rect;

namespace {

using ScreenLayout = ScreenFixture;

TEST_F(ScreenLayout, TitleShowsTheDancerBesideTheLogoAndThePromptBelowIt) {
    TitleState::initialized = true;  // a later visit: the title comes at once
    auto t = show(std::make_shared<TitleState>());
    seconds(1);
    look("title");
    ASSERT_TRUE(t->logoBl && t->gfDance && t->titleText);
    const Rect logo = screencheck::spriteBounds(*t->logoBl), dancer = screencheck::spriteBounds(*t->gfDance);
    EXPECT_LT(overlapShare(logo, dancer), 0.15) << "the logo " << logo << " covers the dancer " << dancer;
    EXPECT_FALSE(screencheck::spriteBounds(*t->titleText).meets(logo)) << "the prompt sits on the logo";
}

// A player's mod folder: the title draws its picture and its intro pair.
TEST_F(ScreenLayout, TitleDrawsTheModsPictureAndIntroText) {
    const auto mod = home / "mods" / "introMod";
    std::filesystem::create_directories(mod / "data");
    std::filesystem::create_directories(mod / "images");
    std::ofstream(mod / "data" / "introText.txt") << "MOD--CARD";
    std::vector<uint32_t> green(400 * 200, 0xFF12AB34);
    const auto png = platform::png::encode(400, 200, green.data());
    std::ofstream(mod / "images" / "logo3.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    auto t = show(std::make_shared<TitleState>());
    seconds(1.05);
    ASSERT_TRUE(t->ngSpr && t->textGroup);
    t->curBeat = 5;
    t->beatHit();
    look("title-mod-picture");
    auto picture = headless->render();
    const Rect shown = screencheck::spriteBounds(*t->ngSpr);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(headless->pixel(picture, static_cast<int32_t>((shown.x0 + shown.x1) / 2),
                              static_cast<int32_t>((shown.y0 + shown.y1) / 2)),
              0xFF12AB34u)
        << "the mod's picture at " << shown;

    for (int beat : {8, 9, 11}) {
        t->curBeat = beat;
        t->beatHit();
    }
    look("title-mod-intro");
    picture = headless->render();
    ASSERT_EQ(t->textGroup->members.size(), 2u);
    for (const auto& card : t->textGroup->members) {
        int inked = 0;
        for (int y = static_cast<int>(card->y); y < static_cast<int>(card->y + card->get_height()); ++y)
            for (int x = static_cast<int>(card->x); x < static_cast<int>(card->x + card->get_width()); ++x)
                if ((headless->pixel(picture, x, y) & 0xFFFFFF) != 0) ++inked;
        EXPECT_GT(inked, 200) << "the card \"" << card->text << "\" is drawn";
    }
    EXPECT_EQ(t->textGroup->members[0]->text, "MOD");
    EXPECT_EQ(t->textGroup->members[1]->text, "CARD");
}

TEST_F(ScreenLayout, MainMenuKeepsItsEntriesOffTheSingerAndTheVersionLineInside) {
    auto m = show(std::make_shared<MainMenuState>());
    seconds(1);
    look("main-menu");
    ASSERT_TRUE(m->charBop);
    const Rect singer = screencheck::drawnBounds(*m->charBop);
    for (const auto& item : m->menuItems->members)
        EXPECT_LT(overlapShare(screencheck::drawnBounds(*item), singer), 0.05)
            << "entry " << item->ID << " sits on the singer " << singer;
    const auto version = screencheck::inkBounds(*m->versionShit);
    EXPECT_LE(version.y1, kHeight - 2) << "the version line touches the bottom";
}

TEST_F(ScreenLayout, FreePlayKeepsScoreAndDifficultyInTheirBox) {
    auto f = show(std::make_shared<FreeplayState>());
    seconds(1);
    // The score box: from 6 px left of the score to the window's right edge, 66 px high.
    const Rect box{FlxG::width * 0.7 - 6, 0, static_cast<double>(kWidth), 66};
    for (const char* difficulty : {"NORMAL", "HARD", "EASY"}) {
        look(std::string("freeplay-") + difficulty, {{{"PERSONAL BEST", box}, {difficulty, box}}, {}});
        const auto diff = screencheck::inkBounds(*f->diffText);
        EXPECT_LE(diff.y1, box.y1 - 2) << "the difficulty touches the bottom of its box";
        press(RIGHT);
        seconds(0.2);
    }
}

TEST_F(ScreenLayout, StoryMenuShowsEveryTrackAndTheScoreClearOfTheWeekTitle) {
    StoryMenuState::weekUnlocked = {true, true, true, true, true, true, true};
    auto s = show(std::make_shared<StoryMenuState>());
    seconds(1);
    for (int week = 0; week < 3; ++week) {
        look("story-menu-" + std::to_string(week));
        press(DOWN);
        seconds(0.5);
    }
}

TEST_F(ScreenLayout, CreditsHeaderIsCentredBelowTheTopAndAnOpenCardIsLettered) {
    auto c = show(std::make_shared<CreditShit>());
    seconds(1);
    auto all = look("credits");
    const auto header = screencheck::inkBounds(*c->text);
    EXPECT_GE(header.y0, 4) << "the header touches the top";
    EXPECT_NEAR((header.x0 + header.x1) / 2, kWidth / 2.0, 40) << "the header is off-centre " << header;

    FlxG::get_stage()->setMousePosition(CreditShit::kCards[0].homeX + 20, CreditShit::kCards[0].homeY + 20);
    platform::MouseEvent down(platform::MouseEvent::MOUSE_DOWN, true, false);
    FlxG::get_stage()->dispatchEvent(down);
    platform::MouseEvent up(platform::MouseEvent::MOUSE_UP, true, false);
    FlxG::get_stage()->dispatchEvent(up);
    seconds(2.5);
    look("credits-card");
    EXPECT_NEAR(c->infopaper->y, 100, 1) << "a click within one frame opens the card";
}

TEST_F(ScreenLayout, VersionNoticeFitsTheWindow) {
    show(std::make_shared<OutdatedSubState>());
    seconds(1);
    look("version-check");
}

TEST_F(ScreenLayout, LoadingScreenShowsItsPictures) {
    auto target = std::make_shared<MainMenuState>();
    FlxG::switchState(std::make_shared<LoadingState>(target, false));
    game.frame(17);
    game.game->draw();
    screencheck::savePicture(headless->render(), kWidth, kHeight, "loading");
}

}  // namespace
