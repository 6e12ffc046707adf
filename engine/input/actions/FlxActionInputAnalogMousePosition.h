#pragma once

#include "engine/input/actions/FlxActionInputAnalog.h"

namespace flixel::input::actions {

// The mouse's world position; an axis counts as moved in a tick in which it changed.
class FlxActionInputAnalogMousePosition : public FlxActionInputAnalog {
public:
    FlxActionInputAnalogMousePosition(int32_t trigger_, int32_t axis_ = EITHER)
        : FlxActionInputAnalog(FlxInputDevice::MOUSE, -1, trigger_, axis_) {}

    void update() override;
    void updateValues(double x, double y) override;
};

}  // namespace flixel::input::actions
