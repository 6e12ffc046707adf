// The menus as the window shows them at 1280 x 720: every text inside the window and its box,
// no text running into another, pictures where the screens put them, and no missing picture or
// font. The frames are written under $QVG_SCREENS_DIR.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/MenuCharacter.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "menus/CreditsState.h"
#include "menus/FreeplayState.h"
#include "menus/LoadingState.h"
#include "menus/MainMenuState.h"
#include "menus/OutdatedSubState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "options/GameplayCustomizeState.h"
#include "options/OptionsMenu.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/app/Window.h"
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
    seconds(4.2);  // past the white flash the title comes in with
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

// Pixels of a box that differ between two pictures by more than a little in some channel.
int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const Rect& box) {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(box.y0)); y < std::min(720, static_cast<int>(box.y1)); ++y)
        for (int x = std::max(0, static_cast<int>(box.x0)); x < std::min(1280, static_cast<int>(box.x1));
             ++x) {
            const uint32_t p = a[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)],
                           q = b[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)];
            int most = 0;
            for (int shift : {0, 8, 16})
                most = std::max(most, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                               static_cast<int>((q >> shift) & 0xFF)));
            n += most > 24;
        }
    return n;
}

// The dancer stands between the logo and the prompt: in none of its frames do its feet reach the
// prompt's letters.
TEST_F(ScreenLayout, TitlePromptLeavesTheDancerWhole) {
    TitleState::initialized = true;
    auto t = show(std::make_shared<TitleState>());
    seconds(4.2);
    look("title-dancer");
    ASSERT_TRUE(t->gfDance && t->titleText);
    t->gfDance->animation->play("idle");
    ASSERT_TRUE(t->gfDance->animation->get_curAnim());
    const Rect prompt = screencheck::drawnBounds(*t->titleText);
    const int32_t count = static_cast<int32_t>(t->gfDance->animation->get_curAnim()->frames->size());
    for (int32_t i = 0; i < count; ++i) {
        t->gfDance->animation->get_curAnim()->set_curFrame(i);
        const Rect dancer = screencheck::drawnBounds(*t->gfDance);
        EXPECT_FALSE(dancer.meets(prompt))
            << "frame " << i << ": the dancer " << dancer << " under the prompt " << prompt;
    }
    // Read back: hiding the dancer changes nothing in the prompt's rows.
    game.game->draw();
    const auto with = headless->render();
    t->gfDance->set_visible(false);
    game.game->draw();
    const auto without = headless->render();
    t->gfDance->set_visible(true);
    EXPECT_EQ(differing(with, without, prompt), 0) << "the dancer is drawn under the prompt";
    EXPECT_GT(differing(with, without, screencheck::drawnBounds(*t->gfDance)), 2000) << "the dancer is seen";
}

