/*
 * Exercises pooled points, their arithmetic and the variant that reports changes through
 * callbacks. Points come from a static pool by get or weak and go back by put; a weak point is put
 * back by the operation that receives it, while a strong one stays with its holder. The pool
 * outlives each test, so its length is compared with an earlier reading and not with a fixed
 * number. Later tests pin the numeric side: approximate trigonometry, tolerance, rounding and
 * inclusive edges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/FlxCallbackPoint.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"

using flixel::math::FlxCallbackPoint;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;

TEST(FlxPointPool, SecondPutDoesNothingAndGetIsLifo) {
    auto& pool = FlxPoint::get_pool();
    auto a = FlxPoint::get(1, 2);
    auto b = FlxPoint::get(3, 4);
    EXPECT_FALSE(a->_inPool);
    EXPECT_FALSE(a->_weak);
    // Read after both gets, since a get may itself take a point out of the pool.
    int before = pool.get_length();
    a->put();
    a->put();
    EXPECT_EQ(pool.get_length(), before + 1);
    EXPECT_TRUE(a->_inPool);
    // b is put after a, so it lies on top: the next get returns b and the one after returns a,
    // which brings the length back to its first reading.
    b->put();
    EXPECT_EQ(FlxPoint::get(5, 6), b);
    auto again = FlxPoint::get(7, 8);
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->get_x(), 7);
    EXPECT_EQ(again->get_y(), 8);
    EXPECT_FALSE(again->_inPool);
    EXPECT_EQ(pool.get_length(), before);
}

TEST(FlxPointPool, ConstructedPointJoinsPoolOnPut) {
    auto p = FlxPoint::make(3, 4);
    EXPECT_FALSE(p->_inPool);
    p->put();
    // The same object comes back with (0, 0), so nothing of the old (3, 4) survives a get without
    // arguments.
    auto q = FlxPoint::get();
    EXPECT_EQ(q, p);
    EXPECT_EQ(q->get_x(), 0);
    EXPECT_EQ(q->get_y(), 0);
    // A point that no shared_ptr owns cannot be pooled; put leaves it alone.
    FlxPoint local(1, 1);
    local.put();
    EXPECT_FALSE(local._inPool);
}

TEST(FlxPointPool, WeakArgumentsReturnedOnlyByNonWeakOperations) {
    auto target = FlxPoint::get(1, 1);
    auto w = FlxPoint::weak(2, 3);
    EXPECT_TRUE(w->_weak);
    // (1, 1) plus (2, 3) gives (3, 4). The weak argument is back in the pool afterwards and its
    // weak flag is cleared, so it must not be used again.
    target->addPoint(w);
    EXPECT_TRUE(w->_inPool);
    EXPECT_FALSE(w->_weak);
    EXPECT_EQ(target->get_x(), 3);
    EXPECT_EQ(target->get_y(), 4);

    // The Weak forms leave the argument with the caller, so one weak point can serve several
    // calls. Being the receiver, or the destination of copyTo, does not return it either.
    auto kept = FlxPoint::weak(1, 1);
    target->addPointWeak(kept);
    target->subtractPointWeak(kept);
    kept->copyTo(FlxPoint::get());
    target->copyTo(kept);
    EXPECT_TRUE(kept->inRect(FlxRect::weak(0, 0, 5, 5)));
    EXPECT_FALSE(kept->_inPool);
    EXPECT_TRUE(kept->_weak);

    // A strong point passes through the same operations without being pooled; its holder still has
    // to put it.
    auto strong = FlxPoint::get(1, 1);
    target->addPoint(strong);
    target->subtractPoint(strong);
    target->copyFrom(strong);
    target->distanceTo(strong);
    target->rotate(strong, 10);
    target->angleBetween(strong);
    target->equals(strong);
    EXPECT_FALSE(strong->_inPool);

    for (auto op : {0, 1, 2, 3, 4, 5}) {
        // A new weak point is needed on every pass because each operation gives its argument back.
        auto arg = FlxPoint::weak(1, 1);
        switch (op) {
            case 0:
                target->subtractPoint(arg);
                break;
            case 1:
                target->copyFrom(arg);
                break;
            case 2:
                target->distanceTo(arg);
                break;
            case 3:
                target->rotate(arg, 45);
                break;
            case 4:
                target->angleBetween(arg);
                break;
            case 5:
                target->equals(arg);
                break;
        }
        EXPECT_TRUE(arg->_inPool) << "operation " << op;
    }
}

TEST(FlxPoint, AngleBetweenUsesTheFastApproximation) {
    struct Case {
        double x, y, expected;
    };
    // Zero degrees points up the screen and angles grow clockwise, with y pointing down. The (2,
    // 1) case shows the approximation: the exact angle is about 116.57, but 120 is expected.
    // Identical points give 0.
    const Case cases[] = {{0, -1, 0},  {1, 0, 90},    {0, 1, 180}, {-1, 0, -90},
                          {1, 1, 135}, {-1, -1, -45}, {2, 1, 120}, {0, 0, 0}};
    auto origin = FlxPoint::get(0, 0);
    for (const auto& c : cases)
        EXPECT_NEAR(origin->angleBetween(FlxPoint::weak(c.x, c.y)), c.expected, 1e-9) << c.x << "," << c.y;
}

TEST(FlxPoint, RotateUsesFastTrig) {
    auto p = FlxPoint::get(1, 0);
    p->rotate(FlxPoint::weak(0, 0), 90);
    // The fast cosine of 90 degrees is not exactly zero, so x keeps a small negative remainder.
    // Code that compares a rotated coordinate with zero must allow for it.
    EXPECT_NE(p->get_x(), 0.0);
    EXPECT_NEAR(p->get_x(), -3.6e-10, 0.5e-10);
    EXPECT_NEAR(p->get_y(), 1.0, 1e-12);
    auto q = FlxPoint::get(1, 0);
    q->rotate(FlxPoint::weak(0, 0), 0);
    EXPECT_EQ(q->get_x(), 1.0);
    EXPECT_EQ(q->get_y(), 0.0);
    // Relative to the pivot (2, 2) the point is (1, 0); half a turn makes that (-1, 0), hence (1,
    // 2).
    auto r = FlxPoint::get(3, 2);
    r->rotate(FlxPoint::weak(2, 2), 180);
    EXPECT_NEAR(r->get_x(), 1, 1e-6);
    EXPECT_NEAR(r->get_y(), 2, 1e-6);
}

TEST(FlxPoint, EqualsToleranceAndRounding) {
    auto zero = FlxPoint::get(0, 0);
    // A difference of exactly 1e-7 still counts as equal. NaN is equal to nothing.
    EXPECT_TRUE(zero->equals(FlxPoint::weak(1e-7, 0)));
    EXPECT_FALSE(zero->equals(FlxPoint::weak(2e-7, 0)));
    EXPECT_FALSE(zero->equals(FlxPoint::weak(std::numeric_limits<double>::quiet_NaN(), 0)));

    // Halves go towards positive infinity, so -2.5 becomes -2 and not -3.
    auto p = FlxPoint::get(2.5, -2.5);
    p->round();
    EXPECT_EQ(p->get_x(), 3);
    EXPECT_EQ(p->get_y(), -2);
    p->set(-0.5, 0.5).floor();
    EXPECT_EQ(p->get_x(), -1);
    EXPECT_EQ(p->get_y(), 0);
    p->set(-0.5, 0.5).ceil();
    EXPECT_EQ(p->get_x(), 0);
    EXPECT_EQ(p->get_y(), 1);
    // Through a 32-bit integer: the low 32 bits of 2^32 + 5.
    p->set(4294967301.0, 0).floor();
    EXPECT_EQ(p->get_x(), 5);
}

TEST(FlxPoint, ContainmentIncludesEdges) {
    auto p = FlxPoint::get(10, 10);
    EXPECT_TRUE(p->inCoords(0, 0, 10, 10));
    EXPECT_FALSE(p->inCoords(0, 0, 9.999, 10));
    auto rect = FlxRect::get(0, 0, 10, 10);
    EXPECT_TRUE(p->inRect(rect));
    auto weakRect = FlxRect::weak(0, 0, 10, 10);
    EXPECT_TRUE(p->inRect(weakRect));
    EXPECT_FALSE(weakRect->_inPool);
}

TEST(FlxPoint, TransformAndFlashHelpers) {
    platform::Matrix m(2, 1, 3, 4, 10, 20);
    auto p = FlxPoint::get(1, 2);
    // x becomes 2 + 6 + 10 = 18 and y becomes 1 + 8 + 20 = 29; both must be computed from the old
    // coordinates.
    p->transform(m);
    EXPECT_EQ(p->get_x(), 2 * 1 + 3 * 2 + 10);
    EXPECT_EQ(p->get_y(), 1 * 1 + 4 * 2 + 20);
    platform::Point fp(1, 1);
    FlxPoint::get(2, 3)->addToFlash(fp);
    EXPECT_EQ(fp.x, 3);
    EXPECT_EQ(fp.y, 4);
    FlxPoint::get(1, 1)->subtractFromFlash(fp);
    EXPECT_EQ(fp.x, 2);
    // Without a destination, copyTo supplies a different point holding the same coordinates.
    auto copy = p->copyTo();
    EXPECT_NE(copy, p);
    EXPECT_TRUE(copy->equals(p));
}

TEST(FlxCallbackPoint, SingleCallbackSeesEveryChange) {
    int calls = 0;
    // A lone callback serves x, y and the pair. Construction does not call it.
    auto p = std::make_shared<FlxCallbackPoint>([&](FlxPoint&) { ++calls; });
    EXPECT_EQ(calls, 0);
    p->set_x(1);
    EXPECT_EQ(calls, 1);
    p->set_y(2);
    EXPECT_EQ(calls, 2);
    // set reports x, y and then the pair as a whole, three calls in all, whereas add reports only
    // two.
    p->set(3, 4);
    EXPECT_EQ(calls, 5);
    p->add(1, 1);
    EXPECT_EQ(calls, 7);
    int poolBefore = FlxPoint::get_pool().get_length();
    // put does not pool a callback point, so get cannot hand out a point with someone's callbacks
    // attached.
    p->put();
    EXPECT_FALSE(p->_inPool);
    EXPECT_EQ(FlxPoint::get_pool().get_length(), poolBefore);
    // After destroy the callbacks are gone, and the following set goes uncounted.
    p->destroy();
    p->set(0, 0);
    EXPECT_EQ(calls, 7);
}

TEST(FlxCallbackPoint, SeparateCallbacks) {
    int xs = 0, ys = 0, xys = 0;
    auto p = std::make_shared<FlxCallbackPoint>([&](FlxPoint&) { ++xs; }, [&](FlxPoint&) { ++ys; });
    p->set_y(1);
    EXPECT_EQ(xs, 0);
    EXPECT_EQ(ys, 1);
    // The xy callback fell back to the x callback.
    p->set(1, 1);
    // One call comes from the x write and one from the pair.
    EXPECT_EQ(xs, 2);
    EXPECT_EQ(ys, 2);
    // A null x callback is skipped: set(2, 2) reaches only y and the pair.
    auto q = std::make_shared<FlxCallbackPoint>(
        nullptr, [&](FlxPoint&) { ++ys; }, [&](FlxPoint&) { ++xys; });
    q->set(2, 2);
    EXPECT_EQ(ys, 3);
    EXPECT_EQ(xys, 1);
}

TEST(FlxPoint, DebugString) {
    EXPECT_EQ(FlxPoint::get(1, 2)->toString(), "(x: 1 | y: 2)");
    // Values are rounded to three decimals, and whole numbers are printed without a fraction.
    EXPECT_EQ(FlxPoint::get(-0.5, 1.23456)->toString(), "(x: -0.5 | y: 1.235)");
    EXPECT_EQ(FlxRect::get(1, 2, 3, 4.5)->toString(), "(x: 1 | y: 2 | w: 3 | h: 4.5)");
}
