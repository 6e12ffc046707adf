/*
 * Runs the FlxGameJolt client against TLS servers on loopback and checks what it sends and how the
 * answers come back. The fixture writes a certificate bundle, points the client at it and collects
 * trace lines; serve() starts a server and makes it the client's endpoint, so it has to run before
 * the call it is meant to answer. Workers carry the requests, and their answers wait in the main
 * thread's queue until runPending() hands them to a callback, which a Got records. The client's
 * state is static, so init(), reset() and the sign-in steps shape what later calls send.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/addons/api/FlxGameJolt.h"
#include "platform/Trace.h"
#include "platform/app/MainThread.h"
#include "platform/app/System.h"
#include "platform/display/BitmapData.h"
#include "platform/net/Digest.h"
#include "platform/net/HttpRequest.h"
#include "support/Patience.h"
#include "tests/platform/net/LoopbackServer.h"

using flixel::addons::api::FlxGameJolt;
using Answer = FlxGameJolt::Answer;
using Image = std::shared_ptr<platform::BitmapData>;

namespace {

// The length counts bytes, so a PNG body with zero bytes in it is announced at its full size.
std::string httpOk(const std::string& body) {
    return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A TLS service on loopback trusted through a bundle of its own; each server takes one request.
struct GameJoltTest : ::testing::Test {
    GameJoltTest() {
        // The process id in the name keeps test programs running side by side from overwriting
        // each other's bundle.
        bundle =
            std::filesystem::temp_directory_path() / ("qvg-gj-ca-" + std::to_string(::getpid()) + ".pem");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the client is given its path.
        std::ofstream(bundle) << LoopbackServer::testCaPem();
        FlxGameJolt::caBundle = bundle.string();
        // The certificate is made out to "localhost"; servers are reached by number, so no test
        // needs the machine to resolve names.
        FlxGameJolt::tlsName = "localhost";
        FlxGameJolt::timeoutMs = testsupport::kPatienceMs;  // no test waits on a silent server
        // The sink holds a pointer to this fixture, so the destructor has to take it out before
        // traces is gone.
        platform::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    // Joining the workers first lets their last answers reach the queue, which is then run. The
    // trace sink goes last because that work may still write lines, and the members outlive the
    // destructor's body.
    ~GameJoltTest() override {
        servers.clear();
        platform::HttpRequest::joinWorkers();
        platform::MainThread::runPending();
        std::filesystem::remove(bundle);
        platform::setTraceSink({});
    }
    // A server that answers once; the client's endpoint points at it.
    LoopbackServer& serve(const std::string& answer, bool silent = false) {
        // Held by unique_ptr so that growing the vector doesn't move a server: the reference
        // returned here, and the pointers one test collects, stay valid until the servers are
        // cleared.
        servers.push_back(std::make_unique<LoopbackServer>());
        LoopbackServer& s = *servers.back();
        // The answer is in place before start(), so the first connection already meets it. A later
        // serve() moves the endpoint on to its own server.
        s.tls = true;
        s.answer = answer;
        s.silent = silent;
        s.start();
        FlxGameJolt::URL_API = s.url("/api/game/v1/");
        return s;
    }
    // Runs the main thread's pending work until `done`.
    static bool pump(const std::function<bool()>& done) {
        // Callbacks run in here, on the calling thread, with a 2 ms pause between polls. Callers
        // assert on the result before they read a reply.
        return testsupport::waitUntil(
            done, [] { platform::MainThread::runPending(); }, std::chrono::milliseconds(2));
    }
    // The request line's address, without the method and protocol.
    static std::string target(const LoopbackServer& s) {
        const std::string& r = s.request;
        // For "POST /x HTTP/1.0" the first space is at 4 and the second at 7, so two characters
        // from 5 give "/x". Spaces inside values are sent as %20, so the second space ends the
        // address.
        const size_t sp = r.find(' ');
        return r.substr(sp + 1, r.find(' ', sp + 1) - sp - 1);
    }

    std::filesystem::path bundle;
    std::vector<std::unique_ptr<LoopbackServer>> servers;
    std::vector<std::string> traces;
};

// What a callback received.
struct Got {
    int calls = 0;
    // Holds a bool for an authentication, an Answer for a plain request and an Image for a
    // picture. std::get throws on the wrong kind, so reading a reply also checks its type.
    FlxGameJolt::Reply reply;
    FlxGameJolt::Callback callback() {
        // The callback keeps a pointer to this object, so a Got has to stay in place and outlive
        // the request it was passed to.
        return [this](const FlxGameJolt::Reply& r) {
            ++calls;
            reply = r;
        };
    }
};

// Reaches the signed-in state without a server: a successful answer is fed straight to
// verifyAuthentication, and the user is stored last. The space and the slash are there to be
// escaped, as Ann%20Lee and t%2Fk, in the addresses compared later.
void signIn() {
    FlxGameJolt::init(42, "secret");
    FlxGameJolt::verifyAuthentication({{"success", "true"}});
    FlxGameJolt::resetUser("Ann Lee", "t/k");  // inert until an endpoint is set: only the name is kept
}

}  // namespace

TEST_F(GameJoltTest, SignaturesEncodingAndAnswers) {
    // The key is appended to the text before hashing, so "ab" with the key "c" gives the digests
    // of "abc", first in MD5 and then in SHA-1.
    FlxGameJolt::init(1, "c");
    EXPECT_EQ(FlxGameJolt::encryptURL("ab"), "900150983cd24fb0d6963f7d28e17f72");  // MD5 of "abc"
    FlxGameJolt::hashType = FlxGameJolt::HASH_SHA1;
    EXPECT_EQ(FlxGameJolt::encryptURL("ab"), "a9993e364706816aba3e25717850c26c9cd0d89d");

    // Escaping works byte by byte, so the two-byte é becomes %C3%A9. The marks !*'() are escaped
    // too, which JavaScript's encodeURIComponent would leave alone.
    EXPECT_EQ(FlxGameJolt::encode("a b&c=d/\xC3\xA9~-._!*'()"), "a%20b%26c%3Dd%2F%C3%A9~-._%21%2A%27%28%29");

    EXPECT_EQ(FlxGameJolt::parseData("success:\"true\"\r\nmessage:\"ok\""),
              (Answer{{"success", "true"}, {"message", "ok"}}));
    // Quotes and tabs go, the first colon splits, later keys win, a lone character is dropped,
    // a piece without a colon is kept under the empty key.
    EXPECT_EQ(FlxGameJolt::parseData("a:\"1:2\"\r\n\tx\r\na:\"3\"\rnocolon\r"),
              (Answer{{"a", "3"}, {"", "nocolon"}}));
}

TEST_F(GameJoltTest, GameAndUserState) {
    EXPECT_FALSE(FlxGameJolt::get_gameInit());
    FlxGameJolt::init(7, "");
    EXPECT_FALSE(FlxGameJolt::get_gameInit());
    FlxGameJolt::init(8, "key");  // an empty key let this one through
    EXPECT_TRUE(FlxGameJolt::get_gameInit());
    FlxGameJolt::init(9, "other");
    EXPECT_TRUE(FlxGameJolt::get_gameInit());
    EXPECT_EQ(FlxGameJolt::encryptURL(""), platform::Digest::md5Hex("key"));  // the first key stays
    EXPECT_FALSE(FlxGameJolt::get_authenticated());

    Got got;
    // A game that is already set up makes init() leave the callback alone, whereas the init()
    // after reset(), which finds no user to authenticate, answers false at once without the queue
    // being run.
    FlxGameJolt::init(0, "", true, std::nullopt, std::nullopt, got.callback());  // already set up
    EXPECT_EQ(got.calls, 0);
    FlxGameJolt::reset();
    FlxGameJolt::init(8, "key", true, std::nullopt, std::nullopt, got.callback());  // no user anywhere
    ASSERT_EQ(got.calls, 1);
    EXPECT_EQ(std::get<bool>(got.reply), false);

    EXPECT_FALSE(FlxGameJolt::get_isQuickPlay());
    // The unrelated argument between the two shows that they are found by their prefix and not by
    // position.
    platform::System::setArguments({"gjapi_username=ann", "other", "gjapi_token=t0k"});
    EXPECT_TRUE(FlxGameJolt::get_isQuickPlay());
    EXPECT_EQ(FlxGameJolt::get_username(), "No user");
    FlxGameJolt::authUser();  // takes the name and token from the command line; nothing to send to
    EXPECT_EQ(FlxGameJolt::get_username(), "No user");  // stored, but not verified
    FlxGameJolt::verifyAuthentication({{"success", "true"}});
    EXPECT_TRUE(FlxGameJolt::get_authenticated());
    EXPECT_EQ(FlxGameJolt::get_username(), "ann");
    EXPECT_EQ(FlxGameJolt::get_usertoken(), "t0k");
    // With ann still stored, authUser() turns the new user down and answers false directly, taking
    // the count from 1 to 2. resetUser() is the call that replaces a stored user.
    FlxGameJolt::authUser(std::string("x"), std::string("y"), got.callback());  // a user is stored
    EXPECT_EQ(got.calls, 2);
    EXPECT_EQ(std::get<bool>(got.reply), false);
}

TEST_F(GameJoltTest, RequestsArePostsToTheSignedAddressesOfTheTable) {
    // Signing in comes first because the user calls in the table send nothing without an
    // authentication, as the end of this test shows for openSession().
    signIn();
    struct Case {
        const char* name;
        std::function<void()> op;
        // The expected address after the API root and before "&signature=". It is compared as one
        // string, so the order of the parameters counts.
        std::string pathAndQuery;
    };
    const std::string id = "&game_id=42&username=Ann%20Lee&user_token=t%2Fk";
    // For calls that send no user. The "own scores" case joins both pieces, so game_id stands
    // twice in its address.
    const std::string game = "&game_id=42";
    // The less obvious rows show which argument wins: id 0 gives way to a name, a list of ids
    // becomes one comma-separated user_id, a score limit leaves the user out, and an empty guest
    // name falls back to the signed-in user. Passing false to setData() or getAllKeys() sends the
    // game alone.
    const Case cases[] = {
        {"auth", [] { FlxGameJolt::resetUser("Ann Lee", "t/k"); }, "users/auth/?format=keypair" + id},
        {"user by id", [] { FlxGameJolt::fetchUser(5); }, "users/?format=keypair" + game + "&user_id=5"},
        {"user by name", [] { FlxGameJolt::fetchUser(0, std::string("Bo b")); },
         "users/?format=keypair" + game + "&username=Bo%20b"},
        {"users by ids",
         [] {
             FlxGameJolt::fetchUser(0, std::nullopt, std::vector<int32_t>{1, 2, 3});
         },
         "users/?format=keypair" + game + "&user_id=1,2,3"},
        {"open", [] { FlxGameJolt::openSession(); }, "sessions/open/?format=keypair" + id},
        {"ping idle", [] { FlxGameJolt::pingSession(false); },
         "sessions/ping/?format=keypair" + id + "&active=idle"},
        {"close", [] { FlxGameJolt::closeSession(); }, "sessions/close/?format=keypair" + id},
        {"all trophies", [] { FlxGameJolt::fetchTrophy(); }, "trophies/?format=keypair" + id + "&achieved="},
        {"achieved", [] { FlxGameJolt::fetchTrophy(FlxGameJolt::TROPHIES_ACHIEVED); },
         "trophies/?format=keypair" + id + "&achieved=true"},
        {"one trophy", [] { FlxGameJolt::fetchTrophy(77); },
         "trophies/?format=keypair" + id + "&trophy_id=77"},
        {"add trophy", [] { FlxGameJolt::addTrophy(3); },
         "trophies/add-achieved/?format=keypair" + id + "&trophy_id=3"},
        {"own scores", [] { FlxGameJolt::fetchScore(); }, "scores/?format=keypair" + game + id},
        {"score limit", [] { FlxGameJolt::fetchScore(5); }, "scores/?format=keypair" + game + "&limit=5"},
        {"add score",
         [] { FlxGameJolt::addScore("12 pts", 12.5, 9, false, std::nullopt, std::string("a&b")); },
         "scores/add/?format=keypair" + game +
             "&score=12%20pts&sort=12.5&username=Ann%20Lee&user_token=t%2Fk" +
             "&extra_data=a%26b&table_id=9"},
        {"guest score", [] { FlxGameJolt::addScore("1", 1, std::nullopt, true, std::string("G")); },
         "scores/add/?format=keypair" + game + "&score=1&sort=1&guest=G"},
        {"guest without a name", [] { FlxGameJolt::addScore("1", 1, std::nullopt, true, std::string("")); },
         "scores/add/?format=keypair" + game + "&score=1&sort=1&username=Ann%20Lee&user_token=t%2Fk"},
        {"tables", [] { FlxGameJolt::getTables(); }, "scores/tables/?format=keypair" + game},
        {"fetch data", [] { FlxGameJolt::fetchData("k 1"); }, "data-store/?format=keypair&key=k%201" + id},
        {"global data", [] { FlxGameJolt::setData("k", "v=1", false); },
         "data-store/set/?format=keypair&key=k&data=v%3D1" + game},
        {"update data", [] { FlxGameJolt::updateData("k", "add", "2"); },
         "data-store/update/?format=keypair&key=k&operation=add&value=2" + id},
        {"remove data", [] { FlxGameJolt::removeData("k"); }, "data-store/remove/?format=keypair&key=k" + id},
        {"keys", [] { FlxGameJolt::getAllKeys(false); }, "data-store/get-keys/?format=keypair" + game},
    };
    // All at once: each request keeps the endpoint it was sent to.
    std::vector<LoopbackServer*> served;
    for (const Case& c : cases) {
        // A server takes one request, so each case needs its own, started before op() uses the
        // endpoint. served[i] then belongs to cases[i].
        served.push_back(&serve(httpOk("success:\"true\"")));
        c.op();
    }
    platform::HttpRequest::joinWorkers();  // each server has read its whole request once answered
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const LoopbackServer& server = *served[i];
        EXPECT_EQ(server.request.substr(0, 5), "POST ");
        // The parameters travel in the address alone, so the body is empty.
        EXPECT_NE(server.request.find("Content-Length: 0\r\n"), std::string::npos);
        // The signature covers the whole address, with scheme, host and port, up to the signature
        // parameter itself. The port belongs to the server, so the expected value has to be worked
        // out per case.
        const std::string api = "https://127.0.0.1:" + std::to_string(server.port);
        const std::string path = "/api/game/v1/" + cases[i].pathAndQuery;
        EXPECT_EQ(target(server), path + "&signature=" + FlxGameJolt::encryptURL(api + path));
        EXPECT_EQ(server.request.find("secret"), std::string::npos);  // the key only signs
    }
    // Delivers the answers still queued before reset(), so that none of them, such as the one to
    // the "auth" case, acts on the state built below.
    platform::MainThread::runPending();
    // Before an authentication a game-only ask goes out with the default limit, and user asks not at all.
    FlxGameJolt::reset();
    FlxGameJolt::caBundle = bundle.string();
    FlxGameJolt::tlsName = "localhost";
    FlxGameJolt::init(42, "secret");
    // A single server is enough: it takes one request, so if openSession() or the fetchUser() with
    // neither name nor ids sent anything, the address it read could be theirs instead of the
    // scores one.
    LoopbackServer& server = serve(httpOk("success:\"true\""));
    FlxGameJolt::openSession();
    FlxGameJolt::fetchUser(0, std::string(""), std::vector<int32_t>{});
    FlxGameJolt::fetchScore();
    platform::HttpRequest::joinWorkers();
    const std::string path = "/api/game/v1/scores/?format=keypair&game_id=42&limit=10";
    EXPECT_EQ(target(server),
              path + "&signature=" +
                  FlxGameJolt::encryptURL("https://127.0.0.1:" + std::to_string(server.port) + path));
}

TEST_F(GameJoltTest, EachRequestAnswersItsOwnCallbackInALaterFrame) {
    FlxGameJolt::init(42, "secret");
    Got first, second, auth;
    // The messages differ, so a reply routed to the wrong callback would show in its text or its
    // type.
    serve(httpOk("success:\"true\"\r\nmessage:\"one\""));
    FlxGameJolt::getTables(first.callback());
    serve(httpOk("success:\"true\"\r\nmessage:\"two\""));
    FlxGameJolt::fetchScore(3, second.callback());
    serve(httpOk("success:\"true\""));
    FlxGameJolt::authUser(std::string("ann"), std::string("tok"), auth.callback());
    // Set while the authentication is under way, and cleared once its answer has been handled on
    // the main thread.
    EXPECT_TRUE(FlxGameJolt::get_verifyAuth());
    platform::HttpRequest::joinWorkers();
    // The answers are in, but only the main thread's queue hands them over.
    EXPECT_EQ(first.calls + second.calls + auth.calls, 0);
    platform::MainThread::runPending();
    ASSERT_EQ(first.calls, 1);
    ASSERT_EQ(second.calls, 1);
    ASSERT_EQ(auth.calls, 1);
    EXPECT_EQ(std::get<Answer>(first.reply).at("message"), "one");
    EXPECT_EQ(std::get<Answer>(second.reply).at("message"), "two");
    EXPECT_EQ(std::get<bool>(auth.reply), true);
    EXPECT_TRUE(FlxGameJolt::get_authenticated());
    EXPECT_FALSE(FlxGameJolt::get_verifyAuth());
}

TEST_F(GameJoltTest, FailedRefusedAndOversizedRequestsAnswerAndClearTheirRouting) {
    FlxGameJolt::init(42, "secret");
    // The body success:"false" is 15 bytes and success:"true" is 14, so the answers meant to be
    // read fit the cap, while the one of 100 bytes does not.
    FlxGameJolt::maxAnswerBytes = 16;
    Got auth, plain, big, refusal;
    serve("HTTP/1.0 500 Oops\r\n\r\n");
    FlxGameJolt::authUser(std::string("ann"), std::string("tok"), auth.callback());
    serve("");  // closes without a word
    FlxGameJolt::getTables(plain.callback());
    serve(httpOk(std::string(100, 'x')));
    FlxGameJolt::fetchScore(1, big.callback());
    serve(httpOk("success:\"false\""));
    FlxGameJolt::resetUser("bo", "t", refusal.callback());
    // The four may finish in a different order than they were sent, so the wait covers them all
    // before a reply is read.
    ASSERT_TRUE(pump([&] { return auth.calls && plain.calls && big.calls && refusal.calls; }));
    EXPECT_EQ(std::get<bool>(auth.reply), false);
    // The kind of reply follows the request and not the failure: a plain request answers with an
    // empty map, an authentication with false.
    EXPECT_EQ(std::get<Answer>(plain.reply), Answer{});
    EXPECT_EQ(std::get<Answer>(big.reply), Answer{});
    EXPECT_EQ(std::get<bool>(refusal.reply), false);
    EXPECT_FALSE(FlxGameJolt::get_verifyAuth());
    EXPECT_FALSE(FlxGameJolt::get_authenticated());
    // A failed authentication clears the user, so another can be tried.
    Got again;
    serve(httpOk("success:\"true\""));
    FlxGameJolt::authUser(std::string("ann"), std::string("tok"), again.callback());
    ASSERT_TRUE(pump([&] { return again.calls == 1; }));
    EXPECT_EQ(std::get<bool>(again.reply), true);
}

TEST_F(GameJoltTest, ImagesComeOnlyAsPngOverHttpsWithinTheCap) {
    signIn();
    // An opaque green picture of 3 x 2; its last pixel, (2, 1), is read after the download.
    auto png = std::make_shared<platform::BitmapData>(3, 2, true, 0xFF00FF00u)->encodePng();
    const std::string pngBytes(png.begin(), png.end());
    struct Case {
        const char* name;
        std::string imageAnswer;  // what the image address serves; empty: no image server
        std::string imageUrlScheme;
        bool gotImage;
    };
    const Case cases[] = {
        {"png", httpOk(pngBytes), "https", true},
        {"not a png", httpOk("GIF89a not really"), "https", false},
        {"too big", httpOk(pngBytes + std::string(4096, '\0')), "https", false},
        {"plain http", "", "http", false},
    };
    // The small PNG fits in 2048 bytes. The padded one carries 4096 more behind the same image
    // data, so its size is what sets it apart from the first case.
    FlxGameJolt::maxImageBytes = 2048;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The plain http case keeps this address: the picture is refused for its scheme, so no
        // server is started for it.
        std::string imageUrl = c.imageUrlScheme + "://127.0.0.1:1/none.png";
        if (!c.imageAnswer.empty()) {
            // Added by hand because serve() would make the image server the client's endpoint. The
            // serve() below sets the endpoint for the first step, the request whose answer names
            // the picture.
            servers.push_back(std::make_unique<LoopbackServer>());
            LoopbackServer& image = *servers.back();
            image.tls = true;
            image.answer = c.imageAnswer;
            image.start();
            imageUrl = image.url("/t.png");
        }
        serve(httpOk("success:\"true\"\r\nimage_url:\"" + imageUrl + "\""));
        Got got;
        FlxGameJolt::fetchTrophyImage(5, got.callback());
        // Covers both steps, the answer with the address and the download, and is down again once
        // the callback has run.
        EXPECT_TRUE(FlxGameJolt::get_getImage());
        ASSERT_TRUE(pump([&] { return got.calls == 1; }));
        // A refused picture still arrives as an Image, but a null one, so std::get doesn't throw.
        const Image image = std::get<Image>(got.reply);
        EXPECT_EQ(image != nullptr, c.gotImage);
        if (image) {
            EXPECT_EQ(image->getPixel32(2, 1), 0xFF00FF00u);
        }
        EXPECT_FALSE(FlxGameJolt::get_getImage());
    }
    // An answer that names no image answers without one, and the next request is routed as usual.
    Got none, plain;
    serve(httpOk("success:\"false\""));
    FlxGameJolt::fetchAvatarImage(none.callback());
    ASSERT_TRUE(pump([&] { return none.calls == 1; }));
    EXPECT_EQ(std::get<Image>(none.reply), nullptr);
    serve(httpOk("message:\"hi\""));
    FlxGameJolt::getTables(plain.callback());
    ASSERT_TRUE(pump([&] { return plain.calls == 1; }));
    EXPECT_EQ(std::get<Answer>(plain.reply).at("message"), "hi");
}

TEST_F(GameJoltTest, WithoutAnHttpsEndpointNothingIsSent) {
    FlxGameJolt::init(42, "secret");
    Got got;
    for (const std::string endpoint : {"", "http://127.0.0.1:1/api/game/v1/"}) {
        // Each round starts over, so the trace line is expected once per endpoint and not once for
        // the whole test.
        FlxGameJolt::reset();
        FlxGameJolt::init(42, "secret");
        FlxGameJolt::URL_API = endpoint;
        traces.clear();
        FlxGameJolt::getTables(got.callback());
        FlxGameJolt::getTables(got.callback());
        // Waiting for the workers and running the queue would bring out a stray request or
        // callback. Unlike a failed request, one that is not sent leaves its callback uncalled.
        platform::HttpRequest::joinWorkers();
        platform::MainThread::runPending();
        EXPECT_EQ(got.calls, 0);
        EXPECT_EQ(traces.size(), 1u) << endpoint;  // said once
    }
}
