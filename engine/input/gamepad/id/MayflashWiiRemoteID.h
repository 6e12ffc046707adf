/*
 * Numbers the controls separately for the bare remote, the remote with a nunchuk and the classic
 * controller. The sets overlap, so a raw id has a meaning only together with the attachment in
 * use: 10 is A on the remote but B on the classic controller. The stick records overlap too, both
 * in their axes and in their direction ids.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"

namespace flixel::input::gamepad::id {

// Raw ids of a Wii remote behind the Mayflash adapter, per attachment, and its stick records.
// Both sticks of the classic controller report their directions under the same four ids.
struct MayflashWiiRemoteID {
    static constexpr int32_t REMOTE_ONE = 8;
    static constexpr int32_t REMOTE_TWO = 9;
    static constexpr int32_t REMOTE_A = 10;
    static constexpr int32_t REMOTE_B = 11;
    static constexpr int32_t REMOTE_MINUS = 12;
    static constexpr int32_t REMOTE_PLUS = 13;
    static constexpr int32_t REMOTE_HOME = 19;
    static constexpr int32_t NUNCHUK_Z = 14;
    static constexpr int32_t NUNCHUK_C = 15;
    static constexpr int32_t NUNCHUK_DPAD_UP = 4;
    static constexpr int32_t NUNCHUK_DPAD_DOWN = 5;
    static constexpr int32_t NUNCHUK_DPAD_LEFT = 6;
    static constexpr int32_t NUNCHUK_DPAD_RIGHT = 7;
    // From here to NUNCHUK_TWO the ids repeat those of the bare remote, so the remote's own
    // buttons keep their numbers when a nunchuk is attached.
    static constexpr int32_t NUNCHUK_MINUS = 12;
    static constexpr int32_t NUNCHUK_PLUS = 13;
    static constexpr int32_t NUNCHUK_HOME = 19;
    static constexpr int32_t NUNCHUK_A = 10;
    static constexpr int32_t NUNCHUK_B = 11;
    static constexpr int32_t NUNCHUK_ONE = 8;
    static constexpr int32_t NUNCHUK_TWO = 9;
    // On the classic controller 8 to 13 change meaning: 8 is Y instead of ONE, and 12 is L instead
    // of MINUS.
    static constexpr int32_t CLASSIC_Y = 8;
    static constexpr int32_t CLASSIC_X = 9;
    static constexpr int32_t CLASSIC_B = 10;
    static constexpr int32_t CLASSIC_A = 11;
    static constexpr int32_t CLASSIC_L = 12;
    static constexpr int32_t CLASSIC_R = 13;
    static constexpr int32_t CLASSIC_ZL = 14;
    static constexpr int32_t CLASSIC_ZR = 15;
    static constexpr int32_t CLASSIC_SELECT = 16;
    static constexpr int32_t CLASSIC_START = 17;
    static constexpr int32_t CLASSIC_HOME = 19;
    // ONE and TWO share -1, which no other control here uses, so the id cannot tell these two
    // apart.
    static constexpr int32_t CLASSIC_ONE = -1;
    static constexpr int32_t CLASSIC_TWO = -1;
    static constexpr int32_t CLASSIC_DPAD_UP = 4;
    static constexpr int32_t CLASSIC_DPAD_DOWN = 5;
    static constexpr int32_t CLASSIC_DPAD_LEFT = 6;
    static constexpr int32_t CLASSIC_DPAD_RIGHT = 7;
    // The pointer has the same numbers as the right stick's axes, 2 and 3.
    static constexpr int32_t NUNCHUK_POINTER_X = 2;
    static constexpr int32_t NUNCHUK_POINTER_Y = 3;
    // The bare remote's D-pad is described as a stick on axes 0 and 1. Its direction ids 22 to 25
    // are repeated below as REMOTE_DPAD_UP to REMOTE_DPAD_RIGHT, so the two places must change
    // together. Unlike the other sticks here, it sets the last two settings itself.
    static inline const std::shared_ptr<FlxGamepadAnalogStick> REMOTE_DPAD =
        std::make_shared<FlxGamepadAnalogStick>(
            0, 1, FlxGamepadAnalogStick::Settings{22, 23, 24, 25, 0.5, FlxAnalogToDigitalMode::ONLY_DIGITAL});
    // Uses the same axes as REMOTE_DPAD but other direction ids, so 22 means up on the D-pad and
    // 26 means up on a stick.
    static inline const std::shared_ptr<FlxGamepadAnalogStick> LEFT_ANALOG_STICK =
        std::make_shared<FlxGamepadAnalogStick>(
            0, 1, FlxGamepadAnalogStick::Settings{26, 27, 28, 29, std::nullopt, std::nullopt});
    static inline const std::shared_ptr<FlxGamepadAnalogStick> RIGHT_ANALOG_STICK =
        std::make_shared<FlxGamepadAnalogStick>(
            2, 3, FlxGamepadAnalogStick::Settings{26, 27, 28, 29, std::nullopt, std::nullopt});
    // These two equal the D-pad ids for up and down, 4 and 5, of the nunchuk and classic sets.
    static constexpr int32_t LEFT_TRIGGER_FAKE = 4;
    static constexpr int32_t RIGHT_TRIGGER_FAKE = 5;
    static constexpr int32_t REMOTE_DPAD_UP = 22;
    static constexpr int32_t REMOTE_DPAD_DOWN = 23;
    static constexpr int32_t REMOTE_DPAD_LEFT = 24;
    static constexpr int32_t REMOTE_DPAD_RIGHT = 25;
};

}  // namespace flixel::input::gamepad::id
