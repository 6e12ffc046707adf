/*
 * Answers stick state queries by having the gamepad's mapping turn a logical id into a stick, then
 * checking the raw state of its axes. A missing gamepad, mapping or stick gives false.
 */
#include "engine/input/gamepad/lists/FlxGamepadAnalogStateList.h"

#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::lists {

namespace {
// Released (or just released); an axis without a button is not counted as released.
bool isReleased(const FlxGamepad& gamepad, int32_t rawID) {
    return gamepad.checkStatusRaw(rawID, FlxInputState::RELEASED);
}
}  // namespace

// Tests the state passed in, not the list's own status.
bool FlxGamepadAnalogStateList::checkRaw(int32_t rawID, int32_t state) const {
    return gamepad && gamepad->checkStatusRaw(rawID, state);
}

bool FlxGamepadAnalogStateList::checkX(int32_t id) const {
    auto stick = gamepad && gamepad->mapping ? gamepad->mapping->getAnalogStick(id) : nullptr;
    return stick && gamepad->checkStatusRaw(stick->x, status);
}

bool FlxGamepadAnalogStateList::checkY(int32_t id) const {
    auto stick = gamepad && gamepad->mapping ? gamepad->mapping->getAnalogStick(id) : nullptr;
    return stick && gamepad->checkStatusRaw(stick->y, status);
}

// The stick counts as one control, so one axis in the state is enough only if the other is at
// rest. With JUST_PRESSED, x just moved and y released gives true; x just moved while y was
// already held gives false.
bool FlxGamepadAnalogStateList::checkXY(int32_t id) const {
    auto stick = gamepad && gamepad->mapping ? gamepad->mapping->getAnalogStick(id) : nullptr;
    if (!stick) return false;
    const bool x = gamepad->checkStatusRaw(stick->x, status);
    const bool y = gamepad->checkStatusRaw(stick->y, status);
    if (x && y) return true;
    if (x) return isReleased(*gamepad, stick->y);
    if (y) return isReleased(*gamepad, stick->x);
    return false;
}

}  // namespace flixel::input::gamepad::lists
