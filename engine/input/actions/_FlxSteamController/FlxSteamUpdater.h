#pragma once

#include "engine/input/IFlxInputManager.h"

namespace flixel::input::actions::_FlxSteamController {

// The input manager that would poll Steam controllers; there is no Steam interface, so it does
// nothing and nothing registers it.
class FlxSteamUpdater : public IFlxInputManager {
public:
    double controllerTime = 0;
    double originTime = 0;

    void destroy() override {}
    void reset() override {}
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override {}
};

}  // namespace flixel::input::actions::_FlxSteamController
