/*
 * Runs a whole game in a headless window and checks how finger events turn into touches, swipes
 * and button clicks. The down, move and up helpers only queue events; they take effect when
 * frame() pumps the queue and runs a game step. Tests then read the shared touch manager and the
 * swipes gathered by the scene. A touch moves from the active list to an inactive one some steps
 * after its finger lifts, and is handed out again for a later finger.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/input/FlxSwipe.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/ui/FlxButton.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/app/NativeEvents.h"
#include "platform/events/TouchEvent.h"

using namespace flixel;
using input::FlxInputState;
using input::touch::FlxTouchManager;

namespace {

// A 160 x 120 game in a headless window of the same size, one 20 ms step per frame; fingers go
// through SDL's event queue and the real pump. The swipes each step made are kept.
class TouchTest : public ::testing::Test {
protected:
    // A state whose content a test supplies as a callback.
    class Scene : public FlxState {
    public:
        std::function<void(FlxState&)> build;
        std::vector<std::shared_ptr<input::FlxSwipe>> swipes;
        void create() override {
            if (build) build(*this);
        }
        void update(double elapsed) override {
            FlxState::update(elapsed);
            // The global swipe list lasts only for a step, so its entries are copied during each
            // update. This list is never cleared, so its size counts all swipes since the scene
            // was started.
            swipes.insert(swipes.end(), FlxG::swipes.begin(), FlxG::swipes.end());
        }
    };

    void SetUp() override { start(nullptr); }
    // SetUp starts an empty scene; a test that needs objects calls TearDown() and then this again
    // with a builder.
    void start(std::function<void(FlxState&)> build) {
        // The input list is global, and managers registered by an earlier game would otherwise
        // still be in it.
        FlxG::inputs->list.clear();
        headless = std::make_unique<platform::HeadlessStage>(160, 120);
        scene = std::make_shared<Scene>();
        scene->build = std::move(build);
        // The factory lambda holds its own pointer to the scene, so the game runs the same object
        // the test inspects.
        auto s = scene;
        game = std::make_shared<FlxGame>(
            160, 120, [s] { return s; }, 1.0, 50, 50, true);
        platform::Lib::current()->addChild(game);
        // Gets the game going before a test queues its first finger.
        frame();
    }
    // The game leaves the display tree while the stage still exists, and the shared root is
    // detached before its window goes, because the next start() uses that root again.
    void TearDown() override {
        platform::Lib::current()->removeChild(game);
        game = nullptr;
        headless->stage().removeChild(platform::Lib::current());
        headless = nullptr;
        FlxG::inputs->list.clear();
    }
    void frame(int n = 1) {
        // At 50 steps a second a step lasts 1000 / 50 = 20 ms, so each pass makes one game step.
        for (int i = 0; i < n; ++i) headless->frame(20);
    }
    // Fingers are given as fractions of the window, as SDL reports them: x = 40 of 160 becomes
    // 0.25. The first argument is 1 for down, 0 for move and -1 for up.
    static void down(int64_t id, int x, int y) {
        platform::NativeEvents::pushFinger(1, id, x / 160.f, y / 120.f);
    }
    static void move(int64_t id, int x, int y) {
        platform::NativeEvents::pushFinger(0, id, x / 160.f, y / 120.f);
    }
    static void up(int64_t id, int x, int y) {
        platform::NativeEvents::pushFinger(-1, id, x / 160.f, y / 120.f);
    }
    static FlxTouchManager& touches() { return *FlxG::touches; }

    std::unique_ptr<platform::HeadlessStage> headless;
    std::shared_ptr<Scene> scene;
    std::shared_ptr<FlxGame> game;
};

}  // namespace

TEST_F(TouchTest, ALiftedFingerIsRetiredAtTheThirdStepAndItsTouchReused) {
    ASSERT_TRUE(FlxG::touches);
    // The touch manager must be among the registered inputs, as that list is what the game
    // updates.
    EXPECT_NE(std::find(FlxG::inputs->list.begin(), FlxG::inputs->list.end(), FlxG::touches),
              FlxG::inputs->list.end());
    down(7, 40, 30);
    down(8, 100, 90);
    frame();
    ASSERT_EQ(touches().list.size(), 2u);
    auto first = touches().getFirst();
    EXPECT_EQ(first->get_touchPointID(), 7);
    EXPECT_TRUE(first->get_justPressed());
    EXPECT_EQ(first->screenX, 40);
    EXPECT_EQ(first->screenY, 30);
    EXPECT_EQ(touches().justStarted()->size(), 2u);

    move(7, 60, 30);
    frame();
    EXPECT_TRUE(first->get_pressed() && !first->get_justPressed());
    EXPECT_EQ(first->screenX, 60);

    up(7, 60, 30);
    frame();
    EXPECT_TRUE(first->get_justReleased());
    ASSERT_EQ(scene->swipes.size(), 1u);
    // The swipe takes the finger's id and runs from the press at 40 to the lift at 60, not from
    // the last move.
    EXPECT_EQ(scene->swipes[0]->ID, 7);
    EXPECT_EQ(scene->swipes[0]->startPosition->get_x(), 40);
    EXPECT_EQ(scene->swipes[0]->endPosition->get_x(), 60);
    // First step after the lift: just released. Second, here: released but still listed. Third:
    // taken off the list and kept for reuse. Code holding a touch beyond that may find it serving
    // another finger.
    frame();
    EXPECT_EQ(first->input->current, FlxInputState::RELEASED);
    EXPECT_EQ(touches().list.size(), 2u);
    frame();
    ASSERT_EQ(touches().list.size(), 1u);
    EXPECT_EQ(touches().getFirst()->get_touchPointID(), 8);
    EXPECT_EQ(touches().getByID(7), nullptr);
    ASSERT_EQ(touches()._inactiveTouches.size(), 1u);

    down(42, 10, 10);
    frame();
    EXPECT_EQ(touches().getByID(42), first);  // the retired object, with the new id
    EXPECT_EQ(scene->swipes.size(), 1u);
}

TEST_F(TouchTest, EventsForUnknownIdsAndAfterResetChangeNothing) {
    // Neither event has a preceding down, so no touch may be created for it.
    move(3, 10, 10);
    up(3, 10, 10);
    frame();
    EXPECT_TRUE(touches().list.empty());

    down(3, 10, 10);
    frame();
    auto t = touches().getByID(3);
    ASSERT_TRUE(t);
    // Regaining focus keeps active touches, while reset() drops them from the list and the id
    // cache and puts them with the inactive ones.
    touches().onFocus();
    EXPECT_EQ(touches().list.size(), 1u);
    touches().reset();
    EXPECT_TRUE(touches().list.empty());
    EXPECT_TRUE(touches()._touchesCache.empty());
    EXPECT_EQ(touches()._inactiveTouches.size(), 1u);
    // The finger was still down at the reset, so its late events now name an unknown id and must
    // not revive the touch.
    up(3, 10, 10);
    move(3, 20, 20);
    frame();
    EXPECT_TRUE(touches().list.empty());
    EXPECT_EQ(t->input->current, FlxInputState::RELEASED);
}

TEST_F(TouchTest, PressAndLiftBetweenStepsIsOnlyJustReleased) {
    down(5, 30, 30);
    // Both events are handled before the step, and the lift replaces the press. Mouse buttons
    // differ: they hold the release back for a step.
    up(5, 30, 30);
    frame();
    auto t = touches().getByID(5);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->get_justReleased());
    ASSERT_EQ(scene->swipes.size(), 1u);
    EXPECT_EQ(scene->swipes[0]->startPosition->get_x(), 0);  // a new touch's untouched values
    EXPECT_EQ(scene->swipes[0]->_startTimeInTicks, -1);

    // The three null entries show that a passed array is emptied before it is filled: the result
    // is the same array with one entry, not four.
    auto into = std::make_shared<std::vector<FlxTouchManager::TouchPtr>>(3, nullptr);
    EXPECT_EQ(touches().justReleased(into), into);
    EXPECT_EQ(into->size(), 1u);
    EXPECT_TRUE(touches().justStarted()->empty());

    // A finger put down again on its still-listed touch reuses it.
    down(5, 50, 50);
    frame();
    EXPECT_EQ(touches().getByID(5), t);
    EXPECT_EQ(touches().list.size(), 1u);
    EXPECT_TRUE(t->get_justPressed());
}

TEST_F(TouchTest, AFingerClicksAButton) {
    int clicks = 0;
    std::shared_ptr<ui::FlxButton> button;
    // SetUp has already started a game with an empty scene, which must go before one with a button
    // can start.
    TearDown();
    start([&](FlxState& s) {
        button = std::make_shared<ui::FlxButton>(20, 20, std::string("Go"), [&] { ++clicks; });
        s.add(button);
    });
    // The point (30, 25) lies within the button placed at (20, 20). Pressing only changes its
    // status; the click comes with the lift.
    down(1, 30, 25);
    frame();
    EXPECT_EQ(button->get_status(), ui::FlxTypedButtonBase::PRESSED);
    up(1, 30, 25);
    frame();
    EXPECT_EQ(clicks, 1);
}
