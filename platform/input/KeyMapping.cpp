/*
 * Translates SDL key, mouse and wheel values into the codes used by the platform's events. keyCode
 * tries three lookups in turn, by physical position, by layout character and by US position, and
 * each signals "no match" with 0 so the next can try. charCode and keyLocation work separately
 * from the same SDL values. The functions hold no state, so the same input gives the same result.
 */
#include "platform/input/KeyMapping.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_scancode.h>

namespace platform::KeyMapping {

namespace {

// Keys that type no layout character: fixed by physical position.
int32_t keyCodeOfPosition(int32_t scancode) {
    // Only keys whose meaning does not depend on the layout belong here: a match wins over
    // whatever character the layout assigns to the key.
    switch (scancode) {
        case SDL_SCANCODE_RETURN:
            return 13;
        case SDL_SCANCODE_ESCAPE:
            return 27;
        case SDL_SCANCODE_BACKSPACE:
            return 8;
        case SDL_SCANCODE_TAB:
            return 9;
        case SDL_SCANCODE_SPACE:
            return 32;
        case SDL_SCANCODE_CAPSLOCK:
            return 20;
        case SDL_SCANCODE_PRINTSCREEN:
            return 301;
        case SDL_SCANCODE_SCROLLLOCK:
            return 145;
        case SDL_SCANCODE_PAUSE:
            return 19;
        case SDL_SCANCODE_INSERT:
            return 45;
        case SDL_SCANCODE_HOME:
            return 36;
        case SDL_SCANCODE_PAGEUP:
            return 33;
        case SDL_SCANCODE_DELETE:
            return 46;
        case SDL_SCANCODE_END:
            return 35;
        case SDL_SCANCODE_PAGEDOWN:
            return 34;
        case SDL_SCANCODE_RIGHT:
            return 39;
        case SDL_SCANCODE_LEFT:
            return 37;
        case SDL_SCANCODE_DOWN:
            return 40;
        case SDL_SCANCODE_UP:
            return 38;
        case SDL_SCANCODE_NUMLOCKCLEAR:
            return 144;
        case SDL_SCANCODE_KP_DIVIDE:
            return 111;
        case SDL_SCANCODE_KP_MULTIPLY:
            return 106;
        case SDL_SCANCODE_KP_MINUS:
            return 109;
        case SDL_SCANCODE_KP_PLUS:
            return 107;
        // Same code as the main Return key; keyLocation tells the two apart by reporting the
        // keypad.
        case SDL_SCANCODE_KP_ENTER:
            return 13;
        case SDL_SCANCODE_KP_PERIOD:
            return 110;
        case SDL_SCANCODE_KP_EQUALS:
            return 187;
        // Has its own case because SDL numbers keypad 0 after keypad 9, outside the run from 1 to
        // 9 used below.
        case SDL_SCANCODE_KP_0:
            return 96;
        // Left and right modifiers share a code here and differ only in keyLocation.
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
            return 17;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return 16;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
            return 18;
        case SDL_SCANCODE_LGUI:
        case SDL_SCANCODE_RGUI:
            return 15;
        default:
            break;
    }
    // SDL numbers these keys consecutively, so the offset carries over: keypad 5 gives 97 + 4 =
    // 101.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return 97 + (scancode - SDL_SCANCODE_KP_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return 112 + (scancode - SDL_SCANCODE_F1);
    // SDL's F13 does not directly follow F12, hence a second range, although the resulting codes
    // run on: F12 gives 123 and F13 gives 124.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F15)
        return 124 + (scancode - SDL_SCANCODE_F13);
    // The digit row reports digits on every layout (as the kit does), whatever it types.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return 49 + (scancode - SDL_SCANCODE_1);
    // Zero comes after 9 in SDL's order, as on the keyboard, so the range above cannot include it.
    if (scancode == SDL_SCANCODE_0) return 48;
    return 0;
}

// The code of a layout character, 0 when the kit has none for it.
int32_t keyCodeOfCharacter(int32_t c) {
    // Both cases give the code of the capital letter: 'q' and 'Q' are 65 + 16 = 81.
    if (c >= 'a' && c <= 'z') return 65 + (c - 'a');
    if (c >= 'A' && c <= 'Z') return 65 + (c - 'A');
    // Number row and keypad digits are already settled by position, so this serves layouts that
    // put a digit on some other key.
    if (c >= '0' && c <= '9') return 48 + (c - '0');
    switch (c) {
        case ' ':
            return 32;
        case ';':
            return 186;
        case '=':
            return 187;
        case ',':
            return 188;
        case '-':
            return 189;
        case '.':
            return 190;
        case '/':
            return 191;
        case '`':
            return 192;
        case '[':
            return 219;
        case '\\':
            return 220;
        case ']':
            return 221;
        case '\'':
            return 222;
        default:
            return 0;
    }
}

// Fallback for layout characters without a code (other scripts, accented letters): the key
// the US layout has at the same place.
int32_t keyCodeOfCharacterPosition(int32_t scancode) {
    // On a Cyrillic layout the key at the US Q position types a letter without a code, and so
    // reports 65 + 16 = 81, the same as Q.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 65 + (scancode - SDL_SCANCODE_A);
    switch (scancode) {
        case SDL_SCANCODE_MINUS:
            return 189;
        case SDL_SCANCODE_EQUALS:
            return 187;
        case SDL_SCANCODE_LEFTBRACKET:
            return 219;
        case SDL_SCANCODE_RIGHTBRACKET:
            return 221;
        case SDL_SCANCODE_BACKSLASH:
            return 220;
        case SDL_SCANCODE_SEMICOLON:
            return 186;
        case SDL_SCANCODE_APOSTROPHE:
            return 222;
        case SDL_SCANCODE_GRAVE:
            return 192;
        case SDL_SCANCODE_COMMA:
            return 188;
        case SDL_SCANCODE_PERIOD:
            return 190;
        case SDL_SCANCODE_SLASH:
            return 191;
        default:
            return 0;
    }
}

bool isKeypad(int32_t scancode) {
    // The first range covers the operators, Enter, the digits and the period, which SDL numbers in
    // one run; the equals, comma and extended keypad keys lie elsewhere. Num Lock is just below
    // the range and so counts as a standard key.
    return (scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD) ||
           scancode == SDL_SCANCODE_KP_EQUALS || scancode == SDL_SCANCODE_KP_COMMA ||
           (scancode >= SDL_SCANCODE_KP_00 && scancode <= SDL_SCANCODE_KP_HEXADECIMAL);
}

}  // namespace

int32_t keyCode(int32_t sdlKeycode, int32_t sdlScancode) {
    // Position goes first so that number row keys stay digits: on a French layout the key for 1
    // types '&' unshifted, yet gives 49.
    if (int32_t code = keyCodeOfPosition(sdlScancode)) return code;
    // The layout character goes before the US position, so on a French layout the key at the US Q
    // position, which types 'a', gives 65 and not 81.
    if (int32_t code = keyCodeOfCharacter(sdlKeycode)) return code;
    return keyCodeOfCharacterPosition(sdlScancode);
}

int32_t charCode(int32_t sdlKeycode, int32_t sdlScancode) {
    // Keypad keys type the same character whatever the layout and num lock say.
    switch (sdlScancode) {
        case SDL_SCANCODE_KP_DIVIDE:
            return '/';
        case SDL_SCANCODE_KP_MULTIPLY:
            return '*';
        case SDL_SCANCODE_KP_MINUS:
            return '-';
        case SDL_SCANCODE_KP_PLUS:
            return '+';
        case SDL_SCANCODE_KP_ENTER:
            return 13;
        case SDL_SCANCODE_KP_PERIOD:
            return '.';
        case SDL_SCANCODE_KP_EQUALS:
            return '=';
        case SDL_SCANCODE_KP_0:
            return '0';
        default:
            break;
    }
    // Keypad 7 gives '1' + 6 = '7'. Zero has its own case above because it lies outside this run.
    if (sdlScancode >= SDL_SCANCODE_KP_1 && sdlScancode <= SDL_SCANCODE_KP_9)
        return '1' + (sdlScancode - SDL_SCANCODE_KP_1);
    // SDL keycodes of character keys are the unshifted character of the layout itself; keys
    // without a character carry SDLK_SCANCODE_MASK.
    if (sdlKeycode > 0 && (sdlKeycode & SDLK_SCANCODE_MASK) == 0) return sdlKeycode;
    return 0;
}

int32_t keyLocation(int32_t sdlScancode) {
    switch (sdlScancode) {
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_LGUI:
            return LOCATION_LEFT;
        case SDL_SCANCODE_RSHIFT:
        case SDL_SCANCODE_RCTRL:
        case SDL_SCANCODE_RALT:
        case SDL_SCANCODE_RGUI:
            return LOCATION_RIGHT;
        default:
            // Everything that is neither a paired modifier nor on the keypad is standard,
            // including scancodes this mapping does not know.
            return isKeypad(sdlScancode) ? LOCATION_NUM_PAD : LOCATION_STANDARD;
    }
}

int32_t mouseButton(int32_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return BUTTON_LEFT;
        case SDL_BUTTON_MIDDLE:
            return BUTTON_MIDDLE;
        case SDL_BUTTON_RIGHT:
            return BUTTON_RIGHT;
        // Extra buttons, such as the side buttons SDL calls X1 and X2, end up here.
        default:
            return BUTTON_NONE;
    }
}

int32_t wheelDelta(int32_t sdlWheelY, bool flipped) {
    // SDL reports reversed values when the system's scroll direction is flipped, so negating
    // restores the usual sign: -3 with flipped set becomes 3.
    return flipped ? -sdlWheelY : sdlWheelY;
}

}  // namespace platform::KeyMapping
