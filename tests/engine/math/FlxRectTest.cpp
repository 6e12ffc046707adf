/*
 * Tests pooled rectangles: reuse through the pool, geometry, edge setters, rounding and tolerance.
 * As with points, an operation returns a weak argument to its pool and leaves a strong one with
 * the caller. Edges are treated differently by different queries, and negative sizes are kept
 * instead of being normalised, so the expected numbers below spell out those conventions.
 */
#include <gtest/gtest.h>

#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"

using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using flixel::math::FlxRectPtr;

namespace {
void expectRect(const FlxRectPtr& r, double x, double y, double w, double h) {
    EXPECT_EQ(r->x, x);
    EXPECT_EQ(r->y, y);
    EXPECT_EQ(r->width, w);
    EXPECT_EQ(r->height, h);
}
}  // namespace

TEST(FlxRectPool, PutOnceAndLifo) {
    auto& pool = FlxRect::get_pool();
    auto a = FlxRect::get(1, 2, 3, 4);
    int before = pool.get_length();
    a->put();
    // The second put must not store the same object twice, or two later gets would share one
    // rectangle.
    a->put();
    EXPECT_EQ(pool.get_length(), before + 1);
    auto b = FlxRect::get(5, 6, 7, 8);
    EXPECT_EQ(b, a);
    expectRect(b, 5, 6, 7, 8);
    EXPECT_FALSE(b->_inPool);
}

TEST(FlxRect, Overlaps) {
    struct Case {
        double x, y, w, h;
        bool expected;
    };
    // Touching edges do not overlap: at x = 10 the answer is no, at 9.5 it is yes. A rectangle of
    // no size counts when it lies inside, but not on the right edge.
    const Case cases[] = {
        {10, 0, 5, 5, false}, {9.5, 0, 5, 5, true}, {5, 5, 0, 0, true}, {10, 5, 0, 0, false}};
    auto r = FlxRect::get(0, 0, 10, 10);
    for (const auto& c : cases)
        EXPECT_EQ(r->overlaps(FlxRect::weak(c.x, c.y, c.w, c.h)), c.expected) << c.x << "," << c.y;
}

TEST(FlxRect, ContainsPointIncludesEdges) {
    auto r = FlxRect::get(0, 0, 10, 10);
    // The far corner belongs to the rectangle here, unlike in overlaps, where a shared edge is not
    // enough.
    EXPECT_TRUE(r->containsPoint(FlxPoint::weak(10, 10)));
    EXPECT_FALSE(r->containsPoint(FlxPoint::weak(10.0001, 5)));
}

TEST(FlxRect, IntersectionLeavesResultAloneWithoutOverlap) {
    auto a = FlxRect::get(0, 0, 10, 10);
    expectRect(a->intersection(FlxRect::weak(5, 5, 10, 10)), 5, 5, 5, 5);
    // A miss without a given result yields an all-zero rectangle.
    expectRect(a->intersection(FlxRect::weak(10, 0, 5, 5)), 0, 0, 0, 0);
    auto given = FlxRect::get(1, 2, 3, 4);
    // On a miss the given rectangle comes back with its old values, so a caller that reuses one
    // cannot tell a miss from its contents.
    auto out = a->intersection(FlxRect::weak(10, 0, 5, 5), given);
    EXPECT_EQ(out, given);
    expectRect(given, 1, 2, 3, 4);
    a->intersection(FlxRect::weak(0, 10, 5, 5), given);
    expectRect(given, 1, 2, 3, 4);
}

TEST(FlxRect, UnionAndPointSpans) {
    auto r = FlxRect::get(0, 0, 10, 10);
    r->union_(FlxRect::weak(20, 20, 5, 5));
    expectRect(r, 0, 0, 25, 25);
    // A rectangle of no size still stretches the union to its position: 0 to 15 on both axes.
    r->set(10, 10, 5, 5).union_(FlxRect::weak(0, 0, 0, 0));
    expectRect(r, 0, 0, 15, 15);

    r->fromTwoPoints(FlxPoint::weak(5, 1), FlxPoint::weak(2, 7));
    expectRect(r, 2, 1, 3, 6);
    // The order of the corners does not matter; the smaller x and y become the position and the
    // differences 3 and 6 the size.
    r->fromTwoPoints(FlxPoint::weak(2, 7), FlxPoint::weak(5, 1));
    expectRect(r, 2, 1, 3, 6);

    // The left edge moves to -5 while the right stays at 10, giving width 15; the bottom moves to
    // 20.
    r->set(0, 0, 10, 10).unionWithPoint(FlxPoint::weak(-5, 20));
    expectRect(r, -5, 0, 15, 20);
}

