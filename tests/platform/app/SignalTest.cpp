/*
 * Covers a Signal whose callback removes and adds others during dispatch: a removal counts at
 * once, while an added callback first runs on the next dispatch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/Signal.h"

using namespace platform;

TEST(Signal, CallbacksChangingTheListWhileRaised) {
    Signal<int> signal;
    std::vector<int> calls;
    uint64_t second = 0;
    signal.add([&](int v) {
        calls.push_back(v);
        signal.remove(second);
        signal.add([&](int w) { calls.push_back(w * 10); });
    });
    second = signal.add([&](int v) { calls.push_back(-v); });
    signal.dispatch(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    // This round adds one more callback, which stays silent too, so 20 appears once.
    calls.clear();
    signal.dispatch(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 20}));
}