// A cold start as a player meets it: the title with its intro, Enter, and the main menu's first
// frames at an uneven 25 to 60 frames a second. Until the first entry tween ends no entry is
// drawn highlighted and a Down pressed while the menu fades in moves nothing; then entry 0 is
// drawn highlighted.
TEST_F(ScreenLayout, MainMenuWaitsForItsFirstTweenOnAColdStart) {
    MainMenuState::resetStatics();
    uint32_t seed = 86;
    const auto frame = [&] {
        seed = seed * 1103515245u + 12345u;
        game.frame(17 + static_cast<int>((seed >> 16) % 24));  // 17 to 40 ms
    };
    const auto run = [&](double s) {
        for (int i = 0; i < static_cast<int>(s * 1000 / 28); ++i) frame();
    };
    const auto tap = [&](uint32_t code) {
        key(code, true);
        frame();
        key(code, false);
        frame();
    };
    // The engine's step is fixed: at these frame rates the game's time runs behind the clock's.
    auto t = show(std::make_shared<TitleState>());
    for (int i = 0; i < 400 && !TitleState::initialized; ++i) frame();
    run(0.3);
    tap(ENTER);  // the intro ends
    ASSERT_TRUE(t->skippedIntro);
    run(0.6);
    tap(ENTER);
    ASSERT_TRUE(t->transitioning);
    std::shared_ptr<MainMenuState> m;
    for (int i = 0; i < 400 && !m; ++i) {
        frame();
        m = std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state());
    }
    ASSERT_TRUE(m) << "the main menu opens";
    const auto highlighted = [&] {
        int found = -1;
        for (const auto& item : m->menuItems->members)
            if (item->animation->get_name() == "selected") found = item->ID;
        return found;
    };
    // The chosen entry's box differs from the same frame with it in its plain look.
    const auto drawnHighlighted = [&](int index) {
        const auto& entry = m->menuItems->members[static_cast<size_t>(index)];
        game.game->draw();
        const auto shown = headless->render();
        const std::string was = entry->animation->get_name();
        entry->animation->play(was == "selected" ? "idle" : "selected");
        game.game->draw();
        const auto other = headless->render();
        entry->animation->play(was);
        return was == "selected" && differing(shown, other, screencheck::drawnBounds(*entry)) > 1000;
    };
    for (int f = 0; f < 20; ++f) {
        SCOPED_TRACE(testing::Message() << "menu frame " << f);
        ASSERT_FALSE(MainMenuState::finishedFunnyMove) << "the first tween ends at 1 s";
        ASSERT_EQ(highlighted(), -1) << "no entry highlighted";
        if (f == 8) key(DOWN, true);
        frame();
        if (f == 8) key(DOWN, false);
    }
    EXPECT_EQ(m->curSelected, 0) << "the press is ignored";
    run(2);  // past the entry tweens
    EXPECT_TRUE(MainMenuState::finishedFunnyMove);
    EXPECT_EQ(m->curSelected, 0);
    EXPECT_EQ(highlighted(), 0);
    EXPECT_TRUE(drawnHighlighted(0));
    look("main-menu-after-cold-start");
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
    // Where the line stands (18 px above the bottom), its letters end inside the window.
    EXPECT_DOUBLE_EQ(m->versionShit->y, kHeight - 18);
    const auto version = screencheck::inkBounds(*m->versionShit);
    EXPECT_TRUE(version.inside({0, kHeight - 18.0, kWidth, kHeight}, 0)) << "the version line at " << version;
}

