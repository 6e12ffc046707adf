#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxSprite.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/text/FlxText.h"
#include "options/GameplayCustomizeState.h"
#include "options/OptionsMenu.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/net/SharedObject.h"
#include "song/Conductor.h"
#include "tests/source/menus/MenuFixture.h"
#include "tests/source/options/OwnSlot.h"

using flixel::FlxG;

namespace {

constexpr uint32_t KEY_R = 82;

class LayoutTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        OwnSlot::erase();
        ASSERT_TRUE(OwnSlot::bind());
        set("changedHit", false);
        set("changedHitX", -1);
        set("changedHitY", -1);
    }
    std::shared_ptr<GameplayCustomizeState> open() {
        return show(std::make_shared<GameplayCustomizeState>());
    }

    void mouseTo(double x, double y) {
        FlxG::get_stage()->setMousePosition(x, y);
        platform::MouseEvent move(platform::MouseEvent::MOUSE_MOVE, true, false);
        FlxG::get_stage()->dispatchEvent(move);
    }
    void button(bool down) {
        platform::MouseEvent e(down ? platform::MouseEvent::MOUSE_DOWN : platform::MouseEvent::MOUSE_UP, true,
                               false);
        FlxG::get_stage()->dispatchEvent(e);
    }
    // Presses on (x, y), drags to (tx, ty) over a few frames and lets go there.
    void drag(double x, double y, double tx, double ty) {
        mouseTo(x, y);
        game.frame(17);
        button(true);
        game.frame(17);
        for (int i = 1; i <= 4; ++i) {
            mouseTo(x + (tx - x) * i / 4, y + (ty - y) * i / 4);
            game.frame(17);
        }
        button(false);
        game.frame(17);
    }
    void TearDown() override {
        MenuFixture::TearDown();
        OwnSlot::erase();
    }
    static platform::Dynamic onDisk() {
        auto disk = OwnSlot::onDisk();
        return disk.isNull() ? platform::Dynamic::record() : disk;
    }
};

TEST_F(LayoutTest, FirstVisitShowsAndStoresTheDefaultPlace) {
    auto s = open();
    EXPECT_DOUBLE_EQ(s->defaultX, 569);
    EXPECT_DOUBLE_EQ(s->defaultY, 310);
    EXPECT_DOUBLE_EQ(s->sick->x, 569);
    EXPECT_DOUBLE_EQ(s->sick->y, 310);
    const auto disk = onDisk();
    EXPECT_DOUBLE_EQ(disk.get("changedHitX").floatOr(0), 569);
    EXPECT_DOUBLE_EQ(disk.get("changedHitY").floatOr(0), 310);
    EXPECT_FALSE(disk.get("changedHit").boolOr(true));
    EXPECT_TRUE(FlxG::mouse->get_visible());
    ASSERT_TRUE(DiscordClient::lastPresence());
    EXPECT_EQ(DiscordClient::lastPresence()->details, "Customizing Gameplay");
    EXPECT_EQ(s->sick->get_cameras()->front(), s->camHUD);
}

TEST_F(LayoutTest, ArrowsStandOnTheStrumLine) {
    struct Case {
        bool downscroll;
        double strumline;
        double y;
    };
    for (const Case c : {Case{false, 0, 0}, Case{false, 40, 40}, Case{true, 40, 720 - 165}}) {
        SCOPED_TRACE(c.downscroll);
        set("downscroll", c.downscroll);
        set("strumline", c.strumline);
        auto s = open();
        frames(2);
        EXPECT_DOUBLE_EQ(s->strumLine->y, c.y);
        std::vector<double> xs;
        for (const auto& a : s->strumLineNotes->members) {
            xs.push_back(a->x);
            EXPECT_DOUBLE_EQ(a->y, c.y);
        }
        EXPECT_EQ(xs, (std::vector<double>{50, 162, 274, 386, 690, 802, 914, 1026}));
        EXPECT_EQ(s->playerStrums->length, 4);
        for (const auto& a : s->strumLineNotes->members) EXPECT_EQ(a->animation->get_name(), "static");
    }
}

