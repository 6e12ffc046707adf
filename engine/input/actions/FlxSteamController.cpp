/*
 * Defines the bridge's static members, shared program-wide; the controller list is none until init
 * creates an empty one.
 */
#include "engine/input/actions/FlxSteamController.h"

namespace flixel::input::actions {

std::optional<std::vector<std::shared_ptr<FlxSteamController::Metadata>>> FlxSteamController::controllers;
std::function<void()> FlxSteamController::onControllerConnect;
std::function<void()> FlxSteamController::onOriginUpdate;

}  // namespace flixel::input::actions
