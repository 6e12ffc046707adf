#pragma once

#include "engine/input/actions/FlxActionInputAnalog.h"

namespace flixel::input::actions {

// The mouse's world position; an axis counts as moved in a tick in which it changed.
class FlxActionInputAnalogMousePosition : public FlxActionInputAnalog {
public:
    FlxActionInputAnalogMousePosition(int32_t trigger, int32_t axis = EITHER)
        : FlxActionInputAnalog(FlxInputDevice::MOUSE, -1, trigger, axis) {}

    void update() override;
    void updateValues(double x, double y) override;
};

}  // namespace flixel::input::actions
