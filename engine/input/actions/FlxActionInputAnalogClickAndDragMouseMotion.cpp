/*
 * Lets mouse motion through only while the chosen button is held and feeds zeros otherwise, so
 * letting go ends the movement even if the mouse still travels.
 */
#include "engine/input/actions/FlxActionInputAnalogClickAndDragMouseMotion.h"

#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/mouse/FlxMouseButton.h"

namespace flixel::input::actions {

void FlxActionInputAnalogClickAndDragMouseMotion::updateValues(double newX, double newY) {
    std::shared_ptr<mouse::FlxMouseButton> held;
    if (const auto& m = FlxG::mouse) {
        switch (button) {
            case -1:
                held = m->_leftButton;
                break;
            case -2:
                held = m->_middleButton;
                break;
            case -3:
                held = m->_rightButton;
                break;
            default:
                break;
        }
    }
    // The inherited update keeps tracking the pointer while the button is up, so the first delta
    // after a press does not include the distance travelled before it.
    if (held && held->get_pressed())
        FlxActionInputAnalog::updateValues(newX, newY);
    else
        FlxActionInputAnalog::updateValues(0, 0);
}

}  // namespace flixel::input::actions
