#pragma once

#include "engine/input/actions/FlxActionInputAnalogMouseMotion.h"

namespace flixel::input::actions {

// Mouse motion counted only while a mouse button (-1 left, -2 middle, -3 right) is held.
class FlxActionInputAnalogClickAndDragMouseMotion : public FlxActionInputAnalogMouseMotion {
public:
    FlxActionInputAnalogClickAndDragMouseMotion(int32_t buttonID, int32_t trigger, int32_t axis = EITHER,
                                                int32_t pixelsPerUnit = 10, double deadZone = 0.1,
                                                bool invertY = false, bool invertX = false)
        : FlxActionInputAnalogMouseMotion(trigger, axis, pixelsPerUnit, deadZone, invertY, invertX),
          button(buttonID) {}

    int32_t button;

    void updateValues(double x, double y) override;
};

}  // namespace flixel::input::actions
