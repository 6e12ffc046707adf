/*
 * Drives PresenceClient against a fake chat program on a Unix socket and checks the frames sent,
 * the handler calls and the log lines. XDG_RUNTIME_DIR points the client at the fake server's
 * folder. A test starts the client, accepts it, reads the handshake, sends READY and then calls
 * runCallbacks(), which is where the client takes in frames, calls handlers and sends presences.
 * Both ends run on the test's own thread, so each runCallbacks() comes after the bytes it is meant
 * to see.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Dynamic.h"
#include "platform/Trace.h"
#include "platform/net/PresenceClient.h"
#include "support/TestSupport.h"
#include "tests/platform/net/FakePresenceServer.h"

using platform::Dynamic;
using platform::PresenceClient;

namespace {

// The program's reply to the handshake. Until the client has taken it in, it sends no presence.
const char* kReady = R"({"cmd":"DISPATCH","evt":"READY","data":{"v":1}})";

// A client connected to a fake program in a folder of its own, with every handler call and log
// line recorded.
struct PresenceTest : ::testing::Test {
    // The order of the members counts: the server makes its folder before the next member puts
    // that path in the environment, and both stand before the client.
    FakePresenceServer server;
    testsupport::ScopedEnv runtime{"XDG_RUNTIME_DIR", server.dir.string()};
    PresenceClient client;
    std::vector<std::string> events;
    std::vector<std::string> traces;

    PresenceTest() {
        platform::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    // The sink captures this fixture, so it is replaced while the list of lines still exists.
    // Members are destroyed after this body.
    ~PresenceTest() override { platform::setTraceSink({}); }
    // Each call becomes one string of kind, code and message, for example "error 4002 bad", so a
    // test can compare the order and content of all calls at once.
    PresenceClient::Handlers handlers() {
        return {[this] { events.push_back("ready"); },
                [this](int32_t code, const std::string& m) {
                    events.push_back("error " + std::to_string(code) + " " + m);
                },
                [this](int32_t code, const std::string& m) {
                    events.push_back("disconnected " + std::to_string(code) + " " + m);
                }};
    }
    // Started, handshake read, READY answered and taken.
    void startReady() {
        // A failed ASSERT in here leaves this helper only, and the calling test carries on. The
        // later checks in that test then fail as well.
        client.start("123456789012345678", handlers());
        ASSERT_TRUE(server.acceptClient());
        auto hello = server.readFrame();
        ASSERT_TRUE(hello);
        EXPECT_EQ(hello->opcode, 0u);
        const Dynamic h = Dynamic::parseJson(hello->payload);
        EXPECT_EQ(h["v"].intOr(0), 1);
        EXPECT_EQ(h["client_id"].stringOr(""), "123456789012345678");
        server.send(1, kReady);
        // One call is enough, because the READY frame is already waiting in the socket when it
        // runs.
        client.runCallbacks();
        ASSERT_EQ(events, std::vector<std::string>{"ready"});
    }
    static PresenceClient::Presence presence(std::string details) {
        PresenceClient::Presence p;
        p.details = std::move(details);
        p.largeImageKey = "icon";
        p.largeImageText = "groovixgame";
        return p;
    }
};

}  // namespace

TEST_F(PresenceTest, SendsOnlyTheNewestPresenceOnceTheProgramIsReady) {
    client.start("123456789012345678", handlers());
    ASSERT_TRUE(server.acceptClient());
    ASSERT_TRUE(server.readFrame());  // the handshake
    // Two presences are set before the program is ready. The second must replace the first rather
    // than queue behind it.
    client.updatePresence(presence("first"));
    auto second = presence("second");
    second.state = "Acc: 99%";
    second.smallImageKey = "dad";
    second.startTimestamp = 1700000000;
    second.endTimestamp = 1700000090;
    client.updatePresence(second);
    client.runCallbacks();
    // A short wait, since no frame is expected and the full patience would be spent each time.
    EXPECT_FALSE(server.readFrame(50));  // not ready: nothing goes out

    server.send(1, kReady);
    client.runCallbacks();
    EXPECT_EQ(events, std::vector<std::string>{"ready"});
    // A single runCallbacks() both took in READY and sent the waiting presence.
    auto frame = server.readFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->opcode, 1u);
    const Dynamic m = Dynamic::parseJson(frame->payload);
    EXPECT_EQ(m["cmd"].stringOr(""), "SET_ACTIVITY");
    EXPECT_EQ(m["args"]["pid"].intOr(0), static_cast<int32_t>(::getpid()));
    const Dynamic& a = m["args"]["activity"];
    EXPECT_EQ(a["details"].stringOr(""), "second");
    EXPECT_EQ(a["state"].stringOr(""), "Acc: 99%");
    EXPECT_EQ(a["timestamps"]["start"].toString(), "1700000000");
    EXPECT_EQ(a["timestamps"]["end"].toString(), "1700000090");
    EXPECT_EQ(a["assets"]["large_image"].stringOr(""), "icon");
    EXPECT_EQ(a["assets"]["large_text"].stringOr(""), "groovixgame");
    EXPECT_EQ(a["assets"]["small_image"].stringOr(""), "dad");
    // A further round without a new presence must not repeat the frame.
    client.runCallbacks();
    EXPECT_FALSE(server.readFrame(50));  // unchanged: not sent again

    // No state, small image or times: those members are left out.
    client.updatePresence(presence("In the Menus"));
    client.runCallbacks();
    frame = server.readFrame();
    ASSERT_TRUE(frame);
    const Dynamic menus = Dynamic::parseJson(frame->payload);
    const Dynamic& b = menus["args"]["activity"];
    EXPECT_TRUE(b["state"].isNull());
    EXPECT_TRUE(b["timestamps"].isNull());
    EXPECT_TRUE(b["assets"]["small_image"].isNull());
    // A normal session logs nothing.
    EXPECT_TRUE(traces.empty());
}

TEST_F(PresenceTest, AnswersPingsReportsErrorsAndDropsFramesOverTheCap) {
    startReady();
    // The ping's payload has to come back byte for byte in a frame with opcode 4.
    server.send(3, "{\"n\":7}");
    server.send(1,
                std::string(R"({"cmd":"SET_ACTIVITY","evt":"ERROR","data":{"code":4002,"message":"bad"}})"));
    // A frame over the cap, its payload coming in pieces, then one that is read.
    server.sendRaw(std::string("\x01\x00\x00\x00", 4) + std::string("\x01\x00\x02\x00", 4));  // 128 KiB + 1
    // The length bytes 01 00 02 00 read as 1 + 2 * 65536 = 131073, the number the log line must
    // show. Only 70000 of those bytes are sent before the client runs, so it has to remember how
    // many are left to skip.
    server.sendRaw(std::string(70000, 'x'));
    client.runCallbacks();
    // The remaining 61073 bytes. If the client lost count, it would take payload bytes for the
    // next frame's head and the connection would end as garbage.
    server.sendRaw(std::string((128 << 10) + 1 - 70000, 'y'));
    server.send(1, R"({"cmd":"DISPATCH","evt":"ERROR","data":{"code":1,"message":"after"}})");
    // Several rounds, since one call need not take in everything that is waiting.
    for (int i = 0; i < 5; ++i) client.runCallbacks();
    auto pong = server.readFrame();
    ASSERT_TRUE(pong);
    EXPECT_EQ(pong->opcode, 4u);
    EXPECT_EQ(pong->payload, "{\"n\":7}");
    EXPECT_EQ(events, (std::vector<std::string>{"ready", "error 4002 bad"})) << "the second error is counted";
    // The dropped frame is the only thing logged. The second error waits for the interval report
    // tested below.
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("a frame of 131073 bytes was dropped"), std::string::npos);
    // An oversized frame is skipped and does not end the connection.
    EXPECT_TRUE(client.connected());
}

namespace {
// The time that fakeNow returns. The test moves it by hand, so a minute passes without waiting.
int64_t gNowMs = 0;
int64_t fakeNow() {
    return gNowMs;
}
}  // namespace

TEST_F(PresenceTest, APeerFloodingErrorsGetsOneLineAndThenACountAMinute) {
    gNowMs = 1000000;
    // Set before the client starts, so every time it notes comes from the fake clock.
    client.setClock(&fakeNow);
    startReady();
    const std::string error =
        R"({"cmd":"DISPATCH","evt":"ERROR","data":{"code":7,"message":"no\nError! 0 : forged"}})";
    // The frames go in one write: many small writes would fill the socket's buffer unread.
    std::string frame = std::string("\x01\x00\x00\x00", 4);
    // The payload length as four bytes, lowest first, as the frame head needs it.
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<char>((error.size() >> (8 * i)) & 0xFF));
    frame += error;
    // Writes the frames in one go and then gives the client 50 rounds, enough to work through the
    // largest batch used here.
    auto flood = [&](int frames) {
        std::string all;
        for (int i = 0; i < frames; ++i) all += frame;
        server.sendRaw(all);
        for (int i = 0; i < 50; ++i) client.runCallbacks();
    };
    flood(300);
    // Of 300 errors the first reaches the handler, with its line break unchanged, and the other
    // 299 are only counted.
    EXPECT_EQ(events, (std::vector<std::string>{"ready", "error 7 no\nError! 0 : forged"}));
    EXPECT_TRUE(traces.empty());
    // One millisecond short of the interval, so the ten errors that follow join the count without
    // a report.
    gNowMs += PresenceClient::kErrorReportIntervalMs - 1;
    flood(10);
    EXPECT_TRUE(traces.empty()) << "not yet a minute";
    // Now exactly one interval has passed, which is enough. The report comes from runCallbacks()
    // alone, with no new frame needed.
    gNowMs += 1;
    client.runCallbacks();
    ASSERT_EQ(traces.size(), 1u);
    // 299 left over from the first batch plus 10 from the second.
    EXPECT_NE(traces[0].find("the peer sent 309 more error frames since the last report"), std::string::npos)
        << traces[0];
    // The clock stands still, so these five are counted without a line, and the handler is not
    // called again either.
    flood(5);
    client.runCallbacks();
    EXPECT_EQ(traces.size(), 1u) << "at most one line a minute";
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(client.connected());
}

TEST_F(PresenceTest, GarbageCloseAndDropsEndTheConnectionWithOneReport) {
    struct Case {
        const char* name;
        std::function<void(FakePresenceServer&)> serve;
        std::string event;
    };
    // A close frame passes on the program's own code and message, while the ends that the client
    // detects itself report code 0. The 60000 open brackets are under the frame cap and reach the
    // parser, which must turn down the nesting rather than exhaust the stack.
    const Case cases[] = {
        {"unknown opcode", [](FakePresenceServer& s) { s.send(9, "{}"); },
         "disconnected 0 garbage on the presence socket (opcode 9)"},
        {"not JSON", [](FakePresenceServer& s) { s.send(1, "{{{nope"); },
         "disconnected 0 garbage on the presence socket (not a JSON record)"},
        {"too deep", [](FakePresenceServer& s) { s.send(1, std::string(60000, '[')); },
         "disconnected 0 garbage on the presence socket (not a JSON record)"},
        {"close", [](FakePresenceServer& s) { s.send(2, R"({"code":4000,"message":"Invalid Client ID"})"); },
         "disconnected 4000 Invalid Client ID"},
        {"dropped", [](FakePresenceServer& s) { s.closeClient(); },
         "disconnected 0 the presence socket was closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own server and client, because the connection is over at the end. The
        // fixture's own client is not started in this test.
        FakePresenceServer own;
        testsupport::ScopedEnv dir("XDG_RUNTIME_DIR", own.dir.string());
        PresenceClient one;
        events.clear();
        one.start("1", handlers());
        ASSERT_TRUE(own.acceptClient());
        ASSERT_TRUE(own.readFrame());
        // READY is sent first so that each case starts from a working connection and the list
        // shows exactly one report after "ready".
        own.send(1, kReady);
        one.runCallbacks();
        c.serve(own);
        one.runCallbacks();
        EXPECT_EQ(events, (std::vector<std::string>{"ready", c.event}));
        EXPECT_FALSE(one.connected());
        // A presence set after the end must neither raise a second report nor bring the connection
        // back.
        one.updatePresence(presence("later"));
        one.runCallbacks();  // silent from now on
        EXPECT_EQ(events.size(), 2u);
    }
}

TEST_F(PresenceTest, WithoutAnIdOrAProgramTheClientSaysSoOnce) {
    struct Case {
        const char* name;
        std::string id;
        bool listening;
        const char* said;
    };
    // The first case has a listening server and no id, the second an id and a socket that refuses,
    // so each has a single cause for its log line.
    const Case cases[] = {
        {"no id", "", true, "no application id is set"},
        {"nobody listening", "1", false, "no presence socket takes a connection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePresenceServer own(0, c.listening);
        testsupport::ScopedEnv dir("XDG_RUNTIME_DIR", own.dir.string());
        traces.clear();
        PresenceClient one;
        one.start(c.id, handlers());
        one.updatePresence(presence("x"));
        one.runCallbacks();
        // The second round would show a message that is repeated on every call.
        one.runCallbacks();
        EXPECT_FALSE(one.connected());
        ASSERT_EQ(traces.size(), 1u);
        EXPECT_NE(traces[0].find(c.said), std::string::npos) << traces[0];
        // Without an id the client must not even connect. This is checked only where the server
        // listens, since the other one could not accept in any case.
        if (c.listening) {
            EXPECT_FALSE(own.acceptClient(50));
        }
    }
    // The folders are looked up in order.
    testsupport::ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    // With XDG_RUNTIME_DIR unset TMPDIR comes next, and the index passed in ends the file name.
    // Only the path is compared, so no server is needed there.
    testsupport::ScopedEnv tmp("TMPDIR", std::string("/var/tmp/x"));
    EXPECT_EQ(PresenceClient::socketPath(3), "/var/tmp/x/discord-ipc-3");
    // With both variables unset the path falls back to /tmp.
    testsupport::ScopedEnv noTmp("TMPDIR", std::nullopt);
    EXPECT_EQ(PresenceClient::socketPath(0), "/tmp/discord-ipc-0");
}
