/*
 * Decides whether an input's current state satisfies the state it is set to wait for.
 */
#include "engine/input/actions/FlxActionInput.h"

#include "engine/input/FlxInput.h"

namespace flixel::input::actions {

bool FlxActionInput::compareState(int32_t wanted, int32_t actual) {
    switch (wanted) {
        case FlxInputState::JUST_RELEASED:
            return actual == FlxInputState::JUST_RELEASED;
        case FlxInputState::RELEASED:
            return actual == FlxInputState::RELEASED || actual == FlxInputState::JUST_RELEASED;
        // The match is one-way: wanting PRESSED accepts JUST_PRESSED, but wanting JUST_PRESSED
        // refuses PRESSED.
        case FlxInputState::PRESSED:
            return actual == FlxInputState::PRESSED || actual == FlxInputState::JUST_PRESSED;
        case FlxInputState::JUST_PRESSED:
            return actual == FlxInputState::JUST_PRESSED;
        // An unknown wanted state matches nothing, whatever the actual state.
        default:
            return false;
    }
}

}  // namespace flixel::input::actions
