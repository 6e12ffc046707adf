#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/DestroyedObjects.h"
#include "engine/core/FlxBasic.h"

namespace {

using flixel::FlxBasic;

// Many objects destroyed before any is freed (a group's members), freed in a mixed order while
// others are destroyed and made: each one is told destroyed exactly while it is, and an object
// made where a freed one lived is not.
TEST(DestroyedObjects, EachIsToldWhileDestroyedThroughManyAtOnceAndReuse) {
    std::vector<std::unique_ptr<FlxBasic>> objects;
    for (int i = 0; i < 5000; ++i) objects.push_back(std::make_unique<FlxBasic>());
    for (size_t i = 0; i < objects.size(); i += 2) objects[i]->destroy();
    for (size_t i = 0; i < objects.size(); ++i) ASSERT_EQ(flixel::wasDestroyed(*objects[i]), i % 2 == 0) << i;

    // Every fourth freed and made again (the allocator hands the same places back), the odd ones
    // destroyed now, one forgotten as a reset sound is.
    for (size_t i = 0; i < objects.size(); i += 4) objects[i] = std::make_unique<FlxBasic>();
    for (size_t i = 1; i < objects.size(); i += 2) objects[i]->destroy();
    flixel::forgetDestroyed(*objects[1]);
    for (size_t i = 0; i < objects.size(); ++i) {
        const bool destroyed = i % 4 != 0 && i != 1;
        ASSERT_EQ(flixel::wasDestroyed(*objects[i]), destroyed) << i;
    }
    // Destroyed twice is still one entry: freed once, it is gone.
    objects[2]->destroy();
    const FlxBasic* place = objects[2].get();
    objects[2].reset();
    objects[2] = std::make_unique<FlxBasic>();
    EXPECT_FALSE(flixel::wasDestroyed(*objects[2])) << (objects[2].get() == place ? "same place" : "");
    objects.clear();
}

}  // namespace
