/*
 * Lays the controls of a PS4 pad out on one number range: stick axes 0 to 3, triggers 4 and 5,
 * buttons 6 to 20, stick directions 22 to 29 and the touchpad click at 30. No two controls share a
 * number, and 21 is left without a name.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"

namespace flixel::input::gamepad::id {

// Raw ids of the model's controls and its shared stick records (up, down, left, right directions).
struct PS4ID {
    static constexpr int32_t X = 6;
    static constexpr int32_t CIRCLE = 7;
    static constexpr int32_t SQUARE = 8;
    static constexpr int32_t TRIANGLE = 9;
    static constexpr int32_t PS = 11;
    static constexpr int32_t OPTIONS = 12;
    static constexpr int32_t LEFT_STICK_CLICK = 13;
    static constexpr int32_t RIGHT_STICK_CLICK = 14;
    static constexpr int32_t L1 = 15;
    static constexpr int32_t R1 = 16;
    static constexpr int32_t SHARE = 10;
    // Directions start at 22, while PSVitaID starts them at 21, so direction ids cannot be swapped
    // between the two even though the face button and D-pad ids agree.
    static inline const std::shared_ptr<FlxGamepadAnalogStick> LEFT_ANALOG_STICK =
        std::make_shared<FlxGamepadAnalogStick>(
            0, 1, FlxGamepadAnalogStick::Settings{22, 23, 24, 25, std::nullopt, std::nullopt});
    static inline const std::shared_ptr<FlxGamepadAnalogStick> RIGHT_ANALOG_STICK =
        std::make_shared<FlxGamepadAnalogStick>(
            2, 3, FlxGamepadAnalogStick::Settings{26, 27, 28, 29, std::nullopt, std::nullopt});
    static constexpr int32_t TOUCHPAD_CLICK = 30;
    // L2 and R2 are numbered right after the stick axes, apart from L1 and R1, which sit among the
    // buttons at 15 and 16.
    static constexpr int32_t L2 = 4;
    static constexpr int32_t R2 = 5;
    static constexpr int32_t DPAD_UP = 17;
    static constexpr int32_t DPAD_DOWN = 18;
    static constexpr int32_t DPAD_LEFT = 19;
    static constexpr int32_t DPAD_RIGHT = 20;
};

}  // namespace flixel::input::gamepad::id
