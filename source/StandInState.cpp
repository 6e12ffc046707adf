/*
 * Shows a picture with text below it and leads on to the demos, the main menu or a song played by
 * the bot. create must run first, since it prepares the player controls that update reads.
 */
#include "StandInState.h"

#include "CoolUtil.h"
#include "MainMenuState.h"
#include "MarroEngineData.h"
#include "Paths.h"
#include "PlayState.h"
#include "PlayerSettings.h"
#include "Song.h"
#include "demo/BeatDemoState.h"
#include "demo/CameraDemoState.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "platform/Trace.h"

void StandInState::create() {
    PlayerSettings::init();
    Paths::setCurrentLevel("week0");

    picture = std::make_shared<flixel::FlxSprite>();
    picture->loadGraphic(Paths::image("standin"));
    picture->setGraphicSize(960);
    // Resizing changes only the scale; the hitbox must follow before screenCenter and get_height
    // can use the new size.
    picture->updateHitbox();
    picture->screenCenter();
    picture->y -= 80;
    add(picture);

    lines = CoolUtil::coolTextFile(Paths::txt("standin"));
    std::string joined;
    // No newline is added while joined is empty, so leading blank lines disappear.
    for (const auto& line : lines) joined += (joined.empty() ? "" : "\n") + line;
    text = std::make_shared<flixel::text::FlxText>(0, picture->y + picture->get_height() + 24, flixel::FlxG::width, joined, 32);
    text->setFormat(Paths::font("vcr.ttf"), 32, flixel::util::FlxColor(0xFFFFFFFFu), std::string("center"));
    add(text);
}

void StandInState::update(double elapsed) {
    flixel::FlxState::update(elapsed);
    // The chain allows one switch per frame, and ACCEPT wins over the letter keys.
    if (PlayerSettings::player1 && PlayerSettings::player1->controls->get_ACCEPT())
        flixel::FlxG::switchState(std::make_shared<CameraDemoState>());
    else if (flixel::FlxG::keys && flixel::FlxG::keys->justPressed->get_B())
        flixel::FlxG::switchState(BeatDemoState::make());
    else if (flixel::FlxG::keys && flixel::FlxG::keys->justPressed->get_M()) {
        MarroEngineData::initSave();
        flixel::FlxG::switchState(std::make_shared<MainMenuState>());
    }
    else if (flixel::FlxG::keys && flixel::FlxG::keys->justPressed->get_P())
        playDemoSong();
}

void StandInState::playDemoSong() {
    // The save is set up first because PlayState::create reads saved settings.
    MarroEngineData::initSave();
    try {
        // If loading throws, SONG keeps its former value and this screen stays.
        PlayState::SONG = Song::loadFromJson("warmup", "Warmup");
    } catch (const ChartError& e) {
        TRACE(std::string("Demo song not loaded: ") + e.what());
        return;
    }
    PlayState::isStoryMode = false;
    PlayState::storyWeek = 0;
    flixel::FlxG::switchState(std::make_shared<PlayState>(true));
}
