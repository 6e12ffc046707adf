/*
 * Connects the game to a portal client held in static state, so the callbacks need no PVio object
 * to stay alive. The constructor takes the login path, which ends in loggedIn; noLogin makes a
 * client without a session and asks for the published version. Scores and medals need both a login
 * and a client, while events need just the client. Either path replaces the client made before it.
 */
#include "app/PVio.h"

#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "engine/util/FlxTimer.h"
#include "platform/Trace.h"
#include "platform/app/Application.h"

PVio::ClientFactory PVio::clientFactory;
std::shared_ptr<platform::PortalClient> PVio::core;
bool PVio::isLoggedIn = false;
bool PVio::scoreboardsLoaded = false;
bool PVio::gotOnlineVer = false;
std::string PVio::GAME_VER;
std::string PVio::GAME_VER_NUMS;
flixel::util::FlxSignal PVio::pvDataLoaded;
flixel::util::FlxSignal PVio::pvScoresLoaded;
int32_t PVio::titleMedal = 0;
int32_t PVio::fridayMedal = 0;
int32_t PVio::weekMedal = 0;

namespace {

// For " 1.4\n" the first kept index is 1 and the last is 3, giving "1.4"; text of nothing but
// whitespace gives an empty string.
std::string trimmed(const std::string& text) {
    const size_t from = text.find_first_not_of(" \t\r\n");
    if (from == std::string::npos) return "";
    const size_t to = text.find_last_not_of(" \t\r\n");
    return text.substr(from, to - from + 1);
}

}  // namespace

PVio::PVio(const std::string& appId, const std::string& encryptionKey,
           const std::optional<std::string>& sessionId) {
    TRACE("connecting to playvault");
    core = clientFactory ? clientFactory(appId, sessionId, true) : nullptr;
    if (!core) {
        TRACE("no game-portal client in this build; the portal stays off");
        return;
    }
    core->verbose = true;
    core->initEncryption(encryptionKey);
    const bool attempting = core->attemptingLogin();
    TRACE(attempting ? "true" : "false");
    // A login already under way only needs a handler; otherwise one is requested. Both routes end
    // in loggedIn.
    if (attempting) {
        TRACE("attempting login");
        core->addLoginHandler([] { loggedIn(); });
    } else {
        core->requestLogin([] { loggedIn(); });
    }
}

void PVio::onPVLogin() {
    loggedIn();
}

void PVio::loggedIn() {
    // A login answer can arrive after reset has dropped the client.
    if (!core) return;
    TRACE("logged in! user:" + core->userName());
    isLoggedIn = true;
    if (flixel::FlxG::save) flixel::FlxG::save->data.set("sessionId", platform::Dynamic(core->sessionId()));
    core->requestMedals([] {});
    core->requestScoreBoards([] { boardsFetched(); });
    // This fires once the medal and board requests have been issued, without waiting for their
    // answers.
    pvDataLoaded.dispatch();
}

void PVio::onPVMedalFetch() {}

void PVio::onPVBoardsFetch() {
    boardsFetched();
}

// No scores are asked for: nothing in the game shows them.
void PVio::boardsFetched() {
    TRACE("shoulda got score by NOW!");
}

void PVio::onPVScoresFetch() {
    scoresFetched();
}

void PVio::scoresFetched() {
    // Set before the signal, so listeners already see the flag as true.
    scoreboardsLoaded = true;
    pvScoresLoaded.dispatch();
}

void PVio::noLogin(const std::string& appId) {
    TRACE("INIT NOLOGIN");
    std::string version = "null";
    if (const platform::Application* app = platform::Application::get_current()) {
        const auto it = app->meta.find("version");
        if (it != app->meta.end()) version = it->second;
    }
    // A version entry of "1.2" gives "v1.2"; without an application or an entry the result is
    // "vnull". It is set before the app id check, so a local version exists even when the portal
    // is not asked.
    GAME_VER = "v" + version;
    if (appId.empty()) return;
    core = clientFactory ? clientFactory(appId, std::nullopt, false) : nullptr;
    if (!core) {
        TRACE("no game-portal client in this build; no version check");
        return;
    }
    std::make_shared<flixel::util::FlxTimer>()->start(2, [](flixel::util::FlxTimer&) {
        // The client may have been reset during the two seconds the timer ran.
        if (!core) return;
        core->getCurrentVersion(GAME_VER, [](const platform::Dynamic& answer) {
            const platform::Dynamic& current = answer["result"]["data"]["current_version"];
            if (!current.isString()) {
                TRACE("the portal's version answer has no result.data.current_version");
                return;
            }
            GAME_VER = current.asString();
            // Keeps the part before the first space: "1.4.2 beta" becomes "1.4.2". With no space,
            // find returns npos and the whole text is taken, then trimmed.
            GAME_VER_NUMS = trimmed(GAME_VER.substr(0, GAME_VER.find(' ')));
            TRACE("CURRENT PV VERSION: " + GAME_VER);
            TRACE("CURRENT PV VERSION: " + GAME_VER_NUMS);
            // Set last, so code that sees the flag finds both version strings filled in.
            gotOnlineVer = true;
        });
    });
}

void PVio::postScore(int32_t score, const std::string& song) {
    if (!isLoggedIn || !core) return;
    const auto boards = core->scoreBoards();
    if (boards.empty()) {
        TRACE("no portal scoreboards yet; the score for " + song + " is not posted");
        return;
    }
    // Names must match exactly, and a score goes to each board that carries the song's name.
    for (const auto& board : boards)
        if (board.name == song) core->postScore(board.id, score, "Uhh meow?");
}

void PVio::unlockMedal(int32_t medal) {
    if (!isLoggedIn || !core) return;
    // Three outcomes: no value means the medal is unknown, true means it is already unlocked and
    // nothing is sent, false sends the unlock.
    const std::optional<bool> unlocked = core->medalUnlocked(medal);
    if (!unlocked) {
        TRACE("no portal medal " + std::to_string(medal));
        return;
    }
    if (!*unlocked) core->sendMedalUnlock(medal);
}

void PVio::logEvent(const std::string& event) {
    if (!core) {
        TRACE("no portal client: the event " + event + " is not logged");
        return;
    }
    core->logEvent(event);
    TRACE("should have logged: " + event);
}

void PVio::reset() {
    clientFactory = nullptr;
    core.reset();
    isLoggedIn = false;
    scoreboardsLoaded = false;
    gotOnlineVer = false;
    GAME_VER.clear();
    GAME_VER_NUMS.clear();
    pvDataLoaded.removeAll();
    pvScoresLoaded.removeAll();
    titleMedal = fridayMedal = weekMedal = 0;
}
