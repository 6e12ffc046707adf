/*
 * Picks the mouse button that the id names and compares its current state with the trigger on each
 * check, storing nothing itself.
 */
#include "engine/input/actions/FlxActionInputDigitalMouse.h"

#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/mouse/FlxMouseButton.h"

namespace flixel::input::actions {

bool FlxActionInputDigitalMouse::check(FlxAction*) {
    const auto& mouse = FlxG::mouse;
    if (!mouse) return false;
    std::shared_ptr<mouse::FlxMouseButton> button;
    switch (inputID) {
        case -1:
            button = mouse->_leftButton;
            break;
        case -2:
            button = mouse->_middleButton;
            break;
        case -3:
            button = mouse->_rightButton;
            break;
        default:
            return false;
    }
    // A missing button fails every trigger, RELEASED included, as a missing mouse or an unknown id
    // does above.
    return button && compareState(trigger, button->current);
}

}  // namespace flixel::input::actions
