#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/core/VirtualTableReads.h"
#include "engine/math/FlxCallbackPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/math/FlxVelocity.h"
#include "engine/util/FlxAxes.h"

using flixel::FlxObject;
using flixel::math::FlxPoint;

namespace {
std::shared_ptr<FlxObject> box(double x, double y, double w, double h) {
    return std::make_shared<FlxObject>(x, y, w, h);
}
}  // namespace

TEST(FlxObject, NewObjectDefaults) {
    auto o = box(10, 20, 30, 40);
    EXPECT_EQ(o->last->get_x(), 10);
    EXPECT_EQ(o->last->get_y(), 20);
    EXPECT_EQ(o->scrollFactor->get_x(), 1);
    EXPECT_EQ(o->maxVelocity->get_x(), 10000);
    EXPECT_EQ(o->maxVelocity->get_y(), 10000);
    EXPECT_EQ(o->allowCollisions, 0x1111);
    EXPECT_EQ(o->mass, 1);
    EXPECT_EQ(o->health, 1);
    EXPECT_EQ(o->maxAngular, 10000);
    EXPECT_EQ(o->flixelType, 1);
    EXPECT_EQ(o->get_width(), 30);
    EXPECT_EQ(o->toString(), "(x: 10 | y: 20 | w: 30 | h: 40 | visible: true | velocity: (x: 0 | y: 0))");
}

TEST(FlxObject, HalfStepIntegrationMovesByHalfATSquared) {
    auto o = box(0, 0, 1, 1);
    o->acceleration->set(100, -50);
    o->update(0.5);
    EXPECT_DOUBLE_EQ(o->velocity->get_x(), 50);
    EXPECT_DOUBLE_EQ(o->x, 12.5);
    EXPECT_DOUBLE_EQ(o->velocity->get_y(), -25);
    EXPECT_DOUBLE_EQ(o->y, -6.25);
    o->angularAcceleration = 40;
    o->update(0.5);
    EXPECT_DOUBLE_EQ(o->angle, 5);
    EXPECT_DOUBLE_EQ(o->last->get_x(), 12.5);

    // Not moving still rolls the touching flags and the last position.
    auto still = box(3, 4, 1, 1);
    still->set_moves(false);
    still->velocity->set(100, 100);
    still->touching = FlxObject::DOWN;
    still->x = 7;
    still->update(1);
    EXPECT_EQ(still->x, 7);
    EXPECT_EQ(still->last->get_x(), 7);
    EXPECT_EQ(still->touching, FlxObject::NONE);
    EXPECT_EQ(still->wasTouching, FlxObject::DOWN);
}

namespace {
// The half-step of one axis, written out: position and velocity after one update.
struct Step {
    double position, velocity;
};
Step halfStep(double position, double v, double a, double drag, double max, double elapsed) {
    const double delta = (flixel::math::FlxVelocity::computeVelocity(v, a, drag, max, elapsed) - v) * 0.5;
    v += delta;
    position += v * elapsed;
    return {position, v + delta};
}
bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}
}  // namespace

namespace {
// An object whose position setters are its own: the motion step must call them, once per axis.
class WatchedObject : public FlxObject {
public:
    using FlxObject::FlxObject;
    int xCalls = 0, yCalls = 0;
    double set_x(double value) override {
        ++xCalls;
        return FlxObject::set_x(value);
    }
    double set_y(double value) override {
        ++yCalls;
        return FlxObject::set_y(value);
    }
};
}  // namespace

