#pragma once

#include "engine/input/actions/FlxActionInputAnalog.h"

namespace flixel::input::actions {

// Relative mouse motion since the previous evaluation, in units of pixelsPerUnit pixels.
class FlxActionInputAnalogMouseMotion : public FlxActionInputAnalog {
public:
    FlxActionInputAnalogMouseMotion(int32_t trigger, int32_t axis = EITHER, int32_t pixelsPerUnit = 10,
                                    double deadZone = 0.1, bool invertY = false, bool invertX = false)
        : FlxActionInputAnalog(FlxInputDevice::MOUSE, -1, trigger, axis),
          pixelsPerUnit(pixelsPerUnit < 1 ? 1 : pixelsPerUnit),
          deadZone(deadZone),
          invertX(invertX),
          invertY(invertY) {}

    double lastX = 0;
    double lastY = 0;
    int32_t pixelsPerUnit;
    double deadZone;
    bool invertX;
    bool invertY;

    void update() override;
    void updateXYPosition(double x, double y);
};

}  // namespace flixel::input::actions
