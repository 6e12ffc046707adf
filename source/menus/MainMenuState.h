#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/group/FlxGroup.h"
#include "song/MusicBeatState.h"
#include "util/GameVersion.h"

namespace flixel::text {
class FlxText;
}

// The hub between the title screen and the rest of the game: four entries from the menu atlas,
// the singing character, and the version line. Up and down move (wrapping), accept flickers the
// chosen entry for a second and opens its screen, back returns to the title.
class MainMenuState : public MusicBeatState {
public:
    // Entry tweens on the first visit of a run (the title sets it again on each accept).
    static bool firstStart;
    // Stays false until the first entry tween of a run ends; until then moves change nothing.
    static bool finishedFunnyMove;
    // The version texts (GameVersion's, under the names the screens have always used).
    static inline std::string& nightly = GameVersion::nightly;
    static inline std::string& marroEngineVer = GameVersion::engine;
    static inline std::string& gameVer = GameVersion::game;
    // The four entries in display order; each is also the stem of its atlas prefixes.
    static const std::vector<std::string> kEntries;

    explicit MainMenuState(flixel::addons::transition::TransitionDataPtr transIn = nullptr,
                           flixel::addons::transition::TransitionDataPtr transOut = nullptr);

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;

    void changeItem(int32_t change = 0);
    void goToState();

    // The screen an entry leads to (a stand-in where that screen is not built yet).
    static std::shared_ptr<flixel::FlxState> targetOf(const std::string& entry);
    // Back to the statics of a fresh run (tests).
    static void resetStatics();
    // The pictures the screen is built from, decoded side by side before its sprites load them.
    static std::vector<std::string> pictures();

    int32_t curSelected = 0;
    std::shared_ptr<flixel::group::FlxTypedGroup<flixel::FlxSprite>> menuItems;
    std::vector<std::string> optionShit;
    std::shared_ptr<flixel::FlxSprite> charBop;
    std::shared_ptr<flixel::FlxObject> camFollow;
    std::shared_ptr<flixel::text::FlxText> versionShit;
    bool selectedSomethin = false;
};