// Every axis, the turn included, lands on the bits of the written-out step: a shortcut for
// velocities that keep their value must not change a sign of zero, a clamp or a NaN. An object
// with setters of its own gets the same values through them.
TEST(FlxObject, MotionStepMatchesTheHalfStepBitForBit) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case {
        double v, a, drag, max;
    };
    const Case cases[] = {
        {120, 0, 0, 10000}, {-75.5, 0, 0, 10000}, {0.0, 0, 0, 10000},       {-0.0, 0, 0, 10000},
        {300, 0, 0, 200},   {-300, 0, 0, 200},    {1e300, 0, 0, 0},         {inf, 0, 0, 0},
        {-inf, 0, 0, 10},   {50, 0, 0, nan},      {50, 0, 0, -20},          {40, 0, 30, 10000},
        {40, 10, 0, 10000}, {nan, 0, 0, 10000},   {120, -0.0, -0.0, 10000}, {inf, 0, 0, inf},
        {-0.0, 0, 0, 0},
    };
    const double dt = 1.0 / 60;
    // Both roads: the virtual-table read (where the compiler has it) and the plain virtual calls.
    for (const bool reads : {true, false})
        for (const Case& c : cases) {
            const flixel::virtualTableReads::SetTo scope(reads);
            for (bool watched : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << (reads ? "reads " : "calls ") << "v " << c.v << " a " << c.a << " drag "
                             << c.drag << " max " << c.max << (watched ? " watched" : ""));
                auto o = watched ? std::make_shared<WatchedObject>(3.25, -7.5, 1, 1) : box(3.25, -7.5, 1, 1);
                o->angle = 10;
                // The other axis moves, so no case is skipped as an object at rest.
                o->velocity->set(c.v, 1);
                o->acceleration->set(c.a, 0);
                o->drag->set(c.drag, 0);
                o->maxVelocity->set(c.max, 10000);
                o->angularVelocity = c.v;
                o->angularAcceleration = c.a;
                o->angularDrag = c.drag;
                o->maxAngular = c.max;
                const Step x = halfStep(3.25, c.v, c.a, c.drag, c.max, dt);
                const Step turn = halfStep(10, c.v, c.a, c.drag, c.max, dt);
                o->update(dt);
                EXPECT_TRUE(sameBits(o->x, x.position)) << o->x << " vs " << x.position;
                EXPECT_TRUE(sameBits(o->velocity->get_x(), x.velocity))
                    << o->velocity->get_x() << " vs " << x.velocity;
                EXPECT_TRUE(sameBits(o->angle, turn.position)) << o->angle << " vs " << turn.position;
                EXPECT_TRUE(sameBits(o->angularVelocity, turn.velocity))
                    << o->angularVelocity << " vs " << turn.velocity;
                if (auto* w = dynamic_cast<WatchedObject*>(o.get())) {
                    EXPECT_EQ(w->xCalls, 1);
                    EXPECT_EQ(w->yCalls, 1);
                }
            }
        }

    // A velocity point that watches its writes sees both half-step writes of each axis, even
    // when the value stays the same.
    auto o = box(0, 0, 1, 1);
    int xWrites = 0, yWrites = 0;
    o->velocity = std::make_shared<flixel::math::FlxCallbackPoint>([&](FlxPoint&) { ++xWrites; },
                                                                   [&](FlxPoint&) { ++yWrites; });
    o->velocity->set_x(10);
    o->velocity->set_y(-4);
    xWrites = yWrites = 0;
    o->update(0.5);
    EXPECT_EQ(xWrites, 2);
    EXPECT_EQ(yWrites, 2);
    EXPECT_EQ(o->x, 5);
    EXPECT_EQ(o->y, -2);
}

TEST(FlxObject, OverlapEdgesAreExclusive) {
    auto a = box(0, 0, 10, 10);
    EXPECT_TRUE(a->overlapsPoint(FlxPoint::get(0, 0)));
    EXPECT_FALSE(a->overlapsPoint(FlxPoint::get(10, 5)));
    EXPECT_FALSE(a->overlapsPoint(FlxPoint::get(5, 10)));
    EXPECT_FALSE(a->overlaps(box(10, 0, 5, 5)));
    EXPECT_TRUE(a->overlaps(box(9.5, 0, 5, 5)));
    EXPECT_EQ(a->overlapsAt(0, 0, box(9.5, 0, 5, 5)), a->overlaps(box(9.5, 0, 5, 5)));
    EXPECT_TRUE(a->overlapsAt(20, 20, box(25, 25, 5, 5)));

    // A weak point is returned after the test.
    auto weakPoint = FlxPoint::weak(1, 1);
    a->overlapsPoint(weakPoint);
    EXPECT_TRUE(weakPoint->_inPool);
}

TEST(FlxObject, ScreenSpaceOverlapUsesTheGivenPosition) {
    flixel::FlxG::width = 100;
    flixel::FlxG::height = 100;
    auto camera = std::make_shared<flixel::FlxCamera>(0, 0, 100, 100);
    camera->scroll->set(50, 0);
    auto a = box(0, 0, 10, 10);
    auto fixed = box(30, 0, 10, 10);
    fixed->scrollFactor->set(0, 0);  // fixed on screen at 30
    EXPECT_FALSE(a->overlaps(fixed, true, camera));
    // At x 75 the object is on screen at 25, overlapping the fixed one.
    EXPECT_TRUE(a->overlapsAt(75, 0, fixed, true, camera));
    EXPECT_FALSE(a->overlapsAt(0, 0, fixed, true, camera));
}