TEST_F(LayoutTest, HelpLineSpringsUpFromBelow) {
    auto s = open();
    EXPECT_NEAR(s->text->y, 720 + 40, 1);
    EXPECT_NEAR(s->blackBorder->y, 720 + 40, 1);
    seconds(2.1);
    EXPECT_DOUBLE_EQ(s->text->y, 720 - 18);
    EXPECT_DOUBLE_EQ(s->blackBorder->y, 720 - 18);
}

// The sprite is on the HUD camera while the main camera is zoomed and scrolled: dragging keeps it
// under the pointer (centred over it horizontally, hanging above it), and the drop is stored.
TEST_F(LayoutTest, DraggedSpriteStaysUnderThePointerAndTheDropIsStored) {
    auto s = open();
    const double w = s->sick->get_width(), h = s->sick->get_height();
    drag(569 + w / 2, 310 + h - 2, 300, 200);
    EXPECT_DOUBLE_EQ(s->sick->x, 300 - w / 2);
    EXPECT_DOUBLE_EQ(s->sick->y, 200 - h);
    const auto disk = onDisk();
    EXPECT_DOUBLE_EQ(disk.get("changedHitX").floatOr(0), 300 - w / 2);
    EXPECT_DOUBLE_EQ(disk.get("changedHitY").floatOr(0), 200 - h);
    EXPECT_TRUE(disk.get("changedHit").boolOr(false));

    // Back to the options and in again: the last drop is where the sprite is.
    auto again = open();
    EXPECT_DOUBLE_EQ(again->sick->x, 300 - w / 2);
    EXPECT_DOUBLE_EQ(again->sick->y, 200 - h);
}

// As a player drags: the menu music pulses the HUD camera on every beat while the pointer moves
// in small steps, rests, and lets go over the sprite, then Escape leaves. The drop is on disk.
TEST_F(LayoutTest, ADropWhileTheMusicPulsesTheHudIsStoredAndKeptPastEscape) {
    music = longTone(8);
    FlxG::sound->playMusic(Paths::music("freakyMenu"));
    auto s = open();
    play(0.5);
    const double w = s->sick->get_width(), h = s->sick->get_height();
    double x = 569 + w / 2, y = 310 + h / 2;
    mouseTo(x, y);
    play(0.1);
    button(true);
    bool pulsed = false;
    for (int i = 0; i < 120; ++i) {
        x -= 2;
        y -= 1.5;
        mouseTo(x, y);
        play(0.017);
        pulsed = pulsed || s->camHUD->zoom > 1.002;
    }
    play(0.4);  // resting, pressed, through a beat's pulse
    ASSERT_TRUE(pulsed) << "the HUD camera pulsed during the drag";
    // The pulse may have taken the sprite's drawn edge off the pointer: a nudge up is over it.
    mouseTo(x, y -= 3);
    play(0.017);
    button(false);
    play(0.017);
    const double droppedX = s->sick->x, droppedY = s->sick->y;
    EXPECT_LT(droppedX, 569 - 150) << "the sprite followed the pointer";
    press(ESCAPE);
    frames(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<OptionsMenu>(FlxG::get_state()));
    const auto disk = onDisk();
    EXPECT_TRUE(disk.get("changedHit").boolOr(false));
    EXPECT_DOUBLE_EQ(disk.get("changedHitX").floatOr(0), droppedX);
    EXPECT_DOUBLE_EQ(disk.get("changedHitY").floatOr(0), droppedY);
}

