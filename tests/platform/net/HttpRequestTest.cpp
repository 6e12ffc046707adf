/*
 * Runs HttpRequest against a real socket on the loopback address and checks the result, the
 * callbacks and the bytes sent. Each exchange gets its own LoopbackServer, because that server
 * takes one connection: the test sets the answer, starts the server, makes the request and then
 * compares. Requests made with request(), get() or fetch() give their result directly, while
 * load() works on another thread and delivers through the main thread's queue. Time limits are the
 * tests' patience unless a time-out is what is being tested.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/app/MainThread.h"
#include "platform/net/HttpRequest.h"
#include "support/Patience.h"
#include "tests/platform/net/LoopbackServer.h"

using platform::HttpRequest;

namespace {

// Builds a 200 answer around body. Without the length header the end of the body is marked only by
// the server closing the connection, which the client must accept as a normal end.
std::string ok(const std::string& body, bool withLength = true) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n" +
           (withLength ? "Content-Length: " + std::to_string(body.size()) + "\r\n" : std::string()) + "\r\n" +
           body;
}

TEST(HttpRequestTest, AnswersErrorStatusesAndTheSizeCap) {
    // bodyOrError is the expected body when ok is true and the exact error text otherwise. An
    // answer over maxBytes still counts as ok: the body is cut at the cap and oversized is set.
    struct Case {
        std::string answer;
        bool ok;
        std::string bodyOrError;
        size_t maxBytes = 64 << 10;
        bool oversized = false;
    };
    // 100 KiB against the 64 KiB cap, so 65536 of the 102400 bytes are kept.
    const std::string big(100 << 10, 'x');
    // The count of 13 keeps the zero byte and what follows it: six characters of version, three
    // raw bytes and "-fix". A body handled as a C string would end after the semicolon.
    std::string binary("1.5.4;\0\xff\xfe-fix", 13);
    // With a cap of 4, "0123456789" gives "0123" and oversized, with or without a length header,
    // while "0123" fits exactly and is not oversized. The 301 case expects an error, so redirects
    // are not followed.
    const Case cases[] = {
        {ok("1.6.0;\n- faster notes\n"), true, "1.6.0;\n- faster notes\n"},
        {ok("no length, closed at the end", false), true, "no length, closed at the end"},
        {ok(binary), true, binary},
        {ok(big), true, std::string(64 << 10, 'x'), 64 << 10, true},
        {ok("0123456789"), true, "0123", 4, true},
        {ok("0123456789", false), true, "0123", 4, true},
        {ok("0123"), true, "0123", 4, false},  // exactly the cap
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nno!", false, "HTTP status 404"},
        {"HTTP/1.0 301 Moved\r\nLocation: http://elsewhere/\r\n\r\n", false, "HTTP status 301"},
        {"", false, "the server closed without answering"},
        {"garbage\r\n\r\n", false, "not an HTTP answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bodyOrError.substr(0, 40));
        LoopbackServer server;
        server.answer = c.answer;
        server.start();
        std::string data, error;
        HttpRequest req(server.url());
        // Both limits are raised, the one for a single wait and the one for the whole request, so
        // that a slow machine does not turn a case into a time-out.
        req.timeoutMs = req.totalTimeoutMs = testsupport::kPatienceMs;
        req.maxBytes = c.maxBytes;
        req.onData = [&](const std::string& d) { data = d; };
        req.onError = [&](const std::string& e) { error = e; };
        const auto r = req.request();
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.oversized, c.oversized);
        // Exactly one of the two callbacks may have fired: the other's string must still be empty.
        if (c.ok) {
            EXPECT_EQ(data, c.bodyOrError);
            EXPECT_TRUE(error.empty());
        } else {
            EXPECT_EQ(error, c.bodyOrError);
            EXPECT_TRUE(data.empty());
        }
    }
}

TEST(HttpRequestTest, SendsAPlainGetForThePath) {
    LoopbackServer server;
    server.answer = ok("x");
    server.start();
    // The part after "#" is for the client alone and must not reach the server, while the query
    // stays in the request line.
    ASSERT_TRUE(HttpRequest::get(server.url("/a/b.txt?x=1#frag"), testsupport::kPatienceMs).ok);
    // The server reads the whole head before it answers, so the request text is complete once
    // get() has returned with success.
    EXPECT_TRUE(server.request.starts_with("GET /a/b.txt?x=1 HTTP/1.0\r\n")) << server.request;
    EXPECT_NE(server.request.find("\r\nHost: 127.0.0.1:" + std::to_string(server.port) + "\r\n"),
              std::string::npos);
}

TEST(HttpRequestTest, PostsWithoutABodyAndLoadsOffTheMainThread) {
    LoopbackServer server;
    server.answer = ok("done");
    server.start();
    HttpRequest req(server.url("/api/x/?a=1&b=%20"));
    req.timeoutMs = req.totalTimeoutMs = testsupport::kPatienceMs;
    req.method = "POST";
    std::optional<HttpRequest::Result> got;
    HttpRequest::load(req).onComplete([&](const HttpRequest::Result& r) { got = r; });
    // Waiting for the worker first makes the next check meaningful: the request is finished by
    // then, and the result is still held back until the queue runs.
    HttpRequest::joinWorkers();
    EXPECT_FALSE(got);  // answered through the main thread's queue only
    platform::MainThread::runPending();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok) << got->error;
    EXPECT_EQ(got->body, "done");
    EXPECT_EQ(server.request.substr(0, server.request.find("\r\n")), "POST /api/x/?a=1&b=%20 HTTP/1.0");
    // A POST without a body still has to state a length of zero.
    EXPECT_NE(server.request.find("\r\nContent-Length: 0\r\n"), std::string::npos);

    // A failure completes the future too, with its reason.
    std::optional<HttpRequest::Result> failed;
    HttpRequest::load(HttpRequest("ftp://x/")).onComplete([&](const HttpRequest::Result& r) { failed = r; });
    HttpRequest::joinWorkers();
    platform::MainThread::runPending();
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->ok);
    EXPECT_NE(failed->error.find("not an http or https address"), std::string::npos);
    // A method other than the ones used above is refused even though the address is well formed.
    EXPECT_FALSE(HttpRequest::fetch("DELETE", server.url()).ok);
}

TEST(HttpRequestTest, ASilentServerTimesOut) {
    LoopbackServer server;
    // The server accepts and reads the request but sends nothing, so the wait for the answer is
    // what runs out, not the connect.
    server.silent = true;
    server.start();
    const auto start = std::chrono::steady_clock::now();
    const auto r = HttpRequest::get(server.url(), 300);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "timed out waiting for the answer");
    // The lower bound shows that the client really waited. It is 20 ms under the 300 ms limit to
    // allow for timer rounding.
    EXPECT_GE(ms, 280);
}

TEST(HttpRequestTest, AServerSendingAByteNowAndThenMeetsTheOverallDeadline) {
    LoopbackServer server;
    server.answer = "HTTP/1.0 200 OK\r\n\r\n" + std::string(100, 'x');
    server.trickleMs = 50;  // each read well within its own time-out; the whole about 5 s
    server.start();
    const auto start = std::chrono::steady_clock::now();
    // The last argument is the overall limit, 600 ms. At 50 ms a byte that passes while the 19
    // bytes of the head are still arriving, and no single wait comes near the second argument's
    // limit.
    const auto r = HttpRequest::get(server.url(), testsupport::kPatienceMs, 1 << 16,
                                    HttpRequest::kDefaultCaBundle, "", 600);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "the request took longer than its overall time limit");
    EXPECT_GE(ms, 580);
    EXPECT_EQ(HttpRequest("http://x").totalTimeoutMs, 10000) << "the game's requests end within 10 s";
}

TEST(HttpRequestTest, RefusedAndMalformedAddresses) {
    // The kernel picks the port, and the inner scope closes the socket again, so a connect to that
    // number is refused. The server is never started, so there is no thread to wait for.
    int port;
    {
        LoopbackServer closed;  // bound, then closed: nothing listens there
        port = closed.port;
    }
    struct Case {
        std::string url;
        std::string errorStart;
    };
    // Only the start of each error is compared, which leaves room for details after it, such as
    // the system's reason for a failed connect.
    const Case cases[] = {
        {"", "not an http or https address"},
        {"ftp://127.0.0.1/x", "not an http or https address"},
        {"file:///etc/passwd", "not an http or https address"},
        {"http://user:pw@127.0.0.1/", "addresses with a user part are refused"},
        {"http://127.0.0.1:99999/", "bad host or port"},
        {"http:///nohost", "bad host or port"},
        {"http://127.0.0.1/a b", "address holds blanks"},
        {"http://127.0.0.1:" + std::to_string(port) + "/", "cannot connect to 127.0.0.1"},
    };
    for (const Case& c : cases) {
        const auto r = HttpRequest::get(c.url, testsupport::kPatienceMs);
        EXPECT_FALSE(r.ok) << c.url;
        EXPECT_TRUE(r.error.starts_with(c.errorStart)) << c.url << ": " << r.error;
    }
}

// TLS against the library's test server certificate: refused with the system's roots, accepted
// with a bundle that holds its CA, and refused again when the host name does not match.
TEST(HttpRequestTest, HttpsChecksTheCertificateChainAndName) {
    const auto bundle =
        std::filesystem::temp_directory_path() / ("qvg-test-ca-" + std::to_string(::getpid()) + ".pem");
    // The unnamed stream is destroyed at the end of this statement, so the bundle is flushed and
    // closed before the first request reads it.
    std::ofstream(bundle) << LoopbackServer::testCaPem();
    // The test certificate is made out to "localhost"; the server is reached by number, so no
    // name needs resolving on a machine without /etc/hosts.
    struct Case {
        std::string name;  // the name the certificate must carry; empty: the address's
        std::string ca;
        bool ok;
        std::string errorPart;
    };
    const Case cases[] = {
        {"localhost", HttpRequest::kDefaultCaBundle, false, "certificate not trusted"},
        {"localhost", bundle.string(), true, ""},
        {"", bundle.string(), false, "certificate not trusted"},
        {"example.org", bundle.string(), false, "certificate not trusted"},
        {"localhost", "/nonexistent/bundle.pem", false, "cannot read the trusted roots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.ca);
        LoopbackServer server;
        server.tls = true;
        server.answer = ok("1.5.4;");
        server.start();
        const auto r = HttpRequest::get(server.url("/v"), testsupport::kPatienceMs, 64 << 10, c.ca, c.name,
                                        testsupport::kPatienceMs);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        if (c.ok)
            EXPECT_EQ(r.body, "1.5.4;");
        else
            EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    }
    // The checks in the loop are of the kind that lets the test go on, so this removal is reached
    // after a failed case too.
    std::filesystem::remove(bundle);
}

}  // namespace
