/*
 * Moves an input between its four states, with last holding the state before the latest change or
 * step, so that update can tell a fresh just-state from one that a step has already shown.
 */
#include "engine/input/FlxInput.h"

namespace flixel::input {

void FlxInput::press() {
    last = current;
    current = get_pressed() ? FlxInputState::PRESSED : FlxInputState::JUST_PRESSED;
}

void FlxInput::release() {
    releasePending = false;
    last = current;
    // Releasing an input that is already up gives RELEASED, so a second release also cuts a
    // JUST_RELEASED short.
    current = get_pressed() ? FlxInputState::JUST_RELEASED : FlxInputState::RELEASED;
}

void FlxInput::releaseWhenSeen() {
    if (current == FlxInputState::JUST_PRESSED && last != FlxInputState::JUST_PRESSED)
        releasePending = true;
    else
        release();
}

void FlxInput::update() {
    // A quick tap starts at last 0, current 2; the first update makes last 2, the second releases
    // to -1 and the third settles on 0.
    if (releasePending && last == FlxInputState::JUST_PRESSED) release();
    if (last == FlxInputState::JUST_RELEASED && current == FlxInputState::JUST_RELEASED) {
        current = last = FlxInputState::RELEASED;
    } else if (last == FlxInputState::JUST_PRESSED && current == FlxInputState::JUST_PRESSED) {
        current = last = FlxInputState::PRESSED;
    } else {
        last = current;
    }
}

void FlxInput::reset() {
    releasePending = false;
    current = last = FlxInputState::RELEASED;
}

bool FlxInput::hasState(int32_t state) const {
    switch (state) {
        case FlxInputState::JUST_RELEASED:
            return get_justReleased();
        case FlxInputState::RELEASED:
            return get_released();
        case FlxInputState::PRESSED:
            return get_pressed();
        case FlxInputState::JUST_PRESSED:
            return get_justPressed();
        default:
            return false;
    }
}

}  // namespace flixel::input