// The footer lines stand 18 px above the bottom at size 16 (the main menu's version line, the
// options' bottom line, the layout screen's help line), and each is drawn whole inside the window:
// read back, what hiding the line takes away lies in the bottom 18 rows, starts right of the left
// edge and spans as many rows as the line's own picture inks (no row runs past the bottom edge).
TEST_F(ScreenLayout, FootersStandEighteenPixelsUpAtSixteenPixels) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<flixel::FlxState>()> make;
        std::function<flixel::text::FlxText&(flixel::FlxState&)> line;
    };
    const Case cases[] = {
        {"main-menu-footer", [] { return std::make_shared<MainMenuState>(); },
         [](flixel::FlxState& s) -> flixel::text::FlxText& {
             return *static_cast<MainMenuState&>(s).versionShit;
         }},
        {"options-footer", [] { return std::make_shared<OptionsMenu>(); },
         [](flixel::FlxState&) -> flixel::text::FlxText& { return *OptionsMenu::versionShit; }},
        {"layout-footer", [] { return std::make_shared<GameplayCustomizeState>(); },
         [](flixel::FlxState& s) -> flixel::text::FlxText& {
             return *static_cast<GameplayCustomizeState&>(s).text;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = c.make();
        show(screen);
        seconds(2.2);  // the lines that slide up have arrived
        if (flixel::FlxG::mouse) flixel::FlxG::mouse->set_visible(false);
        auto& line = c.line(*screen);
        EXPECT_DOUBLE_EQ(line.y, kHeight - 18);
        EXPECT_EQ(line.get_size(), 16);
        look(c.name);
        game.game->draw();
        const auto with = headless->render();
        line.set_visible(false);
        game.game->draw();
        const auto without = headless->render();
        line.set_visible(true);
        int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (with[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] !=
                    without[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)])
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        ASSERT_GE(x1, 0) << "the line is drawn";
        EXPECT_GE(y0, kHeight - 18) << "drawn in the bottom 18 rows only";
        EXPECT_GT(x0, 0) << "its first letter whole";
        // The rows the line's own picture inks, all of them on the window.
        line.drawFrame(true);
        const auto& pixels = *line.get_pixels();
        int inked = 0;
        for (int32_t y = 0; y < pixels.height(); ++y)
            for (int32_t x = 0; x < pixels.width(); ++x)
                if (pixels.pixels()[static_cast<size_t>(y) * static_cast<size_t>(pixels.width()) +
                                    static_cast<size_t>(x)] >>
                    24) {
                    ++inked;
                    break;
                }
        EXPECT_GE(y1 - y0 + 1, inked) << "no row of its letters below the window's edge";
    }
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
    for (int week = 0; week < 7; ++week) {
        look("story-menu-" + std::to_string(week));
        // Each week's opponent stands in the yellow band about as tall as the player beside it.
        ASSERT_TRUE(s->grpWeekCharacters && s->grpWeekCharacters->members.size() == 3);
        const auto& opponent = s->grpWeekCharacters->members[0];
        const auto& player = s->grpWeekCharacters->members[1];
        if (week > 0 && opponent && player) {
            const Rect o = screencheck::drawnBounds(*opponent), p = screencheck::drawnBounds(*player);
            EXPECT_GE(o.y1 - o.y0, 0.8 * (p.y1 - p.y0))
                << "week " << week << ": opponent " << o << ", player " << p;
            EXPECT_TRUE(o.inside({0, 56, kWidth / 2.0, 456}, 2)) << "week " << week << ": opponent " << o;
        }
        press(DOWN);
        seconds(0.5);
    }
}

