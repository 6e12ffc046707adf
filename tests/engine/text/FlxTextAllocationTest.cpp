// A text that changes every frame (a score line, a timer) is rebuilt every frame: once warm, the
// rebuild allocates nothing, with or without a border and range formats.
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>

#include "engine/text/FlxText.h"
#include "tests/engine/text/TextFixture.h"

// Counts heap allocations on this thread through the sanitizer's allocator hooks (the tests are
// built with the sanitizers; without them the test is skipped).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*))
    __attribute__((weak));

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
pthread_t countedThread;

void onMalloc(const volatile void*, size_t) {
    if (counting.load(std::memory_order_relaxed) && pthread_equal(pthread_self(), countedThread))
        allocations.fetch_add(1, std::memory_order_relaxed);
}
void onFree(const volatile void*) {}

struct FlxTextAllocationTest : ::testing::Test, TextFixture {};

TEST_F(FlxTextAllocationTest, AWarmRebuildAllocatesNothing) {
    if (!__sanitizer_install_malloc_and_free_hooks) GTEST_SKIP() << "needs the sanitizer allocator hooks";
    static bool installed = false;
    if (!installed) installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    ASSERT_TRUE(installed);
    countedThread = pthread_self();

    using namespace flixel;
    using namespace flixel::text;
    struct Case {
        const char* name;
        FlxTextBorderStyle style;
        bool ranges;
    } cases[] = {{"plain", FlxTextBorderStyle::NONE, false},
                 {"outline", FlxTextBorderStyle::OUTLINE, false},
                 {"outline with ranges", FlxTextBorderStyle::OUTLINE, true},
                 {"shadow with alpha", FlxTextBorderStyle::SHADOW, true}};
    for (const Case& c : cases) {
        auto t = text("Score: 0000000 | Misses: 000 | Accuracy: 00.00%", 0, 16);
        t->setBorderStyle(
            c.style,
            util::FlxColor(c.ranges && c.style == FlxTextBorderStyle::SHADOW ? 0x80000000u : 0xFF000000u));
        if (c.ranges) {
            t->addFormat(std::make_shared<FlxTextFormat>(util::FlxColor(0xFFFF0000u)), 7, 14);
            t->addFormat(std::make_shared<FlxTextFormat>(util::FlxColor(0xFF00FF00u), true), 25, 28);
        }
        const std::string a = "Score: 1234567 | Misses: 012 | Accuracy: 98.76%";
        const std::string b = "Score: 1234568 | Misses: 013 | Accuracy: 98.77%";
        for (int i = 0; i < 4; ++i) {
            t->set_text(i % 2 ? a : b);
            t->regenGraphic();
        }
        allocations = 0;
        counting = true;
        for (int i = 0; i < 20; ++i) {
            t->set_text(i % 2 ? a : b);
            t->regenGraphic();
        }
        counting = false;
        EXPECT_EQ(allocations.load(), 0) << c.name;
    }
}

}  // namespace
