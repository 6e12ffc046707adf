/*
 * Declares the motion input, which keeps the last pointer position between updates together with
 * the settings applied to each delta.
 */
#pragma once

#include "engine/input/actions/FlxActionInputAnalog.h"

namespace flixel::input::actions {

// Relative mouse motion since the previous evaluation, in units of pixelsPerUnit pixels.
class FlxActionInputAnalogMouseMotion : public FlxActionInputAnalog {
public:
    FlxActionInputAnalogMouseMotion(int32_t trigger_, int32_t axis_ = EITHER, int32_t pixelsPerUnit_ = 10,
                                    double deadZone_ = 0.1, bool invertY_ = false, bool invertX_ = false)
        : FlxActionInputAnalog(FlxInputDevice::MOUSE, -1, trigger_, axis_),
          pixelsPerUnit(pixelsPerUnit_ < 1 ? 1 : pixelsPerUnit_),
          deadZone(deadZone_),
          invertX(invertX_),
          invertY(invertY_) {}

    double lastX = 0;
    double lastY = 0;
    // Divisor of each delta. The constructor raises values below 1 to 1; code that writes the
    // field later must keep it above 0 itself.
    int32_t pixelsPerUnit;
    // Measured after scaling, not in pixels: 0.25 at 20 pixels per unit drops moves shorter than 5
    // pixels.
    double deadZone;
    bool invertX;
    bool invertY;

    void update() override;
    void updateXYPosition(double x, double y);
};

}  // namespace flixel::input::actions
