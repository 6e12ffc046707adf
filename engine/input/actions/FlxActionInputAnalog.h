#pragma once

#include <memory>

#include "engine/input/FlxInput.h"
#include "engine/input/actions/FlxActionInput.h"

namespace flixel::input::actions {

// An input with two values, x and y, and a movement state per axis (moved while the value is not
// 0): just moved 2, moved 1, stopped 0, just stopped -1. The trigger is one of these states, tested
// on the axes the selector names.
class FlxActionInputAnalog : public FlxActionInput {
public:
    // Axis selector.
    static constexpr int32_t X = 0;
    static constexpr int32_t Y = 1;
    static constexpr int32_t BOTH = 2;
    static constexpr int32_t EITHER = 3;
    // The first argument of checkAxis.
    static constexpr bool A_X = true;
    static constexpr bool A_Y = false;

    FlxActionInputAnalog(FlxInputDevice device_, int32_t inputID_, int32_t trigger_, int32_t axis_ = EITHER,
                         int32_t deviceID_ = FlxInputDeviceID::FIRST_ACTIVE)
        : FlxActionInput(FlxInputType::ANALOG, device_, inputID_, trigger_, deviceID_),
          axis(axis_),
          xMoved(std::make_unique<FlxInput>(0)),
          yMoved(std::make_unique<FlxInput>(1)) {}

    int32_t axis;
    double x = 0;
    double y = 0;
    std::unique_ptr<FlxInput> xMoved;
    std::unique_ptr<FlxInput> yMoved;

    bool check(FlxAction* action) override;
    virtual void updateValues(double x, double y);
    bool checkAxis(bool xAxis, int32_t state) const;
};

}  // namespace flixel::input::actions
