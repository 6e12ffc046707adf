#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SongScript;
class SongSession;

namespace flixel {
class FlxState;
}

// The screens a screen opens when they sit in a folder above its own (the menus, the options, the
// editors, the loading screen), and the song screen every screen opens: the start-up code sets
// each maker once (installGameHooks, app/GameHooks.cpp), so the song screen, the editors, the
// options and the modchart include no header of the screens they leave for. Tests put stand-ins
// here.
struct ScreenMakers {
    using Make = std::function<std::shared_ptr<flixel::FlxState>()>;

    // The song screen, made on the game's song session (what the menus filled with
    // SongSession::start).
    static Make song;
    static Make mainMenu;
    static Make storyMenu;
    static Make freeplay;
    static Make options;
    static Make loadReplay;
    static Make chartEditor;
    // The character editor, opened on one character's key.
    static std::function<std::shared_ptr<flixel::FlxState>(const std::string& character)> animationDebug;

    // The pictures free play and the main menu are built from: the song screen decodes those of the
    // screen it leaves for while its last notes play. Unset, nothing is decoded ahead.
    using Pictures = std::function<std::vector<std::string>()>;
    static Pictures freeplayPictures;
    static Pictures mainMenuPictures;

    // The song's Lua modchart, on the song screen's session: the script steers the song screen, so
    // its folder sits above it. Unset, a song runs without one.
    static std::function<std::shared_ptr<SongScript>(SongSession& session)> modchart;

    // The loading screen: switches to the target once the libraries and the audio of the session's
    // song are in, stopping the music when asked (LoadingState::loadAndSwitchState). The session is
    // the run of songs the target plays in (the one the caller is in, for any other screen).
    static std::function<void(std::shared_ptr<flixel::FlxState> target, SongSession& session, bool stopMusic)>
        loadAndSwitch;
    // Sets the session's story week's asset level, stops the music when asked and returns the
    // target (LoadingState::getNextState).
    static std::function<std::shared_ptr<flixel::FlxState>(std::shared_ptr<flixel::FlxState> target,
                                                           const SongSession& session, bool stopMusic)>
        nextState;
};
