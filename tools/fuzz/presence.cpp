// The presence client's frame reader: the input is what the local program's socket sends after
// the handshake, fed in pieces with the client reading between them. It must neither crash nor
// keep more than a frame's worth of bytes, and a client that gave up stays silent.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Trace.h"
#include "platform/net/PresenceClient.h"
#include "tools/fuzz/FuzzTarget.h"

namespace {

// One folder with the listening socket for the whole run.
struct Program {
    std::string dir;
    int listenFd = -1;
    Program() {
        char pattern[] = "/tmp/qvg-fuzz-ipc-XXXXXX";
        dir = ::mkdtemp(pattern);
        ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        const std::string path = dir + "/discord-ipc-0";
        listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
        ::bind(listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listenFd, 4);
        platform::setTraceSink([](const std::string&) {});
    }
    ~Program() {
        ::close(listenFd);
        ::unlink((dir + "/discord-ipc-0").c_str());
        ::rmdir(dir.c_str());
    }
};

Program& program() {
    static Program p;
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Program& p = program();
    platform::PresenceClient client;
    bool gaveUp = false;
    platform::PresenceClient::Handlers handlers;
    handlers.disconnected = [&](int32_t, const std::string&) {
        if (gaveUp) fuzz::fail("a second disconnection was reported");
        gaveUp = true;
    };
    client.start("1", handlers);
    const int peer = ::accept4(p.listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (peer < 0) fuzz::fail("the client did not connect");
    platform::PresenceClient::Presence presence;
    presence.details = "fuzz";
    client.updatePresence(presence);
    char drain[4096];
    for (size_t at = 0; at < size;) {
        const size_t piece = std::min<size_t>(size - at, 1 + (data[at] % 64) * 64);
        const ssize_t n = ::send(peer, data + at, piece, MSG_NOSIGNAL);
        if (n <= 0) break;
        at += static_cast<size_t>(n);
        client.runCallbacks();
        while (::recv(peer, drain, sizeof drain, MSG_DONTWAIT) > 0) {
        }
        if (gaveUp && client.connected()) fuzz::fail("still connected after giving up");
    }
    ::close(peer);
    client.runCallbacks();
    if (client.connected()) fuzz::fail("still connected after the program went away");
    return 0;
}
