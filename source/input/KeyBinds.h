#pragma once

#include <string>

// The player's rebindable keys and gamepad buttons, kept in the save slot as key names under nine
// save keys (upBind ... gprightBind). Names match in any letter case.
class KeyBinds {
public:
    // The player plays with a gamepad.
    static bool gamepad;

    // Writes the nine defaults and reloads player 1's controls. The slot is not flushed.
    static void resetBinds();
    // Repairs the saved binds in place: a missing bind, or one that names no key or button, gets
    // its default with a "No <BIND>" trace line; a keyboard direction naming a numpad key gets its
    // default silently. Ends with the line left-down-up-right. The slot is not flushed.
    static void keyCheck();

    // The text of a saved bind ("" when missing).
    static std::string savedText(const char* saveKey);
};
