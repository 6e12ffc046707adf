#pragma once

#include <functional>
#include <optional>
#include <string>

// What the screens tell the chat presence (what the player is doing). The start-up code connects
// it to the presence client (app/DiscordClient); unconnected (tests, tools) it goes nowhere.
struct Presence {
    // The end time is what remains, in milliseconds; with the start flag the presence counts from now.
    using Change = std::function<void(const std::string& details, const std::optional<std::string>& state,
                                      const std::optional<std::string>& smallImageKey, bool hasStartTimestamp,
                                      double endTimestamp)>;
    static Change connection;

    static void change(const std::string& details, const std::optional<std::string>& state,
                       const std::optional<std::string>& smallImageKey = std::nullopt,
                       bool hasStartTimestamp = false, double endTimestamp = 0) {
        if (connection) connection(details, state, smallImageKey, hasStartTimestamp, endTimestamp);
    }
};
