/*
 * Answers the trigger straight from the keyboard's key status, with no update step and no stored
 * state. PRESSED and RELEASED each take in their just variant as well.
 */
#include "engine/input/actions/FlxActionInputDigitalKeyboard.h"

#include "engine/core/FlxG.h"
#include "engine/input/FlxInput.h"
#include "engine/input/keyboard/FlxKeyboard.h"

namespace flixel::input::actions {

bool FlxActionInputDigitalKeyboard::check(FlxAction*) {
    const auto& keys = FlxG::keys;
    // Without a keyboard no trigger matches, not even RELEASED.
    if (!keys) return false;
    switch (trigger) {
        case FlxInputState::JUST_PRESSED:
            return keys->checkStatus(inputID, FlxInputState::JUST_PRESSED);
        case FlxInputState::PRESSED:
            return keys->checkStatus(inputID, FlxInputState::PRESSED) ||
                   keys->checkStatus(inputID, FlxInputState::JUST_PRESSED);
        // A key let go in this tick may report only JUST_RELEASED, so the second test keeps
        // RELEASED from starting late.
        case FlxInputState::RELEASED:
            return keys->checkStatus(inputID, FlxInputState::RELEASED) ||
                   keys->checkStatus(inputID, FlxInputState::JUST_RELEASED);
        case FlxInputState::JUST_RELEASED:
            return keys->checkStatus(inputID, FlxInputState::JUST_RELEASED);
        default:
            return false;
    }
}

}  // namespace flixel::input::actions
