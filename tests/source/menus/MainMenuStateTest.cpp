#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Main.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/GameFixture.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "menus/CreditsState.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/Youtube.h"
#include "options/OptionsMenu.h"
#include "tests/source/PlaceholderState.h"
#include "tests/source/menus/MenuFixture.h"

using flixel::FlxG;

namespace {

class MainMenuTest : public MenuFixture {
protected:
    std::shared_ptr<MainMenuState> open() { return show(std::make_shared<MainMenuState>()); }
    // A later visit: no entry tweens, the selection open at once.
    std::shared_ptr<MainMenuState> openAgain() {
        MainMenuState::firstStart = false;
        MainMenuState::finishedFunnyMove = true;
        return open();
    }
    static std::string animOf(const std::shared_ptr<MainMenuState>& m, int i) {
        return m->menuItems->members[static_cast<size_t>(i)]->animation->get_name();
    }
    int highlighted(const std::shared_ptr<MainMenuState>& m) const {
        int found = -1;
        for (int i = 0; i < 4; ++i)
            if (animOf(m, i) == "selected") {
                EXPECT_EQ(found, -1) << "two entries highlighted";
                found = i;
            }
        return found;
    }
    // The screen shown: a stand-in's target name, or the name of a built screen.
    std::string placeholderShown() const {
        if (std::dynamic_pointer_cast<FreeplayState>(FlxG::get_state())) return "FreeplayState";
        if (std::dynamic_pointer_cast<CreditShit>(FlxG::get_state())) return "CreditShit";
        if (std::dynamic_pointer_cast<OptionsMenu>(FlxG::get_state())) return "OptionsMenu";
        if (std::dynamic_pointer_cast<Youtube>(FlxG::get_state())) return "Youtube";
        auto p = std::dynamic_pointer_cast<PlaceholderState>(FlxG::get_state());
        return p ? p->target : std::string();
    }
};

TEST_F(MainMenuTest, EntriesSitInTheirRowsRightOfCentre) {
    auto m = open();
    ASSERT_EQ(m->menuItems->members.size(), 4u);
    frames(2);
    for (int i = 0; i < 4; ++i) {
        const auto& item = m->menuItems->members[static_cast<size_t>(i)];
        EXPECT_EQ(item->ID, i);
        EXPECT_DOUBLE_EQ(item->y, 60 + 160 * i) << i;
        EXPECT_DOUBLE_EQ(item->scale->get_x(), 0.7);
        EXPECT_NEAR(item->x, (FlxG::width - item->get_width()) / 2 + 300, 1e-9) << i;
        EXPECT_EQ(animOf(m, i), "idle") << "no entry chosen while the first visit's tweens run";
        EXPECT_FALSE(item->antialiasing) << "no antialiasing key saved";
    }
    ASSERT_TRUE(DiscordClient::lastPresence());
    EXPECT_EQ(DiscordClient::lastPresence()->details, "In the Menus");
    EXPECT_EQ(timesRequested("assets/music/menuTheme.ogg"), 1) << "no music was playing";
}

// On the first visit moves are ignored until the first entry tween ends (1 s): the press still
// sounds, nothing is chosen; then entry 0 shows chosen. A later visit chooses at once.
TEST_F(MainMenuTest, FirstVisitIgnoresMovesUntilTheFirstTweenEnds) {
    auto m = open();
    EXPECT_FALSE(MainMenuState::firstStart);
    EXPECT_FALSE(MainMenuState::finishedFunnyMove);
    EXPECT_EQ(highlighted(m), -1);
    seconds(0.3);
    press(DOWN);
    EXPECT_EQ(timesRequested("assets/sounds/scrollMenu.ogg"), 1);
    EXPECT_EQ(m->curSelected, 0) << "the move is ignored";
    EXPECT_EQ(highlighted(m), -1);
    seconds(0.8);  // past the first completion at 1.0 s
    EXPECT_TRUE(MainMenuState::finishedFunnyMove);
    EXPECT_EQ(highlighted(m), 0);
    press(DOWN);
    EXPECT_EQ(m->curSelected, 1) << "moves count from then on";

    auto again = open();
    EXPECT_EQ(highlighted(again), 0);
    EXPECT_EQ(again->curSelected, 0);
}

TEST_F(MainMenuTest, MovesWrapBothWaysAndPadAndKeysCountInOneFrame) {
    auto m = openAgain();
    EXPECT_EQ(highlighted(m), 0);
    struct Case {
        uint32_t key;
        int expected;
    };
    for (const Case c : {Case{UP, 3}, Case{DOWN, 0}, Case{DOWN, 1}, Case{UP, 0}}) {
        press(c.key);
        EXPECT_EQ(m->curSelected, c.expected);
        EXPECT_EQ(highlighted(m), c.expected);
    }
    auto pad = connect();
    pad->setButton(Button::DPAD_DOWN, true);
    key(DOWN, true);
    game.frame(17);
    EXPECT_EQ(m->curSelected, 2) << "pad and key both moved";
    pad->setButton(Button::DPAD_DOWN, false);
    key(DOWN, false);
    game.frame(17);
    pad->setButton(Button::DPAD_UP, true);
    game.frame(17);
    EXPECT_EQ(m->curSelected, 1);
}

TEST_F(MainMenuTest, EachEntryOpensItsScreenAfterOneSecond) {
    struct Case {
        int downs;
        const char* target;
        const char* trace;
    };
    const Case cases[] = {
        {0, "Youtube", "Story Menu Selected"},
        {1, "FreeplayState", "Freeplay Menu Selected"},
        {2, "CreditShit", nullptr},
        {3, "OptionsMenu", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        log.clear();
        auto m = openAgain();
        for (int i = 0; i < c.downs; ++i) press(DOWN);
        press(ENTER);
        EXPECT_TRUE(m->selectedSomethin);
        seconds(0.8);
        EXPECT_EQ(FlxG::get_state(), m);
        seconds(0.4);
        EXPECT_EQ(placeholderShown(), c.target);
        if (c.trace) EXPECT_TRUE(logged(c.trace));
        press(ESCAPE);
        EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state())) << "each offers back";
    }
}

