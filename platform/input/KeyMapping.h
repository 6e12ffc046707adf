#pragma once

#include <cstdint>

// Translation of SDL2 keyboard and mouse values into the display kit's numbering. Plain integers
// in and out, so callers need no SDL header: the event pump passes SDL_Keysym's `sym` and
// `scancode`, and SDL_MouseButtonEvent's `button`.
namespace platform::KeyMapping {

// Key locations as the kit's keyboard events carry them.
constexpr int32_t LOCATION_STANDARD = 0;
constexpr int32_t LOCATION_LEFT = 1;
constexpr int32_t LOCATION_RIGHT = 2;
constexpr int32_t LOCATION_NUM_PAD = 3;

// Which of the kit's three mouse buttons an SDL button is.
constexpr int32_t BUTTON_NONE = 0;
constexpr int32_t BUTTON_LEFT = 1;
constexpr int32_t BUTTON_MIDDLE = 2;
constexpr int32_t BUTTON_RIGHT = 3;

// The kit's key code (letters 65-90, digits 48-57, arrows 37-40, F1-F15 112-126, numpad
// 96-105 ...), 0 for a key the kit has no code for. Letters and punctuation follow the layout
// (the SDL keycode); keys whose layout character has no code fall back to their physical position.
int32_t keyCode(int32_t sdlKeycode, int32_t sdlScancode);

// The character of the key without modifiers (no shift, no caps lock), 0 for keys that type
// nothing. Depends only on the key, so key-down and key-up of one key carry the same value.
int32_t charCode(int32_t sdlKeycode, int32_t sdlScancode);

// LOCATION_LEFT / LOCATION_RIGHT for the paired modifier keys, LOCATION_NUM_PAD for keypad keys,
// LOCATION_STANDARD otherwise.
int32_t keyLocation(int32_t sdlScancode);

// SDL_BUTTON_LEFT/MIDDLE/RIGHT to BUTTON_LEFT/MIDDLE/RIGHT; any other button is BUTTON_NONE.
int32_t mouseButton(int32_t sdlButton);

// The kit's wheel delta (positive away from the user) from SDL's vertical wheel amount.
int32_t wheelDelta(int32_t sdlWheelY, bool flipped);

}  // namespace platform::KeyMapping
