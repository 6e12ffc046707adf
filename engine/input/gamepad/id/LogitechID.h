/*
 * Gives the Logitech pad its raw numbers. Buttons count from 0, so the first four have the same
 * numbers as the stick axes 0 to 3. The D-pad takes 16 to 19 and the stick directions 24 to 31, so
 * no direction shares an id with a button.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"

namespace flixel::input::gamepad::id {

// Raw ids of the model's controls and its shared stick records (up, down, left, right directions).
struct LogitechID {
    static constexpr int32_t ONE = 0;
    static constexpr int32_t TWO = 1;
    static constexpr int32_t THREE = 2;
    static constexpr int32_t FOUR = 3;
    static constexpr int32_t FIVE = 4;
    static constexpr int32_t SIX = 5;
    static constexpr int32_t SEVEN = 6;
    static constexpr int32_t EIGHT = 7;
    static constexpr int32_t NINE = 8;
    static constexpr int32_t TEN = 9;
    static constexpr int32_t LEFT_STICK_CLICK = 10;
    static constexpr int32_t RIGHT_STICK_CLICK = 11;
    static constexpr int32_t DPAD_UP = 16;
    static constexpr int32_t DPAD_DOWN = 17;
    static constexpr int32_t DPAD_LEFT = 18;
    static constexpr int32_t DPAD_RIGHT = 19;
    // Negative, so it cannot equal a button or direction id here, which are 0 or above.
    static constexpr int32_t LOGITECH = -5;
    // An inline static is one object for the whole program, so a change to this stick reaches
    // everyone who holds it; const protects the pointer, not the stick.
    static inline const std::shared_ptr<FlxGamepadAnalogStick> LEFT_ANALOG_STICK =
        std::make_shared<FlxGamepadAnalogStick>(
            0, 1, FlxGamepadAnalogStick::Settings{24, 25, 26, 27, std::nullopt, std::nullopt});
    static inline const std::shared_ptr<FlxGamepadAnalogStick> RIGHT_ANALOG_STICK =
        std::make_shared<FlxGamepadAnalogStick>(
            2, 3, FlxGamepadAnalogStick::Settings{28, 29, 30, 31, std::nullopt, std::nullopt});
};

}  // namespace flixel::input::gamepad::id
