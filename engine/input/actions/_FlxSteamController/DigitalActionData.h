#pragma once

namespace flixel::input::actions::_FlxSteamController {

// Whether a Steam digital action is available and whether it is on.
struct DigitalActionData {
    DigitalActionData(bool bActive, bool bState) : bActive(bActive), bState(bState) {}
    bool bActive;
    bool bState;
};

}  // namespace flixel::input::actions::_FlxSteamController
