/*
 * Pins the translation of SDL key and mouse data into the kit's key codes, character codes, key
 * locations, button numbers and wheel steps. A key comes in as two numbers: the keycode, which
 * follows the keyboard layout, and the scancode, which names the physical place. The table and
 * layout tests feed in fixed pairs to show which of the two decides in each case. The keymap test
 * instead walks SDL's own keymap, so it has to start the video subsystem first and stop it
 * afterwards.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "platform/input/KeyMapping.h"

namespace km = platform::KeyMapping;

namespace {

// The first two fields are what SDL reports for a key, the other three what the mapping must
// return. A charCode of 0 means the key gives no character.
struct KeyCase {
    int32_t sym;
    int32_t scancode;
    int32_t keyCode;
    int32_t charCode;
    int32_t location;
};

}  // namespace

// Letters pair the upper-case code with the lower-case character: A gives 65 and 'a'. Digits
// differ by place, 0 being 48 in the row and 96 on the pad, but both Enter keys give 13 and left
// and right modifiers share one code, so only the location tells those apart.
TEST(KeyMapping, UsLayoutKeys) {
    const KeyCase cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 65, 'a', km::LOCATION_STANDARD},
        {SDLK_z, SDL_SCANCODE_Z, 90, 'z', km::LOCATION_STANDARD},
        {SDLK_0, SDL_SCANCODE_0, 48, '0', km::LOCATION_STANDARD},
        {SDLK_9, SDL_SCANCODE_9, 57, '9', km::LOCATION_STANDARD},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 37, 0, km::LOCATION_STANDARD},
        {SDLK_UP, SDL_SCANCODE_UP, 38, 0, km::LOCATION_STANDARD},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39, 0, km::LOCATION_STANDARD},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40, 0, km::LOCATION_STANDARD},
        {SDLK_F1, SDL_SCANCODE_F1, 112, 0, km::LOCATION_STANDARD},
        {SDLK_F12, SDL_SCANCODE_F12, 123, 0, km::LOCATION_STANDARD},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 96, '0', km::LOCATION_NUM_PAD},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 105, '9', km::LOCATION_NUM_PAD},
        {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106, '*', km::LOCATION_NUM_PAD},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107, '+', km::LOCATION_NUM_PAD},
        {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109, '-', km::LOCATION_NUM_PAD},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 110, '.', km::LOCATION_NUM_PAD},
        {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111, '/', km::LOCATION_NUM_PAD},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13, 13, km::LOCATION_NUM_PAD},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13, 13, km::LOCATION_STANDARD},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8, 8, km::LOCATION_STANDARD},
        {SDLK_TAB, SDL_SCANCODE_TAB, 9, 9, km::LOCATION_STANDARD},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27, 27, km::LOCATION_STANDARD},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 32, ' ', km::LOCATION_STANDARD},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 46, 127, km::LOCATION_STANDARD},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 45, 0, km::LOCATION_STANDARD},
        {SDLK_HOME, SDL_SCANCODE_HOME, 36, 0, km::LOCATION_STANDARD},
        {SDLK_END, SDL_SCANCODE_END, 35, 0, km::LOCATION_STANDARD},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33, 0, km::LOCATION_STANDARD},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34, 0, km::LOCATION_STANDARD},
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20, 0, km::LOCATION_STANDARD},
        {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 301, 0, km::LOCATION_STANDARD},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16, 0, km::LOCATION_LEFT},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16, 0, km::LOCATION_RIGHT},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17, 0, km::LOCATION_LEFT},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17, 0, km::LOCATION_RIGHT},
        {SDLK_LALT, SDL_SCANCODE_LALT, 18, 0, km::LOCATION_LEFT},
        {SDLK_RALT, SDL_SCANCODE_RALT, 18, 0, km::LOCATION_RIGHT},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186, ';', km::LOCATION_STANDARD},
        {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187, '=', km::LOCATION_STANDARD},
        {SDLK_COMMA, SDL_SCANCODE_COMMA, 188, ',', km::LOCATION_STANDARD},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 189, '-', km::LOCATION_STANDARD},
        {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190, '.', km::LOCATION_STANDARD},
        {SDLK_SLASH, SDL_SCANCODE_SLASH, 191, '/', km::LOCATION_STANDARD},
        {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192, '`', km::LOCATION_STANDARD},
        {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219, '[', km::LOCATION_STANDARD},
        {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220, '\\', km::LOCATION_STANDARD},
        {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221, ']', km::LOCATION_STANDARD},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222, '\'', km::LOCATION_STANDARD},
    };
    for (const auto& c : cases) {
        // Names the key in a failure, as the expectations are the same for each row.
        SCOPED_TRACE(SDL_GetScancodeName(static_cast<SDL_Scancode>(c.scancode)));
        EXPECT_EQ(km::keyCode(c.sym, c.scancode), c.keyCode);
        EXPECT_EQ(km::charCode(c.sym, c.scancode), c.charCode);
        EXPECT_EQ(km::keyLocation(c.scancode), c.location);
    }
}

TEST(KeyMapping, OtherLayoutsKeepLetterCodesAndDigitRow) {
    // AZERTY: the layout's letters win, the digit row still reports digits, and a character
    // without a code of its own falls back to the key at the same place.
    EXPECT_EQ(km::keyCode('a', SDL_SCANCODE_Q), 65);
    // The code 49 comes from the place of the 1 key, while the character below stays the '&' that
    // the layout types.
    EXPECT_EQ(km::keyCode('&', SDL_SCANCODE_1), 49);
    EXPECT_EQ(km::charCode('&', SDL_SCANCODE_1), '&');
    EXPECT_EQ(km::keyCode(0xE9 /* e acute */, SDL_SCANCODE_2), 50);
    // The comma has a code of its own, so 188 wins over the 77 that the M key's place would give.
    EXPECT_EQ(km::keyCode(',', SDL_SCANCODE_M), 188);
    EXPECT_EQ(km::keyCode(0xF9 /* u grave */, SDL_SCANCODE_APOSTROPHE), 222);
    // Cyrillic: a letter of another script keeps the physical letter's code.
    EXPECT_EQ(km::keyCode(0x444, SDL_SCANCODE_A), 65);
    // Only the key code falls back to the place; the character passes through as typed.
    EXPECT_EQ(km::charCode(0x444, SDL_SCANCODE_A), 0x444);
    // A key the kit has no code for.
    EXPECT_EQ(km::keyCode(SDLK_MUTE, SDL_SCANCODE_MUTE), 0);
    EXPECT_EQ(km::charCode(SDLK_MUTE, SDL_SCANCODE_MUTE), 0);
}

