#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/gamepad/FlxAnalogToDigitalMode.h"

namespace flixel::input::gamepad {

// One analog stick of a controller model: its two raw axes, the raw ids the gamepad presses as
// the stick's digital directions, the threshold for them and the mode. Created once per model and
// shared by every mapping of that model.
class FlxGamepadAnalogStick {
public:
    struct Settings {
        std::optional<int32_t> up;
        std::optional<int32_t> down;
        std::optional<int32_t> left;
        std::optional<int32_t> right;
        std::optional<double> threshold;
        std::optional<FlxAnalogToDigitalMode> mode;
    };

    FlxGamepadAnalogStick(int32_t x, int32_t y, const std::optional<Settings>& settings = std::nullopt);

    int32_t x = 0;
    int32_t y = 0;
    int32_t rawUp = -1;
    int32_t rawDown = -1;
    int32_t rawLeft = -1;
    int32_t rawRight = -1;
    double digitalThreshold = 0.5;
    FlxAnalogToDigitalMode mode = FlxAnalogToDigitalMode::BOTH;

    std::string toString() const;
};

}  // namespace flixel::input::gamepad