TEST(FlxObject, ScreenPositionFloorsWhenPixelPerfect) {
    auto camera = std::make_shared<flixel::FlxCamera>(0, 0, 100, 100);
    auto o = box(10.7, -3.2, 1, 1);
    o->pixelPerfectPosition = true;
    auto p = o->getScreenPosition(nullptr, camera);
    EXPECT_EQ(p->get_x(), 10);
    EXPECT_EQ(p->get_y(), -4);
    p->put();
}

TEST(FlxObject, HurtTouchingSolidAndCentre) {
    auto o = box(0, 0, 100, 20);
    o->hurt(1);
    EXPECT_FALSE(o->alive);
    EXPECT_FALSE(o->exists);
    o->reset(5, 6);
    EXPECT_TRUE(o->exists);
    EXPECT_EQ(o->last->get_x(), 5);

    o->touching = FlxObject::DOWN;
    EXPECT_TRUE(o->justTouched(FlxObject::FLOOR));
    o->wasTouching = FlxObject::DOWN;
    EXPECT_FALSE(o->justTouched(FlxObject::FLOOR));
    EXPECT_TRUE(o->isTouching(FlxObject::FLOOR));

    o->set_allowCollisions(FlxObject::LEFT);
    EXPECT_TRUE(o->get_solid());
    o->set_solid(false);
    EXPECT_EQ(o->allowCollisions, 0);

    flixel::FlxG::width = 1280;
    flixel::FlxG::height = 720;
    o->screenCenter(flixel::util::FlxAxes::X);
    EXPECT_EQ(o->x, 590);
    EXPECT_EQ(o->y, 6);
    o->screenCenter();
    EXPECT_EQ(o->y, 350);
}

// Separation: objects start at `last`, then move to their position, then separate.
struct SepCase {
    const char* name;
    double x1, last1, w1, v1, m1, e1;
    bool imm1;
    double x2, last2, w2, v2, m2, e2;
    bool imm2;
    bool separated;
    double endX1, endX2, endV1, endV2;
};

class Separation : public ::testing::TestWithParam<SepCase> {};

