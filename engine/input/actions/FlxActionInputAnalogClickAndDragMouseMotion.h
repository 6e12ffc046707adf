/*
 * Declares the motion input whose updateValues override filters the deltas its base class
 * computes, depending on a mouse button.
 */
#pragma once

#include "engine/input/actions/FlxActionInputAnalogMouseMotion.h"

namespace flixel::input::actions {

// Mouse motion counted only while a mouse button (-1 left, -2 middle, -3 right) is held.
class FlxActionInputAnalogClickAndDragMouseMotion : public FlxActionInputAnalogMouseMotion {
public:
    FlxActionInputAnalogClickAndDragMouseMotion(int32_t buttonID, int32_t trigger_, int32_t axis_ = EITHER,
                                                int32_t pixelsPerUnit_ = 10, double deadZone_ = 0.1,
                                                bool invertY_ = false, bool invertX_ = false)
        : FlxActionInputAnalogMouseMotion(trigger_, axis_, pixelsPerUnit_, deadZone_, invertY_, invertX_),
          button(buttonID) {}

    // Read on each updateValues call; a number other than the three codes selects no button and
    // keeps the input at rest. The inherited inputID is -1 whatever this holds.
    int32_t button;

    void updateValues(double x, double y) override;
};

}  // namespace flixel::input::actions
