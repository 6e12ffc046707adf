/*
 * Checks a static pool that hands used bitmaps out again, and a small range type. put adds at the
 * newest end of a linked list, get searches from that end for one that fits, and exceeding the cap
 * disposes from the oldest end. List, length and cap are shared by all tests, so the fixture's
 * destructor empties the pool and sets the cap back to 8.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/util/FlxBitmapDataPool.h"
#include "engine/util/FlxRange.h"
#include "platform/Error.h"
#include "platform/display/BitmapData.h"

using flixel::util::FlxBitmapDataPool;
using platform::BitmapData;

namespace {
struct PoolTest : ::testing::Test {
    ~PoolTest() override {
        FlxBitmapDataPool::clear();
        FlxBitmapDataPool::set_maxLength(8);
    }
    static std::shared_ptr<BitmapData> bmd(int w, int h, bool transparent = true) {
        return std::make_shared<BitmapData>(w, h, transparent, 0xFF112233u);
    }
};
}  // namespace

TEST_F(PoolTest, ReusesTheNewestFittingBitmap) {
    auto fresh = FlxBitmapDataPool::get(4, 4);
    EXPECT_EQ(fresh->width(), 4);
    // Without a fill colour a newly made bitmap comes out opaque white.
    EXPECT_EQ(fresh->getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(FlxBitmapDataPool::length, 0);

    auto big = bmd(16, 16);
    FlxBitmapDataPool::put(big);
    EXPECT_EQ(FlxBitmapDataPool::get(8, 8, true, std::nullopt, true)->width(), 8);  // exact size: a new one
    EXPECT_EQ(FlxBitmapDataPool::length, 1);
    EXPECT_NE(FlxBitmapDataPool::get(8, 8, false), big);
    EXPECT_EQ(FlxBitmapDataPool::length, 1);  // opaque requests never take a transparent bitmap

    // A fill clears the requested rectangle only.
    auto got = FlxBitmapDataPool::get(8, 8, true, 0u);
    EXPECT_EQ(got, big);
    EXPECT_EQ(FlxBitmapDataPool::length, 0);
    EXPECT_EQ(got->getPixel32(7, 7), 0u);
    EXPECT_EQ(got->getPixel32(8, 8), 0xFF112233u);
    EXPECT_EQ(FlxBitmapDataPool::_head, nullptr);
    EXPECT_EQ(FlxBitmapDataPool::_tail, nullptr);
}

TEST_F(PoolTest, TheCapDisposesTheOldest) {
    std::vector<std::shared_ptr<BitmapData>> put;
    for (int i = 0; i < 9; ++i) {
        put.push_back(bmd(2, 2));
        FlxBitmapDataPool::put(put.back());
    }
    EXPECT_EQ(FlxBitmapDataPool::length, 8);
    EXPECT_TRUE(put[0]->disposed());
    EXPECT_FALSE(put[1]->disposed());

    // Lowering the cap trims at once: entries 1 to 6 go, and 7 and 8 stay.
    FlxBitmapDataPool::set_maxLength(2);
    EXPECT_EQ(FlxBitmapDataPool::length, 2);
    for (int i = 1; i < 7; ++i) EXPECT_TRUE(put[i]->disposed()) << i;
    EXPECT_EQ(FlxBitmapDataPool::get(2, 2), put[8]);
    EXPECT_EQ(FlxBitmapDataPool::get(2, 2), put[7]);

    // The two calls to get emptied the pool, so here it is the second put that pushes out the
    // first bitmap.
    FlxBitmapDataPool::set_maxLength(1);
    auto a = bmd(2, 2), b = bmd(2, 2);
    FlxBitmapDataPool::put(a);
    FlxBitmapDataPool::put(b);
    EXPECT_TRUE(a->disposed());
    EXPECT_EQ(FlxBitmapDataPool::length, 1);
    EXPECT_EQ(FlxBitmapDataPool::_head->bmd, b);
}

TEST_F(PoolTest, BadRequestsAndEmptyOperations) {
    FlxBitmapDataPool::put(bmd(4, 4));
    EXPECT_THROW(FlxBitmapDataPool::get(-1, 4), platform::Error);
    // The bad size is refused before the pool gives anything up.
    EXPECT_EQ(FlxBitmapDataPool::length, 1);
    FlxBitmapDataPool::put(nullptr);
    EXPECT_EQ(FlxBitmapDataPool::length, 1);
    FlxBitmapDataPool::clear();
    FlxBitmapDataPool::clear();
    EXPECT_EQ(FlxBitmapDataPool::length, 0);
}

TEST(FlxRange, EndDefaultsToStartAndActiveIsNotCompared) {
    flixel::util::FlxRange<int> r(5);
    EXPECT_EQ(r.end, 5);
    EXPECT_TRUE(r.active);
    r.set(1, 9);
    r.active = false;
    // One argument moves both ends, so the 9 is replaced; active keeps its false.
    r.set(3);
    EXPECT_EQ(r.start, 3);
    EXPECT_EQ(r.end, 3);
    EXPECT_FALSE(r.active);
    // One range is inactive and the other active, yet they are equal.
    EXPECT_TRUE(r.equals(flixel::util::FlxRange<int>(3, 3)));
    flixel::util::FlxRange<int> backwards(9, 1);  // kept as given
    EXPECT_EQ(backwards.start, 9);
    EXPECT_EQ(backwards.toString(), "(start: 9 | end: 1)");
}
