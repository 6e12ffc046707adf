/*
 * Checks the order in which listeners run, what happens when they alter the list or stop the
 * event, and the frame broadcast that reaches dispatchers without a stage. Listeners record their
 * calls in locals, which the tests compare after each dispatch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"

using namespace platform;

namespace {

TEST(EventDispatcher, HigherPriorityFirstThenInOrderAdded) {
    EventDispatcher d;
    std::vector<int> order;
    d.addEventListener("e", [&](Event&) { order.push_back(1); });
    // The last argument is the priority; 5 puts this listener ahead of the one added before it.
    d.addEventListener(
        "e", [&](Event&) { order.push_back(2); }, false, 5);
    d.addEventListener("e", [&](Event&) { order.push_back(3); });
    d.addEventListener("other", [&](Event&) { order.push_back(99); });
    Event e("e");
    d.dispatchEvent(e);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(e.target, &d);
}

TEST(EventDispatcher, ListenersChangingTheListDuringDispatch) {
    EventDispatcher d;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference, because the token
    // exists only once the second has been added.
    ListenerId second = 0;
    d.addEventListener("e", [&](Event&) {
        calls.push_back("first");
        // Removing a later listener stops it at once; an added one waits for the next dispatch.
        d.removeEventListener("e", second);
        d.addEventListener("e", [&](Event&) { calls.push_back("added"); });
    });
    second = d.addEventListener("e", [&](Event&) { calls.push_back("second"); });
    Event e1("e");
    d.dispatchEvent(e1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    Event e2("e");
    d.dispatchEvent(e2);
    // The first listener adds another copy on this run too, but that one waits in turn, so "added"
    // is logged once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventDispatcher, RemovalByTokenAndImmediateStop) {
    EventDispatcher d;
    int a = 0, b = 0;
    ListenerId id = d.addEventListener("e", [&](Event& e) {
        ++a;
        // This holds back later listeners on the same object, so b stays 0 until this one is
        // removed.
        e.stopImmediatePropagation();
    });
    d.addEventListener("e", [&](Event&) { ++b; });
    Event e1("e");
    d.dispatchEvent(e1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    d.removeEventListener("e", id);
    // A token that matches no listener is ignored.
    d.removeEventListener("e", 12345);
    Event e2("e");
    d.dispatchEvent(e2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(d.hasEventListener("e"));
    EXPECT_FALSE(d.hasEventListener("f"));
}

TEST(EventDispatcher, EnterFrameReachesObjectsOffTheDisplayList) {
    auto offList = std::make_shared<Sprite>();
    auto plain = std::make_unique<EventDispatcher>();
    int sprite = 0, other = 0;
    ListenerId id = offList->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++sprite; });
    plain->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        ++other;
        // Leaving during the broadcast is safe.
        plain.reset();
    });
    EventDispatcher::broadcastEnterFrame();
    EventDispatcher::broadcastEnterFrame();
    EXPECT_EQ(sprite, 2);
    // The dispatcher destroyed itself during the first broadcast, so the second must no longer
    // find it.
    EXPECT_EQ(other, 1);
    offList->removeEventListener(Event::ENTER_FRAME, id);
    EventDispatcher::broadcastEnterFrame();
    EXPECT_EQ(sprite, 2);
}

}  // namespace
