/*
 * Defines the key set once, as a macro that applies its argument to every name and code, so that
 * constants, name table and per-key properties all come from one list. FlxKey expands it into
 * constants, and its static lookups work on the table that entries() builds from the same list. A
 * key added to the list therefore reaches all of these at once. Its name has to be a valid
 * identifier, since it becomes a constant, and has to be upper case, since fromString() searches
 * for upper-case text.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Every named key with its code, in name-table order: QVG_KEY_(name, code).
#define QVG_FLX_KEYS(QVG_KEY_)  \
    QVG_KEY_(A, 65)             \
    QVG_KEY_(B, 66)             \
    QVG_KEY_(C, 67)             \
    QVG_KEY_(D, 68)             \
    QVG_KEY_(E, 69)             \
    QVG_KEY_(F, 70)             \
    QVG_KEY_(G, 71)             \
    QVG_KEY_(H, 72)             \
    QVG_KEY_(I, 73)             \
    QVG_KEY_(J, 74)             \
    QVG_KEY_(K, 75)             \
    QVG_KEY_(L, 76)             \
    QVG_KEY_(M, 77)             \
    QVG_KEY_(N, 78)             \
    QVG_KEY_(O, 79)             \
    QVG_KEY_(P, 80)             \
    QVG_KEY_(Q, 81)             \
    QVG_KEY_(R, 82)             \
    QVG_KEY_(S, 83)             \
    QVG_KEY_(T, 84)             \
    QVG_KEY_(U, 85)             \
    QVG_KEY_(V, 86)             \
    QVG_KEY_(W, 87)             \
    QVG_KEY_(X, 88)             \
    QVG_KEY_(Y, 89)             \
    QVG_KEY_(Z, 90)             \
    QVG_KEY_(ZERO, 48)          \
    QVG_KEY_(ONE, 49)           \
    QVG_KEY_(TWO, 50)           \
    QVG_KEY_(THREE, 51)         \
    QVG_KEY_(FOUR, 52)          \
    QVG_KEY_(FIVE, 53)          \
    QVG_KEY_(SIX, 54)           \
    QVG_KEY_(SEVEN, 55)         \
    QVG_KEY_(EIGHT, 56)         \
    QVG_KEY_(NINE, 57)          \
    QVG_KEY_(PAGEUP, 33)        \
    QVG_KEY_(PAGEDOWN, 34)      \
    QVG_KEY_(HOME, 36)          \
    QVG_KEY_(END, 35)           \
    QVG_KEY_(INSERT, 45)        \
    QVG_KEY_(ESCAPE, 27)        \
    QVG_KEY_(MINUS, 189)        \
    QVG_KEY_(PLUS, 187)         \
    QVG_KEY_(DELETE, 46)        \
    QVG_KEY_(BACKSPACE, 8)      \
    QVG_KEY_(LBRACKET, 219)     \
    QVG_KEY_(RBRACKET, 221)     \
    QVG_KEY_(BACKSLASH, 220)    \
    QVG_KEY_(CAPSLOCK, 20)      \
    QVG_KEY_(SEMICOLON, 186)    \
    QVG_KEY_(QUOTE, 222)        \
    QVG_KEY_(ENTER, 13)         \
    QVG_KEY_(SHIFT, 16)         \
    QVG_KEY_(COMMA, 188)        \
    QVG_KEY_(PERIOD, 190)       \
    QVG_KEY_(SLASH, 191)        \
    QVG_KEY_(GRAVEACCENT, 192)  \
    QVG_KEY_(CONTROL, 17)       \
    QVG_KEY_(ALT, 18)           \
    QVG_KEY_(SPACE, 32)         \
    QVG_KEY_(UP, 38)            \
    QVG_KEY_(DOWN, 40)          \
    QVG_KEY_(LEFT, 37)          \
    QVG_KEY_(RIGHT, 39)         \
    QVG_KEY_(TAB, 9)            \
    QVG_KEY_(PRINTSCREEN, 301)  \
    QVG_KEY_(F1, 112)           \
    QVG_KEY_(F2, 113)           \
    QVG_KEY_(F3, 114)           \
    QVG_KEY_(F4, 115)           \
    QVG_KEY_(F5, 116)           \
    QVG_KEY_(F6, 117)           \
    QVG_KEY_(F7, 118)           \
    QVG_KEY_(F8, 119)           \
    QVG_KEY_(F9, 120)           \
    QVG_KEY_(F10, 121)          \
    QVG_KEY_(F11, 122)          \
    QVG_KEY_(F12, 123)          \
    QVG_KEY_(NUMPADZERO, 96)    \
    QVG_KEY_(NUMPADONE, 97)     \
    QVG_KEY_(NUMPADTWO, 98)     \
    QVG_KEY_(NUMPADTHREE, 99)   \
    QVG_KEY_(NUMPADFOUR, 100)   \
    QVG_KEY_(NUMPADFIVE, 101)   \
    QVG_KEY_(NUMPADSIX, 102)    \
    QVG_KEY_(NUMPADSEVEN, 103)  \
    QVG_KEY_(NUMPADEIGHT, 104)  \
    QVG_KEY_(NUMPADNINE, 105)   \
    QVG_KEY_(NUMPADMINUS, 109)  \
    QVG_KEY_(NUMPADPLUS, 107)   \
    QVG_KEY_(NUMPADPERIOD, 110) \
    QVG_KEY_(NUMPADMULTIPLY, 106)

namespace flixel::input::keyboard {

// Key codes: plain 32-bit integers in the display kit's numbering, with a name per tracked key.
// ANY and NONE are query codes; ANY has a name, NONE has none.
class FlxKey {
public:
    // Everything here is static, so no object is ever made.
    FlxKey() = delete;

    // Both query codes are negative while every listed key code is positive, so neither can be
    // mistaken for a key. They also differ from each other, which lets fromString() return NONE
    // for an unknown name and still return ANY for "ANY".
    static constexpr int32_t ANY = -2;
    static constexpr int32_t NONE = -1;
// For example, the entry (ENTER, 13) becomes static constexpr int32_t ENTER = 13. A repeated name
// fails to compile here, whereas a repeated code does not. A preprocessor macro with the name of a
// key, such as DELETE from the Windows headers, must not be in force at this point, or it would
// replace the name.
#define QVG_FLX_KEY_CONSTANT(name, code) static constexpr int32_t name = code;
    QVG_FLX_KEYS(QVG_FLX_KEY_CONSTANT)
#undef QVG_FLX_KEY_CONSTANT

    // The name table: ANY first, then every key, in entry order.
    static const std::vector<std::pair<std::string, int32_t>>& entries();
    // Holds the names exactly as listed, in upper case and with ANY among them. A direct search is
    // case-sensitive; fromString() does the folding first.
    static const std::unordered_map<std::string, int32_t>& fromStringMap();
    // ANY is present under -2, but NONE has no entry, so a search for -1 finds nothing.
    static const std::unordered_map<int32_t, std::string>& toStringMap();

    // Ignores letter case; NONE for a name that is not in the table.
    static int32_t fromString(const std::string& name);
    // No value for NONE and every code without a name.
    static std::optional<std::string> toString(int32_t code);
};

}  // namespace flixel::input::keyboard
