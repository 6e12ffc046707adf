#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/PresenceClient.h"

// The rich presence shown in the local chat program. initialize starts a presence thread that
// connects (platform::PresenceClient), then pumps the client every `pumpIntervalMs` until
// shutdown ends and joins it; the first presence, "In the Menus", is set when the program says it
// is ready. changePresence only stores the newest presence (the thread sends it), so it neither
// waits nor, once its strings are warm, allocates. Without an application id (a setting, empty by
// default) or a program listening, the client stays silent after one log line. initialize and
// shutdown may be called any number of times; only the first initialize of a run logs.
class DiscordClient {
public:
    DiscordClient() = delete;

    using Presence = platform::PresenceClient::Presence;

    // The presence application's id (decimal digits); empty leaves presence off.
    static std::string applicationId;
    static int32_t pumpIntervalMs;

    static void initialize();
    static void shutdown();
    // The end time is what remains, in milliseconds; with the start flag the presence counts from now.
    static void changePresence(const std::string& details, const std::optional<std::string>& state,
                               const std::optional<std::string>& smallImageKey = std::nullopt,
                               bool hasStartTimestamp = false, double endTimestamp = 0);

    // Handlers of the presence client, on the presence thread.
    static void onReady();
    static void onError(int32_t code, const std::string& message);
    static void onDisconnected(int32_t code, const std::string& message);

    static bool running();
    // The last presence asked for through changePresence; none before the first call.
    static const std::optional<Presence>& lastPresence();
    // The clock of the start time, in milliseconds since 1970 (tests).
    static void setTimeSource(double (*nowMs)());
    // Back to the state before the first call: the thread ended, nothing asked (tests).
    static void reset();
};
