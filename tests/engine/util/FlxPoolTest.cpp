/*
 * Checks the object pool and the helpers that destroy, return or detach objects. The pool keeps an
 * array and a separate length: get lowers the length and leaves the entry behind as stale, so the
 * two can differ. Item counts constructions and destructions, which shows when the pool makes or
 * destroys objects, while Pooled returns itself to a static pool behind a flag. The destroy and
 * put helpers hand back null, which lets a caller clear its reference in one assignment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxPool.h"
#include "engine/util/IFlxPooled.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

using flixel::util::FlxDestroyUtil;
using flixel::util::FlxPool;

namespace {

struct Item : flixel::util::IFlxDestroyable {
    // Shared by the tests, so a test that counts sets it to 0 first.
    static int created;
    int destroyed = 0;
    int value = 7;
    Item() { ++created; }
    void destroy() override {
        ++destroyed;
        value = 0;
    }
};
int Item::created = 0;

// shared_from_this needs an object already held by a shared_ptr, so instances are created with
// make_shared.
struct Pooled : flixel::util::IFlxPooled, std::enable_shared_from_this<Pooled> {
    static FlxPool<Pooled>& pool() {
        static FlxPool<Pooled> p;
        return p;
    }
    void destroy() override {}
    void put() override {
        // The flag stops a second return, which putUnsafe would accept without a check.
        if (_inPool) return;
        _inPool = true;
        pool().putUnsafe(shared_from_this());
    }
};

}  // namespace

TEST(FlxPool, EmptyPoolAllocatesAndStaysEmpty) {
    FlxPool<Item> pool;
    Item::created = 0;
    auto a = pool.get();
    auto b = pool.get();
    EXPECT_NE(a, b);
    EXPECT_EQ(Item::created, 2);
    EXPECT_EQ(pool.length(), 0);
}

TEST(FlxPool, LastInFirstOutAndDestroyOnReturn) {
    FlxPool<Item> pool;
    auto a = std::make_shared<Item>(), b = std::make_shared<Item>();
    pool.put(a);
    pool.put(b);
    // put destroys the object on its way in, so value is now 0 and no longer 7.
    EXPECT_EQ(a->destroyed, 1);
    EXPECT_EQ(a->value, 0);
    EXPECT_EQ(pool.get(), b);
    EXPECT_EQ(pool.get(), a);
    EXPECT_EQ(pool.length(), 0);
}

TEST(FlxPool, PutIgnoresDoublesButAcceptsStaleEntries) {
    FlxPool<Item> pool;
    auto a = std::make_shared<Item>();
    pool.put(a);
    pool.put(a);
    EXPECT_EQ(pool.length(), 1);
    EXPECT_EQ(a->destroyed, 1);
    EXPECT_EQ(pool.get(), a);  // stays in the array as a stale entry
    // The entry left in the array lies beyond length and must not count as a double, or the
    // returned object would be refused.
    pool.put(a);
    EXPECT_EQ(pool.length(), 1);
    ASSERT_EQ(pool.pool().size(), 1u);
    EXPECT_EQ(pool.pool()[0], a);
    pool.put(nullptr);
    pool.putUnsafe(nullptr);
    EXPECT_EQ(pool.length(), 1);
}

TEST(FlxPool, PutUnsafeTwiceHandsOutTheObjectTwice) {
    FlxPool<Item> pool;
    auto a = std::make_shared<Item>();
    pool.putUnsafe(a);
    // Nothing checks for doubles here, so two get calls hand the same object to two owners.
    pool.putUnsafe(a);
    EXPECT_EQ(pool.length(), 2);
    EXPECT_EQ(pool.get(), a);
    EXPECT_EQ(pool.get(), a);
}

TEST(FlxPool, PreAllocateAndClear) {
    FlxPool<Item> pool;
    pool.preAllocate(0);
    pool.preAllocate(-1);
    EXPECT_EQ(pool.length(), 0);
    pool.preAllocate(3);
    EXPECT_EQ(pool.length(), 3);
    // Reset after preAllocate, so a count of 0 proves that the three get calls used the prepared
    // objects.
    Item::created = 0;
    auto x = pool.get();
    pool.get();
    pool.get();
    EXPECT_EQ(Item::created, 0);
    EXPECT_EQ(x->destroyed, 0);  // fresh objects are not destroyed
    pool.put(x);
    // The whole array comes back: x, which was returned, and two stale entries, although length is
    // 1.
    auto old = pool.clear();
    EXPECT_EQ(old.size(), 3u);  // stale entries included
    EXPECT_EQ(pool.length(), 0);
    pool.put(x);  // handed-out objects can still come back
    EXPECT_EQ(pool.length(), 1);
}

TEST(FlxPool, PooledFlagPreventsDoubleReturn) {
    auto p = std::make_shared<Pooled>();
    // The static pool outlives a test, so the change in length is compared and not its absolute
    // value.
    int before = Pooled::pool().length();
    p->put();
    p->put();
    EXPECT_EQ(Pooled::pool().length(), before + 1);
    EXPECT_TRUE(p->_inPool);
}

TEST(FlxDestroyUtil, HelpersAcceptNullAndReturnNull) {
    auto item = std::make_shared<Item>();
    EXPECT_EQ(FlxDestroyUtil::destroy(item), nullptr);
    EXPECT_EQ(item->destroyed, 1);
    EXPECT_EQ(FlxDestroyUtil::destroy(std::shared_ptr<Item>()), nullptr);
    Item* raw = nullptr;
    EXPECT_EQ(FlxDestroyUtil::destroy(raw), nullptr);

    std::vector<std::shared_ptr<Item>> list{std::make_shared<Item>(), nullptr, item};
    // Keeps the object alive after the list is emptied, so that its count can be read.
    auto first = list[0];
    FlxDestroyUtil::destroyArray(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(first->destroyed, 1);
    // Once from the direct call and once through the list.
    EXPECT_EQ(item->destroyed, 2);
    EXPECT_EQ(FlxDestroyUtil::destroyArray(static_cast<std::vector<std::shared_ptr<Item>>*>(nullptr)),
              nullptr);

    auto p = std::make_shared<Pooled>();
    std::vector<std::shared_ptr<Pooled>> pooled{p, nullptr};
    FlxDestroyUtil::putArray(pooled);
    EXPECT_TRUE(pooled.empty());
    EXPECT_TRUE(p->_inPool);
    EXPECT_EQ(FlxDestroyUtil::put(std::shared_ptr<Pooled>()), nullptr);
}

TEST(FlxDestroyUtil, DisplayHelpers) {
    auto bitmap = std::make_shared<platform::BitmapData>(100, 50);
    EXPECT_EQ(FlxDestroyUtil::disposeIfNotEqual(bitmap, 100, 50), bitmap);
    EXPECT_FALSE(bitmap->disposed());
    // One differing side is enough: the bitmap is disposed and null comes back.
    EXPECT_EQ(FlxDestroyUtil::disposeIfNotEqual(bitmap, 100, 51), nullptr);
    EXPECT_TRUE(bitmap->disposed());
    EXPECT_EQ(FlxDestroyUtil::dispose(std::make_shared<platform::BitmapData>(1, 1)), nullptr);

    auto parent = std::make_shared<platform::Sprite>(), other = std::make_shared<platform::Sprite>();
    auto child = std::make_shared<platform::Sprite>();
    other->addChild(child);
    FlxDestroyUtil::removeChild(parent, child);  // belongs to another parent: nothing
    EXPECT_TRUE(other->contains(child));
    EXPECT_EQ(FlxDestroyUtil::removeChild(other, child), nullptr);
    EXPECT_FALSE(other->contains(child));
    FlxDestroyUtil::removeChild(std::shared_ptr<platform::Sprite>(), child);
}
