/*
 * Declares the action for inputs that deliver amounts as well as a yes or no. Inputs leave their
 * values in the base class's optional _x and _y, and the getters read them from there. The add
 * methods return the action itself, so a set of inputs can be built in one chained expression.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/actions/FlxAction.h"
#include "engine/input/actions/FlxActionInputAnalog.h"
#include "engine/input/actions/FlxInputDeviceID.h"

namespace flixel::input::actions {

// An action that also delivers x and y, taken from the first input that passes in an evaluation
// (the most recently added one).
class FlxActionAnalog : public FlxAction {
public:
    using Callback = std::function<void(FlxActionAnalog*)>;

    // Both arguments may be left out: an empty callback is skipped by check. Unnamed actions match
    // one another as long as their steamHandle values are equal, for example both still -1.
    explicit FlxActionAnalog(std::string name_ = "", Callback callback_ = nullptr)
        : FlxAction(FlxInputType::ANALOG, std::move(name_)), callback(std::move(callback_)) {}

    Callback callback;

    // An unset value reads as 0, so a caller that must tell no reading from a centred one has to
    // look at _x itself.
    double get_x() const { return _x.value_or(0); }
    double get_y() const { return _y.value_or(0); }

    bool check() override;
    void update() override;
    void destroy() override;
    std::string toString() const override;

    FlxActionAnalog& add(const std::shared_ptr<FlxActionInputAnalog>& input);
    // The third argument is the axis, while in the digital addGamepad it is the gamepad; both are
    // plain integers, so the compiler does not catch a mix-up.
    FlxActionAnalog& addGamepad(int32_t inputID, int32_t trigger, int32_t axis = FlxActionInputAnalog::EITHER,
                                int32_t gamepadID = FlxInputDeviceID::FIRST_ACTIVE);
    // The vertical flag comes before the horizontal one, so passing true as the fifth argument
    // inverts y only.
    FlxActionAnalog& addMouseMotion(int32_t trigger, int32_t axis = FlxActionInputAnalog::EITHER,
                                    int32_t pixelsPerUnit = 10, double deadZone = 0.1, bool invertY = false,
                                    bool invertX = false);
    FlxActionAnalog& addMouseClickAndDragMotion(int32_t buttonID, int32_t trigger,
                                                int32_t axis = FlxActionInputAnalog::EITHER,
                                                int32_t pixelsPerUnit = 10, double deadZone = 0.1,
                                                bool invertY = false, bool invertX = false);
    FlxActionAnalog& addMousePosition(int32_t trigger, int32_t axis = FlxActionInputAnalog::EITHER);
};

}  // namespace flixel::input::actions
