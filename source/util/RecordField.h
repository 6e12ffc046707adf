#pragma once

#include <cstdint>
#include <string>

#include "platform/Dynamic.h"

// How the game reads members of parsed records (charts, replays, save data): by name, converting
// where it reads, so an absent or mistyped member never ends the program.
struct RecordField {
    RecordField() = delete;

    // A String as it is, a number as its decimal text, an absent member as "null".
    static std::string text(const platform::Dynamic& v);
    // An Int as it is; a Float truncated toward zero; a Bool as 0 or 1; anything else 0. A Float
    // that is NaN, infinite or outside the 32-bit range also gives 0: file data must not pick an
    // arbitrary integer.
    static int32_t toInt(const platform::Dynamic& v);
    // The number, or the fallback for anything that is not a number.
    static double toFloat(const platform::Dynamic& v, double fallback = 0);
    // The number when it is finite; the fallback for NaN, an infinity or anything else.
    static double toFinite(const platform::Dynamic& v, double fallback = 0);
    // A true Bool or a non-zero number; null, false, 0 and every other kind are false.
    static bool truthy(const platform::Dynamic& v);
    // The same guard for a plain double.
    static int32_t floatToInt(double v);

    // A member of the save slot's data by name; null while the slot is unbound or lacks it.
    static const platform::Dynamic& saved(const std::string& key);
};
