/*
 * Fetches one http or https address over a non-blocking socket. fetch parses the address,
 * connects, puts a plain or TLS Stream over the socket, sends an HTTP/1.0 request and reads until
 * the server closes, the declared length has arrived or the size cap is passed. Two limits run
 * together: timeoutMs bounds a single wait, and totalTimeoutMs sets a deadline that shortens
 * stream waits that would pass it. request runs fetch on the calling thread and then a callback;
 * load runs it on a worker thread and completes a Future on the main thread. The worker list is
 * shared and guarded by its mutex.
 */
#include "platform/net/HttpRequest.h"

#include <fcntl.h>
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/error.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/app/MainThread.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// The host is kept without IPv6 brackets, as getaddrinfo wants it; the path starts with a slash
// and has no fragment.
struct Address {
    bool tls = false;
    std::string host;
    std::string port;
    std::string path;
};

// http://host[:port][/path] or https://...; no user part, no other schemes.
std::optional<Address> parseUrl(const std::string& url, std::string& why) {
    Address a;
    std::string rest;
    auto lowerStarts = [&](const char* scheme) {
        const size_t n = std::strlen(scheme);
        if (url.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (lowerStarts("https://")) {
        a.tls = true;
        rest = url.substr(8);
    } else if (lowerStarts("http://")) {
        rest = url.substr(7);
    } else {
        why = "not an http or https address: " + url;
        return std::nullopt;
    }
    // The host and path are copied into the request text, where a space or line break would end
    // the field early. Bytes from 0x80 up pass.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) {
            why = "address holds blanks or control characters";
            return std::nullopt;
        }
    // The authority ends at the first of these: "h?q=1" after the scheme gives host "h" and path
    // "?q=1", which the slash added below turns into "/?q=1".
    const size_t slash = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, slash);
    a.path = slash == std::string::npos ? "/" : rest.substr(slash);
    if (a.path[0] != '/') a.path = "/" + a.path;
    if (const size_t hash = a.path.find('#'); hash != std::string::npos) a.path.resize(hash);
    if (authority.find('@') != std::string::npos) {
        why = "addresses with a user part are refused";
        return std::nullopt;
    }
    a.port = a.tls ? "443" : "80";
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) {
            why = "bad host in " + url;
            return std::nullopt;
        }
        // For "[::1]:8080" close is 4: the host is the 3 characters from 1, "::1", and the port
        // starts at 6.
        a.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') {
                why = "bad host in " + url;
                return std::nullopt;
            }
            a.port = authority.substr(close + 2);
        }
    } else {
        // Without a colon rfind gives npos, substr keeps the whole authority and the default port
        // stands. "h:" leaves an empty port, which is refused below.
        const size_t colon = authority.rfind(':');
        a.host = authority.substr(0, colon);
        if (colon != std::string::npos) a.port = authority.substr(colon + 1);
    }
    // The order matters: stoi throws on text without digits and on overflow, so it runs only once
    // the port is known to be 1 to 5 digits. "99999" gets that far and fails the range test.
    if (a.host.empty() || a.port.empty() || a.port.find_first_not_of("0123456789") != std::string::npos ||
        a.port.size() > 5 || std::stoi(a.port) == 0 || std::stoi(a.port) > 65535) {
        why = "bad host or port in " + url;
        return std::nullopt;
    }
    return a;
}

int remainingMs(Clock::time_point deadline) {
    // Never negative, since poll would take that as waiting for ever. Part milliseconds are cut
    // off: 1.9 ms left gives 1.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until the socket is ready for the events or the deadline passes: 1 ready, 0 timed out, -1 error.
int waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, remainingMs(deadline));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return r;
        return 1;
    }
}

