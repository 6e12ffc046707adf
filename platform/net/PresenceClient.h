#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A client of the local chat program's rich-presence socket: "discord-ipc-0" to "-9" under
// $XDG_RUNTIME_DIR (else $TMPDIR, else /tmp). Frames are an opcode and a length (little-endian
// 32-bit words) followed by that much JSON: a handshake with the application id, then READY from
// the program, SET_ACTIVITY from us, PING answered with PONG, CLOSE from either side.
//
// One thread drives it (start, then runCallbacks now and then, shutdown); handlers run on that
// thread inside runCallbacks. updatePresence may be called from any thread: it only stores the
// presence, without waiting on the socket, and the next runCallbacks sends the newest one. With
// no application id, or no program listening, the client logs one line and stays silent; so does
// a socket that refuses, drops or answers garbage. Frames over the size cap are dropped. The
// error handler hears the peer's first ERROR frame of a connection; later ones are only counted,
// and the count logged at most once a minute (kErrorReportIntervalMs), so a peer cannot flood the log.
class PresenceClient {
public:
    struct Presence {
        std::string details;
        std::optional<std::string> state;
        std::string largeImageKey;
        std::string largeImageText;
        std::optional<std::string> smallImageKey;
        int64_t startTimestamp = 0;  // seconds since 1970, 0 for none
        int64_t endTimestamp = 0;
    };
    struct Handlers {
        std::function<void()> ready;
        std::function<void(int32_t code, const std::string& message)> error;
        std::function<void(int32_t code, const std::string& message)> disconnected;
    };

    static constexpr size_t kMaxFrameBytes = 64 << 10;
    static constexpr int64_t kErrorReportIntervalMs = 60000;
    // Milliseconds of a steady clock; tests give one of their own.
    using ClockFn = int64_t (*)();
    void setClock(ClockFn clock) { clock_ = clock ? clock : &steadyMs; }

    PresenceClient() = default;
    PresenceClient(const PresenceClient&) = delete;
    PresenceClient& operator=(const PresenceClient&) = delete;
    ~PresenceClient();

    // Connects to the first socket that takes the connection and sends the handshake.
    void start(const std::string& applicationId, Handlers handlers);
    // Reads what has arrived (without waiting), runs the handlers it calls for, then sends the
    // newest presence when it changed and the program is ready.
    void runCallbacks();
    void updatePresence(const Presence& presence);
    // Closes the connection; handlers are not called again.
    void shutdown();

    bool connected() const { return fd_ >= 0; }
    bool ready() const { return ready_; }
    // Where socket `index` (0..9) is looked for.
    static std::string socketPath(int index);

private:
    void fail(const std::string& why, bool disconnected, int32_t code);
    bool sendFrame(uint32_t opcode, const std::string& payload);
    void handleFrame(uint32_t opcode, const std::string& payload);
    void sendActivity();
    void reportErrors();
    static int64_t steadyMs();

    int fd_ = -1;
    bool ready_ = false;
    bool told_ = false;  // the one log line of a silent client was written
    Handlers handlers_;
    std::vector<char> in_;  // bytes read and not yet taken as frames
    size_t skipping_ = 0;   // payload bytes of a dropped frame still to come
    uint32_t nonce_ = 0;
    ClockFn clock_ = &steadyMs;
    bool errorTold_ = false;
    size_t errorsUntold_ = 0;
    int64_t lastErrorReportMs_ = 0;

    std::mutex mutex_;  // guards shared_ and dirty_ (held only to copy or swap)
    Presence shared_;
    bool dirty_ = false;
    Presence sending_;
};

}  // namespace platform
