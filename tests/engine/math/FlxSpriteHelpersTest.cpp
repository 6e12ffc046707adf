/*
 * Runs the distance, angle and velocity helpers on small local structs, which works because the
 * helpers need only the members they touch, not a particular class. Sprites are measured from
 * their pivot, which is position plus origin. Arguments may be references, plain pointers or
 * shared pointers, and weak target points go back to the pool. Several expected values depend on
 * distances being truncated to whole numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/math/FlxAngle.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxVelocity.h"

using flixel::math::FlxAngle;
using flixel::math::FlxMath;
using flixel::math::FlxPoint;
using flixel::math::FlxPointPtr;
using flixel::math::FlxVelocity;

namespace {
// The members of a sprite that the pivot helpers read and write.
struct Sprite {
    double x = 0, y = 0;
    FlxPointPtr origin = FlxPoint::get();
    FlxPointPtr velocity = FlxPoint::get();
    FlxPointPtr acceleration = FlxPoint::get();
    // A high limit to start from, so a test can see the helpers lower it.
    FlxPointPtr maxVelocity = FlxPoint::get(10000, 10000);
    int32_t facing = 0x0010;
    FlxPointPtr getScreenPosition() const { return FlxPoint::get(x, y); }
};
struct Touch {
    int32_t screenX = 0, screenY = 0;
};
}  // namespace

TEST(SpriteHelpers, DistancesUsePivots) {
    auto a = std::make_shared<Sprite>();
    a->origin->set(5, 5);  // pivot (5, 5)
    Sprite b;
    b.x = 8;
    b.y = 9;  // pivot (8, 9): 5 away
    EXPECT_EQ(FlxMath::distanceBetween(a, b), 5);
    // The limit itself is outside by default; the extra true includes it.
    EXPECT_FALSE(FlxMath::isDistanceWithin(a, b, 5));
    EXPECT_TRUE(FlxMath::isDistanceWithin(a, b, 5, true));
    EXPECT_TRUE(FlxMath::isDistanceWithin(a, b, -5.1));  // squared, so the sign is lost

    // The pivot is (5, 5), so the real distance is 10.9.
    auto weak = FlxPoint::weak(5, 15.9);
    EXPECT_EQ(FlxMath::distanceToPoint(a, weak), 10);  // truncated
    EXPECT_TRUE(weak->_inPool);
    auto strong = FlxPoint::get(5, 15);
    EXPECT_TRUE(FlxMath::isDistanceToPointWithin(*a, strong, 10, true));
    EXPECT_FALSE(strong->_inPool);

    Touch t{8, 9};
    EXPECT_EQ(FlxMath::distanceToTouch(a, t), 5);
    EXPECT_TRUE(FlxMath::isDistanceToTouchWithin(a, &t, 5.01));
    EXPECT_TRUE(FlxMath::mouseInFlxRect(true));
}

TEST(SpriteHelpers, AnglesFromPivots) {
    Sprite a, b;
    // Coinciding pivots give angle 0.
    EXPECT_EQ(FlxAngle::angleBetween(a, b), 0);
    b.x = 0;
    b.y = 10;
    // The final true asks for degrees. Positive y points down, so a target below is at 90 and one
    // above at -90.
    EXPECT_EQ(FlxAngle::angleBetween(a, b, true), 90);
    auto weak = FlxPoint::weak(-1, 0);
    EXPECT_EQ(FlxAngle::angleBetweenPoint(a, weak, true), 180);
    EXPECT_TRUE(weak->_inPool);
    EXPECT_EQ(FlxAngle::angleBetweenTouch(a, Touch{0, -3}, true), -90);
    std::shared_ptr<Sprite> none;
    // A null sprite yields 0 instead of being dereferenced.
    EXPECT_EQ(FlxAngle::angleBetweenMouse(none), 0);
}

TEST(SpriteHelpers, MoveTowardsWithATimeLimit) {
    Sprite source, dest;
    dest.x = 100;
    // A time limit in milliseconds replaces the speed: 100 pixels in 500 ms is 200 per second, and
    // the 60 is ignored.
    FlxVelocity::moveTowardsObject(source, dest, 60, 500);
    EXPECT_EQ(source.velocity->get_x(), 200);
    EXPECT_EQ(source.velocity->get_y(), 0);
    // The distance is cut to 99 first, hence 198 and not 199.8.
    dest.x = 99.9;
    FlxVelocity::moveTowardsObject(source, dest, 60, 500);
    EXPECT_EQ(source.velocity->get_x(), 198);
    FlxVelocity::moveTowardsObject(source, dest);
    EXPECT_EQ(source.velocity->get_x(), 60);

    auto target = FlxPoint::weak(0, 50);
    // Read while the target is out of the pool. A rise of one then shows that it was put back and
    // that the helper kept no temporary point.
    int before = FlxPoint::get_pool().get_length();
    FlxVelocity::moveTowardsPoint(source, target, 60, 1000);
    EXPECT_TRUE(target->_inPool);
    EXPECT_NEAR(source.velocity->get_y(), 50, 1e-12);
    EXPECT_EQ(FlxPoint::get_pool().get_length(), before + 1);  // returned exactly once
}

TEST(SpriteHelpers, AccelerateTowardsAPoint) {
    Sprite s;
    s.velocity->set(5, 5);
    int before = FlxPoint::get_pool().get_length();
    auto target = FlxPoint::weak(0, 10);
    FlxVelocity::accelerateTowardsPoint(s, target, 20, 30);
    EXPECT_EQ(FlxPoint::get_pool().get_length(), before + 1);
    // The old velocity (5, 5) is cleared before the sprite accelerates.
    EXPECT_EQ(s.velocity->get_x(), 0);
    EXPECT_EQ(s.velocity->get_y(), 0);
    // The cosine of a right angle is not exactly zero in floating point, so x is only near 0.
    EXPECT_NEAR(s.acceleration->get_x(), 0, 1e-14);
    EXPECT_EQ(s.acceleration->get_y(), 20);
    EXPECT_GE(s.maxVelocity->get_x(), 0);
    EXPECT_EQ(s.maxVelocity->get_y(), 30);

    // Towards the left the acceleration is negative, but the speed limit stays positive.
    FlxVelocity::accelerateFromAngle(s, M_PI, 10, 10, false);
    EXPECT_EQ(s.acceleration->get_x(), -10);
    EXPECT_EQ(s.maxVelocity->get_x(), 10);
}

TEST(SpriteHelpers, VelocityFromFacing) {
    Sprite s;
    s.facing = 0x1000;
    auto v = FlxVelocity::velocityFromFacing(s, 10);
    // 10 times the cosine of half pi leaves about 6.1e-16, and this remainder is kept, not forced
    // to zero.
    EXPECT_NE(v->get_x(), 0);
    EXPECT_NEAR(v->get_x(), 6.1e-16, 0.1e-16);
    EXPECT_EQ(v->get_y(), 10);
}
