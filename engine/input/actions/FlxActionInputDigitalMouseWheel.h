#pragma once

#include <memory>

#include "engine/input/FlxInput.h"
#include "engine/input/actions/FlxActionInputDigital.h"

namespace flixel::input::actions {

// One direction of the mouse wheel; a tick with wheel motion that way presses it.
class FlxActionInputDigitalMouseWheel : public FlxActionInputDigital {
public:
    FlxActionInputDigitalMouseWheel(bool positive, int32_t trigger_)
        : FlxActionInputDigital(FlxInputDevice::MOUSE_WHEEL, 0, trigger_),
          input(std::make_unique<FlxInput>(0)),
          sign(positive ? 1 : -1) {}

    std::unique_ptr<FlxInput> input;
    int32_t sign;

    void update() override;
    bool check(FlxAction* action) override;
};

}  // namespace flixel::input::actions