TEST_F(MainMenuTest, ConfirmFlickersOrWaitsByTheFlashingSetting) {
    for (const bool flashing : {true, false}) {
        SCOPED_TRACE(flashing);
        set("flashing", flashing);
        auto m = openAgain();
        press(DOWN);
        requested.clear();
        press(ENTER);
        EXPECT_EQ(timesRequested("assets/sounds/confirmMenu.ogg"), 1);
        auto chosen = m->menuItems->members[1];
        bool everHidden = false;
        for (int i = 0; i < 48; ++i) {  // with the presses inside, about 0.9 s
            game.frame(17);
            everHidden |= !chosen->visible;
            // Nothing is read once an entry is confirmed.
            if (i == 5) press(UP), press(ESCAPE);
        }
        EXPECT_EQ(FlxG::get_state(), m) << "neither back nor the switch yet";
        EXPECT_EQ(m->curSelected, 1);
        EXPECT_EQ(everHidden, flashing);
        EXPECT_TRUE(flixel::effects::FlxFlicker::isFlickering(chosen.get()) == flashing);
        EXPECT_NEAR(chosen->alpha, 1, 1e-9);
        for (int i : {0, 2, 3}) {
            auto other = m->menuItems->members[static_cast<size_t>(i)];
            EXPECT_GT(other->alpha, 0);
            EXPECT_LT(other->alpha, 0.2) << "fading out over 1.3 s";
        }
        seconds(0.2);
        EXPECT_EQ(placeholderShown(), "FreeplayState");
        EXPECT_EQ(chosen->visible, !flashing) << "a flicker ends hidden";
    }
}

TEST_F(MainMenuTest, OthersFadeOutAndAreKilled) {
    set("flashing", false);
    auto m = openAgain();
    // Confirm, then run only the tweens past 1.3 s: the switch timer would end the screen at 1 s.
    press(ENTER);
    flixel::tweens::FlxTween::get_globalManager()->update(1.31);
    ASSERT_EQ(FlxG::get_state(), m);
    EXPECT_TRUE(m->menuItems->members[0]->alive) << "the chosen entry stays";
    for (int i : {1, 2, 3}) EXPECT_FALSE(m->menuItems->members[static_cast<size_t>(i)]->alive) << i;
}

TEST_F(MainMenuTest, VersionLineCameraLerpAndKeyboardScheme) {
    struct Case {
        bool watermarks;
        double fpsCap;
        bool dfjk;
        const char* text;
        double lerp;
    };
    const Case cases[] = {
        {true, 120, false, "0.2.7.1 GVX - 1.5.4 Marro Engine", 0.3},
        {false, 60, true, "0.2.7.1", 0.6},
    };
    const bool savedWatermarks = Main::watermarks;
    for (const Case& c : cases) {
        Main::watermarks = c.watermarks;
        set("fpsCap", c.fpsCap);
        set("dfjk", c.dfjk);
        auto m = open();
        EXPECT_EQ(m->versionShit->text, c.text);
        EXPECT_DOUBLE_EQ(m->versionShit->x, 5);
        EXPECT_DOUBLE_EQ(m->versionShit->y, FlxG::height - 18);
        EXPECT_EQ(m->versionShit->get_size(), 16);
        EXPECT_NEAR(FlxG::camera->followLerp, c.lerp, 1e-12);
        // Either scheme reloads the saved key binds (filling missing ones).
        EXPECT_TRUE(FlxG::save->data.has("upBind"));
        flixel::FlxG::save->data = platform::Dynamic::record();
    }
    Main::watermarks = savedWatermarks;
}

