#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dynamic.h"

namespace platform {

// What the game expects of a game-portal client: a session, the player's name, medals and
// scoreboards, the published version and named events. No such client is part of this build;
// the portal wrapper works against this interface and stays inert without one. A client does
// its requests on a worker thread of its own and calls the handlers back on the main thread.
class PortalClient {
public:
    struct ScoreBoard {
        int32_t id = 0;
        std::string name;
    };

    virtual ~PortalClient() = default;

    bool verbose = false;

    // True when the client holds a session and logs in by itself.
    virtual bool attemptingLogin() const = 0;
    virtual std::string sessionId() const = 0;
    virtual std::string userName() const = 0;
    virtual void initEncryption(const std::string& key) = 0;
    // Called at every login the client makes by itself.
    virtual void addLoginHandler(std::function<void()> handler) = 0;
    // Asks the player to log in (the client shows its own page for it).
    virtual void requestLogin(std::function<void()> onSuccess) = 0;
    virtual void requestMedals(std::function<void()> onDone) = 0;
    virtual void requestScoreBoards(std::function<void()> onDone) = 0;

    // The medal's `unlocked` flag; none for an id not in the medal list.
    virtual std::optional<bool> medalUnlocked(int32_t id) const = 0;
    virtual void sendMedalUnlock(int32_t id) = 0;
    // The scoreboard list, empty until it arrived.
    virtual std::vector<ScoreBoard> scoreBoards() const = 0;
    virtual void postScore(int32_t boardId, int32_t score, const std::string& tag) = 0;

    // The current-version call with the given version, its answer handed to the handler.
    virtual void getCurrentVersion(const std::string& version,
                                   std::function<void(const Dynamic& answer)> onData) = 0;
    virtual void logEvent(const std::string& name) = 0;
};

}  // namespace platform
