/*
 * Gates motion axis reads behind the mapping's supportsMotion flag, answering 0 when the gamepad
 * or its mapping is null or the flag is off.
 */
#include "engine/input/gamepad/lists/FlxGamepadMotionValueList.h"

#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::lists {

bool FlxGamepadMotionValueList::get_isSupported() const {
    return gamepad && gamepad->mapping && gamepad->mapping->supportsMotion;
}

double FlxGamepadMotionValueList::getAxis(int32_t id) const {
    return get_isSupported() ? gamepad->getAxis(id) : 0;
}

}  // namespace flixel::input::gamepad::lists
