/*
 * Speaks the rich-presence protocol over a local Unix stream socket without waiting on reads. One
 * driving thread opens the connection and handshakes, then on each round drains the socket into a
 * buffer, cuts whole frames from it, acts on them and at last sends the newest stored presence.
 * Nothing is sent as presence until the peer's READY frame has arrived. Every broken write or
 * malformed frame ends in one place that closes the descriptor and resets the buffers. Other
 * threads touch just the stored presence, behind the mutex.
 */
#include "platform/net/PresenceClient.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/Dynamic.h"
#include "platform/DynamicJson.h"
#include "platform/Error.h"
#include "platform/Trace.h"

namespace platform {

namespace {

constexpr uint32_t OP_HANDSHAKE = 0;
constexpr uint32_t OP_FRAME = 1;
constexpr uint32_t OP_CLOSE = 2;
constexpr uint32_t OP_PING = 3;
constexpr uint32_t OP_PONG = 4;

// Bounds each wait for room in the socket's buffer, not the whole write: a peer that drains slowly
// starts a new wait after each partial send.
constexpr int kWriteTimeoutMs = 1000;

// Reads through unsigned bytes, since a plain char of 0x80 or more could sign-extend and spoil the
// upper bits. Bytes 2C 01 00 00 give 0x2C + 0x01 * 256 = 300.
uint32_t readWord(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void appendWord(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

PresenceClient::~PresenceClient() {
    shutdown();
}

std::string PresenceClient::socketPath(int index) {
    std::string dir = "/tmp";
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* v = std::getenv(name);
        // A variable set to nothing counts as unset, so the next one is tried.
        if (v && *v) {
            dir = v;
            break;
        }
    }
    return dir + "/discord-ipc-" + std::to_string(index);
}

void PresenceClient::start(const std::string& applicationId, Handlers handlers) {
    // Drops any earlier connection first, so the loop below starts with fd_ at -1 and an empty
    // buffer.
    shutdown();
    handlers_ = std::move(handlers);
    errorTold_ = false;
    errorsUntold_ = 0;
    if (applicationId.empty()) {
        TRACE("presence: no application id is set, so no presence is shown");
        told_ = true;
        return;
    }
    for (int i = 0; i < 10 && fd_ < 0; ++i) {
        const std::string path = socketPath(i);
        sockaddr_un address{};
        // A path as long as sun_path would leave no room for its terminating zero.
        if (path.size() >= sizeof address.sun_path) continue;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        // Non-blocking, so neither connect nor a later send can stall the driving thread by
        // itself; close-on-exec keeps child programs from inheriting the connection.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) continue;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            fd_ = fd;
        } else {
            ::close(fd);
        }
    }
    if (fd_ < 0) {
        TRACE("presence: no presence socket takes a connection at " + socketPath(0) + " .. -9");
        told_ = true;
        return;
    }
    Dynamic hello = Dynamic::record();
    hello.set("v", Dynamic(1));
    hello.set("client_id", Dynamic(applicationId));
    // Passes false because no session existed yet: the disconnected handler is not called and the
    // reason goes to the log at most.
    if (!sendFrame(OP_HANDSHAKE, hello.toJson())) fail("the presence socket refused the handshake", false, 0);
}

// Leaves told_ and the stored presence alone: the log stays quiet across restarts, and a presence
// not yet sent goes out on the next connection.
void PresenceClient::shutdown() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ready_ = false;
    in_.clear();
    skipping_ = 0;
    handlers_ = {};
}

void PresenceClient::fail(const std::string& why, bool disconnected, int32_t code) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ready_ = false;
    in_.clear();
    skipping_ = 0;
    // One line for the whole run: the disconnection handler's, or ours.
    if (disconnected && handlers_.disconnected) {
        // Runs a copy with handlers_ already emptied, so the function stays alive while it runs
        // even if it calls shutdown.
        auto handler = handlers_.disconnected;
        handlers_ = {};
        handler(code, why);
    } else if (!told_) {
        TRACE("presence: " + why);
    }
    told_ = true;
    handlers_ = {};
}

