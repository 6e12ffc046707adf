#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/addons/ui/FlxMultiGamepad.h"
#include "engine/addons/ui/XY.h"

namespace flixel::addons::ui {

// One direction of an analog stick as a chord's main input; the combos and forbiddens are
// gamepad buttons.
class FlxMultiGamepadAnalogStick : public FlxMultiGamepad {
public:
    struct StickInput {
        int32_t id = 0;  // LEFT_ANALOG_STICK or RIGHT_ANALOG_STICK; anything else never triggers
        XY axis = XY::X;
        bool positive = true;
    };

    std::optional<StickInput> sInput;

    FlxMultiGamepadAnalogStick(std::shared_ptr<input::gamepad::FlxGamepad> gamepad, const StickInput& input,
                               Inputs combos = std::nullopt, Inputs forbiddens = std::nullopt);

    void destroy() override;
    bool checkJustPressed() const override;
    bool checkJustReleased() const override;
    bool checkPressed() const override;

    // "left_analog_stick_x_minus" ... "right_analog_stick_y_plus", in any case; else nothing.
    static std::optional<StickInput> getStickInput(const std::string& name);

private:
    bool isStick() const;
    bool direction() const;
    bool axisState(bool released) const;
};

}  // namespace flixel::addons::ui