TEST_F(MainMenuTest, BackReturnsToTheFirstScreen) {
    auto m = openAgain();
    press(ESCAPE);
    ASSERT_NE(FlxG::get_state(), m);
    const auto expected = Main::firstScreen()();
    EXPECT_EQ(typeid(*FlxG::get_state()), typeid(*expected));
}

// "idle" is played with force every frame, so the singer holds its first frame.
TEST_F(MainMenuTest, TheSingerHoldsTheFirstFrameOfItsLoop) {
    auto m = openAgain();
    frames(12);  // 0.2 s at 24 frames per second: several frames of the loop would have passed
    ASSERT_TRUE(m->charBop->animation->get_curAnim());
    EXPECT_EQ(m->charBop->animation->get_name(), "idle");
    EXPECT_EQ(m->charBop->animation->get_curAnim()->curFrame, 0);
}

TEST_F(MainMenuTest, MissingMusicPlaysNothing) {
    silent.push_back("assets/music/menuTheme.ogg");
    auto m = openAgain();
    frames(3);
    EXPECT_EQ(FlxG::get_state(), m);
    EXPECT_TRUE(!FlxG::sound->music || !FlxG::sound->music->get_playing());
}

// Back and forth between the main menu, free play and the options many times, at several frame
// lengths, with arrow keys pressed while each switch runs: on every screen reached one entry of
// the main menu is highlighted, and the first press there counts once, whichever it is (an Up
// moves the selection one row, not two; on free play the first Enter starts the song).
TEST_F(MainMenuTest, EveryPressCountsOnceAcrossManySwitches) {
    auto song = std::make_shared<RecordingState>("song");
    ScreenMakers::song = [song] { return song; };
    auto m = open();
    seconds(2.5);  // the first visit's entry tweens
    for (int round = 0; round < 9; ++round) {
        const int ms = round % 3 == 0 ? 17 : round % 3 == 1 ? 8 : 40;  // 60, 120 and 25 frames a second
        SCOPED_TRACE(testing::Message() << "round " << round << ", frames of " << ms << " ms");
        auto tap = [&](uint32_t code) {
            key(code, true);
            frames(1, ms);
            key(code, false);
            frames(1, ms);
        };
        auto wait = [&](double s) { frames(static_cast<int>(s * 1000 / ms) + 1, ms); };
        // Presses while the screens change: each lands on whichever screen is there, never twice.
        auto tapWhileSwitching = [&] {
            for (int i = 0; i < 6; ++i) {
                tap(i % 2 ? UP : DOWN);
                frames(2, ms);
            }
        };
        // The first press on a screen, then one back: each moves the selection one row.
        auto expectOneStep = [&](const char* where, auto selection, int count, bool upFirst) {
            SCOPED_TRACE(where);
            const int before = selection();
            tap(upFirst ? UP : DOWN);
            EXPECT_EQ(selection(), (before + (upFirst ? count - 1 : 1)) % count) << "one press, one row";
            tap(upFirst ? DOWN : UP);
            EXPECT_EQ(selection(), before) << "and one back";
        };
        m = std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state());
        ASSERT_TRUE(m) << "back on the main menu";
        wait(0.5);
        EXPECT_EQ(highlighted(m), m->curSelected) << "an entry is highlighted on arrival";
        expectOneStep(
            "main menu", [&] { return m->curSelected; }, 4, round % 2 == 0);
        const bool toOptions = round % 3 == 1;
        while (m->curSelected != (toOptions ? 3 : 1)) tap(DOWN);
        EXPECT_EQ(highlighted(m), m->curSelected);
        tap(ENTER);
        tapWhileSwitching();
        wait(1.5);
        if (toOptions) {
            auto o = std::dynamic_pointer_cast<OptionsMenu>(FlxG::get_state());
            ASSERT_TRUE(o) << "the options";
            wait(0.5);
            expectOneStep(
                "options", [&] { return o->curSelected; }, 3, round % 2 == 1);
        } else {
            auto f = std::dynamic_pointer_cast<FreeplayState>(FlxG::get_state());
            ASSERT_TRUE(f) << "free play";
            wait(0.5);
            if (round == 5) {
                // The first press here is Enter: it starts the selected song.
                tap(ENTER);
                picturesDecoded();
                frames(2, ms);  // the switch asked, then made
                EXPECT_EQ(FlxG::get_state(), song) << "the first Enter starts the song";
                FlxG::switchState(std::make_shared<MainMenuState>());
                frames(1, ms);
                continue;
            }
            const int count = static_cast<int>(f->songs.size());
            ASSERT_GT(count, 1);
            expectOneStep(
                "free play", [&] { return f->curSelected; }, count, round % 2 == 1);
        }
        tap(ESCAPE);
        tapWhileSwitching();
        wait(1.5);
    }
}

}  // namespace
