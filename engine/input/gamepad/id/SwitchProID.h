/*
 * Lays the controls of a Switch Pro pad out on one number range: stick axes 0 to 3, ZL and ZR at 4
 * and 5, buttons 6 to 21 and stick directions 22 to 29. No two controls share a number.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"

namespace flixel::input::gamepad::id {

// Raw ids of the model's controls and its shared stick records (up, down, left, right directions).
struct SwitchProID {
    static constexpr int32_t ZL = 4;
    static constexpr int32_t ZR = 5;
    // The letters are paired the other way round from MFiID: 6 is B here but A there, and 8 is Y
    // here but X there. Code that goes by letter must use the right model's ids.
    static constexpr int32_t B = 6;
    static constexpr int32_t A = 7;
    static constexpr int32_t Y = 8;
    static constexpr int32_t X = 9;
    static constexpr int32_t MINUS = 10;
    static constexpr int32_t HOME = 11;
    static constexpr int32_t PLUS = 12;
    static constexpr int32_t LEFT_STICK_CLICK = 13;
    static constexpr int32_t RIGHT_STICK_CLICK = 14;
    static constexpr int32_t L = 15;
    static constexpr int32_t R = 16;
    static constexpr int32_t DPAD_UP = 17;
    static constexpr int32_t DPAD_DOWN = 18;
    static constexpr int32_t DPAD_LEFT = 19;
    static constexpr int32_t DPAD_RIGHT = 20;
    // Takes the number after the D-pad, so the stick directions can begin no lower than 22.
    static constexpr int32_t CAPTURE = 21;
    static inline const std::shared_ptr<FlxGamepadAnalogStick> LEFT_ANALOG_STICK =
        std::make_shared<FlxGamepadAnalogStick>(
            0, 1, FlxGamepadAnalogStick::Settings{22, 23, 24, 25, std::nullopt, std::nullopt});
    static inline const std::shared_ptr<FlxGamepadAnalogStick> RIGHT_ANALOG_STICK =
        std::make_shared<FlxGamepadAnalogStick>(
            2, 3, FlxGamepadAnalogStick::Settings{26, 27, 28, 29, std::nullopt, std::nullopt});
};

}  // namespace flixel::input::gamepad::id
