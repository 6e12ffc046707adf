/*
 * Forwards each value query to the gamepad and reads 0, the same as a control at rest, when there
 * is none.
 */
#include "engine/input/gamepad/lists/FlxGamepadAnalogValueList.h"

#include "engine/input/gamepad/FlxGamepad.h"

namespace flixel::input::gamepad::lists {

double FlxGamepadAnalogValueList::getAxis(int32_t id) const {
    return gamepad ? gamepad->getAxis(id) : 0;
}
double FlxGamepadAnalogValueList::getXAxis(int32_t id) const {
    return gamepad ? gamepad->getXAxis(id) : 0;
}
double FlxGamepadAnalogValueList::getYAxis(int32_t id) const {
    return gamepad ? gamepad->getYAxis(id) : 0;
}

}  // namespace flixel::input::gamepad::lists