// The drag follows the pointer only while it is over the sprite: a pointer that leaves it with the
// button down leaves the sprite where it was, and a release off the sprite stores nothing.
TEST_F(LayoutTest, TheDragFollowsOnlyWhileThePointerIsOverTheSprite) {
    struct Case {
        const char* name;
        double dx, dy;  // the pointer's move in one frame, the button down, from the press
        bool follows;   // the sprite hangs above the pointer where it is let go, and is stored
    };
    const Case cases[] = {
        {"moved within the sprite", -20, -10, true},
        {"moved 400 px to the right, off the sprite", 400, 0, false},
        {"moved 400 px down, off the sprite", 0, 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("changedHit", false);
        auto s = open();
        const double w = s->sick->get_width(), h = s->sick->get_height();
        // Pressed at its middle (the pointer is read in whole pixels): the sprite hangs above the
        // pointer from the press on.
        const double px = 569 + std::floor(w / 2), py = 310 + std::floor(h / 2);
        mouseTo(px, py);
        game.frame(17);
        button(true);
        game.frame(17);
        ASSERT_DOUBLE_EQ(s->sick->x, px - w / 2);
        ASSERT_DOUBLE_EQ(s->sick->y, py - h);
        mouseTo(px + c.dx, py + c.dy);
        game.frame(17);
        button(false);
        game.frame(17);
        const double x = c.follows ? px + c.dx - w / 2 : px - w / 2;
        const double y = c.follows ? py + c.dy - h : py - h;
        EXPECT_DOUBLE_EQ(s->sick->x, x);
        EXPECT_DOUBLE_EQ(s->sick->y, y);
        const auto disk = onDisk();
        EXPECT_EQ(disk.get("changedHit").boolOr(!c.follows), c.follows);
        EXPECT_DOUBLE_EQ(disk.get("changedHitX").floatOr(0), c.follows ? x : 569);
        EXPECT_DOUBLE_EQ(disk.get("changedHitY").floatOr(0), c.follows ? y : 310);
    }
}

TEST_F(LayoutTest, PressingBesideTheSpriteMovesAndStoresNothing) {
    auto s = open();
    drag(100, 100, 400, 400);
    EXPECT_DOUBLE_EQ(s->sick->x, 569);
    EXPECT_DOUBLE_EQ(s->sick->y, 310);
    EXPECT_FALSE(onDisk().get("changedHit").boolOr(true));
}

TEST_F(LayoutTest, RPutsTheSpriteBackAndClearsTheFlag) {
    set("changedHit", true);
    set("changedHitX", 20.0);
    set("changedHitY", 30.0);
    auto s = open();
    EXPECT_DOUBLE_EQ(s->sick->x, 20);
    press(KEY_R);
    EXPECT_DOUBLE_EQ(s->sick->x, 569);
    EXPECT_DOUBLE_EQ(s->sick->y, 310);
    const auto disk = onDisk();
    EXPECT_FALSE(disk.get("changedHit").boolOr(true));
    EXPECT_DOUBLE_EQ(disk.get("changedHitX").floatOr(0), 569);
    EXPECT_DOUBLE_EQ(disk.get("changedHitY").floatOr(0), 310);
}

TEST_F(LayoutTest, NonNumericPositionsGiveZero) {
    set("changedHit", true);
    set("changedHitX", std::string("left"));
    auto s = open();
    EXPECT_DOUBLE_EQ(s->sick->x, 0);
    EXPECT_DOUBLE_EQ(s->sick->y, -1);
}

TEST_F(LayoutTest, BackHidesTheCursorAndLeaves) {
    auto s = open();
    requested.clear();
    press(ESCAPE);
    EXPECT_FALSE(FlxG::mouse->get_visible());
    EXPECT_EQ(timesRequested("assets/sounds/cancelMenu.ogg"), 1);
    frames(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<OptionsMenu>(FlxG::get_state()));
}

TEST_F(LayoutTest, TheMusicDrivesBeatsDancesAndZoomPulses) {
    music = longTone(4);
    FlxG::sound->playMusic(Paths::music("freakyMenu"));
    auto s = open();
    double maxZoom = 0;
    for (int i = 0; i < 90; ++i) {
        play(0.017);
        maxZoom = std::max(maxZoom, s->camHUD->zoom);
    }
    EXPECT_TRUE(logged("beat"));
    EXPECT_GT(maxZoom, 1.005);
    EXPECT_NEAR(Conductor::bpm, 102, 1e-9);
}

}  // namespace