// Owns the descriptor and closes it on every way out. A plain copy would close it twice, so
// connectTo hands it on by resetting the source to -1.
struct Socket {
    int fd = -1;
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

bool connectTo(const Address& a, int timeoutMs, Socket& sock, std::string& why) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (int rc = ::getaddrinfo(a.host.c_str(), a.port.c_str(), &hints, &found); rc != 0) {
        why = "cannot resolve " + a.host + ": " + ::gai_strerror(rc);
        return false;
    }
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> list(found, ::freeaddrinfo);
    // Set after the lookup and shared by all addresses tried, so several dead ones do not multiply
    // the wait.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    why = "cannot connect to " + a.host + ":" + a.port;
    for (addrinfo* ai = found; ai; ai = ai->ai_next) {
        Socket s;
        s.fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai->ai_protocol);
        if (s.fd < 0) continue;
        int rc = ::connect(s.fd, ai->ai_addr, ai->ai_addrlen);
        if (rc != 0 && errno != EINPROGRESS) {
            why += std::string(": ") + std::strerror(errno);
            continue;
        }
        if (rc != 0) {
            const int w = waitFor(s.fd, POLLOUT, deadline);
            if (w == 0) {
                why = "timed out connecting to " + a.host + ":" + a.port;
                return false;
            }
            // Writable only means that the attempt is over; SO_ERROR says whether it succeeded.
            int err = 0;
            socklen_t len = sizeof err;
            if (w < 0 || ::getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
                why += std::string(": ") + std::strerror(err ? err : errno);
                continue;
            }
        }
        sock.fd = s.fd;
        s.fd = -1;
        return true;
    }
    return false;
}

// The byte stream under HTTP: the plain socket or TLS over it. Every read and write waits at most
// the timeout for the socket, and never past the request's overall deadline: a server sending a
// byte now and then cannot keep a request going.
class Stream {
public:
    // The descriptor is borrowed: the Socket in fetch owns and closes it, so it must outlive the
    // stream.
    Stream(int fd, int timeoutMs, Clock::time_point overall)
        : fd_(fd), timeoutMs_(timeoutMs), overall_(overall) {}
    virtual ~Stream() = default;
    // Bytes read, 0 at the end of the answer, -1 on error or timeout (why is set).
    virtual long read(unsigned char* buf, size_t len, std::string& why) {
        if (waitFor(fd_, POLLIN, deadline()) <= 0) {
            why = pastOverall() ? overallWhy() : "timed out waiting for the answer";
            return -1;
        }
        const ssize_t n = ::recv(fd_, buf, len, 0);
        if (n < 0) why = std::string("read failed: ") + std::strerror(errno);
        return n;
    }
    virtual bool writeAll(const std::string& data, std::string& why) {
        size_t done = 0;
        while (done < data.size()) {
            if (waitFor(fd_, POLLOUT, deadline()) <= 0) {
                why = "timed out sending the request";
                return false;
            }
            // Without MSG_NOSIGNAL a server that has closed would raise SIGPIPE, which ends the
            // process by default. send may take only part of the data, so done moves by n.
            const ssize_t n = ::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n <= 0) {
                why = std::string("write failed: ") + std::strerror(errno);
                return false;
            }
            done += static_cast<size_t>(n);
        }
        return true;
    }

    // Waits end on whole milliseconds, so a wait cut by the overall deadline can end just before it.
    bool pastOverall() const { return Clock::now() + std::chrono::milliseconds(2) >= overall_; }
    static std::string overallWhy() { return "the request took longer than its overall time limit"; }

protected:
    Clock::time_point deadline() const {
        return std::min(Clock::now() + std::chrono::milliseconds(timeoutMs_), overall_);
    }
    Clock::time_point deadline(uint32_t ms) const {
        return std::min(Clock::now() + std::chrono::milliseconds(ms), overall_);
    }
    int fd_;
    int timeoutMs_;
    Clock::time_point overall_;
};

std::string tlsError(const char* what, int rc) {
    char buf[160];
    mbedtls_strerror(rc, buf, sizeof buf);
    return std::string(what) + ": " + buf;
}