TEST(KeyMapping, EveryDefaultKeyHasOneCodeAndNoDuplicateCharacterPair) {
    // Over the whole US keymap, no two keys of one location give the same (keyCode, charCode)
    // pair, so a pair identifies its key both on key-down and key-up.
    // The keymap is filled when the video subsystem starts (offscreen in tests).
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    std::map<std::pair<int32_t, int32_t>, int> seen;
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        SDL_Keycode sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc));
        int32_t code = km::keyCode(sym, sc);
        // Unused scancodes and keys without a code give 0. They are left out because they could
        // share one pair and fail the duplicate check.
        if (code == 0) continue;
        // Code and location are packed into one number, which keeps them apart as long as a
        // location is below 4. Shift, code 16, gives 64 plus its location, so its left and right
        // keys do not count as duplicates.
        auto key = std::make_pair(code * 4 + km::keyLocation(sc), km::charCode(sym, sc));
        EXPECT_EQ(seen.count(key), 0u) << SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
        seen[key] = sc;
    }
    // Without this, a keymap that gave almost no codes would pass the loop with next to nothing
    // compared.
    EXPECT_GE(seen.size(), 100u);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(KeyMapping, MouseButtonsAndWheel) {
    EXPECT_EQ(km::mouseButton(SDL_BUTTON_LEFT), km::BUTTON_LEFT);
    EXPECT_EQ(km::mouseButton(SDL_BUTTON_MIDDLE), km::BUTTON_MIDDLE);
    EXPECT_EQ(km::mouseButton(SDL_BUTTON_RIGHT), km::BUTTON_RIGHT);
    // The extra side button and the number 0 have no counterpart and give BUTTON_NONE.
    EXPECT_EQ(km::mouseButton(SDL_BUTTON_X1), km::BUTTON_NONE);
    EXPECT_EQ(km::mouseButton(0), km::BUTTON_NONE);
    EXPECT_EQ(km::wheelDelta(2, false), 2);
    // The flag turns the sign round: 2 becomes -2.
    EXPECT_EQ(km::wheelDelta(2, true), -2);
}
