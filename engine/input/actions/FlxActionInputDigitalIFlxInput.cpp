/*
 * Answers the trigger from the state getters of an outside input object at the moment of the call.
 * Without an object, as after destroy, no trigger matches.
 */
#include "engine/input/actions/FlxActionInputDigitalIFlxInput.h"

#include "engine/input/FlxInput.h"

namespace flixel::input::actions {

bool FlxActionInputDigitalIFlxInput::check(FlxAction*) {
    if (!input) return false;
    switch (trigger) {
        case FlxInputState::JUST_PRESSED:
            return input->get_justPressed();
        case FlxInputState::PRESSED:
            // Accepting the just state too makes PRESSED match from the first tick of a press.
            return input->get_pressed() || input->get_justPressed();
        case FlxInputState::RELEASED:
            return !input->get_pressed() || input->get_justReleased();
        case FlxInputState::JUST_RELEASED:
            return input->get_justReleased();
        default:
            return false;
    }
}

}  // namespace flixel::input::actions