// TLS over the same socket. mbedTLS does its reading and writing through the two callbacks, which
// keep the base class's deadlines; handshake must have succeeded before read or writeAll is used.
class TlsStream : public Stream {
public:
    TlsStream(int fd, int timeoutMs, Clock::time_point overall) : Stream(fd, timeoutMs, overall) {
        // All contexts are initialised here so that the destructor can free them however far the
        // handshake got.
        mbedtls_ssl_init(&ssl_);
        mbedtls_ssl_config_init(&conf_);
        mbedtls_x509_crt_init(&ca_);
        mbedtls_ctr_drbg_init(&drbg_);
        mbedtls_entropy_init(&entropy_);
    }
    ~TlsStream() override {
        mbedtls_ssl_free(&ssl_);
        mbedtls_ssl_config_free(&conf_);
        mbedtls_x509_crt_free(&ca_);
        mbedtls_ctr_drbg_free(&drbg_);
        mbedtls_entropy_free(&entropy_);
    }

    // The session needs the configuration, which in turn refers to the random source and the
    // trusted roots, so these are prepared first. host is the name the certificate must match,
    // which need not be the one connected to.
    bool handshake(const std::string& host, const std::string& caBundle, std::string& why) {
        static const char personal[] = "qvg-http";
        int rc = mbedtls_ctr_drbg_seed(&drbg_, mbedtls_entropy_func, &entropy_,
                                       reinterpret_cast<const unsigned char*>(personal), sizeof personal - 1);
        if (rc != 0) return fail(why, tlsError("random source", rc));
        rc = mbedtls_x509_crt_parse_file(&ca_, caBundle.c_str());
        // A bundle with a few unreadable entries still gives the others; none at all is an error.
        if (rc < 0 || ca_.version == 0) return fail(why, "cannot read the trusted roots " + caBundle);
        rc = mbedtls_ssl_config_defaults(&conf_, MBEDTLS_SSL_IS_CLIENT, MBEDTLS_SSL_TRANSPORT_STREAM,
                                         MBEDTLS_SSL_PRESET_DEFAULT);
        if (rc != 0) return fail(why, tlsError("TLS set-up", rc));
        mbedtls_ssl_conf_authmode(&conf_, MBEDTLS_SSL_VERIFY_REQUIRED);
        mbedtls_ssl_conf_ca_chain(&conf_, &ca_, nullptr);
        mbedtls_ssl_conf_rng(&conf_, mbedtls_ctr_drbg_random, &drbg_);
        // Major 3, minor 3 is the protocol's own number for TLS 1.2, the oldest version accepted.
        mbedtls_ssl_conf_min_version(&conf_, MBEDTLS_SSL_MAJOR_VERSION_3, MBEDTLS_SSL_MINOR_VERSION_3);
        mbedtls_ssl_conf_read_timeout(&conf_, static_cast<uint32_t>(timeoutMs_));
        if ((rc = mbedtls_ssl_setup(&ssl_, &conf_)) != 0) return fail(why, tlsError("TLS set-up", rc));
        if ((rc = mbedtls_ssl_set_hostname(&ssl_, host.c_str())) != 0)
            return fail(why, tlsError("TLS host name", rc));
        // The library keeps this pointer, so the object must stay at its address; fetch moves only
        // the unique_ptr around it. No plain receive callback is given because the one with a
        // timeout takes its place.
        mbedtls_ssl_set_bio(&ssl_, this, &TlsStream::sendCb, nullptr, &TlsStream::recvTimeoutCb);
        while ((rc = mbedtls_ssl_handshake(&ssl_)) != 0) {
            if (rc == MBEDTLS_ERR_SSL_WANT_READ || rc == MBEDTLS_ERR_SSL_WANT_WRITE) continue;
            if (rc == MBEDTLS_ERR_SSL_TIMEOUT)
                return fail(why, pastOverall() ? overallWhy() : "timed out in the TLS handshake");
            const uint32_t flags = mbedtls_ssl_get_verify_result(&ssl_);
            // All bits set means that there is no verification result yet, so only other non-zero
            // values describe a certificate problem.
            if (flags != 0 && flags != static_cast<uint32_t>(-1)) {
                char info[256];
                mbedtls_x509_crt_verify_info(info, sizeof info, "", flags);
                std::string text = info;
                while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
                return fail(why, "certificate not trusted: " + text);
            }
            return fail(why, tlsError("TLS handshake failed", rc));
        }
        return true;
    }

