#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "support/Patience.h"

// The local chat program's presence socket, played by a test: "discord-ipc-<index>" in a
// temporary folder (point XDG_RUNTIME_DIR at `dir`). It takes one client and reads and writes
// frames (opcode and length as little-endian words, then the payload), waiting at most a timeout
// (by default the tests' patience).
class FakePresenceServer {
public:
    struct Frame {
        uint32_t opcode = 0;
        std::string payload;
    };

    std::filesystem::path dir;

    // With `listening` false the socket file exists but refuses connections.
    explicit FakePresenceServer(int index = 0, bool listening = true) {
        char pattern[] = "/tmp/qvg-ipc-XXXXXX";
        dir = ::mkdtemp(pattern);
        const std::string path = (dir / ("discord-ipc-" + std::to_string(index))).string();
        listen_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        if (listening) {
            ::listen(listen_, 4);
        } else {
            ::close(listen_);
            listen_ = -1;
        }
    }
    ~FakePresenceServer() {
        if (client_ >= 0) ::close(client_);
        if (listen_ >= 0) ::close(listen_);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    bool acceptClient(int timeoutMs = testsupport::kPatienceMs) {
        if (!ready(listen_, timeoutMs)) return false;
        client_ = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        return client_ >= 0;
    }
    // The next whole frame, or none when the client closed or nothing came in time.
    std::optional<Frame> readFrame(int timeoutMs = testsupport::kPatienceMs) {
        char head[8];
        if (!readExactly(head, 8, timeoutMs)) return std::nullopt;
        Frame f;
        f.opcode = word(head);
        f.payload.resize(word(head + 4));
        if (!readExactly(f.payload.data(), f.payload.size(), timeoutMs)) return std::nullopt;
        return f;
    }
    // True when the client closed its end (read returns 0) within the timeout.
    bool clientClosed(int timeoutMs = testsupport::kPatienceMs) {
        char c;
        return ready(client_, timeoutMs) && ::recv(client_, &c, 1, 0) == 0;
    }
    void send(uint32_t opcode, const std::string& payload) {
        std::string frame;
        for (uint32_t v : {opcode, static_cast<uint32_t>(payload.size())})
            for (int i = 0; i < 4; ++i) frame.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        sendRaw(frame + payload);
    }
    void sendRaw(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(client_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    }
    void closeClient() {
        if (client_ >= 0) ::close(client_);
        client_ = -1;
    }

private:
    static bool ready(int fd, int timeoutMs) {
        if (fd < 0) return false;
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, timeoutMs) > 0;
    }
    static uint32_t word(const char* p) {
        const auto* b = reinterpret_cast<const unsigned char*>(p);
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    bool readExactly(char* out, size_t n, int timeoutMs) {
        size_t got = 0;
        while (got < n) {
            if (!ready(client_, timeoutMs)) return false;
            const ssize_t r = ::recv(client_, out + got, n - got, 0);
            if (r <= 0) return false;
            got += static_cast<size_t>(r);
        }
        return true;
    }

    int listen_ = -1;
    int client_ = -1;
};