// Writes header and payload as one buffer, resuming after partial sends. On false part of a frame
// may already be out and the peer's framing is lost, so callers must drop the connection.
bool PresenceClient::sendFrame(uint32_t opcode, const std::string& payload) {
    if (fd_ < 0) return false;
    std::string frame;
    frame.reserve(8 + payload.size());
    appendWord(frame, opcode);
    appendWord(frame, static_cast<uint32_t>(payload.size()));
    frame += payload;
    size_t done = 0;
    while (done < frame.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE
        // that would end the process.
        const ssize_t n = ::send(fd_, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd_, POLLOUT, 0};
            if (::poll(&p, 1, kWriteTimeoutMs) > 0) continue;
        }
        return false;
    }
    return true;
}

void PresenceClient::runCallbacks() {
    if (fd_ < 0) return;
    // Also asked here, so a count still gets logged once the interval is over when no further
    // error frame comes.
    reportErrors();
    bool closed = false;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            in_.insert(in_.end(), buf, buf + n);
            // Never more than one frame of the cap and a read in hand.
            if (in_.size() > kMaxFrameBytes + 8 + sizeof buf) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes means the peer closed its end; errno is meaningful only for a negative
        // result, and EAGAIN just means nothing more has arrived.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) closed = true;
        break;
    }
    size_t at = 0;
    while (fd_ >= 0) {
        if (skipping_ > 0) {
            // A dropped payload may span several calls: with 70000 bytes to skip and 4000 in hand,
            // 66000 are left for later rounds.
            const size_t drop = std::min(skipping_, in_.size() - at);
            skipping_ -= drop;
            at += drop;
            if (skipping_ > 0) break;
        }
        if (in_.size() - at < 8) break;
        const uint32_t opcode = readWord(in_.data() + at);
        const uint32_t length = readWord(in_.data() + at + 4);
        if (length > kMaxFrameBytes) {
            // Uses up the client's one log line, so a later failure without a disconnected handler
            // is not logged.
            if (!told_) TRACE("presence: a frame of " + std::to_string(length) + " bytes was dropped");
            told_ = true;
            skipping_ = length;
            at += 8;
            continue;
        }
        if (in_.size() - at < 8 + size_t(length)) break;
        // A copy, because handling the frame can fail the connection and clear in_.
        const std::string payload(in_.data() + at + 8, length);
        at += 8 + size_t(length);
        handleFrame(opcode, payload);
    }
    if (fd_ >= 0) in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(std::min(at, in_.size())));
    // Comes after the buffered frames, so the code and message of a CLOSE frame win over this
    // general reason.
    if (closed && fd_ >= 0) fail("the presence socket was closed", true, 0);
    if (fd_ >= 0 && ready_) sendActivity();
}

void PresenceClient::handleFrame(uint32_t opcode, const std::string& payload) {
    // Answered before any parsing: the payload goes back unchanged and need not be JSON.
    if (opcode == OP_PING) {
        if (!sendFrame(OP_PONG, payload)) fail("the presence socket was dropped", true, 0);
        return;
    }
    if (opcode == OP_PONG) return;
    if (opcode != OP_FRAME && opcode != OP_CLOSE) {
        fail("garbage on the presence socket (opcode " + std::to_string(opcode) + ")", true, 0);
        return;
    }
    Dynamic message;
    try {
        // A parse error leaves message null, which the record check below treats as garbage.
        message = parseJson(payload, JsonLimits::forCap(kMaxFrameBytes));
    } catch (const Error&) {
    }
    if (!message.isRecord()) {
        fail("garbage on the presence socket (not a JSON record)", true, 0);
        return;
    }
    if (opcode == OP_CLOSE) {
        fail(message["message"].stringOr("closed"), true, message["code"].intOr(0));
        return;
    }
    const std::string evt = message["evt"].stringOr("");
    if (evt == "READY") {
        ready_ = true;
        if (handlers_.ready) handlers_.ready();
    } else if (evt == "ERROR") {
        const Dynamic& data = message["data"];
        const int32_t code = data.isRecord() ? data["code"].intOr(0) : 0;
        const std::string text = data.isRecord() ? data["message"].stringOr("") : "";
        // The first error frame is told; the ones after it only as a count, once a minute.
        if (!errorTold_) {
            errorTold_ = true;
            lastErrorReportMs_ = clock_();
            if (handlers_.error) handlers_.error(code, text);
        } else {
            ++errorsUntold_;
            reportErrors();
        }
    }
}