    long read(unsigned char* buf, size_t len, std::string& why) override {
        for (;;) {
            const int rc = mbedtls_ssl_read(&ssl_, buf, len);
            if (rc >= 0) return rc;
            if (rc == MBEDTLS_ERR_SSL_WANT_READ || rc == MBEDTLS_ERR_SSL_WANT_WRITE) continue;
            if (rc == MBEDTLS_ERR_SSL_PEER_CLOSE_NOTIFY) return 0;
            why = rc != MBEDTLS_ERR_SSL_TIMEOUT ? tlsError("TLS read", rc)
                  : pastOverall()               ? overallWhy()
                                                : "timed out waiting for the answer";
            return -1;
        }
    }
    bool writeAll(const std::string& data, std::string& why) override {
        size_t done = 0;
        while (done < data.size()) {
            const int rc = mbedtls_ssl_write(
                &ssl_, reinterpret_cast<const unsigned char*>(data.data()) + done, data.size() - done);
            // done has not moved, so the next turn repeats the call with the same arguments, as
            // the library requires after these codes.
            if (rc == MBEDTLS_ERR_SSL_WANT_READ || rc == MBEDTLS_ERR_SSL_WANT_WRITE) continue;
            if (rc < 0) return fail(why, tlsError("TLS write", rc));
            done += static_cast<size_t>(rc);
        }
        return true;
    }

private:
    static bool fail(std::string& why, std::string text) {
        why = std::move(text);
        return false;
    }
    static int sendCb(void* ctx, const unsigned char* buf, size_t len) {
        auto* self = static_cast<TlsStream*>(ctx);
        if (waitFor(self->fd_, POLLOUT, self->deadline()) <= 0) return MBEDTLS_ERR_SSL_TIMEOUT;
        const ssize_t n = ::send(self->fd_, buf, len, MSG_NOSIGNAL);
        if (n < 0)
            return errno == EAGAIN || errno == EINTR ? MBEDTLS_ERR_SSL_WANT_WRITE
                                                     : MBEDTLS_ERR_NET_SEND_FAILED;
        return static_cast<int>(n);
    }
    static int recvTimeoutCb(void* ctx, unsigned char* buf, size_t len, uint32_t timeoutMs) {
        auto* self = static_cast<TlsStream*>(ctx);
        // timeoutMs is the configured read timeout; should it be 0, the stream's own limit is
        // used, so the wait still has an end.
        const int w =
            waitFor(self->fd_, POLLIN,
                    self->deadline(timeoutMs ? timeoutMs : static_cast<uint32_t>(self->timeoutMs_)));
        if (w == 0) return MBEDTLS_ERR_SSL_TIMEOUT;
        if (w < 0) return MBEDTLS_ERR_NET_RECV_FAILED;
        const ssize_t n = ::recv(self->fd_, buf, len, 0);
        if (n < 0)
            return errno == EAGAIN || errno == EINTR ? MBEDTLS_ERR_SSL_WANT_READ
                                                     : MBEDTLS_ERR_NET_RECV_FAILED;
        return static_cast<int>(n);
    }

    mbedtls_ssl_context ssl_;
    mbedtls_ssl_config conf_;
    mbedtls_x509_crt ca_;
    mbedtls_ctr_drbg_context drbg_;
    mbedtls_entropy_context entropy_;
};

constexpr size_t kMaxHeaderBytes = 16 << 10;

}  // namespace

HttpRequest::Result HttpRequest::get(const std::string& url, int32_t timeoutMs, size_t maxBytes,
                                     const std::string& caBundle, const std::string& tlsName,
                                     int32_t totalTimeoutMs) {
    return fetch("GET", url, timeoutMs, maxBytes, caBundle, tlsName, totalTimeoutMs);
}

