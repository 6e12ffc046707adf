/*
 * Tests static vector functions that work on ordinary points. The vector is the first argument and
 * is changed in place by calls such as normalize, while other point arguments are shared pointers
 * and follow the weak rule: the plain form puts a weak one back, the form ending in Weak does not.
 * Cases without an answer, such as parallel lines or an angle to a zero vector, give NaN and no
 * error, so callers have to test for it. The last test reaches the same functions by name through
 * reflection.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/math/FlxCallbackPoint.h"
#include "engine/math/FlxVector.h"
#include "engine/reflect/Registry.h"

using flixel::math::FlxCallbackPoint;
using flixel::math::FlxPoint;
using flixel::math::FlxPointPtr;
using V = flixel::math::FlxVector;

namespace {
// A point by value serves as the vector itself; the pooled one from p serves as a further
// argument.
FlxPoint at(double x, double y) {
    return FlxPoint(x, y);
}
FlxPointPtr p(double x, double y) {
    return FlxPoint::get(x, y);
}
}  // namespace

TEST(FlxVector, ZeroToleranceLengthAndAngles) {
    EXPECT_EQ(V::EPSILON_SQUARED, 1e-7 * 1e-7);
    // Zero is judged per axis and the limit is exclusive. (0.99e-7, -0.99e-7) counts as zero
    // although its length is about 1.4e-7.
    EXPECT_FALSE(V::isZero(at(1e-7, 0)));
    FlxPoint tiny = at(0.99e-7, -0.99e-7);
    EXPECT_TRUE(V::isZero(tiny));
    // A zero vector has no direction, so normalize leaves it unchanged.
    V::normalize(tiny);
    EXPECT_EQ(tiny.get_x(), 0.99e-7);

    FlxPoint v = at(3, 4);
    EXPECT_EQ(V::get_length(v), 5);
    V::normalize(v);
    EXPECT_DOUBLE_EQ(v.get_x(), 0.6);
    EXPECT_DOUBLE_EQ(v.get_y(), 0.8);
    EXPECT_TRUE(V::isNormalized(v));

    FlxPoint w = at(3, 4);
    // The length goes from 5 to 10, so both coordinates double. A zero vector stays zero.
    V::set_length(w, 10);
    EXPECT_NEAR(w.get_x(), 6, 1e-12);
    EXPECT_NEAR(w.get_y(), 8, 1e-12);
    FlxPoint z = at(0, 0);
    V::set_length(z, 10);
    EXPECT_EQ(z.get_x(), 0);
    EXPECT_EQ(z.get_y(), 0);
    EXPECT_EQ(V::get_dx(z), 0);  // no NaN from a zero length

    EXPECT_EQ(V::get_degrees(at(0, 0)), 0);
    // Here 0 degrees lies along positive x and 90 along positive y, unlike angleBetween on points,
    // where 0 points up.
    EXPECT_EQ(V::get_degrees(at(0, 1)), 90);
    EXPECT_EQ(V::get_degrees(at(-1, 0)), 180);
    EXPECT_EQ(V::get_radians(at(0, -1)), -std::numbers::pi / 2);

    FlxPoint t = at(3, 4);
    // truncate only shortens: length 5 cut to 2 scales by 0.4, while a limit of 10 changes
    // nothing.
    V::truncate(t, 2);
    EXPECT_NEAR(t.get_x(), 1.2, 1e-12);
    EXPECT_NEAR(t.get_y(), 1.6, 1e-12);
    FlxPoint kept = at(3, 4);
    V::truncate(kept, 10);
    EXPECT_NEAR(V::get_length(kept), 5, 1e-12);
}

TEST(FlxVector, ProductsNormalsAndTests) {
    const FlxPoint v = at(1, 2);
    // The right normal of (x, y) is (-y, x), the left normal (y, -x).
    EXPECT_EQ(V::rightNormal(v)->get_x(), -2);
    EXPECT_EQ(V::rightNormal(v)->get_y(), 1);
    EXPECT_EQ(V::leftNormal(v)->get_x(), 2);
    EXPECT_EQ(V::leftNormal(v)->get_y(), -1);
    // 2 * 3 - 1 * 4 = 2; the cross product takes the terms the other way round and has the
    // opposite sign.
    EXPECT_EQ(V::perpProduct(v, p(3, 4)), 2);
    EXPECT_EQ(V::crossProductLength(v, p(3, 4)), -2);
    EXPECT_TRUE(V::isNormalized(at(0.6, 0.8)));
    EXPECT_TRUE(V::isPerpendicular(at(1, 0), p(0, 1)));
    EXPECT_TRUE(V::isParallel(v, p(2, 4)));
    EXPECT_TRUE(std::isnan(V::radiansBetween(at(0, 0), p(1, 0))));
    EXPECT_NEAR(V::degreesBetween(at(1, 0), p(0, 1)), 90, 1e-12);

    // The sign tells on which side of the line through the two points the vector lies. It is 0 on
    // the line, even at (5, 0), beyond the second point.
    EXPECT_EQ(V::sign(at(0, 1), p(0, 0), p(1, 0)), -V::sign(at(0, -1), p(0, 0), p(1, 0)));
    EXPECT_NE(V::sign(at(0, 1), p(0, 0), p(1, 0)), 0);
    EXPECT_EQ(V::sign(at(5, 0), p(0, 0), p(1, 0)), 0);

    FlxPoint b = at(1, -1);
    // The part along the normal is reversed: (1, -1) becomes (1, 1).
    V::bounce(b, p(0, 1));
    EXPECT_EQ(b.get_x(), 1);
    EXPECT_EQ(b.get_y(), 1);
    FlxPoint f = at(1, -1);
    // With the default friction the part along the surface is lost, leaving (0, 1).
    V::bounceWithFriction(f, p(0, 1));
    EXPECT_EQ(f.get_x(), 0);
    EXPECT_EQ(f.get_y(), 1);
}

TEST(FlxVector, LinesAndSegments) {
    // Each line is a point plus a direction and has no end: the hit at x = 2 lies beyond the first
    // vector's length of 1.
    auto hit = V::findIntersection(at(1, 0), p(0, 0), p(2, -1), p(0, 1));
    EXPECT_EQ(hit->get_x(), 2);
    EXPECT_EQ(hit->get_y(), 0);
    auto none = V::findIntersection(at(1, 0), p(0, 0), p(2, -1), p(2, 0));
    EXPECT_TRUE(std::isnan(none->get_x()) && std::isnan(none->get_y()));
    // A zero direction defines no line, so the result is NaN, as for the parallel pair above.
    auto zeroDir = V::findIntersection(at(0, 0), p(0, 0), p(2, -1), p(0, 1));
    EXPECT_TRUE(std::isnan(zeroDir->get_x()));

    // The lines meet at x = 1, halfway along a vector of length 2.
    EXPECT_EQ(V::ratio(at(2, 0), p(0, 0), p(1, -1), p(0, 2)), 0.5);
    auto in = V::findIntersectionInBounds(at(2, 0), p(0, 0), p(1, -1), p(0, 2));
    EXPECT_EQ(in->get_x(), 1);
    EXPECT_EQ(in->get_y(), 0);
    // The first segment's start point is excluded, its end point included.
    auto atStart = V::findIntersectionInBounds(at(2, 0), p(0, 0), p(0, -1), p(0, 2));
    EXPECT_TRUE(std::isnan(atStart->get_x()));
    auto atEnd = V::findIntersectionInBounds(at(2, 0), p(0, 0), p(2, -1), p(0, 2));
    EXPECT_EQ(atEnd->get_x(), 2);
    EXPECT_EQ(atEnd->get_y(), 0);
}

TEST(FlxVector, WeakArgumentsGoBackOnlyFromTheNonWeakForms) {
    struct Row {
        const char* name;
        bool returned;
        void (*call)(const FlxPointPtr&);
    };
    // Static storage lets the lambdas below use v without capturing it; with a capture they would
    // not convert to plain function pointers.
    static const FlxPoint v(1, 2);
    const std::vector<Row> rows = {
        {"dotProduct", true, [](const FlxPointPtr& w) { V::dotProduct(v, w); }},
        {"dotProductWeak", false, [](const FlxPointPtr& w) { V::dotProductWeak(v, w); }},
        {"crossProductLengthWeak", false, [](const FlxPointPtr& w) { V::crossProductLengthWeak(v, w); }},
        {"isParallelWeak", false, [](const FlxPointPtr& w) { V::isParallelWeak(v, w); }},
        {"perpProductWeak", false, [](const FlxPointPtr& w) { V::perpProductWeak(v, w); }},
        {"projectToNormalizedWeak", false,
         [](const FlxPointPtr& w) { V::projectToNormalizedWeak(v, w)->put(); }},
        {"projectTo", true, [](const FlxPointPtr& w) { V::projectTo(v, w)->put(); }},
        {"ratioWeak", false, [](const FlxPointPtr& w) { V::ratioWeak(v, w, w, w); }},
        {"ratio", true, [](const FlxPointPtr& w) { V::ratio(v, w, FlxPoint::get(), FlxPoint::get()); }},
        {"dist", true, [](const FlxPointPtr& w) { V::dist(v, w); }},
    };
    for (const Row& r : rows) {
        auto w = FlxPoint::weak(3, 4);
        r.call(w);
        EXPECT_EQ(w->_inPool, r.returned) << r.name;
        // Returns the point after a Weak form. For the other rows it is already pooled and this
        // second put does nothing.
        w->put();
    }
}

TEST(FlxVector, ZeroWritesYThenXAndPropertiesAreReachableByName) {
    std::vector<char> order;
    auto cp = std::make_shared<FlxCallbackPoint>([&](FlxPoint&) { order.push_back('x'); },
                                                 [&](FlxPoint&) { order.push_back('y'); });
    cp->set(1, 1);
    // Drops the entries made by set, so that only the writes of zero are recorded.
    order.clear();
    V::zero(*cp);
    EXPECT_EQ(order, (std::vector<char>{'y', 'x'}));

    auto vec = FlxPoint::get(3, 4);
    flixel::reflect::ObjectRef ref(vec);
    EXPECT_EQ(ref.get("length").toNumber(), 5);
    // Writing the property scales the point itself from (3, 4) to about (6, 8).
    ref.set("length", 10);
    EXPECT_NEAR(vec->get_x(), 6, 1e-12);
    EXPECT_NE(flixel::reflect::Registry::findClass("flixel.math.FlxVector"), nullptr);
    vec->put();
}
