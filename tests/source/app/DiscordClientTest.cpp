/*
 * Checks the presence client against a fake presence program: what it stores for a change, what it
 * sends over the connection and what it logs. The fixture points XDG_RUNTIME_DIR at the fake
 * server's folder, so a client started by initialize() connects there. The tests that connect set
 * the id and pump interval first, then accept the client and read its opening frame. Replies such
 * as READY are sent by hand, so a test decides when the client moves on. The presence timestamps
 * are also tested without starting the thread, through the last stored presence.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/DiscordClient.h"
#include "platform/Dynamic.h"
#include "platform/Trace.h"
#include "support/Patience.h"
#include "support/TestSupport.h"
#include "tests/platform/net/FakePresenceServer.h"
#include "tests/support/AllocationCounter.h"

using platform::Dynamic;

namespace {

double fixedNow() {
    return 1700000000000.0;
}
// The 999 ms tell cutting from rounding: the expected second stays 1700000000, where rounding
// would give 1700000001.
double fixedNowWithFraction() {
    return 1700000000999.0;
}

// The presence thread talks to a fake program in a folder of its own; log lines are kept (from
// both threads, so behind a lock).
struct DiscordClientTest : ::testing::Test {
    FakePresenceServer server;
    // Must stay declared after the server: its initializer reads server.dir, and reverse
    // destruction undoes the variable before the server goes.
    testsupport::ScopedEnv runtime{"XDG_RUNTIME_DIR", server.dir.string()};
    std::mutex mutex;
    std::vector<std::string> traces;

    DiscordClientTest() {
        DiscordClient::reset();
        platform::setTraceSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            traces.push_back(line);
        });
    }
    // The sink captures this fixture, so it has to be taken out here, before the mutex and the
    // lines it writes to are destroyed.
    ~DiscordClientTest() override {
        DiscordClient::reset();
        platform::setTraceSink({});
    }
    // Returns a copy, so callers can search it without holding the lock while the presence thread
    // goes on logging.
    std::vector<std::string> lines() {
        std::lock_guard<std::mutex> lock(mutex);
        return traces;
    }
    // Matches part of a line, and lines logged before the call count too, so a message that
    // arrives early is not missed.
    bool waitForLine(const std::string& text) {
        return testsupport::waitUntil(
            [&] {
                for (const auto& l : lines())
                    if (l.find(text) != std::string::npos) return true;
                return false;
            },
            [] {}, std::chrono::milliseconds(10));
    }
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. A wrong command
    // is recorded as a failure and the activity is still returned.
    static Dynamic activityOf(const FakePresenceServer::Frame& f) {
        const Dynamic m = Dynamic::parseJson(f.payload);
        EXPECT_EQ(m["cmd"].stringOr(""), "SET_ACTIVITY");
        return m["args"]["activity"];
    }
};

}  // namespace

TEST_F(DiscordClientTest, PresenceTimestampsInWholeSeconds) {
    struct Case {
        double (*now)();
        std::optional<std::string> small;
        bool start;
        double end;
        int64_t startSeconds, endSeconds;
    };
    // Times go in as milliseconds and come out as seconds. In the first case 1700000000000 + 90000
    // gives an end of 1700000090; with no start there is nothing to add to, so 90000 becomes just
    // 90.
    const Case cases[] = {
        {fixedNow, std::nullopt, true, 90000, 1700000000, 1700000090},
        {fixedNow, std::nullopt, false, 0, 0, 0},
        {fixedNow, std::string("bf"), true, 0, 1700000000, 0},  // no end is not shifted
        {fixedNow, std::nullopt, false, 90000, 0, 90},          // the duration alone
        {fixedNowWithFraction, std::nullopt, true, 0, 1700000000, 0},
    };
    for (const Case& c : cases) {
        DiscordClient::setTimeSource(c.now);
        DiscordClient::changePresence("Song", std::string("Acc: 98%"), c.small, c.start, c.end);
        const auto& p = DiscordClient::lastPresence();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->details, "Song");
        EXPECT_EQ(p->state, std::optional<std::string>("Acc: 98%"));
        EXPECT_EQ(p->smallImageKey, c.small);
        EXPECT_EQ(p->largeImageKey, "icon");
        EXPECT_EQ(p->largeImageText, "groovixgame");
        EXPECT_EQ(p->startTimestamp, c.startSeconds) << c.end;
        EXPECT_EQ(p->endTimestamp, c.endSeconds) << c.end;
    }
}

TEST_F(DiscordClientTest, ReadyShowsTheMenusThenTheNewestPresenceAndShutdownEndsTheThread) {
    DiscordClient::applicationId = "123456789012345678";
    DiscordClient::pumpIntervalMs = 10;
    DiscordClient::initialize();
    EXPECT_TRUE(DiscordClient::running());
    ASSERT_TRUE(server.acceptClient());
    auto hello = server.readFrame();
    ASSERT_TRUE(hello);
    EXPECT_EQ(Dynamic::parseJson(hello->payload)["client_id"].stringOr(""), "123456789012345678");

    server.send(1, R"({"cmd":"DISPATCH","evt":"READY","data":{}})");
    // No presence was set by this test, so this frame is the client's own answer to READY.
    auto first = server.readFrame();
    ASSERT_TRUE(first);
    const Dynamic menus = activityOf(*first);
    EXPECT_EQ(menus["details"].stringOr(""), "In the Menus");
    EXPECT_TRUE(menus["state"].isNull());
    EXPECT_EQ(menus["assets"]["large_image"].stringOr(""), "icon");
    EXPECT_EQ(menus["assets"]["large_text"].stringOr(""), "groovixgame");
    EXPECT_TRUE(menus["timestamps"].isNull());

    DiscordClient::setTimeSource(fixedNow);
    DiscordClient::changePresence("Free Play", std::string("Tutorial"), std::string("gf"), true, 90000);
    auto next = server.readFrame();
    ASSERT_TRUE(next);
    const Dynamic play = activityOf(*next);
    EXPECT_EQ(play["details"].stringOr(""), "Free Play");
    EXPECT_EQ(play["state"].stringOr(""), "Tutorial");
    EXPECT_EQ(play["assets"]["small_image"].stringOr(""), "gf");
    // Compared as text, so a fraction or an exponent form would fail as well as a wrong second.
    EXPECT_EQ(play["timestamps"]["end"].toString(), "1700000090");

    // The program reports an error: logged, and the client carries on.
    server.send(1, R"({"cmd":"SET_ACTIVITY","evt":"ERROR","data":{"code":4000,"message":"no"}})");
    ASSERT_TRUE(waitForLine("Error! 4000 : no"));
    DiscordClient::initialize();  // a second visit of the title screen changes nothing
    DiscordClient::shutdown();
    EXPECT_FALSE(DiscordClient::running());
    EXPECT_TRUE(server.clientClosed());
    // Copied after shutdown, so the lines of the whole run can be searched.
    const auto log = lines();
    auto has = [&](const std::string& text) {
        for (const auto& l : log)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("Discord Client initialized"));
    EXPECT_TRUE(has("Discord Client starting..."));
    EXPECT_TRUE(has("Discord Client started."));
}

TEST_F(DiscordClientTest, WithoutAnIdNothingConnectsAndOneLineSaysWhy) {
    DiscordClient::pumpIntervalMs = 10;
    DiscordClient::initialize();
    DiscordClient::changePresence("In the Menus", std::nullopt);
    EXPECT_FALSE(server.acceptClient(100));
    DiscordClient::shutdown();
    int said = 0;
    // Each matching line adds one, so the check below fails both for a missing line and for a
    // repeated one.
    for (const auto& l : lines()) said += l.find("no application id") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(DiscordClientTest, AProgramThatGoesAwayIsReportedOnce) {
    DiscordClient::applicationId = "1";
    DiscordClient::pumpIntervalMs = 10;
    DiscordClient::initialize();
    ASSERT_TRUE(server.acceptClient());
    ASSERT_TRUE(server.readFrame());
    server.closeClient();
    // The connection closed without an error from the program, hence code 0 and an empty message.
    ASSERT_TRUE(waitForLine("Disconnected! 0 : "));
    DiscordClient::changePresence("later", std::nullopt);
    // About five pump intervals of 10 ms, time for a second report to turn up if the client made
    // one.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    DiscordClient::shutdown();
    int said = 0;
    for (const auto& l : lines()) said += l.find("Disconnected!") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(DiscordClientTest, AWarmChangeOfPresenceAllocatesNothingWhileTheThreadSends) {
    DiscordClient::applicationId = "1";
    // A short interval keeps the presence thread busy during the counted loop, so the two threads
    // really overlap.
    DiscordClient::pumpIntervalMs = 1;
    DiscordClient::initialize();
    ASSERT_TRUE(server.acceptClient());
    ASSERT_TRUE(server.readFrame());
    server.send(1, R"({"cmd":"DISPATCH","evt":"READY","data":{}})");
    ASSERT_TRUE(server.readFrame());  // "In the Menus"
    // As every step of a song: the same strings, the numbers changing.
    const std::string details = "Free Play: Night Market (Hard) ";
    // Both texts have the same length, so storage grown for one holds the other. They are built
    // before the count starts, since making such long strings inside the loop would itself
    // allocate.
    const std::optional<std::string> states[] = {std::string("Acc: 98.76% | Score: 123456 | Misses: 3"),
                                                 std::string("Acc: 98.77% | Score: 123806 | Misses: 3")};
    const std::optional<std::string> icon = std::string("dad");
    // Warm-up: each state is passed ten times, with pauses for the thread to send, so first-time
    // allocations happen before counting.
    for (int i = 0; i < 20; ++i) {
        DiscordClient::changePresence(details, states[i % 2], icon, true, 90000 - i);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Counted on this thread: the presence thread's sending is its own.
    testsupport::AllocationCounter::start();
    for (int i = 0; i < 200; ++i) {
        // The end differs on each call, from 80000 down to 79801, so no call merely repeats the
        // one before.
        DiscordClient::changePresence(details, states[i % 2], icon, true, 80000 - i);
        if (i % 20 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));  // let it send
    }
    // Stopped before shutdown, so that ending the thread is not part of the count.
    EXPECT_EQ(testsupport::AllocationCounter::stop(), 0);
    DiscordClient::shutdown();
}