HttpRequest::Result HttpRequest::fetch(const std::string& method, const std::string& url, int32_t timeoutMs,
                                       size_t maxBytes, const std::string& caBundle,
                                       const std::string& tlsName, int32_t totalTimeoutMs) {
    // Taken before anything else, so the lookup, connection and handshake use up part of the
    // total. A zero or negative limit counts as 1 ms.
    const auto overall = Clock::now() + std::chrono::milliseconds(std::max(totalTimeoutMs, 1));
    Result r;
    if (method != "GET" && method != "POST") {
        r.error = "unsupported method " + method;
        return r;
    }
    const auto address = parseUrl(url, r.error);
    if (!address) return r;
    if (timeoutMs <= 0) timeoutMs = 1;
    Socket sock;
    if (!connectTo(*address, std::min(timeoutMs, std::max(totalTimeoutMs, 1)), sock, r.error)) return r;

    std::unique_ptr<Stream> stream;
    if (address->tls) {
        auto tls = std::make_unique<TlsStream>(sock.fd, timeoutMs, overall);
        // tlsName allows connecting to one host while checking the certificate against another
        // name.
        if (!tls->handshake(tlsName.empty() ? address->host : tlsName, caBundle, r.error)) return r;
        stream = std::move(tls);
    } else {
        stream = std::make_unique<Stream>(sock.fd, timeoutMs, overall);
    }
    // HTTP/1.0 keeps the answer plain: no chunks, and the server closes when it is done.
    const bool defaultPort = address->port == (address->tls ? "443" : "80");
    // The brackets that parseUrl removed come back here: host "::1" with port 8080 gives
    // "[::1]:8080", and a default port is left out.
    const std::string hostHeader =
        (address->host.find(':') != std::string::npos ? "[" + address->host + "]" : address->host) +
        (defaultPort ? "" : ":" + address->port);
    const std::string req = method + " " + address->path + " HTTP/1.0\r\nHost: " + hostHeader +
                            "\r\nAccept: */*\r\n" + (method == "POST" ? "Content-Length: 0\r\n" : "") +
                            "Connection: close\r\n\r\n";
    if (!stream->writeAll(req, r.error)) return r;

    std::string raw;
    size_t headerEnd = std::string::npos;
    std::optional<size_t> contentLength;
    unsigned char buf[4096];
    for (;;) {
        const long n = stream->read(buf, sizeof buf, r.error);
        if (n < 0) return r;
        if (n == 0) break;
        raw.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
        if (headerEnd == std::string::npos) {
            // Searches from the start each time, since the blank line may be split between two
            // reads.
            headerEnd = raw.find("\r\n\r\n");
            if (headerEnd == std::string::npos) {
                // Tested after each read, so raw can pass 16384 bytes by at most one 4096-byte
                // buffer.
                if (raw.size() > kMaxHeaderBytes) {
                    r.error = "answer headers too long";
                    return r;
                }
                continue;
            }
            // Status line and the one header the body needs.
            const std::string head = raw.substr(0, headerEnd);
            if (!head.starts_with("HTTP/") || head.find(' ') == std::string::npos) {
                r.error = "not an HTTP answer";
                return r;
            }
            const size_t sp = head.find(' ');
            // In "HTTP/1.0 200 OK" the space is at 8 and the number starts at 9. Text that is no
            // number gives 0, which the range test below refuses.
            r.status = std::atoi(head.c_str() + sp + 1);
            size_t pos = 0;
            // Each turn jumps to the line after the next break, which skips the status line. The
            // last header has no break behind it, as head stops before the blank line, so its eol
            // is npos and the line runs to the end.
            while ((pos = head.find("\r\n", pos)) != std::string::npos) {
                pos += 2;
                const size_t eol = head.find("\r\n", pos);
                std::string line = head.substr(pos, eol == std::string::npos ? std::string::npos : eol - pos);
                const size_t colon = line.find(':');
                if (colon == std::string::npos) continue;
                std::string name = line.substr(0, colon);
                for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (name == "content-length") {
                    const char* v = line.c_str() + colon + 1;
                    while (*v == ' ' || *v == '\t') ++v;
                    char* end = nullptr;
                    const unsigned long long len = std::strtoull(v, &end, 10);
                    // strtoull leaves end at v when it finds no digits; the header is then ignored
                    // as if it were absent.
                    if (end != v) contentLength = static_cast<size_t>(len);
                }
            }
            headerEnd += 4;
        }
        // One byte past the cap tells a long answer from one of exactly maxBytes.
        const size_t bodySize = raw.size() - headerEnd;
        // With maxBytes 100 and no length, reading stops once 101 bytes or more are there; with a
        // length of 50 it stops at 50 without waiting for the server to close.
        if (bodySize > maxBytes || (contentLength && bodySize >= *contentLength)) break;
    }
    if (headerEnd == std::string::npos) {
        r.error = raw.empty() ? "the server closed without answering" : "answer cut off in its headers";
        return r;
    }
    std::string body = raw.substr(headerEnd);
    // Cut to the declared length before the cap is tested: 12 bytes read for a length of 10 with
    // maxBytes 10 is not oversized.
    if (contentLength && body.size() > *contentLength) body.resize(*contentLength);
    if (body.size() > maxBytes) {
        body.resize(maxBytes);
        // A capped body still counts as success; the caller must look at oversized to tell it from
        // a whole one.
        r.oversized = true;
    }
    // Redirects are not followed and end here like other statuses outside 2xx, with the status
    // kept but the body left out.
    if (r.status < 200 || r.status > 299) {
        r.error = "HTTP status " + std::to_string(r.status);
        return r;
    }
    r.ok = true;
    r.body = std::move(body);
    return r;
}