TEST_F(ScreenLayout, CreditsHeaderStartsAt350BelowTheTopAndAnOpenCardIsLettered) {
    auto c = show(std::make_shared<CreditShit>());
    seconds(1);
    auto all = look("credits");
    const auto header = screencheck::inkBounds(*c->text);
    EXPECT_GE(header.y0, 4) << "the header touches the top";
    EXPECT_NEAR(header.x0, 350, 6) << "the header starts where its field does " << header;
    EXPECT_LT(header.x1, kWidth - 4) << "the header runs past the window " << header;
    for (size_t i = 0; i < CreditShit::kCards.size(); ++i)
        EXPECT_FALSE(header.meets(screencheck::spriteBounds(*c->cardSprite(i)))) << "under card " << i;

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

// A 960 x 540 window shows the whole 1280 x 720 game scaled down: nothing cut at the right or
// the bottom, every part where the full-size window has it.
TEST_F(ScreenLayout, MenusFillASmallerWindowWhole) {
    StoryMenuState::weekUnlocked = {true, true, true, true, true, true, true};
    const std::vector<std::pair<std::string, std::function<std::shared_ptr<flixel::FlxState>()>>> screens = {
        {"main-menu", [] { return std::make_shared<MainMenuState>(); }},
        {"free-play", [] { return std::make_shared<FreeplayState>(); }},
        {"story-menu", [] { return std::make_shared<StoryMenuState>(); }},
        {"options", [] { return std::make_shared<OptionsMenu>(); }},
    };
    for (const auto& [name, make] : screens) {
        SCOPED_TRACE(name);
        headless->window().resize(kWidth, kHeight);
        show(make());
        seconds(1);
        game.game->draw();
        const auto full = headless->render();
        headless->window().resize(960, 540);
        frames(2);
        game.game->draw();
        const auto small = headless->render();
        ASSERT_EQ(small.size(), 960u * 540u);
        screencheck::savePicture(small, 960, 540, name + "-960x540");
        // Sampled on a grid away from edges of shapes: most samples match the full-size picture.
        int same = 0, all = 0;
        for (int y = 6; y < 540; y += 12)
            for (int x = 6; x < 960; x += 12) {
                const uint32_t a =
                    full[static_cast<size_t>(y * 4 / 3) * kWidth + static_cast<size_t>(x * 4 / 3)];
                const uint32_t b = small[static_cast<size_t>(y) * 960 + static_cast<size_t>(x)];
                int d = 0;
                for (int shift = 0; shift < 24; shift += 8)
                    d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                             static_cast<int>((b >> shift) & 0xFF)));
                same += d < 40;
                ++all;
            }
        EXPECT_GT(same, all * 9 / 10) << same << " of " << all << " samples match the full-size window";
        // The right column and the bottom row show the screen, not the window's black.
        int blackRight = 0, blackBottom = 0;
        for (int y = 0; y < 540; ++y)
            blackRight += (small[static_cast<size_t>(y) * 960 + 959] & 0xFFFFFF) == 0;
        for (int x = 0; x < 960; ++x)
            blackBottom += (small[539u * 960u + static_cast<size_t>(x)] & 0xFFFFFF) == 0;
        const auto fullBlack = [&](bool right) {
            int n = 0;
            for (int i = 0; i < (right ? 540 : 960); ++i) {
                const int x = right ? kWidth - 1 : i * 4 / 3, y = right ? i * 4 / 3 : kHeight - 1;
                n += (full[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] & 0xFFFFFF) == 0;
            }
            return n;
        };
        EXPECT_LE(blackRight, fullBlack(true) + 10);
        EXPECT_LE(blackBottom, fullBlack(false) + 10);
    }
    headless->window().resize(kWidth, kHeight);
}

TEST_F(ScreenLayout, LoadingScreenShowsItsPictures) {
    auto target = std::make_shared<MainMenuState>();
    FlxG::switchState(std::make_shared<LoadingState>(target, SongSession::current(), false));
    game.frame(17);
    game.game->draw();
    screencheck::savePicture(headless->render(), kWidth, kHeight, "loading");
}

}  // namespace

// Free play's icons are busts that end in their chests: just above the cut at the bottom of the
// bust, the middle of each icon shows one colour over several rows (no light line there).
TEST_F(ScreenLayout, FreePlayIconsEndInTheirChests) {
    auto f = show(std::make_shared<FreeplayState>());
    seconds(1);
    FlxG::game->draw();
    const auto p = headless->render();
    screencheck::savePicture(p, kWidth, kHeight, "freeplay-icons");
    int seen = 0;
    for (const auto& icon : f->iconArray) {
        const int32_t x = static_cast<int32_t>(std::lround(icon->x + icon->get_width() / 2));
        const int32_t y0 = static_cast<int32_t>(std::lround(icon->y)) + 85;
        if (y0 + 5 >= kHeight) continue;
        ++seen;
        SCOPED_TRACE(testing::Message() << "the icon at " << icon->x << ", " << icon->y);
        // Within a few units: a faded icon lets the background's gradient through.
        const uint32_t first = headless->pixel(p, x, y0);
        for (int32_t y = y0 + 1; y < y0 + 5; ++y) {
            const uint32_t c = headless->pixel(p, x, y);
            int most = 0;
            for (int shift : {0, 8, 16})
                most = std::max(most, std::abs(static_cast<int>((c >> shift) & 0xFF) -
                                               static_cast<int>((first >> shift) & 0xFF)));
            EXPECT_LE(most, 8) << "row " << y - y0 + 85 << " of the bust: " << std::hex << c << " under "
                               << first;
        }
    }
    EXPECT_GE(seen, 2);
}
