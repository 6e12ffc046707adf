/*
 * Feeds the mouse position to its own updateValues, which marks an axis as moved when the value
 * changed rather than when it is nonzero.
 */
#include "engine/input/actions/FlxActionInputAnalogMousePosition.h"

#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"

namespace flixel::input::actions {

void FlxActionInputAnalogMousePosition::update() {
    if (!FlxG::mouse) return;
    updateValues(static_cast<double>(FlxG::mouse->x), static_cast<double>(FlxG::mouse->y));
}

void FlxActionInputAnalogMousePosition::updateValues(double newX, double newY) {
    // NaN differs from everything, so it counts as a move.
    if (newX != x)
        xMoved->press();
    else
        xMoved->release();
    if (newY != y)
        yMoved->press();
    else
        yMoved->release();
    // Stored after the comparisons, which need the previous position: 5 then 5 releases the axis.
    y = newY;
    x = newX;
}

}  // namespace flixel::input::actions
