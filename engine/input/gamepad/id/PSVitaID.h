/*
 * Numbers the PS Vita controls as PS4ID does where both have them: face buttons 6 to 9, shoulders
 * 15 and 16, D-pad 17 to 20. Ids 4, 5, 11, 13 and 14 have no name here.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"

namespace flixel::input::gamepad::id {

// Raw ids of the model's controls and its shared stick records (up, down, left, right directions).
struct PSVitaID {
    static constexpr int32_t X = 6;
    static constexpr int32_t CIRCLE = 7;
    static constexpr int32_t SQUARE = 8;
    static constexpr int32_t TRIANGLE = 9;
    static constexpr int32_t SELECT = 10;
    static constexpr int32_t START = 12;
    static constexpr int32_t L = 15;
    static constexpr int32_t R = 16;
    static constexpr int32_t DPAD_UP = 17;
    static constexpr int32_t DPAD_DOWN = 18;
    static constexpr int32_t DPAD_LEFT = 19;
    static constexpr int32_t DPAD_RIGHT = 20;
    // The directions follow straight after DPAD_RIGHT at 20, and the right stick goes on at 25, so
    // the ids 21 to 28 stay distinct.
    static inline const std::shared_ptr<FlxGamepadAnalogStick> LEFT_ANALOG_STICK =
        std::make_shared<FlxGamepadAnalogStick>(
            0, 1, FlxGamepadAnalogStick::Settings{21, 22, 23, 24, std::nullopt, std::nullopt});
    static inline const std::shared_ptr<FlxGamepadAnalogStick> RIGHT_ANALOG_STICK =
        std::make_shared<FlxGamepadAnalogStick>(
            2, 3, FlxGamepadAnalogStick::Settings{25, 26, 27, 28, std::nullopt, std::nullopt});
};

}  // namespace flixel::input::gamepad::id
