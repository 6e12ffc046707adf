/*
 * Turns a layout value into its qualified name; a number outside 0 to 5 yields
 * "FlxDebuggerLayout.?" instead of reading past the table.
 */
#include "engine/debug/FlxDebugger.h"

namespace flixel::system::debug {

std::string toString(FlxDebuggerLayout layout) {
    static const char* const NAMES[] = {"STANDARD", "MICRO", "BIG", "TOP", "LEFT", "RIGHT"};
    const auto i = static_cast<int32_t>(layout);
    return std::string("FlxDebuggerLayout.") + (i >= 0 && i < 6 ? NAMES[i] : "?");
}

}  // namespace flixel::system::debug
