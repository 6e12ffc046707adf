#pragma once

#include <cstdint>
#include <memory>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"

namespace flixel::input::gamepad::id {

// Raw ids of the model's controls and its shared stick records (up, down, left, right directions).
struct SwitchJoyconRightID {
    static constexpr int32_t ZR = 5;
    static constexpr int32_t A = 6;
    static constexpr int32_t X = 7;
    static constexpr int32_t B = 8;
    static constexpr int32_t Y = 9;
    static constexpr int32_t R = 10;
    static constexpr int32_t HOME = 11;
    static constexpr int32_t PLUS = 12;
    static constexpr int32_t LEFT_STICK_CLICK = 13;
    static constexpr int32_t SL = 15;
    static constexpr int32_t SR = 16;
    static inline const std::shared_ptr<FlxGamepadAnalogStick> LEFT_ANALOG_STICK =
        std::make_shared<FlxGamepadAnalogStick>(
            0, 1, FlxGamepadAnalogStick::Settings{22, 23, 24, 25, std::nullopt, std::nullopt});
};

}  // namespace flixel::input::gamepad::id
