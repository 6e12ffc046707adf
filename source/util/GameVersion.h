#pragma once

#include <string>

// The version texts that the watermarks and the update check show (MainMenuState's names for
// them refer here).
struct GameVersion {
    static std::string nightly;
    static std::string engine;  // "1.5.4" followed by the nightly tag
    static std::string game;
};
