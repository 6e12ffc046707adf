#include "song/ScreenMakers.h"

ScreenMakers::Make ScreenMakers::song;
ScreenMakers::Make ScreenMakers::mainMenu;
ScreenMakers::Make ScreenMakers::storyMenu;
ScreenMakers::Make ScreenMakers::freeplay;
ScreenMakers::Make ScreenMakers::options;
ScreenMakers::Make ScreenMakers::loadReplay;
ScreenMakers::Make ScreenMakers::chartEditor;
ScreenMakers::Pictures ScreenMakers::freeplayPictures;
ScreenMakers::Pictures ScreenMakers::mainMenuPictures;
std::function<std::shared_ptr<flixel::FlxState>(const std::string&)> ScreenMakers::animationDebug;
std::function<void(std::shared_ptr<flixel::FlxState>, bool)> ScreenMakers::loadAndSwitch;
std::function<std::shared_ptr<flixel::FlxState>(std::shared_ptr<flixel::FlxState>, bool)>
    ScreenMakers::nextState;
std::function<std::shared_ptr<SongScript>()> ScreenMakers::modchart;
