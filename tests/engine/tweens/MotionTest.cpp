/*
 * Checks the tweens that move an object along lines, circles, curves and paths of several points.
 * The length of a shape matters twice: it gives the duration when a speed is passed instead of a
 * time, and it shares the time among the segments of a path. Shapes of no length or with their
 * points in a row are tested because those divisions could yield NaN. A motion also makes its
 * object immovable from its creation and puts the earlier setting back when it ends, is cancelled
 * or fails to start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/FlxObject.h"
#include "engine/math/FlxPoint.h"
#include "engine/tweens/motion/CircularMotion.h"
#include "engine/tweens/motion/CubicMotion.h"
#include "engine/tweens/motion/LinearMotion.h"
#include "engine/tweens/motion/LinearPath.h"
#include "engine/tweens/motion/QuadMotion.h"
#include "engine/tweens/motion/QuadPath.h"

using flixel::FlxObject;
using flixel::math::FlxPoint;
using flixel::math::FlxPointPtr;
using flixel::tweens::FlxTween;
using flixel::tweens::TweenOptions;

namespace {

constexpr double kPi = 3.141592653589793;

// Pooled points for a path, handed back by the destructor.
struct Points {
    std::vector<FlxPointPtr> list;
    Points(std::initializer_list<std::pair<double, double>> xy) {
        for (auto [x, y] : xy) list.push_back(FlxPoint::get(x, y));
    }
    ~Points() {
        for (auto& p : list) p->put();
    }
};

}  // namespace

TEST_F(TweenTest, LinearMotionShowsThePreviousPointUntilTheEnd) {
    auto obj = std::make_shared<FlxObject>();
    auto t = FlxTween::linearMotion(obj, 0, 0, 100, 0, 1);
    // The object is placed at the point of the update before, so it trails the tween by one step.
    // The last update writes the end point to both, which is why the object goes from 50 to 100
    // and never shows 75.
    const std::vector<std::pair<double, double>> rows = {{0, 25}, {25, 50}, {50, 75}, {100, 100}};
    for (const auto& [objectX, tweenX] : rows) {
        step(0.25);
        EXPECT_DOUBLE_EQ(obj->x, objectX);
        EXPECT_DOUBLE_EQ(t->x, tweenX);
    }
}

TEST_F(TweenTest, MotionsBySpeed) {
    auto obj = std::make_shared<FlxObject>();
    // The false makes the number before it a speed: a 30 by 40 line is 50 long, and at 25 per
    // second it takes 2 s.
    auto line = FlxTween::linearMotion(obj, 0, 0, 30, 40, 25, false);
    EXPECT_EQ(line->get_distance(), 50);
    EXPECT_EQ(line->duration, 2);
    // The speed is a quarter of the circumference per second, hence 4 s for the full turn.
    auto circle = FlxTween::circularMotion(obj, 0, 0, 50, 0, true, 2 * kPi * 50 / 4, false);
    EXPECT_DOUBLE_EQ(circle->get_circumference(), 2 * kPi * 50);
    EXPECT_DOUBLE_EQ(circle->duration, 4);
    auto quad = FlxTween::quadMotion(obj, 0, 0, 50, 100, 100, 0, 10, false);
    EXPECT_NEAR(quad->duration, quad->get_distance() / 10, 1e-12);
    // The curve bends away from the straight line between its ends, which is 100 long, so it must
    // be longer than that.
    EXPECT_GT(quad->get_distance(), 100);
    // A line of no length given by speed takes no time, and ends at once.
    auto still = FlxTween::linearMotion(obj, 5, 5, 5, 5, 10, false);
    EXPECT_EQ(still->duration, 0);
    // Drops the motions made above, which share this object and would otherwise also write its x
    // and keep the manager's list from being empty.
    manager->clear();
    auto again = FlxTween::linearMotion(obj, 5, 5, 5, 5, 10, false);
    step(0.1);
    EXPECT_EQ(obj->x, 5);
    EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(TweenTest, StraightQuadraticCurvesHaveALength) {
    // The closed form breaks down when the control point lies on the line; the length is then
    // measured along the curve: here a straight run of 100 pixels.
    auto obj = std::make_shared<FlxObject>();
    auto mid = FlxTween::quadMotion(obj, 0, 0, 50, 0, 100, 0, 50, false);
    EXPECT_NEAR(mid->get_distance(), 100, 1e-6);
    EXPECT_NEAR(mid->duration, 2, 1e-6);
    // Doubling back: out to x = 100 (the turn, at t = 1/2) and back to 0.
    auto back = FlxTween::quadMotion(obj, 0, 0, 200, 0, 0, 0, 1, false);
    // Here x = 400t(1 - t), which peaks at 100, only half way to the control point at 200. That
    // makes 100 out and 100 back.
    EXPECT_NEAR(back->get_distance(), 200, 0.01);
    auto point = FlxTween::quadMotion(obj, 3, 3, 3, 3, 3, 3, 1, false);
    EXPECT_EQ(point->get_distance(), 0);
}

TEST_F(TweenTest, CurvePoints) {
    auto obj = std::make_shared<FlxObject>();
    auto quad = FlxTween::quadMotion(obj, 0, 0, 50, 100, 100, 0, 1);
    auto cubic = FlxTween::cubicMotion(obj, 0, 0, 0, 100, 100, 100, 100, 0, 1);
    step(0.5);
    // At t = 1/2 the quadratic weights are 1/4, 1/2, 1/4, so y = 100 / 2 = 50. The cubic weights
    // are 1/8, 3/8, 3/8, 1/8, so y = 2 * 3/8 * 100 = 75.
    EXPECT_DOUBLE_EQ(quad->x, 50);
    EXPECT_DOUBLE_EQ(quad->y, 50);
    EXPECT_DOUBLE_EQ(cubic->x, 50);
    EXPECT_DOUBLE_EQ(cubic->y, 75);
    step(0.5);
    // Both curves end at (100, 0), so the result does not depend on which of them wrote to the
    // object last.
    EXPECT_DOUBLE_EQ(obj->x, 100);
    EXPECT_DOUBLE_EQ(obj->y, 0);
}

TEST_F(TweenTest, CircularMotionStartsOnItsCircle) {
    auto obj = std::make_shared<FlxObject>();
    // With y growing downward, 90 degrees is straight above the center: (100, 100 - 50). The tween
    // has this position before any update.
    auto t = FlxTween::circularMotion(obj, 100, 100, 50, 90, true, 1);
    EXPECT_NEAR(t->x, 100, 1e-9);
    EXPECT_NEAR(t->y, 50, 1e-9);
    step(0.25);
    EXPECT_NEAR(obj->x, 100, 1e-9);  // placed at the start, not at the origin
    EXPECT_NEAR(obj->y, 50, 1e-9);
    EXPECT_NEAR(t->x, 150, 1e-9);  // a quarter turn clockwise
    EXPECT_NEAR(t->y, 100, 1e-9);
    step(0.75);
    EXPECT_NEAR(obj->x, 100, 1e-9);
    EXPECT_NEAR(obj->y, 50, 1e-9);
}

TEST_F(TweenTest, MotionKeepsTheObjectImmovableUntilItEnds) {
    auto movable = std::make_shared<FlxObject>();
    auto fixed = std::make_shared<FlxObject>();
    // Set before the motion starts, so that the motion has a true value to put back; clearing the
    // flag at the end would fail the last check.
    fixed->set_immovable(true);
    auto a = FlxTween::linearMotion(movable, 0, 0, 10, 0, 1);
    FlxTween::linearMotion(fixed, 0, 0, 10, 0, 1);
    EXPECT_TRUE(movable->immovable);
    const std::string x = "x", y = "y", angle = "angle";
    EXPECT_TRUE(a->isTweenOf(movable));
    EXPECT_TRUE(a->isTweenOf(movable, &x));
    EXPECT_TRUE(a->isTweenOf(movable, &y));
    // A motion counts as a tween of x and y only, so cancelling by another field name leaves it
    // alone.
    EXPECT_FALSE(a->isTweenOf(movable, &angle));
    FlxTween::cancelTweensOf(movable);
    EXPECT_FALSE(movable->immovable);
    step(1);
    EXPECT_TRUE(fixed->immovable);
}

TEST_F(TweenTest, ZeroLengthLineWithADelayEndsInsideTheDelay) {
    auto obj = std::make_shared<FlxObject>();
    TweenOptions o;
    o.startDelay = 2;
    auto t = FlxTween::linearMotion(obj, 0, 0, 0, 0, 1, true, o);
    step(0.5);
    EXPECT_FALSE(t->finished);
    int completes = 0;
    // Attached after the first update, so only a completion in the second one is counted.
    t->onComplete = [&](FlxTween&) { ++completes; };
    step(0.5);  // the clock reaches the duration while the delay still runs
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, LinearPathAtAnEvenPace) {
    auto obj = std::make_shared<FlxObject>();
    Points pts{{0, 0}, {100, 0}, {100, 50}};
    auto t = FlxTween::linearPath(obj, pts.list, 1.5);
    EXPECT_EQ(t->distance, 150);
    ASSERT_EQ(t->_pointT.size(), 3u);
    // Each entry is the share of the whole length covered on reaching that point: 100 / 150.
    EXPECT_DOUBLE_EQ(t->_pointT[1], 2.0 / 3);
    step(0.75);
    // At 1.5 s for 150 pixels the pace is 100 per second, so 0.75 s gives 75. Unlike a
    // LinearMotion, the object is already at the new point after the first update.
    EXPECT_DOUBLE_EQ(obj->x, 75);
    EXPECT_DOUBLE_EQ(obj->y, 0);
    step(0.5);
    EXPECT_NEAR(obj->x, 100, 1e-9);
    // After 1.25 s 125 pixels are covered: 100 along the first segment and 25 down the second.
    EXPECT_NEAR(obj->y, 25, 1e-9);

    auto bySpeed = FlxTween::linearPath(obj, pts.list, 100, false);
    EXPECT_EQ(bySpeed->duration, 1.5);
    EXPECT_EQ(bySpeed->_speed, 100);
    // An index past the end gives the last point, while a negative one gives null.
    EXPECT_EQ(bySpeed->getPoint(5)->get_x(), 100);
    EXPECT_EQ(bySpeed->getPoint(5)->get_y(), 50);
    EXPECT_EQ(bySpeed->getPoint(-1), nullptr);
}

TEST_F(TweenTest, LinearPathBackward) {
    auto obj = std::make_shared<FlxObject>();
    Points pts{{0, 0}, {100, 0}, {100, 50}};
    TweenOptions o;
    o.type = FlxTween::PERSIST | FlxTween::BACKWARD;
    auto t = FlxTween::linearPath(obj, pts.list, 1, true, o);
    // A backward path starts its search at the last point, because its scale runs from 1 down to
    // 0.
    EXPECT_EQ(t->_index, 2);
    step(0.1);  // scale 0.9
    EXPECT_DOUBLE_EQ(obj->x, 100);
    // 0.9 of 150 is 135 pixels from the first point, which is 35 past the corner at (100, 0).
    EXPECT_NEAR(obj->y, 35, 1e-9);
    step(0.9);
    EXPECT_EQ(obj->x, 0);
    EXPECT_EQ(obj->y, 0);
}

TEST_F(TweenTest, BackwardPathsWithAStartDelayStayOnTheirSegment) {
    auto obj = std::make_shared<FlxObject>();
    Points line{{0, 0}, {100, 0}, {100, 50}};
    // Five points make two curves that share the point (100, 0). They are mirror images of equal
    // length, so each gets half of the time.
    Points curve{{0, 0}, {50, 100}, {100, 0}, {150, -100}, {200, 0}};
    TweenOptions o;
    o.type = FlxTween::PERSIST | FlxTween::BACKWARD;
    o.startDelay = 1;
    auto lp = FlxTween::linearPath(obj, line.list, 1, true, o);
    auto qp = FlxTween::quadPath(std::make_shared<FlxObject>(), curve.list, 1, true, o);
    step(0.5, 2);  // the delay runs out
    step(0.1);     // scale 0.9: near the end points
    EXPECT_NEAR(lp->x, 100, 1e-9);
    EXPECT_NEAR(lp->y, 35, 1e-9);
    // Scale 0.9 is (0.9 - 0.5) / 0.5 = 0.8 of the second curve: x = 100 + 100 * 0.8 = 180 and y =
    // 2 * 0.8 * 0.2 * -100 = -32.
    EXPECT_NEAR(qp->x, 180, 1e-9);  // on the second curve (half the path), 20% of the way back
    EXPECT_NEAR(qp->y, -32, 1e-9);
}

TEST_F(TweenTest, QuadPathCurvesShareTimeByLength) {
    auto obj = std::make_shared<FlxObject>();
    Points one{{0, 0}, {50, 100}, {100, 0}};
    auto t = FlxTween::quadPath(obj, one.list, 1);
    // One entry more than there are curves: the first is 0 and the last is 1, with the joints in
    // between.
    EXPECT_EQ(t->_curveT, (std::vector<double>{0, 1}));
    step(0.5);
    EXPECT_DOUBLE_EQ(t->x, 50);
    EXPECT_DOUBLE_EQ(t->y, 50);

    // The second curve is the first scaled by two: twice as long, two thirds of the time.
    Points two{{0, 0}, {50, 100}, {100, 0}, {200, 200}, {300, 0}};
    auto u = FlxTween::quadPath(obj, two.list, 3);
    ASSERT_EQ(u->_curveT.size(), 3u);
    EXPECT_NEAR(u->_curveT[1], 1.0 / 3, 1e-12);
    EXPECT_NEAR(u->_curveD[1], 2 * u->_curveD[0], 1e-9);
    manager->clear();
    auto w = FlxTween::quadPath(obj, two.list, 3);
    // The first curve has a third of the 3 s, so after 1 s the tween stands on the joint at (100,
    // 0).
    step(1);
    EXPECT_NEAR(w->x, 100, 1e-9);
    EXPECT_NEAR(w->y, 0, 1e-9);
}

TEST_F(TweenTest, PathsWithoutLengthDoNotProduceNaN) {
    auto obj = std::make_shared<FlxObject>(1, 1);
    // The total length is 0, so a share of it worked out by plain division would be 0 / 0.
    Points same{{7, 7}, {7, 7}, {7, 7}};
    auto lp = FlxTween::linearPath(obj, same.list, 1);
    auto qp = FlxTween::quadPath(obj, same.list, 1);
    Points straight{{0, 0}, {50, 0}, {100, 0}};
    auto sq = FlxTween::quadPath(obj, straight.list, 10, false);
    EXPECT_NEAR(sq->duration, 10, 1e-6);
    step(0.5);
    EXPECT_EQ(lp->x, 7);
    EXPECT_EQ(qp->y, 7);
    // The control point is in the middle, so x grows evenly: 0.5 s at 10 per second is 5.
    EXPECT_NEAR(sq->x, 5, 1e-6);
    EXPECT_FALSE(std::isnan(obj->x));
}

TEST_F(TweenTest, PathErrors) {
    auto obj = std::make_shared<FlxObject>();
    Points two{{0, 0}, {1, 1}};
    Points four{{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    EXPECT_EQ(errorOf([&] { FlxTween::linearPath(obj, {}, 1); }),
              "A LinearPath must have at least 2 points to operate.");
    // The first curve needs three points and each further one adds two, which is why even counts
    // are refused.
    EXPECT_EQ(errorOf([&] { FlxTween::quadPath(obj, two.list, 1); }),
              "A QuadPath must have at least 3 points to operate and number of points must be a odd.");
    EXPECT_EQ(errorOf([&] { FlxTween::quadPath(obj, four.list, 1); }),
              "A QuadPath must have at least 3 points to operate and number of points must be a odd.");
    EXPECT_EQ(errorOf([] { flixel::tweens::motion::LinearPath().getPoint(); }),
              "No points have been added to the path yet.");
    EXPECT_EQ(errorOf([] { flixel::tweens::motion::QuadPath().getPoint(); }),
              "No points have been added to the path yet.");
    EXPECT_TRUE(manager->_tweens.empty());
    EXPECT_FALSE(obj->immovable);  // a path that could not start gives its object back
}

TEST_F(TweenTest, CancellingAPathRestoresImmovable) {
    auto obj = std::make_shared<FlxObject>();
    Points pts{{0, 0}, {10, 0}};
    auto t = FlxTween::linearPath(obj, pts.list, 1);
    // The flag is set as soon as the path is made, before any update, so a cancel at this stage
    // already has something to undo.
    EXPECT_TRUE(obj->immovable);
    t->cancel();
    EXPECT_FALSE(obj->immovable);
}