void PresenceClient::reportErrors() {
    if (errorsUntold_ == 0) return;
    const int64_t now = clock_();
    // The first error frame starts the interval: if it came at 0 ms and three more by 5000, the
    // log names 3 from 60000 on.
    if (now - lastErrorReportMs_ < kErrorReportIntervalMs) return;
    TRACE("presence: the peer sent " + std::to_string(errorsUntold_) + " more error " +
          (errorsUntold_ == 1 ? "frame" : "frames") + " since the last report");
    errorsUntold_ = 0;
    lastErrorReportMs_ = now;
}

int64_t PresenceClient::steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void PresenceClient::updatePresence(const Presence& presence) {
    // Copies into strings kept from earlier calls, so a steady caller allocates nothing.
    auto put = [](std::optional<std::string>& to, const std::optional<std::string>& from) {
        if (!from)
            to.reset();
        else if (to)
            to->assign(*from);
        else
            to.emplace(*from);
    };
    std::lock_guard<std::mutex> lock(mutex_);
    shared_.details.assign(presence.details);
    put(shared_.state, presence.state);
    shared_.largeImageKey.assign(presence.largeImageKey);
    shared_.largeImageText.assign(presence.largeImageText);
    put(shared_.smallImageKey, presence.smallImageKey);
    shared_.startTimestamp = presence.startTimestamp;
    shared_.endTimestamp = presence.endTimestamp;
    dirty_ = true;
}

void PresenceClient::sendActivity() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!dirty_) return;
        // Swapping keeps both sets of string buffers in use and lets the JSON be built and sent
        // without the lock. The older presence left in shared_ does no harm, as updatePresence
        // overwrites every field.
        std::swap(shared_, sending_);
        dirty_ = false;
    }
    const Presence& p = sending_;
    Dynamic activity = Dynamic::record();
    activity.set("details", Dynamic(p.details));
    if (p.state) activity.set("state", Dynamic(*p.state));
    if (p.startTimestamp > 0 || p.endTimestamp > 0) {
        Dynamic times = Dynamic::record();
        // Sent as a double because a Dynamic integer holds 32 bits, too few for seconds past
        // 2147483647.
        if (p.startTimestamp > 0) times.set("start", Dynamic(static_cast<double>(p.startTimestamp)));
        if (p.endTimestamp > 0) times.set("end", Dynamic(static_cast<double>(p.endTimestamp)));
        activity.set("timestamps", times);
    }
    Dynamic assets = Dynamic::record();
    assets.set("large_image", Dynamic(p.largeImageKey));
    assets.set("large_text", Dynamic(p.largeImageText));
    if (p.smallImageKey) assets.set("small_image", Dynamic(*p.smallImageKey));
    activity.set("assets", assets);
    Dynamic args = Dynamic::record();
    args.set("pid", Dynamic(static_cast<int32_t>(::getpid())));
    args.set("activity", activity);
    Dynamic command = Dynamic::record();
    command.set("cmd", Dynamic("SET_ACTIVITY"));
    command.set("args", args);
    command.set("nonce", Dynamic(std::to_string(++nonce_)));
    if (!sendFrame(OP_FRAME, command.toJson())) fail("the presence socket was dropped", true, 0);
}

}  // namespace platform
