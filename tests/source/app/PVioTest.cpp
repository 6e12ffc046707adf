/*
 * Tests PVio, a static wrapper around a portal client, against a fake client that writes down
 * requests and leaves some answers to the test. The fixture installs a factory that hands out the
 * fake, so building a PVio or calling noLogin() with an app id reaches it. Login and version
 * callbacks are stored and run later by the test, while medal and score board requests are
 * answered at once. The tests then compare the recorded calls and trace lines in order. PVio keeps
 * its state in statics, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PVio.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/Dynamic.h"
#include "platform/Trace.h"
#include "platform/app/Application.h"
#include "scoring/Highscore.h"

using flixel::FlxG;
using platform::Dynamic;

namespace {

// A portal client that records what the wrapper asks; its answers are the test's to give.
class FakePortal : public platform::PortalClient {
public:
    // Decides which way PVio takes: when true it adds a login handler and waits, when false it
    // requests a login itself.
    bool attempting = false;
    // One line of text per recorded request, so a single comparison checks the requests, their
    // arguments and their order.
    std::vector<std::string> calls;
    std::map<int32_t, bool> medals;
    std::vector<ScoreBoard> boards;
    // Empty until PVio hands its callbacks over. Calling one earlier throws
    // std::bad_function_call, so a test must first make PVio register it.
    std::function<void()> loginHandler, loginRequest;
    std::function<void(const Dynamic&)> versionHandler;

    bool attemptingLogin() const override { return attempting; }
    std::string sessionId() const override { return "sess-1"; }
    std::string userName() const override { return "Ann"; }
    void initEncryption(const std::string& key) override { calls.push_back("encryption " + key); }
    void addLoginHandler(std::function<void()> h) override {
        calls.push_back("login handler");
        loginHandler = std::move(h);
    }
    void requestLogin(std::function<void()> ok) override {
        calls.push_back("request login");
        loginRequest = std::move(ok);
    }
    void requestMedals(std::function<void()> done) override {
        calls.push_back("medals");
        // Runs the callback before returning, so a test need not wait for the medal list after a
        // login.
        done();
    }
    void requestScoreBoards(std::function<void()> done) override {
        calls.push_back("boards");
        done();
    }
    std::optional<bool> medalUnlocked(int32_t id) const override {
        // Keeps three answers apart: true for unlocked, false for still locked, and no value for
        // an id that is not in the list.
        const auto it = medals.find(id);
        return it == medals.end() ? std::nullopt : std::optional<bool>(it->second);
    }
    void sendMedalUnlock(int32_t id) override { calls.push_back("unlock " + std::to_string(id)); }
    std::vector<ScoreBoard> scoreBoards() const override { return boards; }
    void postScore(int32_t board, int32_t score, const std::string& tag) override {
        calls.push_back("post " + std::to_string(board) + " " + std::to_string(score) + " " + tag);
    }
    void getCurrentVersion(const std::string& version, std::function<void(const Dynamic&)> onData) override {
        calls.push_back("version " + version);
        versionHandler = std::move(onData);
    }
    void logEvent(const std::string& name) override { calls.push_back("event " + name); }
};

struct PVioTest : ::testing::Test {
    std::shared_ptr<FakePortal> portal = std::make_shared<FakePortal>();
    std::vector<std::string> factoryCalls;
    std::vector<std::string> traces;

    PVioTest() {
        PVio::reset();
        // The lambda holds this, so it must not outlive the fixture. PVio::reset() in the
        // destructor drops it, as the step without a client in the first test shows.
        PVio::clientFactory = [this](const std::string& appId, const std::optional<std::string>& session,
                                     bool check) -> std::shared_ptr<platform::PortalClient> {
            // Gives lines such as "app-1 saved check", or "app-2 -" when there is neither a
            // session nor a check.
            factoryCalls.push_back(appId + " " + session.value_or("-") + (check ? " check" : ""));
            return portal;
        };
        // A manager of the test's own: time passes only when a test calls update(), and no timer
        // is carried over from another test.
        flixel::util::FlxTimer::globalManager = std::make_shared<flixel::util::FlxTimerManager>();
        FlxG::save = std::make_shared<flixel::util::FlxSave>();
        FlxG::save->data = Dynamic::record();
        // Cuts the line after its first ": " to drop the prefix. Later colons stay, so "CURRENT PV
        // VERSION: 3.1" arrives whole.
        platform::setTraceSink(
            [this](const std::string& line) { traces.push_back(line.substr(line.find(": ") + 2)); });
    }
    ~PVioTest() override {
        PVio::reset();
        flixel::util::FlxTimer::globalManager = nullptr;
        FlxG::save = nullptr;
        platform::setTraceSink({});
    }
    // Brings PVio to the logged-in state: building it registers the handler, and running the
    // handler completes the login. The local object may go at the end because the state is static.
    // The calls are cleared, but the traces are not, so tests that use this look at traces.back().
    void logIn() {
        portal->attempting = true;
        PVio pv("app", "key", std::string("old"));
        portal->loginHandler();
        portal->calls.clear();
    }
};

}  // namespace

TEST_F(PVioTest, LoginByTheClientOrByRequestKeepsTheSessionAndLoadsTheLists) {
    int loaded = 0;
    PVio::pvDataLoaded.add([&] { ++loaded; });
    portal->attempting = true;
    PVio pv("app-1", "enc", std::string("saved"));
    EXPECT_EQ(factoryCalls, std::vector<std::string>{"app-1 saved check"});
    EXPECT_TRUE(portal->verbose);
    EXPECT_EQ(portal->calls, (std::vector<std::string>{"encryption enc", "login handler"}));
    // Registering the handler is not a login yet; only the client's callback makes it one.
    EXPECT_FALSE(PVio::isLoggedIn);
    portal->loginHandler();
    EXPECT_TRUE(PVio::isLoggedIn);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(FlxG::save->data["sessionId"].stringOr(""), "sess-1");
    EXPECT_EQ(portal->calls,
              (std::vector<std::string>{"encryption enc", "login handler", "medals", "boards"}));
    EXPECT_EQ(traces, (std::vector<std::string>{"connecting to playvault", "true", "attempting login",
                                                "logged in! user:Ann", "shoulda got score by NOW!"}));

    // Without a session the client is asked to log the player in.
    PVio::reset();
    auto other = std::make_shared<FakePortal>();
    // reset() has dropped the fixture's factory, so a new one is needed. Its fake does not report
    // a login under way, which leads to the request.
    PVio::clientFactory = [&](const std::string&, const std::optional<std::string>&, bool) { return other; };
    PVio second("app-1", "enc");
    EXPECT_EQ(other->calls, (std::vector<std::string>{"encryption enc", "request login"}));
    other->loginRequest();
    EXPECT_TRUE(PVio::isLoggedIn);

    // No client at all: nothing but a line.
    PVio::reset();
    PVio third("app-1", "enc");
    EXPECT_FALSE(PVio::core);
    EXPECT_FALSE(PVio::isLoggedIn);
}

TEST_F(PVioTest, MedalsAndScoresWaitForALogin) {
    // Set directly, without a PVio being built, so that a client exists while isLoggedIn is still
    // false.
    PVio::core = portal;  // a client, but nobody logged in
    portal->medals = {{1, false}};
    portal->boards = {{10, "Tutorial"}};
    PVio::unlockMedal(1);
    PVio::postScore(500, "Tutorial");
    EXPECT_TRUE(portal->calls.empty());

    logIn();
    portal->medals = {{1, false}, {2, true}};
    PVio::unlockMedal(1);
    PVio::unlockMedal(2);   // already unlocked
    PVio::unlockMedal(99);  // not in the list: a line only
    // Boards are matched by exact title, and each match gets the score: "Tutorial" goes to 10 and
    // 12 but not to 13, whose title starts with a small letter. A score of 0 is posted as well.
    portal->boards = {{10, "Tutorial"}, {11, "Bopeebo"}, {12, "Tutorial"}, {13, "tutorial"}};
    PVio::postScore(500, "Tutorial");
    PVio::postScore(0, "Bopeebo");
    EXPECT_EQ(portal->calls, (std::vector<std::string>{"unlock 1", "post 10 500 Uhh meow?",
                                                       "post 12 500 Uhh meow?", "post 11 0 Uhh meow?"}));
    EXPECT_EQ(traces.back(), "no portal medal 99");

    // Scores before the boards arrive are not posted.
    portal->calls.clear();
    portal->boards.clear();
    PVio::postScore(1, "Tutorial");
    EXPECT_TRUE(portal->calls.empty());
    EXPECT_NE(traces.back().find("no portal scoreboards yet"), std::string::npos);

    // The high-score saver posts the song's score under the song's own name, before its bot-play test.
    portal->boards = {{10, "Tutorial"}};
    Highscore::reset();
    Highscore::saveScore("Tutorial", 4200, 2);
    EXPECT_EQ(portal->calls, std::vector<std::string>{"post 10 4200 Uhh meow?"});
    Highscore::reset();
}

TEST_F(PVioTest, NoLoginAsksForTheVersionTwoSecondsLater) {
    platform::Application app;
    app.meta["version"] = "0.2.7.1";

    PVio::noLogin("");
    EXPECT_EQ(PVio::GAME_VER, "v0.2.7.1");
    EXPECT_TRUE(factoryCalls.empty());
    flixel::util::FlxTimer::globalManager->update(5);
    EXPECT_FALSE(PVio::gotOnlineVer);

    PVio::noLogin("app-2");
    EXPECT_EQ(factoryCalls, std::vector<std::string>{"app-2 -"});
    // 1.9 seconds is just short of the delay; the next 0.2 bring it to 2.1 and the timer fires.
    flixel::util::FlxTimer::globalManager->update(1.9);
    EXPECT_TRUE(portal->calls.empty());  // not at once
    flixel::util::FlxTimer::globalManager->update(0.2);
    ASSERT_EQ(portal->calls, std::vector<std::string>{"version v0.2.7.1"});

    struct Case {
        const char* answer;
        bool got;
        std::string ver, nums;
    };
    // The numbers are the part before the first space: "1.2 beta" gives "1.2", " 2.0" starts with
    // a space and gives nothing, and "3.1" is kept whole. An answer without the version, or of
    // another shape, leaves GAME_VER as it was.
    const Case cases[] = {
        {R"({"result":{"data":{"current_version":"1.2 beta"}}})", true, "1.2 beta", "1.2"},
        {R"({"result":{"data":{"current_version":" 2.0"}}})", true, " 2.0", ""},
        {R"({"result":{"data":{"current_version":"3.1"}}})", true, "3.1", "3.1"},
        {R"({"result":{"data":{}}})", false, "v0.2.7.1", ""},
        {R"({"result":5})", false, "v0.2.7.1", ""},
        {R"({})", false, "v0.2.7.1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // These are statics, so without this a case would still see the version found by the one
        // before.
        PVio::GAME_VER = "v0.2.7.1";
        PVio::GAME_VER_NUMS.clear();
        PVio::gotOnlineVer = false;
        traces.clear();
        portal->versionHandler(Dynamic::parseJson(c.answer));
        EXPECT_EQ(PVio::gotOnlineVer, c.got);
        EXPECT_EQ(PVio::GAME_VER, c.ver);
        EXPECT_EQ(PVio::GAME_VER_NUMS, c.nums);
        // An answer with a version traces two lines, the version and its numbers; any other answer
        // here traces one, whose text is left open.
        if (c.got) {
            EXPECT_EQ(traces, (std::vector<std::string>{"CURRENT PV VERSION: " + c.ver,
                                                        "CURRENT PV VERSION: " + c.nums}));
        } else {
            EXPECT_EQ(traces.size(), 1u);
        }
    }
}

TEST_F(PVioTest, EventsNeedOnlyAClient) {
    PVio::logEvent("boot");  // no client yet: a line only
    EXPECT_EQ(traces.size(), 1u);
    // Makes a client without logging anyone in, and the event still goes out, unlike medals and
    // scores. The timer is not moved on, so no version request joins the calls.
    PVio::noLogin("app-3");
    PVio::logEvent("title");
    EXPECT_EQ(portal->calls, std::vector<std::string>{"event title"});
    EXPECT_EQ(traces.back(), "should have logged: title");
}
