/*
 * Checks a mouse whose global screen position can be held in place while the real pointer moves
 * on. Motion goes in as native events, and a frame is stepped before anything is read. One flag
 * decides whether that frame overwrites the held position.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/addons/ui/FlxUIMouse.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "platform/app/NativeEvents.h"
#include "tests/support/HeadlessGame.h"

using flixel::FlxG;
using flixel::addons::ui::FlxUIMouse;

namespace {

class FlxUIMouseTest : public ::testing::Test, protected HeadlessGame {
protected:
    void SetUp() override {
        launch([](flixel::FlxState&) {}, 160, 120);
        step();
        // The new mouse takes over the cursor container of the one it replaces, so the game must
        // be launched first.
        mouse = std::make_shared<FlxUIMouse>(FlxG::mouse->cursorContainer);
        FlxG::set_mouse(mouse);
    }
    void TearDown() override {
        mouse = nullptr;
        close();
    }
    void moveTo(int x, int y) {
        platform::NativeEvents::pushMouseMotion(x, y);
        step();
    }

    std::shared_ptr<FlxUIMouse> mouse;
};

}  // namespace

TEST_F(FlxUIMouseTest, FollowsTheRealMouseWhileItsFlagIsSet) {
    ASSERT_EQ(FlxG::mouse, mouse);
    moveTo(50, 40);
    EXPECT_EQ(mouse->_globalScreenX, 50);
    EXPECT_EQ(mouse->_globalScreenY, 40);
    EXPECT_EQ(mouse->x, 50);
    EXPECT_EQ(mouse->screenY, 40);
}

TEST_F(FlxUIMouseTest, AHeldPositionSurvivesUntilTheFlagComesBack) {
    auto button = std::make_shared<flixel::FlxObject>(90, 70, 40, 20);
    moveTo(50, 40);
    // The flag is cleared before the position is set, otherwise the next frame would write the
    // real pointer's position over it.
    mouse->updateGlobalScreenPosition = false;
    mouse->setGlobalScreenPositionUnsafe(100, 80);
    for (int i = 0; i < 3; ++i) moveTo(10 + i, 12);
    EXPECT_EQ(mouse->_globalScreenX, 100);
    EXPECT_EQ(mouse->_globalScreenY, 80);
    // The frame's own positions follow the real mouse; what hover tests read stays held.
    EXPECT_EQ(mouse->x, 12);
    EXPECT_EQ(mouse->screenX, 12);
    EXPECT_EQ(mouse->y, 12);
    // The world position is derived from the held point: (100, 80) lies in the button, which spans
    // 90 to 130 by 70 to 90.
    auto world = mouse->getWorldPosition();
    EXPECT_EQ(world->get_x(), 100);
    EXPECT_EQ(world->get_y(), 80);
    EXPECT_TRUE(button->overlapsPoint(world));
    world->put();

    mouse->updateGlobalScreenPosition = true;
    moveTo(20, 22);
    EXPECT_EQ(mouse->_globalScreenX, 20);
    EXPECT_EQ(mouse->_globalScreenY, 22);
    world = mouse->getWorldPosition();
    EXPECT_EQ(world->get_x(), 20);
    EXPECT_FALSE(button->overlapsPoint(world));
    world->put();
}
