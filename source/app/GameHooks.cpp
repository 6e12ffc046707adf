/*
 * Fills in the function slots through which lower layers reach screens and services they don't
 * include themselves. Calling installGameHooks sets the slots; the screens are built later, when a
 * slot is called. The song maker uses the one session from gameSession, while the loading and
 * script slots use the session their caller passes. The document root slots look the root up on
 * every call.
 */
#include "app/GameHooks.h"

#include <cstdlib>
#include <memory>

#include "app/DiscordClient.h"
#include "app/Main.h"
#include "app/MarroEngineData.h"
#include "app/PVio.h"
#include "app/Polymod.h"
#include "editor/AnimationDebug.h"
#include "editor/ChartingState.h"
#include "menus/FreeplayState.h"
#include "menus/LoadingState.h"
#include "menus/MainMenuState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "options/OptionsMenu.h"
#include "play/PlayState.h"
#include "scripting/ModchartState.h"
#include "song/ScreenMakers.h"
#include "util/DocumentRoot.h"
#include "util/GamePortal.h"
#include "util/Presence.h"

namespace {

// Fits screens that can be built without arguments; those that need a session or a character name
// get their own lambda below. A new screen is made on every call.
template <class Screen>
ScreenMakers::Make maker() {
    return [] { return std::make_shared<Screen>(); };
}

}  // namespace

SongSession& gameSession() {
    // Created on first use, which avoids depending on the order in which static objects of
    // different source files are built.
    static SongSession session;
    return session;
}

void installGameHooks() {
    SongSession::install(gameSession());
    // PlayState is handed the shared session, so what the menus set there is what the song screen
    // reads.
    ScreenMakers::song = [] { return std::make_shared<PlayState>(gameSession()); };
    ScreenMakers::mainMenu = maker<MainMenuState>();
    ScreenMakers::storyMenu = maker<StoryMenuState>();
    ScreenMakers::freeplay = maker<FreeplayState>();
    ScreenMakers::freeplayPictures = &FreeplayState::pictures;
    ScreenMakers::mainMenuPictures = &MainMenuState::pictures;
    ScreenMakers::options = maker<OptionsMenu>();
    installReplayListMaker();
    ScreenMakers::chartEditor = maker<ChartingState>();
    ScreenMakers::animationDebug = [](const std::string& character) {
        return std::make_shared<AnimationDebug>(character);
    };
    ScreenMakers::loadAndSwitch = [](std::shared_ptr<flixel::FlxState> target, SongSession& session,
                                     bool stopMusic) {
        LoadingState::loadAndSwitchState(std::move(target), session, stopMusic);
    };
    ScreenMakers::nextState = [](std::shared_ptr<flixel::FlxState> target, const SongSession& session,
                                 bool stopMusic) {
        return LoadingState::getNextState(std::move(target), session, stopMusic);
    };
    ScreenMakers::modchart = [](SongSession& session) {
        // The slot deals in the base type SongScript, so the session's script is passed on without
        // the caller needing ModchartState.
        return std::static_pointer_cast<SongScript>(ModchartState::createModchartState(session));
    };

    // The title screen's start-up services: the mod overlay, the presence client (shut down once at
    // exit, however often the title is visited) and the saved-settings defaults.
    TitleState::loadMods = [] { polymod::Polymod::init({"mods", {"introMod"}}); };
    TitleState::startPresence = [] {
        DiscordClient::initialize();
        static bool exitHookAdded = false;
        if (!exitHookAdded) {
            exitHookAdded = true;
            // Registered after initialize has created the presence thread's static owner. Exit
            // handlers and static destructors run in reverse order, so this shutdown comes while
            // that owner still exists.
            std::atexit([] { DiscordClient::shutdown(); });
        }
    };
    TitleState::initSaveDefaults = [] { MarroEngineData::initSave(); };

    // Filled by position, so the order must match the members of the services record. Every entry
    // allows for a missing root: setters then do nothing and getters return 0.
    DocumentRoot::services = {
        [] { return Main::documentRoot() != nullptr; },
        [](double cap) {
            if (auto root = Main::documentRoot()) root->setFPSCap(cap);
        },
        [] {
            auto root = Main::documentRoot();
            return root ? root->getFPSCap() : 0.0;
        },
        [](bool visible) {
            if (auto root = Main::documentRoot()) root->toggleFPS(visible);
        },
        [](uint32_t rgb) {
            if (auto root = Main::documentRoot()) root->changeFPSColor(rgb);
        },
        [] {
            auto root = Main::documentRoot();
            return root ? root->getFPS() : 0.0;
        },
        [](const platform::DisplayObject* object) { return dynamic_cast<const Main*>(object) != nullptr; },
    };
    Presence::connection = [](const std::string& details, const std::optional<std::string>& state,
                              const std::optional<std::string>& icon, bool hasStart, double end) {
        DiscordClient::changePresence(details, state, icon, hasStart, end);
    };
    GamePortal::postScore = [](int32_t score, const std::string& song) { PVio::postScore(score, song); };
    GamePortal::unlockMedal = [](GamePortal::Medal medal) {
        // Maps the portal's own medal type to the values PVio uses; anything other than title or
        // friday becomes the week medal.
        PVio::unlockMedal(medal == GamePortal::Medal::title    ? PVio::titleMedal
                          : medal == GamePortal::Medal::friday ? PVio::fridayMedal
                                                               : PVio::weekMedal);
    };
    // Reads the flag at the time of the call, so a login after installation is noticed.
    GamePortal::loggedIn = [] { return PVio::isLoggedIn; };
}