TEST_P(Separation, HorizontalTable) {
    const SepCase& c = GetParam();
    auto a = box(c.last1, 0, c.w1, 10);
    auto b = box(c.last2, 0, c.w2, 10);
    a->x = c.x1;
    b->x = c.x2;
    a->velocity->set_x(c.v1);
    b->velocity->set_x(c.v2);
    a->mass = c.m1;
    b->mass = c.m2;
    a->elasticity = c.e1;
    b->elasticity = c.e2;
    a->immovable = c.imm1;
    b->immovable = c.imm2;
    EXPECT_EQ(FlxObject::separate(a.get(), b.get()), c.separated) << c.name;
    EXPECT_DOUBLE_EQ(a->x, c.endX1) << c.name;
    EXPECT_DOUBLE_EQ(b->x, c.endX2) << c.name;
    EXPECT_NEAR(a->velocity->get_x(), c.endV1, 1e-9) << c.name;
    EXPECT_NEAR(b->velocity->get_x(), c.endV2, 1e-9) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    FlxObject, Separation,
    ::testing::Values(
        // moved 3 right, overlaps by 7 <= 3 + 0 + 4: pushed back whole
        SepCase{"pushed", 3, 0, 10, 0, 1, 0, false, 6, 6, 10, 0, 1, 0, true, true, -4, 6, 0, 0},
        // overlap 8 > 7: taken as interlocked, not separated
        SepCase{"interlocked", 3, 0, 11, 0, 1, 0, false, 6, 6, 10, 0, 1, 0, true, false, 3, 6, 0, 0},
        // both at rest: never separated
        SepCase{"rest", 0, 0, 10, 0, 1, 0, false, 5, 5, 10, 0, 1, 0, false, false, 0, 5, 0, 0},
        // head-on, equal masses, inelastic: both stop, each moved back by half
        SepCase{"headon", 2, 0, 10, 100, 1, 0, false, 10, 12, 10, -100, 1, 0, false, true, 1, 11, 0, 0},
        // elastic: velocities exchanged
        SepCase{"elastic", 2, 0, 10, 100, 1, 1, false, 10, 12, 10, -100, 1, 1, false, true, 1, 11, -100, 100},
        // mass 4 at 10 into a resting mass 1: both at 10
        SepCase{"heavy", 2, 0, 10, 10, 4, 0, false, 11, 11, 10, 0, 1, 0, false, true, 1.5, 11.5, 10, 10},
        // masses swapped: both at 2.5
        SepCase{"light", 2, 0, 10, 10, 1, 0, false, 11, 11, 10, 0, 4, 0, false, true, 1.5, 11.5, 2.5, 2.5},
        // two immovables never separate
        SepCase{"immovables", 3, 0, 10, 0, 1, 0, true, 6, 6, 10, 0, 1, 0, true, false, 3, 6, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlxObject, LandingOnAFloorSetsTouchingAndBounces) {
    auto faller = box(0, 0, 10, 10);
    auto floor = box(0, 12, 100, 10);
    floor->immovable = true;
    faller->y = 5;  // moved down 5, overlaps the floor by 3
    faller->velocity->set_y(100);
    faller->elasticity = 0.5;
    EXPECT_TRUE(FlxObject::separate(faller.get(), floor.get()));
    EXPECT_DOUBLE_EQ(faller->y, 2);
    EXPECT_DOUBLE_EQ(faller->velocity->get_y(), -50);
    EXPECT_TRUE(faller->touching & FlxObject::FLOOR);
    EXPECT_TRUE(floor->touching & FlxObject::CEILING);
}

TEST(FlxObject, PlatformOpenFromBelowAndCarriedRider) {
    // A platform that collides only on its top: a body rising into it passes.
    auto body = box(0, 20, 10, 10);
    auto platform = box(0, 0, 100, 12);
    platform->immovable = true;
    platform->set_allowCollisions(FlxObject::UP);
    body->y = 10;  // moved up by 10 into the platform
    EXPECT_FALSE(FlxObject::separate(body.get(), platform.get()));

    for (bool drag : {true, false}) {
        auto rider = box(10, 0, 10, 10);
        auto moving = box(0, 12, 100, 10);
        moving->immovable = true;
        rider->y = 3;   // came down 3 onto the platform
        moving->x = 5;  // the platform moved 5 right in this frame
        moving->last->set_x(0);
        rider->collisonXDrag = drag;
        EXPECT_TRUE(FlxObject::separate(rider.get(), moving.get()));
        EXPECT_DOUBLE_EQ(rider->y, 2);
        EXPECT_DOUBLE_EQ(rider->x, drag ? 15 : 10);
    }
}

TEST(FlxObject, TouchOnlyVariantsMoveNothing) {
    auto a = box(15.5, 0, 10, 10);
    auto b = box(20, 0, 10, 10);
    a->x = 16;  // overlap 6 beyond the movement plus bias: separation ignores it, the touch test does not
    EXPECT_FALSE(FlxObject::separate(a.get(), b.get()));
    EXPECT_EQ(a->touching, 0);
    EXPECT_TRUE(FlxObject::updateTouchingFlags(a.get(), b.get()));
    EXPECT_EQ(a->x, 16);
    EXPECT_TRUE(a->touching & FlxObject::RIGHT);
    EXPECT_TRUE(b->touching & FlxObject::LEFT);
}

TEST(FlxObject, PositionQueriesFillTheGivenValueOrAPooledOne) {
    flixel::FlxG::worldBounds->set(-10, -10, 120, 120);
    auto o = box(100, 40, 20, 10);
    EXPECT_TRUE(o->inWorldBounds());
    o->x = 110;
    EXPECT_FALSE(o->inWorldBounds());  // left edge on the right bound: outside
    auto mid = o->getMidpoint();
    EXPECT_EQ(mid->get_x(), 120);
    EXPECT_EQ(mid->get_y(), 45);
    auto same = o->getPosition(mid);
    EXPECT_EQ(same, mid);
    EXPECT_EQ(mid->get_x(), 110);
    mid->put();
    auto hit = o->getHitbox();
    EXPECT_EQ(hit->width, 20);
    hit->put();

    auto camera = std::make_shared<flixel::FlxCamera>(0, 0, 100, 100);
    auto onScreen = box(90, 90, 20, 20);
    EXPECT_TRUE(onScreen->isOnScreen(camera));
    camera->scroll->set(200, 0);
    EXPECT_FALSE(onScreen->isOnScreen(camera));
    onScreen->scrollFactor->set(0, 0);  // fixed on screen
    EXPECT_TRUE(onScreen->isOnScreen(camera));

    // The bounding box is one scratch rectangle, refilled by each call and kept out of the pool.
    auto bounds = onScreen->getBoundingBox(camera);
    EXPECT_EQ(bounds->x, 90);
    EXPECT_EQ(bounds->width, 20);
    onScreen->x = 50;
    EXPECT_EQ(onScreen->getBoundingBox(camera), bounds);
    EXPECT_EQ(bounds->x, 50);
    bounds->put();
    auto fresh = flixel::math::FlxRect::get();
    EXPECT_NE(fresh.get(), bounds.get());
    fresh->put();
}