// Blocks the caller for the whole transfer, and runs at most one of the callbacks on the same
// thread before it returns.
HttpRequest::Result HttpRequest::request() {
    Result r = fetch(method, url, timeoutMs, maxBytes, caBundle, tlsName, totalTimeoutMs);
    if (r.ok) {
        if (onData) onData(r.body);
    } else if (onError) {
        onError(r.error);
    }
    return r;
}

}  // namespace platform

namespace platform {

namespace {

struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
};

// The request threads; joined when finished, and all at exit, after the main-thread queue (made
// first) has stopped taking their results.
struct Workers {
    Workers() { MainThread::clear(); }
    ~Workers() { joinAll(); }
    std::mutex mutex;
    std::vector<Worker> list;

    // Takes the list under the lock but joins without it, so load is not held up while slow
    // requests end.
    void joinAll() {
        std::vector<Worker> taken;
        {
            std::lock_guard<std::mutex> lock(mutex);
            taken.swap(list);
        }
        for (auto& w : taken)
            if (w.thread.joinable()) w.thread.join();
    }
    void joinFinished() {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto it = list.begin(); it != list.end();) {
            if (it->done->load()) {
                // Joining is quick, as done is set at the thread's very end, and it cannot be left
                // out: destroying a joinable std::thread terminates the process.
                it->thread.join();
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
};

Workers& workers() {
    static Workers w;
    return w;
}

}  // namespace

// Copies the request's fields into the thread, so the request may be gone before the answer comes.
// Its onData and onError are not called on this path; the result reaches the caller through the
// future alone.
Future<HttpRequest::Result> HttpRequest::load(const HttpRequest& request) {
    Workers& w = workers();
    w.joinFinished();
    Future<Result> future;
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([method = request.method, url = request.url, timeoutMs = request.timeoutMs,
                        maxBytes = request.maxBytes, caBundle = request.caBundle, tlsName = request.tlsName,
                        totalTimeoutMs = request.totalTimeoutMs, future, done]() mutable {
        auto result = std::make_shared<Result>(
            fetch(method, url, timeoutMs, maxBytes, caBundle, tlsName, totalTimeoutMs));
        // The future (and the handlers it holds) goes to the main thread, so it is released there.
        MainThread::post([future = std::move(future), result] { future.complete(std::move(*result)); });
        // Set last, so that joinFinished does not wait for a running request.
        done->store(true);
    });
    std::lock_guard<std::mutex> lock(w.mutex);
    w.list.push_back({std::move(thread), done});
    return future;
}

// Returns once the threads taken from the list have ended, by which time each has posted its
// result.
void HttpRequest::joinWorkers() {
    workers().joinAll();
}

}  // namespace platform
