/*
 * Drives the mouse object through a headless 640 by 480 stage and checks buttons, swipes, wheel,
 * position, cursor, recording and cleanup. A test sets the device position or dispatches platform
 * events on the stage, then calls step(), which runs one mouse update and returns the swipes that
 * update produced. Assertions made after a step therefore describe that step alone. Camera, scale
 * mode, swipe list and mouse are shared through FlxG, so the fixture installs known values before
 * each test and clears up after it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/input/FlxSwipe.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/replay/MouseRecord.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "platform/app/HeadlessStage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/ui/Mouse.h"

using flixel::FlxCamera;
using flixel::FlxG;
using flixel::input::FlxSwipe;
using flixel::input::mouse::FlxMouse;
using flixel::input::mouse::FlxMouseButton;
using flixel::math::FlxPoint;
using S = flixel::input::FlxInputState;

namespace {

// A headless window supplies the stage; events are dispatched on it as the event pump would, and
// step() stands for one game step (input update, then the end-of-step swipe clearing).
class MouseTest : public ::testing::Test {
protected:
    // The headless window comes first because the stage is then looked up through FlxG. The scale
    // is set to 1 explicitly since the scale mode is shared between tests, and an unzoomed camera
    // at the origin makes world, screen and stage coordinates equal until a test changes one of
    // them.
    void SetUp() override {
        headless = std::make_unique<platform::HeadlessStage>(640, 480);
        stage = FlxG::get_stage();
        ASSERT_NE(stage, nullptr);
        FlxG::scaleMode->scale->set(1, 1);
        camera = std::make_shared<FlxCamera>(0, 0, 640, 480, 1);
        FlxG::camera = camera;
        container = std::make_shared<platform::Sprite>();
        mouse = std::make_shared<FlxMouse>(container);
        FlxG::mouse = mouse;
    }
    // The mouse is destroyed while the headless window, a fixture member, still exists, so its
    // listeners can be taken off a live stage. A test may already have destroyed it, so destroy()
    // has to bear being called again.
    void TearDown() override {
        FlxG::swipes.clear();
        if (mouse) mouse->destroy();
        FlxG::mouse = nullptr;
        FlxG::camera = nullptr;
    }

    // The event carries the stage's current mouse position, so moveTo() must come before send()
    // for a press to happen at the new place. The delta matters to wheel events; button events
    // leave it at 0.
    void send(const char* type, int32_t delta = 0) {
        platform::MouseEvent e(type, true, false, stage->stageMouseX(), stage->stageMouseY());
        e.delta = delta;
        stage->dispatchEvent(e);
    }
    void leave() {
        platform::Event e(platform::Event::MOUSE_LEAVE);
        stage->dispatchEvent(e);
    }
    void moveTo(double x, double y) { stage->setMousePosition(x, y); }
    // The step's swipes, cleared as the game clears them at the end of each step.
    std::vector<std::shared_ptr<FlxSwipe>> step() {
        // Clearing before the update means the result holds only what this update added. The
        // vector is returned by value, and its shared pointers keep the swipes alive after the
        // next step clears the global list.
        FlxG::swipes.clear();
        mouse->update();
        return FlxG::swipes;
    }

    std::unique_ptr<platform::HeadlessStage> headless;
    // Not owned; it is valid only while headless lives.
    platform::Stage* stage = nullptr;
    std::shared_ptr<FlxCamera> camera;
    // The sprite handed to the mouse as its cursor layer; tests read its visibility, position and
    // children to see what the engine cursor does.
    std::shared_ptr<platform::Sprite> container;
    std::shared_ptr<FlxMouse> mouse;
};

}  // namespace

TEST_F(MouseTest, ButtonsReportEachStateForExactlyOneStep) {
    // Pointers to member functions let one loop run the same press, hold and release sequence on
    // the left, middle and right buttons.
    struct Button {
        const char* down;
        const char* up;
        bool (FlxMouse::*pressed)() const;
        bool (FlxMouse::*justPressed)() const;
        bool (FlxMouse::*justReleased)() const;
    } buttons[] = {
        {platform::MouseEvent::MOUSE_DOWN, platform::MouseEvent::MOUSE_UP, &FlxMouse::get_pressed,
         &FlxMouse::get_justPressed, &FlxMouse::get_justReleased},
        {platform::MouseEvent::MIDDLE_MOUSE_DOWN, platform::MouseEvent::MIDDLE_MOUSE_UP,
         &FlxMouse::get_pressedMiddle, &FlxMouse::get_justPressedMiddle, &FlxMouse::get_justReleasedMiddle},
        {platform::MouseEvent::RIGHT_MOUSE_DOWN, platform::MouseEvent::RIGHT_MOUSE_UP,
         &FlxMouse::get_pressedRight, &FlxMouse::get_justPressedRight, &FlxMouse::get_justReleasedRight},
    };
    // One mouse serves all three rounds, so each round has to end with its button back at rest.
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.down);
        auto& m = *mouse;
        send(b.down);
        step();
        EXPECT_TRUE((m.*b.pressed)());
        EXPECT_TRUE((m.*b.justPressed)());
        // A second step without events: the button stays pressed, but the just-pressed state has
        // run out.
        step();
        EXPECT_TRUE((m.*b.pressed)());
        EXPECT_FALSE((m.*b.justPressed)());
        send(b.up);
        auto swipes = step();
        EXPECT_FALSE((m.*b.pressed)());
        EXPECT_TRUE((m.*b.justReleased)());
        // Each of the three buttons, not just the left one, yields one swipe on release, and the
        // step after that yields none.
        EXPECT_EQ(swipes.size(), 1u);
        EXPECT_TRUE(step().empty());
        EXPECT_FALSE((m.*b.justReleased)());
    }
}

TEST_F(MouseTest, PressAndReleaseBetweenStepsShowAsAClickOverTwoSteps) {
    moveTo(20, 30);
    send(platform::MouseEvent::MOUSE_DOWN);
    send(platform::MouseEvent::MOUSE_UP);
    // Both events came before this step, yet it shows only the press. The release is held back to
    // the next step, which is where the swipe appears; otherwise code that polls once per step
    // would miss a fast click.
    EXPECT_TRUE(step().empty());
    EXPECT_TRUE(mouse->get_justPressed());
    auto swipes = step();
    EXPECT_TRUE(mouse->get_justReleased());
    EXPECT_FALSE(mouse->get_pressed());
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_DOUBLE_EQ(swipes[0]->startPosition->get_x(), 20);
    EXPECT_EQ(swipes[0]->ID, FlxMouseButton::LEFT);
    step();
    EXPECT_FALSE(mouse->get_justReleased());
    EXPECT_FALSE(mouse->get_pressed());
    // A reset forgets the held-back release: a later press is held until its own release.
    send(platform::MouseEvent::MOUSE_DOWN);
    // Leaves a held-back release pending at the moment of the reset. Had it survived, the second
    // of the two steps below would let go of the new press.
    send(platform::MouseEvent::MOUSE_UP);
    mouse->reset();
    send(platform::MouseEvent::MOUSE_DOWN);
    step();
    step();
    EXPECT_TRUE(mouse->get_pressed());
}

TEST_F(MouseTest, SwipeRunsFromPressToReleaseAndKeepsItsPoints) {
    // One click first, so the pool holds the point a swipe borrows for its end.
    send(platform::MouseEvent::MOUSE_DOWN);
    step();
    send(platform::MouseEvent::MOUSE_UP);
    step();
    // Taken after a complete click, so that it can be compared with the pool's length once a
    // second swipe has borrowed and returned its point.
    const int32_t pooledBefore = FlxPoint::get_pool().get_length();
    moveTo(10, 10);
    send(platform::MouseEvent::MOUSE_DOWN);
    step();
    moveTo(40, 50);
    step();
    send(platform::MouseEvent::MOUSE_UP);
    auto swipes = step();
    ASSERT_EQ(swipes.size(), 1u);
    auto swipe = swipes[0];
    EXPECT_DOUBLE_EQ(swipe->startPosition->get_x(), 10);
    EXPECT_DOUBLE_EQ(swipe->endPosition->get_y(), 50);
    // From (10, 10) to (40, 50) the offsets are 30 and 40, which gives a distance of 50.
    EXPECT_DOUBLE_EQ(swipe->get_distance(), 50);
    // A later press does not move a swipe a screen kept.
    moveTo(300, 300);
    send(platform::MouseEvent::MOUSE_DOWN);
    step();
    EXPECT_DOUBLE_EQ(swipe->startPosition->get_x(), 10);
    // Compares the pointers, not the coordinates: if the swipe shared the button's point object,
    // the press at (300, 300) would change the start of a swipe already handed out.
    EXPECT_NE(swipe->startPosition, mouse->_leftButton->justPressedPosition);
    // The end point borrowed for the swipe went back to the pool; the swipe holds copies.
    EXPECT_EQ(FlxPoint::get_pool().get_length(), pooledBefore);
    EXPECT_FALSE(swipe->endPosition->_inPool);
}

TEST_F(MouseTest, SwipeMeasures) {
    // The first row checks distance, with offsets 3 and 4 giving 5. The others check the angle
    // from (10, 10): straight up, to (10, 0), is 0 degrees, right is 90, down is 180 and left is
    // -90.
    struct Case {
        double ex, ey, distance, angle;
    } cases[] = {{3, 4, 5, 0}, {10, 0, 10, 0}, {20, 10, 0, 90}, {10, 20, 0, 180}, {0, 10, 0, -90}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        auto start = i == 0 ? std::make_shared<FlxPoint>(0, 0) : std::make_shared<FlxPoint>(10, 10);
        FlxSwipe swipe(-1, start, std::make_shared<FlxPoint>(c.ex, c.ey), 1500);
        // Overwriting the end time makes the duration independent of the real clock: 2250 - 1500
        // is 750 ticks, read as 0.75 seconds.
        swipe._endTimeInTicks = 2250;
        if (i == 0) {
            EXPECT_DOUBLE_EQ(swipe.get_distance(), c.distance);
        } else {
            EXPECT_NEAR(swipe.get_angle(), c.angle, 1e-9) << i;
        }
        EXPECT_DOUBLE_EQ(swipe.get_duration(), 0.75);
    }
}

TEST_F(MouseTest, WheelLastsOneStepAndKeepsTheLatestDelta) {
    send(platform::MouseEvent::MOUSE_WHEEL, 3);
    step();
    EXPECT_EQ(mouse->wheel, 3);
    step();
    EXPECT_EQ(mouse->wheel, 0);
    send(platform::MouseEvent::MOUSE_WHEEL, 3);
    // Two wheel events before one step are not added up: 3 followed by -1 reads as -1, not 2.
    send(platform::MouseEvent::MOUSE_WHEEL, -1);
    step();
    EXPECT_EQ(mouse->wheel, -1);
    // Unlike the button states, the wheel value survives a reset.
    mouse->reset();
    EXPECT_EQ(mouse->wheel, -1);
    mouse->enabled = false;
    step();
    // While the mouse is disabled the event is not taken up, so the next step reads 0 rather than
    // 5.
    send(platform::MouseEvent::MOUSE_WHEEL, 5);
    step();
    EXPECT_EQ(mouse->wheel, 0);
}

TEST_F(MouseTest, DisabledMouseIgnoresButtonsButFollowsThePosition) {
    mouse->enabled = false;
    moveTo(20, 30);
    send(platform::MouseEvent::MOUSE_DOWN);
    send(platform::MouseEvent::MOUSE_UP);
    EXPECT_TRUE(step().empty());
    EXPECT_FALSE(mouse->get_pressed());
    // The camera is unzoomed and unscrolled here, so the world position equals the stage position.
    EXPECT_EQ(mouse->x, 20);
    EXPECT_EQ(mouse->y, 30);
}

TEST_F(MouseTest, LeavingTheWindowReleasesEveryButton) {
    send(platform::MouseEvent::MOUSE_DOWN);
    send(platform::MouseEvent::RIGHT_MOUSE_DOWN);
    step();
    // No up event is sent for either button; the leave event alone must release both, since an up
    // that happens outside the window may not reach the stage.
    leave();
    step();
    EXPECT_TRUE(mouse->get_justReleasedRight());
    EXPECT_TRUE(mouse->get_justReleased());
    EXPECT_FALSE(mouse->get_pressed());
}

TEST_F(MouseTest, WorldAndScreenPositionUnderZoomedScrolledCameraAndGameScale) {
    // Stage pixels are divided by the game scale first, so (200, 100) becomes (100, 50) before the
    // camera is taken into account.
    FlxG::scaleMode->scale->set(2, 2);
    camera->zoom = 2;
    camera->scroll->set(30, -10);
    moveTo(200, 100);  // global (100, 50) in game pixels
    step();
    EXPECT_EQ(mouse->_globalScreenX, 100);
    // At zoom 2 the 640 pixel wide camera shows 320 pixels, leaving a margin of 160 on the left.
    // The result is 160 + 100 / 2 = 210, the same as (320 + 100) / 2; vertically it is 120 + 50 /
    // 2 = 145.
    EXPECT_EQ(mouse->screenX, (320 + 100) / 2);
    EXPECT_EQ(mouse->screenY, (240 + 50) / 2);
    // The world position is the screen position plus the camera scroll, so a negative scroll
    // lowers it: 145 - 10 = 135.
    EXPECT_EQ(mouse->x, 210 + 30);
    EXPECT_EQ(mouse->y, 145 - 10);
    // The engine cursor follows the device in the game object's own pixels.
    EXPECT_DOUBLE_EQ(container->x, 200);
    EXPECT_DOUBLE_EQ(container->y, 100);
    // The scale mode is shared through FlxG, so the change is undone here.
    FlxG::scaleMode->scale->set(1, 1);
}

TEST_F(MouseTest, JustMovedFollowsDeviceAndCameraScroll) {
    moveTo(5, 5);
    step();
    // The first step sees the jump to (5, 5); this second one sees no change and ends the moved
    // state.
    step();
    EXPECT_FALSE(mouse->get_justMoved());
    // The device rests, but scrolling shifts the world position beneath it, and that counts as
    // movement for one step.
    camera->scroll->set(1, 0);
    step();
    EXPECT_TRUE(mouse->get_justMoved());
    step();
    EXPECT_FALSE(mouse->get_justMoved());
}

TEST_F(MouseTest, CursorVisibilityAndSystemCursor) {
    EXPECT_FALSE(platform::Mouse::isShown());
    EXPECT_EQ(mouse->_cursor, nullptr);
    // No cursor exists until this signal; its handler builds the default cursor and shows its
    // container.
    FlxG::signals->postGameStart.dispatch();
    ASSERT_NE(mouse->_cursor, nullptr);
    EXPECT_TRUE(container->visible);
    EXPECT_TRUE(container->contains(mouse->_cursor));
    EXPECT_EQ(mouse->_cursor->bitmapData->get_width(), 24);
    // The shift leaves the top byte of the ARGB pixel, its alpha, so the corner pixel must be
    // fully opaque.
    EXPECT_EQ(mouse->_cursor->bitmapData->getPixel32(0, 0) >> 24, 0xFFu);

    // Only one cursor is to be seen at a time: choosing the system cursor hides the container, and
    // going back reverses both.
    mouse->set_useSystemCursor(true);
    EXPECT_FALSE(container->visible);
    EXPECT_TRUE(platform::Mouse::isShown());
    mouse->set_useSystemCursor(false);
    EXPECT_TRUE(container->visible);
    EXPECT_FALSE(platform::Mouse::isShown());

    // Losing focus hides the engine cursor and gives the system one back to the user; regaining it
    // restores what was there before.
    mouse->onFocusLost();
    EXPECT_FALSE(mouse->get_visible());
    EXPECT_TRUE(platform::Mouse::isShown());
    mouse->onFocus();
    EXPECT_TRUE(mouse->get_visible());
    EXPECT_TRUE(container->visible);
    EXPECT_FALSE(platform::Mouse::isShown());

    // A cursor hidden before the focus change must stay hidden after it, so onFocus() restores the
    // earlier visibility instead of simply showing the cursor.
    mouse->set_visible(false);
    mouse->onFocusLost();
    mouse->onFocus();
    EXPECT_FALSE(mouse->get_visible());
    EXPECT_FALSE(container->visible);
}

TEST_F(MouseTest, RecordAndPlayback) {
    moveTo(7, 8);
    step();
    auto first = mouse->record();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 7);
    // Nothing has changed since the last record, so there is no new one. Callers must expect null.
    EXPECT_EQ(mouse->record(), nullptr);
    // A wheel turn alone, with position and buttons unchanged, is enough for a new record.
    send(platform::MouseEvent::MOUSE_WHEEL, 2);
    step();
    EXPECT_NE(mouse->record(), nullptr);

    int ups = 0;
    // Counts the up events that playback dispatches on the stage. One is sent when the state goes
    // from pressed to released, and none when a released record follows another.
    stage->addEventListener(platform::MouseEvent::MOUSE_UP, [&](platform::Event&) { ++ups; });
    mouse->playback(flixel::system::replay::MouseRecord(50, 60, S::PRESSED, 0));
    // Playback sets button and position at once; no step is run in between.
    EXPECT_TRUE(mouse->get_pressed());
    EXPECT_EQ(mouse->x, 50);
    mouse->playback(flixel::system::replay::MouseRecord(50, 60, S::RELEASED, 0));
    EXPECT_EQ(ups, 1);
    mouse->playback(flixel::system::replay::MouseRecord(50, 60, S::RELEASED, 0));
    EXPECT_EQ(ups, 1);
}

TEST_F(MouseTest, ButtonsByIdAndResetKeepsPressRecord) {
    EXPECT_EQ(FlxMouseButton::getByID(-1), mouse->_leftButton);
    EXPECT_EQ(FlxMouseButton::getByID(-3), mouse->_rightButton);
    // Button ids are negative; 0 and -4 lie just outside the range and give null.
    EXPECT_EQ(FlxMouseButton::getByID(0), nullptr);
    EXPECT_EQ(FlxMouseButton::getByID(-4), nullptr);
    moveTo(12, 13);
    send(platform::MouseEvent::MOUSE_DOWN);
    step();
    mouse->reset();
    // A reset lets go of the button but keeps the place of its last press.
    EXPECT_DOUBLE_EQ(mouse->_leftButton->justPressedPosition->get_x(), 12);
    EXPECT_FALSE(mouse->get_pressed());
}

TEST_F(MouseTest, DestroyRemovesListeners) {
    mouse->destroy();
    // The second call must do nothing harmful, as TearDown destroys the same mouse once more.
    mouse->destroy();
    EXPECT_FALSE(stage->hasEventListener(platform::MouseEvent::MOUSE_DOWN));
    EXPECT_FALSE(stage->hasEventListener(platform::MouseEvent::MOUSE_WHEEL));
    EXPECT_FALSE(stage->hasEventListener(platform::Event::MOUSE_LEAVE));
    send(platform::MouseEvent::MOUSE_DOWN);
    // A mouse dropped without destroy leaves no live listener behind either.
    auto other = std::make_shared<FlxMouse>(nullptr);
    // This resets the shared pointer, not the mouse: it drops the last owner, so the object dies
    // without destroy(). The wheel event that follows would reach a listener left behind.
    other.reset();
    send(platform::MouseEvent::MOUSE_WHEEL, 1);
}

TEST_F(MouseTest, CursorFromAnAssetId) {
    mouse->load(std::string("flixel/images/logo/default.png"));
    ASSERT_NE(mouse->_cursor, nullptr);
    ASSERT_NE(mouse->_cursor->bitmapData, nullptr);
    EXPECT_GT(mouse->_cursor->bitmapData->get_width(), 0);
    EXPECT_TRUE(container->contains(mouse->_cursor));
    // The failed load still replaces the earlier cursor with a new one, whose bitmap data is null.
    mouse->load(std::string("flixel/images/no-such-cursor.png"));  // a cursor without pixels, no error
    ASSERT_NE(mouse->_cursor, nullptr);
    EXPECT_EQ(mouse->_cursor->bitmapData, nullptr);
}
