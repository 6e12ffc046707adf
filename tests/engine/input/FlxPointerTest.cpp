/*
 * Places a pointer at raw coordinates and checks the positions derived from them and the objects
 * it overlaps. Raw coordinates become screen positions through a camera's zoom, and world
 * positions by adding its scroll. updatePositions caches the results for FlxG::camera, while the
 * get methods compute afresh. The camera and the scale mode are globals, so the fixture sets both
 * before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/group/FlxGroup.h"
#include "engine/input/FlxPointer.h"
#include "engine/system/scaleModes/BaseScaleMode.h"

using flixel::FlxCamera;
using flixel::FlxG;
using flixel::FlxObject;
using flixel::input::FlxPointer;
using flixel::math::FlxPoint;

namespace {

class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = std::make_shared<FlxCamera>(0, 0, 1280, 720, 1);
        FlxG::camera = camera;
        FlxG::scaleMode->scale->set(1, 1);
    }
    void TearDown() override { FlxG::camera = nullptr; }

    // Writes the raw fields directly, past the scale division in setGlobalScreenPositionUnsafe.
    // The cached x, y, screenX and screenY change only with the updatePositions call.
    void at(int32_t gx, int32_t gy) {
        pointer._globalScreenX = gx;
        pointer._globalScreenY = gy;
        pointer.updatePositions();
    }

    std::shared_ptr<FlxCamera> camera;
    FlxPointer pointer;
};

}  // namespace

TEST_F(PointerTest, PositionsAtInitialZoom) {
    // At zoom 1 the term (1 - 1) * 640 vanishes and the scroll is zero, so raw, screen and world
    // positions agree.
    at(100, 50);
    EXPECT_EQ(pointer.x, 100);
    EXPECT_EQ(pointer.y, 50);
    EXPECT_EQ(pointer.screenX, 100);
    EXPECT_EQ(pointer.screenY, 50);
    auto p = pointer.getWorldPosition();
    EXPECT_DOUBLE_EQ(p->get_x(), 100);
    EXPECT_DOUBLE_EQ(p->get_y(), 50);
    p->put();
    EXPECT_EQ(pointer.toString(), "(x: 100 | y: 50)");
}

TEST_F(PointerTest, ZoomedScrolledAndOffsetCamera) {
    camera->zoom = 2;
    camera->scroll->set(30, -10);
    at(100, 50);
    // ((2 - 1) * 640 + 100) / 2 and ((2 - 1) * 360 + 50) / 2
    EXPECT_EQ(pointer.screenX, 370);
    EXPECT_EQ(pointer.screenY, 205);
    // World is screen plus scroll: 370 + 30 = 400 and 205 - 10 = 195.
    EXPECT_EQ(pointer.x, 400);
    EXPECT_EQ(pointer.y, 195);

    // Another camera, moved on the game area, seen from the same pointer.
    auto other = std::make_shared<FlxCamera>(40, 20, 200, 100, 1);
    other->viewOffsetX = 5;
    other->viewOffsetY = 7;
    auto result = FlxPoint::get();
    // A point passed in is filled and returned itself, so there is only one to put back.
    EXPECT_EQ(pointer.getScreenPosition(other, result), result);
    // At zoom 1 only the camera's place counts: 100 - 40 = 60 and 50 - 20 = 30.
    EXPECT_DOUBLE_EQ(result->get_x(), 60);
    EXPECT_DOUBLE_EQ(result->get_y(), 30);
    pointer.getPositionInCameraView(other, result);
    // The view offset is added to the screen position: 60 + 5 = 65 and 30 + 7 = 37.
    EXPECT_DOUBLE_EQ(result->get_x(), 65);
    EXPECT_DOUBLE_EQ(result->get_y(), 37);
    result->put();

    // The caches keep the old scroll until the next refresh; the queries see it at once.
    camera->scroll->set(0, 0);
    EXPECT_EQ(pointer.x, 400);
    auto world = pointer.getWorldPosition();
    EXPECT_DOUBLE_EQ(world->get_x(), 370);
    world->put();
}

TEST_F(PointerTest, GlobalPositionDropsTheScaleAndTruncatesTowardZero) {
    FlxG::scaleMode->scale->set(2, 2);
    pointer.setGlobalScreenPositionUnsafe(101, 51);
    // 101 / 2 = 50.5 becomes 50, and 51 / 2 = 25.5 becomes 25.
    EXPECT_EQ(pointer._globalScreenX, 50);
    EXPECT_EQ(pointer._globalScreenY, 25);
    pointer.setGlobalScreenPositionUnsafe(-1, -3.5);
    // -0.5 becomes 0 and -1.75 becomes -1; rounding down would give -1 and -2.
    EXPECT_EQ(pointer._globalScreenX, 0);
    EXPECT_EQ(pointer._globalScreenY, -1);
    FlxG::scaleMode->scale->set(1, 1);
}

TEST_F(PointerTest, OverlapsObjectsAndNestedGroups) {
    auto group = std::make_shared<flixel::group::FlxTypedGroup<flixel::FlxBasic>>();
    auto miss = std::make_shared<FlxObject>(0, 0, 10, 10);
    auto inner = std::make_shared<flixel::group::FlxTypedGroup<FlxObject>>();
    auto hit = std::make_shared<FlxObject>(95, 45, 10, 10);
    group->add(miss);
    // The hit sits one group deeper, so overlaps has to descend through inner to find it.
    group->add(inner);
    inner->add(hit);
    at(100, 50);
    EXPECT_TRUE(pointer.overlaps(hit));
    EXPECT_FALSE(pointer.overlaps(miss));
    EXPECT_TRUE(pointer.overlaps(group));
    // A member whose exists flag is off no longer counts for the group, though its box still
    // covers the point.
    hit->exists = false;
    EXPECT_FALSE(pointer.overlaps(group));
    // An empty group, null and a basic without a box all answer false.
    EXPECT_FALSE(pointer.overlaps(std::make_shared<flixel::group::FlxTypedGroup<FlxObject>>()));
    EXPECT_FALSE(pointer.overlaps(nullptr));
    EXPECT_FALSE(pointer.overlaps(std::make_shared<flixel::FlxBasic>()));

    // Another camera decides the screen space, while the position stays FlxG::camera's world one:
    // (100, 50) less that camera's scroll meets a screen-fixed object at 50.
    auto scrolled = std::make_shared<FlxCamera>(0, 0, 1280, 720, 1);
    scrolled->scroll->set(50, 0);
    auto fixed = std::make_shared<FlxObject>(45, 45, 10, 10);
    // With a zero scroll factor the object stays at 45 to 55 on screen whatever the camera's
    // scroll.
    fixed->scrollFactor->set(0, 0);
    EXPECT_TRUE(pointer.overlaps(fixed, scrolled));
    // FlxG::camera has no scroll, so the pointer stays at 100, outside 45 to 55.
    EXPECT_FALSE(pointer.overlaps(fixed));
}
