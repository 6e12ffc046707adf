#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/FlxObject.h"
#include "engine/math/FlxAngle.h"
#include "engine/math/FlxVelocity.h"

using flixel::FlxObject;
using flixel::math::FlxAngle;
using flixel::math::FlxVelocity;

// The object-taking helpers work on engine objects held by shared_ptr.
TEST(FlxObjectAiming, AccelerateAndMouseAngle) {
    auto object = std::make_shared<FlxObject>(0, 0, 10, 10);
    object->velocity->set(3, 3);
    FlxVelocity::accelerateFromAngle(object, M_PI / 2, 10, 50);
    EXPECT_EQ(object->velocity->get_x(), 0);
    EXPECT_EQ(object->acceleration->get_y(), 10);
    EXPECT_EQ(object->maxVelocity->get_y(), 50);
    std::shared_ptr<FlxObject> none;
    EXPECT_EQ(FlxAngle::angleBetweenMouse(none), 0);
    object->set_x(-10);  // the mouse is taken at (0, 0) before it exists
    EXPECT_NEAR(FlxAngle::angleBetweenMouse(object, true), 0, 1e-12);
}
