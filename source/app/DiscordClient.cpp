#include "app/DiscordClient.h"

#include "platform/Trace.h"

namespace {
bool gRunning = false;
std::optional<DiscordClient::Presence> gLast;
}  // namespace

void DiscordClient::initialize() {
    // One client serves the whole run, however often the title screen is visited.
    if (gRunning) return;
    gRunning = true;
    TRACE("Discord Client initialized");
}

void DiscordClient::shutdown() {
    gRunning = false;
}

void DiscordClient::changePresence(const std::string& details, const std::optional<std::string>& state,
                                   const std::optional<std::string>& smallImageKey, bool hasStartTimestamp,
                                   double endTimestamp) {
    // Field by field, so the strings kept from the last call are written over in place.
    if (!gLast) gLast.emplace();
    gLast->details = details;
    gLast->state = state;
    gLast->smallImageKey = smallImageKey;
    gLast->hasStartTimestamp = hasStartTimestamp;
    gLast->endTimestamp = endTimestamp;
}

bool DiscordClient::running() {
    return gRunning;
}

const std::optional<DiscordClient::Presence>& DiscordClient::lastPresence() {
    return gLast;
}

void DiscordClient::reset() {
    gRunning = false;
    gLast.reset();
}
