/*
 * Plays the web server for the HTTP tests. The constructor binds and listens, so the port and
 * url() are valid at once, and start() launches a thread that accepts one client and serves it in
 * plain text or over TLS. The test fills in the public settings before start(), because the thread
 * reads them without a lock. The destructor raises a stop flag and joins the thread, and the plain
 * path checks that flag in its waits so that the join does not hang.
 */
#pragma once

#include <arpa/inet.h>
#include <mbedtls/certs.h>
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/pk.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "support/Patience.h"

// A one-connection HTTP server on 127.0.0.1 for tests. It reads the request head, then sends
// `answer` (raw bytes, headers included); with `silent` it sends nothing and holds the connection
// until the test ends; with `trickleMs` it sends the answer one byte at a time, that long apart
// (until the test ends or the client leaves). With `tls` it speaks TLS with the library's test certificate
// ("localhost", signed by its test CA).
class LoopbackServer {
public:
    std::string answer;
    bool silent = false;
    int trickleMs = 0;
    bool tls = false;
    // Written by the server thread with no lock, so read it after the client has its answer: the
    // head is complete before the first answer byte goes out.
    std::string request;  // what the client sent, once served

    LoopbackServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        // The port stays 0, which lets the kernel pick a free one, so tests running side by side
        // do not collide. getsockname then tells which port it was.
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 4);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~LoopbackServer() {
        // The order matters: the flag ends the thread's waits, the join makes sure it no longer
        // uses the socket, and then the socket is closed.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }

    void start() {
        thread_ = std::thread([this] { serve(); });
    }
    std::string url(const std::string& path = "/version.txt", const char* host = "127.0.0.1") const {
        return std::string(tls ? "https://" : "http://") + host + ":" + std::to_string(port) + path;
    }
    // The test CA in PEM, for a bundle that trusts this server.
    static std::string testCaPem() { return mbedtls_test_cas_pem; }

    int port = 0;

private:
    // Polls in steps of 20 ms rather than blocking in accept or recv, so a server that no client
    // ever reaches still notices the stop flag. A true result can also mean that the peer hung up,
    // which the following call reports.
    bool waitReadable(int fd) {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }
    void holdUntilStopped() {
        while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    void serve() {
        if (!waitReadable(fd_)) return;
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        if (tls)
            serveTls(c);
        else
            servePlain(c);
        ::close(c);
    }
    void servePlain(int c) {
        char buf[2048];
        // The whole text is searched after each read, because the blank line that ends the head
        // may be split between two reads.
        while (request.find("\r\n\r\n") == std::string::npos && waitReadable(c)) {
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        // Returning at once would close the connection, and the client would see an early end
        // instead of silence.
        if (silent) return holdUntilStopped();
        size_t done = 0;
        while (done < answer.size() && !stop_) {
            // No pause before the first byte, so an answer of n bytes takes n - 1 pauses.
            if (trickleMs > 0 && done > 0) std::this_thread::sleep_for(std::chrono::milliseconds(trickleMs));
            // Without trickling the rest is offered in one go, and the loop continues from
            // wherever a short send stopped.
            const size_t chunk = trickleMs > 0 ? 1 : answer.size() - done;
            const ssize_t n = ::send(c, answer.data() + done, chunk, MSG_NOSIGNAL);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
    }
    // One TLS exchange on an accepted socket. The socket is blocking and the stop flag is not
    // looked at here. The read timeout set below bounds each wait for the client, and with it the
    // destructor's join.
    void serveTls(int c) {
        mbedtls_net_context net;
        net.fd = c;
        mbedtls_ssl_context ssl;
        mbedtls_ssl_config conf;
        mbedtls_x509_crt crt;
        mbedtls_pk_context key;
        mbedtls_entropy_context entropy;
        mbedtls_ctr_drbg_context drbg;
        // Every context is initialised before anything can fail, so the frees at the end are valid
        // whichever step was reached.
        mbedtls_ssl_init(&ssl);
        mbedtls_ssl_config_init(&conf);
        mbedtls_x509_crt_init(&crt);
        mbedtls_pk_init(&key);
        mbedtls_entropy_init(&entropy);
        mbedtls_ctr_drbg_init(&drbg);
        mbedtls_ctr_drbg_seed(&drbg, mbedtls_entropy_func, &entropy, nullptr, 0);
        mbedtls_x509_crt_parse(&crt, reinterpret_cast<const unsigned char*>(mbedtls_test_srv_crt),
                               mbedtls_test_srv_crt_len);
        // Parsing into the same object appends, so the server certificate comes first and the CA
        // certificates follow in its chain.
        mbedtls_x509_crt_parse(&crt, reinterpret_cast<const unsigned char*>(mbedtls_test_cas_pem),
                               mbedtls_test_cas_pem_len);
        mbedtls_pk_parse_key(&key, reinterpret_cast<const unsigned char*>(mbedtls_test_srv_key),
                             mbedtls_test_srv_key_len, nullptr, 0);
        mbedtls_ssl_config_defaults(&conf, MBEDTLS_SSL_IS_SERVER, MBEDTLS_SSL_TRANSPORT_STREAM,
                                    MBEDTLS_SSL_PRESET_DEFAULT);
        mbedtls_ssl_conf_rng(&conf, mbedtls_ctr_drbg_random, &drbg);
        mbedtls_ssl_conf_own_cert(&conf, &crt, &key);
        mbedtls_ssl_conf_read_timeout(&conf, testsupport::kPatienceMs);
        mbedtls_ssl_setup(&ssl, &conf);
        // The plain receive callback is null and the one with a timeout is given instead. It is
        // the one that honours the configured read timeout.
        mbedtls_ssl_set_bio(&ssl, &net, &LoopbackServer::sendNoSignal, nullptr, mbedtls_net_recv_timeout);
        int rc;
        while ((rc = mbedtls_ssl_handshake(&ssl)) == MBEDTLS_ERR_SSL_WANT_READ ||
               rc == MBEDTLS_ERR_SSL_WANT_WRITE) {
        }
        // A client that rejects the certificate ends the handshake with an error. The request then
        // stays empty and no answer is sent.
        if (rc == 0) {
            unsigned char buf[2048];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const int n = mbedtls_ssl_read(&ssl, buf, sizeof buf);
                if (n <= 0) break;
                request.append(reinterpret_cast<char*>(buf), static_cast<size_t>(n));
            }
            mbedtls_ssl_write(&ssl, reinterpret_cast<const unsigned char*>(answer.data()), answer.size());
            // Tells the client that the answer ended on purpose, as opposed to a connection that
            // was cut.
            mbedtls_ssl_close_notify(&ssl);
        }
        mbedtls_ssl_free(&ssl);
        mbedtls_ssl_config_free(&conf);
        mbedtls_x509_crt_free(&crt);
        mbedtls_pk_free(&key);
        mbedtls_ctr_drbg_free(&drbg);
        mbedtls_entropy_free(&entropy);
    }

    // A client that gives up mid-handshake must not raise SIGPIPE in the test process.
    static int sendNoSignal(void* ctx, const unsigned char* buf, size_t len) {
        const ssize_t n = ::send(static_cast<mbedtls_net_context*>(ctx)->fd, buf, len, MSG_NOSIGNAL);
        // mbedtls expects a negative error code or the number of bytes taken. A short count is
        // fine, since the library calls again for the rest.
        return n < 0 ? MBEDTLS_ERR_NET_SEND_FAILED : static_cast<int>(n);
    }

    int fd_ = -1;
    // Atomic because the destructor sets it on the test's thread while the server thread reads it.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
