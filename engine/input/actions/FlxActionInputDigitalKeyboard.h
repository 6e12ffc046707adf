#pragma once

#include "engine/input/actions/FlxActionInputDigital.h"

namespace flixel::input::actions {

// A keyboard key (FlxKey code; ANY and NONE allowed), read live from FlxG.keys.
class FlxActionInputDigitalKeyboard : public FlxActionInputDigital {
public:
    FlxActionInputDigitalKeyboard(int32_t key, int32_t trigger_)
        : FlxActionInputDigital(FlxInputDevice::KEYBOARD, key, trigger_) {}

    bool check(FlxAction* action) override;
};

}  // namespace flixel::input::actions
