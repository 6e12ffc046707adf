/*
 * Checks a joiner that hands out named sub-callbacks and runs one final callback when none is left
 * to fire. It also covers the fired and unfired lists and the trace lines written for a joiner
 * with a log id.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Trace.h"
#include "util/MultiCallback.h"

using S = std::vector<std::string>;

namespace {

struct Capture {
    // Keeps each trace line without its prefix, up to the first colon and space, so the tests
    // compare the message alone. The sink points at this object, so the destructor removes it.
    Capture() {
        platform::setTraceSink(
            [this](const std::string& line) { lines.push_back(line.substr(line.find(": ") + 2)); });
    }
    ~Capture() { platform::setTraceSink(nullptr); }
    S lines;
};

TEST(MultiCallbackTest, TheFinalCallbackRunsOnceAfterTheLastSubCallback) {
    int finals = 0;
    auto joiner = std::make_shared<MultiCallback>([&] { ++finals; });
    auto a = joiner->add("a");
    auto b = joiner->add("b");
    auto c = joiner->add();
    EXPECT_EQ(joiner->length, 3);
    c();
    a();
    EXPECT_EQ(finals, 0);
    EXPECT_EQ(joiner->getUnfired(), S{"1:b"});
    b();
    a();  // again: nothing changes
    EXPECT_EQ(finals, 1);
    EXPECT_EQ(joiner->numRemaining, 0);
    // Entries are in the order fired, not the order added, and the number comes from the order of
    // add().
    EXPECT_EQ(joiner->getFired(), (S{"2:untitled", "0:a", "1:b"}));
    EXPECT_TRUE(joiner->getUnfired().empty());
    // A copy is handed out.
    auto fired = joiner->getFired();
    fired.clear();
    EXPECT_EQ(joiner->getFired().size(), 3u);
    // A later sub-callback runs the final callback again.
    auto d = joiner->add("late");
    EXPECT_EQ(joiner->getUnfired(), S{"3:late"});
    d();
    EXPECT_EQ(finals, 2);
}

TEST(MultiCallbackTest, NothingHandedOutNeverFinishes) {
    int finals = 0;
    auto joiner = std::make_shared<MultiCallback>([&] { ++finals; });
    EXPECT_EQ(finals, 0);
    auto one = joiner->add("same");
    auto two = joiner->add("same");
    one();
    // The number keeps two callbacks of the same name apart.
    EXPECT_EQ(joiner->getUnfired(), S{"1:same"});
    EXPECT_EQ(finals, 0);
}

TEST(MultiCallbackTest, LogLinesOnlyWithALogId) {
    Capture capture;
    S atFinal;
    // Copying the lines inside the final callback proves that both messages are written before it
    // runs.
    auto logged = std::make_shared<MultiCallback>([&] { atFinal = capture.lines; }, "loading");
    auto only = logged->add("song");
    only();
    only();
    EXPECT_EQ(atFinal, (S{"loading: fired 0:song, 0 remaining", "loading: all callbacks fired"}));
    EXPECT_EQ(capture.lines.back(), "loading: already fired 0:song");

    capture.lines.clear();
    auto quiet = std::make_shared<MultiCallback>([] {});
    auto q = quiet->add("x");
    q();
    q();
    quiet->log("hello");
    EXPECT_TRUE(capture.lines.empty());
}

}  // namespace
