#pragma once

#include <optional>
#include <string>

// The rich-presence client. This build talks to no presence service: the calls keep what was
// asked (so screens can be checked) and do nothing else. initialize and shutdown may be called
// any number of times; only the first initialize of a run starts (and logs) the client.
class DiscordClient {
public:
    DiscordClient() = delete;

    struct Presence {
        std::string details;
        std::optional<std::string> state;
        std::optional<std::string> smallImageKey;
        bool hasStartTimestamp = false;
        double endTimestamp = 0;
    };

    static void initialize();
    static void shutdown();
    static void changePresence(const std::string& details, const std::optional<std::string>& state,
                               const std::optional<std::string>& smallImageKey = std::nullopt,
                               bool hasStartTimestamp = false, double endTimestamp = 0);

    static bool running();
    // The last presence asked for; none before the first call.
    static const std::optional<Presence>& lastPresence();
    // Back to the state before the first call (tests).
    static void reset();
};
