#pragma once

namespace flixel::input::actions::_FlxSteamController {

// Whether a Steam digital action is available and whether it is on.
struct DigitalActionData {
    DigitalActionData(bool bActive_, bool bState_) : bActive(bActive_), bState(bState_) {}
    bool bActive;
    bool bState;
};

}  // namespace flixel::input::actions::_FlxSteamController
