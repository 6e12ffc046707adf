/*
 * Defines the makers as empty functions. Calling an empty std::function throws
 * std::bad_function_call, so a maker has to be set, or tested, before it is used.
 */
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
// decltype takes the long signatures from the header, so they are written once.
decltype(ScreenMakers::loadAndSwitch) ScreenMakers::loadAndSwitch;
decltype(ScreenMakers::nextState) ScreenMakers::nextState;
decltype(ScreenMakers::modchart) ScreenMakers::modchart;
