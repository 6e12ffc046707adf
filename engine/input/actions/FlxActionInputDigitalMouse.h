#pragma once

#include "engine/input/actions/FlxActionInputDigital.h"

namespace flixel::input::actions {

// A mouse button of FlxG.mouse: -1 left, -2 middle, -3 right.
class FlxActionInputDigitalMouse : public FlxActionInputDigital {
public:
    FlxActionInputDigitalMouse(int32_t buttonID, int32_t trigger_)
        : FlxActionInputDigital(FlxInputDevice::MOUSE, buttonID, trigger_) {}

    bool check(FlxAction* action) override;
};

}  // namespace flixel::input::actions
