#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/util/FlxSignal.h"
#include "platform/net/PortalClient.h"

// The game's wrapper around a game-portal client: logs the player in, keeps the session id in the
// save slot, loads the medal and scoreboard lists, asks for the published version, posts scores,
// unlocks medals and logs events. The client comes from `clientFactory`; with none (as in this
// build) nothing constructs the wrapper, and postScore and unlockMedal do nothing while no one is
// logged in. The wrapper never opens an address itself. Its open points (an unknown medal, scores
// before the boards arrive, a version answer without result.data.current_version, an event before
// a client exists) only log.
class PVio {
public:
    // Makes the portal client for an app id; `session` is the one to use when the portal passes
    // none, `checkSession` asks the client to log in with it. Empty: no client.
    using ClientFactory = std::function<std::shared_ptr<platform::PortalClient>(
        const std::string& appId, const std::optional<std::string>& session, bool checkSession)>;
    static ClientFactory clientFactory;
    // The client in use (the portal kit's core), null before one was made.
    static std::shared_ptr<platform::PortalClient> core;

    static bool isLoggedIn;
    static bool scoreboardsLoaded;
    static bool gotOnlineVer;
    static std::string GAME_VER;
    static std::string GAME_VER_NUMS;
    static flixel::util::FlxSignal pvDataLoaded;
    static flixel::util::FlxSignal pvScoresLoaded;

    // Portal ids of the medals the game unlocks (settings; 0: none set).
    static int32_t titleMedal;
    static int32_t fridayMedal;
    static int32_t weekMedal;

    PVio(const std::string& appId, const std::string& encryptionKey,
         const std::optional<std::string>& sessionId = std::nullopt);

    static void noLogin(const std::string& appId);
    static void postScore(int32_t score = 0, const std::string& song = "");
    static void unlockMedal(int32_t medal);
    static void logEvent(const std::string& event);

    void onPVLogin();
    void onPVMedalFetch();
    void onPVBoardsFetch();
    void onPVScoresFetch();

    // Back to the start: no client, no login, no version (tests).
    static void reset();

private:
    static void loggedIn();
    static void boardsFetched();
    static void scoresFetched();
};
