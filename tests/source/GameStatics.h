#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DiscordClient.h"
#include "app/Polymod.h"
#include "content/Paths.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/effects/FlxFlicker.h"
#include "engine/graphics/DecodedPictures.h"
#include "engine/math/FlxRandom.h"
#include "engine/util/FlxSave.h"
#include "input/KeyBinds.h"
#include "input/PlayerSettings.h"
#include "menus/MainMenuState.h"
#include "menus/OutdatedSubState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "options/OptionsMenu.h"
#include "platform/Dynamic.h"
#include "platform/Trace.h"
#include "play/PlayState.h"
#include "play/SongPreload.h"
#include "scoring/Highscore.h"
#include "song/Conductor.h"
#include "video/GlobalVideo.h"
#include "video/MP4Handler.h"
#include "video/WebmPlayer.h"

// The game's statics back at their start-up values: the one list every game fixture calls before
// and after its test, so a new static is one line here. The players' controls are emptied (a
// fixture that needs them makes them after this), the mod folder unmounted, the presence client
// stopped, and the draws given a fresh seed.
inline void resetGameStatics() {
    PlayState::resetStatics();
    Conductor::reset();
    Highscore::reset();
    MainMenuState::resetStatics();
    OptionsMenu::resetStatics();
    TitleState::resetStatics();
    OutdatedSubState::resetStatics();
    StoryMenuState::resetStatics();
    polymod::Polymod::reset();
    DiscordClient::reset();
    PlayerSettings::reset();
    KeyBinds::gamepad = false;
    Paths::currentLevel.reset();
    flixel::effects::FlxFlicker::resetAll();
    flixel::addons::transition::FlxTransitionableState::resetDefaults();
    GlobalVideo::reset();
    MP4Handler::resetStatics();
    webm::WebmPlayer::SKIP_STEP_LIMIT = 0;
    if (flixel::FlxG::random) flixel::FlxG::random->resetInitialSeed();
}

// Gives each test fresh game statics, an empty save record and captured trace lines, and puts
// everything back afterwards.
class GameStaticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameStatics();
        savedData_ = flixel::FlxG::save->data;
        flixel::FlxG::save->data = platform::Dynamic::record();
        platform::setTraceSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // A song chosen in a menu decodes its pictures in the background: nothing outlives the test.
        SongPreload::cancel();
        flixel::graphics::DecodedPictures::waitForBackground();
        platform::setTraceSink({});
        flixel::FlxG::save->data = savedData_;
        resetGameStatics();
    }

    static void setSaved(const std::string& key, platform::Dynamic value) {
        flixel::FlxG::save->data.set(key, std::move(value));
    }
    bool traced(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;

private:
    platform::Dynamic savedData_;
};
