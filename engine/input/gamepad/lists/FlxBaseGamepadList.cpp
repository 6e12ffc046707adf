/*
 * Answers button queries for one gamepad in the list's status, leaving single ids to the gamepad
 * and scanning its buttons for the group queries.
 */
#include "engine/input/gamepad/lists/FlxBaseGamepadList.h"

#include "engine/input/gamepad/FlxGamepad.h"

namespace flixel::input::gamepad::lists {

bool FlxBaseGamepadList::check(int32_t id) const {
    return gamepad && gamepad->checkStatus(id, status);
}

bool FlxBaseGamepadList::checkRaw(int32_t rawID) const {
    return gamepad && gamepad->checkStatusRaw(rawID, status);
}

bool FlxBaseGamepadList::get_ANY() const {
    if (!gamepad) return false;
    for (const auto& button : gamepad->buttons)
        if (button && button->hasState(status)) return true;
    return false;
}

// Empty slots are skipped, and without a gamepad the result is true, as no button contradicts it;
// get_ANY gives false then, so get_NONE is true as well.
bool FlxBaseGamepadList::get_ALL() const {
    if (!gamepad) return true;
    for (const auto& button : gamepad->buttons)
        if (button && !button->hasState(status)) return false;
    return true;
}

bool FlxBaseGamepadList::get_NONE() const {
    return !get_ANY();
}

}  // namespace flixel::input::gamepad::lists
