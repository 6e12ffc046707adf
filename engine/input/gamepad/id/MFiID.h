/*
 * Lays the controls of an MFi pad out on one number range: stick axes 0 to 3, triggers 4 and 5,
 * buttons 6 to 20 and stick directions 21 to 28. The ranges do not overlap, so a raw number points
 * to a single control.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"

namespace flixel::input::gamepad::id {

// Raw ids of the model's controls and its shared stick records (up, down, left, right directions).
struct MFiID {
    static constexpr int32_t A = 6;
    static constexpr int32_t B = 7;
    static constexpr int32_t X = 8;
    static constexpr int32_t Y = 9;
    static constexpr int32_t LB = 15;
    static constexpr int32_t RB = 16;
    static constexpr int32_t BACK = 10;
    static constexpr int32_t START = 12;
    static constexpr int32_t LEFT_STICK_CLICK = 13;
    static constexpr int32_t RIGHT_STICK_CLICK = 14;
    // Sits between BACK at 10 and START at 12, which leaves no free id from 6 to 20.
    static constexpr int32_t GUIDE = 11;
    static constexpr int32_t DPAD_UP = 17;
    static constexpr int32_t DPAD_DOWN = 18;
    static constexpr int32_t DPAD_LEFT = 19;
    static constexpr int32_t DPAD_RIGHT = 20;
    static inline const std::shared_ptr<FlxGamepadAnalogStick> LEFT_ANALOG_STICK =
        std::make_shared<FlxGamepadAnalogStick>(
            0, 1, FlxGamepadAnalogStick::Settings{21, 22, 23, 24, std::nullopt, std::nullopt});
    // Directions go on from the left stick's last id, 24, so the two sticks can be told apart by
    // direction id.
    static inline const std::shared_ptr<FlxGamepadAnalogStick> RIGHT_ANALOG_STICK =
        std::make_shared<FlxGamepadAnalogStick>(
            2, 3, FlxGamepadAnalogStick::Settings{25, 26, 27, 28, std::nullopt, std::nullopt});
    // The triggers continue the numbering after the right stick's axes 2 and 3.
    static constexpr int32_t LEFT_TRIGGER = 4;
    static constexpr int32_t RIGHT_TRIGGER = 5;
};

}  // namespace flixel::input::gamepad::id
