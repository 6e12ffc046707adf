#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/app/Future.h"

namespace platform {

// A blocking HTTP GET (or a POST without a body) of an http or https address. HTTPS verifies the
// server's certificate chain and host name against the system's CA bundle; verification cannot be
// switched off. Connecting and each read are bounded by `timeout`, the whole request by
// `totalTimeoutMs` (a server that sends a byte now and then still ends there), the answer's body by
// `maxBytes` (longer answers are cut there and marked `oversized`). Any bytes are accepted as the body's
// text. `load` runs the request on a worker thread and completes its future on the main thread.
class HttpRequest {
public:
    struct Result {
        bool ok = false;
        int32_t status = 0;      // the HTTP status, 0 when none was read
        std::string body;        // the answer (ok) or nothing
        std::string error;       // why it failed (not ok)
        bool oversized = false;  // the answer was longer than maxBytes (body holds the first maxBytes)
    };

    // Debian's bundle of trusted roots.
    static constexpr const char* kDefaultCaBundle = "/etc/ssl/certs/ca-certificates.crt";
    static constexpr int32_t kDefaultTotalTimeoutMs = 10000;

    std::string url;
    std::string method = "GET";  // "GET" or "POST"
    int32_t timeoutMs = 5000;
    int32_t totalTimeoutMs = kDefaultTotalTimeoutMs;
    size_t maxBytes = size_t(64) << 10;
    std::string caBundle = kDefaultCaBundle;
    // The name the server's certificate must carry; empty: the address's host. Lets a caller
    // that connects to an address by number still verify the name (tests on machines that
    // resolve no names).
    std::string tlsName;
    std::function<void(const std::string& data)> onData;
    std::function<void(const std::string& message)> onError;

    explicit HttpRequest(std::string url_) : url(std::move(url_)) {}

    // Runs the request and calls onData (a 2xx answer) or onError before returning. It blocks: the
    // game's own requests use load, never this on the main thread.
    Result request();

    // Just the transfer, without the callbacks.
    static Result get(const std::string& url, int32_t timeoutMs = 5000, size_t maxBytes = size_t(64) << 10,
                      const std::string& caBundle = kDefaultCaBundle, const std::string& tlsName = "",
                      int32_t totalTimeoutMs = kDefaultTotalTimeoutMs);
    static Result fetch(const std::string& method, const std::string& url, int32_t timeoutMs = 5000,
                        size_t maxBytes = size_t(64) << 10, const std::string& caBundle = kDefaultCaBundle,
                        const std::string& tlsName = "", int32_t totalTimeoutMs = kDefaultTotalTimeoutMs);

    // The transfer on a worker thread; the future completes (always, failures included) on the main
    // thread once MainThread runs its pending work, so never within this call.
    static Future<Result> load(const HttpRequest& request);
    // Waits for every worker; their results are posted to the main thread (tests, shutdown).
    static void joinWorkers();
};

}  // namespace platform
