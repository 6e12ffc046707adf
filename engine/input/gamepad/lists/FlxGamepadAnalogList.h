/*
 * Bundles the analog views of one gamepad, handing the same pointer to each.
 */
#pragma once

#include <memory>

#include "engine/input/FlxInput.h"
#include "engine/input/gamepad/lists/FlxGamepadAnalogStateList.h"
#include "engine/input/gamepad/lists/FlxGamepadAnalogValueList.h"

namespace flixel::input::gamepad::lists {

// analog.value (stick and trigger values), analog.justMoved and analog.justReleased (stick states).
class FlxGamepadAnalogList {
public:
    // A stick axis counts as moved when its state is JUST_PRESSED, as if it were a button.
    explicit FlxGamepadAnalogList(FlxGamepad* gamepad)
        : value(std::make_unique<FlxGamepadAnalogValueList>(gamepad)),
          justMoved(std::make_unique<FlxGamepadAnalogStateList>(FlxInputState::JUST_PRESSED, gamepad)),
          justReleased(std::make_unique<FlxGamepadAnalogStateList>(FlxInputState::JUST_RELEASED, gamepad)) {}

    // The views are owned here, so the list can be moved but not copied.
    std::unique_ptr<FlxGamepadAnalogValueList> value;
    std::unique_ptr<FlxGamepadAnalogStateList> justMoved;
    std::unique_ptr<FlxGamepadAnalogStateList> justReleased;
};

}  // namespace flixel::input::gamepad::lists
