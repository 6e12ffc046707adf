/*
 * Covers how listeners are registered, identified, called and removed on the signal classes. A
 * listener is known by the id that add returns, or by its object and method when it is bound. Much
 * of the file changes a signal while it is dispatching: removals, additions, nested dispatches,
 * exceptions and even deletion of the signal from inside a listener. The log strings and call
 * lists show both which listeners ran and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/util/FlxSignal.h"
#include "platform/Error.h"

using namespace flixel::util;

namespace {

// Gives bound-method listeners an object to attach to and keeps the calls in order. Two instances
// are two identities even for the same method.
struct Recorder {
    std::vector<std::string> calls;
    void onA() { calls.push_back("A"); }
    void onB() { calls.push_back("B"); }
    void onValue(int v) { calls.push_back(std::to_string(v)); }
};

}  // namespace

TEST(FlxSignal, CallsInOrderAndRemoveKeepsOrder) {
    FlxSignal s;
    std::string log;
    s.dispatch();
    EXPECT_TRUE(s.handlers().empty());
    EXPECT_TRUE(s.pendingRemove().empty());
    s.add([&] { log += "A"; });
    auto b = s.add([&] { log += "B"; });
    s.add([&] { log += "C"; });
    s.dispatch();
    // The id from add is the handle that takes a lambda out again. The first pass logs ABC and the
    // second AC.
    s.remove(b);
    s.dispatch();
    EXPECT_EQ(log, "ABCAC");
}

TEST(FlxSignal, BoundMethodsShareOneIdentity) {
    FlxSignal s;
    Recorder r, other;
    s.add(&r, &Recorder::onA);
    s.add(FlxSignal::Listener(&r, &Recorder::onA));  // a second binding of the same method
    s.add(&other, &Recorder::onA);
    // Three adds leave two handlers, because the second repeats the same object and method while
    // the third differs in its object.
    EXPECT_EQ(s.handlers().size(), 2u);
    EXPECT_TRUE(s.has(&r, &Recorder::onA));
    EXPECT_FALSE(s.has(&r, &Recorder::onB));
    s.remove(&r, &Recorder::onA);
    EXPECT_FALSE(s.has(&r, &Recorder::onA));
    EXPECT_TRUE(s.has(&other, &Recorder::onA));
    s.remove(&r, &Recorder::onB);  // not registered: nothing
    s.add(FlxSignal::Listener());  // null: ignored
    s.remove(FlxSignal::Listener());
    EXPECT_FALSE(s.has(FlxSignal::Listener()));
    EXPECT_EQ(s.handlers().size(), 1u);
}

TEST(FlxSignal, AddOnceAndAddConflict) {
    const char* message =
        "You cannot addOnce() then add() the same listener without removing the relationship first.";
    Recorder r;
    for (bool onceFirst : {true, false}) {
        FlxSignal s;
        if (onceFirst)
            s.addOnce(&r, &Recorder::onA);
        else
            s.add(&r, &Recorder::onA);
        try {
            if (onceFirst)
                s.add(&r, &Recorder::onA);
            else
                s.addOnce(&r, &Recorder::onA);
            FAIL() << "expected an error";
        } catch (const platform::Error& e) {
            EXPECT_STREQ(e.what(), message);
        }
        // The refused call must leave the first registration as it was, including its dispatchOnce
        // flag.
        ASSERT_EQ(s.handlers().size(), 1u);
        EXPECT_EQ(s.handlers()[0]->dispatchOnce, onceFirst);
    }
}

TEST(FlxSignal, OnceListenerRunsOnce) {
    FlxSignal1<int> s;
    Recorder r;
    s.addOnce(&r, &Recorder::onValue);
    s.dispatch(1);
    EXPECT_FALSE(s.has(&r, &Recorder::onValue));
    s.dispatch(2);
    EXPECT_EQ(r.calls, std::vector<std::string>{"1"});
}

TEST(FlxSignal, ChangesDuringDispatch) {
    FlxSignal s;
    std::string log;
    // Declared ahead of the listeners because the first one captures it by reference. It gets its
    // id from the third add, before any dispatch reads it.
    FlxListenerId c;
    bool added = false;
    s.add([&] {
        log += "A";
        s.remove(c);
        // Without this guard each pass would append one more D listener and the second log would
        // be longer than ABD.
        if (!added) {
            added = true;
            s.add([&] { log += "D"; });
        }
    });
    s.add([&] { log += "B"; });
    c = s.add([&] { log += "C"; });
    s.dispatch();  // C removed before its turn is still called; D added during it runs after
    EXPECT_EQ(log, "ABCD");
    log.clear();
    s.dispatch();
    EXPECT_EQ(log, "ABD");
}

TEST(FlxSignal, RemovedAndAddedAgainDuringDispatchStaysAdded) {
    FlxSignal s;
    Recorder r;
    s.add([&] {
        // The remove arrives while the list is being walked, and the add follows before the walk
        // ends. Clean-up afterwards must not act on the earlier remove, or onB would be gone for
        // the second pass and the count would stay at one.
        s.remove(&r, &Recorder::onB);
        s.add(&r, &Recorder::onB);
    });
    s.add(&r, &Recorder::onB);
    s.dispatch();
    EXPECT_TRUE(s.has(&r, &Recorder::onB));
    s.dispatch();
    EXPECT_EQ(r.calls.size(), 2u);
}

TEST(FlxSignal, RemoveAllDuringDispatchStopsIt) {
    FlxSignal s;
    std::string log;
    s.add([&] {
        log += "A";
        s.removeAll();
    });
    s.add([&] { log += "B"; });
    s.dispatch();
    EXPECT_EQ(log, "A");
    EXPECT_TRUE(s.handlers().empty());
}

TEST(FlxSignal, DestroyedOrDeletedDuringItsOwnDispatch) {
    std::string log;
    {
        FlxSignal2<int, std::string> s;
        s.add([&](int n, std::string t) {
            log += std::to_string(n) + t;
            s.destroy();
        });
        s.add([&](int, std::string) { log += "B"; });
        s.dispatch(1, "x");
        EXPECT_TRUE(s.handlers().empty());
        s.destroy();  // twice is fine
    }
    auto owned = std::make_unique<FlxSignal>();
    // The string is captured by value, so it lives inside the closure. Reading it after the reset
    // works only if dispatch keeps the running listener alive until it returns.
    owned->add([&, big = std::string(100, 'z')] {
        owned.reset();  // deletes the signal and this listener's own closure
        log += big.substr(0, 1);
    });
    owned->add([&] { log += "never"; });
    owned->dispatch();
    // "1x" comes from the first signal and "z" from the second. In both, the listener after the
    // destroying one is not called.
    EXPECT_EQ(log, "1xz");
}

TEST(FlxSignal, ListenerExceptionPropagatesAndSignalRecovers) {
    FlxSignal s;
    Recorder r;
    bool thrown = false;
    s.add([&] {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("boom");
        }
    });
    s.add(&r, &Recorder::onA);
    EXPECT_THROW(s.dispatch(), std::runtime_error);
    // The flag has to be lowered on the exception path as well, or the signal would go on looking
    // busy.
    EXPECT_FALSE(s.processingListeners());
    s.dispatch();
    // The exception cut the first pass short before onA, so the single "A" comes from the second
    // dispatch.
    EXPECT_EQ(r.calls, std::vector<std::string>{"A"});
}

TEST(FlxSignal, FourArguments) {
    FlxSignal4<int, double, std::string, bool> s;
    std::string got;
    s.add([&](int a, double b, std::string c, bool d) {
        got = std::to_string(a) + c + (d ? "t" : "f") + std::to_string(int(b));
    });
    s.dispatch(4, 2.0, "s", true);
    EXPECT_EQ(got, "4st2");
}

TEST(FlxSignal, NestedDispatchWalksTheListAgain) {
    FlxSignal s;
    std::string log;
    int depth = 0;
    s.add([&] {
        // The counter lets only the outermost call recurse. The inner pass logs A then B and drops
        // B, after which the outer call logs its own A.
        if (depth++ == 0) s.dispatch();
        log += "A";
    });
    s.addOnce([&] { log += "B"; });
    s.dispatch();
    EXPECT_EQ(log, "ABA");  // the inner dispatch removed the one-shot B before the outer reached it
    EXPECT_EQ(s.handlers().size(), 1u);
    EXPECT_FALSE(s.processingListeners());
}