TEST(FlxRect, EdgeSettersKeepTheOppositeEdge) {
    auto r = FlxRect::get(0, 0, 10, 10);
    r->set_left(2);
    expectRect(r, 2, 0, 8, 10);
    r->set(0, 0, 10, 10).set_right(5);
    expectRect(r, 0, 0, 5, 10);
    // The bottom stays at 10, so a top of 12 leaves a height of -2. It is not clamped, and a
    // negative size does not count as empty; only the zero width below does.
    r->set(0, 0, 10, 10).set_top(12);
    expectRect(r, 0, 12, 10, -2);
    EXPECT_FALSE(r->get_isEmpty());
    r->set(0, 0, 10, 10).set_bottom(4);
    expectRect(r, 0, 0, 10, 4);
    EXPECT_TRUE(FlxRect::get(3, 3, 0, 5)->get_isEmpty());
    EXPECT_FALSE(FlxRect::get(3, 3, -1, 5)->get_isEmpty());
}

TEST(FlxRect, WeakArgumentsGoBackToTheirPools) {
    auto r = FlxRect::get(0, 0, 10, 10);
    for (int op = 0; op < 6; ++op) {
        auto arg = FlxRect::weak(1, 1, 2, 2);
        switch (op) {
            case 0:
                r->overlaps(arg);
                break;
            case 1:
                r->copyFrom(arg);
                break;
            case 2:
                r->union_(arg);
                break;
            case 3:
                r->equals(arg);
                break;
            case 4:
                r->intersection(arg);
                break;
            case 5:
                // Even as the destination, a weak rectangle is put back, so the copied values
                // cannot be relied on afterwards. This differs from copyTo on points.
                r->copyTo(arg);
                break;
        }
        EXPECT_TRUE(arg->_inPool) << "operation " << op;
        EXPECT_FALSE(arg->_weak);
    }
    for (int op = 0; op < 3; ++op) {
        auto p1 = FlxPoint::weak(1, 1);
        auto p2 = FlxPoint::weak(2, 2);
        switch (op) {
            case 0:
                r->containsPoint(p1);
                break;
            case 1:
                r->unionWithPoint(p1);
                break;
            case 2:
                r->fromTwoPoints(p1, p2);
                break;
        }
        EXPECT_TRUE(p1->_inPool) << "operation " << op;
        // Only fromTwoPoints received p2; in the other passes it is still out of the pool.
        if (op == 2) {
            EXPECT_TRUE(p2->_inPool);
        }
    }
    auto strong = FlxRect::get(0, 0, 1, 1);
    r->overlaps(strong);
    r->union_(strong);
    EXPECT_FALSE(strong->_inPool);
}

TEST(FlxRect, RoundingThroughInt32) {
    auto r = FlxRect::get(0.5, -0.5, 2.5, 2.4);
    r->round();
    // Position and size are rounded separately, halves upwards: -0.5 becomes 0 and 2.5 becomes 3.
    expectRect(r, 1, 0, 3, 2);
    r->set(-0.5, 0.5, 1.5, -1.5).floor();
    // Negative sizes follow the same rule as positions: -1.5 floors to -2 and, below, ceils to -1.
    expectRect(r, -1, 0, 1, -2);
    r->set(-0.5, 0.5, 1.5, -1.5).ceil();
    expectRect(r, 0, 1, 2, -1);
}

TEST(FlxRect, EqualsTolerance) {
    auto r = FlxRect::get(0, 0, 10, 10);
    EXPECT_TRUE(r->equals(FlxRect::weak(1e-7, 0, 10, 10)));
    // Size is compared with the same small tolerance as position.
    EXPECT_FALSE(r->equals(FlxRect::weak(0, 0, 10, 10 + 3e-7)));
}
